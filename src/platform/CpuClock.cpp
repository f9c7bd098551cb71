#include "platform/CpuClock.h"

#include <cstdint>
#include <ctime>

#if defined(__x86_64__) || defined(__i386__)
#include <x86intrin.h>
#define ORVEX_HAVE_TSC 1
#endif

namespace {

uint64_t Counter() {
#ifdef ORVEX_HAVE_TSC
    return __rdtsc();
#else
    return 0;
#endif
}

int64_t NowNs() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// Reads the counter around a loop that watches the clock until `ns` have passed; with ns 0 the
// loop ends at its first look, which measures the loop's own cost.
uint64_t CountedWait(int64_t ns) {
    const int64_t start = NowNs();
    const uint64_t before = Counter();
    while (NowNs() - start < ns) {
    }
    return Counter() - before;
}

} // namespace

bool CpuClock::HasTimeStampCounter() {
#ifdef ORVEX_HAVE_TSC
    return true;
#else
    return false;
#endif
}

int CpuClock::MeasureMHz(int rounds, int waitMs) {
    if (!HasTimeStampCounter()) return 0;
    if (rounds < 1) rounds = 1;
    if (waitMs < 1) waitMs = 1;
    uint64_t total = 0;
    for (int i = 0; i < rounds; ++i) {
        const uint64_t busy = CountedWait(static_cast<int64_t>(waitMs) * 1000000);
        const uint64_t reference = CountedWait(0);
        total += busy > reference ? busy - reference : 0;
    }
    return static_cast<int>(total / static_cast<uint64_t>(rounds) / static_cast<uint64_t>(waitMs) / 1000);
}
