#pragma once
// Numbers read from files become ints only through these: a value out of the int range
// (or NaN) must never reach a plain cast, which is undefined behaviour.
#include <cstdint>

namespace NumberConvert {

// Truncates toward zero; NaN gives 0, values beyond the int range give INT_MIN or INT_MAX.
int TruncateToInt(double value);

// Clamps a 64-bit value into the int range.
int ClampToInt(int64_t value);

// a + b without overflow: the result sticks at INT_MIN or INT_MAX.
int SaturatingAdd(int a, int b);

} // namespace NumberConvert
