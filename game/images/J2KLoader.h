#pragma once
// Loads the game's JPEG 2000 pictures: "j2k://<path>[?cfg=<file>&section=<name>]". The file is
// read as a scrambled companion, decoded, and returned as a new 32-bit surface with alpha (red
// 0xFF0000, green 0xFF00, blue 0xFF, alpha 0xFF000000) that the caller owns; null when it
// cannot be read or decoded (the reason goes to the log). Safe to call from several threads.
#include <SDL/SDL.h>

#include <string>

// Pictures this wide or high are refused.
constexpr int kJ2KMaxSide = 16384;

SDL_Surface* LoadJ2KSurface(const std::u16string& uri);

// Row converters from the codec's samples to 32-bit pixels, width pixels each.
// Four components: the pixels as they are.
void CopyRowRGBA(const unsigned char* src, unsigned char* dst, int width);
// Three: the three bytes, then an opaque alpha.
void ConvertRowRGB(const unsigned char* src, unsigned char* dst, int width);
// One: white, with the grey level as its opacity.
void ConvertRowGrey(const unsigned char* src, unsigned char* dst, int width);

// The option text of the URI's query: "key=value&" for every key of the section it names.
std::string J2KOptionText(const std::u16string& query);
