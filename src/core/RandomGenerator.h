#pragma once
// The Mersenne Twister MT19937 (32-bit) with its standard seeding. One exists per run (the
// framework owns it); it has no lock of its own.
#include <cstdint>

class RandomGenerator {
public:
    static constexpr uint32_t kDefaultSeed = 5489u;
    static constexpr uint32_t kBadRange = 0x80000000u;

    explicit RandomGenerator(uint32_t seed = kDefaultSeed);

    void Seed(uint32_t seed);
    uint32_t NextUInt32();
    // NextUInt32() / 2^32, in [0, 1).
    double NextDouble();
    // lo + floor(u * (hi - lo + 1)), never above hi; kBadRange when hi < lo.
    uint32_t IntInRange(uint32_t lo, uint32_t hi);

private:
    void Regenerate();

    static constexpr int kWords = 624;
    uint32_t _state[kWords];
    int _index = kWords;
    uint32_t _conversionMode = 0;
};
