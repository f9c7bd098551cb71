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
class CMZelmyScreen;
class ConfigFile;
class CPetsInfo;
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

    // A whole number of section "game" of the framework's "game.cfg" (0 when missing, or
    // without a framework): the developer switches.
    static int GameSettingInt(Framework* framework, const char16_t* key);
    // "tovo_hack": 0 normal play; 777 and 888 the mini-games; any other value the scripted
    // search order (666 with diagnostics).
    static int DeveloperSwitch(Framework* framework) { return GameSettingInt(framework, u"tovo_hack"); }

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

    // --- What the map, journal and cut-scene screens ask.
    // The current player's game state; null while no game is loaded.
    virtual CZVGameStateData* GetGameState() = 0;
    virtual void ShowJournalScreen(bool refresh) = 0;
    // The loading splash of the common search interface.
    virtual void ShowLoadingSplash(bool show) = 0;
    // Shows or hides the common search interface (its sprites and the vehicle slots).
    virtual void ShowSearchUi(bool show) = 0;
    // Enables or disables a button of the common search interface (100 menu, 101 shelter,
    // 102 hint, 103 map).
    virtual void EnableSearchUiButton(int id, bool enabled) = 0;
    // The next search of the developer's scripted run.
    virtual void PlayNextScriptedSearch() = 0;
    // Plays the music playlist of that name.
    virtual void PlayScreenMusic(const std::u16string& playlist) = 0;

    // --- What the search screen asks besides. Each has a harmless default, so a script or a
    // fake that does not care need not answer it.

    // The script's own handler of the search interface's buttons, which it gets back when a
    // search is left; a search screen handles the hint (102) and map (103) buttons while shown.
    virtual ButtonListener* GetButtonListener() { return nullptr; }
    virtual void SetSearchUiButtonListener(int id, ButtonListener* listener) { (void)id; (void)listener; }
    // The developer switch "clue_debugging".
    virtual bool IsClueDebugging() { return false; }
    // Screen music: whether a music configuration exists, and stopping the playlist.
    virtual bool HasMusicConfig() { return false; }
    virtual void StopScreenMusic() {}
    // A pet found in a search fills the next vehicle slot.
    virtual void AddVehiclePet(const std::u16string& petId) { (void)petId; }
    // A change of the script's own state after delay ms (106 leaves for the menu).
    virtual void ChangeScriptState(int state, int delay) { (void)state; (void)delay; }
    // The scripted search order ("tovo_hack" 666): the diagnostics of a search that is ready.
    virtual void CollectSearchDiagnostics(CSearchScreen* screen) { (void)screen; }
    // The end-of-search dialog until the result dialog exists in the game: made on the
    // configuration's "dialog" section for the owner screen (type 1 won, 2 lost), shown, and
    // answered (null when none could be made). Its buttons move the owner to its states 11, 12
    // and 15. CloseEndMatchDialog takes it away again (safe for one that closed itself).
    virtual CastMember* OpenEndMatchDialog(CMZelmyScreen* owner, int type, ConfigFile* config)
    {
        (void)owner; (void)type; (void)config;
        return nullptr;
    }
    virtual void CloseEndMatchDialog(CastMember* dialog) { (void)dialog; }

    // --- What the mini-games ask besides.
    // The pets catalogue; null while it is not loaded.
    virtual CPetsInfo* GetPetsInfo() = 0;
    // The pop-up look "cfg/popup.cfg" of the game's message boxes.
    virtual ConfigFile* GetPopupConfig() = 0;

    // --- What the game state asks besides.
    // A message for the player: the pop-up of that section of "cfg/popup.cfg", with its OK.
    virtual void ShowMessage(const std::u16string& section) { (void)section; }
};
