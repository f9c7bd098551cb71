// The game program's peak memory beside the size of its data set. The game runs on a fresh
// copy of its program folder (per-user folders of its own, SDL's dummy drivers) with the
// game's own developer settings for an unattended run: the splash's "nomenu" goes from the
// splash straight into the game (whose resources then load on the main thread,
// "allowloadingthread" 0), and "tovo_hack" 666 plays the searches of its order one after
// another, each built, entered and in play for half a second; the order is every search of
// the story (cfg/storyline.cfg), each once and not as a replay. The run covers the splash,
// the game's resources and objects, and the story's searches; not the main menu with its
// dialogs, the cut-scenes, the map in play or the mini-games.
//   peak_MiB           the game's peak resident memory (VmHWM) once the last search is in play
//   data_set_MiB       the files of the program folder as built, but the program itself
//   peak_x_frame       the peak against one 800x600 frame of 32-bit pixels (the baseline's)
//   peak_per_data_set  the peak against the data set's size
//   searches           the searches played
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Baseline.h"
#include "ProgramRun.h"

namespace {

namespace fs = std::filesystem;

constexpr double kMiB = 1024.0 * 1024.0;

// "location,number" of every SearchLocation<n> line of the storyline, each once, in order.
std::vector<std::string> StorySearches(const std::string& storyline)
{
    std::vector<std::string> searches;
    std::istringstream in(orvex_bench::ReadText(storyline));
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const size_t eq = line.find('=');
        if (line.rfind("SearchLocation", 0) != 0 || eq == std::string::npos ||
            line.compare(0, eq, "SearchLocations") == 0)
            continue;
        const std::string search = line.substr(eq + 1);
        bool known = false;
        for (const std::string& s : searches)
            known = known || s == search;
        if (!known)
            searches.push_back(search);
    }
    return searches;
}

// The settings of the unattended run in the copy; false when one cannot be made.
bool PrepareRun(const std::string& program, const std::vector<std::string>& searches)
{
    std::string order = "[GameStateDiagnosticsOrder]\nstarting_number=0\ncount=" + std::to_string(searches.size()) +
                        "\nrepeat=0\n";
    for (size_t i = 0; i < searches.size(); ++i) {
        char key[32];
        std::snprintf(key, sizeof key, "search_%03zu=", i);
        order += key + searches[i] + "\n";
    }
    return orvex_bench::SetSetting(program + "/cfg/splash.cfg", "background", "nomenu", "1") &&
           orvex_bench::SetSetting(program + "/game.cfg", "game", "allowloadingthread", "0") &&
           orvex_bench::SetSetting(program + "/game.cfg", "game", "tovo_hack", "666") &&
           orvex_bench::WriteText(program + "/cfg/SearchScreen.cfg", order);
}

void BM_GamePeakMemory(benchmark::State& state)
{
    const std::vector<std::string> searches = StorySearches(std::string(ORVEX_GAME_DIR) + "/cfg/storyline.cfg");
    if (searches.empty()) {
        state.SkipWithError("no data set beside the game in this build");
        return;
    }
    const double dataSet = static_cast<double>(orvex_bench::DataSetBytes(ORVEX_GAME_DIR, ORVEX_GAME_NAME));
    double peak = 0;
    for (auto _ : state) {
        orvex_bench::RunFolder folder("game-memory");
        const std::string exe = orvex_bench::CopyGameFolder(ORVEX_GAME_DIR, ORVEX_GAME_NAME, folder.Path());
        const std::string program = folder.Path() + "/program";
        if (exe.empty() || !PrepareRun(program, searches)) {
            state.SkipWithError("the program folder could not be copied and set up");
            return;
        }
        const auto start = std::chrono::steady_clock::now();
        const pid_t pid = orvex_bench::SpawnProgram(exe, program, orvex_bench::ProgramEnvironment(folder.Path()));
        if (pid < 0) {
            state.SkipWithError("the game did not start");
            return;
        }
        // The order's report after its last search.
        const std::string report = program + "/final_diagnostics.txt";
        bool done = false;
        while (!done && std::chrono::steady_clock::now() - start < std::chrono::minutes(3)) {
            if (orvex_bench::ExitStatusIfEnded(pid) != -1) {
                state.SkipWithError("the game ended before its last search");
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            done = fs::exists(report);
        }
        const double runPeak = static_cast<double>(orvex_bench::PeakResidentBytes(pid));
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const bool ended = orvex_bench::EndProgram(pid);
        if (!done || !ended || runPeak <= 0) {
            state.SkipWithError(!done    ? "the last search did not come within three minutes"
                                : !ended ? "the game did not end with 0 when told to"
                                         : "no peak memory for the game");
            return;
        }
        state.SetIterationTime(seconds);
        peak = std::max(peak, runPeak);
    }
    state.counters["peak_MiB"] = peak / kMiB;
    state.counters["data_set_MiB"] = dataSet / kMiB;
    state.counters["peak_x_frame"] = peak / static_cast<double>(orvex_bench::kFrameBytes);
    state.counters["peak_per_data_set"] = dataSet > 0 ? peak / dataSet : 0;
    state.counters["searches"] = static_cast<double>(searches.size());
}
BENCHMARK(BM_GamePeakMemory)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
