// The baseline itself: one 800x600x32 frame copied; its ratio is 1 by construction.
#include "Baseline.h"

#include <chrono>
#include <cstdint>
#include <cstring>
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

BENCHMARK_MAIN();
