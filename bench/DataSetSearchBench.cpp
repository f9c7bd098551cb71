// The searches of the game's data set on the game's search screen, as ratios against the
// one-frame memcpy. The data set is copied from the program folder into a temporary folder,
// and the image groups the game loads with its resources before any search are loaded first.
//   BM_DataSetSearchLoad/<location>  entering the location's first search: its pictures, the
//       scene's members, the props on their loader threads, up to and with the first frame
//       of play ("share_build" is the build alone, before the first frame is asked for)
//   BM_DataSetSearchFrameSteady      a frame of the story's first search in play with nothing
//       changing (the clock stands still)
//   BM_DataSetSearchFramePlay        a frame of that search in play at 60 frames a second: the
//       timer's new second and the scene's animation steps fall on some frames
//   BM_DataSetSearchFrameTimer       the same, with a new second on the HUD's timer every frame
#include <chrono>
#include <string>

#include "Baseline.h"
#include "ProgramRun.h"
#include "SearchBench.h"
#include "game/search/CSearchScreen.h"
#include "game/state/CGameTime.h"
#include "game/state/CZVGameStateData.h"
#include "game/widgets/CCommonGameTimer.h"

namespace {

// The data set into the working folder.
void WriteDataSet() { orvex_bench::CopyDataSet(ORVEX_GAME_DIR, ORVEX_GAME_NAME, "."); }

bool HasDataSet() { return !orvex_bench::ReadText(std::string(ORVEX_GAME_DIR) + "/cfg/storyline.cfg").empty(); }

// A search of the data set, with the groups the game loads before any search.
struct DataSetSearch : orvex_bench::SearchBench {
    DataSetSearch(const std::u16string& location, int number)
        : SearchBench(WriteDataSet, location, number, {u"common_images", u"gameimages", u"searchscreen"})
    {
    }
};

void BM_DataSetSearchLoad(benchmark::State& state, const char16_t* location)
{
    if (!HasDataSet()) {
        state.SkipWithError("no data set beside the game in this build");
        return;
    }
    DataSetSearch bench(location, 1);
    double seconds = 0.0, build = 0.0;
    for (auto _ : state) {
        double buildSeconds = 0.0;
        const auto start = std::chrono::steady_clock::now();
        const bool plays = bench.Enter(&buildSeconds);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        build += buildSeconds;
        if (!plays) {
            state.SkipWithError("the search does not play");
            return;
        }
        state.counters["items"] = static_cast<double>(bench.screen->GetItems().size());
        state.counters["props"] = static_cast<double>(bench.screen->GetProps().size());
        // Leaving is not part of the load.
        state.PauseTiming();
        bench.Leave();
        state.ResumeTiming();
    }
    orvex_bench::ReportRatio(state, seconds);
    if (seconds > 0)
        state.counters["share_build"] = build / seconds;
}
BENCHMARK_CAPTURE(BM_DataSetSearchLoad, Bakery, u"Bakery")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DataSetSearchLoad, Garden, u"Garden")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DataSetSearchLoad, Library, u"Library")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DataSetSearchLoad, ToyShop, u"ToyShop")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DataSetSearchLoad, Attic, u"Attic")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DataSetSearchLoad, Harbour, u"Harbour")->Unit(benchmark::kMillisecond);

enum class Change { kNothing, kPlay, kTimer };

// One frame of the story's first search in play: with nothing, the clock stands still, so
// nothing moves; with play, the clock moves on 16 ms as at 60 frames a second (the timer
// shows a new second every 63rd frame, the scene's animations step when their time comes);
// with timer, the same, with the level's time set before each frame so that every frame's
// timer shows a new second.
void SearchFrame(benchmark::State& state, Change change)
{
    if (!HasDataSet()) {
        state.SkipWithError("no data set beside the game in this build");
        return;
    }
    DataSetSearch bench(u"Bakery", 1);
    CCommonGameTimer* clock = nullptr;
    if (!bench.Enter() || !(clock = bench.screen->GetTimeLeftWidget())) {
        state.SkipWithError("the search does not play");
        return;
    }
    // What entering started has ended.
    for (int i = 0; i < 200; ++i)
        bench.Frame();
    CGameTime* time = bench.state->GetTime();
    const unsigned step = change == Change::kNothing ? 0 : 16;
    const std::u16string before = clock->GetText();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // 8 ms above a whole second: the frame's 16 ms take the timer to the next one.
        if (change == Change::kTimer)
            time->SetTime(time->GetValue() - clock->GetTimeLeft() % 1000 + 8);
        // A clock that runs out would end the search: it gets another hour first.
        if (clock->GetTimeLeft() < 2000)
            time->SetTime(time->GetValue() + 3600000);
        bench.Frame(step);
    }
    orvex_bench::ReportRatio(state, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (change == Change::kNothing && clock->GetText() != before)
        state.SkipWithError("the timer changed");
    if (change == Change::kTimer && clock->GetText() == before)
        state.SkipWithError("the timer did not change");
    if (bench.screen->GetState() != CSearchScreen::kStatePlay)
        state.SkipWithError("the search left play");
    state.counters["items"] = static_cast<double>(bench.screen->GetItems().size());
    state.counters["animations"] = static_cast<double>(bench.screen->GetAnimations().size());
}
void BM_DataSetSearchFrameSteady(benchmark::State& state) { SearchFrame(state, Change::kNothing); }
void BM_DataSetSearchFramePlay(benchmark::State& state) { SearchFrame(state, Change::kPlay); }
void BM_DataSetSearchFrameTimer(benchmark::State& state) { SearchFrame(state, Change::kTimer); }
BENCHMARK(BM_DataSetSearchFrameSteady);
BENCHMARK(BM_DataSetSearchFramePlay);
BENCHMARK(BM_DataSetSearchFrameTimer);

} // namespace
