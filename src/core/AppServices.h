#pragma once
// What the layers below the shell ask of the application object. Framework implements it and
// registers itself; without one (tests, tools) Get answers null and each caller keeps its own
// fallback. Add an operation as a plain virtual with a harmless default, one line each.
#include <string>

#include <SDL/SDL.h>

class AnimationManager;
class CastMemberCursor;
class ConfigFile;
class ConfigFileGame;
class Font;
class MailRelay;

class AppServices {
public:
    virtual ~AppServices() = default;

    // The registered application object; null while there is none.
    static AppServices* Get() { return _services; }
    static void Register(AppServices* services) { _services = services; }
    // Clears the registration only when it is this one.
    static void Unregister(AppServices* services);

    // Drop shadows drawn at all: a process-wide switch that holds with or without an
    // application object (Application::AllowDropShadows sets it).
    static void SetDropShadowsOn(bool on);
    static bool DropShadowsOn();
    // Dialog canvases make drop shadows: a switch of their own, which counts only while drop
    // shadows are on (Application::AllowDialogDropShadows sets it).
    static void SetDialogDropShadowsOn(bool on);
    static bool DialogDropShadowsOn();

    // Default: focused.
    virtual bool HasInputFocus() { return true; }
    // The focus came back. Default: nothing.
    virtual void OnInputFocus() {}
    // Default: high detail.
    virtual bool GetHighDetail() { return true; }
    // The settings of "game.cfg". Default: none.
    virtual ConfigFileGame* GetGameConfig() const { return nullptr; }
    // Default: 800.
    virtual int GetAppWidth() { return 800; }
    // Default: 600.
    virtual int GetAppHeight() { return 600; }
    // Default: 32.
    virtual int GetAppBytesPerPixel() { return 32; }
    // Default: no back buffer.
    virtual bool AllowDoubleBufferMode() { return false; }
    // Pixel format of the main screen's paint canvas. Default: none.
    virtual SDL_PixelFormat* GetSWPixelFormat() { return nullptr; }
    // Default: nothing.
    virtual void IconifyWindow() {}
    // Shows the cursor sprite on the main screen. Default: nothing.
    virtual void ShowCursor() {}
    // The frame rate shown. Default: not shown.
    virtual bool ShowFPS() { return false; }
    // One frame-rate sample. Default: ignored.
    virtual void SetFPS(int fps) { (void)fps; }
    // Default: 0 (no mean yet).
    virtual int GetMovingAverageFPS() { return 0; }
    // Default: none.
    virtual Font* GetDefaultFont() const { return nullptr; }
    // A path with a scheme that LoadURIAsSDLSurface loads. Default: none is.
    virtual bool IsValidForLoadURI(const std::u16string& path) { (void)path; return false; }
    // Default: no surface.
    virtual SDL_Surface* LoadURIAsSDLSurface(const std::u16string& path) { (void)path; return nullptr; }
    // The main screen manager. Default: none.
    virtual AnimationManager* GetMainAnimationManager() { return nullptr; }
    // The cursor sprite. Default: none.
    virtual CastMemberCursor* GetCursorSprite() { return nullptr; }
    // Adds or removes a nested screen stepped before the main one. Default: ignored.
    virtual void RegisterSecondaryAnimationManager(AnimationManager* manager, bool add) { (void)manager; (void)add; }
    // The theme configuration (dialog descriptions' defaults). Default: none.
    virtual ConfigFile* GetThemeConfig() { return nullptr; }
    // The tell-a-friend mail relay. Default: none.
    virtual MailRelay* GetMailRelay() { return nullptr; }

private:
    static AppServices* _services;
    static bool _dropShadowsOn;
    static bool _dialogDropShadowsOn;
};
