#include "shell/Framework.h"

#include <SDL/SDL_mixer.h>
#include <SDL/SDL_ttf.h>

#include <algorithm>

#include "core/Audio.h"
#include "core/Channel.h"
#include "core/ConfigFile.h"
#include "core/ConfigFileGame.h"
#include "core/Music.h"
#include "core/NumberConvert.h"
#include "core/Rand15.h"
#include "core/Sound.h"
#include "graphics/Canvas.h"
#include "graphics/Font.h"
#include "shell/Script.h"
#include "sprites/AnimationManager.h"
#include "sprites/Cast.h"
#include "sprites/CastMemberCursor.h"

Framework* Framework::_theApp = nullptr;
std::u16string Framework::ApplicationName;
std::u16string Framework::MutexName;
std::u16string Framework::_saveGameToLaunch;
std::u16string Framework::_OSVersionName = u"Version Undefined";
std::u16string Framework::_cmdLineArgList[Framework::kMaxCmdLineArgs];
int Framework::_cmdLineNumArgs = 0;
bool Framework::_aKeyWasPressed = false;

Framework::Framework() : EventHandler() {
    SetName(u"Framework");
    _theApp = this;
    AppServices::Register(this);
    _gameConfig = std::make_unique<ConfigFileGame>(u"game.cfg");
    _useDebugVar = static_cast<double>(_gameConfig->Value(u"game", u"usedebugvar", 0.0)) != 0.0;
    _random = std::make_unique<RandomGenerator>(SDL_GetTicks());
    _sessionId = static_cast<int>(_random->IntInRange(0, 0x7FFFFFFF));
}

Framework::~Framework() {
    CloseFrameworkFonts();
    // Audio goes before the files that own sounds, so no channel plays a sample being freed.
    Channel::Allocate(0);
    Audio::Close();
    _themeConfig.reset();
    ConfigFile::DeleteGlobalConfigs();
    ConfigFile::DestroyRegisteredFonts();
    _gameConfig.reset();
    _random.reset();
    _secondaryManagers.clear();
    SDL_Quit();
    if (_theApp == this) {
        _theApp = nullptr;
    }
    AppServices::Unregister(this);
}

// Fonts.

void Framework::CloseFrameworkFonts() {
    _defaultFont.reset();
    _smallFont.reset();
    _dialogFont.reset();
}

void Framework::CreateFrameworkFonts() {
    CloseFrameworkFonts();
    const std::u16string name = GetDefaultFontName();
    _defaultFont = std::make_unique<Font>(name, _defaultFontSize);
    _smallFont = std::make_unique<Font>(name, _defaultSmallFontSize);
    _dialogFont = std::make_unique<Font>(name, _dialogFontSize);
}

std::u16string Framework::GetDefaultFontName() { return _defaultFontName; }

void Framework::CreateRegisteredFonts(ConfigFile* fonts) {
    if (!fonts) {
        return;
    }
    for (const std::u16string& name : fonts->GetKeysInSection(u"registeredfonts")) {
        const std::u16string section = fonts->Value(u"registeredfonts", name, u"");
        const std::u16string file = fonts->Value(section, u"font", u"");
        const int size = NumberConvert::TruncateToInt(fonts->Value(section, u"fontsize", 16.0));
        const int style = NumberConvert::TruncateToInt(fonts->Value(section, u"fontstyle", 0.0));
        ConfigFile::RegisterFont(new Font(file, size, style), name);
    }
}

std::u16string Framework::GetGameName() { return u"None"; }

void Framework::AudioFocus(bool focus) {
    if (focus) {
        if (Music::IsPaused()) {
            Music::Resume();
        }
        Sound::Resume();
    } else {
        if (Music::IsPlaying() && !Music::IsPaused()) {
            Music::Pause();
        }
        Sound::Pause();
    }
}

SDL_PixelFormat* Framework::GetSWPixelFormat() {
    // The format of the main screen manager's paint canvas (its back buffer when it has one).
    if (!_animationManager) return nullptr;
    Canvas* paint = _animationManager->GetPaintCanvas();
    SDL_Surface* surface = paint ? paint->GetSurface() : nullptr;
    return surface ? surface->format : nullptr;
}

ConfigFile* Framework::GetThemeConfig() {
    if (!_themeConfig) {
        _themeConfig = std::make_unique<ConfigFile>(u"cfg/skin.cfg");
    }
    return _themeConfig.get();
}

bool Framework::ToggleDropShadows(bool on) {
    const bool previous = Application::DropShadowsAllowed();
    Application::AllowDropShadows(on);
    return previous;
}

int Framework::SetVolumeSounds(int volume) {
    Sound::SetSystemVolume(volume);
    // A closed device has freed its channels: the volume then waits for the sounds started
    // later, as the channels themselves skip the mixer.
    if (Audio::GetFrequency() == 0) return volume;
    return Mix_Volume(-1, volume);
}

int Framework::SetVolumeMusic(int volume) { return Mix_VolumeMusic(volume); }

void Framework::SetHighDetail(bool on) { _highDetail = on; }
bool Framework::GetHighDetail() { return _highDetail; }
std::u16string Framework::GetPlayerName() { return _playerName; }

// Focus.

bool Framework::HasInputFocus() { return _hasInputFocus; }

void Framework::OnInputFocus() {
    _hasInputFocus = true;
    AudioFocus(true);
    SDL_SetModState(KMOD_NONE);
}

void Framework::OnInputBlur() {
    _hasInputFocus = false;
    _keyAfterBlur = true;
    AudioFocus(false);
}

// Frame rate.

void Framework::ShowFPS(bool on) { _showFPS = on; }
bool Framework::ShowFPS() { return _showFPS; }

void Framework::SetFPS(int fps) {
    _fps = fps;
    ++_fpsCount;
    std::copy(_fpsHistory + 1, _fpsHistory + kFpsSamples, _fpsHistory);
    _fpsHistory[kFpsSamples - 1] = fps;
    long long sum = 0;
    for (int v : _fpsHistory) {
        sum += v;
    }
    _movingAverageFPS = static_cast<int>(sum / kFpsSamples);
}

int Framework::GetFPS() { return _fps; }
int Framework::GetMovingAverageFPS() { return _fpsCount >= kFpsSamples ? _movingAverageFPS : 0; }

void Framework::IconifyWindow() { SDL_WM_IconifyWindow(); }

void Framework::ShowCursor() {
    _cursorVisible = true;
    if (!_cursor) {
        return;
    }
    Cast* cast = _animationManager ? _animationManager->GetCast() : nullptr;
    if (cast && (cast->GetCursor() != _cursor || _cursor->GetCast() != cast)) {
        // One cast draws the pointer: the one it leaves must not keep painting it.
        if (Cast* old = _cursor->GetCast()) {
            if (old->GetCursor() == _cursor) {
                old->SetCursor(nullptr);
            }
        }
        _cursor->SetCast(cast);
    }
    _cursor->Show();
}

bool Framework::CursorVisible() { return _cursorVisible; }

void Framework::SetScript(Script* script) { _script = script; }
Script* Framework::GetScript() { return _script; }

// Settings of "game.cfg".

bool Framework::AllowDoubleBufferMode() { return _gameConfig->_allowDoubleBuffered; }
bool Framework::AllowLoadingThread() { return _gameConfig->_allowLoadingThread; }
int Framework::GetAppWidth() { return _gameConfig->_width; }
int Framework::GetAppHeight() { return _gameConfig->_height; }
int Framework::GetAppBytesPerPixel() { return _gameConfig->_bytesPerPixel; }
int Framework::GetAudioBufferSize() { return _gameConfig->_audioBufferSize; }
int Framework::GetCPUThreshold() { return _gameConfig->_processorThreshold; }

int Framework::GetSessionId() { return _sessionId; }

void Framework::RegisterSecondaryAnimationManager(AnimationManager* manager, bool add) {
    auto it = std::find(_secondaryManagers.begin(), _secondaryManagers.end(), manager);
    if (add) {
        if (it == _secondaryManagers.end()) {
            _secondaryManagers.push_back(manager);
        }
    } else if (it != _secondaryManagers.end()) {
        _secondaryManagers.erase(it);
    }
    _secondaryListChanged = true;
}

int Framework::GetNumAudioChannels() { return 16; }

SDL_Surface* Framework::LoadURIAsSDLSurface(const std::u16string&) { return nullptr; }

bool Framework::IsValidForLoadURI(const std::u16string& path) { return path.find(u"://") != std::u16string::npos; }

bool Framework::MultiplayerGame() { return false; }

// Random numbers.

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

float Framework::RandFloat(float a, float b) { return Rand15::Float(a, b); }
