#pragma once
// Keys handed to the game's script by members that edit or watch text.
#include <string>
#include <SDL/SDL_keysym.h>

class CastMember;

class KeyListener {
public:
    virtual ~KeyListener() = default;

    virtual void OnEnterKey(CastMember* member, std::u16string text) { (void)member; (void)text; }
    virtual void OnKeyDown(CastMember* member, SDLKey key, SDLMod mod, unsigned short unicode,
                           bool alphanumeric, std::u16string text)
    {
        (void)member; (void)key; (void)mod; (void)unicode; (void)alphanumeric; (void)text;
    }
};
