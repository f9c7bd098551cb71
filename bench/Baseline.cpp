/*
 * Times copies of one kFrameBytes block and expresses the benchmarks' loop times as multiples of
 * that. The copy is measured when the first ratio is asked for and then kept, so every later
 * report divides by the same figure.
 */
#include "Baseline.h"

#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

namespace orvex_bench {

namespace {
double MeasureFrameCopy() {
    std::vector<uint8_t> src(kFrameBytes, 1), dst(kFrameBytes, 0);
    const int rounds = 200;
    double best = 1e30;
    for (int pass = 0; pass < 5; ++pass) {
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < rounds; ++i) {
            src[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
            std::memcpy(dst.data(), src.data(), kFrameBytes);
            benchmark::DoNotOptimize(dst.data());
            benchmark::ClobberMemory();
        }
        double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / rounds;
        // The fastest of the five passes counts, so a pass slowed by other work does not raise the
        // baseline.
        if (ns < best) best = ns;
    }
    return best;
}
} // namespace

double FrameCopyNanoseconds() {
    static const double ns = MeasureFrameCopy();
    return ns;
}

void ReportRatio(benchmark::State& state, double loopSeconds) {
    if (state.iterations() == 0) return;
    // A loop of 2 s over 1000 iterations gives 2,000,000 ns per iteration.
    double perIteration = loopSeconds * 1e9 / static_cast<double>(state.iterations());
    state.counters["x_memcpy"] = perIteration / FrameCopyNanoseconds();
}

} // namespace orvex_bench
