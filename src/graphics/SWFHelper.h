#pragma once
// The movie renderer's entry for "renderswf://" image paths: draws the movie's frames into a new
// surface. Movies are not rendered yet, so it answers null and the loader falls back to the path
// as a file name.
#include <SDL/SDL.h>
#include <string>

SDL_Surface* SWFHelperLoadAsSDLSurface(const std::u16string& path);
