/*
 * Runs the program's start, frame step, input, screen, sound, fonts and shut-down around one
 * application object. The constructor reads the command line and the configuration, OnInit then
 * opens window, audio and fonts in a fixed order, and the destructor takes everything down in an
 * order of its own. While the program runs, frame steps, keys and mouse input go first to the
 * secondary screen managers hosted by the cast now shown, then to the main manager; pad events go
 * to the main manager alone. Focus changes stop and restart the game clocks and the audio for all
 * of them.
 */
#include "shell/Framework.h"

#include <SDL/SDL_mixer.h>
#include <SDL/SDL_ttf.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

#include "core/Audio.h"
#include "core/Channel.h"
#include "core/ConfigFile.h"
#include "core/ConfigFileGame.h"
#include "core/GameTime.h"
#include "core/LogLock.h"
#include "core/Music.h"
#include "core/NumberConvert.h"
#include "core/Rand15.h"
#include "core/Rectangle.h"
#include "core/Registry.h"
#include "core/Sound.h"
#include "core/StringUtils.h"
#include "core/TextConvert.h"
#include "core/Thread.h"
#include "graphics/Canvas.h"
#include "graphics/Font.h"
#include "graphics/Image.h"
#include "graphics/ImageResources.h"
#include "platform/CpuClock.h"
#include "platform/FlashKit.h"
#include "platform/MessageBox.h"
#include "platform/PlatformPaths.h"
#include "platform/SingleInstance.h"
#include "platform/WindowSystem.h"
#include "shell/AppScript.h"
#include "shell/ConfigFileVendor.h"
#include "shell/RichSavedGame.h"
#include "shell/Script.h"
#include "shell/WebMailRelay.h"
#include "shell/WebUpdater.h"
#include "sprites/AnimationManager.h"
#include "sprites/Cast.h"
#include "sprites/CastMemberCursor.h"
#include "sprites/WideScreenMode.h"

// Set by the constructor and cleared by the destructor, so it is null outside a framework's life;
// RandInt32 tests it for that reason.
Framework* Framework::_theApp = nullptr;
std::u16string Framework::ApplicationName;
std::u16string Framework::MutexName;
std::u16string Framework::_saveGameToLaunch;
int Framework::_OSVersionNum = OS_UNDEFINED;
std::u16string Framework::_OSVersionName = u"Version Undefined";
// Slot 0 holds the program's own name, so the walks over the arguments start at 1. Slots past
// _cmdLineNumArgs are empty strings.
std::u16string Framework::_cmdLineArgList[Framework::kMaxCmdLineArgs];
int Framework::_cmdLineNumArgs = 0;
// Zero until OnInit has set the video mode, since there is no window to ask about before.
unsigned long Framework::_mainWindow = 0;
bool Framework::_aKeyWasPressed = false;
bool Framework::_launchedFromMediaCenter = false;
// Raised by OnQuitEvent or OnExit, whichever comes first. Being static it would outlast a
// framework, so the constructor lowers it again.
bool Framework::_exiting = false;

namespace {

// Made at first use and never destroyed, so it can be filled or read during static construction
// and destruction in any order.
std::vector<std::u16string>& TestCommandLine() {
    static std::vector<std::u16string>* args = new std::vector<std::u16string>;
    return *args;
}

// The steady clock does not jump when the system time is set. Its zero point has no meaning, so
// only differences between two calls are of use.
int64_t NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::u16string Lower(std::u16string text) { return StringUtils::ToLower(text); }

// The value is read as a double and then cut to an int, so a number written with a fraction is
// accepted in the file.
int IntValue(ConfigFile& file, const std::u16string& section, const std::u16string& key, double def) {
    return NumberConvert::TruncateToInt(static_cast<double>(file.Value(section, key, def)));
}

// The same for a default given as text; it takes the same way through double and truncation.
int IntValue(ConfigFile& file, const std::u16string& section, const std::u16string& key, const char16_t* def) {
    return NumberConvert::TruncateToInt(static_cast<double>(file.Value(section, key, def)));
}

// The limit counts UTF-16 units, not characters or bytes; shorter text comes back unchanged.
std::u16string Cut(std::u16string text, size_t max) {
    if (text.size() > max) text.resize(max);
    return text;
}

// mkdir -p; true when the whole chain exists as folders afterwards.
bool MakeFolderChain(const std::string& path) {
    // Starts at 1 to step over a leading slash. For "/a/b" it makes "/a" at position 2 and "/a/b"
    // at position 4, the end of the text, which counts as a separator too.
    for (size_t pos = 1; pos <= path.size(); ++pos) {
        if (pos != path.size() && path[pos] != '/') continue;
        const std::string part = path.substr(0, pos);
        // Folders are made for the owner alone. One that is already there is no failure, as most
        // of the chain usually exists.
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    // EEXIST is also the answer when a plain file has the name, so the end of the chain is checked
    // to be a folder. An empty path skips the loop and fails here.
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The movie kit (the player library of the Flash members), chosen by ORVEX_FLASH_KIT or
// [game] "flashkit" (platform/FlashKit.h).
bool LoadMovieKit() { return LoadFlashPlayerControl(); }
void FreeMovieKit() { FreeFlashPlayerControl(); }
// The version is packed into one number, a byte for each part. Zero stands for a kit that is not
// loaded or has no such entry point.
unsigned MovieKitVersion() {
    return FlashKit::IsLoaded() && FlashKit::Get().GetUsingFlashVersion ? FlashKit::Get().GetUsingFlashVersion() : 0;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Construction and destruction

Framework::Framework() : EventHandler() {
    // Restarted before each step, so every record holds the time of that step alone.
    int64_t t = NowNs();
    SetName(u"Framework");
    _theApp = this;
    _exiting = false;
    AppServices::Register(this);
    DialogServices::Install(this);
    // There is no screen yet whose format could be taken; OnInit sets it once the main manager has
    // a paint canvas.
    Canvas::SetDefaultPixelFormat(nullptr);
    // The system is found anew by each framework's start, not left from an earlier one.
    _OSVersionNum = OS_UNDEFINED;
    _OSVersionName = u"Version Undefined";
    // This may change the working folder, so it runs before the files with relative names below
    // are opened. Its answer is not needed here: the path stays in _saveGameToLaunch.
    WasLaunchedFromSaveGame();
    RecordStep("command line", t);

    t = NowNs();
    _gameConfig = std::make_unique<ConfigFileGame>(u"game.cfg");
    // Any number but zero switches it on.
    _useDebugVar = static_cast<double>(_gameConfig->Value(u"game", u"usedebugvar", 0.0)) != 0.0;
    RecordStep("game.cfg", t);

    t = NowNs();
    _vendorConfig = std::make_unique<ConfigFileVendor>(u"cfg/vendor.cfg");
    Debug::SetProductDistributor(_vendorConfig->GetVendorId());
    // The program's version, fixed when it was built, unless the program gave its own ("Unknown"
    // is the diagnostics' mark for none).
    if (Debug::GetProductVersion() == u"Unknown") Debug::SetProductVersion(u"" ORVEX_PRODUCT_VERSION);
    RecordStep("cfg/vendor.cfg", t);

    t = NowNs();
    _imageResources = std::make_unique<ImageResources>(u"cfg/images.cfg", u"images", true);
    RecordStep("image index", t);

    t = NowNs();
    _registry = std::make_unique<Registry>();
    _registry->SetRootKey(HKEY_LOCAL_MACHINE);
    _random = std::make_unique<RandomGenerator>(SDL_GetTicks());
    // The upper bound is the largest int, so the id is never negative after the cast.
    _sessionId = static_cast<int>(_random->IntInRange(0, 0x7FFFFFFF));
    RecordStep("registry and random", t);
}

Framework::~Framework() {
    // SDL_ttf wants its fonts closed while it is still started, so these go well before TTF_Quit
    // below. The registered fonts follow further down under the same rule.
    CloseFrameworkFonts();
    _themeConfig.reset();
    // Audio goes before the files that own sounds, so no channel plays a sample being freed.
    Channel::Allocate(0);
    Audio::Close();
    ConfigFile::DeleteGlobalConfigs();
    _gameConfig.reset();
    _vendorConfig.reset();
    // Has to come before SDL_Quit, as the wait uses SDL's ticks and delays. This is the one call
    // that gives the request time to finish by itself; the others pass 0.
    EndWebRequest(_webRequestWaitMs);
    _mailRelay.reset();
    _random.reset();
    // _cursor is a plain pointer that need not name the cursor owned here. It is cleared only when
    // it does, so that nothing follows it after the reset. The screen manager below is handled the
    // same way.
    if (_cursor == _ownCursor.get()) _cursor = nullptr;
    _ownCursor.reset();
    if (_animationManager == _ownAnimationManager.get()) _animationManager = nullptr;
    _ownAnimationManager.reset();
    // These fonts were handed over to ConfigFile by CreateRegisteredFonts, so it is the one to
    // free them.
    ConfigFile::DestroyRegisteredFonts();
    // _ttfStarted is true only if this object started SDL_ttf; a library started by someone else
    // is left running.
    if (_ttfStarted && TTF_WasInit()) TTF_Quit();
    _ttfStarted = false;
    _registry.reset();
    // Only the pointers go. Secondary managers belong to whoever registered them.
    _secondaryManagers.clear();
    // The default may be the screen's own format, which SDL_Quit frees: surfaces made after
    // the shut-down (a later framework, an image load) must not read it.
    Canvas::SetDefaultPixelFormat(nullptr);
    SDL_Quit();
    FreeFlashPlayer();
    // After SDL: the index holds software surfaces only, which outlive the video mode.
    _imageResources.reset();
    // A framework built later has already put itself here, and its entry must stay.
    if (_theApp == this) {
        _theApp = nullptr;
    }
    AppServices::Unregister(this);
    DialogServices::Uninstall(this);
}

// Appends one record in the order of the calls, which makes the list a timeline of the start.
void Framework::RecordStep(const char* name, int64_t startNs) { _startupSteps.push_back({name, NowNs() - startNs}); }

int Framework::GetMultilineSplit() { return AppScript::GetMultilineSplit(); }
std::u16string Framework::GetMultilineEnd() { return AppScript::GetMultilineEnd(); }
ImeHandler* Framework::GetImeHandler() { return Application::GetIme(); }

// ---------------------------------------------------------------------------------------------
// Command line

void Framework::SetCommandLineForTest(const std::vector<std::u16string>& args) { TestCommandLine() = args; }

// Called by both the constructor and OnInit and written to give the same result each time. A list
// set for a test takes the place of the process's real arguments; an empty one means there is
// none.
void Framework::ReadCommandLine() {
    std::vector<std::u16string> args = TestCommandLine();
    if (args.empty()) {
        // The kernel ends each argument with a zero byte, so splitting there keeps arguments with
        // spaces whole. The first one is the program's name.
        std::ifstream in("/proc/self/cmdline", std::ios::binary);
        std::string arg;
        while (std::getline(in, arg, '\0')) args.push_back(TextConvert::FromUtf8(arg));
    }
    // Arguments beyond the table's size are dropped.
    _cmdLineNumArgs = static_cast<int>(std::min<size_t>(args.size(), kMaxCmdLineArgs));
    // The unused slots are emptied as well, so a shorter second reading leaves nothing behind from
    // the first.
    for (int i = 0; i < kMaxCmdLineArgs; ++i) _cmdLineArgList[i] = i < _cmdLineNumArgs ? args[i] : std::u16string();
}

// Takes the first argument that is no switch as the saved game. With "game -op 5 --x save.sav"
// started in /home/u, "-op" skips the 5, "--x" is passed over, and _saveGameToLaunch becomes
// "/home/u/save.sav". Whether the file exists is not tested here.
bool Framework::WasLaunchedFromSaveGame() {
    ReadCommandLine();
    for (int i = 1; i < _cmdLineNumArgs; ++i) {
        const std::u16string arg = Lower(_cmdLineArgList[i]);
        if (arg == u"-mcl") continue;
        // This switch has a value, which must be stepped over or it would be taken for a saved
        // game.
        if (arg == u"-op") {
            ++i;
            continue;
        }
        // Long options belong to the runtime around the program (a test runner, a debugger),
        // never a saved game.
        if (arg.compare(0, 2, u"--") == 0) continue;
        // Taken from the table again and not from the lowered copy, because file names are
        // case-sensitive here.
        std::u16string save = _cmdLineArgList[i];
        // The working folder changes below: a relative path must keep naming the same file.
        if (!save.empty() && save[0] != u'/') {
            char cwd[PATH_MAX];
            if (getcwd(cwd, sizeof cwd)) save = TextConvert::FromUtf8(std::string(cwd) + "/") + save;
        }
        // Done only when a saved game was named: the working folder may then be the one the file
        // was opened from. The path was made absolute above, before this move.
        const std::string folder = PlatformPaths::ProgramFolder();
        if (chdir(folder.c_str()) == 0) DebugVar2(0, u"Set CWD %S", folder);
        _saveGameToLaunch = save;
        return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Start-up

bool Framework::OnInit(int argc, char** argv) {
    // The numbered steps build on each other: the log before the window, the window before the
    // surface format, TrueType before any font. False means the start failed. True can also mean
    // that SDL did not start and a quit code is already set.
    int64_t t = NowNs();
    // 1. The command line again: the switches.
    ReadCommandLine();
    for (int i = 1; i < _cmdLineNumArgs; ++i) {
        const std::u16string arg = Lower(_cmdLineArgList[i]);
        if (arg == u"-mcl") {
            _launchedFromMediaCenter = true;
        } else if (arg == u"-op" && i + 1 < _cmdLineNumArgs) {
            // Passes the index of the switch's value and not its text. A "-op" that ends the
            // command line has no value and is ignored.
            ParseOPParams(i + 1);
            ++i;
        }
    }
    // 2. The global, strings and old-strings files.
    ConfigFile::LoadGlobals();
    RecordStep("globals", t);

    // 3. The log and the pads.
    t = NowNs();
    if (!Application::OnInit(argc, argv)) return false;
    RecordStep("log and pads", t);
    // SDL did not start (quit code -1): the run ends here with that code and its message; no
    // step below may touch the video.
    if (!SdlStarted()) return true;

    // 4. The sprite cursor stands in for the system's.
    SDL_ShowCursor(0);

    // 5. The window-manager record. Nothing is hooked on X11: the window's close button comes
    // as SDL's quit event (OnQuitEvent) and the focus as SDL's active events.
    if (!WindowSystem::HasWindowManagerInfo()) DebugVar2(1, u"No window-manager record");

    // 6. A build must name its distributor.
    if (!_vendorConfig || _vendorConfig->GetVendorId().empty()) {
        // The code is kept for ExitChecks, which turns it into the message the user sees.
        Quit(-6);
        return false;
    }

    // 7. The movie kit; without it movies are off.
    t = NowNs();
    if (!InitFlashPlayer()) {
        DebugVar2(0, u"Note: Flash player wasn't initialized.");
    } else {
        DumpFlashVersion();
    }
    RecordStep("movie kit", t);

    // 8. The update check.
    if (_gameConfig->_allowWebUpdater && _vendorConfig->CanConnect()) CreateNewWebUpdater(0, u"", u"");

    // 9. The screen; with the update check allowed it opens in a window.
    t = NowNs();
    // A multiplayer game stays in a window too, whatever the configuration asks for.
    const bool fullScreen = _gameConfig->_fullScreen && !MultiplayerGame() && !_gameConfig->_allowWebUpdater;
    std::unique_ptr<AnimationManager> manager = CreateAnimationManager(fullScreen);
    if (!manager) return false;
    manager->SetMasterInput(false);
    // The unique pointer owns the manager; _animationManager is the plain pointer that the rest of
    // the code goes through and tests for null.
    _ownAnimationManager = std::move(manager);
    _animationManager = _ownAnimationManager.get();
    // The window exists only once the manager above has set the video mode, so its id cannot be
    // read earlier.
    _mainWindow = WindowSystem::MainWindowId();
    RecordStep("video mode and screen manager", t);

    // 10. New surfaces take the screen's format.
    if (SDL_PixelFormat* format = GetSWPixelFormat()) Canvas::SetDefaultPixelFormat(format);

    // 11.-12. Audio and its channels are optional.
    t = NowNs();
    // 22050 Hz, signed 16-bit little-endian samples, stereo. When the device cannot be opened the
    // music is switched off and the start goes on without sound.
    if (!Audio::Open(GetAudioBufferSize(), 22050, AUDIO_S16LSB, 2)) {
        DebugVar2(-1, u"Failed to Open Audio");
        Music::MusicOff();
    }
    // Zero or a negative number in the configuration means no choice was made, and the program's
    // own count is taken.
    const int channels = _gameConfig->_audioChannels > 0 ? _gameConfig->_audioChannels : GetNumAudioChannels();
    if (!Channel::Allocate(channels))
        DebugVar2(-1, u"Could not Allocate all requested sound channels. Some may have initialized");
    RecordStep("audio", t);

    // 13. TrueType.
    t = NowNs();
    // Unlike audio this is not optional, since the fonts opened in the next two steps need the
    // library.
    if (!StartTrueType()) {
        DebugVar2(-1, u"Could not initialize TTF system");
        return false;
    }
    RecordStep("TrueType", t);

    // 14. The fonts file.
    t = NowNs();
    {
        // The block ends the life of the file object as soon as the names and sizes are copied and
        // the registered fonts are made.
        ConfigFile fonts(u"cfg/fonts.cfg");
        _defaultFontName = fonts.Value(u"font", u"name", u"NoDefault").Text();
        _defaultFontSize = IntValue(fonts, u"font", u"size", u"NoDefault");
        _defaultSmallFontSize = IntValue(fonts, u"font", u"smallsize", u"NoDefault");
        _dialogFontSize = IntValue(fonts, u"font", u"dialogsize", u"NoDefault");
        CreateRegisteredFonts(&fonts);
    }

    // 15. The framework fonts. Every text falls back on the default font: without it nothing
    // could be read, so the run ends here.
    CreateFonts();
    if (!_defaultFont || !_defaultFont->IsOpen()) {
        DebugVar2(-1, u"Could not open the default font \"%s\" (cfg/fonts.cfg)", _defaultFontName);
        return false;
    }
    SetDialogAttributes();
    RecordStep("fonts", t);
    return true;
}

// Notes in _ttfStarted that the library was started here, because the destructor must only stop
// what this object started. A library that already runs counts as success.
bool Framework::StartTrueType() {
    if (TTF_WasInit()) return true;
    if (TTF_Init() < 0) return false;
    _ttfStarted = true;
    return true;
}

// The flag goes up before the base class closes down. The script's threads are waited for last, so
// none is still working when the caller goes on to destroy things. With no script, or one of
// another kind, the cast gives null and there is no wait.
void Framework::OnExit() {
    _exiting = true;
    Application::OnExit();
    if (auto* script = dynamic_cast<AppScript*>(_script)) script->WaitOnThreads();
}

// ---------------------------------------------------------------------------------------------
// Before and after the run

std::u16string Framework::createExclusionName(const std::u16string& name, int mode) {
    // Any mode but 1, 2 and 3 returns the name as it is; the three modes add what the lock is to
    // be shared within.
    std::u16string result = name;
    switch (mode) {
    case 1: {
        // The desktop is the display the window opens on.
        const char* display = std::getenv("DISPLAY");
        // With DISPLAY set to ":0", "game" becomes "game-:0". Without a display a fixed ending is
        // used, so the name is still the same from run to run.
        result += display && *display ? u"-" + TextConvert::FromUtf8(display) : std::u16string(u"-Win9x");
        break;
    }
    case 2: {
        // The login session.
        unsigned long long session = 0;
        std::ifstream in("/proc/self/sessionid");
        // 0xFFFFFFFF is the kernel's mark for a process without a login session. The id of the
        // process's own session then serves instead, which processes started from one terminal
        // share.
        if (!(in >> session) || session == 0xFFFFFFFFull) session = static_cast<unsigned long long>(getsid(0));
        // Always 16 hex digits, high half first: session 5 gives "-0000000000000005".
        result += Fmt::Format(u"-%08x%08x", static_cast<unsigned>(session >> 32),
                              static_cast<unsigned>(session & 0xFFFFFFFFull));
        break;
    }
    case 3: {
        std::string user;
        // The effective user is looked up in the password database first, and the environment is
        // asked only when that gives no name. With no name from either, the result has no ending
        // at all.
        if (struct passwd* pw = getpwuid(geteuid())) user = pw->pw_name ? pw->pw_name : "";
        if (user.empty()) {
            const char* env = std::getenv("USER");
            user = env ? env : "";
        }
        if (user.empty()) break;
        std::string domain;
        if (const char* env = std::getenv("USERDOMAIN")) domain = env;
        if (domain.empty()) {
            // Zero-filled and one byte longer than the length passed on, so the text ends in a
            // zero even if a long host name is cut.
            char host[256] = {};
            if (gethostname(host, sizeof host - 1) == 0) domain = host;
        }
        // On host "den", user "player" turns "game" into "game-den-player". Each part is cut to 64
        // units to keep the name bounded.
        result += u"-" + Cut(TextConvert::FromUtf8(domain), 64) + u"-" + Cut(TextConvert::FromUtf8(user), 64);
        break;
    }
    default:
        break;
    }
    return result;
}

// Decides whether the run may start at all. The lock is tried first, so a second copy leaves
// before anything else is asked. A lock that was taken is kept when a later test refuses.
bool Framework::OkToRun(int minimumOS, const std::u16string& accessName, bool singleInstance) {
    if (singleInstance) {
        const std::u16string file = TextConvert::FromUtf8(PlatformPaths::ProgramFileName());
        // Mode 3 puts host and user into the name, so one copy may run for each user and not just
        // one for the machine.
        MutexName = createExclusionName(file, 3);
        // Cut at the first dot: "game.x86" gives "game". Without a dot the search gives npos and
        // the whole name is kept.
        ApplicationName = file.substr(0, file.find(u'.'));
        switch (SingleInstance::Acquire(TextConvert::ToUtf8(MutexName))) {
        case SingleInstance::Result::HeldElsewhere:
            return false;
        case SingleInstance::Result::Unavailable:
            std::fprintf(stderr, "No single-instance lock could be made (%s); starting without it\n",
                         SingleInstance::LockFilePath(TextConvert::ToUtf8(MutexName)).c_str());
            break;
        case SingleInstance::Result::Taken:
            break;
        }
    }
    _OSVersionNum = DetermineOSVersion();
    if (minimumOS > 0 && !IsVistaOrLater()) return false;
    // A minimumOS of -1 asks to skip the access check; with 0 the level test above is skipped but
    // this one still runs.
    if (_OSVersionNum >= OS_VISTA && minimumOS != -1 && VerifyAccess(accessName) == 0) return false;
    return true;
}

// Answers 1 for any name; OkToRun refuses only on 0.
int Framework::VerifyAccess(const std::u16string&) { return 1; }

// The name comes from the running kernel, as in "Linux" followed by its release, while the level
// is a fixed answer. Only a failing uname leaves both undefined.
int Framework::DetermineOSVersion() {
    _OSVersionName = u"Version Undefined";
    struct utsname names;
    if (uname(&names) != 0) return OS_UNDEFINED;
    _OSVersionName = TextConvert::FromUtf8(std::string(names.sysname) + " " + names.release);
    // The level of the features the program asks about (saved-games folder, rich saved games).
    return OS_VISTA;
}

// OS_UNDEFINED doubles as the mark for not asked yet, so a failed attempt is made again at the
// next call.
int Framework::GetOSVersion() {
    if (_OSVersionNum == OS_UNDEFINED) _OSVersionNum = DetermineOSVersion();
    return _OSVersionNum;
}

bool Framework::IsVistaOrLater() { return true; }

// The codes are those passed to Quit or set by the start. A code without a text gives an empty
// string.
std::u16string Framework::QuitCodeText(int code) {
    switch (code) {
    case -1: return u"SDL initialization failed.";
    case -2: return u"Only one copy of the game can run.";
    case -3: return u"Internal error.";
    case -4: return u"Initialization failed.";
    case -5: return u"Internal error.";
    case -6: return u"Vendor.cfge could not be found.";
    case -10: return u"Internal error.";
    default: return std::u16string();
    }
}

void Framework::ErrorMessage(const std::u16string& text) { MessageBox::Show(u"Application", text); }

// The log is closed before the message box opens, so it is complete on disk while the box waits
// for the user. Zero and positive codes end without a message.
void Framework::ExitChecks() {
    Sound::DeleteGlobals();
    Channel::DeleteGlobals();
    Debug::CloseDebugFile();
    if (quitCode < 0) ErrorMessage(QuitCodeText(quitCode));
    // Started from a media centre: there is none to go back to here.
}

// ---------------------------------------------------------------------------------------------
// The movie kit

bool Framework::InitFlashPlayer() {
    // The result is remembered because FreeFlashPlayer may only release a kit that was loaded.
    _flashAvailable = LoadMovieKit();
    return _flashAvailable;
}

void Framework::DumpFlashVersion() {
    const unsigned v = MovieKitVersion();
    DebugVar2(0, u"Initialized flash version: %d.%d.%d.%d", (v >> 24) & 0xff, (v >> 16) & 0xff, (v >> 8) & 0xff,
              v & 0xff);
}

// Lowering the flag makes a second call harmless.
void Framework::FreeFlashPlayer() {
    if (_flashAvailable) FreeMovieKit();
    _flashAvailable = false;
}

bool Framework::IsFlashAvailable() { return _flashAvailable; }

// ---------------------------------------------------------------------------------------------
// The frame step

void Framework::DoIt() {
    // One frame: first the steps of the secondary managers, then the step of the main one, then
    // the pictures in the same order. If a step registers or removes a manager, the list no longer
    // matches the index and the walk ends. With three managers, a change made by the second leaves
    // the third without its step in this frame, and no secondary picture is drawn until the next
    // frame. The main manager runs and renders in either case.
    _secondaryListChanged = false;
    for (size_t i = 0; i < _secondaryManagers.size() && !_secondaryListChanged; ++i) {
        AnimationManager* manager = _secondaryManagers[i];
        // A manager whose host is not in the cast now shown stays registered but stands still.
        if (!AnimAllowedToRun(manager)) continue;
        if (_dumpCasts && manager->GetCast()) manager->GetCast()->Dump();
        manager->DoIt();
    }
    // A request to dump the casts holds for one frame only.
    _dumpCasts = false;
    if (_animationManager) _animationManager->DoIt();
    // Tested again because the main manager's step may have changed the list after the first loop.
    if (!_secondaryListChanged) {
        for (size_t i = 0; i < _secondaryManagers.size() && !_secondaryListChanged; ++i) {
            AnimationManager* manager = _secondaryManagers[i];
            if (AnimAllowedToRun(manager)) {
                manager->Render();
            } else if (Cast* cast = manager->GetCast()) {
                // Members removed during the frame still go.
                cast->EndAnimationCycle();
            }
        }
    }
    if (_animationManager) _animationManager->Render();
}

void Framework::OnQuitEvent() {
    // The window is closing: from now on nothing waits for it.
    _exiting = true;
    // The clocks and the audio stop before the quit is asked for, just as when the window loses
    // the focus.
    OnInputBlur();
    Quit(0);
}

// ---------------------------------------------------------------------------------------------
// Input routing

namespace {
// A copy, so a handler that registers or removes a screen does not disturb the walk.
std::vector<AnimationManager*> Snapshot(const std::vector<AnimationManager*>& list) { return list; }
} // namespace

void Framework::OnKeyDown(SDLKey key, SDLMod mod, Uint16 unicode) {
    // Armed by OnInputBlur and used up by the first key press after it, whichever key that is, so
    // a later Delete gets through.
    if (_keyAfterBlur) {
        _keyAfterBlur = false;
        // The Delete that arrives with the focus coming back belongs to the key combination
        // that took it away.
        if (key == SDLK_DELETE) return;
    }
    // Handled before the walk, so no screen sees this key press.
    if (key == SDLK_F4 && (mod & KMOD_ALT)) {
        Quit(0);
        return;
    }
    // A manager removed by an earlier handler is still in the copy and is still visited, so it has
    // to stay alive until the walk ends.
    for (AnimationManager* manager : Snapshot(_secondaryManagers))
        if (AnimAllowedToRun(manager)) manager->KeyDown(key, mod, unicode);
    if (_animationManager) _animationManager->KeyDown(key, mod, unicode);
}

// Releases pass without the two tests of OnKeyDown, so a screen can get the release of a key whose
// press was held back.
void Framework::OnKeyUp(SDLKey key, SDLMod mod, Uint16 unicode) {
    for (AnimationManager* manager : Snapshot(_secondaryManagers))
        if (AnimAllowedToRun(manager)) manager->KeyUp(key, mod, unicode);
    if (_animationManager) _animationManager->KeyUp(key, mod, unicode);
}

namespace {
// SDL reports the pointer on the screen; letterboxed, the picture starts at the bar offsets
// (a point on the bars goes to the nearest edge of the picture, where the cursor is shown).
void ScreenToPicture(int* x, int* y, int width, int height) {
    // Without bars the position is already right and is not clamped either. With bars of 100 left
    // and right of a picture 800 wide, x = 50 gives 0, x = 150 gives 50 and x = 950 gives 799.
    if (!WideScreenMode::Letterboxed()) return;
    *x = std::max(0, std::min(*x - WideScreenMode::OffsetX(), width - 1));
    *y = std::max(0, std::min(*y - WideScreenMode::OffsetY(), height - 1));
}

// Where the pointer is on the picture: the cursor sprite's hot spot, else the system pointer.
void PointerPosition(CastMemberCursor* cursor, int* x, int* y, int width, int height) {
    // The sprite already lives in picture coordinates, so its position needs no conversion.
    if (cursor) {
        *x = cursor->GetX() + cursor->GetHotSpot().x;
        *y = cursor->GetY() + cursor->GetHotSpot().y;
    } else {
        // SDL answers in screen coordinates, bars included, hence the step after it.
        SDL_GetMouseState(x, y);
        ScreenToPicture(x, y, width, height);
    }
}
} // namespace

void Framework::OnMouseMove(Uint16 x, Uint16 y, Sint16 xrel, Sint16 yrel, bool left, bool right, bool middle,
                            bool fromPad) {
    int px = x, py = y;
    // The event's position is the system pointer's (a pad's event carries it too).
    ScreenToPicture(&px, &py, GetAppWidth(), GetAppHeight());
    // For a pad's event xrel and yrel are stick values in hundredths and not pixels. A value below
    // -99 asks for the centre on that axis; others move the pointer from where it is now. Without
    // a first pad the position in the event is used like a mouse's.
    if (fromPad && Application::GetJoystick(0)) {
        px = xrel < -99 ? kPadCentreX : JoystickXToMouseX(xrel);
        py = yrel < -99 ? kPadCentreY : JoystickYToMouseY(yrel);
        // A stick held to one side would carry the pointer off the picture, so it stops at the
        // last pixel.
        px = std::max(0, std::min(px, GetAppWidth() - 1));
        py = std::max(0, std::min(py, GetAppHeight() - 1));
        // The system pointer is moved along, so a mouse picked up later goes on from the place the
        // pad reached.
        ForceMousePosition(px, py);
    }
    if (_cursor) _cursor->Move(px, py);
    // Any held button turns the movement into a drag, and managers get one of the two calls, never
    // both.
    const bool drag = left || right || middle;
    for (AnimationManager* manager : Snapshot(_secondaryManagers)) {
        if (!AnimAllowedToRun(manager)) continue;
        if (drag) manager->MouseDrag(px, py);
        else manager->MouseMove(px, py);
    }
    if (_animationManager) {
        if (drag) _animationManager->MouseDrag(px, py);
        else _animationManager->MouseMove(px, py);
    }
}

namespace {
// The same numbers as SDL's own button constants.
enum { kLeft = 1, kMiddle = 2, kRight = 3 };
}

void Framework::OnLButtonDown(Uint16 x, Uint16 y) { MouseButton(true, x, y, kLeft); }
void Framework::OnLButtonUp(Uint16 x, Uint16 y) { MouseButton(false, x, y, kLeft); }
void Framework::OnRButtonDown(Uint16 x, Uint16 y) { MouseButton(true, x, y, kRight); }
void Framework::OnRButtonUp(Uint16 x, Uint16 y) { MouseButton(false, x, y, kRight); }
void Framework::OnMButtonDown(Uint16 x, Uint16 y) { MouseButton(true, x, y, kMiddle); }
void Framework::OnMButtonUp(Uint16 x, Uint16 y) { MouseButton(false, x, y, kMiddle); }

// All six button handlers end here. The secondary managers come first and may be held back by a
// dialog; the main manager, whose cast holds that dialog, is told in every case.
void Framework::MouseButton(bool down, int x, int y, int button) {
    // The pads click at (0, 0): where the pointer is.
    if (x == 0 && y == 0 && _cursor) PointerPosition(_cursor, &x, &y, GetAppWidth(), GetAppHeight());
    else ScreenToPicture(&x, &y, GetAppWidth(), GetAppHeight());
    if (down) {
        SecondaryAnimsMouseDown(x, y, button);
        if (_animationManager) _animationManager->MouseDown(x, y, button);
    } else {
        SecondaryAnimsMouseUp(x, y, button);
        if (_animationManager) _animationManager->MouseUp(x, y, button);
    }
}

// Nothing is passed to the secondary managers here, nor in the three pad handlers below. Nested
// screens learn of a pad only through the pointer moves and clicks it causes.
void Framework::OnJoystickMove(Uint8 pad, Uint8 type, Uint8 control, Sint16 x, Sint16 y) {
    if (_animationManager) _animationManager->JoystickMove(pad, type, control, x, y);
}

void Framework::OnJoystickButtonDown(Uint8 pad, Uint8 button) {
    if (_animationManager) _animationManager->JoystickButtonDown(pad, button);
}

void Framework::OnJoystickButtonUp(Uint8 pad, Uint8 button) {
    if (_animationManager) _animationManager->JoystickButtonUp(pad, button);
}

void Framework::OnJoystickTrigger(Uint8 pad, Uint8 trigger, Sint16 value1, Sint16 value2) {
    if (_animationManager) _animationManager->JoystickTriggerMove(pad, trigger, value1, value2);
}

// The value is a percentage of kPadPointerStep added to the current position. For a step of 30, 50
// adds 15 pixels, while -2 adds nothing because the integer division drops the fraction. The
// result is not clamped; OnMouseMove does that.
int Framework::JoystickXToMouseX(int value) {
    int x, y;
    PointerPosition(_cursor, &x, &y, GetAppWidth(), GetAppHeight());
    return x + value * kPadPointerStep / 100;
}

// The vertical counterpart. OnMouseMove calls both before it moves the cursor, so both start from
// the same position.
int Framework::JoystickYToMouseY(int value) {
    int x, y;
    PointerPosition(_cursor, &x, &y, GetAppWidth(), GetAppHeight());
    return y + value * kPadPointerStep / 100;
}

// ---------------------------------------------------------------------------------------------
// Secondary screen managers

void Framework::RegisterSecondaryAnimationManager(AnimationManager* manager, bool add) {
    // Adding a manager twice or removing an unknown one leaves the list as it is. The list does
    // not own its managers, so one must be removed before it is deleted.
    auto it = std::find(_secondaryManagers.begin(), _secondaryManagers.end(), manager);
    if (add) {
        if (it == _secondaryManagers.end()) {
            _secondaryManagers.push_back(manager);
        }
    } else if (it != _secondaryManagers.end()) {
        _secondaryManagers.erase(it);
    }
    // Raised even when the list stayed the same; a frame step in progress then ends its walk early
    // and goes on in the next frame.
    _secondaryListChanged = true;
}

// True only while the manager's host member belongs to the very cast the main manager shows. After
// a change of screen, managers of the old one get no steps, input or pictures, even if they are
// still registered.
bool Framework::AnimAllowedToRun(AnimationManager* manager) {
    if (!manager || !_animationManager || !_animationManager->GetCast()) return false;
    CastMember* host = manager->GetHostMember();
    return host && host->GetCast() == _animationManager->GetCast();
}

namespace {
// A press the shown cast's dialog keeps from the nested screens: any while it is modal, and one
// on the dialog itself while it is modeless (its buttons lie over a screen's buttons).
bool DialogTakesPress(Cast* shown, int x, int y) {
    if (!shown) return false;
    // Asked before the position, as a modal dialog takes presses anywhere on the screen.
    if (shown->IsModalDialogUp()) return true;
    CastMember* dialog = shown->GetDialog();
    return dialog && dialog->IsVisible() && dialog->Contains(x, y);
}
} // namespace

void Framework::SecondaryAnimsMouseDown(int x, int y, int button) {
    if (DialogTakesPress(_animationManager ? _animationManager->GetCast() : nullptr, x, y)) return;
    for (AnimationManager* manager : Snapshot(_secondaryManagers))
        if (AnimAllowedToRun(manager)) manager->MouseDown(x, y, button);
}

// The release is judged by its own position and by the dialog up at that moment, not by where the
// press began.
void Framework::SecondaryAnimsMouseUp(int x, int y, int button) {
    if (DialogTakesPress(_animationManager ? _animationManager->GetCast() : nullptr, x, y)) return;
    for (AnimationManager* manager : Snapshot(_secondaryManagers))
        if (AnimAllowedToRun(manager)) manager->MouseUp(x, y, button);
}

void Framework::SecondaryAnimsRepaintAll() {
    for (AnimationManager* manager : Snapshot(_secondaryManagers))
        if (AnimAllowedToRun(manager)) manager->RepaintAll();
}

// AnimAllowedToRun is not asked here, so the clocks of nested screens that are not shown stop and
// start as well. The walk is over the list itself, so starting or stopping a clock must not
// register or remove a manager.
void Framework::SecondaryAnimsGameTime(bool run) {
    for (AnimationManager* manager : _secondaryManagers) {
        GameTime* clock = manager->GetGameTime();
        if (!clock) continue;
        if (run) clock->Start();
        else clock->Stop();
    }
}

// Secondary clocks first, then the main one. Start and stop are not counted: one call with true
// sets the clocks going however many stops came before.
void Framework::AllGameClocks(bool run) {
    SecondaryAnimsGameTime(run);
    if (_animationManager && _animationManager->GetGameTime()) {
        if (run) _animationManager->GetGameTime()->Start();
        else _animationManager->GetGameTime()->Stop();
    }
}

void Framework::RepaintAllScreens() {
    SecondaryAnimsRepaintAll();
    if (_animationManager) _animationManager->RepaintAll();
}

// ---------------------------------------------------------------------------------------------
// Focus and pause

bool Framework::HasInputFocus() { return _hasInputFocus; }

void Framework::OnInputFocus() {
    _hasInputFocus = true;
    // The framework's own pause would come from a press on the title bar, which X11 keeps to
    // itself: nothing here holds the clocks back.
    if (_animationManager) AllGameClocks(true);
    RepaintAllScreens();
    AudioFocus(true);
    // A modifier let go while another window had the focus sends no release to this one. Without
    // the reset, the Alt of an Alt+Tab could still count as held, and a plain F4 would then quit
    // in OnKeyDown.
    SDL_SetModState(KMOD_NONE);
}

// Also called by OnQuitEvent. The flag for the next key press is set here, since the key
// combination that took the focus may leave a Delete behind.
void Framework::OnInputBlur() {
    _hasInputFocus = false;
    _keyAfterBlur = true;
    AllGameClocks(false);
    RepaintAllScreens();
    AudioFocus(false);
}

void Framework::OnMouseFocus() {
    // _cursorVisible is what the program asked for; a cursor it has hidden must not come back just
    // because the pointer enters the window.
    if (_cursor && _cursorVisible) _cursor->Show();
    RepaintAllScreens();
}

void Framework::OnMouseBlur() {
    // The wish in _cursorVisible is left alone, which lets OnMouseFocus bring the cursor back.
    if (_cursor) _cursor->Hide();
}

// Stops the clocks but leaves the audio to the loss of focus.
void Framework::OnMinimize() {
    _minimized = true;
    AllGameClocks(false);
}

void Framework::OnRestore() {
    _minimized = false;
    AllGameClocks(true);
    RepaintAllScreens();
}

void Framework::ResetScreenMode() {
    // In a window there is no display mode to set again.
    if (_animationManager && _animationManager->IsFullScreen()) _animationManager->ResetScreenMode();
}

void Framework::OnExpose() {
    RepaintAllScreens();
    // Brings the cursor back if the program wants it shown.
    OnMouseFocus();
}

// The pause goes through each manager's PauseMode; this method does not touch the clocks itself.
// Without withAudio the sound plays on. UnPauseGame is the counterpart and never asks for hiding.
void Framework::PauseGame(bool withAudio, bool hide) {
    for (AnimationManager* manager : Snapshot(_secondaryManagers))
        if (AnimAllowedToRun(manager)) manager->PauseMode(true, hide);
    if (_animationManager) _animationManager->PauseMode(true, hide);
    if (withAudio) AudioFocus(false);
}

void Framework::UnPauseGame(bool withAudio) {
    for (AnimationManager* manager : Snapshot(_secondaryManagers))
        if (AnimAllowedToRun(manager)) manager->PauseMode(false, false);
    if (_animationManager) _animationManager->PauseMode(false, false);
    if (withAudio) AudioFocus(true);
}

void Framework::AudioFocus(bool focus) {
    if (focus) {
        // Only paused music is resumed, so music that was stopped stays stopped.
        if (Music::IsPaused()) {
            Music::Resume();
        }
        Sound::Resume();
    } else {
        // Music that is already paused is not paused a second time.
        if (Music::IsPlaying() && !Music::IsPaused()) {
            Music::Pause();
        }
        Sound::Pause();
    }
}

// ---------------------------------------------------------------------------------------------
// Screen

std::unique_ptr<AnimationManager> Framework::CreateAnimationManager(bool fullScreen) {
    // Describes the desktop here, before a mode is set. It may be null, and it serves the log
    // only.
    const SDL_VideoInfo* info = SDL_GetVideoInfo();
    if (info) {
        DebugVar2(0, u"Hardware Surfaces available: %d", static_cast<int>(info->hw_available));
        DebugVar2(0, u"Video memory available: %d", static_cast<int>(info->video_mem));
        DebugVar2(0, u"Best display mode bits per pixel: %d", info->vfmt ? info->vfmt->BitsPerPixel : 0);
    }
    DebugVar2(0, u"Session ID %d", _sessionId);
    // The window opens in the middle of the desktop (unless the user asked otherwise).
    setenv("SDL_VIDEO_CENTERED", "1", 0);
    const unsigned flags = fullScreen ? SDL_FULLSCREEN : 0;
    SDL_Surface* screen;
    // Setting a mode replaces the screen surface, so the canvases stay locked over both attempts.
    Canvas::LockAll();
    screen = WideScreenSetVideoMode(GetAppWidth(), GetAppHeight(), 32, flags, fullScreen);
    // The setting is compared with 16, so it holds bits here whatever its name says. The 32-bit
    // mode is always set first, and 16 bits are asked for only if it succeeded.
    if (screen && GetAppBytesPerPixel() == 16)
        screen = WideScreenSetVideoMode(GetAppWidth(), GetAppHeight(), 16, flags, fullScreen);
    // Comes before the test for failure, so the way out through null leaves no canvas locked.
    Canvas::UnlockAll();
    if (!screen) {
        DebugVar2(-1, u"Could not create primary Video Surface.");
        return nullptr;
    }
    // Asked again because the mode just set changes the figures.
    info = SDL_GetVideoInfo();
    const SDL_PixelFormat* f = screen->format;
    DebugVar2(0, u"Video memory available after screen surface created: %d", info ? static_cast<int>(info->video_mem) : 0);
    DebugVar2(0, u"fullScreen set: %d", (screen->flags & SDL_FULLSCREEN) ? 1 : 0);
    DebugVar2(0, u"doublebuf set: %d", (screen->flags & SDL_DOUBLEBUF) ? 1 : 0);
    DebugVar2(0, u"hwsurface set: %d", (screen->flags & SDL_HWSURFACE) ? 1 : 0);
    DebugVar2(0, u"Display format: %d bits, masks %08x %08x %08x %08x, losses %d %d %d %d, shifts %d %d %d %d",
              f->BitsPerPixel, f->Rmask, f->Gmask, f->Bmask, f->Amask, f->Rloss, f->Gloss, f->Bloss, f->Aloss,
              f->Rshift, f->Gshift, f->Bshift, f->Ashift);
    // Takes the real size of the surface, which need not be the size in the configuration.
    Rectangle::SetScreenWH(screen->w, screen->h);
    // Held until the method returns, so the lines logged while the manager is built stay together
    // up to the flush.
    LogLock lock;
    auto manager = std::make_unique<AnimationManager>(this, screen, fullScreen, true);
    Debug::DebugFlush();
    return manager;
}

SDL_PixelFormat* Framework::GetSWPixelFormat() {
    // The format of the main screen manager's paint canvas (its back buffer when it has one).
    if (!_animationManager) return nullptr;
    Canvas* paint = _animationManager->GetPaintCanvas();
    SDL_Surface* surface = paint ? paint->GetSurface() : nullptr;
    // The format belongs to the surface, so the pointer is good only as long as that surface is. A
    // null at any link is passed on, and OnInit then leaves the default as it was.
    return surface ? surface->format : nullptr;
}

// Takes picture coordinates. The system pointer needs the bars added, the reverse of
// ScreenToPicture, while the sprite does not: with a bar of 100, x = 10 warps to 110 and moves the
// sprite to 10.
void Framework::ForceMousePosition(int x, int y) {
    if (SDL_GetVideoSurface())
        SDL_WarpMouse(static_cast<Uint16>(x + WideScreenMode::OffsetX()), static_cast<Uint16>(y + WideScreenMode::OffsetY()));
    if (_cursor) _cursor->Move(x, y);
}

void Framework::IconifyWindow() { SDL_WM_IconifyWindow(); }

void Framework::SetTitle(const std::u16string& caption, const std::u16string& iconFile) {
    // Without video SDL has no window to name (its icon call would follow a null device).
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    const std::string title = TextConvert::ToUtf8(caption);
    SDL_WM_SetCaption(title.c_str(), title.c_str());
    if (iconFile.empty()) return;
    if (SDL_Surface* icon = Canvas::LoadImgToSurface(iconFile)) {
        SDL_WM_SetIcon(icon, nullptr);
        // The surface was loaded here and is freed here; SDL has made its own icon from it by
        // then.
        SDL_FreeSurface(icon);
    } else {
        DebugVar2(0, u"Window icon %s could not be loaded", iconFile);
    }
}

// The earlier setting is returned so the caller can put it back. The repaint is needed because
// shadows already drawn would otherwise stay on the screen.
bool Framework::ToggleDropShadows(bool on) {
    const bool previous = Application::DropShadowsAllowed();
    Application::AllowDropShadows(on);
    RepaintAllScreens();
    return previous;
}

// The file is read at the first call and kept. The pointer is lent to the caller and ends with the
// framework.
ConfigFile* Framework::GetThemeConfig() {
    if (!_themeConfig) {
        _themeConfig = std::make_unique<ConfigFile>(u"cfg/skin.cfg");
    }
    return _themeConfig.get();
}

// ---------------------------------------------------------------------------------------------
// Fonts

void Framework::CloseFrameworkFonts() {
    _defaultFont.reset();
    _smallFont.reset();
    _dialogFont.reset();
}

// All three fonts share one name and differ in size. The name is taken through GetDefaultFontName
// and the sizes from the fields that OnInit filled, so the fonts file must have been read. Calling
// it again replaces the fonts, and pointers to the old ones are then dead.
void Framework::CreateFrameworkFonts() {
    CloseFrameworkFonts();
    const std::u16string name = GetDefaultFontName();
    _defaultFont = std::make_unique<Font>(name, _defaultFontSize);
    _smallFont = std::make_unique<Font>(name, _defaultSmallFontSize);
    _dialogFont = std::make_unique<Font>(name, _dialogFontSize);
}

// A separate step of the start, so that OnInit does not depend on which fonts are made.
void Framework::CreateFonts() { CreateFrameworkFonts(); }
// Does nothing here. OnInit calls it once the fonts are open, so an override can count on them.
void Framework::SetDialogAttributes() {}
std::u16string Framework::GetDefaultFontName() { return _defaultFontName; }

void Framework::CreateRegisteredFonts(ConfigFile* fonts) {
    if (!fonts) {
        return;
    }
    // Each key is the name a font is registered under, and its value names the section that
    // describes it. An entry title=bigfont leads to section "bigfont", whose font, fontsize and
    // fontstyle are read, with 16 and 0 for missing numbers.
    for (const std::u16string& name : fonts->GetKeysInSection(u"registeredfonts")) {
        const std::u16string section = fonts->Value(u"registeredfonts", name, u"");
        const std::u16string file = fonts->Value(section, u"font", u"");
        const int size = IntValue(*fonts, section, u"fontsize", 16.0);
        const int style = IntValue(*fonts, section, u"fontstyle", 0.0);
        auto font = std::make_unique<Font>(file, size, style);
        if (!font->IsOpen()) DebugVar2(0, u"Registered font %s: \"%s\" could not be opened", name, file);
        // Ownership passes to ConfigFile, which frees the fonts in DestroyRegisteredFonts. A font
        // that could not be opened is logged and registered all the same.
        ConfigFile::RegisterFont(font.release(), name);
    }
}

// ---------------------------------------------------------------------------------------------
// Cursor

void Framework::CreateCursors(ConfigFile* splash, Cast* cast) {
    if (!splash) return;
    // One switch for all three cursors: it chooses the pixel format of their images and decides
    // below whether they get a drop shadow.
    const bool perPixel = IntValue(*splash, u"background", u"cursorsuseperpixelalpha", 0.0) != 0;
    const FrPoint shadow = splash->ValueAsPoint(u"background", u"cursorshadow", FrPoint(4, 4));
    struct Picture {
        Image* image;
        FrPoint hot;
        int loopDelay;
    };
    // Reads one cursor's section. Hot spot and loop delay have defaults of (0, 0) and 32.
    auto read = [&](const char16_t* section) {
        const std::u16string file = splash->Value(section, u"img", u"NoDefault").Text();
        const int frames = IntValue(*splash, section, u"frames", u"NoDefault");
        Picture p;
        p.image = new Image(file, perPixel ? Canvas::PerPixelFormat() : nullptr);
        if (frames > 1) p.image->SetFrames(frames, 1);
        p.hot = splash->ValueAsPoint(section, u"hotspot", FrPoint(0, 0));
        p.loopDelay = IntValue(*splash, section, u"loopdelay", 32.0);
        return p;
    };
    const Picture arrow = read(u"arrowcursor");
    const Picture hand = read(u"handcursor");
    const Picture wait = read(u"waitcursor");
    // The old cursor is gone before the new one is built for the cast, and the plain pointer is
    // cleared first so that it never names a deleted object.
    if (_cursor == _ownCursor.get()) _cursor = nullptr;
    _ownCursor.reset();
    _ownCursor = std::make_unique<CastMemberCursor>(cast, arrow.image, arrow.hot, hand.image, hand.hot, wait.image,
                                                    wait.hot, arrow.loopDelay, hand.loopDelay, wait.loopDelay);
    if (!perPixel) _ownCursor->SetDropShadow(shadow.x, shadow.y, Color(), 128);
    _cursor = _ownCursor.get();
    // Honours a HideCursor that came before there was a cursor.
    if (!_cursorVisible) _cursor->Hide();
}

void Framework::ShowCursor() {
    // Noted even without a cursor, because CreateCursors and OnMouseFocus go by it later.
    _cursorVisible = true;
    if (!_cursor) {
        return;
    }
    Cast* cast = _animationManager ? _animationManager->GetCast() : nullptr;
    // Cast and cursor point at each other, and both directions are checked. After a change of
    // screen at least one is out of date and the cursor is moved to the new cast.
    if (cast && (cast->GetCursor() != _cursor || _cursor->GetCast() != cast)) {
        // One cast draws the pointer: the one it leaves must not keep painting it.
        if (Cast* old = _cursor->GetCast()) {
            // The old cast may have been given another cursor since; that one is left in place.
            if (old->GetCursor() == _cursor) {
                old->SetCursor(nullptr);
            }
        }
        _cursor->SetCast(cast);
    }
    _cursor->Show();
}

void Framework::HideCursor() {
    // Unlike OnMouseBlur this withdraws the wish itself, so the cursor stays hidden when the
    // pointer comes back into the window.
    _cursorVisible = false;
    if (_cursor) _cursor->Hide();
}

bool Framework::CursorVisible() { return _cursorVisible; }

// ---------------------------------------------------------------------------------------------
// Small answers

std::u16string Framework::GetGameName() { return u"None"; }
// Receives the index in _cmdLineArgList of the value after "-op"; nothing is done with it here.
void Framework::ParseOPParams(int) {}
bool Framework::MultiplayerGame() { return false; }
// Used by OnInit when the configuration gives no positive count.
int Framework::GetNumAudioChannels() { return 16; }
void Framework::WriteRichSavedGameAppData() {}

int Framework::SetVolumeSounds(int volume) {
    // The system volume is stored first, so it counts even when the mixer is closed and the method
    // returns early below.
    Sound::SetSystemVolume(volume);
    SetFlashAudioVolume(volume);
    // A closed device has freed its channels: the volume then waits for the sounds started
    // later, as the channels themselves skip the mixer.
    if (Audio::GetFrequency() == 0) return volume;
    // Channel -1 sets every channel at once, and SDL_mixer then answers with an average over them.
    return Mix_Volume(-1, volume);
}

// The scale is SDL_mixer's, 0 to 128. The answer is the volume before the call, and a negative
// value only asks for it.
int Framework::SetVolumeMusic(int volume) { return Mix_VolumeMusic(volume); }

void Framework::SetHighDetail(bool on) { _highDetail = on; }
bool Framework::GetHighDetail() { return _highDetail; }

void Framework::ShowFPS(bool on) { _showFPS = on; }
bool Framework::ShowFPS() { return _showFPS; }

// Keeps the last kFpsSamples values, the oldest first. If the window held four values of 30, a new
// 50 would give 140 / 4 = 35.
void Framework::SetFPS(int fps) {
    _fps = fps;
    ++_fpsCount;
    // Moves each value one place towards the front. The ranges overlap, which std::copy allows
    // when the target starts before the source.
    std::copy(_fpsHistory + 1, _fpsHistory + kFpsSamples, _fpsHistory);
    _fpsHistory[kFpsSamples - 1] = fps;
    long long sum = 0;
    for (int v : _fpsHistory) {
        sum += v;
    }
    _movingAverageFPS = static_cast<int>(sum / kFpsSamples);
}

int Framework::GetFPS() { return _fps; }
// Zero until the window has been filled once, as an average over fewer real samples would mislead.
int Framework::GetMovingAverageFPS() { return _fpsCount >= kFpsSamples ? _movingAverageFPS : 0; }

// ---------------------------------------------------------------------------------------------
// Player identity

std::u16string Framework::GetPlayerName() { return _playerName; }
std::u16string Framework::GetPlayerNameOnly() { return _playerName; }
std::u16string Framework::GetPlayerFileName() { return _playerFileName; }
std::u16string Framework::GetPlayerLocation() { return _playerLocation; }
void Framework::SetPlayerLocation(const std::u16string& location) { _playerLocation = location; }
void Framework::SetPlayerRating(int rating) { _playerRating = rating; }

void Framework::SetPlayerTitle(int index, const std::u16string& title) {
    if (index < 0) return;
    // The list grows to reach the index: setting title 3 in an empty list makes four entries, the
    // first three with their defaults. A negative index is ignored.
    if (static_cast<size_t>(index) >= _titles.size()) _titles.resize(static_cast<size_t>(index) + 1);
    _titles[static_cast<size_t>(index)].text = title;
}

std::u16string Framework::GetPlayerTitle(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= _titles.size()) return std::u16string();
    return _titles[static_cast<size_t>(index)].text;
}

// Text and range of a title can be set in either order, since each call makes the entry if it is
// not there yet.
void Framework::SetPlayerTitleRange(int index, int low, int high) {
    if (index < 0) return;
    if (static_cast<size_t>(index) >= _titles.size()) _titles.resize(static_cast<size_t>(index) + 1);
    _titles[static_cast<size_t>(index)].low = low;
    _titles[static_cast<size_t>(index)].high = high;
}

std::pair<int, int> Framework::GetPlayerTitleRange(int index) const {
    // The answer for an unknown index is a range whose low end lies above its high end, so no
    // rating can fall into it.
    if (index < 0 || static_cast<size_t>(index) >= _titles.size()) return {0, -1};
    return {_titles[static_cast<size_t>(index)].low, _titles[static_cast<size_t>(index)].high};
}

// Both ends of a range belong to it, and the first match wins where ranges overlap. With 0-999 and
// 1000-1999, rating 1000 gives index 1 and 2500 gives -1.
int Framework::GetTitleIndexWithRating(int rating) const {
    for (size_t i = 0; i < _titles.size(); ++i)
        if (rating >= _titles[i].low && rating <= _titles[i].high) return static_cast<int>(i);
    return -1;
}

// ---------------------------------------------------------------------------------------------
// Random numbers

void Framework::SetSeed(unsigned seed) { Rand15::Seed(seed); }

// Both ends can come up, and the two may be given in either order. For 1 to 6, a draw of 0 gives 1
// and the highest draw, 32767, gives 1 + 32767 * 6 / 32768 = 6. SetSeed makes the sequence
// repeatable.
int Framework::RandInt(int a, int b) {
    const int64_t lo = std::min(a, b);
    const int64_t hi = std::max(a, b);
    // In 64 bits: the span of two ints times 32768 does not fit 32.
    return static_cast<int>(lo + static_cast<int64_t>(Rand15::Next()) * (hi - lo + 1) / (Rand15::kMax + 1));
}

float Framework::RandFloat(float a, float b) { return Rand15::Float(a, b); }

// Draws from a generator apart from Rand15, so SetSeed has no effect on it. The ends may be given
// in either order.
unsigned Framework::RandInt32(unsigned a, unsigned b) {
    const unsigned lo = std::min(a, b);
    const unsigned hi = std::max(a, b);
    if (_theApp && _theApp->_random) {
        return _theApp->_random->IntInRange(lo, hi);
    }
    // Before the application object exists (or after it is gone) a generator of our own.
    static RandomGenerator fallback(SDL_GetTicks());
    return fallback.IntInRange(lo, hi);
}

// ---------------------------------------------------------------------------------------------
// Resource hooks

int Framework::LoadMenuResources(bool threaded) {
    // Loading runs on a thread only if both the caller and the configuration allow it. Without a
    // script there is nothing to load and the answer is 0.
    return _script ? _script->LoadMenuResources(threaded && AllowLoadingThread()) : 0;
}

int Framework::LoadGameResources(bool) { return 0; }
int Framework::LoadOtherResources(int, bool) { return 0; }
SDL_Surface* Framework::LoadURIAsSDLSurface(const std::u16string&) { return nullptr; }
// Looks for the separator anywhere in the text; neither the scheme before it nor the rest is
// examined.
bool Framework::IsValidForLoadURI(const std::u16string& path) { return path.find(u"://") != std::u16string::npos; }
// The script is not owned and never deleted here, so it has to live until OnExit has waited for
// its threads.
void Framework::SetScript(Script* script) { _script = script; }
Script* Framework::GetScript() { return _script; }

int Framework::GetCPUSpeed(int rounds) { return CpuClock::MeasureMHz(rounds); }

// ---------------------------------------------------------------------------------------------
// Settings of "game.cfg"

bool Framework::AllowDoubleBufferMode() { return _gameConfig->_allowDoubleBuffered; }
// This and the answers below read the loaded configuration directly, so they hold from the
// constructor's reading of it until the destructor drops it.
bool Framework::AllowLoadingThread() { return _gameConfig->_allowLoadingThread; }
int Framework::GetAppWidth() { return _gameConfig->_width; }
int Framework::GetAppHeight() { return _gameConfig->_height; }
int Framework::GetAppBytesPerPixel() { return _gameConfig->_bytesPerPixel; }
// Zero or a negative size in the configuration means the default of 4096.
int Framework::GetAudioBufferSize() { return _gameConfig->_audioBufferSize > 0 ? _gameConfig->_audioBufferSize : 4096; }
int Framework::GetCPUThreshold() { return _gameConfig->_processorThreshold; }
int Framework::GetSessionId() { return _sessionId; }

// ---------------------------------------------------------------------------------------------
// The web request

void Framework::CreateNewWebUpdater(int mode, const std::u16string& first, const std::u16string& second) {
    // The request copies what it needs from here: nothing of the framework is read on its thread.
    SetWebRequest(std::make_unique<WebUpdater>(mode, first, second, WebUpdater::Setup::From(*this)));
    // Started only after it is stored, when the request before it has been ended.
    _webRequest->Start();
}

// The slot can hold any kind of thread; the answer is null when it is empty or holds something
// other than an updater.
WebUpdater* Framework::GetWebUpdater() const { return dynamic_cast<WebUpdater*>(_webRequest.get()); }

// Asks the request to stop with practically no wait for it to finish by itself.
void Framework::DeleteWebUpdater() { EndWebRequest(0); }

// Made at the first call and owned by the framework, which lends out the pointer.
MailRelay* Framework::GetMailRelay() {
    if (!_mailRelay) _mailRelay = std::make_unique<WebMailRelay>(this);
    return _mailRelay.get();
}

// There is one slot, so the request already in it is ended before the new one takes its place.
// Starting it is left to the caller.
void Framework::SetWebRequest(std::unique_ptr<Thread> request) {
    EndWebRequest(0);
    _webRequest = std::move(request);
}

// Works in three stages: let the request finish within waitMs, ask it to stop and wait
// kWebRequestCancelMs more, then give it up. The slot is empty afterwards in each case, so
// SetWebRequest can fill it at once.
void Framework::EndWebRequest(int waitMs) {
    if (!_webRequest) return;
    const Uint32 start = SDL_GetTicks();
    while (_webRequest->IsRunning()) {
        // The unsigned difference stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10
        // is 32 ms. A negative wait counts as zero.
        if (SDL_GetTicks() - start > static_cast<Uint32>(std::max(0, waitMs))) {
            if (waitMs > 0)
                DebugVar2(0, u"Web Updater Did not Quit Properly! Please check the readme.rtf for information about "
                             u"disabling your personal firewall.");
            break;
        }
        SDL_Delay(kWebRequestPollMs);
    }
    // Deleting a thread object waits for its worker: a request stuck on the network is asked
    // to give up, and if it still has not ended it is left to end with the process.
    _webRequest->Stop();
    if (_webRequest->WaitFinished(kWebRequestCancelMs)) {
        _webRequest.reset();
    } else {
        DebugVar2(0, u"The web request did not end when cancelled; it is left behind");
        (void)_webRequest.release();
    }
}

// ---------------------------------------------------------------------------------------------
// Saved games

int Framework::GetSavedGamesPath(std::u16string& path, size_t size, const std::u16string& name) {
    // The name becomes one part of a path, so it is checked before it is joined to the base.
    // Returns 1 with path filled, or 0 with path untouched.
    if (!TextConvert::IsSafePathComponent(name)) return 0;
    const std::string base = PlatformPaths::DataHomeFolder();
    if (base.empty()) return 0;
    const std::string full = base + "/Orvex/Saved Games/" + TextConvert::ToUtf8(name);
    const std::u16string wide = TextConvert::FromUtf8(full);
    // The path must fit with its terminating zero; a cut path would name another folder.
    if (wide.size() + 1 > size) return 0;
    // Folders are made only after the length is accepted, so a call refused for its length leaves
    // nothing on the disk.
    if (!MakeFolderChain(full)) return 0;
    path = wide;
    return 1;
}

bool Framework::WriteRichSavedGame(const std::u16string& folder, const std::u16string& name,
                                   const std::u16string& extension, const std::u16string& title,
                                   const std::u16string& identifier, const std::u16string& description,
                                   const std::vector<uint8_t>& thumbnail) {
    return RichSavedGame::Write(folder, name, extension, title, identifier, description, thumbnail);
}
