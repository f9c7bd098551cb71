/*
 * Runs the game as a chain of numbered states on top of AnimatedAppScript: the resources load, a
 * game is built, the screens are hidden and faded in, and play then opens one screen at a time.
 * DoState picks the step, the Show methods and OpenSearch swap screens by way of HideAllScreens,
 * and clicks, dialog answers and cues come back as callbacks that change the state or open
 * something. Screens, kept dialogs and logo pictures are raw pointers that must be cleared when
 * their objects go. The main thread may read what LoadGameResources made only once
 * _resourcesLoaded is set.
 */
#include "game/flow/TheScript.h"

#include <SDL/SDL.h>

#include <algorithm>
#include <vector>

#include "core/Channel.h"
#include "core/ConfigFile.h"
#include "core/ConfigFileGame.h"
#include "core/Format.h"
#include "core/GameTime.h"
#include "core/MultiType.h"
#include "core/Music.h"
#include "core/NumberConvert.h"
#include "core/StringUtils.h"
#include "core/Ticks.h"
#include "dialogs/CastMemberDialog.h"
#include "dialogs/MenuDialog.h"
#include "game/diagnostics/CGameDiagnostics.h"
#include "game/dialogs/EndMatchDialog.h"
#include "game/dialogs/CZVMessagePopup.h"
#include "game/dialogs/QuitDialog.h"
#include "game/flow/CPlayerFiles.h"
#include "game/flow/GameMenuDialogs.h"
#include "game/flow/GameScreens.h"
#include "game/flow/GameSounds.h"
#include "game/flow/SearchScreenLink.h"
#include "game/flow/TheConfigFile.h"
#include "game/flow/TheGame.h"
#include "game/menu/CLogoController.h"
#include "game/music/CGameMusic.h"
#include "game/panel/CLeftPanel.h"
#include "game/pets/CPetsInfo.h"
#include "game/scores/TheHighScoresConfigFile.h"
#include "game/scores/TheHighScoresDialog.h"
#include "game/search/CSearchScreen.h"
#include "game/search/CSearchScreenItem.h"
#include "game/screens/CMZelmyScreen.h"
#include "game/state/CZVGameStateData.h"
#include "graphics/ImageResources.h"
#include "shell/ConfigFilePlayers.h"
#include "shell/Framework.h"
#include "shell/LoadingThread.h"
#include "sprites/AnimationManager.h"
#include "sprites/Cast.h"
#include "sprites/CastMemberButton.h"
#include "sprites/CastMemberImage.h"
#include "sprites/CastMemberText.h"
#include "sprites/CueNumbers.h"

namespace {

// The image groups of the game, loaded in this order.
const char16_t* const kImageGroups[] = {u"gameimages",  u"searchscreen", u"cutscenescreen",
                                        u"journalscreen", u"mapscreen",   u"FlyerMatch",
                                        u"leftpanel",   u"mainmenuimages", u"UnshredFlyer"};

// The item id that counts as a yes in the confirmation popups; DialogButtonClicked takes every
// other item as a no.
constexpr int kYes = 1;

// The menu's logo pictures: the restore patch behind, the dark logo, the bright one, the light.
constexpr int kLogoRestorePriority = 13;
// A higher number lies further back, so the four values must keep their order if they are ever
// renumbered.
constexpr int kLogoDarkPriority = 12;
constexpr int kLogoBrightPriority = 11;
constexpr int kLogoFlashlightPriority = 10;

} // namespace

// A null screens argument is replaced by a plain GameScreens, which is why the other methods use
// _screens without testing it.
TheScript::TheScript(Framework* framework, GameTime* gameTime, std::unique_ptr<GameScreens> screens)
    : AnimatedAppScript(framework, gameTime), _screens(screens ? std::move(screens) : std::make_unique<GameScreens>())
{
    SetName(u"TheScript");
    ReadDeveloperSwitches();
    _panel = std::make_unique<CLeftPanel>(this);
    // The music starts without its config: _musicConfig is read by LoadGameResources, and
    // CreateGameObjects hands it over later.
    _music = std::make_unique<CGameMusic>(GetGameCast(), this);
    _diagnostics = std::make_unique<CGameDiagnostics>(this);
    SetMenuDialogs(std::make_unique<GameMenuDialogs>());
    InitGame();
    EndLoadingText();
}

// The order matters here: threads end first, then the game is taken down while the panel, the
// music and the screen factory still exist, and the remaining members go last.
TheScript::~TheScript()
{
    // A loader may still be filling this object's members on its thread.
    WaitOnThreads();
    // Makes DestroyGame pass true to DeleteGameObjects, so that the screens, the panel sprites and
    // the logo go as well as the objects of the current game.
    _destroyAll = true;
    // The loader is killed and freed here, so the StopLoader(false) inside DeleteGameObjects finds
    // none and returns at once.
    StopLoader(true);
    DestroyGame();
    for (CastMember** member : {&_menuDialog, &_highScoresDialog, &_popup, &_quitDialog})
        DeleteKept(*member);
    // This has to come before EndAnimationCycle below: DisposeScreen only queues a screen for
    // removal from the cast, and the end of the cycle carries that out.
    ReleaseSearchScreens();
    if (Cast* cast = GetGameCast()) {
        // The cast was given this script as its listener in the kLoadGame state and must not keep
        // the pointer after the script is gone.
        cast->SetDialogAttachListener(nullptr);
        // What was taken out goes now, while the script it may ask is still here.
        cast->EndAnimationCycle();
    }
    // The music goes only now because DestroyGame ends in StopMusic, which uses _music without a
    // test.
    _music.reset();
    _gameState.reset();
    _pets.reset();
}

// ---------------------------------------------------------------------------------------------
// Settings

double TheScript::GameSetting(const char16_t* key, double def) const
{
    // Without a framework or a game config the caller's default comes back, so the debugging
    // switches then read as off.
    ConfigFileGame* settings = _framework ? _framework->GetGameConfig() : nullptr;
    return settings ? static_cast<double>(settings->Value(u"game", key, def)) : def;
}

int TheScript::GetDeveloperSwitch() const { return DeveloperSwitch(_framework); }

void TheScript::ReadDeveloperSwitches()
{
    _clueDebugging = GameSetting(u"clue_debugging", 0.0) != 0.0;
    _mapDebugging = GameSetting(u"map_debugging", 0.0) != 0.0;
    ConfigFileGame* settings = _framework ? _framework->GetGameConfig() : nullptr;
    const std::u16string forced = settings ? settings->Value(u"game", u"force_search_screen", u"").Text() : u"";
    _forcedLocation = forced;
    // The number stays 1 unless the text splits into exactly two parts. "attic:3" gives attic and
    // 3, "attic" gives attic and 1, and "attic:3:4" gives attic and 1 again, because three parts
    // leave the number alone.
    _forcedNumber = 1;
    if (forced.find(u':') != std::u16string::npos) {
        std::vector<std::u16string> parts;
        StringUtils::SplitString(forced, u":", parts, false);
        _forcedLocation = parts.empty() ? std::u16string() : parts[0];
        if (parts.size() == 2)
            _forcedNumber = NumberConvert::TruncateToInt(MultiType(StringUtils::Trim(parts[1])));
    }
}

bool TheScript::GetForcedSearch(std::u16string& location, int& number)
{
    // On false neither output is written, so the caller's own location and number stay as they
    // were.
    if (_forcedLocation.empty())
        return false;
    location = _forcedLocation;
    number = _forcedNumber;
    return true;
}

std::u16string TheScript::GetSaveFolder() const
{
    if (!_framework)
        return u"";
    return CPlayerFiles::SaveFolder(_framework->GetGameConfig(), _framework->GetGameName());
}

std::u16string TheScript::CurrentListedPlayer() const
{
    // An empty result means there is no usable player. State 9 and the start buttons then ask for
    // one, and GetPlayerSaveFile gives no file name.
    return _players ? _players->ContainsPlayer(_players->GetCurrentPlayer()) : u"";
}

std::u16string TheScript::GetPlayerSaveFile() const
{
    const std::u16string player = CurrentListedPlayer();
    // An empty name is passed on to the caller instead of a path built from nothing;
    // CreateGameObjects logs that case and still builds the game.
    if (player.empty())
        return u"";
    return CPlayerFiles::SaveFile(GetSaveFolder(), player, _gameVariant);
}

Cast* TheScript::GetCast() { return AppScript::GetCast(); }
int TheScript::GetGameVariant() { return AppScript::GetGameVariant(); }

// ---------------------------------------------------------------------------------------------
// Building and tearing down a game

void TheScript::InitGame()
{
    // While _leaving is set, ChangeStateSound drops its requests and Resume skips its fade; while
    // _beingDestroyed is set, DoState stops after the base class. Both have to be off before a new
    // game can run.
    _leaving = false;
    _beingDestroyed = false;
    _highScoresMode = kHighScoresMode;
}

void TheScript::DestroyGame()
{
    // Set before anything is freed, so that a DoState during the teardown runs only the base
    // class's part and touches none of the game's objects.
    _beingDestroyed = true;
    // While _destroyAll is false the screens, the logo and the panel sprites survive, and the next
    // game uses them again.
    DeleteGameObjects(_destroyAll);
    if (Cast* cast = GetGameCast())
        cast->DeleteBackground();
    _panel->RemoveLoadingSplash();
}

void TheScript::StopLoader(bool kill)
{
    // With kill the loader is told to stop and is then freed; without it the loader may finish its
    // work and is kept. Either way the calling thread blocks here until the loader no longer runs.
    if (!_loader)
        return;
    if (kill)
        _loader->Kill();
    // A loader that was made but never started is not waited for. State 8 only makes it;
    // LoadGameResources starts it.
    while (_loader->WasStarted() && _loader->IsRunning())
        SDL_Delay(1);
    if (kill)
        _loader.reset();
}

void TheScript::DeleteGameObjects(bool deleteAll)
{
    // The loader finishes before anything below is freed, so nothing is taken away while its
    // thread still runs.
    StopLoader(false);
    // The dialog shows the table: both go.
    DeleteKept(_highScoresDialog);
    // The table is read again on demand, either by the kLoadGame state or by ShowHighScoresDialog,
    // whichever comes first.
    _scores.reset();
    if (deleteAll) {
        for (CMZelmyScreen** screen : {&_matchFlyer, &_unshredFlyer, &_journal, &_map}) {
            if (!*screen)
                continue;
            (*screen)->DeleteScreenObjects();
            (*screen)->ClearScreenCast();
            // The loop holds the addresses of the members, so DisposeScreen also sets each member
            // to null, and a later ShowScreen makes that screen again.
            DisposeScreen(*screen);
        }
        // The cutscene is handled apart from the loop because it has to be stopped before its cast
        // is cleared.
        if (_cutscene) {
            _screens->StopCutscene(_cutscene);
            _cutscene->ClearScreenCast();
            DisposeScreen(_cutscene);
        }
        _panel->RemovePanelSprites();
        // The controller was given pointers to the four pictures, so it goes before them and never
        // works with a deleted one.
        DeleteKept(_logoController);
        for (CastMemberImage** logo : {&_logoDark, &_logoBright, &_logoFlashlight, &_logoBgRestore})
            DeleteKept(*logo);
        _panel->ReleaseSearchUI();
    }
    if (_gameState) {
        // Saved only when the player changed since it was read: the player's own progress was
        // saved at every step.
        const std::u16string current = GetPlayerSaveFile();
        if (_gameState->GetSaveName() != current)
            _gameState->Save();
        _gameState.reset();
    }
    StopMusic();
}

void TheScript::CreateGameObjects()
{
    Cast* cast = GetGameCast();
    _panel->Create(cast, this);
    _music->SetConfig(_musicConfig.get());
    const std::u16string save = GetPlayerSaveFile();
    if (save.empty())
        DebugVar2(-1, u"No saved-game file for the player: nothing will be saved");
    // Noted before the state is made: afterwards _gameState is set in both cases, and the map
    // below could no longer tell a new state from a kept one.
    const bool newState = !_gameState;
    if (newState)
        _gameState = std::make_unique<CZVGameStateData>(this, save);
    // The map comes before the state is read: its buttons decide which searches count. A map
    // kept from an earlier game shows that game's counters (gone with its state): it is built
    // again on this one's.
    if (!_map)
        _map = _screens->MakeMap(this);
    else if (newState)
        _map->DeleteScreenObjects();
    if (_map)
        _map->CreateScreenObjects();
    // This runs for a kept state too, so progress is read from the save file each time a game is
    // built.
    _gameState->Load(save);
    // The slots show the pets found so far, which are known only after the state has been loaded.
    UpdateVehicleSlots();
}

int TheScript::LoadGameResources(bool threaded)
{
    // Returns 0 when an earlier call has already done the work and 1 when this call did it. The
    // steps below also test each object on its own and leave existing ones alone.
    if (GameResourcesLoaded())
        return 0;
    ConfigFile* theme = _framework ? _framework->GetThemeConfig() : nullptr;
    if (!_gameSettings)
        _gameSettings = std::make_unique<TheConfigFile>(threaded);
    if (!_menuDialogConfig)
        _menuDialogConfig = std::make_unique<ConfigFile>(u"cfg/menudialog.cfg", theme, threaded);
    if (!_musicConfig)
        _musicConfig = std::make_unique<ConfigFile>(u"cfg/music.cfg", theme, threaded);
    for (const char16_t* group : kImageGroups)
        ImageResources::Load(group);
    if (!_pets) {
        // The list is filled in a local object and moved into _pets only when it is complete, so
        // _pets is either null or ready for use.
        auto pets = std::make_unique<CPetsInfo>();
        pets->LoadFromFile(CPetsInfo::kFileName);
        for (int i = 0; i < pets->GetCount(); ++i)
            pets->GetPetInfo(i);
        _pets = std::move(pets);
    }
    // The loader for the common images is made in state 8, which may not have run yet or may not
    // run at all before this point, so it can be null.
    if (_loader)
        _loader->StartLoading();
    // Last: the main thread reads none of the above until it sees this.
    _resourcesLoaded.store(true, std::memory_order_release);
    return 1;
}

int TheScript::LoadMenuResources(bool threaded)
{
    ImageResources::Load(u"mainmenuimages");
    if (!_popupConfig)
        _popupConfig = std::make_unique<ConfigFile>(u"cfg/popup.cfg", threaded);
    // Loaded with the menu and not with the game, because ButtonClicked answers the quit button
    // before it tests whether the game resources are there.
    if (!_quitConfig)
        _quitConfig = std::make_unique<ConfigFile>(u"cfg/dquit.cfg", threaded);
    return AnimatedAppScript::LoadMenuResources(threaded);
}

void TheScript::CreateMenuObjects()
{
    AnimatedAppScript::CreateMenuObjects();
    Cast* cast = GetCast();
    // An existing controller means the logo was already built, so a second call adds no second set
    // of pictures.
    if (!cast || _logoController || !_menuConfig)
        return;
    const FrPoint pos = _menuConfig->ValueAsPoint(u"logo", u"pos", FrPoint(0, 0));
    // The patch lies at the logo's own position unless restorepos says otherwise: with pos at 100,
    // 40 and no restorepos, it lands at 100, 40 too.
    const FrPoint restore = _menuConfig->ValueAsPoint(u"logo", u"restorepos", pos);
    auto image = [&](const char16_t* key, const FrPoint& at, int priority) {
        auto* member = new CastMemberImage(cast, key, at.x, at.y, priority, false);
        member->SetName(key);
        // All four pictures start hidden. Only the dark one is shown below; the others wait for
        // the controller's states.
        member->Hide();
        return member;
    };
    _logoBgRestore = image(u"logo_bg_restore", restore, kLogoRestorePriority);
    _logoDark = image(u"logo_dark", pos, kLogoDarkPriority);
    _logoBright = image(u"logo_bright", pos, kLogoBrightPriority);
    _logoFlashlight = image(u"logo_flashlight", pos, kLogoFlashlightPriority);
    _logoDark->Show();
    CLogoController::Logo logo;
    logo.dark = _logoDark;
    logo.bright = _logoBright;
    logo.flashlight = _logoFlashlight;
    logo.backgroundRestore = _logoBgRestore;
    _logoController = new CLogoController(cast, logo);
    // When the cast deletes one of these members it calls Remove on this script, and ForgetKept
    // then clears the matching pointer. Without the listener the pointer would be left dangling.
    for (CastMember* member : std::initializer_list<CastMember*>{_logoBgRestore, _logoDark, _logoBright,
                                                                  _logoFlashlight, _logoController})
        member->SetRemoveListener(this);
}

// ---------------------------------------------------------------------------------------------
// The states

void TheScript::DoState(int state)
{
    // Each state once in the log, however often it runs again.
    if (state != _loggedState) {
        _loggedState = state;
        DebugVar2(0, u"Script state %d", state);
    }
    // The base class acts first. If the game is being torn down by the time it returns, nothing
    // below may touch the game's objects.
    AnimatedAppScript::DoState(state);
    if (_beingDestroyed)
        return;
    // A game state waits out a pause; the framework's states have run already.
    AnimationManager* manager = MainManager();
    if (state >= kLoadGame && manager && manager->PauseMode()) {
        // The state is asked for again after a short wait instead of being run, so its step is put
        // off by the pause and not lost.
        SameState(kPausePollMs);
        return;
    }
    switch (state) {
    case 8:
        // The flag is tested and not _loader, because StopLoader(true) empties that pointer. A
        // later pass through state 8 then makes no second loader.
        if (!_loaderMade) {
            _loaderMade = true;
            _loader = std::make_unique<LoadingThread>(_framework, LoadingThread::kModeImageGroup, true,
                                                      u"cfg/images.cfg", kCommonImages);
            EndLoadingText();
        }
        break;
    case 9: {
        const std::u16string player = CurrentListedPlayer();
        if (player.empty())
            ShowPlayAsDialog(GetGameVariant());
        // The tick count is added so that two runs with the same framework seed still get
        // different random sequences.
        Framework::SetSeed((_framework ? _framework->GetSeed() : 0u) + Ticks::Now());
        if (_logoController)
            _logoController->ChangeState(CLogoController::kBrighten, 1000);
        break;
    }
    case kLoadGame:
        // The main thread stays in this state and looks again every kLoadPollMs until the
        // resources are published, since everything below reads them.
        if (!GameResourcesLoaded()) {
            ShowLoadingText();
            SameState(kLoadPollMs);
            break;
        }
        if (_logoController)
            _logoController->ChangeState(CLogoController::kRest);
        EndLoadingText();
        if (Cast* cast = GetGameCast())
            cast->SetDialogAttachListener(this);
        if (_playerLine && _players)
            _playerLine->SetText(PlayerLineText(CurrentListedPlayer()));
        // The game state and the map have to exist before kPlay, which continues the storyline
        // through _gameState.
        CreateGameObjects();
        if (!_scores) {
            _scores = std::make_unique<TheHighScoresConfigFile>();
            _scores->Read();
        }
        ChangeState(kHideScreens);
        break;
    case kHideScreens:
        HideAllScreens();
        ChangeState(kFadeIn);
        break;
    case kFadeIn:
        if (Cast* cast = GetGameCast())
            cast->DeleteBackground();
        if (manager)
            manager->SetFadePriority(3);
        // No state change is asked for here. The fade ends with a screen cue, and Cue moves the
        // script on to the next state.
        FadeScreen(true, kFadeInMs);
        break;
    case kFadedIn:
        ChangeState(kPlay);
        break;
    case kPlay: {
        // With no current screen set, the first screen opened in this game makes SaveScreenState
        // do nothing, instead of saving a screen left from an earlier game.
        _screenType = kNoScreen;
        const int hack = GetDeveloperSwitch();
        if (hack == kNormalPlay) {
            if (_gameState)
                _gameState->ContinueStoryline();
        } else if (hack == kMatchFlyerHack) {
            ShowMatchFlyerScreen(true);
        } else if (hack == kUnshredFlyerHack) {
            ShowUnshredFlyerScreen(true);
        } else if (!_diagnostics->PlayNextScriptedSearch(hack)) {
            // Nothing opened: play would stay on the loading picture.
            DebugVar2(0, u"WARNING: the scripted search order has no search to play: the storyline goes on");
            if (_gameState)
                _gameState->ContinueStoryline();
        }
        break;
    }
    case kNewGame:
        StopLoader(false);
        // Set while the delayed change is pending, so that ChangeStateSound lets no late request
        // through and Resume starts no fade.
        _leaving = true;
        ChangeState(17, kLeaveDelayMs);
        ChangeStateLock(true);
        break;
    case kBackToMenu:
        // Done while _screenType still names the open screen, because that is how SaveScreenState
        // finds what to save.
        SaveScreenState();
        StopLoader(false);
        SetGameVariant(-1);
        _leaving = true;
        ChangeState(18, kLeaveDelayMs);
        ChangeStateLock(true);
        ShowLoadingSplash(false);
        if (_logoController)
            _logoController->ChangeState(CLogoController::kBrighten, 1000);
        break;
    case kEnterSearch:
        EnterSearchScreen();
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------------------------
// Screens

CMZelmyScreen* TheScript::GetScreen(int type) const
{
    switch (type) {
    case kJournalScreen:
        return _journal;
    case kMapScreen:
        return _map;
    case kSearchScreen:
        // There can be many cached searches but only one current one. This is null until a search
        // has been entered and again after ReleaseSearchScreens.
        return _currentSearch;
    case kCutsceneScreen:
        return _cutscene;
    case kMatchFlyerScreen:
        return _matchFlyer;
    case kUnshredFlyerScreen:
        return _unshredFlyer;
    default:
        return nullptr;
    }
}

MapScreenLink* TheScript::GetMapScreen() { return _screens->AsMap(_map); }

void TheScript::HideAllScreens()
{
    // The loading picture goes up first, so it already covers the view while the screens behind it
    // are hidden and swapped.
    ShowLoadingSplash(true);
    StopScreenMusic();
    Channel::StopAll();
    // The menu button is not in this list; ButtonClicked ignores it by itself while the loading
    // picture is up.
    for (int id : {CLeftPanel::kMapButton, CLeftPanel::kShelterButton, CLeftPanel::kHintButton})
        _panel->EnableButton(id, false);
    // Every screen is hidden, not just the one named by _screenType. Of the cached searches only
    // the current one needs it: OpenSearch comes through here before another search takes its
    // place.
    for (CMZelmyScreen* screen : {_matchFlyer, _unshredFlyer, _journal, _map, _currentSearch, _cutscene}) {
        if (!screen)
            continue;
        screen->GroupShow(false);
        screen->SetScreenActive(false);
    }
}

void TheScript::SaveScreenState()
{
    // Only the map and the match flyer have state to save; for the other types this does nothing.
    // Callers must call it before they change _screenType, or the wrong screen is looked at.
    if (_screenType == kMapScreen)
        _screens->SaveState(_map);
    else if (_screenType == kMatchFlyerScreen)
        _screens->SaveState(_matchFlyer);
}

CMZelmyScreen* TheScript::ShowScreen(int type, CMZelmyScreen*& screen,
                                     CMZelmyScreen* (GameScreens::*make)(GameScriptLink*))
{
    HideAllScreens();
    SaveScreenState();
    _prevScreenType = _screenType;
    _screenType = type;
    // The slot is a reference to the member, so a screen made here is kept for next time. A null
    // make means the screen may not be made here, as with the map, and an empty slot then gives a
    // null result.
    if (!screen && make)
        screen = (_screens.get()->*make)(this);
    if (!screen)
        return nullptr;
    // Made again after a screen took its own objects down.
    screen->CreateScreenObjects();
    // The screen is shown but not yet active. That is left to the caller, which can refresh or
    // restart it first.
    screen->GroupShow(true);
    return screen;
}

void TheScript::ShowJournalScreen(bool refresh)
{
    CMZelmyScreen* screen = ShowScreen(kJournalScreen, _journal, &GameScreens::MakeJournal);
    if (!screen)
        return;
    // The refresh comes before the screen is made active, so the journal starts with current
    // contents.
    if (refresh)
        _screens->Refresh(screen);
    screen->SetScreenActive(true);
    screen->ChangeState(1);
    PlayScreenMusic(u"journal");
}

void TheScript::ShowMapScreen(bool refresh)
{
    // The map is made with the game state, never here.
    CMZelmyScreen* screen = ShowScreen(kMapScreen, _map, nullptr);
    if (!screen) {
        DebugVar2(-1, u"ShowMapScreen: there is no map");
        return;
    }
    if (refresh)
        _screens->Refresh(screen);
    screen->ChangeState(1);
    screen->SetScreenActive(true);
    PlayScreenMusic(u"map");
}

void TheScript::ShowCutsceneScreen(bool restart)
{
    CMZelmyScreen* screen = ShowScreen(kCutsceneScreen, _cutscene, &GameScreens::MakeCutscene);
    if (!screen)
        return;
    if (restart)
        _screens->Restart(screen);
    // Unlike the other Show methods, this one starts no screen music; HideAllScreens has already
    // stopped the previous piece.
    screen->SetScreenActive(true);
    screen->ChangeState(1);
}

void TheScript::SetCutscene(const std::u16string& items)
{
    // The items reach the screen only if it exists, so ShowCutsceneScreen has to have made it
    // before this call; earlier items are dropped.
    if (_cutscene)
        _screens->SetCutscene(_cutscene, items);
}

void TheScript::ShowMatchFlyerScreen(bool newRound)
{
    CMZelmyScreen* screen = ShowScreen(kMatchFlyerScreen, _matchFlyer, &GameScreens::MakeMatchFlyer);
    if (!screen)
        return;
    if (newRound)
        _screens->Restart(screen);
    screen->ChangeState(1);
    screen->SetScreenActive(true);
    PlayScreenMusic(u"match_the_flyer");
}

void TheScript::ShowUnshredFlyerScreen(bool restart)
{
    CMZelmyScreen* screen = ShowScreen(kUnshredFlyerScreen, _unshredFlyer, &GameScreens::MakeUnshredFlyer);
    if (!screen)
        return;
    if (restart)
        _screens->Restart(screen);
    screen->ChangeState(1);
    screen->SetScreenActive(true);
    PlayScreenMusic(u"unshred_the_flyer");
}

void TheScript::OpenSearch(const std::u16string& location, int number, bool replay)
{
    // The search is not built here. The request is stored and carried out in the kEnterSearch
    // state, so the loading picture is already up when the screen is made.
    HideAllScreens();
    _pendingSearch.location = location;
    _pendingSearch.number = number;
    _pendingSearch.replay = replay;
    // EnterSearchScreen puts this state back. A search opened during kPlay leaves the script in
    // kPlay again, and kEnterSearch is only passed through.
    _pendingSearch.returnState = GetState();
    ChangeState(kEnterSearch);
}

void TheScript::EnterSearchScreen()
{
    SetState(_pendingSearch.returnState);
    SaveScreenState();
    // The same order as in ShowScreen: the old screen is saved first, then the type is remembered,
    // then it is replaced.
    _prevScreenType = _screenType;
    _screenType = kSearchScreen;
    CMZelmyScreen* screen =
        GetSearchScreenObject(_pendingSearch.location, _pendingSearch.number, _pendingSearch.replay);
    if (!screen) {
        // Nothing to show: the player is not left behind the loading picture.
        DebugVar2(-1, u"The search %s:%d cannot be made; the map is shown", _pendingSearch.location,
                  _pendingSearch.number);
        ShowMapScreen(true);
        return;
    }
    _currentSearch = screen;
    screen->ChangeState(1);
    screen->SetScreenActive(true);
}

CMZelmyScreen* TheScript::GetSearchScreenObject(const std::u16string& location, int number, bool replay)
{
    // The replay flag is part of the key, so the first play and the replay of one search are two
    // separate screens with their own progress.
    const SearchKey key(location, number, replay);
    auto it = _searchCache.find(key);
    if (it != _searchCache.end())
        return it->second;
    CMZelmyScreen* screen = _screens->MakeSearch(this, location, number, replay);
    // A failed attempt is not cached, so the next request for the same search tries again.
    if (!screen)
        return nullptr;
    // It waits outside every cast until it is shown.
    if (Cast* cast = screen->GetCast())
        cast->Remove(screen, true);
    // The cache keeps the screen until ReleaseSearchScreens. Callers get a plain pointer and must
    // not delete it.
    _searchCache[key] = screen;
    return screen;
}

SearchScreenLink* TheScript::GetSearchScreen(const std::u16string& location, int number, bool replay)
{
    // Makes and caches the screen when it is missing; FindSearchScreen is the one to use when a
    // lookup must not create anything.
    return _screens->AsSearch(GetSearchScreenObject(location, number, replay));
}

SearchScreenLink* TheScript::FindSearchScreen(const std::u16string& location, int number, bool replay)
{
    // A pure lookup: a search that was never made gives null, and the cache stays as it is.
    auto it = _searchCache.find(SearchKey(location, number, replay));
    return it == _searchCache.end() ? nullptr : _screens->AsSearch(it->second);
}

void TheScript::ReleaseSearchScreens()
{
    std::map<SearchKey, CMZelmyScreen*> cache;
    // The member is emptied before any screen is taken down, so a lookup made during the teardown
    // finds nothing, and no change to the cache can disturb the loop.
    cache.swap(_searchCache);
    // It points at one of the cached screens and would dangle once that screen is gone.
    _currentSearch = nullptr;
    for (auto& entry : cache) {
        CMZelmyScreen* screen = entry.second;
        screen->SetScreenActive(false);
        screen->DeleteScreenObjects();
        screen->ClearScreenCast();
        DisposeScreen(screen);
    }
}

void TheScript::DisposeScreen(CMZelmyScreen*& screen)
{
    if (!screen)
        return;
    CMZelmyScreen* going = screen;
    // The caller's slot is cleared before the screen is switched off, so code that runs as a
    // result already sees that there is no screen.
    screen = nullptr;
    going->SetScreenActive(false);
    Cast* cast = GetGameCast();
    // With no cast to hand the screen to, it is deleted on the spot.
    if (!cast) {
        delete going;
        return;
    }
    // Through the main cast: it goes at the end of the frame, whatever still runs now.
    cast->Add(going);
    // From here the cast owns the screen and deletes it when the removal is carried out. A cached
    // search waits outside every cast, which is why it is added just above before it is removed.
    going->DeleteOnRemovedFromCast(true);
    cast->Remove(going, false);
}

// ---------------------------------------------------------------------------------------------
// The common search interface

void TheScript::ShowLoadingSplash(bool show) { _panel->ShowLoadingSplash(show); }
void TheScript::ShowSearchUi(bool show) { _panel->ShowSearchUI(show); }
void TheScript::EnableSearchUiButton(int id, bool enabled) { _panel->EnableButton(id, enabled); }

void TheScript::SetSearchUiButtonListener(int id, ButtonListener* listener)
{
    if (CastMemberButton* button = _panel->GetButton(id))
        button->SetButtonListener(listener);
}
void TheScript::AddVehiclePet(const std::u16string& petId) { _panel->AddVehiclePet(petId); }

void TheScript::UpdateVehicleSlots()
{
    // Pets found in the cached searches are gathered apart from those in the game state. One pet
    // can appear twice here, since a first play and a replay have separate screens.
    std::vector<std::u16string> searchPets;
    for (const auto& entry : _searchCache)
        if (SearchScreenLink* search = _screens->AsSearch(entry.second))
            for (const std::u16string& pet : search->GetFoundPets())
                searchPets.push_back(pet);
    // Stands in for the found pets while there is no game state; being static, it outlives the
    // call that uses it.
    static const std::vector<std::u16string> none;
    _panel->UpdateVehicleSlots(_gameState ? _gameState->GetFoundPets() : none, searchPets);
}

// ---------------------------------------------------------------------------------------------
// Music

void TheScript::PlayScreenMusic(const std::u16string& section) { _music->PlayScreenMusic(section); }
void TheScript::StopScreenMusic() { _music->StopScreenMusic(); }
void TheScript::StopMusic() { _music->StopMusic(); }

// ---------------------------------------------------------------------------------------------
// Diagnostics

void TheScript::PlayNextScriptedSearch() { _diagnostics->PlayNextScriptedSearch(GetDeveloperSwitch()); }

void TheScript::CollectSearchDiagnostics(CSearchScreen* screen)
{
    if (!screen)
        return;
    CGameDiagnostics::SearchRecord record;
    record.location = screen->GetLocation();
    record.number = screen->GetSearchNumber();
    for (CSearchScreenItem* item : screen->GetItems()) {
        // The clue key names the item, or the item's own name where the key is empty. The items
        // and clues lists grow together, so the same index in both means the same item.
        record.items.push_back(item->GetClueKey().empty() ? item->GetName() : item->GetClueKey());
        record.clues.push_back(item->IsClue());
    }
    record.pets = screen->GetPetIds();
    _diagnostics->CollectSearchDiagnostics(record);
}

// ---------------------------------------------------------------------------------------------
// Dialogs

void TheScript::DeleteKeptMember(CastMember* going)
{
    if (!going)
        return;
    // The listener comes off first, so the deletion does not come back through Remove and
    // ForgetKept. The pointer was passed by value, so this method cannot clear the caller's copy.
    going->SetRemoveListener(nullptr);
    if (Cast* cast = going->GetCast())
        cast->SafeDelete(going);
    else if (Cast* any = GetGameCast())
        any->SafeDelete(going); // in no cast: deleted now; queued somewhere: flagged
    else
        delete going;
}

void TheScript::ForgetKept(CastMember* member)
{
    // Reached when a cast deletes a member by itself, for example a dialog that has closed. Only
    // addresses are compared, so a member that is not kept here changes nothing.
    for (CastMember** kept : {&_menuDialog, &_popup, &_quitDialog, &_highScoresDialog})
        if (*kept == member)
            *kept = nullptr;
    if (member == _logoController) {
        _logoController = nullptr;
        return;
    }
    for (CastMemberImage** logo : {&_logoDark, &_logoBright, &_logoFlashlight, &_logoBgRestore}) {
        if (*logo != member)
            continue;
        // The controller still runs and has its own pointer to the picture, so it is told to drop
        // that before the picture is gone.
        if (_logoController)
            _logoController->Forget(member);
        *logo = nullptr;
    }
}

void TheScript::Remove(CastMember* member, bool deleting)
{
    // A member that is only taken out of its cast still exists, so its pointer is kept; only a
    // deletion clears it.
    if (deleting)
        ForgetKept(member);
    AnimatedAppScript::Remove(member, deleting);
}

void TheScript::Resume(bool withMusic)
{
    if (_framework)
        _framework->UnPauseGame(withMusic);
    if (withMusic)
        Music::Resume();
    // The fade tells no one when it ends: a screen cue would move the game's state on.
    if (!_leaving) {
        // The fade time is held at 1 or more: a screenFadeTime of 0 gives 1. While there are no
        // game settings, 500 is used.
        if (AnimationManager* manager = MainManager())
            manager->FadeTo(255, static_cast<unsigned>(std::max(1, _gameSettings ? _gameSettings->screenFadeTime : 500)),
                            nullptr, false);
    }
}

void TheScript::ShowDialog(CastMemberDialog* dialog, bool modal, int openMs)
{
    dialog->SetFadeInTime(openMs);
    dialog->Show(0, 0, -1, -1, false);
    // Showing takes the modality the dialog had when it last closed: it is set afterwards.
    dialog->SetModeless(!modal);
}

void TheScript::DisposeDialogs()
{
    if (Cast* cast = GetCast())
        cast->ForceDialogsDispose(false);
}

CastMember* TheScript::ShowPopup(const std::u16string& section, int dialogId, bool modal, int x, int y,
                                 bool overDialog)
{
    // There is only one popup at a time. The old one goes even if the new one then cannot be made
    // and null is returned.
    DeleteKept(_popup);
    Cast* cast = GetCast();
    if (!_popupConfig || !cast)
        return nullptr;
    auto* popup = new CZVMessagePopup(_popupConfig.get(), cast, dialogId, this);
    popup->Init(_popupConfig.get(), section);
    // This branch differs from ShowDialog only in the last argument of Show, which is true for a
    // popup opened on top of another dialog.
    if (overDialog) {
        popup->SetFadeInTime(CZVMessagePopup::kOpenMs);
        popup->Show(0, 0, -1, -1, true);
        popup->SetModeless(!modal);
    } else {
        ShowDialog(popup, modal, CZVMessagePopup::kOpenMs);
    }
    // Only -1 for both leaves the popup where Show put it. With x at 50 and y at -1 it is still
    // moved, and Move gets the -1 as it stands.
    if (x != -1 || y != -1)
        popup->Move(x, y, true);
    popup->SetRemoveListener(this);
    _popup = popup;
    return popup;
}

void TheScript::ShowMessage(const std::u16string& section)
{
    // Its OK closes it; the answer needs nothing more.
    if (!ShowPopup(section, kPlayerMessage, false))
        DebugVar2(-1, u"Message %s could not be shown", section);
}

CastMember* TheScript::OpenEndMatchDialog(CMZelmyScreen* owner, int type, ConfigFile* config)
{
    Cast* cast = GetCast();
    if (!cast || !config)
        return nullptr;
    // This dialog is not kept in a member and gets no remove listener: the caller holds the
    // pointer and gives it back through CloseEndMatchDialog.
    auto* dialog = new EndMatchDialog(type, owner, config, cast, kEndMatchDialogId, nullptr, nullptr);
    dialog->Init(config, u"dialog");
    dialog->Show(0, 0, -1, -1, false);
    return dialog;
}

void TheScript::CloseEndMatchDialog(CastMember* dialog) { DeleteKeptMember(dialog); }

void TheScript::ShowHighScoresDialog()
{
    DeleteKept(_highScoresDialog);
    // The table can be missing here, because the kLoadGame state normally reads it and
    // DeleteGameObjects frees it.
    if (!_scores) {
        _scores = std::make_unique<TheHighScoresConfigFile>();
        _scores->Read();
    }
    Cast* cast = GetCast();
    if (!cast)
        return;
    auto* dialog = new TheHighScoresDialog(_scores.get(), cast, kHighScoresDialog, _scores->GetDialogAttributes(),
                                           this, _highScoresMode);
    ShowDialog(dialog, false, kOpenMs);
    dialog->SetRemoveListener(this);
    _highScoresDialog = dialog;
}

void TheScript::ShowOptions()
{
    ConfigFile* theme = _framework ? _framework->GetThemeConfig() : nullptr;
    // Read anew at each opening and put in place before the base class opens the dialog. When the
    // in-game menu asks for it, TimedForMenu takes the reading time out of the menu's timing.
    _descriptions[MenuDialogs::kOptions] = std::make_unique<ConfigFile>(u"cfg/doptions.cfg", theme);
    AnimatedAppScript::ShowOptions();
}

void TheScript::ShowRules()
{
    ConfigFile* theme = _framework ? _framework->GetThemeConfig() : nullptr;
    _descriptions[MenuDialogs::kRules] =
        _menuDialogs->LoadDescription(MenuDialogs::kRules, u"cfg/drules.cfg", theme, false);
    AnimatedAppScript::ShowRules();
}

bool TheScript::PlayAsDialogClosed(bool chosen, const std::u16string& name)
{
    // The base class may change the current player, so the name is taken before and after the
    // call. Both are empty when there is no player list, which counts as no change.
    const std::u16string before = _players ? _players->GetCurrentPlayer() : u"";
    const bool result = AnimatedAppScript::PlayAsDialogClosed(chosen, name);
    const std::u16string now = _players ? _players->GetCurrentPlayer() : u"";
    // The state still carries the save name it was made with, so this Save goes to the old
    // player's file. With the state gone, CreateGameObjects makes a new one and rebuilds the map
    // on it.
    if (now != before && _gameState) {
        // The old player's progress is kept; the new player's is read when play starts.
        _gameState->Save();
        _gameState.reset();
    }
    return result;
}

void TheScript::DeletedPlayer(const std::u16string& name)
{
    AnimatedAppScript::DeletedPlayer(name);
    CPlayerFiles::DeleteSaves(GetSaveFolder(), name);
    // Deleting some other player touches only that player's files; the current game goes on.
    if (!_players || _players->GetCurrentPlayer() != name)
        return;
    // The deleted player is no longer the current one, and their state is never saved again.
    _players->SetCurrentPlayer(u"");
    UsePlayer(u"", u"");
    _gameState.reset();
}

void TheScript::ButtonClicked(int id, int value)
{
    // Answered before the base class and before the resource test, and the return keeps the click
    // from both. Quitting therefore works while the game is still loading.
    if (id == kQuitButton) {
        DeleteKept(_quitDialog);
        GameSounds::Play(u"AU_DIALOG_SELECT");
        Cast* cast = GetCast();
        if (!cast || !_quitConfig)
            return;
        auto* dialog = new QuitDialog(_framework, this, _quitConfig.get(), cast, kQuitDialog, nullptr, nullptr);
        dialog->Init(_quitConfig.get(), u"dialog");
        ShowDialog(dialog, false, kOpenMs);
        dialog->SetRemoveListener(this);
        _quitDialog = dialog;
        return;
    }
    // A start button without a listed player opens the player dialog instead, and the base class
    // does not see that click.
    if (id >= 1 && id <= kMaxStartButtons) {
        const std::u16string player = CurrentListedPlayer();
        if (player.empty()) {
            ShowPlayAsDialog(id);
            return;
        }
    }
    AnimatedAppScript::ButtonClicked(id, value);
    // The panel buttons below work on screens and configs that exist only once the resources are
    // loaded.
    if (!GameResourcesLoaded())
        return;
    switch (id) {
    case CLeftPanel::kMenuButton: {
        // The menu does not open during a screen change; the loading picture marks that time.
        if (_panel->IsLoadingSplashVisible())
            return;
        // A search that is on screen but not in play cannot be interrupted by the menu either.
        if (_screenType == kSearchScreen && !_screens->IsSearchInPlay(_currentSearch))
            return;
        SaveScreenState();
        Music::Pause();
        GameSounds::Play(u"AU_DIALOG_SELECT");
        DeleteKept(_menuDialog);
        Cast* cast = GetCast();
        if (!cast || !_menuDialogConfig)
            return;
        auto* menu = new MenuDialog(_menuDialogConfig.get(), cast, kInGameMenu, this);
        menu->Init(_menuDialogConfig.get(), u"dialog");
        ShowDialog(menu, true, kOpenMs);
        menu->SetRemoveListener(this);
        _menuDialog = menu;
        break;
    }
    case CLeftPanel::kShelterButton:
        SaveScreenState();
        GameSounds::Play(u"AU_DIALOG_SELECT");
        ShowJournalScreen(true);
        break;
    case CLeftPanel::kMapButton: {
        GameSounds::Play(u"AU_DIALOG_SELECT");
        // With cheats active and left Ctrl held, the map button goes to the next scripted search,
        // as it does whenever a developer switch is set. A framework that is not a TheGame gives
        // null here, which means no cheat.
        auto* game = dynamic_cast<TheGame*>(_framework);
        const bool cheat = game && game->CheatActive() && game->LeftCtrlHeld();
        if (cheat || GetDeveloperSwitch() != kNormalPlay)
            PlayNextScriptedSearch();
        else
            ShowMapScreen(true);
        break;
    }
    default:
        break;
    }
}

void TheScript::Cue(CastMember* member, int cue, int value)
{
    AnimatedAppScript::Cue(member, cue, value);
    // The end of any screen fade moves a game state on, for example from kFadeIn to kFadedIn.
    // States below kLoadGame are left to the base class. A fade that must not advance the game
    // therefore has to send no cue, as in Resume.
    if (GetState() >= kLoadGame && (cue == CUE_SCREEN_FADED_IN || cue == CUE_SCREEN_FADED_OUT))
        ChangeState();
}

void TheScript::Cue(CastMember* member, int cue, const std::u16string& text)
{
    AnimatedAppScript::Cue(member, cue, text);
    if (cue == CGameMusic::kMusicCue)
        _music->OnMusicCue();
}

void TheScript::ChangeStateSound(int state, int delay)
{
    // Once the player is leaving the game, late requests are dropped, so that they cannot replace
    // the pending change to state 17 or 18.
    if (_leaving)
        return;
    ChangeState(state, delay);
}

void TheScript::DialogButtonClicked(int dialogId, int itemId, int button)
{
    AnimatedAppScript::DialogButtonClicked(dialogId, itemId, button);
    const bool yes = itemId == kYes;
    switch (dialogId) {
    case kHighScoresDialog:
        GameSounds::Play(u"AU_DIALOG_SELECT");
        // Asked over the table as its child: on top of it (the click lifts the table and sets
        // it back afterwards, above a question of its own priority), and the table takes its
        // buttons back once answered.
        if (itemId == TheHighScoresDialog::kClearButton)
            ShowPopup(u"clearhighscoresconfirmation", kClearScoresConfirmation, true, -1, -1, true);
        break;
    case kInGameMenu:
        GameSounds::Play(u"AU_DIALOG_SELECT");
        switch (itemId) {
        case 1:
            // The menu is closed before the question opens, but the pause stays until the question
            // is answered; its own case below then calls Resume.
            DisposeDialogs();
            ShowPopup(u"mainmenuconfirmation", kMenuConfirmation, false);
            break;
        case 2:
            DisposeDialogs();
            TimedForMenu([this] { ShowOptions(); });
            break;
        case 3:
            DisposeDialogs();
            TimedForMenu([this] { ShowRules(); });
            break;
        case 4:
            DisposeDialogs();
            ShowHighScoresDialog();
            break;
        case 5:
            DisposeDialogs();
            ShowPopup(u"newgameconfirmation", kNewGameConfirmation, false);
            break;
        case 6:
            // Nothing opens after this item, so the pause ends here. The confirmations end it when
            // they are answered, the rules and the high scores when they are detached.
            Resume(true);
            break;
        case 7:
            DisposeDialogs();
            ShowPopup(u"quitconfirmation", kQuitConfirmation, false);
            break;
        default:
            break;
        }
        break;
    case kQuitConfirmation:
        GameSounds::Play(u"AU_DIALOG_SELECT");
        // A yes unpauses without the music; any other answer brings the music back and play goes
        // on.
        Resume(!yes);
        if (yes)
            ChangeState(21);
        break;
    case kNewGameConfirmation:
        GameSounds::Play(u"AU_DIALOG_SELECT");
        // Called before _leaving is set, so the picture fades back in even when the answer is yes.
        Resume(true);
        if (yes) {
            _leaving = true;
            ChangeState(kNewGame);
            ChangeStateLock(true);
        }
        break;
    case kMenuConfirmation:
        GameSounds::Play(u"AU_DIALOG_SELECT");
        if (yes) {
            // Set before Resume, the other way round from the new game case, so that Resume leaves
            // out its fade on the way to the menu.
            _leaving = true;
            ChangeState(kBackToMenu);
            ChangeStateLock(true);
            Resume(false);
        } else {
            Resume(true);
        }
        break;
    case kClearScoresConfirmation:
        GameSounds::Play(u"AU_DIALOG_SELECT");
        // The table may have closed before the answer came. The cast of a null pointer gives null,
        // and nothing is cleared.
        if (yes)
            if (auto* dialog = dynamic_cast<TheHighScoresDialog*>(_highScoresDialog))
                dialog->ClearScores();
        break;
    case kPlayerMessage:
        DeleteKept(_popup);
        break;
    default:
        break;
    }
}

void TheScript::TimedForMenu(const std::function<void()>& open)
{
    GameTime* clock = GetGameTime();
    const unsigned before = clock ? static_cast<unsigned>(clock->Time()) : 0;
    open();
    // The time the opening took (reading a dialog's files) does not count against the menu's
    // own timing.
    const unsigned after = clock ? static_cast<unsigned>(clock->Time()) : 0;
    // If the clock read 5000 before and 5120 after, the menu's pause times are moved by 120.
    // Nothing happens without a clock, where both are 0, or when the menu dialog has already gone.
    if (_menuDialog && after > before)
        _menuDialog->AdjustPauseTimes(after - before);
}

void TheScript::DialogDetached(CastMember*, int dialogId, bool)
{
    // These dialogs end the pause whenever they are detached, however they were closed, since
    // their cases in DialogButtonClicked, where there are any, do not call Resume.
    if (dialogId == kQuitDialog || dialogId == kRulesDialog || dialogId == kHighScoresDialog)
        Resume(true);
}

void TheScript::OnKeyDown(CastMember*, SDLKey, SDLMod, unsigned short, bool, std::u16string)
{
    GameSounds::Play(u"AU_ANSWER_KEY_CLICK");
}
