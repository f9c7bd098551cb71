// A search scene, as ratios against the one-frame memcpy: one frame of play (the 640x600
// background, 30 items, the HUD, a ring of sparkles on its way) and the load of the scene
// (its four files, the items' and props' JPEG 2000 pictures, the props on their loader threads,
// up to the first frame of play). The scene is written once per run into a temporary folder.
#include <SDL/SDL.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "Baseline.h"
#include "ProgramRun.h"
#include "SearchBench.h"
#include "game/search/CSearchScreen.h"
#include "sprites/AnimationManager.h"
#include "tests/game/search/SearchScenePictures.h"

namespace {

namespace fs = std::filesystem;
using namespace search_test;

constexpr int kItems = 30;

using orvex_bench::WriteText;

// The attic's configuration with a bigger scene: a room, four props and 30 items.
void WriteScene()
{
    fs::create_directories("cfg/animations/Common");
    fs::copy(std::string(ORVEX_BENCH_DATA_DIR) + "/game/search", ".", fs::copy_options::recursive);
    fs::create_directories("fonts");
    fs::copy_file(std::string(ORVEX_BENCH_DATA_DIR) + "/fonts/DejaVuSans.ttf", "fonts/DejaVuSans.ttf");
    const std::string pictures = "images/SearchScreen/attic/";
    fs::create_directories(pictures);
    SDL_Surface* room = NewPicture(640, 600, 0xFFC8B088);
    for (int y = 0; y < 600; y += 24)
        FillRect(room, 0, y, 640, 3, 0xFF907050);
    WriteJ2K(pictures + "room.jp2", room, false);
    std::string layout = "[elements]\nelements=5\n[element_0]\nid=room\ntype=prop\nimg=room.png\npos=0,0\n";
    for (int i = 1; i <= 4; ++i) {
        WriteJ2K(pictures + "prop" + std::to_string(i) + ".jp2", NewPicture(120, 160, 0xC0604020 + i * 0x101010));
        layout += "[element_" + std::to_string(i) + "]\nid=prop" + std::to_string(i) + "\ntype=prop\nimg=prop" +
                  std::to_string(i) + ".png\npos=" + std::to_string(i * 140 - 100) + ",300\n";
    }
    std::string items, names = "[names]\n", required = "[search_1_required]\n";
    for (int i = 0; i < kItems; ++i) {
        char id[16];
        std::snprintf(id, sizeof id, "item_%03d", i + 1);
        WriteJ2K(pictures + id + ".jp2", Ring(40, 12, 0xFF000000u | (0x2468ACu * (i + 1))));
        items += std::string("[") + id + "]\nid=" + id + "\nimg=" + id +
                 ".png\npos=" + std::to_string(20 + (i % 6) * 100) + "," + std::to_string(20 + (i / 6) * 110) + "\n";
        names += std::string(id) + "=Thing " + std::to_string(i + 1) + "\n";
        required += std::string(id) + "\n";
    }
    WriteText("cfg/animations/SearchScreen/attic/layout.cfg", layout);
    WriteText("cfg/animations/SearchScreen/attic/items.cfg", items);
    WriteText("cfg/animations/SearchScreen/attic/names.cfg", names);
    WriteText("cfg/animations/SearchScreen/attic/searches.cfg", required);
    // Sparkles that keep flying for the whole benchmark.
    std::string config = orvex_bench::ReadText("cfg/searchscreen.cfg");
    config.replace(config.find("SparklesCount=6"), 15, "SparklesCount=8");
    config.replace(config.find("Lifetime=600"), 12, "Lifetime=3600000");
    config.replace(config.find("ClueLines=3"), 11, "ClueLines=10");
    WriteText("cfg/searchscreen.cfg", config);
    fs::create_directories("images");
    SaveKeyedStrip("images/small.bmp", 1, 4, 4);
    SaveKeyedStrip("images/sparkle.bmp", 2, 8, 8);
    SaveKeyedStrip("images/digits.bmp", 12, 10, 14);
    SaveKeyedStrip("images/sfx.bmp", 1, 30, 30);
    WriteText("cfg/images.cfg", "[images]\nunloaded_visual=images/small.bmp\nimg_sparkle=images/sparkle.bmp,2,1\n"
                                "found_sparkle=images/sparkle.bmp,2,1\nimg_donation_font=images/digits.bmp,12,1\n"
                                "img_timer_font=images/digits.bmp,12,1\nimg_donations_sfx_inc=images/sfx.bmp\n"
                                "img_timer_sfx=images/sfx.bmp\n");
    WriteText("cfg/commonobjects.cfg", "[DonationBox]\nPos=80,490\n[GameTimer]\nPos=80,40\n");
    WriteText("cfg/animations/Common/timer_sfx.cfg", "[State0]\nShow=1\n");
}

// One frame of play; with full, everything on both screens is painted again (as after a change
// of screen) rather than only what the sparkles and the timer touched.
void SceneFrame(benchmark::State& state, bool full)
{
    orvex_bench::SearchBench bench(WriteScene, u"attic");
    if (!bench.Enter() || !bench.screen->ShowHint()) {
        state.SkipWithError("the scene does not play");
        return;
    }
    for (int i = 0; i < 10; ++i)
        bench.Frame();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        if (full) {
            bench.screen->GetSecondaryAnim()->RepaintAll();
            bench.manager->RepaintAll();
        }
        bench.Frame();
    }
    orvex_bench::ReportRatio(state, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    state.counters["items"] = static_cast<double>(bench.screen->GetItems().size());
    state.counters["sparkles"] = static_cast<double>(bench.screen->GetSparkles().size());
}
void BM_SearchSceneFrame(benchmark::State& state) { SceneFrame(state, false); }
void BM_SearchSceneFrameFullRepaint(benchmark::State& state) { SceneFrame(state, true); }
BENCHMARK(BM_SearchSceneFrame);
BENCHMARK(BM_SearchSceneFrameFullRepaint);

void BM_SearchSceneLoad(benchmark::State& state)
{
    orvex_bench::SearchBench bench(WriteScene, u"attic");
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const bool plays = bench.Enter();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // Leaving is not part of the load.
        state.PauseTiming();
        bench.Leave();
        state.ResumeTiming();
        if (!plays) {
            state.SkipWithError("the scene does not play");
            return;
        }
    }
    orvex_bench::ReportRatio(state, seconds);
}
BENCHMARK(BM_SearchSceneLoad)->Unit(benchmark::kMillisecond);

} // namespace
