#pragma once
// Pictures for the search scenes of the tests and benchmarks, made in the run: plain shapes as
// 32-bit surfaces with alpha, written as lossless JPEG 2000 files (the game's own format for
// scene pictures) or as keyed strips for the image index.
#include <openjpeg.h>

#include <SDL/SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

namespace search_test {

// A 32-bit surface with alpha (0xAARRGGBB pixels), filled with one colour.
inline SDL_Surface* NewPicture(int w, int h, uint32_t argb)
{
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000);
    SDL_FillRect(s, nullptr, argb);
    return s;
}

inline void FillRect(SDL_Surface* s, int x, int y, int w, int h, uint32_t argb)
{
    SDL_Rect r{static_cast<Sint16>(x), static_cast<Sint16>(y), static_cast<Uint16>(w), static_cast<Uint16>(h)};
    SDL_FillRect(s, &r, argb);
}

// The surface copied into a new 32-bit one with alpha (0xAARRGGBB pixels, its own alpha
// copied, not blended); the surface is freed.
inline SDL_Surface* ToArgb(SDL_Surface* surface)
{
    SDL_Surface* argb =
        SDL_CreateRGBSurface(SDL_SWSURFACE, surface->w, surface->h, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000);
    SDL_SetAlpha(surface, 0, 255);
    SDL_BlitSurface(surface, nullptr, argb, nullptr);
    SDL_FreeSurface(surface);
    return argb;
}

// Writes the surface as a lossless JP2 file (RGBA, or RGB for an opaque picture); the surface is
// freed. A picture of the game's own format, as the data set's are.
inline bool WriteJ2K(const std::string& path, SDL_Surface* surface, bool alpha = true)
{
    if (!surface)
        return false;
    SDL_Surface* s = ToArgb(surface);
    const int w = s->w, h = s->h, n = alpha ? 4 : 3;
    opj_image_cmptparm_t parms[4];
    std::memset(parms, 0, sizeof(parms));
    for (int c = 0; c < n; ++c) {
        parms[c].dx = parms[c].dy = 1;
        parms[c].w = static_cast<OPJ_UINT32>(w);
        parms[c].h = static_cast<OPJ_UINT32>(h);
        parms[c].prec = 8;
        parms[c].sgnd = 0;
    }
    opj_image_t* image = opj_image_create(static_cast<OPJ_UINT32>(n), parms, OPJ_CLRSPC_SRGB);
    image->x1 = static_cast<OPJ_UINT32>(w);
    image->y1 = static_cast<OPJ_UINT32>(h);
    if (alpha)
        image->comps[3].alpha = 1;
    SDL_LockSurface(s);
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) {
            const uint32_t p = row[x];
            const int i = y * w + x;
            image->comps[0].data[i] = static_cast<OPJ_INT32>((p >> 16) & 0xFF);
            image->comps[1].data[i] = static_cast<OPJ_INT32>((p >> 8) & 0xFF);
            image->comps[2].data[i] = static_cast<OPJ_INT32>(p & 0xFF);
            if (alpha)
                image->comps[3].data[i] = static_cast<OPJ_INT32>(p >> 24);
        }
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    opj_cparameters_t params;
    opj_set_default_encoder_parameters(&params);
    params.tcp_numlayers = 1;
    params.tcp_rates[0] = 0; // lossless
    params.cp_disto_alloc = 1;
    int resolutions = 1;
    while (resolutions < 6 && (1 << resolutions) <= std::min(w, h))
        ++resolutions;
    params.numresolution = resolutions;
    opj_codec_t* codec = opj_create_compress(OPJ_CODEC_JP2);
    bool ok = opj_setup_encoder(codec, &params, image);
    opj_stream_t* stream = ok ? opj_stream_create_default_file_stream(path.c_str(), OPJ_FALSE) : nullptr;
    ok = stream && opj_start_compress(codec, image, stream) && opj_encode(codec, stream) &&
         opj_end_compress(codec, stream);
    if (stream)
        opj_stream_destroy(stream);
    opj_destroy_codec(codec);
    opj_image_destroy(image);
    return ok;
}

// A square item with a transparent square hole in its middle.
inline SDL_Surface* Ring(int size, int hole, uint32_t argb)
{
    SDL_Surface* s = NewPicture(size, size, argb);
    FillRect(s, (size - hole) / 2, (size - hole) / 2, hole, hole, 0);
    return s;
}

// A strip of frames for a keyed picture (the index keys out the colour of the first pixel): each
// frame solid but for that one pixel.
inline void SaveKeyedStrip(const std::string& path, int frames, int w, int h, int rows = 1)
{
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, frames * w, rows * h, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 40, 120, 60));
    SDL_Rect corner{0, 0, 1, 1};
    SDL_FillRect(s, &corner, SDL_MapRGB(s->format, 255, 0, 255));
    SDL_SaveBMP(s, path.c_str());
    SDL_FreeSurface(s);
}

} // namespace search_test
