#pragma once
// The framework's script for everything between the program's start and a played game:
// splash, menu, dialogs and the hand-over to the game's own states (100 and above).
//
// States 0 to 23:
//   0 settings, splash file, cursors      1 splash objects, fade in    2 menu loader
//   6 splash fades out (cue 8 -> 8)       7 connection wait (multiplayer games only)
//   8 menu entry (repeats while the menu files load)
//   9 game loader, input on               10 update answer (ClassifyUpdateAnswer) -> 11
//   11 menu is up, news lines, "-op"      13 start: 14 (fade out, cue 8 -> 15) or 15
//   15 game cast                          16 InitGame -> 100
//   17 restart -> 18                      18 back to the menu: forced fade out (cue 8 -> 19)
//   19 menu cast                          20 DestroyGame -> 13 (restart) or 8
//   21 quit -> 22 fade out (cue 8 -> 23)  23 Application::Quit(0)
// States 2 to 5 are the splash animation's (AnimatedAppScript). State 7 waits for the update
// request with the connect dialog and fades out once it answered (cue 8 -> 8); only a
// multiplayer game goes there.
//
// The update server's answer is "<kind>*<field>*<field>*": "promo*" (a promotion: message, link),
// "news*" (the news lines of the menu), "oof*" (an update is required: link, message) or "ood*"
// (an update is available: link, message). The link is only ever opened as a web page, and only
// when it is an http(s) address on the update host; nothing an answer names is run.
//
// Fades are the main screen manager's, unforced except in state 18. A fade refused because a
// screen transition is scheduled is tried again every frame until it starts, so the flow
// never waits for a cue that cannot come.
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/CueListener.h"
#include "dialogs/DialogScript.h"
#include "shell/ConfigFileMenu.h"
#include "shell/ConfigFileVendor.h"
#include "shell/MenuDialogs.h"
#include "shell/Script.h"
#include "sprites/ButtonListener.h"
#include "sprites/DialogListener.h"
#include "sprites/RemoveListener.h"

class AnimationManager;
class Cast;
class CastMember;
class CastMemberButton;
class CastMemberDialogResizable;
class CastMemberImage;
class CastMemberText;
class ConfigFile;
class ConfigFilePlayers;
class ConfigFileSplash;
class Control;
class Framework;
class GameTime;
class LoadingThread;
class Music;
class Sound;
class Tracker;

class AppScript : public Script,
                  public ButtonListener,
                  public CueListener,
                  public DialogListener,
                  public RemoveListener,
                  public DialogScript {
public:
    // Menu button ids; 1 to 10 are the start buttons (the game variant).
    static constexpr int kMaxStartButtons = 10;
    static constexpr int kQuitButton = 11;
    static constexpr int kOptionsButton = 12;
    static constexpr int kRulesButton = 13;
    static constexpr int kHostButton = 14;
    static constexpr int kPlayerButton = 15;
    static constexpr int kUpdateButton = 16;
    static constexpr int kDistButton = 17;
    // Dialog ids.
    static constexpr int kPlayAsDialogId = 1;
    static constexpr int kOptionsDialogId = 4;
    static constexpr int kRulesDialogId = 5;
    static constexpr int kUpdateDialogId = 60;
    static constexpr int kPromoDialogId = 61;
    static constexpr int kConnectDialogId = 62;
    static constexpr int kConnectProblemDialogId = 63;
    // State 7 looks at the request this often.
    static constexpr int kConnectPollMs = 100;
    // The update button blinks this often once an update is known.
    static constexpr int kUpdateButtonBlinks = 25;
    // The game's first state.
    static constexpr int kFirstGameState = 100;
    // State 8 looks again this often while the menu's files are still being read.
    static constexpr int kMenuPollMs = 50;

    AppScript(Framework* framework, GameTime* gameTime);
    ~AppScript() override;

    // ---- the flow
    void DoState(int state) override;
    // The base step, then the loaders' results and a refused fade's retry.
    void DoScript(unsigned now) override;
    // The menu's resources: "cfg/menu.cfg" and the dialog descriptions, on the loader thread
    // when threaded (and allowed). Publishes them last; answers 1.
    int LoadMenuResources(bool threaded) override;
    // Waits for the menu's and then the game's loader and deletes each. A loader never told
    // to start has nothing to finish: it is stopped rather than waited for. A loader calls the
    // most derived script's hooks: each class below this one waits here first thing in its
    // destructor, before its own part is torn down.
    virtual void WaitOnThreads();
    virtual void InitGame();
    virtual void DestroyGame();
    virtual void CreateSplashObjects();
    virtual void DeleteSplashObjects();
    // Returns true to take a start button's press over (the game is not started).
    virtual bool HandleOptionalStartButtonBehavior();
    // The start button to press when the program opens a saved game; 0 or less for none.
    virtual int DetermineModeToEnterOnSaveGame(const std::u16string& player);
    // State 10's classification of the last answer of the update server, first match in this
    // order: a promotion not shown yet opens its dialog, news become the menu's news text, a
    // required or an available update opens the update dialog (an available one is kept as the
    // menu's promotion); else a known available update shows the blinking update button.
    virtual void ClassifyUpdateAnswer();
    // The update dialog (60) for an "ood*" or "oof*" answer, the promotion dialog (61) for any
    // other; the dialogs of the current cast are closed first.
    virtual void ShowUpdaterDialog(const std::u16string& answer);
    // Asked before the update dialog opens; true takes the update over (no dialog). False here.
    virtual bool HandleUpdate(bool required, const std::u16string& message, const std::u16string& link);

    // ---- the main menu
    virtual void CreateMenuObjects();
    // The menu's decorative animations, each started in the variant.
    virtual void CreateMenuAnimations(int variant);
    // Opens an http:// or https:// address in the browser (leaving full screen first); any
    // other text is refused with a log line.
    virtual void ShowURL(const std::u16string& url);
    virtual void StartMenuMusic();
    void ButtonClicked(int id, int button) override;
    Cast* GetCast() override;
    virtual Cast* GetGameCast();
    virtual Cast* GetMenuCast();
    int GetGameVariant() override;
    virtual void SetGameVariant(int variant);
    void UnsetGameVariant() override;

    // ---- players
    virtual void SetPlayAsNames();
    // The player a saved game belongs to (its file is "<player>.cfg" or "<player>_ext.cfg")
    // becomes the current one; false when the list does not know that player.
    virtual bool SetPlayAsNamesFromSave(const std::u16string& path);
    virtual void ShowPlayAsDialog(int variant);
    // A player was chosen (or not) in the choose-player dialog; true when the game may start.
    bool PlayAsDialogClosed(bool chosen, const std::u16string& name) override;
    virtual bool PlayerIsSelected(int variant);
    void DeletedPlayer(const std::u16string& name) override;
    virtual void UpdatePlayerRating(int rating);

    // ---- options, rules, loading text, small services
    virtual void ShowOptions();
    virtual void ShowRules();
    virtual void ShowHighScoresDialog();
    virtual void ShowReplayAnyBoard(bool show);
    void SetFullScreen(bool on) override;
    virtual void SetOption(int bits);
    int GetOptions() const { return _options; }
    virtual void ShowLoadingText();
    virtual void EndLoadingText();
    // The usage tracker, made on first use when [game] "betatracker" is on; else null.
    virtual Tracker* GetTracker();
    virtual void SetEarlyUpdate(bool early);
    // Forgets a dialog of the script that its cast is deleting.
    void OptionsRulesCheck(CastMember* member) override;
    // Pauses and resumes the usage tracker, when there is one.
    void TrackerLevelPaused(bool paused) override;

    // ---- listeners
    // The buttons of the update (60), promotion (61), connect (62) and connect-problem (63)
    // dialogs; every button plays "AU_DIALOG_SELECT".
    void DialogButtonClicked(int dialogId, int itemId, int button) override;
    // Cue 7 in state 8; cue 8 in states 6, 7, 14, 18 and 22. Others are ignored.
    void Cue(CastMember* member, int cue, int value) override;
    void Cue(CastMember* member, int cue, const std::u16string& text) override;
    // A member the script keeps (its dialogs, the loading text) is being deleted: forget it.
    void Remove(CastMember* member, bool deleting) override;

    // [multiline] "split" and "end" of "cfg/menu.cfg", published when the menu files are read.
    static int GetMultilineSplit();
    static std::u16string GetMultilineEnd();
    static void SetMultiline(int split, const std::u16string& end);

    // ---- what the standard dialogs read of the script (DialogScript); a description that
    // the seam read as another class than the dialog's own counts as none
    ConfigFileEnterNameDialog* GetEnterNameDescription() override;
    ConfigFileDeleteNameDialog* GetDeleteNameDescription() override;
    ConfigFileHighDetailDialog* GetHighDetailDescription() override;
    ConfigFileTellAFriendDialog* GetTellAFriendDescription() override;
    CastMember* GetChildDialog(ChildDialog kind) override;
    // The one before is deleted as the script deletes its dialogs; the new one is kept.
    void SetChildDialog(ChildDialog kind, CastMember* dialog) override;
    bool UsesPlayerLocations() override { return _usePlayerLocations; }
    bool UsesPlayerRatings() override { return _usePlayerRatings; }
    CastMemberText* GetPlayerLine() override { return _playerLine; }
    CastMemberText* GetRatingLine() override { return _ratingLine; }
    Music* GetMenuMusic() override { return _menuMusic.get(); }
    Sound* GetSliderSound() override { return _volumeSound.get(); }

    // The standard dialogs (descriptions and openings). The default reads each description
    // with its dialog's reader and opens the framework's dialogs; null restores it.
    void SetMenuDialogs(std::unique_ptr<MenuDialogs> dialogs);
    MenuDialogs& GetMenuDialogs() { return *_menuDialogs; }
    Framework* GetFramework() const { return _framework; }

    bool MenuResourcesLoaded() const { return _menuResourcesLoaded.load(std::memory_order_acquire); }
    ConfigFileSplash* GetSplashConfig() const { return _splashConfig.get(); }
    ConfigFileMenu* GetMenuConfig() const { return _menuConfig.get(); }
    ConfigFile* GetDescription(MenuDialogs::Description which) const { return _descriptions[which].get(); }
    const std::u16string& GetWelcomeText() const { return _welcomeText; }
    bool IsRestarting() const { return _restarting; }
    bool IsBackFromGame() const { return _backFromGame; }
    CastMember* GetLoadingMember() const { return _loadingMember; }
    const std::vector<CastMemberText*>& GetNewsMembers() const { return _newsMembers; }
    const std::vector<CastMemberButton*>& GetStartButtons() const { return _startButtons; }
    CastMemberButton* GetUpdateButton() const { return _updateButton; }
    const std::u16string& GetUpdateAnswer() const { return _updateAnswer; }
    bool IsUpdateRequired() const { return _updateRequired; }

    // ---- read and written by the dialogs
    bool _usePlayerLocations = false;
    bool _usePlayerRatings = false;
    CastMemberText* _playerLine = nullptr; // the menu cast owns it
    CastMemberText* _ratingLine = nullptr; // the menu cast owns it
    std::unique_ptr<Music> _menuMusic;
    std::unique_ptr<Sound> _volumeSound;
    std::unique_ptr<ConfigFilePlayers> _players;
    // Dialogs of the script; a closed dialog leaves its cast and stays here until the next one
    // of its kind replaces it.
    CastMember* _playAsDialog = nullptr;
    CastMember* _optionsDialog = nullptr;
    CastMember* _rulesDialog = nullptr;
    CastMember* _enterNameDialog = nullptr;
    CastMember* _deleteNameDialog = nullptr;
    CastMember* _highDetailDialog = nullptr;
    CastMember* _tellAFriendDialog = nullptr;
    CastMember* _updateDialog = nullptr;
    CastMember* _connectDialog = nullptr;
    CastMember* _connectProblemDialog = nullptr;
    // The background loaders of the menu's and the game's resources.
    std::unique_ptr<LoadingThread> _menuLoader;
    std::unique_ptr<LoadingThread> _gameLoader;
    bool _gameLoaderStarted = false; // by the menu (state 9) or, without a menu, by state 16

protected:
    AnimationManager* MainManager() const;
    // A screen fade of the main manager with this script as listener; a refused one is
    // retried every frame while the state stays the same.
    void FadeScreen(bool in, int ms, bool force = false);
    int MenuFadeTime() const;
    struct PendingFade {
        bool active = false;
        bool in = false;
        int ms = 0;
        bool force = false;
        int state = -1;
    };
    // True when the fade started (or there is no screen to fade).
    bool StartFade(const PendingFade& fade);
    int SplashFadeTime() const;
    // Starts a loader of the mode at once and tells it to load.
    std::unique_ptr<LoadingThread> StartLoader(int mode);
    void PollLoader(std::unique_ptr<LoadingThread>& loader, const char16_t* what);
    CastMemberButton* MakeMenuButton(const ConfigFileMenu::Button& record, int id, const std::u16string& name);
    CastMemberButton* MakeLinkButton(const ConfigFileVendor::Link* link, int id, const std::u16string& name);
    void CreateExtrasButtons();
    void LayOutNews();
    void ReadPlayers();
    // The menu's player line for a player name (empty: the welcome text alone).
    std::u16string PlayerLineText(const std::u16string& name) const;
    // The framework's identity and the menu line for a player of the list.
    void UsePlayer(const std::u16string& name, const std::u16string& location);
    void ForgetMember(CastMember* member);
    // Deletes a member the script keeps (a dialog, the loading text) and forgets it.
    void DeleteKept(CastMember*& member);
    // Takes a dialog the seam opened: the script hears when it is deleted.
    CastMember* KeepDialog(CastMember* dialog);
    // Lays a dialog of the menu file out from the section, shows it centred and keeps it in the
    // slot (the one there before is deleted).
    void ShowMenuDialog(CastMember*& slot, CastMemberDialogResizable* dialog, const std::u16string& section,
                        const std::u16string& name, bool draggable);
    // State 7.
    void WaitForConnection();
    // The update dialog's yes: the configured updater takes over, else the link's page opens
    // (when it is one on the update host).
    void StartUpdate();
    // Opens the update link when it is a web page on the update host.
    void OpenUpdateLink();
    void CloseDialogs();
    CastMember** ChildSlot(ChildDialog kind);

    Framework* _framework; // not owned
    std::atomic<bool> _menuResourcesLoaded{false};
    bool _updateOk = false;
    std::unique_ptr<ConfigFileSplash> _splashConfig;
    std::unique_ptr<ConfigFileMenu> _menuConfig;
    ConfigFileVendor* _vendorConfig = nullptr; // the framework's
    std::unique_ptr<ConfigFile> _descriptions[MenuDialogs::kDescriptionCount];
    std::unique_ptr<MenuDialogs> _menuDialogs;
    std::unique_ptr<Music> _splashFileMusic; // the [background] "music" of cfg/splash.cfg

    // Menu members; the menu cast owns them.
    std::vector<CastMemberButton*> _startButtons;
    CastMemberButton* _rulesButton = nullptr;
    CastMemberButton* _optionsButton = nullptr;
    CastMemberButton* _quitButton = nullptr;
    CastMemberButton* _hostButton = nullptr;
    CastMemberButton* _distButton = nullptr;
    CastMemberButton* _updateButton = nullptr;
    CastMemberButton* _playerButton = nullptr;
    std::vector<CastMember*> _extrasButtons;
    std::vector<std::unique_ptr<Control>> _extrasControls; // their buttons show the controls' pictures
    std::vector<CastMemberImage*> _menuAnimations;
    std::vector<CastMemberText*> _newsMembers;

    Cast* _gameCast = nullptr; // not owned: the main screen manager's own cast
    std::unique_ptr<Cast> _menuCast;
    Cast* _currentCast = nullptr; // not owned

    std::u16string _welcomeText;
    int _welcomePlacement = 1;
    std::u16string _updateLink;
    std::u16string _updateAnswer;
    bool _updateRequired = false;

    std::unique_ptr<Tracker> _tracker;
    int _gameVariant = -1;
    bool _restarting = false;
    bool _backFromGame = false;
    bool _earlyUpdate = false;
    int _options = 1;

    // The "loading" note of state 8.
    bool _loadingRead = false;
    bool _noLoadingText = false;
    bool _loadingShown = false;
    std::u16string _loadingImage;
    int _loadingX = 0, _loadingY = 0, _loadingPri = 0;
    CastMember* _loadingMember = nullptr; // its cast owns it

    PendingFade _pendingFade;

private:
    static std::mutex _multilineMutex;
    static int _multilineSplit;
    static std::u16string _multilineEnd;
};
