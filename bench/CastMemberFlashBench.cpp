// A movie sprite copying a changing 800x600 movie every frame (high detail), played by the SWF
// kit, as ratios against the one-frame memcpy: a movie whose whole picture changes every frame
// (two full-size pictures in turn) and one where a 100x100 square moves over a still picture.
#include <SDL/SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "Baseline.h"
#include "SwfWriter.h"
#include "core/Rectangle.h"
#include "core/Ticks.h"
#include "graphics/Canvas.h"
#include "platform/FlashKit.h"
#include "sprites/Cast.h"
#include "sprites/CastMemberFlash.h"

namespace {

constexpr int kW = 800, kH = 600;
// The surplus adds up: 12 steps make 108 ms, or 12.96 movie frames, and 13 steps make 117 ms, or
// 14.04, so now and then one step spans two movie frames.
constexpr unsigned kFrameMs = 9; // a little over one frame of the 120 fps movies

// Opaque pixels whose seed shifts red and green but not blue. At x 10, y 2, seed 0 gives 70, 6, 8
// and seed 91 gives 161, 97, 8, so the two pictures differ at every pixel.
std::vector<uint32_t> Picture(uint32_t seed) {
    std::vector<uint32_t> p(static_cast<size_t>(kW) * kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            p[static_cast<size_t>(y) * kW + x] = 0xFF000000u | ((x * 7 + seed) & 255) << 16 | ((y * 3 + seed) & 255) << 8 |
                                                 ((x ^ y) & 255);
    return p;
}

std::vector<uint8_t> WholeChangeMovie() {
    swfw::Writer w(kW, kH, 120);
    const uint16_t a = w.DefineBitmapRect(w.DefineBitmap(Picture(0), kW, kH), kW, kH);
    const uint16_t b = w.DefineBitmapRect(w.DefineBitmap(Picture(91), kW, kH), kW, kH);
    w.Place(1, a);
    w.ShowFrame();
    // Depth 1 is emptied before the second picture takes it, so each frame shows just one of them.
    w.Remove(1);
    w.Place(1, b);
    w.ShowFrame();
    return w.Finish(true);
}

std::vector<uint8_t> MovingSquareMovie() {
    swfw::Writer w(kW, kH, 120);
    w.Place(1, w.DefineBitmapRect(w.DefineBitmap(Picture(0), kW, kH), kW, kH));
    const uint16_t square = w.DefineSolidRect(0, 0, 100, 100, swfw::Rgba{250, 250, 40, 255});
    for (int f = 0; f < 60; ++f) {
        if (f == 0)
            w.Place(2, square, 10, 10);
        else
            w.Move(2, 10 + f * 11, 10 + f * 8);
        w.ShowFrame();
    }
    return w.Finish(true);
}

struct Scene {
    explicit Scene(const std::vector<uint8_t>& movie) {
        char tmpl[] = "/tmp/orvex-bench-XXXXXX";
        folder = mkdtemp(tmpl);
        path = folder + "/movie.swf";
        // The stream is a temporary, closed at the end of this statement, so the whole movie is on
        // disk before the member is given its path.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(movie.data()),
                                                    static_cast<std::streamsize>(movie.size()));
        Rectangle::SetScreenWH(kW, kH);
        Ticks::SetFake(1000);
        FlashKit::SetChoice("swf");
        LoadFlashPlayerControl();
        cast = std::make_unique<Cast>(nullptr, nullptr);
        member = new CastMemberFlash(cast.get(), std::u16string(path.begin(), path.end()), 0, 0, kW, kH, 1,
                                     Canvas::PerPixelFormat());
        FlashKitLoop();
    }
    void FlashKitLoop() { member->FlashLoop(true); }
    ~Scene() {
        // The member goes with its cast, so this comes before the player control is freed and the
        // movie's folder is removed.
        cast.reset();
        FreeFlashPlayerControl();
        FlashKit::SetChoice("");
        Ticks::ClearFake();
        std::error_code ec;
        // With an error code passed in, a failed removal does not throw out of the destructor.
        std::filesystem::remove_all(folder, ec);
    }
    void Frame() {
        // The fake clock and now start apart, at 1000 and 0, but must move by the same amount.
        Ticks::AdvanceFake(kFrameMs);
        now += kFrameMs;
        member->Animate(now);
        // Nothing paints the cast here, so each frame ends by dropping its dirty rectangles.
        cast->ClearDirtyRects(true);
    }
    std::string folder, path;
    std::unique_ptr<Cast> cast;
    CastMemberFlash* member = nullptr;
    unsigned now = 0;
};

void BM_FlashMemberWholePictureChangesEveryFrame(benchmark::State& state) {
    Scene scene(WholeChangeMovie());
    orvex_bench::RunTimed(state, [&] { scene.Frame(); });
}
BENCHMARK(BM_FlashMemberWholePictureChangesEveryFrame);

void BM_FlashMemberSquareMovesEveryFrame(benchmark::State& state) {
    Scene scene(MovingSquareMovie());
    orvex_bench::RunTimed(state, [&] { scene.Frame(); });
}
BENCHMARK(BM_FlashMemberSquareMovesEveryFrame);

} // namespace
