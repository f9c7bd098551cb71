#pragma once
// Numbers read from files become ints only through these: a value out of the int range
// (or NaN) must never reach a plain cast, which is undefined behaviour.
#include <cstddef>
#include <cstdint>
#include <string>

namespace NumberConvert {

// Truncates toward zero; NaN gives 0, values beyond the int range give INT_MIN or INT_MAX.
int TruncateToInt(double value);

// Clamps a 64-bit value into the int range.
int ClampToInt(int64_t value);

// a + b without overflow: the result sticks at INT_MIN or INT_MAX.
int SaturatingAdd(int a, int b);

// The decimal integer at the start of a text (from index from on): blanks and tabs, an
// optional sign, the digits up to the first other character; 0 without digits; clamped to
// the int range.
int LeadingInt(const std::u16string& text, size_t from = 0);

} // namespace NumberConvert
