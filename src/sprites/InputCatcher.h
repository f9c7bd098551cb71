#pragma once
// One per cast: sees every input the cast routes and whether a member took it.
#include <SDL/SDL_keysym.h>

class CastMember;

class InputCatcher {
public:
    virtual ~InputCatcher() = default;

    virtual void MouseDown(int x, int y, int button, bool taken) { (void)x; (void)y; (void)button; (void)taken; }
    virtual void MouseUp(int x, int y, int button, bool taken) { (void)x; (void)y; (void)button; (void)taken; }
    virtual void MouseDrag(int x, int y, bool taken) { (void)x; (void)y; (void)taken; }
    virtual void MouseMove(int x, int y, bool taken) { (void)x; (void)y; (void)taken; }
    virtual void MouseHover(int x, int y, bool taken) { (void)x; (void)y; (void)taken; }
    virtual void MouseHoverEnded(int x, int y, bool taken) { (void)x; (void)y; (void)taken; }
    virtual void JoystickButtonDown(int x, int y, int button, bool taken) { (void)x; (void)y; (void)button; (void)taken; }
    virtual void JoystickButtonUp(int x, int y, int button, bool taken) { (void)x; (void)y; (void)button; (void)taken; }
    virtual void JoystickTriggerMove(int x, int y, bool taken) { (void)x; (void)y; (void)taken; }
    virtual void JoystickMove(int a, int b, int c, int d, bool taken) { (void)a; (void)b; (void)c; (void)d; (void)taken; }
    // Asked only after no member took the key; the answer is the cast's (key consumed).
    virtual bool KeyDown(SDLKey key, SDLMod mod, unsigned short unicode, bool alphanumeric)
    {
        (void)key; (void)mod; (void)unicode; (void)alphanumeric;
        return false;
    }
    virtual bool KeyUp(SDLKey key, SDLMod mod, unsigned short unicode, bool alphanumeric)
    {
        (void)key; (void)mod; (void)unicode; (void)alphanumeric;
        return false;
    }
    // A click or drop no receiver took; overReceiver: the member lay over one that refused it.
    virtual void NoReceiverAccepts(CastMember* member, bool dragged, bool overReceiver)
    {
        (void)member; (void)dragged; (void)overReceiver;
    }
};
