/*
 * Fills a block of state words from a seed, then hands them out one by one, each scrambled on the
 * way out. When the block is used up, the next draw rebuilds it.
 */
#include "core/RandomGenerator.h"

namespace {

constexpr int kShift = 397;
constexpr uint32_t kMatrixA = 0x9908B0DFu;
constexpr uint32_t kUpper = 0x80000000u;
constexpr uint32_t kLower = 0x7FFFFFFFu;

} // namespace

RandomGenerator::RandomGenerator(uint32_t seed) { Seed(seed); }

void RandomGenerator::Seed(uint32_t seed) {
    _state[0] = seed;
    for (int i = 1; i < kWords; ++i) {
        const uint32_t prev = _state[i - 1];
        _state[i] = 1812433253u * (prev ^ (prev >> 30)) + static_cast<uint32_t>(i);
    }
    // Marks the block as used up, so the first draw regenerates before reading.
    _index = kWords;
    _conversionMode = 0;
}

// Works in place and in ascending order: from i = 227 on, the shifted index wraps to words already
// renewed in this pass.
void RandomGenerator::Regenerate() {
    for (int i = 0; i < kWords; ++i) {
        const uint32_t y = (_state[i] & kUpper) | (_state[(i + 1) % kWords] & kLower);
        _state[i] = _state[(i + kShift) % kWords] ^ (y >> 1) ^ ((y & 1u) ? kMatrixA : 0u);
    }
    _index = 0;
}

uint32_t RandomGenerator::NextUInt32() {
    if (_index >= kWords) Regenerate();
    uint32_t y = _state[_index++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    return y;
}

double RandomGenerator::NextDouble() { return NextUInt32() / 4294967296.0; }

uint32_t RandomGenerator::IntInRange(uint32_t lo, uint32_t hi) {
    if (hi < lo) return kBadRange;
    // floor(u * span) with u = draw / 2^32, exact in 64-bit integers (span is at most 2^32).
    const uint64_t span = static_cast<uint64_t>(hi) - lo + 1;
    // For 1 to 6 the span is 6, and a draw of 0x80000000 gives offset 3, hence 4.
    const uint64_t offset = (static_cast<uint64_t>(NextUInt32()) * span) >> 32;
    return lo + static_cast<uint32_t>(offset);
}
