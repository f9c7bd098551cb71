#pragma once
// One virtual handler per kind of input; the application object overrides them.
#include <SDL/SDL.h>

#include "shell/Application.h"

class EventHandler : public Application {
public:
    EventHandler();
    ~EventHandler() override;

    // Filters, then calls the handler of the event's type: SDL's types and the synthetic
    // game-pad types 200-208; every other type goes to OnUser.
    void OnEvent(SDL_Event* event) override;

    virtual bool FilterEvent(SDL_Event* event);
    virtual void OnInputFocus();
    virtual void OnInputBlur();
    virtual void OnMouseFocus();
    virtual void OnMouseBlur();
    virtual void ResetScreenMode();
    virtual void OnMinimize();
    virtual void OnRestore();
    virtual void OnKeyDown(SDLKey key, SDLMod mod, Uint16 unicode);
    virtual void OnKeyUp(SDLKey key, SDLMod mod, Uint16 unicode);
    virtual void OnMouseMove(Uint16 x, Uint16 y, Sint16 xrel, Sint16 yrel, bool left, bool right, bool middle,
                             bool fromPad);
    virtual void OnLButtonDown(Uint16 x, Uint16 y);
    virtual void OnLButtonUp(Uint16 x, Uint16 y);
    virtual void OnRButtonDown(Uint16 x, Uint16 y);
    virtual void OnRButtonUp(Uint16 x, Uint16 y);
    virtual void OnMButtonDown(Uint16 x, Uint16 y);
    virtual void OnMButtonUp(Uint16 x, Uint16 y);
    virtual void OnJoyAxis(Uint8 pad, Uint8 axis, Sint16 value);
    virtual void OnJoyButtonDown(Uint8 pad, Uint8 button);
    virtual void OnJoyButtonUp(Uint8 pad, Uint8 button);
    virtual void OnJoyHat(Uint8 pad, Uint8 hat, Uint8 value);
    virtual void OnJoyBall(Uint8 pad, Uint8 ball, Sint16 xrel, Sint16 yrel);
    virtual void OnJoystickMove(Uint8 pad, Uint8 type, Uint8 control, Sint16 x, Sint16 y);
    virtual void OnJoystickButtonDown(Uint8 pad, Uint8 button);
    virtual void OnJoystickButtonUp(Uint8 pad, Uint8 button);
    virtual void OnJoystickTrigger(Uint8 pad, Uint8 trigger, Sint16 value1, Sint16 value2);
    virtual void OnResize(int width, int height);
    virtual void OnExpose();
    virtual void OnUser(Uint8 type, int code, void* data1, void* data2);

    // True when the last input that reached a handler came from a game pad.
    bool UsedJoystick() const { return _usedJoystick; }

protected:
    bool _usedJoystick = false;
};
