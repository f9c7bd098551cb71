#pragma once
// Blended text from an SDL_ttf face. SDL_ttf 2.0's string renderer writes a glyph that reaches
// left of the string's start (after the first) outside its picture; such a text is composed
// glyph by glyph here instead, inside the picture. Also lays out letter spacing, which the
// library does not have. A text ends at its first NUL, as in the library's own functions.
#include <SDL/SDL.h>

#include <string>

#include "core/Color.h"

typedef struct _TTF_Font TTF_Font;

class TtfText {
public:
    // The text rendered blended: by the library, or composed where the library would write
    // outside its picture. Null for an empty text or one wider than maxWidth.
    static SDL_Surface* Render(TTF_Font* f, const std::u16string& text, const Color& color, int maxWidth);
    // The glyphs laid out as the library does (advance and kerning) with `spacing` more between
    // neighbours, each rendered and composed, every write inside the picture.
    static SDL_Surface* Compose(TTF_Font* f, const std::u16string& text, const Color& color, int spacing, int maxWidth);
    // False when the library's string renderer would write outside its picture for this text.
    static bool LibraryDrawsInside(TTF_Font* f, const std::u16string& text);
};
