#pragma once
// One queued input event (mouse, game pad or key) that a screen manager stores when input
// arrives and hands to its cast in the next frame step.
//
// Types used by the screen manager's queues: 1 mouse button down, 2 mouse button up, 3 mouse
// move, 4 mouse drag (x, y, button); 12 game-pad trigger move, 13 game-pad button up, 14 game-pad
// button down (x, y, button); 15 game-pad stick move (four values, the "EVENT JOY" form).
#include <SDL_keysym.h>

#include "core/Debug.h"

class Event : public Debug {
public:
    // "EVENT 1": a pointer event; the key is 0 and there is no game-pad data (0).
    Event(int type, int x, int y, int button);
    // "EVENT JOY": the four stick values land in x, y, the game-pad data and the button.
    Event(int type, int a, int b, int c, int d);
    // "EVENT 2": a key event; the other fields are -1.
    Event(int type, const SDLKey& key);
    // "EVENT 3": a bare event; the other fields are -1 and the key 0.
    explicit Event(int type);

    int GetType() const { return _type; }
    int GetX() const { return _x; }
    int GetY() const { return _y; }
    int GetButtonNum() const { return _button; }
    SDLKey& GetKey() { return _key; }
    const SDLKey& GetKey() const { return _key; }
    int GetJoyData() const { return _joyData; }

private:
    int _type;
    int _x;
    int _y;
    int _button;
    SDLKey _key;
    int _joyData;
};
