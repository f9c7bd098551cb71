// Blits as the screen manager does them, as ratios against the one-frame memcpy.
#include <SDL/SDL.h>

#include <memory>

#include "Baseline.h"
#include "graphics/Canvas.h"

namespace {

constexpr Uint32 kR = 0x00FF0000, kG = 0x0000FF00, kB = 0x000000FF, kA = 0xFF000000;

std::unique_ptr<Canvas> Surface(int w, int h, bool alpha) {
    auto c = std::make_unique<Canvas>(SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, kR, kG, kB, alpha ? kA : 0));
    SDL_FillRect(c->GetSurface(), nullptr, SDL_MapRGBA(c->GetSurface()->format, 90, 120, 30, 128));
    return c;
}

// A full 800x600 opaque background onto the screen.
void BM_FullScreenOpaqueBlit(benchmark::State& state) {
    auto screen = Surface(800, 600, false);
    auto background = Surface(800, 600, false);
    orvex_bench::RunTimed(state, [&] { screen->Blit(*background, 0, 0); });
}
BENCHMARK(BM_FullScreenOpaqueBlit);

// A layer of 40 per-pixel-alpha 100x100 sprites over the screen.
void BM_PerPixelAlphaSpriteLayer(benchmark::State& state) {
    auto screen = Surface(800, 600, false);
    auto sprite = Surface(100, 100, true);
    orvex_bench::RunTimed(state, [&] {
        for (int i = 0; i < 40; ++i) screen->Blit(*sprite, (i % 8) * 100, (i / 8) * 100);
    });
}
BENCHMARK(BM_PerPixelAlphaSpriteLayer);

// The same opaque blit 200 times, at an even and at an odd width.
void OddEven(benchmark::State& state, int w) {
    auto screen = Surface(800, 600, false);
    auto sprite = Surface(w, 62, false);
    orvex_bench::RunTimed(state, [&] {
        for (int i = 0; i < 200; ++i) screen->Blit(*sprite, (i % 10) * 78, (i / 10) % 9 * 64);
    });
}
void BM_OpaqueBlit76x62(benchmark::State& state) { OddEven(state, 76); }
void BM_OpaqueBlit77x62(benchmark::State& state) { OddEven(state, 77); }
BENCHMARK(BM_OpaqueBlit76x62);
BENCHMARK(BM_OpaqueBlit77x62);

// The raw 32-bit copy at both widths, for comparison.
void RawOddEven(benchmark::State& state, int w) {
    auto screen = Surface(800, 600, true);
    auto sprite = Surface(w, 62, true);
    Rectangle src(0, 0, static_cast<short>(w), 62);
    orvex_bench::RunTimed(state, [&] {
        for (int i = 0; i < 200; ++i) {
            Rectangle at(static_cast<short>((i % 10) * 78), static_cast<short>((i / 10) % 9 * 64), 0, 0);
            screen->RawBlit(at, *sprite, src);
        }
    });
}
void BM_RawBlit76x62(benchmark::State& state) { RawOddEven(state, 76); }
void BM_RawBlit77x62(benchmark::State& state) { RawOddEven(state, 77); }
BENCHMARK(BM_RawBlit76x62);
BENCHMARK(BM_RawBlit77x62);

} // namespace
