#pragma once
// The game's script: the one script of the main screen for the whole run. The framework's
// states 0 to 23 (splash, menu, hand-over and back) run in its bases; the game's own are:
//   100 waits for the game's resources, then builds the common search interface, the player's
//       game state and the map                                                    -> 101
//   101 hides every screen -> 102 fades in (cue 7 -> 103) -> 104
//   104 the storyline goes on ("tovo_hack": 777 match the flyer, 888 unshred the flyer, any
//       other value but 0 the scripted search order)
//   105 a new game (-> the framework's 17)      106 back to the main menu (-> 18)
//   107 the search of OpenSearch is shown
// It owns the game screens (screen types 0 to 6, one shown at a time), the cache of search
// screens (one per location, number and replay; replay false first), the game state and the
// pets catalogue, the in-game menu (dialog 100) with its confirmations (101 to 104), the quit
// dialog (4), the high scores (9), the screens' music and the menu's logo.
//
// While the main screen is paused, a game state (100 and above) is put off and run again every
// 10 ms until the pause ends; the framework's states run once, when they come.
#include <atomic>
#include <map>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "game/flow/GameScriptLink.h"
#include "shell/AnimatedAppScript.h"
#include "sprites/DialogAttachListener.h"
#include "sprites/KeyListener.h"

class CastMemberDialog;
class CastMemberImage;
class CGameDiagnostics;
class CGameMusic;
class CLeftPanel;
class CLogoController;
class CMZelmyScreen;
class CZVGameStateData;
class CPetsInfo;
class GameScreens;
class LoadingThread;
class TheConfigFile;
class TheHighScoresConfigFile;

class TheScript : public AnimatedAppScript,
                  public GameScriptLink,
                  public DialogAttachListener,
                  public KeyListener {
public:
    enum State {
        kLoadGame = 100,
        kHideScreens = 101,
        kFadeIn = 102,
        kFadedIn = 103,
        kPlay = 104,
        kNewGame = 105,
        kBackToMenu = 106,
        kEnterSearch = 107,
    };
    enum DialogId {
        kQuitDialog = 4,
        kRulesDialog = 5,
        kHighScoresDialog = 9,
        kInGameMenu = 100,
        kQuitConfirmation = 101,
        kNewGameConfirmation = 102,
        kMenuConfirmation = 103,
        kClearScoresConfirmation = 104,
        kPlayerMessage = 130,
    };
    enum SwitchValue { kNormalPlay = 0, kMatchFlyerHack = 777, kUnshredFlyerHack = 888 };
    static constexpr int kPausePollMs = 10;
    static constexpr int kLoadPollMs = 50;
    static constexpr int kFadeInMs = 400;
    static constexpr int kOpenMs = 200;
    static constexpr int kLeaveDelayMs = 50;
    static constexpr int kHighScoresMode = 11;
    static constexpr int kEndMatchDialogId = 120;
    static constexpr const char16_t* kCommonImages = u"common_images";

    // The key of the cache of search screens: ordered by location, then number, then replay.
    using SearchKey = std::tuple<std::u16string, int, bool>;

    TheScript(Framework* framework, GameTime* gameTime, std::unique_ptr<GameScreens> screens = nullptr);
    ~TheScript() override;

    // ---- the states and the framework's hooks
    void DoState(int state) override;
    void InitGame() override;
    void DestroyGame() override;
    virtual void DeleteGameObjects(bool deleteAll);
    // On the loader thread (or the main one without a loader): once. 1 when it loaded, else 0.
    virtual int LoadGameResources(bool threaded);
    int LoadMenuResources(bool threaded) override;
    void CreateMenuObjects() override;
    void ShowHighScoresDialog() override;
    void ShowOptions() override;
    void ShowRules() override;
    bool PlayAsDialogClosed(bool chosen, const std::u16string& name) override;
    // The player went from the list: their saved games go too; the current player's game
    // state is dropped without a save.
    void DeletedPlayer(const std::u16string& name) override;

    // ---- listeners
    void ButtonClicked(int id, int value) override;
    void Cue(CastMember* member, int cue, int value) override;
    void Cue(CastMember* member, int cue, const std::u16string& text) override;
    void ChangeStateSound(int state, int delay) override;
    void DialogButtonClicked(int dialogId, int itemId, int button) override;
    using DialogListener::DialogDetached;
    void DialogDetached(CastMember* dialog, int dialogId, bool child) override;
    void OnKeyDown(CastMember* member, SDLKey key, SDLMod mod, unsigned short unicode, bool alphanumeric,
                   std::u16string text) override;
    void Remove(CastMember* member, bool deleting) override;

    // ---- screens
    void HideAllScreens();
    void SaveScreenState();
    void ShowJournalScreen(bool refresh) override;
    void ShowMapScreen(bool refresh) override;
    void ShowCutsceneScreen(bool restart) override;
    void SetCutscene(const std::u16string& items) override;
    void ShowMatchFlyerScreen(bool newRound) override;
    void ShowUnshredFlyerScreen(bool restart) override;
    void OpenSearch(const std::u16string& location, int number, bool replay) override;
    void EnterSearchScreen();
    SearchScreenLink* GetSearchScreen(const std::u16string& location, int number, bool replay) override;
    SearchScreenLink* FindSearchScreen(const std::u16string& location, int number, bool replay) override;
    void ReleaseSearchScreens() override;
    // The cached screen of the key, made and loaded when missing; null when none can be made.
    CMZelmyScreen* GetSearchScreenObject(const std::u16string& location, int number, bool replay);

    // ---- the common search interface
    void ShowLoadingSplash(bool show) override;
    void ShowSearchUi(bool show) override;
    void EnableSearchUiButton(int id, bool enabled) override;
    void AddVehiclePet(const std::u16string& petId) override;
    void UpdateVehicleSlots() override;

    // ---- music
    void PlayScreenMusic(const std::u16string& section) override;
    void StopScreenMusic() override;
    void StopMusic();

    // ---- diagnostics
    void PlayNextScriptedSearch() override;

    // ---- dialogs
    // Resumes the game: unpause, the music again when asked, and unless leaving, the screen
    // fades back to full over [jqs] "screenfadetime".
    void Resume(bool withMusic);
    void DisposeDialogs();
    // Runs open (a dialog opened from the in-game menu) and moves the menu's timers on by the
    // game time it took.
    void TimedForMenu(const std::function<void()>& open);
    // Shows a dialog where its description puts it, opening over openMs.
    static void ShowDialog(CastMemberDialog* dialog, bool modal, int openMs);
    // One pop-up of "cfg/popup.cfg" at a time: a new one deletes the one before.
    // overDialog: shown as the child of the open dialog, which takes its input back afterwards.
    CastMember* ShowPopup(const std::u16string& section, int dialogId, bool modal, int x = -1, int y = -1,
                          bool overDialog = false);

    // ---- GameScriptLink
    Framework* GetFramework() override { return _framework; }
    Cast* GetCast() override;
    int GetGameVariant() override;
    int GetCurrentScreenType() override { return _screenType; }
    MapScreenLink* GetMapScreen() override;
    CZVGameStateData* GetGameState() override { return _gameState.get(); }
    CPetsInfo* GetPetsInfo() override { return _pets.get(); }
    bool IsMapDebugging() override { return _mapDebugging; }
    bool GetForcedSearch(std::u16string& location, int& number) override;
    ConfigFile* GetPopupConfig() override { return _popupConfig.get(); }
    void ShowMessage(const std::u16string& section) override;
    // The search screen hands the hint and map buttons back to this handler when it is left.
    ButtonListener* GetButtonListener() override { return this; }
    void SetSearchUiButtonListener(int id, ButtonListener* listener) override;
    bool IsClueDebugging() override { return _clueDebugging; }
    bool HasMusicConfig() override { return _musicConfig != nullptr; }
    void ChangeScriptState(int state, int delay) override { ChangeState(state, delay); }
    void CollectSearchDiagnostics(CSearchScreen* screen) override;
    // The result dialog of a search, in the current cast; CloseEndMatchDialog deletes it.
    CastMember* OpenEndMatchDialog(CMZelmyScreen* owner, int type, ConfigFile* config) override;
    void CloseEndMatchDialog(CastMember* dialog) override;

    // ---- queries
    bool GameResourcesLoaded() const { return _resourcesLoaded.load(std::memory_order_acquire); }
    bool IsLeaving() const { return _leaving; }
    int GetPrevScreenType() const { return _prevScreenType; }
    const std::u16string& GetForcedLocation() const { return _forcedLocation; }
    int GetForcedNumber() const { return _forcedNumber; }
    const std::map<SearchKey, CMZelmyScreen*>& GetSearchCache() const { return _searchCache; }
    CMZelmyScreen* GetCurrentSearch() const { return _currentSearch; }
    CMZelmyScreen* GetScreen(int type) const;
    CLeftPanel* GetLeftPanel() const { return _panel.get(); }
    CGameMusic* GetMusic() const { return _music.get(); }
    CLogoController* GetLogoController() const { return _logoController; }
    CGameDiagnostics* GetDiagnostics() const { return _diagnostics.get(); }
    CastMember* GetInGameMenu() const { return _menuDialog; }
    CastMember* GetPopup() const { return _popup; }
    CastMember* GetQuitDialog() const { return _quitDialog; }
    CastMember* GetHighScoresDialogMember() const { return _highScoresDialog; }
    TheHighScoresConfigFile* GetHighScores() const { return _scores.get(); }
    TheConfigFile* GetGameSettings() const { return _gameSettings.get(); }
    LoadingThread* GetImageLoader() const { return _loader.get(); }
    int GetDeveloperSwitch() const;
    // The save folder of the running game's player files (see CPlayerFiles).
    std::u16string GetSaveFolder() const;
    // The current player's saved-game file; empty without a player.
    std::u16string GetPlayerSaveFile() const;
    // The current player when the player list holds that name, else empty.
    std::u16string CurrentListedPlayer() const;

protected:
    // The framework's settings ("game.cfg"), section "game".
    double GameSetting(const char16_t* key, double def) const;
    void ReadDeveloperSwitches();
    void CreateGameObjects();
    // Stops the image loader; with kill it is deleted as well.
    void StopLoader(bool kill);
    // Takes a screen out of play and has the main cast delete it at the end of the frame.
    void DisposeScreen(CMZelmyScreen*& screen);
    // Shows a screen of a type, made on first use.
    CMZelmyScreen* ShowScreen(int type, CMZelmyScreen*& screen, CMZelmyScreen* (GameScreens::*make)(GameScriptLink*));
    // Deletes a member the script keeps (a dialog, a logo picture) and forgets it.
    template <class T>
    void DeleteKept(T*& member)
    {
        CastMember* going = member;
        member = nullptr;
        DeleteKeptMember(going);
    }
    void DeleteKeptMember(CastMember* member);
    void ForgetKept(CastMember* member);

    std::unique_ptr<GameScreens> _screens;
    bool _destroyAll = false;
    std::atomic<bool> _resourcesLoaded{false};
    bool _beingDestroyed = false;

    std::unique_ptr<ConfigFile> _popupConfig;
    std::unique_ptr<TheHighScoresConfigFile> _scores;
    std::unique_ptr<TheConfigFile> _gameSettings;
    std::unique_ptr<ConfigFile> _menuDialogConfig;
    std::unique_ptr<ConfigFile> _quitConfig;
    std::unique_ptr<ConfigFile> _musicConfig;
    std::unique_ptr<CLeftPanel> _panel;
    std::unique_ptr<CGameMusic> _music;
    std::unique_ptr<CGameDiagnostics> _diagnostics;

    bool _clueDebugging = false;
    bool _mapDebugging = false;
    std::u16string _forcedLocation;
    int _forcedNumber = 1;

    // Dialogs of the script; the cast they are in owns them.
    CastMember* _menuDialog = nullptr;
    CastMember* _popup = nullptr;
    CastMember* _quitDialog = nullptr;
    CastMember* _highScoresDialog = nullptr;
    int _highScoresMode = kHighScoresMode;

    bool _leaving = false;
    std::unique_ptr<LoadingThread> _loader;
    bool _loaderMade = false;

    struct PendingSearch {
        std::u16string location;
        int number = 1;
        bool replay = false;
        int returnState = kPlay;
    } _pendingSearch;

    CLogoController* _logoController = nullptr; // the menu cast owns it
    CastMemberImage* _logoDark = nullptr;
    CastMemberImage* _logoBright = nullptr;
    CastMemberImage* _logoFlashlight = nullptr;
    CastMemberImage* _logoBgRestore = nullptr;

    std::map<SearchKey, CMZelmyScreen*> _searchCache; // the screens are ours until released
    std::unique_ptr<CZVGameStateData> _gameState;
    std::unique_ptr<CPetsInfo> _pets;

    int _screenType = kNoScreen;
    int _prevScreenType = kNoScreen;
    CMZelmyScreen* _matchFlyer = nullptr;
    CMZelmyScreen* _unshredFlyer = nullptr;
    CMZelmyScreen* _journal = nullptr;
    CMZelmyScreen* _map = nullptr;
    CMZelmyScreen* _cutscene = nullptr;
    CMZelmyScreen* _currentSearch = nullptr; // the cache's
    int _loggedState = -1;

};
