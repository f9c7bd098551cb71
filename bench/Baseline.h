#pragma once
// Every figure of the benchmarks is reported as a ratio against a baseline measured in the same run:
// copying one 800x600 frame of 32-bit pixels.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>

namespace orvex_bench {

// The frame's size in bytes (the memory figures' baseline).
constexpr size_t kFrameBytes = 800 * 600 * 4;

// Nanoseconds one frame copy takes, measured once per run (on first use).
double FrameCopyNanoseconds();

// Adds the counter "x_memcpy" (time per iteration divided by the frame copy) to a benchmark.
// Call after the timing loop with the wall-clock seconds the loop took.
void ReportRatio(benchmark::State& state, double loopSeconds);

// Times step once per iteration (memory clobbered after each) and reports the ratio.
template <class F>
void RunTimed(benchmark::State& state, F&& step)
{
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        step();
        benchmark::ClobberMemory();
    }
    ReportRatio(state, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
}

} // namespace orvex_bench
