#pragma once
// Every figure of the benchmarks is reported as a ratio against a baseline measured in the same run:
// copying one 800x600 frame of 32-bit pixels.
#include <benchmark/benchmark.h>

namespace orvex_bench {

// Nanoseconds one frame copy takes, measured once per run (on first use).
double FrameCopyNanoseconds();

// Adds the counter "x_memcpy" (time per iteration divided by the frame copy) to a benchmark.
// Call after the timing loop with the wall-clock seconds the loop took.
void ReportRatio(benchmark::State& state, double loopSeconds);

} // namespace orvex_bench
