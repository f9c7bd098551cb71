#pragma once
// What the game's ground (screens, game state, storyline, widgets, result dialog) asks of the
// game script. The game script implements it; tests implement it with fakes.
//
// A class that derives from AppScript and from this interface overrides GetCast and
// GetGameVariant once, forwarding to AppScript, which answers both for the whole program.
#include <string>

class Cast;
class CPetsInfo;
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

    // The pets catalogue (null while there is none).
    virtual CPetsInfo* GetPetsInfo() { return nullptr; }
};
