/*
 * Runs the application as one numbered state machine, from start-up and splash through menu and
 * game and back, or out to the quit. DoState does the work of a state, and the states that start a
 * screen fade are left when that fade reports to Cue, so the two must be read together. The menu
 * and the game each have their own cast, and the script swaps them in the animation manager while
 * the screen is dark. Menu and game resources may load on their own threads; the main thread polls
 * the loaders and a flag before it touches the menu's data. Dialogs, buttons and text lines are
 * raw pointers to cast members, so a removal callback clears them when a cast deletes one.
 */
#include "shell/AppScript.h"

#include <SDL/SDL.h>

#include <algorithm>

#include "core/ConfigFile.h"
#include "core/ConfigFileGame.h"
#include "core/Debug.h"
#include "core/Format.h"
#include "core/Music.h"
#include "core/NumberConvert.h"
#include "core/Sound.h"
#include "core/StringUtils.h"
#include "core/TextConvert.h"
#include "dialogs/CastMemberDialogResizable.h"
#include "dialogs/ConfigFileDeleteNameDialog.h"
#include "dialogs/ConfigFileEnterNameDialog.h"
#include "dialogs/ConfigFileHighDetailDialog.h"
#include "dialogs/ConfigFileTellAFriendDialog.h"
#include "dialogs/Control.h"
#include "dialogs/ControlButton.h"
#include "graphics/Canvas.h"
#include "graphics/Font.h"
#include "graphics/Image.h"
#include "platform/PlatformPaths.h"
#include "platform/ProgramLauncher.h"
#include "shell/Application.h"
#include "shell/AutoUpdater.h"
#include "shell/ConfigFilePlayers.h"
#include "shell/ConfigFileSplash.h"
#include "shell/Framework.h"
#include "shell/LoadingThread.h"
#include "shell/Tracker.h"
#include "shell/UpdateDialog.h"
#include "shell/WebSettings.h"
#include "shell/WebUpdater.h"
#include "sprites/AnimationManager.h"
#include "sprites/Cast.h"
#include "sprites/CastMemberButton.h"
#include "sprites/CastMemberImage.h"
#include "sprites/CastMemberText.h"
#include "sprites/CueNumbers.h"

// The two values below are set while the menu resources load, which may happen on the loader's
// thread, so each access in this file takes this lock.
std::mutex AppScript::_multilineMutex;
int AppScript::_multilineSplit = 0;
std::u16string AppScript::_multilineEnd;

namespace {

const std::u16string kPlayersFile = u"players.cfg";
const std::u16string kLoadingFile = u"cfg/loading.cfg";
// The drop shadow of the menu's members: black at a quarter of full strength.
const Color kDropShadow(0, 0, 0, 255);
constexpr int kDropShadowAlpha = 64;

// The kinds of the update server's answers.
const std::u16string kPromo = u"promo*";
const std::u16string kNews = u"news*";
const std::u16string kRequired = u"oof*";
const std::u16string kAvailable = u"ood*";
// Buttons of the update and promotion dialogs that say yes: the yes button and a link.
constexpr int kYesButton = 1;
constexpr int kLinkButton = 5;

// The mark may stand anywhere in the text, not only at its start. An answer that holds two marks
// is therefore judged by whichever test the caller makes first.
bool Holds(const std::u16string& text, const std::u16string& kind) { return text.find(kind) != std::u16string::npos; }

// The fields after the first "*" from `from` on, each ended by "*"; a last one without its
// "*" counts as well.
std::vector<std::u16string> FieldsAfter(const std::u16string& answer, size_t from) {
    std::vector<std::u16string> fields;
    // With `from` at 0, "ood*a**b*" gives "a", "" and "b": an empty field between two stars keeps
    // its place, while a closing star adds no empty field at the end. `from` may be npos; the
    // search then finds nothing and the list is empty.
    const size_t star = answer.find(u'*', from);
    if (star == std::u16string::npos) return fields;
    for (size_t start = star + 1; start < answer.size();) {
        const size_t end = answer.find(u'*', start);
        if (end == std::u16string::npos) {
            fields.push_back(answer.substr(start));
            break;
        }
        fields.push_back(answer.substr(start, end - start));
        start = end + 1;
    }
    return fields;
}

// A short answer gives an empty text for its absent fields, so callers need not check how many
// there were.
std::u16string Field(const std::vector<std::u16string>& fields, size_t index) {
    return index < fields.size() ? fields[index] : std::u16string();
}

// A news answer's text: between the first and the second "*", or without a second "*"
// everything after the first five characters.
std::u16string NewsText(const std::u16string& answer) {
    // For "news*Hello*" the stars are at 4 and 10 and the text is the 5 characters from 5 on,
    // "Hello". For "news*Hello" the second search fails and the text after the first five
    // characters is again "Hello".
    const size_t first = answer.find(u'*');
    const size_t second = first == std::u16string::npos ? first : answer.find(u'*', first + 1);
    if (second != std::u16string::npos) return StringUtils::OneLine(answer.substr(first + 1, second - first - 1));
    return answer.size() > 5 ? StringUtils::OneLine(answer.substr(5)) : std::u16string();
}

} // namespace

// With a main animation manager the script starts on a menu cast of its own. Without one no menu
// cast is made, and the methods that need a cast or a manager test for null.
AppScript::AppScript(Framework* framework, GameTime* gameTime)
    : Script(gameTime), _framework(framework), _menuDialogs(std::make_unique<MenuDialogs>()) {
    SetName(u"AppScript");
    if (_framework) _vendorConfig = _framework->GetVendorConfig();
    if (AnimationManager* manager = MainManager()) {
        // The cast the manager already had becomes the game's. It has to be read before SetCast
        // below replaces it; state 15 puts it back.
        _gameCast = manager->GetCast();
        _menuCast = std::make_unique<Cast>(manager, manager->GetFadeCanvas());
        _menuCast->SetName(u"MenuCast");
        manager->SetCast(_menuCast.get());
    }
    _currentCast = _menuCast ? _menuCast.get() : _gameCast;
}

AppScript::~AppScript() {
    // A loader may still be filling this object's members on its thread.
    WaitOnThreads();
    // From here on the order matters: what points into other members goes before what it points
    // to, and the loaders have already ended, so nothing is refilled behind this code.
    _tracker.reset();
    for (CastMember** dialog : {&_playAsDialog, &_rulesDialog, &_optionsDialog, &_enterNameDialog,
                                &_deleteNameDialog, &_highDetailDialog, &_tellAFriendDialog, &_updateDialog,
                                &_connectDialog, &_connectProblemDialog})
        DeleteKept(*dialog);
    // The game cast is not destroyed here, so a loading picture in it must be taken out by hand.
    // One in the menu cast goes with that cast below.
    if (_loadingMember && _loadingMember->GetCast() == _gameCast) DeleteKept(_loadingMember);
    if (_menuCast) {
        // Menu members show pictures of the menu file: they go first, the file after them.
        if (AnimationManager* manager = MainManager()) manager->ForgetCast(_menuCast.get());
        _menuCast->DestroyCastMembers(this);
        _menuCast->EndAnimationCycle();
        _menuCast->DeleteBackground();
        _menuCast.reset();
    }
    // The extra buttons showed pictures that belong to these controls, so the controls may go only
    // after the menu cast and its members.
    _extrasControls.clear();
    _loadingMember = nullptr;
    _newsMembers.clear();
    _playerLine = nullptr;
    _ratingLine = nullptr;
    for (auto& description : _descriptions) description.reset();
    _menuConfig.reset();
    _splashConfig.reset();
    _players.reset();
    _splashFileMusic.reset();
    _menuMusic.reset();
    _volumeSound.reset();
}

// Null without a framework, and callers test the result before use.
AnimationManager* AppScript::MainManager() const {
    return _framework ? _framework->GetMainAnimationManager() : nullptr;
}

// ---------------------------------------------------------------------------------------------
// The flow

bool AppScript::StartFade(const PendingFade& fade) {
    // False means that the manager refused the fade and it should be tried again. No manager
    // counts as done, because a retry could not change that.
    AnimationManager* manager = MainManager();
    if (!manager) return true;
    // At least 1 ms: a fade time of 0, as when no configuration is loaded, becomes 1, and a
    // negative one is kept from turning into a huge unsigned number.
    const unsigned duration = static_cast<unsigned>(std::max(fade.ms, 1));
    // A fade that starts at its target cues at once, which may change the state from here.
    return fade.in ? manager->FadeIn(duration, this, fade.force) : manager->FadeOut(duration, this, fade.force);
}

// Starts a fade or, when it is refused, leaves it for DoScript to retry. The state is noted before
// the start because the fade may cue at once and move the script on.
void AppScript::FadeScreen(bool in, int ms, bool force) {
    PendingFade fade;
    fade.in = in;
    fade.ms = ms;
    fade.force = force;
    fade.state = GetState();
    // Cleared before the start, not after it: a fade that cues at once can lead to another
    // FadeScreen, whose own pending fade must not be wiped here.
    _pendingFade = PendingFade();
    if (StartFade(fade)) return;
    DebugVar2(1, u"Fade refused in state %d (a screen transition is scheduled); trying again", fade.state);
    // The retry matters because states 14, 18 and 22 are left only by the cue of their fade. A
    // refused fade sends none, and the flow would stop there.
    fade.active = true;
    _pendingFade = fade;
}

int AppScript::MenuFadeTime() const { return _menuConfig ? _menuConfig->_fadeTime : 0; }
int AppScript::SplashFadeTime() const { return _splashConfig ? _splashConfig->_fadeTime : 0; }

// The loader is already running when it is returned. The caller must keep it, since PollLoader and
// WaitOnThreads reach it only through the script's members.
std::unique_ptr<LoadingThread> AppScript::StartLoader(int mode) {
    auto loader = std::make_unique<LoadingThread>(_framework, mode, true, u"", u"");
    loader->StartLoading();
    return loader;
}

// The main route is 0, 1, the splash, 6 or 7, 8, 9, 10, 11 for the menu, then 13, 14, 15, 16 into
// the game. 17 restarts the game and 18 leaves it, both through 19 and 20; 21, 22, 23 quit.
// SameState runs the current state again after a delay, which is how states 7 and 8 poll.
void AppScript::DoState(int state) {
    AnimationManager* manager = MainManager();
    ConfigFileGame* settings = _framework ? _framework->GetGameConfig() : nullptr;
    const bool allowThread = _framework && _framework->AllowLoadingThread();
    switch (state) {
    case 0: {
        if (_framework) _framework->SetScript(this);
        _splashConfig = std::make_unique<ConfigFileSplash>(u"cfg/splash.cfg");
        if (!_splashConfig->_music.empty()) _splashFileMusic.reset(Music::LoadMusic(_splashConfig->_music));
        if (settings && _framework) {
            // The measured speed overrides the stored detail setting only when the settings ask
            // for the check. A speed equal to the threshold counts as low detail. Double buffering
            // can only be switched off here; a fast machine does not switch it on.
            if (settings->_checkProcessor) {
                const int mhz = _framework->GetCPUSpeed();
                DebugVar2(0, u"System MHz = %d", mhz);
                settings->_highDetail = mhz > _framework->GetCPUThreshold();
                if (mhz < settings->_processorThresholdSecond) settings->_allowDoubleBuffered = false;
            }
            _framework->ShowFPS(settings->_showFrameRate);
            _framework->CreateCursors(_splashConfig.get(), _currentCast);
            Application::AllowDialogDropShadows(true);
            _framework->SetHighDetail(settings->_highDetail);
            if (manager) manager->SetMinVideoMemory(settings->_videoMemoryThreshold);
            _framework->SetVolumeMusic(settings->_musicVolume);
            _framework->SetVolumeSounds(settings->_soundsVolume);
            _framework->SetDefaultFontName(_splashConfig->_defaultFont);
        }
        if (manager) {
            // The screen starts fully faded, so that the fade-in of state 1 has something to bring
            // up.
            manager->SetMasterAlpha(0);
            manager->SetFadePriority(-2);
        }
        // Full screen waits 2000 ms before the splash begins, a window only 1 ms.
        ChangeState(1, settings && settings->_fullScreen ? 2000 : 1);
        break;
    }
    case 1:
        // This class does not leave state 1 by itself: the cue of this fade-in is ignored by Cue,
        // and the splash of a derived class takes the flow on.
        CreateSplashObjects();
        FadeScreen(true, SplashFadeTime());
        if (_framework) _framework->ShowCursor();
        if (_splashFileMusic) Music::FadeIn(_splashFileMusic.get(), 500, -1, 0.0);
        break;
    case 2:
        // Without loading threads nothing is read here. The menu resources are then read on the
        // main thread, in Cue after the splash has faded out or earlier in WaitForConnection.
        if (allowThread) {
            // The theme file is made here, on the main thread, before the loader reads it.
            if (_framework) _framework->GetThemeConfig();
            _menuLoader = StartLoader(LoadingThread::kModeMenu);
        }
        break;
    case 6:
        // A multiplayer game needs the server's answer first. State 7 starts the same fade-out
        // itself once the connection is there, and Cue treats the end of both fades alike.
        if (_framework && _framework->MultiplayerGame()) {
            ChangeState(7);
            break;
        }
        FadeScreen(false, SplashFadeTime());
        Music::FadeOut(SplashFadeTime());
        break;
    case 7:
        WaitForConnection();
        break;
    case 8:
        // The flag is set last by LoadMenuResources, so until it is seen neither the menu file nor
        // the dialog descriptions may be read. The state comes round every kMenuPollMs ms until
        // then.
        if (!MenuResourcesLoaded()) {
            ShowLoadingText();
            SameState(kMenuPollMs);
            break;
        }
        EndLoadingText();
        // On the way back from a game the splash is long gone, and the menu's members still live
        // in the menu cast. Deleting or building them again would act twice on the same objects.
        if (!_backFromGame) DeleteSplashObjects();
        if (!(_splashConfig && _splashConfig->_noMenu)) {
            // Before CreateMenuObjects, which asks the player list for the name on the welcome
            // line.
            if (!_players) ReadPlayers();
            if (!_backFromGame) {
                CreateMenuObjects();
                if (_currentCast && _menuConfig && _menuConfig->_background) {
                    // The cast deletes its background: it gets a view of the menu file's picture.
                    auto* view = new Image(_menuConfig->_background);
                    view->MarkAsCastMemberCopy();
                    _currentCast->SetBackground(view);
                }
            }
            // Loaded at the first visit and kept, so a return from the game only starts the music
            // again.
            if (!_menuMusic && _menuConfig && !_menuConfig->_music.empty())
                _menuMusic.reset(Music::LoadMusic(_menuConfig->_music));
            if (!_volumeSound && _menuConfig && !_menuConfig->_volumeSound.empty())
                _volumeSound.reset(Sound::LoadSound(_menuConfig->_volumeSound, false));
            StartMenuMusic();
            // The end of this fade-in is what takes the script from state 8 to state 9.
            FadeScreen(true, MenuFadeTime());
        }
        if (_framework) _framework->ShowCursor();
        _backFromGame = false;
        break;
    case 9:
        // The game's resources start loading while the player is still looking at the menu. The
        // flag tells state 16 that a loader was started.
        if (allowThread) {
            _gameLoader = StartLoader(LoadingThread::kModeGame);
            _gameLoaderStarted = true;
        }
        // States 14 and 18 switch the input off for their fades, so a menu reached again needs it
        // switched on here.
        if (manager) manager->SetMasterInput(true);
        ChangeState(10, 100);
        break;
    case 10:
        if (WebUpdater* request = _framework ? _framework->GetWebUpdater() : nullptr) {
            // A request that is still running is left alone, and the classification below works
            // with the answer already held. In a multiplayer game state 7 has usually taken the
            // answer and deleted the request.
            if (request->GetMode() == WebUpdater::kModeUpdate && !request->IsRunning()) {
                _updateAnswer = request->GetUpdaterResponse();
                _updateOk = request->GetSuccess();
                _framework->DeleteWebUpdater();
            }
        }
        ClassifyUpdateAnswer();
        ChangeState(11);
        break;
    case 11:
        // After state 10, because the classification there may have set the news text that is laid
        // out here.
        LayOutNews();
        if (!Framework::_saveGameToLaunch.empty()) {
            if (SetPlayAsNamesFromSave(Framework::_saveGameToLaunch)) {
                // The name of the saved game picks the player, and the mode returned stands for
                // the start button to press. 0 or less presses none and leaves the player in the
                // menu.
                const int mode = DetermineModeToEnterOnSaveGame(_players ? _players->GetCurrentPlayer() : u"");
                // ButtonClicked looks at the path of the saved game to choose the player, so the
                // path may be cleared only after this call.
                if (mode > 0) ButtonClicked(mode, 1);
            }
            // Once: a later visit to the menu does not open it again.
            Framework::_saveGameToLaunch.clear();
        }
        break;
    case 13:
        // On a restart the screen is already dark from state 18 and the menu is not showing, so
        // the menu's fade-out in state 14 is left out.
        ChangeState(_restarting ? 15 : 14);
        break;
    case 14:
        // No more clicks while the menu fades, or a second button could change the state under the
        // running fade.
        if (manager) manager->SetMasterInput(false);
        if (_menuConfig) {
            FadeScreen(false, MenuFadeTime());
            Music::FadeOut(MenuFadeTime());
        }
        break;
    case 15:
        // State 13 has used the flag by now. Left set, it would turn the next way back to the menu
        // into another restart.
        _restarting = false;
        // The swap is made while the screen is dark. From here on GetCast gives the game's cast,
        // so dialogs opened later appear in the game.
        if (manager) manager->SetCast(_gameCast);
        _currentCast = _gameCast;
        ChangeState(16);
        break;
    case 16:
        if (manager) {
            manager->SetMasterAlpha(0);
            manager->SetFadePriority(-2);
        }
        if (_framework) _framework->ShowCursor();
        if (manager) manager->SetMasterInput(true);
        InitGame();
        // With noMenu the flow jumps from the splash straight to state 15 and misses state 8,
        // where the splash objects are otherwise deleted.
        if (_splashConfig && _splashConfig->_noMenu) DeleteSplashObjects();
        if (!allowThread && _framework) {
            _framework->LoadGameResources(false);
        } else if (allowThread && !_gameLoaderStarted) {
            // Without a menu the flow never passed state 9, which starts the game's loader, and
            // the game would wait for its resources for ever.
            _gameLoader = StartLoader(LoadingThread::kModeGame);
            _gameLoaderStarted = true;
        }
        ChangeState(kFirstGameState);
        break;
    case 17:
        // 17 and 18 share one path. Entering at 17 sets the flag and state 20 goes on to 13;
        // entering at 18 leaves it unset and state 20 goes to the menu.
        _restarting = true;
        ChangeState(18);
        break;
    case 18:
        // A restart keeps the variant, since the same game is to be started again.
        if (!_restarting) _gameVariant = -1;
        if (manager) {
            manager->SetMasterInput(false);
            manager->SetFadePriority(-2);
        }
        FadeScreen(false, MenuFadeTime(), true);
        break;
    case 19:
        // Made for a restart as well, so that DestroyGame runs while the manager shows the menu's
        // cast; state 15 brings the game's cast back.
        if (manager && _menuCast) manager->SetCast(_menuCast.get());
        if (_menuCast) _currentCast = _menuCast.get();
        ChangeState(20);
        break;
    case 20:
        DestroyGame();
        if (_restarting) {
            ChangeState(13);
        } else {
            // Tells state 8 to keep the menu objects it built the first time.
            _backFromGame = true;
            ChangeState(8);
        }
        break;
    case 21:
        ChangeState(22);
        break;
    case 22:
        // Its cue moves the script to state 23, so the application quits only after the screen is
        // dark.
        FadeScreen(false, MenuFadeTime());
        break;
    case 23:
        Application::Quit(0);
        break;
    default:
        // 3, 4, 5 and 12 belong to the splash.
        break;
    }
}

void AppScript::PollLoader(std::unique_ptr<LoadingThread>& loader, const char16_t* what) {
    // A loader that has not finished is left for the next call, so this can run each time the
    // script does without blocking.
    if (!loader || loader->IsRunning()) return;
    const int result = loader->GetReturnValue();
    const std::u16string name(what);
    if (result < 0) {
        DebugVar2(1, u"%s failed to load some resources: %d", name, result);
    } else if (result > 0) {
        DebugVar2(1, u"%s loaded resources: %d", name, result);
    }
    loader.reset();
}

void AppScript::DoScript(unsigned now) {
    Script::DoScript(now);
    PollLoader(_menuLoader, u"MENU Screen");
    PollLoader(_gameLoader, u"GAME");
    // A refused fade is tried again while its state lasts.
    if (_pendingFade.active) {
        const PendingFade fade = _pendingFade;
        if (fade.state != GetState() || StartFade(fade)) _pendingFade = PendingFade();
    }
}

// The other half of the state machine. A fade's end counts only in the states listed here, so the
// cue of a fade from some other state changes nothing.
void AppScript::Cue(CastMember*, int cue, int) {
    const int state = GetState();
    if (cue == CUE_SCREEN_FADED_IN) {
        if (state == 8) ChangeState(9);
        return;
    }
    if (cue != CUE_SCREEN_FADED_OUT) return;
    switch (state) {
    case 6:
    case 7: {
        ConfigFileGame* settings = _framework ? _framework->GetGameConfig() : nullptr;
        const bool fullScreen = settings && settings->_fullScreen;
        // The switch between window and full screen happens while the screen is black. Full screen
        // then gets 1500 ms before the next state, a window 1 ms.
        if (AnimationManager* manager = MainManager()) manager->SetScreenMode(fullScreen);
        const int delay = fullScreen ? 1500 : 1;
        if (_splashConfig && _splashConfig->_noMenu) {
            ChangeState(15, delay);
            break;
        }
        // State 7 may have read them already.
        if (_framework && !_framework->AllowLoadingThread() && !MenuResourcesLoaded())
            _framework->LoadMenuResources(false);
        // With a loader thread the resources may still be missing here. State 8 is entered all the
        // same and waits for them with the loading picture.
        ChangeState(8, delay);
        break;
    }
    case 14:
        ChangeState(15);
        break;
    case 18:
        ChangeState(19);
        break;
    case 22:
        ChangeState(23);
        break;
    default:
        break;
    }
}

void AppScript::Cue(CastMember*, int, const std::u16string&) {}

int AppScript::LoadMenuResources(bool threaded) {
    // A request for threaded loading is honoured only when the framework allows threads; otherwise
    // the files are read as on the main thread.
    if (threaded && !(_framework && _framework->AllowLoadingThread())) threaded = false;
    // With noMenu nothing is read, but the flag at the end is still set, so those who wait for it
    // go on. The menu file and the descriptions then stay null and users have to test them.
    if (!(_splashConfig && _splashConfig->_noMenu)) {
        ConfigFile* theme = _framework ? _framework->GetThemeConfig() : nullptr;
        _menuConfig = std::make_unique<ConfigFileMenu>(u"cfg/menu.cfg", theme, threaded);
        // Copied out of the menu file so that the static getters can answer without a script at
        // hand.
        SetMultiline(_menuConfig->_multilineSplit, _menuConfig->_multilineEnd);
        struct File {
            MenuDialogs::Description which;
            const char16_t* name;
        };
        static const File files[] = {
            {MenuDialogs::kEnterName, u"cfg/dentername.cfg"},   {MenuDialogs::kDeleteName, u"cfg/ddelname.cfg"},
            {MenuDialogs::kRules, u"cfg/drules.cfg"},           {MenuDialogs::kOptions, u"cfg/doptions.cfg"},
            {MenuDialogs::kPlayAs, u"cfg/dplayas.cfg"},         {MenuDialogs::kHighDetail, u"cfg/dhighdetail.cfg"},
            {MenuDialogs::kTellAFriend, u"cfg/dtellfriend.cfg"},
        };
        for (const File& file : files) {
            _descriptions[file.which] = _menuDialogs->LoadDescription(file.which, file.name, theme, threaded);
            // The play-as file also holds the welcome text of the menu's player line and the side
            // on which it stands; see PlayerLineText.
            if (file.which == MenuDialogs::kPlayAs && _descriptions[file.which]) {
                ConfigFile* playAs = _descriptions[file.which].get();
                _welcomeText = playAs->Value(u"text", u"welcome", u"NoDefault").Text();
                _welcomePlacement =
                    NumberConvert::TruncateToInt(static_cast<double>(playAs->Value(u"text", u"placement", u"1")));
            }
        }
        if (_framework && _framework->MultiplayerGame())
            _descriptions[MenuDialogs::kLogin] =
                _menuDialogs->LoadDescription(MenuDialogs::kLogin, u"cfg/dlogin.cfg", theme, threaded);
    }
    // Last: the main thread reads none of the above until it sees this.
    _menuResourcesLoaded.store(true, std::memory_order_release);
    return 1;
}

// Blocks the caller until both loaders have ended. A loader that was not started is dropped
// without waiting, as it has nothing to finish.
void AppScript::WaitOnThreads() {
    for (std::unique_ptr<LoadingThread>* loader : {&_menuLoader, &_gameLoader}) {
        if (!*loader) continue;
        while ((*loader)->WasStarted() && (*loader)->IsRunning()) SDL_Delay(LoadingThread::kPollMs);
        loader->reset();
    }
}

// Empty hooks for a derived class. InitGame is called in state 16, after the game's cast is in
// place, and DestroyGame in state 20, after the menu's cast is back.
void AppScript::InitGame() {}
void AppScript::DestroyGame() {}
void AppScript::CreateSplashObjects() {}
void AppScript::DeleteSplashObjects() {}
// True means the derived class has dealt with the start button: ButtonClicked then neither sets
// the variant nor leaves the menu.
bool AppScript::HandleOptionalStartButtonBehavior() { return false; }
// The result is used as the id of a start button, so 1 stands for the first one.
int AppScript::DetermineModeToEnterOnSaveGame(const std::u16string&) { return 1; }
// ---------------------------------------------------------------------------------------------
// The update server's answers

void AppScript::ClassifyUpdateAnswer() {
    // The order of the tests decides when an answer holds more than one mark: promotion, news,
    // required update, available update. Only when the answer holds none does the stored promotion
    // count.
    if (!_menuConfig) return;
    const std::u16string answer = _updateAnswer;
    if (Holds(answer, kPromo)) {
        // A promotion is shown once; the answer stays the same on every way back to the menu.
        if (answer != _menuConfig->GetPromo()) {
            _menuConfig->SetPromo(answer);
            ShowUpdaterDialog(answer);
        }
    } else if (Holds(answer, kNews)) {
        // Only stored here; LayOutNews makes the lines in state 11.
        _menuConfig->SetNews(NewsText(answer));
    } else if (Holds(answer, kRequired)) {
        // Not compared with anything stored, so a required update brings its dialog at every visit
        // to the menu.
        ShowUpdaterDialog(answer);
    } else if (Holds(answer, kAvailable)) {
        // Stored so that the update button, which opens the dialog with the stored text, has
        // something to show later, and so that the last branch can recognise it.
        _menuConfig->SetPromo(answer);
        ShowUpdaterDialog(answer);
    } else if (Holds(_menuConfig->GetPromo(), kAvailable) && _updateButton) {
        _updateButton->Show();
        _updateButton->Blink(kUpdateButtonBlinks);
    }
}

// A derived class that returns true has handled the update itself, and no dialog is opened for it.
bool AppScript::HandleUpdate(bool, const std::u16string&, const std::u16string&) { return false; }

void AppScript::ShowUpdaterDialog(const std::u16string& answer) {
    if (!_menuConfig || answer.empty()) return;
    // Remembered beyond this call: DialogButtonClicked needs it to tell whether refusing the
    // update ends the game.
    _updateRequired = Holds(answer, kRequired);
    std::u16string message;
    int id = kPromoDialogId;
    if (_updateRequired || Holds(answer, kAvailable)) {
        // An update: the link first, then the message.
        const std::vector<std::u16string> fields =
            FieldsAfter(answer, answer.find(_updateRequired ? kRequired : kAvailable));
        // For "oof*LINK*Please update*" field 0 gives the link "LINK" and field 1 the message
        // "Please update". The link has to be stored before HandleUpdate and the dialog, since the
        // button's handler reads it later.
        _updateLink = StringUtils::OneLine(Field(fields, 0));
        message = StringUtils::OneLine(Field(fields, 1));
        if (HandleUpdate(_updateRequired, message, _updateLink)) return;
        // A message of fewer than 5 characters, an empty one included, gives way to the menu
        // file's own text for this kind of update.
        if (message.size() < 5) message = _updateRequired ? _menuConfig->_newerVersionRequired : _menuConfig->_newerVersion;
        id = kUpdateDialogId;
    } else {
        // A promotion: the message first, then the link.
        const size_t promo = answer.find(kPromo);
        const std::vector<std::u16string> fields = FieldsAfter(answer, promo == std::u16string::npos ? 0 : promo);
        message = StringUtils::OneLine(Field(fields, 0));
        _updateLink = StringUtils::OneLine(Field(fields, 1));
    }
    DebugVar2(0, u"Update dialog %d", id);
    // Closes the dialogs already open in the current cast, so that the update dialog does not lie
    // among them.
    CloseDialogs();
    ShowMenuDialog(_updateDialog, new UpdateDialog(_menuConfig.get(), GetCast(), id, this, message),
                   _updateRequired ? u"updaterequireddialog" : u"updatedialog", u"updateDialog", true);
}

void AppScript::CloseDialogs() {
    if (Cast* cast = GetCast()) cast->ForceDialogsDispose(true);
}

void AppScript::ShowMenuDialog(CastMember*& slot, CastMemberDialogResizable* dialog, const std::u16string& section,
                               const std::u16string& name, bool draggable) {
    // The slot holds one dialog at most. The old one leaves before the new one is shown, and
    // without calling back, because DeleteKept removes its listener.
    DeleteKept(slot);
    dialog->SetName(name);
    dialog->Init(_menuConfig.get(), section);
    dialog->AllowDragging(draggable);
    // In front of whatever the screen shows, a splash's subtitle too.
    dialog->SetPriority(-1);
    dialog->Show(0, 0, -1, -1, false, 200);
    // The remove listener set by KeepDialog empties the slot when the cast deletes the dialog, so
    // the slot does not keep a dead pointer.
    slot = KeepDialog(dialog);
}

void AppScript::StartUpdate() {
    SetFullScreen(false);
    AutoUpdater updater(WebSettings::Read(_framework ? _framework->GetGameConfig() : nullptr));
    // Only the updater of the settings may take over, never anything the answer names; the
    // quit comes first, so that the updater finds the game ending.
    updater.StartUpdate(TextConvert::FromUtf8(PlatformPaths::ProgramFolder()), _updateLink,
                        Debug::GetProductVersion(), [] { Application::Quit(0); });
}

void AppScript::OpenUpdateLink() {
    SetFullScreen(false);
    AutoUpdater(WebSettings::Read(_framework ? _framework->GetGameConfig() : nullptr)).OpenUpdatePage(_updateLink);
}

void AppScript::DialogButtonClicked(int dialogId, int itemId, int) {
    Sound::Play(u"AU_DIALOG_SELECT", nullptr, -1, 1);
    // The yes button and the link have the same effect in the update and promotion dialogs. The
    // connection problem dialog below accepts only the yes button.
    const bool yes = itemId == kYesButton || itemId == kLinkButton;
    switch (dialogId) {
    case kUpdateDialogId:
        if (yes) {
            StartUpdate();
        } else if (_updateRequired) {
            // Refusing a required update leaves through the quit states.
            ChangeState(21);
        } else if (_updateButton) {
            // An update that was put off stays within reach: the button, hidden since the menu was
            // made, now appears.
            _updateButton->Show();
        }
        break;
    case kPromoDialogId:
        if (yes) OpenUpdateLink();
        break;
    case kConnectDialogId:
        // The dialog shown while connecting only offers to give up, so whichever button is pressed
        // ends the game.
        ChangeState(21);
        break;
    case kConnectProblemDialogId:
        if (itemId == kYesButton) {
            // Trying again makes a new request and returns to state 7, which looks at it after
            // kConnectPollMs ms.
            if (_framework) _framework->CreateNewWebUpdater(WebUpdater::kModeUpdate, u"", u"");
            ChangeState(7, kConnectPollMs);
        } else {
            ChangeState(21);
        }
        break;
    default:
        break;
    }
}

void AppScript::WaitForConnection() {
    // The dialogs are the menu file's: without a loader thread it is read here, as the fade's
    // cue would read it.
    if (!MenuResourcesLoaded() && !_menuLoader && _framework) _framework->LoadMenuResources(false);
    // With a loader running the menu file may still be half read, and the dialogs below need it,
    // so the state only comes round again.
    if (!MenuResourcesLoaded()) {
        SameState(kConnectPollMs);
        return;
    }
    WebUpdater* request = _framework ? _framework->GetWebUpdater() : nullptr;
    if (request && request->IsRunning()) {
        // The state is entered at every poll, but the dialog is made only when its slot is empty,
        // so it does not flicker or pile up.
        if (!_connectDialog && _menuConfig) {
            CloseDialogs();
            ShowMenuDialog(_connectDialog, new CastMemberDialogResizable(_menuConfig.get(), GetCast(),
                                                                         kConnectDialogId, nullptr, this),
                           u"connectdialog", u"connectDialog", false);
        }
        if (_framework) _framework->ShowCursor();
        // The splash is still on the screen, and the dialog's button needs cursor and input to be
        // of use.
        if (AnimationManager* manager = MainManager()) manager->SetMasterInput(true);
        SameState(kConnectPollMs);
        return;
    }
    // Stays false when there is no request at all, which leads to the same problem dialog as a
    // failed one.
    bool connected = false;
    if (request) {
        _updateAnswer = request->GetUpdaterResponse();
        _updateOk = request->GetSuccess();
        // Any answer of the server counts: the connection works.
        connected = _updateOk || !_updateAnswer.empty();
        if (_earlyUpdate && Holds(_updateAnswer, kRequired)) ShowUpdaterDialog(_updateAnswer);
        _framework->DeleteWebUpdater();
    }
    // The wait is over, so both dialogs go, the problem dialog of an earlier try too, before a new
    // one may be shown.
    DeleteKept(_connectDialog);
    DeleteKept(_connectProblemDialog);
    if (!connected) {
        DebugVar2(0, u"NETWORK CONNECTION FAILURE = %s", StringUtils::OneLine(_updateAnswer));
        SetFullScreen(false);
        if (_menuConfig) {
            ShowMenuDialog(_connectProblemDialog, new CastMemberDialogResizable(_menuConfig.get(), GetCast(),
                                                                                kConnectProblemDialogId, nullptr, this),
                           u"connectproblemdialog", u"connectProblemDialog", true);
        }
        // Stays here until a button of the dialog decides.
        return;
    }
    // The end of this fade arrives in Cue with state 7 and continues exactly as after state 6.
    FadeScreen(false, SplashFadeTime());
    Music::FadeOut(SplashFadeTime());
}

// ---------------------------------------------------------------------------------------------
// The main menu

CastMemberButton* AppScript::MakeMenuButton(const ConfigFileMenu::Button& record, int id, const std::u16string& name) {
    // A record without a picture gives null, so the members that keep these buttons may be null
    // and are tested before use. The button shows the picture held by the menu file, which must
    // outlive it.
    if (!record.image) {
        DebugVar2(0, u"Menu button %s has no picture: not made", name);
        return nullptr;
    }
    auto* button = new CastMemberButton(_currentCast, record.image.get(), id, record.pos.x, record.pos.y, record.pri);
    button->SetName(name);
    button->SetButtonListener(this);
    button->SetAlpha(record.alpha);
    button->UsePerPixelAccuracy(record.perPixelAccuracy);
    if (record.shadow.x != 0 || record.shadow.y != 0)
        button->SetDropShadow(record.shadow.x, record.shadow.y, kDropShadow, kDropShadowAlpha);
    return button;
}

CastMemberButton* AppScript::MakeLinkButton(const ConfigFileVendor::Link* link, int id, const std::u16string& name) {
    if (!link || !link->image) return nullptr;
    const int w = link->image->GetW();
    const int h = link->image->GetH();
    // The position is relative to the screen, so the framework's size is needed; 800 by 600 stands
    // in when there is no framework.
    const int screenW = _framework ? _framework->GetAppWidth() : 800;
    const int screenH = _framework ? _framework->GetAppHeight() : 600;
    const FrPoint at = link->relPos.Place(w, h, screenW, screenH);
    auto* button = new CastMemberButton(_currentCast, link->image.get(), id, at.x, at.y, 5);
    button->SetName(name);
    button->SetButtonListener(this);
    button->UseTransparency(link->useColorKey);
    button->UsePerPixelAccuracy(true);
    if (link->shadow.x != 0 || link->shadow.y != 0)
        button->SetDropShadow(link->shadow.x, link->shadow.y, kDropShadow, kDropShadowAlpha);
    return button;
}

// Called at the first visit to the menu only. The members stay in the menu cast during a game and
// show again when that cast returns.
void AppScript::CreateMenuObjects() {
    if (!_menuConfig || !_currentCast) return;
    ConfigFileMenu& menu = *_menuConfig;
    _startButtons.clear();
    // Ids count from 1 and the file's list from 0, so button 3 uses record 2. The id is also the
    // game variant that ButtonClicked sets. A record without a picture leaves a gap in the ids but
    // none in _startButtons.
    for (int n = 1; n <= menu._numStartButtons; ++n) {
        if (CastMemberButton* button = MakeMenuButton(menu._startButtons[static_cast<size_t>(n - 1)], n,
                                                      Fmt::Format(u"startButton %d", n)))
            _startButtons.push_back(button);
    }
    _rulesButton = MakeMenuButton(menu._rules, kRulesButton, u"RulesButton");
    _optionsButton = MakeMenuButton(menu._options, kOptionsButton, u"OptionsButton");
    _quitButton = MakeMenuButton(menu._quit, kQuitButton, u"QuitButton");
    if (_vendorConfig) {
        _hostButton = MakeLinkButton(_vendorConfig->GetHostLink(), kHostButton, u"host button");
        _distButton = MakeLinkButton(_vendorConfig->GetDistLink(), kDistButton, u"dist button");
    }
    // Shown only once an update is known.
    if ((_updateButton = MakeMenuButton(menu._update, kUpdateButton, u"UpdateButton"))) _updateButton->Hide();
    _playerButton = MakeMenuButton(menu._player, kPlayerButton, u"PlayerButton");

    const ConfigFileMenu::TextStyle& style = menu._welcome;
    if (style.font) {
        // ContainsPlayer gives the name as the list holds it, or an empty text for an unknown
        // player. The line then shows the bare welcome text.
        const std::u16string current = _players ? _players->ContainsPlayer(_players->GetCurrentPlayer()) : u"";
        _playerLine = new CastMemberText(_currentCast, PlayerLineText(current), style.font, style.col, style.col,
                                         style.shadowCol, style.width, style.pos.x, style.pos.y, style.pri);
        _playerLine->SetName(u"PlayerNameCastMember");
        _playerLine->Justify(style.justify);
        if (style.shadow.x != 0 || style.shadow.y != 0)
            _playerLine->SetDropShadow(style.shadow.x, style.shadow.y, kDropShadow, kDropShadowAlpha);
        if (!current.empty()) UsePlayer(current, _players->GetCurrentPlayerLocation());
        if (_usePlayerRatings) {
            // Placed one font height below the player line. It starts empty and is filled by
            // UpdatePlayerRating.
            _ratingLine = new CastMemberText(_currentCast, u"", style.font, style.col, style.col, style.shadowCol,
                                             style.width, style.pos.x, style.pos.y + style.font->GetH(), style.pri);
            _ratingLine->SetName(u"PlayerRatingCastMember");
            _ratingLine->Justify(style.justify);
        }
    } else {
        DebugVar2(0, u"The menu's [welcome] names no font: no player line");
    }
    CreateExtrasButtons();
    CreateMenuAnimations(0);
}

void AppScript::CreateExtrasButtons() {
    if (!_menuConfig || !_currentCast) return;
    // The keys 1, 2, ... name control sections, up to the value "_end_"; only buttons are made.
    for (int i = 1;; ++i) {
        // The default ends the list at the first number without a key: with keys 1, 2 and 4 the
        // fourth is not reached.
        const std::u16string section = _menuConfig->Value(u"extras", Fmt::Format(u"%d", i), u"_end_").Text();
        if (section == u"_end_") break;
        std::unique_ptr<Control> control(Control::CreateControlFromConfig(_menuConfig.get(), section));
        if (!control || control->GetType() != Control::TYPE_BUTTON) {
            DebugVar2(1, u"Menu extra %s is not a button: skipped", section);
            continue;
        }
        auto* button = static_cast<ControlButton*>(control.get());
        // Leaving the loop body early deletes the control, which no button uses yet.
        if (!button->Load(_menuConfig.get(), section) || !button->GetImage()) {
            DebugVar2(0, u"Menu extra %s has no picture: skipped", section);
            continue;
        }
        // The control reads its picture whole: the menu shows it as a button's four frames.
        button->GetImage()->SetFrames(4, 1);
        const FrPoint& pos = button->GetPosition();
        // The id comes from the control's section. One equal to a menu button's id makes the extra
        // act like that button in ButtonClicked.
        auto* member = new CastMemberButton(_currentCast, button->GetImage(), button->GetID(), pos.x, pos.y, 5);
        member->SetName(u"menu extra button");
        member->SetButtonListener(this);
        member->UseTransparency(true);
        _extrasButtons.push_back(member);
        // The member shows the control's picture: the control stays as long as the menu.
        _extrasControls.push_back(std::move(control));
    }
}

void AppScript::CreateMenuAnimations(int variant) {
    if (!_menuConfig || !_currentCast) return;
    for (size_t i = 0; i < _menuConfig->_animations.size(); ++i) {
        const ConfigFileMenu::Animation& a = _menuConfig->_animations[i];
        auto* member = new CastMemberImage(a.config, nullptr, nullptr, nullptr);
        member->SetCast(_currentCast);
        member->SetName(Fmt::Format(u"anAnimation %d", static_cast<int>(i) + 1));
        if (a.image) member->SetImage(a.image.get());
        member->Move(a.pos.x, a.pos.y);
        member->SetPriority(a.pri);
        member->SetAlpha(a.alpha);
        member->UseTransparency(a.transparency);
        // Loops of 0 start no loop, and a negative number of any size is passed on as -1.
        if (a.loops != 0) member->Loop(a.speed, a.loops < 0 ? -1 : a.loops, a.beginDelay, a.loopDelay);
        member->StartAnimation(variant);
        _menuAnimations.push_back(member);
    }
}

void AppScript::LayOutNews() {
    // A second visit (back from the game) lays the lines out anew.
    for (CastMemberText* line : _newsMembers)
        if (Cast* cast = line->GetCast()) cast->SafeDelete(line);
    _newsMembers.clear();
    if (!_menuConfig || !_currentCast) return;
    const ConfigFileMenu::TextStyle& style = _menuConfig->_newsStyle;
    // Without news or a font there is nothing to draw; the lines of the last visit are already
    // gone by now.
    if (_menuConfig->GetNews().empty() || !style.font) return;
    std::vector<std::u16string> lines;
    StringUtils::WordWrap(_menuConfig->GetNews(), lines, _menuConfig->_newsLineLength, style.font);
    int y = style.pos.y;
    for (size_t i = 0; i < lines.size(); ++i) {
        auto* line = new CastMemberText(_currentCast, lines[i], style.font, style.col, style.col, style.shadowCol,
                                        style.width, style.pos.x, y, style.pri);
        line->Justify(style.justify);
        line->SetDropShadow(style.shadow.x, style.shadow.y, kDropShadow, kDropShadowAlpha);
        line->SetName(Fmt::Format(u"newsCastMember %d", static_cast<int>(i)));
        y += line->GetH();
        _newsMembers.push_back(line);
    }
}

void AppScript::ButtonClicked(int id, int) {
    Sound::Play(u"AU_DIALOG_SELECT", nullptr, -1, 1);
    // The start buttons come first because their ids are a range; the fixed ids follow in the
    // switch.
    if (id >= 1 && id <= kMaxStartButtons) {
        if (PlayerIsSelected(_gameVariant)) {
            // True only for the click that state 11 makes for a saved game. The player then comes
            // from the file's name and not from the list's current player.
            if (!Framework::_saveGameToLaunch.empty()) {
                SetPlayAsNamesFromSave(Framework::_saveGameToLaunch);
            } else {
                SetPlayAsNames();
            }
            if (HandleOptionalStartButtonBehavior()) return;
            // Set before the state changes, since the variant must stand when InitGame runs in
            // state 16.
            SetGameVariant(id);
            ChangeState(13);
        } else {
            // No player is chosen yet. The variant is kept, and the dialog receives it, but the
            // menu is not left here.
            SetGameVariant(id);
            ShowPlayAsDialog(_gameVariant);
        }
        return;
    }
    switch (id) {
    case kQuitButton:
        ChangeState(21);
        break;
    case kOptionsButton:
        ShowOptions();
        break;
    case kRulesButton:
        ShowRules();
        break;
    case kHostButton:
        if (_vendorConfig && _vendorConfig->GetHostLink()) ShowURL(_vendorConfig->GetHostLink()->url);
        break;
    case kPlayerButton:
        ShowPlayAsDialog(_gameVariant);
        break;
    case kUpdateButton:
        ShowUpdaterDialog(_menuConfig ? _menuConfig->GetPromo() : u"");
        break;
    case kDistButton:
        if (_vendorConfig && _vendorConfig->GetDistLink()) ShowURL(_vendorConfig->GetDistLink()->url);
        break;
    default:
        break;
    }
}

void AppScript::ShowURL(const std::u16string& url) {
    SetFullScreen(false);
    // Spaces around the address would otherwise make the test of its beginning fail.
    const std::u16string address = StringUtils::Trim(url);
    const std::string narrow = TextConvert::ToUtf8(address);
    if (!ProgramLauncher::IsWebAddress(narrow)) {
        DebugVar2(0, u"Not opened, not an http:// or https:// address: %s", address);
        return;
    }
    if (!ProgramLauncher::OpenWebPage(narrow)) DebugVar2(0, u"Could not open %s", address);
}

void AppScript::StartMenuMusic() {
    if (_menuMusic) Music::FadeIn(_menuMusic.get(), 500, -1, 0.0);
}

Cast* AppScript::GetCast() { return _currentCast; }
Cast* AppScript::GetGameCast() { return _gameCast; }
Cast* AppScript::GetMenuCast() { return _menuCast.get(); }
int AppScript::GetGameVariant() { return _gameVariant; }
void AppScript::SetGameVariant(int variant) { _gameVariant = variant; }
void AppScript::UnsetGameVariant() { _gameVariant = -1; }

// ---------------------------------------------------------------------------------------------
// Players

void AppScript::ReadPlayers() {
    // Never a fast failure for the player list: it is missing on every first start.
    const bool fastFailure = ConfigFile::FastFailure();
    const bool shown = Debug::IsFastFailure();
    ConfigFile::SetFastFailure(false);
    _players = std::make_unique<ConfigFilePlayers>(kPlayersFile);
    ConfigFile::SetFastFailure(fastFailure);
    Debug::ShowFastFailure(shown);
}

// With the welcome text "Welcome" and the player "Player1", a placement other than 0 gives
// "Welcome Player1" and 0 gives "Player1 Welcome". If either text is empty the other stands alone,
// without a space.
std::u16string AppScript::PlayerLineText(const std::u16string& name) const {
    if (name.empty()) return _welcomeText;
    if (_welcomeText.empty()) return name;
    return _welcomePlacement != 0 ? _welcomeText + u" " + name : name + u" " + _welcomeText;
}

// Makes a player the active one everywhere at once: on the menu's line and as name, location and
// player file in the framework. It does not touch the current player of the list; callers do that.
void AppScript::UsePlayer(const std::u16string& name, const std::u16string& location) {
    if (_playerLine) _playerLine->SetText(PlayerLineText(name));
    if (!_framework) return;
    _framework->SetPlayerName(name);
    _framework->SetPlayerLocation(location);
    // The name becomes a file name: only a plain one may reach a path.
    if (TextConvert::IsSafePathComponent(name)) {
        _framework->SetPlayerFileName(name + u".plr");
    } else {
        DebugVar2(0, u"Player %s has no player file: not a plain file name", name);
        // Emptied and not left as it was, or the previous player's file would go on being used
        // under the new name.
        _framework->SetPlayerFileName(u"");
    }
}

void AppScript::SetPlayAsNames() {
    if (!_playerLine || !_players) return;
    const std::u16string name = _players->ContainsPlayer(_players->GetCurrentPlayer());
    if (name.empty()) return;
    UsePlayer(name, _players->Value(u"playerloc", name, u"????").Text());
}

bool AppScript::SetPlayAsNamesFromSave(const std::u16string& path) {
    if (!_players) return false;
    // "saves/Player1_ext.sav" loses its folder, then the text from the last dot on, then "_ext",
    // which leaves "Player1". The folder must go first, or a dot in a folder's name could be taken
    // for the one before the extension.
    std::u16string name = path;
    const size_t slash = name.find_last_of(u"/\\");
    if (slash != std::u16string::npos) name.erase(0, slash + 1);
    const size_t dot = name.rfind(u'.');
    if (dot != std::u16string::npos) name.erase(dot);
    const std::u16string ext = u"_ext";
    // Longer than the ending, not equal to it: a file named just "_ext" keeps its name instead of
    // giving an empty one.
    if (name.size() > ext.size() && name.compare(name.size() - ext.size(), ext.size(), ext) == 0)
        name.erase(name.size() - ext.size());
    const std::u16string known = _players->ContainsPlayer(name);
    if (known.empty()) {
        DebugVar2(0, u"The saved game %s names no known player", path);
        return false;
    }
    // Must precede GetCurrentPlayerLocation, which answers for the player that is current in the
    // list.
    _players->SetCurrentPlayer(known);
    UsePlayer(known, _players->GetCurrentPlayerLocation());
    return true;
}

void AppScript::ShowPlayAsDialog(int) {
    DeleteKept(_playAsDialog);
    _playAsDialog = KeepDialog(_menuDialogs->ShowPlayAs(*this, GetCast()));
}

bool AppScript::PlayAsDialogClosed(bool chosen, const std::u16string& name) {
    if (chosen && _players) {
        _players->SetCurrentPlayer(name);
        const std::u16string known = _players->ContainsPlayer(name);
        // The spelling of the list is preferred; a name the list does not find is used as it was
        // given.
        UsePlayer(known.empty() ? name : known, _players->Value(u"playerloc", name, u"????").Text());
        if (_usePlayerRatings) {
            // A player without a stored rating starts at 1500, and UpdatePlayerRating then writes
            // that number to the list.
            const int rating = NumberConvert::TruncateToInt(
                static_cast<double>(_players->Value(u"playerrating", name, u"1500")));
            UpdatePlayerRating(rating);
        }
    }
    return true;
}

bool AppScript::PlayerIsSelected(int) {
    // Judged by the text on the menu's line: empty or the bare welcome text means nobody is
    // chosen. Without such a line there is no choice to wait for, and the start buttons work at
    // once.
    if (!_playerLine) return true;
    const std::u16string text = _playerLine->GetText();
    return !(text.empty() || text == _welcomeText);
}

void AppScript::DeletedPlayer(const std::u16string&) {}

void AppScript::UpdatePlayerRating(int rating) {
    // Does nothing in games without ratings. Otherwise the framework, the menu's line and the
    // player list get the same number, each where it exists.
    if (!_usePlayerRatings || !_framework) return;
    _framework->SetPlayerRating(rating);
    const std::u16string label = _framework->GetPlayerTitle(_framework->GetTitleIndexWithRating(rating));
    if (_ratingLine) _ratingLine->SetText(Fmt::Format(u"%s %d", label, rating));
    if (_players && !_players->GetCurrentPlayer().empty()) _players->AddRating(_players->GetCurrentPlayer(), rating);
}

// ---------------------------------------------------------------------------------------------
// Options, rules, loading text, small services

void AppScript::ShowOptions() {
    DeleteKept(_optionsDialog);
    _optionsDialog = KeepDialog(_menuDialogs->ShowOptions(*this, GetCast()));
}

void AppScript::ShowRules() {
    DeleteKept(_rulesDialog);
    _rulesDialog = KeepDialog(_menuDialogs->ShowRules(*this, GetCast()));
}

void AppScript::ShowHighScoresDialog() {}
void AppScript::ShowReplayAnyBoard(bool) {}

void AppScript::SetFullScreen(bool on) {
    AnimationManager* manager = MainManager();
    if (!manager) return;
    // The present mode alone is not enough: if a change is already waiting, the wanted mode has to
    // be set again to override it.
    if (manager->IsFullScreen() == on && !manager->AboutToSetNewScreenMode()) return;
    manager->SetScreenMode(on);
    if (on) ConfigFile::SetFastFailure(false);
}

// Options are only added; bits set by earlier calls stay.
void AppScript::SetOption(int bits) { _options |= bits; }

void AppScript::ShowLoadingText() {
    // State 8 calls this at every poll, so it must be cheap to repeat: the file is read once, a
    // file without a loading section is remembered as such, and one picture is shown at a time.
    if (_noLoadingText) return;
    if (!_loadingRead) {
        _loadingRead = true;
        ConfigFile file(kLoadingFile);
        if (file.GetKeysInSection(u"loading").empty()) {
            DebugVar2(0, u"%s holds no loading text", kLoadingFile);
            _noLoadingText = true;
            return;
        }
        _loadingImage = file.Value(u"loading", u"img", u"NoDefault").Text();
        const FrPoint pos = file.ValueAsPoint(u"loading", u"pos", FrPoint(0, 0));
        _loadingX = pos.x;
        _loadingY = pos.y;
        _loadingPri = NumberConvert::TruncateToInt(static_cast<double>(file.Value(u"loading", u"pri", u"0")));
    }
    if (_loadingShown) return;
    // The picture goes into the cast that is on the screen, menu or game, as one in the other cast
    // would not be seen.
    Cast* cast = (_menuCast && _currentCast == _menuCast.get()) ? _menuCast.get() : _gameCast;
    if (!cast) return;
    auto* member = new CastMemberImage(cast, new Image(_loadingImage, Canvas::PerPixelFormat()), _loadingX, _loadingY,
                                       _loadingPri, true);
    member->SetName(u"LoadingText");
    member->SetRemoveListener(this);
    _loadingMember = member;
    _loadingShown = true;
}

void AppScript::EndLoadingText() {
    if (_loadingMember) DeleteKept(_loadingMember);
    // Allows the picture to be shown again at a later wait; what was read from the file is kept.
    _loadingShown = false;
}

Tracker* AppScript::GetTracker() {
    // Null unless the settings switch the tracker on, so callers test the result. The tracker
    // itself is made at the first call that gets past this test.
    if (!_framework || !_framework->GetGameConfig() || !_framework->GetGameConfig()->_betaTracker) {
        return nullptr;
    }
    if (!_tracker) {
        _tracker = std::make_unique<Tracker>(_framework, this);
    }
    return _tracker.get();
}

void AppScript::SetEarlyUpdate(bool early) { _earlyUpdate = early; }

void AppScript::OptionsRulesCheck(CastMember* member) {
    if (member) ForgetMember(member);
}

void AppScript::TrackerLevelPaused(bool paused) {
    if (Tracker* tracker = GetTracker()) {
        tracker->TrackerLevelPaused(paused);
    }
}

void AppScript::Remove(CastMember* member, bool deleting) {
    // A member that only leaves its cast without being deleted stays valid, and its pointer is
    // kept.
    if (deleting) ForgetMember(member);
}

// Only compares addresses and does not look into the member, which may be half destroyed when this
// is called. Each pointer the script keeps to a cast member has to be listed here, or it would
// dangle after the cast deletes the member.
void AppScript::ForgetMember(CastMember* member) {
    for (CastMember** kept : {&_playAsDialog, &_optionsDialog, &_rulesDialog, &_enterNameDialog, &_deleteNameDialog,
                              &_highDetailDialog, &_tellAFriendDialog, &_updateDialog, &_connectDialog,
                              &_connectProblemDialog, &_loadingMember})
        if (*kept == member) *kept = nullptr;
    if (member == _playerLine) _playerLine = nullptr;
    if (member == _ratingLine) _ratingLine = nullptr;
    for (CastMemberButton** button : {&_rulesButton, &_optionsButton, &_quitButton, &_hostButton, &_distButton,
                                      &_updateButton, &_playerButton})
        if (*button == member) *button = nullptr;
    // Used on lists of different member types; a member that is not in a list leaves that list as
    // it is.
    auto drop = [member](auto& list) { list.erase(std::remove(list.begin(), list.end(), member), list.end()); };
    drop(_startButtons);
    drop(_extrasButtons);
    drop(_menuAnimations);
    drop(_newsMembers);
}

void AppScript::DeleteKept(CastMember*& member) {
    if (!member) return;
    CastMember* going = member;
    // The slot is emptied and the listener taken off before the deletion, so the removal does not
    // come back to this script and the slot cannot be seen pointing at a dying member.
    member = nullptr;
    going->SetRemoveListener(nullptr);
    // SafeDelete of any cast flags a member still in a cast (or queued to leave one) for the
    // end of the frame, and deletes one that is in none at once.
    if (Cast* cast = going->GetCast()) {
        cast->SafeDelete(going);
    } else if (Cast* any = _menuCast ? _menuCast.get() : _gameCast) {
        any->SafeDelete(going);
    } else {
        delete going;
    }
}

CastMember* AppScript::KeepDialog(CastMember* dialog) {
    if (dialog) dialog->SetRemoveListener(this);
    return dialog;
}

ConfigFileEnterNameDialog* AppScript::GetEnterNameDescription() {
    // Null when the description is not loaded or is of another type; the same goes for the three
    // getters below.
    return dynamic_cast<ConfigFileEnterNameDialog*>(GetDescription(MenuDialogs::kEnterName));
}

ConfigFileDeleteNameDialog* AppScript::GetDeleteNameDescription() {
    return dynamic_cast<ConfigFileDeleteNameDialog*>(GetDescription(MenuDialogs::kDeleteName));
}

ConfigFileHighDetailDialog* AppScript::GetHighDetailDescription() {
    return dynamic_cast<ConfigFileHighDetailDialog*>(GetDescription(MenuDialogs::kHighDetail));
}

ConfigFileTellAFriendDialog* AppScript::GetTellAFriendDescription() {
    return dynamic_cast<ConfigFileTellAFriendDialog*>(GetDescription(MenuDialogs::kTellAFriend));
}

// Gives the address of the field, so that reading and replacing a child dialog share one table. A
// kind that is not listed gives null, which both users test.
CastMember** AppScript::ChildSlot(ChildDialog kind) {
    switch (kind) {
    case kEnterNameDialog: return &_enterNameDialog;
    case kDeleteNameDialog: return &_deleteNameDialog;
    case kHighDetailDialog: return &_highDetailDialog;
    case kTellAFriendDialog: return &_tellAFriendDialog;
    default: return nullptr;
    }
}

CastMember* AppScript::GetChildDialog(ChildDialog kind) {
    CastMember** slot = ChildSlot(kind);
    return slot ? *slot : nullptr;
}

void AppScript::SetChildDialog(ChildDialog kind, CastMember* dialog) {
    CastMember** slot = ChildSlot(kind);
    // Setting the dialog that is already there must stop here, or the next line would delete the
    // very dialog that is to be kept.
    if (!slot || *slot == dialog) return;
    DeleteKept(*slot);
    *slot = KeepDialog(dialog);
}

void AppScript::SetMenuDialogs(std::unique_ptr<MenuDialogs> dialogs) {
    // Null brings back the standard dialogs, so the pointer is always set and the menu code can
    // use it without a test.
    _menuDialogs = dialogs ? std::move(dialogs) : std::make_unique<MenuDialogs>();
}

int AppScript::GetMultilineSplit() {
    std::lock_guard<std::mutex> lock(_multilineMutex);
    return _multilineSplit;
}

std::u16string AppScript::GetMultilineEnd() {
    // The text is returned as a copy made under the lock; a reference would be read after the lock
    // is gone, while the loader might be changing it.
    std::lock_guard<std::mutex> lock(_multilineMutex);
    return _multilineEnd;
}

void AppScript::SetMultiline(int split, const std::u16string& end) {
    std::lock_guard<std::mutex> lock(_multilineMutex);
    _multilineSplit = split;
    _multilineEnd = end;
}
