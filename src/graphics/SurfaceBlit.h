#pragma once
// SDL_BlitSurface with a plain row copy for the commonest case: a software source without colour
// key or alpha onto a software target of the very same 32-bit layout. SDL 1.2 copies such rows with
// non-temporal 8-byte stores and writes a 4-byte tail with an ordinary store into the line it has
// just streamed past the cache, so an odd-width copy waits on memory every row (about ten times an
// even one). memcpy is fast at every width. Colour-keyed copies between 32-bit surfaces of the
// same colour masks are done here too: SDL's generic keyed blitter takes every pixel apart.
// Clipping, the rectangles written back, the pixels and the result are SDL's; every other kind of
// blit goes to SDL unchanged.
#include <SDL/SDL.h>

int SurfaceBlit(SDL_Surface* src, SDL_Rect* srcRect, SDL_Surface* dst, SDL_Rect* dstRect);

// True when SurfaceBlit writes the rows itself for this pair (tests and benchmarks ask).
bool SurfaceBlitCopies(SDL_Surface* src, SDL_Surface* dst);

// SDL_FillRect with SDL's clipping and the rectangle written back; 32-bit software surfaces are
// filled here a row at a time (SDL 1.2 stores them one pixel at a time), every other to SDL.
int SurfaceFill(SDL_Surface* dst, SDL_Rect* rect, Uint32 color);
