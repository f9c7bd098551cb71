// Frames of 20 image members, as ratios against the one-frame memcpy: scaling from 1.0 to 1.5
// over 500 ms (the scaled picture is rebuilt every step), unscaled members, and the plain blits
// that unscaled members should cost.
#include <SDL/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Baseline.h"
#include "core/ConfigFile.h"
#include "core/Rectangle.h"
#include "graphics/Canvas.h"
#include "graphics/Image.h"
#include "sprites/Cast.h"
#include "sprites/CastMemberImage.h"

namespace {

constexpr int kMembers = 20;
constexpr int kSize = 64;
constexpr unsigned kFrameMs = 16;

struct Scene {
    Scene()
    {
        Rectangle::SetScreenWH(800, 600);
        screen = std::make_unique<Canvas>(SDL_CreateRGBSurface(SDL_SWSURFACE, 800, 600, 32, 0xFF0000, 0xFF00, 0xFF, 0));
        picture = std::make_unique<Canvas>(SDL_CreateRGBSurface(SDL_SWSURFACE, kSize, kSize, 32, 0xFF0000, 0xFF00, 0xFF, 0));
        SDL_FillRect(picture->GetSurface(), nullptr, SDL_MapRGB(picture->GetSurface()->format, 200, 90, 40));
        Color key(255, 0, 255, 255);
        Canvas::SetPixel(picture->GetSurface(), 0, 0, key);
        picture->UseTransparency(true, false);
        image = std::make_unique<Image>(picture.get());
        cast = std::make_unique<Cast>(nullptr, nullptr);
        for (int i = 0; i < kMembers; ++i)
            members.push_back(new CastMemberImage(cast.get(), image.get(), 40 + (i % 5) * 150, 40 + (i / 5) * 140, 1, false));
    }
    ~Scene()
    {
        cast.reset();
        image.reset();
    }
    void StartScaling()
    {
        for (CastMemberImage* m : members) {
            m->SetScale(1.0f, 1.0f);
            m->ScaleTo(1.5f, 500, nullptr);
        }
    }
    void Frame()
    {
        now += kFrameMs;
        cast->Animate(now, false, 0);
        for (CastMemberImage* m : members)
            m->Paint(screen.get(), nullptr);
        cast->EndAnimationCycle();
    }
    std::unique_ptr<Canvas> screen, picture;
    std::unique_ptr<Image> image;
    std::unique_ptr<Cast> cast;
    std::vector<CastMemberImage*> members;
    unsigned now = 0;
};

// Twenty members scaling from 1.0 to 1.5 over 500 ms: one step and one paint per iteration,
// the scaling restarted whenever it has run its course.
void BM_TwentyMembersScalingFrame(benchmark::State& state)
{
    Scene scene;
    scene.StartScaling();
    unsigned started = scene.now;
    orvex_bench::RunTimed(state, [&] {
        if (scene.now - started >= 500) {
            scene.StartScaling();
            started = scene.now;
        }
        scene.Frame();
    });
}
BENCHMARK(BM_TwentyMembersScalingFrame);

// The same members at exactly 1.0: no scaled picture, the frame should cost the plain blits below.
void BM_TwentyMembersUnscaledFrame(benchmark::State& state)
{
    Scene scene;
    orvex_bench::RunTimed(state, [&] { scene.Frame(); });
}
BENCHMARK(BM_TwentyMembersUnscaledFrame);

// Only the paints of the unscaled members: the figure to hold against the plain blits.
void BM_TwentyMembersUnscaledPaint(benchmark::State& state)
{
    Scene scene;
    orvex_bench::RunTimed(state, [&] {
        for (CastMemberImage* m : scene.members)
            m->Paint(scene.screen.get(), nullptr);
    });
}
BENCHMARK(BM_TwentyMembersUnscaledPaint);

void BM_TwentyPlainBlits(benchmark::State& state)
{
    Scene scene;
    orvex_bench::RunTimed(state, [&] {
        for (CastMemberImage* m : scene.members) {
            SDL_Rect to = {static_cast<Sint16>(m->GetX()), static_cast<Sint16>(m->GetY()), 0, 0};
            SDL_BlitSurface(scene.picture->GetSurface(), nullptr, scene.screen->GetSurface(), &to);
        }
    });
}
BENCHMARK(BM_TwentyPlainBlits);

// A script whose state sets a 200,000-entry frame sequence and is entered again every step:
// one state entry per iteration.
void BM_EnteringAStateWithALongFrameSequence(benchmark::State& state)
{
    char tmpl[] = "/tmp/orvex-bench-sequence-XXXXXX";
    const char* dir = mkdtemp(tmpl);
    if (!dir) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string path = std::string(dir) + "/sequence.cfg";
    std::string text = "[Init]\nMove=0,0\n[State0]\nFrameSequence=";
    for (int i = 0; i < 200000; ++i)
        text += (i ? "," : "") + std::to_string(i % 8);
    text += "\nNextSequenceFrame=1\nChangeState=0,1\n";
    if (std::FILE* out = std::fopen(path.c_str(), "wb")) {
        std::fwrite(text.data(), 1, text.size(), out);
        std::fclose(out);
    }
    ConfigFile::TurnEncryption(false);
    Rectangle::SetScreenWH(800, 600);
    {
        Cast cast(nullptr, nullptr);
        auto* m = new CastMemberImage(std::u16string(path.begin(), path.end()), nullptr, nullptr, nullptr);
        m->SetCast(&cast);
        m->StartAnimation(0, false);
        unsigned now = 0;
        orvex_bench::RunTimed(state, [&] {
            now += kFrameMs;
            cast.Animate(now, false, 0);
            cast.EndAnimationCycle();
        });
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_EnteringAStateWithALongFrameSequence);

} // namespace
