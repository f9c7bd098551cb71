/*
 * Steps one shared 32-bit state and derives integer and float draws from it.
 */
#include "core/Rand15.h"

#include <algorithm>
#include <atomic>
#include <cstdint>

namespace {

std::atomic<uint32_t>& State() {
    static std::atomic<uint32_t> state{1};
    return state;
}

// Unsigned arithmetic wraps modulo 2^32, which the sequence relies on.
uint32_t Step(uint32_t s) { return s * 1103515245u + 12345u; }

} // namespace

void Rand15::Seed(unsigned seed) { State().store(seed, std::memory_order_relaxed); }

int Rand15::Next() {
    std::atomic<uint32_t>& state = State();
    uint32_t old = state.load(std::memory_order_relaxed);
    // A failed exchange reloads old, so the step must be recomputed from it before the retry.
    uint32_t next = Step(old);
    // Loader threads draw too: each draw takes its own step of the sequence.
    while (!state.compare_exchange_weak(old, next, std::memory_order_relaxed)) next = Step(old);
    // Takes bits 16 to 30 of the new state: after seed 1 the first draw is 16838.
    return static_cast<int>((next / 65536u) % 32768u);
}

float Rand15::Float(float a, float b) {
    const float lo = std::min(a, b);
    const float hi = std::max(a, b);
    const float r = static_cast<float>(Next());
    return lo + (r / 32767.0f) * (hi - lo + 0.000001f);
}
