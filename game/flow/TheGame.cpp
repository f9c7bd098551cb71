#include "game/flow/TheGame.h"

#include "game/flow/GameScreens.h"

#include <algorithm>
#include <ctime>
#include <filesystem>

#include "core/ConfigFile.h"
#include "core/ConfigFileGame.h"
#include "core/NumberConvert.h"
#include "core/Rand15.h"
#include "core/Registry.h"
#include "core/TextConvert.h"
#include "dialogs/CastMemberDialog.h"
#include "game/flow/GameSounds.h"
#include "game/flow/TheScript.h"
#include "game/images/GameImageHook.h"
#include "graphics/Canvas.h"
#include "graphics/Image.h"
#include "graphics/ImageResource.h"
#include "shell/Application.h"
#include "sprites/AnimationManager.h"
#include "sprites/CastMemberCursor.h"

TheGame* TheGame::_game = nullptr;

namespace {

constexpr int kZ = 122;
constexpr int kModLeftShift = 1;
constexpr int kModLeftCtrl = 64;
constexpr int kModRightCtrl = 128;
constexpr int kModLeftAlt = 256;
constexpr int kCheatMods = kModLeftCtrl | kModLeftShift | kModLeftAlt;

// The installation's folder as the registry keeps it: an 8-bit path of at most 260 characters.
constexpr size_t kMaxInstallPath = 260;

int NumberOf(ConfigFile& file, const char16_t* section, const char16_t* key, double def)
{
    return NumberConvert::TruncateToInt(file.Value(section, key, def));
}

} // namespace

TheGame::TheGame()
{
    CastMemberDialog::EnableAlphaBlendedDialogBackgrounds(true);
    DebugRaw(kNotice);
    Debug::SetProductVersion(kVersion);
    SetName(kTitle);
    Debug::SetProductName(kTitle);
    Debug::SetProductNameShort(kShortName);
    SetTitle(kTitle, kIcon);
    Debug::ShowFastFailure(false);
    _game = this;
}

TheGame::~TheGame()
{
    // Every member of every cast is deleted once, by its cast; the script's screens go first
    // through the script, while the casts they belong to still exist. Its loaders reach it
    // through this object: they are done first.
    if (_script)
        _script->WaitOnThreads();
    if (_animationManager && _animationManager->GetScript() == _script.get())
        _animationManager->SetScript(nullptr);
    if (GetScript() == _script.get())
        SetScript(nullptr);
    _script.reset();
}

bool TheGame::OnInit(int argc, char** argv)
{
    Application::AllowDropShadows(true);
    if (!Framework::OnInit(argc, argv))
        return false;
    CreateScript();
    WriteRegistryValues();
    return true;
}

void TheGame::CreateScript()
{
    AnimationManager* screen = GetMainAnimationManager();
    if (!screen)
        return;
    _script = std::make_unique<TheScript>(this, screen->GetGameTime());
    SetScript(_script.get());
    screen->SetScript(_script.get());
    screen->SetMasterInput(true);
}

void TheGame::WriteRegistryValues()
{
    Registry* registry = GetRegistry();
    if (!registry)
        return;
    // The values go under the key only: when it cannot be opened or made, nothing is written.
    if (!registry->SetKey(kRegistryKey, true) || !registry->KeyExists(kRegistryKey))
        return;
    if (!registry->ValueExists(u"InstallDir")) {
        std::error_code ec;
        std::string folder = std::filesystem::current_path(ec).string();
        if (folder.size() > kMaxInstallPath)
            folder.resize(kMaxInstallPath);
        registry->WriteString(u"InstallDir", TextConvert::FromUtf8(folder));
    }
    if (!registry->ValueExists(u"RandomSeed")) {
        Rand15::Seed(static_cast<unsigned>(std::time(nullptr)));
        registry->WriteInt(u"RandomSeed", Rand15::Next() + 1);
    }
}

void TheGame::OnExit() { Framework::OnExit(); }
void TheGame::DoIt()
{
    Framework::DoIt();
    // The frame that first shows the main menu (its logo comes with the menu's objects), in the
    // log at once: the start-up benchmark measures the program's start to this line.
    if (!_menuFrameLogged && _script && _script->GetLogoController()) {
        _menuFrameLogged = true;
        DebugVar2(0, u"First frame of the main menu");
        Debug::DebugFlush();
    }
}

void TheGame::OnInputFocus()
{
    Framework::OnInputFocus();
    if (!(_animationManager && _animationManager->PauseButtonPressed()))
        UnPauseGame(true);
}

void TheGame::OnInputBlur()
{
    Framework::OnInputBlur();
    if (!(_animationManager && _animationManager->PauseMode()))
        PauseGame(true, false);
}

void TheGame::OnKeyDown(SDLKey key, SDLMod mod, Uint16 unicode)
{
    Framework::OnKeyDown(key, mod, unicode);
    switch (key) {
    case SDLK_LCTRL:
        _leftCtrl = true;
        break;
    case SDLK_LSHIFT:
        _leftShift = true;
        break;
    case SDLK_LALT:
        _leftAlt = true;
        break;
    default:
        break;
    }
    const int mods = static_cast<int>(mod);
    if (!_cheat) {
        // The event's own modifiers: the left-hand keys only.
        if (key == kZ && (mods & kCheatMods) == kCheatMods) {
            GameSounds::Play(u"AU_CHEAT_SOUND");
            _cheat = true;
        }
        return;
    }
    if (key >= SDLK_1 && key <= SDLK_4 && (mods & (kModLeftCtrl | kModRightCtrl)))
        GameSounds::Play(u"AU_CHEAT_SOUND");
}

void TheGame::OnKeyUp(SDLKey key, SDLMod mod, Uint16 unicode)
{
    Framework::OnKeyUp(key, mod, unicode);
    if (key == SDLK_LCTRL)
        _leftCtrl = false;
    else if (key == SDLK_LSHIFT)
        _leftShift = false;
    else if (key == SDLK_LALT)
        _leftAlt = false;
}

std::u16string TheGame::GetGameName() { return kTitle; }

void TheGame::AudioFocus(bool focus)
{
    // A window that gets the focus back during the player's own pause stays silent.
    if (focus && _animationManager && _animationManager->PauseButtonPressed())
        return;
    Framework::AudioFocus(focus);
}

void TheGame::CreateCursors(ConfigFile* splash, Cast* cast)
{
    if (!splash)
        return;
    const bool perPixel = NumberOf(*splash, u"background", u"cursorsuseperpixelalpha", 0.0) != 0;
    const std::u16string file = splash->Value(u"arrowcursor", u"img", u"NoDefault").Text();
    const int frames = std::max(1, NumberOf(*splash, u"arrowcursor", u"frames", 1.0));
    auto* grid = new ImageResource(file, frames, 1, perPixel ? Canvas::PerPixelFormat() : nullptr, true, false);
    grid->AllowImageDelete(true);
    auto* arrow = new Image(grid, 0, 0, true, false);
    const FrPoint hot = splash->ValueAsPoint(u"arrowcursor", u"hotspot", FrPoint(0, 0));
    auto loopDelay = [&](const char16_t* section) { return NumberOf(*splash, section, u"loopdelay", 32.0); };
    if (_cursor == _ownCursor.get())
        _cursor = nullptr;
    _ownCursor.reset();
    // One picture for every pointer: the hand and the wait pointer show the arrow too.
    _ownCursor = std::make_unique<CastMemberCursor>(cast, arrow, hot, nullptr, FrPoint(0, 0), nullptr, FrPoint(0, 0),
                                                    loopDelay(u"arrowcursor"), loopDelay(u"handcursor"),
                                                    loopDelay(u"waitcursor"));
    _ownCursor->SetName(u"cursor");
    _cursor = _ownCursor.get();
    if (!CursorVisible())
        _cursor->Hide();
}

int TheGame::LoadGameResources(bool threaded) { return _script ? _script->LoadGameResources(threaded) : 0; }

int TheGame::GetAudioBufferSize()
{
    const int size = _gameConfig ? NumberOf(*_gameConfig, u"game", u"audiobuffersize", -1.0) : -1;
    return size > 0 ? size : kDefaultAudioBuffer;
}

int TheGame::GetCPUThreshold() { return kCpuThreshold; }

SDL_Surface* TheGame::LoadURIAsSDLSurface(const std::u16string& text) { return GameImageHook::LoadURI(this, text); }
