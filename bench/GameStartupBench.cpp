// Start to the first frame of the game's main menu: from starting the game program on a fresh
// copy of its program folder and data set (per-user folders of its own, SDL's dummy drivers)
// to the line the game logs after the frame that first shows the main menu, as a ratio
// against the one-frame memcpy. The splash plays in full, as the data set scripts it, so most
// of the time is the splash's own; the shares of the time come from the ticks of the game's
// log:
//   share_before_splash  process start, SDL, the framework's start-up, to the splash's state
//   share_splash         the splash animation with its fades (script states 1 to 8)
//   share_menu           the splash's clean-up (it waits for the audio to fade), the menu's
//                        objects and the first menu frame
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "Baseline.h"
#include "ProgramRun.h"

namespace {

constexpr const char* kMenuLine = "First frame of the main menu";

// The tick stamp (ms) of the first log line holding the text; -1 when there is none.
double TickOf(const std::string& log, const std::string& text)
{
    const size_t at = log.find(text);
    if (at == std::string::npos)
        return -1;
    const size_t line = log.rfind('\n', at);
    return std::strtod(log.c_str() + (line == std::string::npos ? 0 : line + 1), nullptr);
}

struct Start {
    double seconds = 0; // spawn to the menu's line
    // The log's ticks: the splash's state, the menu's state and the menu's first frame.
    double splashStartMs = 0, menuStartMs = 0, menuFrameMs = 0;
    bool ok = false;
};

Start StartOnce(std::string& error)
{
    Start run;
    orvex_bench::RunFolder folder("game-start");
    const std::string exe = orvex_bench::CopyGameFolder(ORVEX_GAME_DIR, ORVEX_GAME_NAME, folder.Path());
    if (exe.empty()) {
        error = "the program folder could not be copied";
        return run;
    }
    const std::string program = folder.Path() + "/program";
    const std::string logFile = program + "/debug.txt";
    const std::vector<std::string> env = orvex_bench::ProgramEnvironment(folder.Path());
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = orvex_bench::SpawnProgram(exe, program, env);
    if (pid < 0) {
        error = "the game did not start";
        return run;
    }
    std::string log;
    bool seen = false;
    while (std::chrono::steady_clock::now() - start < std::chrono::seconds(60)) {
        log = orvex_bench::ReadText(logFile);
        if (log.find(kMenuLine) != std::string::npos) {
            run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            seen = true;
            break;
        }
        if (orvex_bench::ExitStatusIfEnded(pid) != -1) {
            error = "the game ended before its main menu";
            return run;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const bool ended = orvex_bench::EndProgram(pid);
    if (!seen) {
        error = "the main menu did not come within a minute";
        return run;
    }
    if (!ended) {
        error = "the game did not end with 0 when told to";
        return run;
    }
    run.splashStartMs = TickOf(log, "Script state 1\n");
    run.menuStartMs = TickOf(log, "Script state 8\n");
    run.menuFrameMs = TickOf(log, kMenuLine);
    run.ok = run.splashStartMs >= 0 && run.menuStartMs >= run.splashStartMs && run.menuFrameMs >= run.menuStartMs;
    if (!run.ok)
        error = "the game's log does not show the splash and the menu";
    return run;
}

void BM_GameStartToMenu(benchmark::State& state)
{
    if (orvex_bench::ReadText(std::string(ORVEX_GAME_DIR) + "/cfg/splash.cfg").empty()) {
        state.SkipWithError("no data set beside the game in this build");
        return;
    }
    double total = 0, splashMs = 0, menuMs = 0;
    for (auto _ : state) {
        std::string error;
        const Start run = StartOnce(error);
        if (!run.ok) {
            state.SkipWithError(error.c_str());
            return;
        }
        state.SetIterationTime(run.seconds);
        total += run.seconds;
        splashMs += run.menuStartMs - run.splashStartMs;
        menuMs += run.menuFrameMs - run.menuStartMs;
    }
    orvex_bench::ReportRatio(state, total);
    state.counters["share_splash"] = splashMs / (total * 1e3);
    state.counters["share_menu"] = menuMs / (total * 1e3);
    state.counters["share_before_splash"] = 1.0 - (splashMs + menuMs) / (total * 1e3);
}
BENCHMARK(BM_GameStartToMenu)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
