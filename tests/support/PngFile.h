#pragma once
// Screenshots for a person to look at: a surface written as an RGB PNG file (stored, not
// compressed; no library needed).
#include <string>

#include <SDL/SDL.h>

namespace orvex_test {

// False when the file cannot be written.
bool SavePng(SDL_Surface* surface, const std::string& path);

} // namespace orvex_test
