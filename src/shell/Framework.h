#pragma once
// The application object of every program built on the framework: one per run, reachable
// from everywhere through Framework::_theApp (from below the shell as AppServices). It owns the
// settings file, the random generator and the framework fonts, and answers the questions the
// screens, sprites and dialogs ask.
#include <memory>
#include <string>
#include <vector>

#include <SDL/SDL.h>

#include "core/AppServices.h"
#include "core/RandomGenerator.h"
#include "shell/EventHandler.h"

class AnimationManager;
class CastMemberCursor;
class ConfigFile;
class ConfigFileGame;
class Font;
class Script;

class Framework : public EventHandler, public AppServices {
public:
    static constexpr int kFpsSamples = 20;
    static constexpr int kMaxCmdLineArgs = 10;

    // Reads "game.cfg" (defaults when it is missing), seeds the generator with the tick count
    // and draws the session id. Opens no window.
    Framework();
    ~Framework() override;

    static Framework* GetApp() { return _theApp; }

    // Fonts.
    virtual void CloseFrameworkFonts();
    // The default, small and dialog fonts from the default font name; the default font first.
    virtual void CreateFrameworkFonts();
    virtual std::u16string GetDefaultFontName();
    void SetDefaultFontName(const std::u16string& name) { _defaultFontName = name; }
    int GetDefaultFontSize() const { return _defaultFontSize; }
    int GetDefaultSmallFontSize() const { return _defaultSmallFontSize; }
    int GetDialogFontSize() const { return _dialogFontSize; }
    Font* GetDefaultFont() const override { return _defaultFont.get(); }
    Font* GetSmallFont() const { return _smallFont.get(); }
    Font* GetDialogFont() const { return _dialogFont.get(); }

    virtual std::u16string GetGameName();
    // Music pauses and resumes with the focus, and so do the sounds.
    virtual void AudioFocus(bool focus);
    // Pixel format of the main screen manager's paint canvas; null while there is none.
    SDL_PixelFormat* GetSWPixelFormat() override;
    virtual ConfigFile* GetThemeConfig();
    virtual bool ToggleDropShadows(bool on);

    // Volumes 0..128; the answers are the mixer's (the volume itself while the device is closed).
    virtual int SetVolumeSounds(int volume);
    virtual int SetVolumeMusic(int volume);

    virtual void SetHighDetail(bool on);
    bool GetHighDetail() override;
    virtual std::u16string GetPlayerName();

    // Focus.
    bool HasInputFocus() override;
    void OnInputFocus() override;
    void OnInputBlur() override;

    // Frame rate.
    virtual void ShowFPS(bool on);
    bool ShowFPS() override;
    void SetFPS(int fps) override;
    virtual int GetFPS();
    // 0 until SetFPS ran kFpsSamples times, then the integer mean of the last kFpsSamples.
    int GetMovingAverageFPS() override;

    void IconifyWindow() override;

    // Marks the cursor visible; a cursor sprite joins the main screen's current cast (leaving
    // the cast it was in) and shows.
    void ShowCursor() override;
    virtual bool CursorVisible();

    virtual void SetScript(Script* script);
    virtual Script* GetScript();

    // Settings of "game.cfg".
    bool AllowDoubleBufferMode() override;
    virtual bool AllowLoadingThread();
    int GetAppWidth() override;
    int GetAppHeight() override;
    int GetAppBytesPerPixel() override;
    virtual int GetAudioBufferSize();
    virtual int GetCPUThreshold();

    virtual int GetSessionId();
    // Secondary screen managers are stepped and rendered before the main one.
    void RegisterSecondaryAnimationManager(AnimationManager* manager, bool add) override;
    virtual int GetNumAudioChannels();

    // Image hook for paths with a scheme: the framework's own answer is no surface.
    SDL_Surface* LoadURIAsSDLSurface(const std::u16string& path) override;
    bool IsValidForLoadURI(const std::u16string& path) override;
    virtual bool MultiplayerGame();

    // Random numbers. RandFloat uses the 15-bit generator, RandInt32 the framework's MT19937.
    static unsigned RandInt32(unsigned a, unsigned b);
    static float RandFloat(float a, float b);

    static bool WasAKeyPressed() { return _aKeyWasPressed; }
    static void AKeyWasPressed(bool pressed) { _aKeyWasPressed = pressed; }

    AnimationManager* GetMainAnimationManager() override { return _animationManager; }
    CastMemberCursor* GetCursorSprite() override { return _cursor; }
    const std::vector<AnimationManager*>& GetSecondaryAnimationManagers() const { return _secondaryManagers; }
    bool SecondaryListChanged() const { return _secondaryListChanged; }
    ConfigFileGame* GetGameConfig() const override { return _gameConfig.get(); }

    // Process-wide.
    static Framework* _theApp;
    static std::u16string ApplicationName;
    static std::u16string MutexName;
    static std::u16string _saveGameToLaunch;
    static std::u16string _OSVersionName;
    static std::u16string _cmdLineArgList[kMaxCmdLineArgs];
    static int _cmdLineNumArgs;

    // Read directly by screens, sprites and dialogs.
    std::unique_ptr<ConfigFileGame> _gameConfig;
    AnimationManager* _animationManager = nullptr; // the main screen manager (made by start-up)
    CastMemberCursor* _cursor = nullptr;           // the cursor sprite (made by start-up, not owned yet)
    std::unique_ptr<Font> _defaultFont;
    std::unique_ptr<Font> _smallFont;
    std::unique_ptr<Font> _dialogFont;
    std::u16string _playerName;

protected:
    // Puts a font for each key of [registeredfonts] into the registered-font map: the key's
    // value names the section with "font", "fontsize" and "fontstyle".
    void CreateRegisteredFonts(ConfigFile* fonts);

    std::unique_ptr<RandomGenerator> _random;
    std::unique_ptr<ConfigFile> _themeConfig;
    Script* _script = nullptr; // not owned
    std::vector<AnimationManager*> _secondaryManagers; // not owned
    bool _secondaryListChanged = false;

    std::u16string _defaultFontName;
    int _defaultFontSize = 16;
    int _defaultSmallFontSize = 12;
    int _dialogFontSize = 16;

    bool _hasInputFocus = true;
    bool _keyAfterBlur = false;
    bool _highDetail = true;
    bool _showFPS = false;
    bool _cursorVisible = false;
    int _fps = 0;
    int _fpsCount = 0;
    int _fpsHistory[kFpsSamples] = {};
    int _movingAverageFPS = 0;
    int _sessionId = 0;

private:
    static bool _aKeyWasPressed;
};
