// Start to first frame of the small program on the framework (tests/programs/MiniApp): from
// starting the process to its first finished frame, as a ratio against the one-frame memcpy,
// with each start-up step's share of that time ("share_<step>"; "share_process_start" is the
// rest: loading the program and its libraries, until its main runs the first step).
#include "Baseline.h"
#include "ProgramRun.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A folder with the start-up fixture and its own per-user folders, made once per run.
const std::string& RunFolder() {
    static const orvex_bench::RunFolder run("startup");
    static const bool filled = [] {
        const std::string& f = run.Path();
        if (f.empty()) return false;
        const std::string data = ORVEX_BENCH_DATA_DIR;
        fs::copy(data + "/shell", f, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        fs::create_directories(f + "/fonts");
        fs::copy_file(data + "/fonts/DejaVuSans.ttf", f + "/fonts/DejaVuSans.ttf",
                      fs::copy_options::overwrite_existing);
        return true;
    }();
    (void)filled;
    return run.Path();
}

struct Run {
    double seconds = 0; // spawn to the first frame
    std::map<std::string, double> stepNs;
    bool ok = false;
};

Run StartOnce() {
    Run run;
    const std::string& folder = RunFolder();
    if (folder.empty()) return run;
    const std::vector<std::string> env =
        orvex_bench::ProgramEnvironment(folder, {"ORVEX_MINIAPP_FRAMES=1", "ORVEX_MINIAPP_REPORT=1"});
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return run;
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = orvex_bench::SpawnProgram(ORVEX_MINIAPP, folder, env, fds[1]);
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        return run;
    }
    std::string out;
    bool first = false;
    char chunk[1024];
    for (;;) {
        pollfd p{fds[0], POLLIN, 0};
        if (poll(&p, 1, 30000) <= 0) break;
        const ssize_t n = read(fds[0], chunk, sizeof chunk);
        if (n <= 0) break;
        out.append(chunk, static_cast<size_t>(n));
        if (!first && out.find("first frame") != std::string::npos) {
            first = true;
            run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
    }
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    size_t pos = 0;
    while ((pos = out.find("step ", pos)) != std::string::npos) {
        const size_t space = out.find(' ', pos + 5);
        const size_t end = out.find('\n', pos);
        if (space == std::string::npos || end == std::string::npos) break;
        run.stepNs[out.substr(pos + 5, space - pos - 5)] = std::atof(out.substr(space + 1, end - space - 1).c_str());
        pos = end;
    }
    run.ok = first && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

void BM_StartToFirstFrame(benchmark::State& state) {
    double total = 0;
    std::map<std::string, double> steps;
    for (auto _ : state) {
        const Run run = StartOnce();
        if (!run.ok) {
            state.SkipWithError("the program did not reach its first frame");
            return;
        }
        state.SetIterationTime(run.seconds);
        total += run.seconds;
        for (const auto& s : run.stepNs) steps[s.first] += s.second;
    }
    orvex_bench::ReportRatio(state, total);
    double accounted = 0;
    for (const auto& s : steps) {
        state.counters["share_" + s.first] = s.second / (total * 1e9);
        accounted += s.second;
    }
    state.counters["share_process_start"] = 1.0 - accounted / (total * 1e9);
}
BENCHMARK(BM_StartToFirstFrame)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

} // namespace
