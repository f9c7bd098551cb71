#pragma once
// One screen: its shown cast, its game clock, queued mouse and game-pad input, attached
// timers, the script that drives it, fades, screen transitions, pause and, for the main
// screen, the video mode. Stepped (DoIt) and rendered (Render) once per frame; a nested
// screen draws onto its host sprite's surface, the main one onto the video surface.
#include <deque>
#include <memory>
#include <vector>

#include <SDL/SDL.h>

#include "core/Color.h"
#include "core/Dimension.h"
#include "graphics/Canvas.h"
#include "sprites/CastHost.h"
#include "sprites/TimerHost.h"

class AppServices;
class Cast;
class CastMember;
class CueListener;
class Event;
class GameTime;
class MouseMoveListener;
class Rectangle;
class ScreenTransition;
class ScreenScript;
class Timer;

class AnimationManager : public Canvas, public CastHost, public TimerHost {
public:
    static constexpr int kPads = 4;
    // Steps a nested screen waits for its host's screen.
    static constexpr int kHostWaitFrames = 4;
    static constexpr unsigned kHoverMs = 1000;
    static constexpr int kWarpSteps = 2;
    static constexpr int kMinVideoMemoryKb = 4000;

    AnimationManager(AppServices* framework, SDL_Surface* screen, bool fullScreen, bool main);
    ~AnimationManager() override;

    AnimationManager(const AnimationManager&) = delete;
    AnimationManager& operator=(const AnimationManager&) = delete;

    // --- the frame
    void DoIt();
    void Render();
    // False while a nested screen's host sits on a screen that has run fewer than 4 steps.
    bool AllowedToRun();

    // --- accessors
    Cast* GetCast() const { return _cast; }
    // Switches at the start of the next step.
    void SetCast(Cast* cast) { _nextCast = cast; }
    // The cast is about to be deleted: when it is shown or pending, the own cast is shown
    // from now on.
    void ForgetCast(Cast* cast);
    Cast* GetOwnCast() const { return _ownCast.get(); }
    ScreenScript* GetScript() const { return _script; }
    void SetScript(ScreenScript* script) { _script = script; }
    const Dimension& GetDimension() const { return *_dimension; }
    void SetMasterInput(bool on) { _masterInput = on; }
    bool MasterInput() const { return _masterInput; }
    bool DefaultDialogDragging() const { return _defaultDialogDragging; }
    void DefaultDialogDragging(bool on) { _defaultDialogDragging = on; }
    void SetMouseMoveListener(MouseMoveListener* listener) { _mouseMoveListener = listener; }
    void SetX(int x) { _offsetX = x; }
    void SetY(int y) { _offsetY = y; }
    int GetOffsetX() const { return _offsetX; }
    int GetOffsetY() const { return _offsetY; }
    int GetLastMouseX() const { return _lastMouseX; }
    int GetLastMouseY() const { return _lastMouseY; }
    int GetLastJoystickX() const { return _lastJoystickX; }
    int GetLastJoystickY() const { return _lastJoystickY; }
    bool IsFullScreen() const { return _fullScreen; }
    bool IsMain() const { return _isMain; }
    int GetFrameCount() const { return _frameCount; }
    GameTime* GetGameTime() const { return _gameTime.get(); }
    AppServices* GetFramework() const { return _framework; }
    // The nested-screen sprite showing this screen; it hears SceneRendered when it implements
    // SceneRenderedListener. Null for the main screen.
    void SetHostMember(CastMember* host) { _hostMember = host; }
    CastMember* GetHostMember() const { return _hostMember; }

    // --- input; every operation answers true
    bool MouseDown(int x, int y, int button);
    bool MouseUp(int x, int y, int button);
    bool MouseMove(int x, int y);
    bool MouseDrag(int x, int y);
    bool JoystickButtonDown(int pad, int button);
    bool JoystickButtonUp(int pad, int button);
    bool JoystickTriggerMove(int pad, int a, int b, int c);
    bool JoystickMove(int pad, int a, int b, int c, int d);
    // Keys are delivered at once: the cast first (with master input on), then the script.
    bool KeyDown(SDLKey key, SDLMod mod, Uint16 unicode);
    bool KeyUp(SDLKey key, SDLMod mod, Uint16 unicode);
    void MouseWarped(int x, int y);
    static bool AlphaNumeric(SDLKey key, SDLMod mod, Uint16 unicode);
    // The unicode value below 128, else 127.
    static char16_t TranslateKey(Uint16 unicode);
    int TranslateX(int x);
    int TranslateY(int y);

    // --- dirty rectangles
    bool AddDirtyRect(Rectangle* rect, bool noScreenTest) override;
    void ClearDirtyRects() override;
    void RepaintAll() override;
    void ProcessDirtyRects(bool doubleBuffered);
    bool AllDirty() const { return _allDirty; }
    // Dirty areas are widened to even x and even width before painting (on by default; off
    // only to measure what it saves).
    static void SetEvenDirtyRects(bool on);

    // --- timers
    void AttachTimer(Timer* timer) override;
    void ForgetTimer(Timer* timer) override;
    void DoTimers(int now);

    // The canvas painted this frame: the back buffer of a double-buffered main full screen,
    // else this canvas.
    Canvas* GetPaintCanvas();
    Canvas* GetScreenBuffer() const { return _screenBuffer.get(); }

    // --- fades and transitions
    bool FadeIn(unsigned ms, CueListener* listener, bool force = false);
    bool FadeOut(unsigned ms, CueListener* listener, bool force = false);
    bool FadeTo(int alpha, unsigned ms, CueListener* listener, bool force = false);
    void DoFades();
    int GetMasterAlpha() override { return _masterAlpha; }
    void SetMasterAlpha(int alpha);
    float GetFadePercentage();
    bool FadingIn() const { return _fadingIn; }
    bool FadingOut() const { return _fadingOut; }
    void SetFadePriority(int priority);
    void SetFadeColor(Color color);
    void CreateFadeCanvas(int alpha);
    Canvas* GetFadeCanvas() const { return _fadeCanvas.get(); }
    void RemoveFadeCanvas();
    void ScheduleScreenTransition(ScreenTransition* transition);
    ScreenTransition* GetTransition() const { return _transition; }

    // --- pause
    void PauseMode(bool pause, bool byPauseButton);
    bool PauseMode() const { return _paused; }
    bool PauseButtonPressed() const { return _pauseButtonPressed; }
    unsigned GetElapsedTimePaused() const;

    // --- video mode (main screen)
    void SetScreenMode(bool fullScreen);
    void ResetScreenMode();
    void SetScreenModeNow();
    bool AboutToSetNewScreenMode() const { return _screenModePending; }
    bool GetDoubleBuffered();
    // Video memory in kilobytes below which a full screen is single-buffered.
    void SetMinVideoMemory(int kb) { _minVideoMemory = kb; }

    // --- what the cast asks of its screen
    unsigned GetCurTime() override { return _curTime; }
    int GetScreenWidth() override { return _dimension->width; }
    int GetScreenHeight() override { return _dimension->height; }
    SDL_PixelFormat* GetPaintFormat() override;
    bool TransitionRunning() override;
    bool TransitionDrawRect(Canvas* canvas, const Rectangle& rect) override;
    bool ScreenFadeFullRange() override;

private:
    typedef std::deque<std::unique_ptr<Event>> EventQueue;

    void ProcessMouseEvents();
    void ProcessJoystickEvents();
    void DropQueues();
    void IgnoreMouseWhileFadedOut();
    bool StartFade(int target, unsigned ms, CueListener* listener, bool force);
    void SendFadeCue(CueListener* listener, int target);
    bool Queue(EventQueue& queue, std::unique_ptr<Event> event);
    AnimationManager* HostManager();
    void WidenDirtyRects(Canvas* canvas);
    void MergeDirtyRects(Canvas* canvas);
    void Present(Canvas* paint, bool doubleBuffered);

    // Services of the shell; a manager without a framework answers as on a focused,
    // high-detail screen with the default settings.
    bool HasInputFocus();
    bool HighDetail();
    int PaintAllSetting();
    int WindowsDelaySetting();
    int AppWidth();
    int AppHeight();
    SDL_PixelFormat* SoftwarePixelFormat();

    ScreenTransition* _transition = nullptr; // not owned
    CastMember* _hostMember = nullptr;        // not owned
    bool _isMain;
    bool _transitionStarting = false;
    std::unique_ptr<Canvas> _screenBuffer;
    std::unique_ptr<Canvas> _fadeCanvas;
    bool _fullScreen;
    bool _doubleBuffered = false;
    int _frameCount = 0;
    Cast* _cast = nullptr;
    std::unique_ptr<Cast> _ownCast;
    Cast* _nextCast = nullptr;
    ScreenScript* _script = nullptr; // not owned
    EventQueue _mouseEvents;
    EventQueue _joystickEvents[kPads];
    bool _ignoreMouse = false;
    std::vector<Timer*> _timers; // not owned
    std::unique_ptr<Dimension> _dimension;
    bool _defaultDialogDragging = true;
    MouseMoveListener* _mouseMoveListener = nullptr;
    bool _allDirty = false;
    int _repaintAllFrames = 0;
    bool _masterInput = true;
    int _lastMouseX = 0, _lastMouseY = 0;
    unsigned _lastMouseTime = 0;
    bool _hovering = false;
    int _lastJoystickX = 0, _lastJoystickY = 0;
    unsigned _lastJoystickTime = 0;
    bool _fadingIn = false, _fadingOut = false;
    unsigned _fadeDuration = 1;
    unsigned _fadeStart = 0;
    CueListener* _fadeListener = nullptr;
    bool _requestedFullScreen = false, _screenModePending = false;
    bool _paused = false, _pauseButtonPressed = false;
    unsigned _pausedAt = 0;
    int _offsetX = 0, _offsetY = 0;
    int _warpX = -1, _warpY = -1;
    int _warpFrames = 0;
    int _masterAlpha = 255;
    unsigned _curTime = 0;
    int _fadeTarget = 255, _fadeStartAlpha = 255;
    std::unique_ptr<GameTime> _gameTime;
    AppServices* _framework; // not owned
    int _minVideoMemory = kMinVideoMemoryKb;
    bool _resetScreenMode = false;
};
