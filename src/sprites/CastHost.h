#pragma once
// What a cast needs of the screen manager that shows it; the screen manager implements it.
// A cast without a host (a test, a cast not shown yet) behaves as if on an idle screen.
#include <SDL/SDL.h>

class Canvas;
class Rectangle;

class CastHost {
public:
    virtual ~CastHost() = default;

    // The game time of the step in progress.
    virtual unsigned GetCurTime() = 0;
    // The whole screen is repainted in the next render.
    virtual void RepaintAll() = 0;
    // Size of the screen canvas.
    virtual int GetScreenWidth() = 0;
    virtual int GetScreenHeight() = 0;
    // Pixel format of the canvas painted this frame.
    virtual SDL_PixelFormat* GetPaintFormat() = 0;
    // The screen's master alpha (0..255).
    virtual int GetMasterAlpha() = 0;
    // A screen transition is running.
    virtual bool TransitionRunning() = 0;
    // Lets a running transition draw one rectangle of the fade layer itself; false when none runs.
    virtual bool TransitionDrawRect(Canvas* canvas, const Rectangle& rect) = 0;
    // The screen fade runs from 0 to 255 or from 255 to 0.
    virtual bool ScreenFadeFullRange() = 0;
};
