// The baseline itself: one 800x600x32 frame copied; its ratio is 1 by construction.
#include "Baseline.h"

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

static void BM_FrameMemcpy(benchmark::State& state) {
    std::vector<uint8_t> src(800 * 600 * 4, 7), dst(800 * 600 * 4);
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), src.size());
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    orvex_bench::ReportRatio(state, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
}
BENCHMARK(BM_FrameMemcpy);

// The benchmarks run in a working folder of their own, wherever they are started: the code under
// test writes its log, its crash marker and its files there (and in a per-user folder inside
// it), never into the folder the program was started from.
int main(int argc, char** argv) {
    const char* tmp = std::getenv("TMPDIR");
    std::string folder = std::string(tmp && *tmp == '/' ? tmp : "/tmp") + "/orvex-bench-XXXXXX";
    if (!mkdtemp(folder.data()) || chdir(folder.c_str()) != 0) {
        std::perror("benchmark working folder");
        return 2;
    }
    setenv("XDG_DATA_HOME", (folder + "/xdg-data").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return 0;
}
