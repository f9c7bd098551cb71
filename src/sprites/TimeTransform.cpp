/*
 * Turns the elapsed fraction of a timed move into an eased fraction. Three curves are computed
 * directly from logarithms; four others read tables that are built on first use and kept until the
 * program ends. For a table curve the caller passes the table and its landing index to
 * TimeTransformValue, which interpolates between entries and scales the swing around the target
 * near the end.
 */
#include "sprites/TimeTransform.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using Table = std::array<double, kTimeTransformTableSize>;

double Round6(double v) { return std::round(v * 1e6) / 1e6; }

Table MakeT3()
{
    Table t{};
    for (int i = 0; i <= 39; ++i)
        t[i] = Round6(1.0 - std::log10(100.0 - 2.0 * i) / 2.0);
    // Set before the loop below, which interpolates towards it: t[50] comes out near 0.5094,
    // halfway between t[39] = 0.328789 and this value.
    t[61] = 0.690106;
    // Straight through the middle, from t[39] to t[61].
    for (int i = 40; i <= 60; ++i)
        t[i] = Round6(t[39] + (i - 39) * (t[61] - t[39]) / 22.0);
    for (int i = 62; i <= 97; ++i)
        t[i] = Round6(std::log10(2.0 * i - 98.0) / 2.0);
    t[98] = 0.993613;
    t[99] = 0.997613;
    t[100] = 1.0;
    return t;
}

Table MakeT4()
{
    static const double tail[18] = {1.1,  1.033333, 0.966667, 0.9,  0.96, 1.01,
                                    1.06, 1.02,     0.98,     0.94, 0.97, 1.0,
                                    1.03, 1.01,     0.99,     0.97, 0.985, 1.0};
    Table t{};
    // The rise ends at 0.89794 for index 82; the tail then starts above the target at 1.1 and
    // swings around 1 in shrinking steps (0.9, 1.06, 0.94, 1.03, 0.97) to finish on 1.
    for (int i = 0; i <= 82; ++i)
        t[i] = Round6(1.0 - std::log10(100.0 - 1.2 * i) / 2.0);
    for (int i = 83; i <= 100; ++i)
        t[i] = tail[i - 83];
    return t;
}

Table MakeT6()
{
    static const double tail[51] = {
        1.0,   1.025, 1.05,  1.075, 1.1,   1.075, 1.05,  1.025, 1.0,   0.975, 0.95,
        0.925, 0.9,   0.925, 0.95,  0.975, 1.0,   1.02,  1.04,  1.06,  1.08,  1.06,
        1.04,  1.02,  1.0,   0.98,  0.96,  0.94,  0.92,  0.94,  0.96,  0.98,  1.0,
        1.015, 1.03,  1.045, 1.06,  1.045, 1.03,  1.015, 1.0,   0.985, 0.97,  0.955,
        0.97,  0.985, 1.0,   1.01,  1.02,  1.01,  1.0};
    Table t{};
    // Stops at 49, where the value is 0.849485: index 50 would take the logarithm of 0.
    for (int i = 0; i <= 49; ++i)
        t[i] = Round6(1.0 - std::log10(100.0 - 2.0 * i) / 2.0);
    for (int i = 50; i <= 100; ++i)
        t[i] = tail[i - 50];
    return t;
}

Table MakeT7()
{
    static const double tail[18] = {1.09376,  1.088046, 1.082176, 1.076144, 1.06994,  1.063552,
                                    1.056972, 1.050185, 1.04318,  1.035941, 1.028452, 1.024609,
                                    1.020696, 1.016712, 1.012653, 1.008517, 1.0043,   1.0};
    Table t{};
    // Index 0 is set by hand because the logarithm below has no value there. The curve passes 1 at
    // index 53, peaks at 1.099329 at 82 and then glides back through the tail.
    t[0] = 0.0;
    t[1] = 0.1;
    for (int i = 2; i <= 8; ++i)
        t[i] = Round6(std::log10(1.25 * i) / 2.0);
    // Index 8 is written by both loops with the same value, 0.5, so the pieces join.
    for (int i = 8; i <= 82; ++i)
        t[i] = Round6(std::log10(10.0 + 2.0 * (i - 8)) / 2.0);
    for (int i = 83; i <= 100; ++i)
        t[i] = tail[i - 83];
    return t;
}

const Table& T3() { static const Table t = MakeT3(); return t; }
const Table& T4() { static const Table t = MakeT4(); return t; }
const Table& T6() { static const Table t = MakeT6(); return t; }
const Table& T7() { static const Table t = MakeT7(); return t; }

double Clamp01(double r) { return std::min(1.0, std::max(0.0, r)); }

} // namespace

const double* TimeTransformTable(TimeTransform tt)
{
    switch (tt) {
    case TT_EASE_IN_OUT: return T3().data();
    case TT_OVERSHOOT:
    case TT_OVERSHOOT_EARLY: return T4().data();
    case TT_WOBBLE: return T6().data();
    case TT_FAST_OVERSHOOT: return T7().data();
    default: return nullptr;
    }
}

int TimeTransformLandingIndex(TimeTransform tt)
{
    switch (tt) {
    case TT_OVERSHOOT: return 90;
    case TT_OVERSHOOT_EARLY: return 83;
    case TT_WOBBLE: return 50;
    case TT_FAST_OVERSHOOT: return 90;
    default: return 100;
    }
}

double TimeTransformValue(double t, TimeTransform tt, const double* table, double amplitude,
                          int landingIndex)
{
    // From t = 1 on, t is returned as it is, so a curve ends on exactly 1 and the logarithms below
    // never see 100 - p at 0.
    if (tt == TT_LINEAR || t >= 1.0)
        return t;
    double p = 100.0 * t;
    if (p < 1.0)
        p = 1.0;
    switch (tt) {
    // At p = 50 this gives about 0.15 and the next curve about 0.85. Past p = 99 the formula
    // exceeds 1, hence the clamp.
    case TT_LOG_EASE_IN: return Clamp01((2.0 - std::log10(100.0 - p)) * 0.5);
    case TT_LOG_EASE_OUT: return Clamp01(std::log10(p) * 0.5);
    case TT_EASE_IN_LINEAR: {
        if (p <= 60.0)
            return Clamp01(2.0 - std::log10(100.0 - p));
        // The value reached at p = 60, about 0.398, from which a straight line runs to 1 at p =
        // 100; p = 80 gives about 0.699.
        const double a = 2.0 - std::log10(40.0);
        return Clamp01(a + (p - 60.0) * (1.0 - a) / 40.0);
    }
    default: break;
    }
    if (!table)
        return p;
    // Capped at 99 so that table[i + 1] stays inside the 101 entries.
    const int i = std::min(static_cast<int>(p), kTimeTransformTableSize - 2);
    const double v = table[i] + (p - i) * (table[i + 1] - table[i]);
    // From one percent before the landing on, only the distance from 1 is scaled: TT_OVERSHOOT at
    // p = 89 reads 1.06, and amplitude 0.5 makes it 1.03. Amplitude 0 removes the swing.
    if (p + 1.0 >= landingIndex)
        return 1.0 + (v - 1.0) * amplitude;
    return v;
}
