#pragma once
// The application object of every program built on the framework: one per run, reachable
// from everywhere through Framework::_theApp (from below the shell as AppServices). It owns the
// settings files, the image index, the registry, the random generator, the main screen manager,
// the cursor, the fonts and at most one web request; it starts and stops the program, runs the
// frame step and routes input, focus and pause to the screens.
//
// A program derives its application class from Framework, overrides what it needs (OnInit
// calling Framework::OnInit first, GetGameName, LoadGameResources, LoadURIAsSDLSurface, ...),
// and its entry runs OkToRun, the object, Application::Execute and ExitChecks in that order.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <SDL/SDL.h>

#include "core/AppServices.h"
#include "core/RandomGenerator.h"
#include "dialogs/DialogServices.h"
#include "shell/EventHandler.h"

class AnimationManager;
class Cast;
class CastMemberCursor;
class ConfigFile;
class ConfigFileGame;
class ConfigFileVendor;
class Font;
class ImageResources;
class Registry;
class Script;
class Thread;
class WebMailRelay;
class WebUpdater;

// Values of Framework::_OSVersionNum.
enum OS_VERSION {
    OS_UNDEFINED = 0,
    OS_WIN32S = 1,
    OS_WIN95 = 2,
    OS_WIN95_OSR2 = 3,
    OS_WIN98 = 4,
    OS_WIN98_SE = 5,
    OS_WINME = 6,
    OS_WINNT = 7,
    OS_WIN2000 = 8,
    OS_WINXP = 9,
    OS_WIN2003 = 10,
    OS_VISTA = 11,
};

class Framework : public EventHandler, public AppServices, public DialogServices {
public:
    static constexpr int kFpsSamples = 20;
    static constexpr int kMaxCmdLineArgs = 10;
    static constexpr int kPlayerStartRating = 1500;
    // How long shut-down waits for a web request before it gives up on it.
    static constexpr int kWebRequestWaitMs = 5000;
    static constexpr int kWebRequestPollMs = 20;
    // After giving up: how long a cancelled request gets to end before it is left behind.
    static constexpr int kWebRequestCancelMs = 500;
    // Where a pad's "recentre" puts the pointer, and the pointer's step at full deflection.
    static constexpr int kPadCentreX = 400;
    static constexpr int kPadCentreY = 300;
    static constexpr int kPadPointerStep = 20;

    // Reads "game.cfg", "cfg/vendor.cfg" and the image index, opens the registry, seeds the
    // generator and draws the session id. Opens no window.
    Framework();
    ~Framework() override;

    static Framework* GetApp() { return _theApp; }

    // ---- start-up and shut-down

    // The command line, the global files, the log and pads, the window record, the movie kit,
    // the update check, the screen, audio, TrueType and the fonts. False ends the run (-4).
    bool OnInit(int argc, char** argv) override;
    // Marks the exit, pads off, the exit line, then the script's loaders are waited for.
    void OnExit() override;
    // Before anything is built: false means end at once with exit code 0 and no message (a
    // copy of the program runs already for this user).
    static bool OkToRun(int minimumOS, const std::u16string& accessName, bool singleInstance);
    static std::u16string createExclusionName(const std::u16string& name, int mode);
    // After the application object is gone: frees the sound and channel tables, closes the log
    // and shows the quit code's message for a negative code.
    static void ExitChecks();
    // The message of a quit code (empty for codes without one).
    static std::u16string QuitCodeText(int code);
    static void ErrorMessage(const std::u16string& text);
    // True when the command line names a saved game to open (kept in _saveGameToLaunch).
    bool WasLaunchedFromSaveGame();
    static int DetermineOSVersion();
    int GetOSVersion();
    // Always true here: the features it guards (saved-games folder, rich saved games) exist.
    static bool IsVistaOrLater();
    bool IsFlashAvailable();
    bool LaunchedFromMediaCenter() const { return _launchedFromMediaCenter; }
    static bool IsExiting() { return _exiting; }

    // ---- the frame step and input routing

    void DoIt() override;
    void OnQuitEvent() override;
    void OnKeyDown(SDLKey key, SDLMod mod, Uint16 unicode) override;
    void OnKeyUp(SDLKey key, SDLMod mod, Uint16 unicode) override;
    void OnMouseMove(Uint16 x, Uint16 y, Sint16 xrel, Sint16 yrel, bool left, bool right, bool middle,
                     bool fromPad) override;
    void OnLButtonDown(Uint16 x, Uint16 y) override;
    void OnLButtonUp(Uint16 x, Uint16 y) override;
    void OnRButtonDown(Uint16 x, Uint16 y) override;
    void OnRButtonUp(Uint16 x, Uint16 y) override;
    void OnMButtonDown(Uint16 x, Uint16 y) override;
    void OnMButtonUp(Uint16 x, Uint16 y) override;
    void OnJoystickMove(Uint8 pad, Uint8 type, Uint8 control, Sint16 x, Sint16 y) override;
    void OnJoystickButtonDown(Uint8 pad, Uint8 button) override;
    void OnJoystickButtonUp(Uint8 pad, Uint8 button) override;
    void OnJoystickTrigger(Uint8 pad, Uint8 trigger, Sint16 value1, Sint16 value2) override;

    // Focus.
    bool HasInputFocus() override;
    // Focus on; the game clocks run again (also while the screens are in pause mode: the game
    // pauses them on blur and resumes them after this); every screen repaints; audio resumes;
    // the keyboard's modifier state is cleared.
    void OnInputFocus() override;
    // Focus off; the next Delete key is dropped; the clocks stop; every screen repaints; audio pauses.
    void OnInputBlur() override;
    void OnMouseFocus() override;
    void OnMouseBlur() override;
    void OnMinimize() override;
    void OnRestore() override;
    void ResetScreenMode() override;
    void OnExpose() override;

    // Secondary screen managers are stepped and rendered before the main one.
    void RegisterSecondaryAnimationManager(AnimationManager* manager, bool add) override;
    // True when the manager's host screen is in the cast the main manager shows.
    virtual bool AnimAllowedToRun(AnimationManager* manager);
    virtual void SecondaryAnimsMouseDown(int x, int y, int button);
    virtual void SecondaryAnimsMouseUp(int x, int y, int button);
    virtual void SecondaryAnimsRepaintAll();
    virtual void SecondaryAnimsGameTime(bool run);
    virtual void PauseGame(bool withAudio, bool hide);
    virtual void UnPauseGame(bool withAudio);
    // Music pauses and resumes with the focus, and so do the sounds.
    virtual void AudioFocus(bool focus);
    // The window's title bar gives no presses to the program on X11: the switch is kept for
    // the game's settings, and pauses nothing.
    virtual void SetPauseOnTitleBarClick(bool on) { _pauseOnTitleBar = on; }
    virtual bool GetPauseOnTitleBarClick() { return _pauseOnTitleBar; }
    // A pad's pointer value (deflection in percent) as a screen coordinate from the pointer.
    virtual int JoystickXToMouseX(int value);
    virtual int JoystickYToMouseY(int value);
    bool IsMinimized() const { return _minimized; }

    // ---- services

    // Opens the video mode and makes the main screen manager; null when no screen opens.
    virtual std::unique_ptr<AnimationManager> CreateAnimationManager(bool fullScreen);
    // Pixel format of the main screen manager's paint canvas; null while there is none.
    SDL_PixelFormat* GetSWPixelFormat() override;
    virtual void ForceMousePosition(int x, int y);
    void IconifyWindow() override;
    virtual void SetTitle(const std::u16string& caption, const std::u16string& iconFile);
    virtual bool ToggleDropShadows(bool on);
    ConfigFile* GetThemeConfig() override;

    // Fonts.
    virtual void CloseFrameworkFonts();
    // The default, small and dialog fonts from the default font name; the default font first.
    virtual void CreateFrameworkFonts();
    virtual void CreateFonts();
    virtual void SetDialogAttributes();
    virtual std::u16string GetDefaultFontName();
    void SetDefaultFontName(const std::u16string& name) { _defaultFontName = name; }
    int GetDefaultFontSize() const { return _defaultFontSize; }
    int GetDefaultSmallFontSize() const { return _defaultSmallFontSize; }
    int GetDialogFontSize() const { return _dialogFontSize; }
    Font* GetDefaultFont() const override { return _defaultFont.get(); }
    Font* GetSmallFont() const { return _smallFont.get(); }
    Font* GetDialogFont() const { return _dialogFont.get(); }

    // Cursor: made from the cursor sections of the splash settings, in the cast.
    virtual void CreateCursors(ConfigFile* splash, Cast* cast);
    // Marks the cursor visible; a cursor sprite joins the main screen's current cast (leaving
    // the cast it was in) and shows.
    void ShowCursor() override;
    virtual void HideCursor();
    virtual bool CursorVisible();

    virtual std::u16string GetGameName();
    // What the dialogs ask of the shell: the menu file's text-box wrap and the input method.
    int GetMultilineSplit() override;
    std::u16string GetMultilineEnd() override;
    ImeHandler* GetImeHandler() override;
    // The saved game named by the "-op" arguments; nothing here (the game reads its own).
    virtual void ParseOPParams(int index);
    virtual bool MultiplayerGame();
    virtual int GetNumAudioChannels();
    virtual void WriteRichSavedGameAppData();

    // Volumes 0..128; the answers are the mixer's (the volume itself while the device is closed).
    int SetVolumeSounds(int volume) override;
    int SetVolumeMusic(int volume) override;
    void SetHighDetail(bool on) override;
    bool GetHighDetail() override;

    // Frame rate.
    virtual void ShowFPS(bool on);
    bool ShowFPS() override;
    void SetFPS(int fps) override;
    virtual int GetFPS();
    // 0 until SetFPS ran kFpsSamples times, then the integer mean of the last kFpsSamples.
    int GetMovingAverageFPS() override;

    // Player identity.
    virtual std::u16string GetPlayerName();
    virtual std::u16string GetPlayerNameOnly();
    virtual std::u16string GetPlayerFileName();
    virtual std::u16string GetPlayerLocation();
    virtual void SetPlayerLocation(const std::u16string& location);
    virtual void SetPlayerRating(int rating);
    void SetPlayerName(const std::u16string& name) override { _playerName = name; }
    void SetPlayerFileName(const std::u16string& name) { _playerFileName = name; }
    int GetPlayerRating() const { return _playerRating; }
    // The table of rating titles: each a text and a range of ratings (both ends included).
    void SetPlayerTitle(int index, const std::u16string& title);
    std::u16string GetPlayerTitle(int index) const;
    void SetPlayerTitleRange(int index, int low, int high);
    std::pair<int, int> GetPlayerTitleRange(int index) const;
    // The first title whose range holds the rating; -1 when none does.
    int GetTitleIndexWithRating(int rating) const;

    // Random numbers. RandInt and RandFloat draw from the 15-bit generator (SetSeed seeds it),
    // RandInt32 from the framework's MT19937.
    static void SetSeed(unsigned seed);
    static int RandInt(int a, int b);
    static float RandFloat(float a, float b);
    static unsigned RandInt32(unsigned a, unsigned b);

    // Resource hooks (the loading thread calls them on its own thread).
    virtual int LoadMenuResources(bool threaded);
    virtual int LoadGameResources(bool threaded);
    virtual int LoadOtherResources(int id, bool threaded);
    SDL_Surface* LoadURIAsSDLSurface(const std::u16string& path) override;
    bool IsValidForLoadURI(const std::u16string& path) override;
    virtual void SetScript(Script* script);
    virtual Script* GetScript();

    // The processor's clock in MHz (the menu's detail check).
    virtual int GetCPUSpeed(int rounds = 1);

    // Settings of "game.cfg".
    bool AllowDoubleBufferMode() override;
    virtual bool AllowLoadingThread();
    int GetAppWidth() override;
    int GetAppHeight() override;
    int GetAppBytesPerPixel() override;
    // [game] "audiobuffersize"; 0 or less means 4096.
    virtual int GetAudioBufferSize();
    virtual int GetCPUThreshold();
    virtual int GetSessionId();

    // The web request: at most one. Creating one drops the previous (cancelled when it still
    // runs) and starts the new one at once; mode 1 takes the addresses already URL-encoded.
    virtual void CreateNewWebUpdater(int mode, const std::u16string& first, const std::u16string& second);
    Thread* GetWebRequest() const { return _webRequest.get(); }
    // The current request when it is a WebUpdater (the ones CreateNewWebUpdater makes); else null.
    WebUpdater* GetWebUpdater() const;
    // Takes a request as the current one (the one before it is dropped as above).
    void SetWebRequest(std::unique_ptr<Thread> request);
    // Drops the current request (cancelled when it still runs).
    void DeleteWebUpdater();
    // The tell-a-friend mail relay, over the web request (mode 1).
    MailRelay* GetMailRelay() override;

    // Saved games: "$XDG_DATA_HOME/Orvex/Saved Games/<name>", its folders created. Non-zero on
    // success; 0 when the name is not a plain folder name, the folders cannot be made, or the
    // path would not fit `size` characters (it is never cut).
    static int GetSavedGamesPath(std::u16string& path, size_t size, const std::u16string& name);
    // A rich saved-game file "<folder>/<name>.<extension>" (see RichSavedGame); nothing here
    // calls it.
    static bool WriteRichSavedGame(const std::u16string& folder, const std::u16string& name,
                                   const std::u16string& extension, const std::u16string& title,
                                   const std::u16string& identifier, const std::u16string& description,
                                   const std::vector<uint8_t>& thumbnail);

    static bool WasAKeyPressed() { return _aKeyWasPressed; }
    static void AKeyWasPressed(bool pressed) { _aKeyWasPressed = pressed; }

    AnimationManager* GetMainAnimationManager() override { return _animationManager; }
    CastMemberCursor* GetCursorSprite() override { return _cursor; }
    const std::vector<AnimationManager*>& GetSecondaryAnimationManagers() const { return _secondaryManagers; }
    bool SecondaryListChanged() const { return _secondaryListChanged; }
    ConfigFileGame* GetGameConfig() const override { return _gameConfig.get(); }
    ConfigFileVendor* GetVendorConfig() const { return _vendorConfig.get(); }
    Registry* GetRegistry() const { return _registry.get(); }
    ImageResources* GetImageResources() const { return _imageResources.get(); }
    // Sets the dump flag: the next frame logs each secondary screen's cast first.
    void DumpNextFrame() { _dumpCasts = true; }

    // Start-up timing: one entry per step of construction and OnInit, in order, with the
    // nanoseconds it took (the start-up benchmark reports them).
    struct StartupStep {
        const char* name;
        int64_t ns;
    };
    const std::vector<StartupStep>& GetStartupSteps() const { return _startupSteps; }

    // Process-wide.
    static Framework* _theApp;
    static std::u16string ApplicationName;
    static std::u16string MutexName;
    static std::u16string _saveGameToLaunch;
    static int _OSVersionNum;
    static std::u16string _OSVersionName;
    static std::u16string _cmdLineArgList[kMaxCmdLineArgs];
    static int _cmdLineNumArgs;
    // The main window (its X11 id; 0 without one), for the movie players' windows.
    static unsigned long _mainWindow;

    // Read directly by screens, sprites and dialogs.
    std::unique_ptr<ConfigFileGame> _gameConfig;
    // The main screen manager and the cursor sprite in use. The framework owns the ones it made
    // (start-up, CreateCursors); tests may put their own in place.
    AnimationManager* _animationManager = nullptr;
    CastMemberCursor* _cursor = nullptr;
    std::unique_ptr<Font> _defaultFont;
    std::unique_ptr<Font> _smallFont;
    std::unique_ptr<Font> _dialogFont;
    std::u16string _playerName;

    // Test seams: the command line read in place of /proc/self/cmdline (an empty list restores
    // it), and the web request's shut-down wait.
    static void SetCommandLineForTest(const std::vector<std::u16string>& args);
    void SetWebRequestWaitForTest(int ms) { _webRequestWaitMs = ms; }

protected:
    // Splits the process's command line into _cmdLineArgList (at most 10 arguments).
    static void ReadCommandLine();
    // Puts a font for each key of [registeredfonts] into the registered-font map: the key's
    // value names the section with "font", "fontsize" and "fontstyle".
    void CreateRegisteredFonts(ConfigFile* fonts);
    // Starts TrueType unless it runs; false when it cannot start.
    virtual bool StartTrueType();
    virtual bool InitFlashPlayer();
    virtual void DumpFlashVersion();
    virtual void FreeFlashPlayer();
    // Always allows: there are no parental controls to ask.
    static int VerifyAccess(const std::u16string& path);
    // Waits for the current web request within its bound, cancels it and lets it go.
    void EndWebRequest(int waitMs);
    // Runs the clocks of every screen (secondary ones first), or stops them.
    void AllGameClocks(bool run);
    void RepaintAllScreens();
    void RecordStep(const char* name, int64_t startNs);
    void MouseButton(bool down, int x, int y, int button);

    std::unique_ptr<ConfigFileVendor> _vendorConfig;
    std::unique_ptr<ImageResources> _imageResources;
    std::unique_ptr<Registry> _registry;
    std::unique_ptr<RandomGenerator> _random;
    std::unique_ptr<ConfigFile> _themeConfig;
    std::unique_ptr<Thread> _webRequest;
    std::unique_ptr<WebMailRelay> _mailRelay;
    std::unique_ptr<AnimationManager> _ownAnimationManager;
    std::unique_ptr<CastMemberCursor> _ownCursor;
    Script* _script = nullptr;                          // not owned
    std::vector<AnimationManager*> _secondaryManagers; // not owned
    bool _secondaryListChanged = false;

    std::u16string _defaultFontName;
    int _defaultFontSize = 16;
    int _defaultSmallFontSize = 12;
    int _dialogFontSize = 16;

    bool _hasInputFocus = true;
    bool _keyAfterBlur = false;
    bool _pauseOnTitleBar = false;
    bool _minimized = false;
    bool _highDetail = true;
    bool _showFPS = false;
    bool _cursorVisible = true;
    bool _dumpCasts = false;
    bool _flashAvailable = false;
    bool _ttfStarted = false;
    int _fps = 0;
    int _fpsCount = 0;
    int _fpsHistory[kFpsSamples] = {};
    int _movingAverageFPS = 0;
    int _sessionId = 0;
    int _webRequestWaitMs = kWebRequestWaitMs;

    std::u16string _playerFileName;
    std::u16string _playerLocation;
    int _playerRating = kPlayerStartRating;
    struct RatingTitle {
        std::u16string text;
        int low = 0;
        int high = -1;
    };
    std::vector<RatingTitle> _titles;

    std::vector<StartupStep> _startupSteps;

private:
    static bool _aKeyWasPressed;
    static bool _launchedFromMediaCenter;
    static bool _exiting;
};
