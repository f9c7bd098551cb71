/*
 * Each constructor sets every field, so no getter reads an uninitialised value; fields without an
 * argument get 0, -1 or SDLK_UNKNOWN, and the Debug name tells the forms apart.
 */
#include "sprites/Event.h"

Event::Event(int type, int x, int y, int button)
    : Debug(u"EVENT 1"), _type(type), _x(x), _y(y), _button(button), _key(SDLK_UNKNOWN), _joyData(0) {}

Event::Event(int type, int a, int b, int c, int d)
    : Debug(u"EVENT JOY"), _type(type), _x(a), _y(b), _button(d), _key(SDLK_UNKNOWN), _joyData(c) {}

Event::Event(int type, const SDLKey& key)
    : Debug(u"EVENT 2"), _type(type), _x(-1), _y(-1), _button(-1), _key(key), _joyData(-1) {}

Event::Event(int type)
    : Debug(u"EVENT 3"), _type(type), _x(-1), _y(-1), _button(-1), _key(SDLK_UNKNOWN), _joyData(-1) {}
