#pragma once
// The current player's progress: the storyline position (Level, LevelState), the donations,
// time and hints counters, the pets found, the level's searches, the journal records and the
// per-screen states; its saved-game file; and the storyline that moves the game from screen to
// screen over "cfg/storyline.cfg".
//
// The saved game is a configuration file: "Main" (Donations, Time in whole seconds, Hints,
// Level, LevelState), "FoundPets" (Count, Pet%d), "SearchLocations" (Count, Loc%d as
// "location,number") and "Journal" (Count, Record%d).
#include <memory>
#include <string>
#include <vector>

#include "core/Debug.h"

class CGameDonations;
class CGameHints;
class CGameTime;
class ConfigFile;
class Cutscene_GameStateData;
class GameScriptLink;
class Journal_GameStateData;
class Map_GameStateData;
class MTF_GameStateData;
class Search_GameStateData;
class UTF_GameStateData;

class CZVGameStateData : public Debug {
public:
    CZVGameStateData(GameScriptLink* script, const std::u16string& saveName);
    ~CZVGameStateData() override;
    CZVGameStateData(const CZVGameStateData&) = delete;
    CZVGameStateData& operator=(const CZVGameStateData&) = delete;

    // Reads a player's file; a missing one reads as a new game. One that is there but cannot be
    // read is kept aside under a new name (".unreadable"), the player is told, and a new game
    // starts that saves as usual; when it cannot be moved aside the new game is never saved (it
    // would replace the player's progress).
    void Load(const std::u16string& name);
    bool LoadFailed() const { return _loadFailed; }
    bool Save();
    // Replaces the file atomically. False when nothing was written (map debugging, a name too
    // long to be a path, or the write failed: the player is then told once why progress cannot
    // be saved, and again only after a save went through).
    bool SaveToFile(const std::u16string& name);
    // The name an unreadable saved game at `path` is kept under (never an existing file's).
    static std::string AsideName(const std::string& path);
    void Clear();
    void CreateParts();

    void AddFoundPet(const std::u16string& id);
    void RemoveFoundPet(const std::u16string& id);
    int FindFoundPet(const std::u16string& id) const;
    std::u16string GetFoundPet(int index) const;
    int GetFoundPetCount() const { return static_cast<int>(_foundPets.size()); }
    const std::vector<std::u16string>& GetFoundPets() const { return _foundPets; }

    // Clue items left in the cached search screens of the level's searches.
    int CountRemainingClues();
    bool IsLevelComplete();

    // The storyline.
    void AdvanceStoryline();
    void ContinueStoryline();
    // Registers the level's searches, time, hints and journal records and saves; answers the
    // level's intro cut-scene (none in a replay).
    std::u16string StartLevel(int level, bool replay);
    void ReplayLevel();

    int GetLevel() const { return _level; }
    int GetLevelState() const { return _levelState; }
    void SetLevel(int level) { _level = level; }
    void SetLevelState(int state) { _levelState = state; }
    int GetMiniGame() const { return _miniGame; }
    bool IsReplay() const { return _replay; }
    CGameDonations* GetDonations() const { return _donations.get(); }
    CGameTime* GetTime() const { return _time.get(); }
    CGameHints* GetHints() const { return _hints.get(); }
    Search_GameStateData* GetSearchState() const { return _searchState.get(); }
    Map_GameStateData* GetMapState() const { return _mapState.get(); }
    Journal_GameStateData* GetJournalState() const { return _journalState.get(); }
    Cutscene_GameStateData* GetCutsceneState() const { return _cutsceneState.get(); }
    UTF_GameStateData* GetUnshredState() const { return _unshredState.get(); }
    MTF_GameStateData* GetMatchState() const { return _matchState.get(); }
    GameScriptLink* GetScript() const { return _script; }
    const std::u16string& GetSaveName() const { return _saveName; }
    ConfigFile* GetStoryline() const { return _storyline.get(); }

private:
    // One step of the storyline; true when the next step follows at once.
    bool StoryStep();
    // Shows the cut-scene screen with the items.
    void OpenCutscene(const std::u16string& items);
    int StoryInt(const std::u16string& section, const std::u16string& key, double def);
    int RequiredStoryInt(const std::u16string& section, const std::u16string& key);
    std::u16string StoryText(const std::u16string& section, const std::u16string& key);
    bool NameFits(const std::u16string& name);
    // Moves every copy of the unreadable saved game aside; false when one stays in place.
    bool SetAside(const std::u16string& name);
    void TellPlayer(const std::u16string& section);

    bool _replay = false;
    bool _loadFailed = false;
    bool _saveFailureTold = false;
    int _level = 0;
    int _levelState = 0;
    int _miniGame = 0;
    std::unique_ptr<CGameDonations> _donations;
    std::unique_ptr<CGameTime> _time;
    std::unique_ptr<CGameHints> _hints;
    std::unique_ptr<Search_GameStateData> _searchState;
    std::unique_ptr<Map_GameStateData> _mapState;
    std::unique_ptr<Journal_GameStateData> _journalState;
    std::unique_ptr<Cutscene_GameStateData> _cutsceneState;
    std::unique_ptr<UTF_GameStateData> _unshredState;
    std::unique_ptr<MTF_GameStateData> _matchState;
    GameScriptLink* _script; // not owned
    std::u16string _saveName;
    std::unique_ptr<ConfigFile> _storyline;
    std::vector<std::u16string> _foundPets;
};
