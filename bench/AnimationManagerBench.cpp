// Screen manager frames, as ratios against the one-frame memcpy.
#include "Baseline.h"

#include <chrono>
#include <vector>

#include <SDL/SDL.h>

#include "BenchScreen.h"
#include "core/Rectangle.h"
#include "graphics/Canvas.h"
#include "graphics/SurfaceBlit.h"
#include "sprites/AnimationManager.h"
#include "sprites/Cast.h"
#include "sprites/CastMember.h"

namespace {

// A member that paints a prepared picture, as an image member does.
class PictureMember : public CastMember {
public:
    PictureMember(Cast* cast, int x, int y, int w, int h, int priority, Uint32 seed) : CastMember(nullptr, x, y, priority)
    {
        _rect.width = static_cast<short>(w);
        _rect.height = static_cast<short>(h);
        _picture = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0xFF0000, 0xFF00, 0xFF, 0);
        SDL_FillRect(_picture, nullptr, seed);
        SetCast(cast);
        Show();
    }
    ~PictureMember() override { SDL_FreeSurface(_picture); }
    void Paint(Canvas* canvas, Rectangle* clip) override
    {
        Rectangle area = clip ? (GetRect() - *clip) : GetRect();
        if (area.IsEmpty())
            return;
        SDL_Rect src{static_cast<Sint16>(area.x - _rect.x), static_cast<Sint16>(area.y - _rect.y),
                     static_cast<Uint16>(area.width), static_cast<Uint16>(area.height)};
        SDL_Rect dst{area.x, area.y, 0, 0};
        SurfaceBlit(_picture, &src, canvas->GetSurface(), &dst); // as the canvas blits
    }

private:
    SDL_Surface* _picture;
};

// The screen with a full-size background member.
struct Screen : orvex_bench::BenchScreen {
    Screen() { new PictureMember(manager->GetCast(), 0, 0, 800, 600, 1000, 0x203040); }
    void Frame(bool full)
    {
        manager->DoIt();
        if (full)
            manager->RepaintAll();
        manager->Render();
    }
};

void BM_BusyScreenFrameDirty(benchmark::State& state)
{
    Screen screen;
    std::vector<CastMember*> members;
    for (int i = 0; i < 40; ++i)
        members.push_back(new PictureMember(screen.manager->GetCast(), (i % 8) * 95, (i / 8) * 110, 64, 64, 10 + i, 0x800000u + i));
    for (int i = 0; i < 10; ++i)
        members.push_back(new PictureMember(screen.manager->GetCast(), 20 + i * 70, 560, 60, 16, 5, 0xC0C0C0));
    screen.Frame(false);
    int t = 0;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const int d = (++t & 1) ? 1 : -1;
        for (CastMember* m : members)
            m->Move(m->GetX() + d, m->GetY());
        screen.Frame(false);
    }
    orvex_bench::ReportRatio(state, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
}
BENCHMARK(BM_BusyScreenFrameDirty);

void DirtyFrame(benchmark::State& state, bool full)
{
    Screen screen;
    for (int i = 0; i < 40; ++i)
        new PictureMember(screen.manager->GetCast(), (i % 8) * 95, (i / 8) * 110, 64, 64, 10 + i, 0x800000u + i);
    CastMember* mover = new PictureMember(screen.manager->GetCast(), 100, 100, 100, 100, 3, 0xFF0000);
    CastMember* text = new PictureMember(screen.manager->GetCast(), 20, 10, 250, 20, 2, 0xC0C0C0);
    screen.Frame(false);
    int t = 0;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        mover->Move(100 + (++t % 400), 100);
        text->Repaint();
        screen.Frame(full);
    }
    orvex_bench::ReportRatio(state, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
}

void BM_StillScreenOneMoverDirty(benchmark::State& state) { DirtyFrame(state, false); }
void BM_StillScreenOneMoverFullRepaint(benchmark::State& state) { DirtyFrame(state, true); }
BENCHMARK(BM_StillScreenOneMoverDirty);
BENCHMARK(BM_StillScreenOneMoverFullRepaint);

// Odd-width penalty: eight movers on a still screen, stepping 2 pixels at a time, so that every
// dirty area is the old and the new place together. At odd x with an odd width (77 wide, 79 with
// the step) against the same at even x and width (76, 78): the background under each area is
// blitted and presented at those sizes unless the dirty rectangles are widened to even ones.
void Movers(benchmark::State& state, int x0, int w)
{
    Screen screen;
    for (int i = 0; i < 40; ++i)
        new PictureMember(screen.manager->GetCast(), (i % 8) * 95, (i / 8) * 110, 64, 64, 10 + i, 0x800000u + i);
    std::vector<CastMember*> movers;
    for (int i = 0; i < 8; ++i)
        movers.push_back(new PictureMember(screen.manager->GetCast(), x0, 20 + i * 72, w, 62, 3, 0xFF0000u + i));
    screen.Frame(false);
    int t = 0;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        ++t;
        for (size_t i = 0; i < movers.size(); ++i)
            movers[i]->Move(x0 + 2 * ((t + static_cast<int>(i) * 7) % 250), movers[i]->GetY());
        screen.Frame(false);
    }
    orvex_bench::ReportRatio(state, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
}

void BM_MoversOddXOddWidthDirty(benchmark::State& state) { Movers(state, 101, 77); }
void BM_MoversOddXOddWidthDirtyNotWidened(benchmark::State& state)
{
    AnimationManager::SetEvenDirtyRects(false);
    Movers(state, 101, 77);
    AnimationManager::SetEvenDirtyRects(true);
}
void BM_MoversEvenXEvenWidthDirty(benchmark::State& state) { Movers(state, 100, 76); }
BENCHMARK(BM_MoversOddXOddWidthDirty);
BENCHMARK(BM_MoversOddXOddWidthDirtyNotWidened);
BENCHMARK(BM_MoversEvenXEvenWidthDirty);

} // namespace
