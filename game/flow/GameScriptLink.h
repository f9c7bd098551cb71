#pragma once
// What the game's ground (screens, game state, storyline, widgets, result dialog) asks of the
// game script. The game script implements it; tests implement it with fakes.
//
// A class that derives from AppScript and from this interface overrides GetCast and
// GetGameVariant once, forwarding to AppScript, which answers both for the whole program.
#include <string>

class ButtonListener;
class Cast;
class CastMember;
class CastMemberButton;
class CMZelmyScreen;
class ConfigFile;
class CSearchScreen;
class CZVGameStateData;
class Framework;
class MapScreenLink;
class SearchScreenLink;

class GameScriptLink {
public:
    // Screen types; the current one is read by the screens and the result dialog.
    enum ScreenType {
        kNoScreen = 0,
        kJournalScreen = 1,
        kMapScreen = 2,
        kSearchScreen = 3,
        kCutsceneScreen = 4,
        kMatchFlyerScreen = 5,
        kUnshredFlyerScreen = 6,
    };

    virtual ~GameScriptLink() = default;

    // The framework and the script's current cast (the main cast while a game runs).
    virtual Framework* GetFramework() = 0;
    virtual Cast* GetCast() = 0;
    // The variant of the running game (AppScript's).
    virtual int GetGameVariant() = 0;

    virtual int GetCurrentScreenType() = 0;
    virtual void ShowMapScreen(bool refresh) = 0;
    virtual void ShowCutsceneScreen(bool restart) = 0;
    // Hands the cut-scene screen the items to play ("|"-separated).
    virtual void SetCutscene(const std::u16string& items) = 0;
    virtual void ShowMatchFlyerScreen(bool newRound) = 0;
    virtual void ShowUnshredFlyerScreen(bool restart) = 0;
    virtual void OpenSearch(const std::u16string& location, int number, bool replay) = 0;
    // The map screen, or null while it does not exist.
    virtual MapScreenLink* GetMapScreen() = 0;

    // The cache of search screens: the screen of the key, made when missing (null when it
    // cannot be made); the screen of the key only when cached; release them all.
    virtual SearchScreenLink* GetSearchScreen(const std::u16string& location, int number, bool replay) = 0;
    virtual SearchScreenLink* FindSearchScreen(const std::u16string& location, int number, bool replay) = 0;
    virtual void ReleaseSearchScreens() = 0;
    // Rebuilds the vehicle slots from the found pets.
    virtual void UpdateVehicleSlots() = 0;
    // The script's dialog handler (103 with 1, 1 leaves for the main menu).
    virtual void DialogButtonClicked(int dialogId, int itemId, int button) = 0;

    // Developer switches of "game.cfg".
    virtual bool IsMapDebugging() = 0;
    // The forced search ("force_search_screen"): false when none is set.
    virtual bool GetForcedSearch(std::u16string& location, int& number) = 0;

    // --- What the search screen asks besides. Each has a harmless default, so a script or a
    // fake that does not care need not answer it.

    // The current player's game state; null while there is none.
    virtual CZVGameStateData* GetGameState() { return nullptr; }
    // The buttons of the left panel the search screen drives: 101 shelter, 102 hint, 103 map;
    // null when the panel does not have it.
    virtual CastMemberButton* GetSearchUIButton(int id) { (void)id; return nullptr; }
    // The script's own handler of those buttons, which gets them back when a search is left.
    virtual ButtonListener* GetButtonListener() { return nullptr; }
    // The developer switch "clue_debugging".
    virtual bool IsClueDebugging() { return false; }
    // Screen music: whether a music configuration exists, then the named playlist, and stop.
    virtual bool HasMusicConfig() { return false; }
    virtual void PlayScreenMusic(const std::u16string& name) { (void)name; }
    virtual void StopScreenMusic() {}
    virtual void ShowLoadingSplash(bool show) { (void)show; }
    // A pet found in a search fills the next vehicle slot.
    virtual void AddVehiclePet(const std::u16string& petId) { (void)petId; }
    // A change of the script's own state after delay ms (105 and 106 leave the game).
    virtual void ChangeScriptState(int state, int delay) { (void)state; (void)delay; }
    // The scripted search order ("tovo_hack" 666): the diagnostics of a search that is ready,
    // then the next search of the order.
    virtual void CollectSearchDiagnostics(CSearchScreen* screen) { (void)screen; }
    virtual void PlayNextScriptedSearch() {}
    // The end-of-search dialog until the result dialog exists in the game: made on the
    // configuration's "dialog" section for the owner screen (type 1 won, 2 lost), shown, and
    // answered (null when none could be made). Its buttons move the owner to its states 11, 12
    // and 15. CloseEndMatchDialog takes it away again.
    virtual CastMember* OpenEndMatchDialog(CMZelmyScreen* owner, int type, ConfigFile* config)
    {
        (void)owner; (void)type; (void)config;
        return nullptr;
    }
    virtual void CloseEndMatchDialog(CastMember* dialog) { (void)dialog; }
};
