/*
 * Pins down the time curves: the number tables behind curves 3 to 7, and the value a curve gives
 * for a time fraction and an amplitude. The table tests come at the data twice, by spot values and
 * by the formulas behind the entries, and the curve tests then use those tables to work out some
 * of their expected results. A table has 101 entries, one for each whole per cent of the time, and
 * times between two entries are interpolated linearly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "sprites/CastMember.h"
#include "sprites/TimeTransform.h"

namespace {

// Looks up the curve's own table and landing index, so a case varies just time, curve and
// amplitude. The table is null for a curve without one, such as 0.
double V(double t, TimeTransform tt, double amplitude = 1.0)
{
    return CastMember::GetTimeTransformValue(t, tt, TimeTransformTable(tt), amplitude,
                                             TimeTransformLandingIndex(tt));
}

struct TableCase {
    TimeTransform tt;
    int index;
    double value;
};

TEST(TimeTransformTables, HoldTheGivenValues)
{
    const TableCase cases[] = {
        {3, 0, 0.0},       {3, 1, 0.004387},  {3, 39, 0.328789}, {3, 50, 0.509448},
        {3, 61, 0.690106}, {3, 62, 0.707487},  {3, 97, 0.991136}, {3, 98, 0.993613},
        {3, 99, 0.997613}, {3, 100, 1.0},
        {4, 0, 0.0},       {4, 82, 0.89794},  {4, 83, 1.1},      {4, 84, 1.033333},
        {4, 85, 0.966667}, {4, 86, 0.9},      {4, 94, 1.0},      {4, 99, 0.985},
        {4, 100, 1.0},
        {5, 82, 0.89794},  {5, 83, 1.1},      {5, 100, 1.0},
        {6, 0, 0.0},       {6, 49, 0.849485}, {6, 50, 1.0},      {6, 54, 1.1},
        {6, 62, 0.9},      {6, 70, 1.08},     {6, 78, 0.92},     {6, 86, 1.06},
        {6, 93, 0.955},    {6, 98, 1.02},     {6, 100, 1.0},
        {7, 0, 0.0},       {7, 1, 0.1},       {7, 2, 0.19897},  {7, 8, 0.5},
        {7, 53, 1.0},      {7, 82, 1.099329}, {7, 83, 1.09376},  {7, 92, 1.035941}, {7, 94, 1.024609},
        {7, 99, 1.0043},   {7, 100, 1.0},
    };
    for (const auto& c : cases) {
        const double* table = TimeTransformTable(c.tt);
        ASSERT_NE(table, nullptr) << c.tt;
        EXPECT_NEAR(table[c.index], c.value, 1e-6) << "T" << c.tt << "[" << c.index << "]";
    }
}

TEST(TimeTransformTables, EveryEntryFollowsItsRuleOrListedValue)
{
    // The tails are indexed from the first entry the formula no longer covers: t4Tail[0] is entry
    // 83, t6Tail[0] entry 50 and t7Tail[0] entry 83, each running to entry 100.
    const double t4Tail[] = {1.1,  1.033333, 0.966667, 0.9,  0.96, 1.01, 1.06,  1.02, 0.98,
                             0.94, 0.97,     1.0,      1.03, 1.01, 0.99, 0.97, 0.985, 1.0};
    const double t6Tail[] = {1.0,   1.025, 1.05,  1.075, 1.1,  1.075, 1.05,  1.025, 1.0,   0.975,
                             0.95,  0.925, 0.9,   0.925, 0.95, 0.975, 1.0,   1.02,  1.04,  1.06,
                             1.08,  1.06,  1.04,  1.02,  1.0,  0.98,  0.96,  0.94,  0.92,  0.94,
                             0.96,  0.98,  1.0,   1.015, 1.03, 1.045, 1.06,  1.045, 1.03,  1.015,
                             1.0,   0.985, 0.97,  0.955, 0.97, 0.985, 1.0,   1.01,  1.02,  1.01, 1.0};
    const double t7Tail[] = {1.09376,  1.088046, 1.082176, 1.076144, 1.06994,  1.063552,
                             1.056972, 1.050185, 1.04318,  1.035941, 1.028452, 1.024609,
                             1.020696, 1.016712, 1.012653, 1.008517, 1.0043,   1.0};
    const double* t3 = TimeTransformTable(3);
    const double* t4 = TimeTransformTable(4);
    const double* t6 = TimeTransformTable(6);
    const double* t7 = TimeTransformTable(7);
    // Formula entries are stored rounded to 6 decimals, so they lie within half a unit of it.
    const double half = 5.01e-7;
    for (int i = 0; i <= 100; ++i) {
        // Entries 98 to 100 are left out: the upper formula would give 0.995613 at 98, while the
        // spot values above list 0.993613. The straight stretch joins both logarithms, 0.328789 at
        // 39 and 0.690106 at 61.
        if (i <= 39) {
            EXPECT_NEAR(t3[i], 1.0 - std::log10(100.0 - 2.0 * i) / 2.0, half) << "T3 " << i;
        } else if (i <= 61) {
            EXPECT_NEAR(t3[i], 0.328789 + (i - 39) * (0.690106 - 0.328789) / 22.0, half) << "T3 " << i;
        } else if (i <= 97) {
            EXPECT_NEAR(t3[i], std::log10(2.0 * i - 98.0) / 2.0, half) << "T3 " << i;
        }

        if (i <= 82) {
            EXPECT_NEAR(t4[i], 1.0 - std::log10(100.0 - 1.2 * i) / 2.0, half) << "T4 " << i;
        } else {
            EXPECT_DOUBLE_EQ(t4[i], t4Tail[i - 83]) << "T4 " << i;
        }

        if (i <= 49) {
            EXPECT_NEAR(t6[i], 1.0 - std::log10(100.0 - 2.0 * i) / 2.0, half) << "T6 " << i;
        } else {
            EXPECT_DOUBLE_EQ(t6[i], t6Tail[i - 50]) << "T6 " << i;
        }

        // Entries 0 and 1 have no rule here; at 0 the logarithm would be minus infinity. At 8 both
        // formulas give log10(10) / 2 = 0.5, so it does not matter which branch takes it.
        if (i >= 2 && i <= 8) {
            EXPECT_NEAR(t7[i], std::log10(1.25 * i) / 2.0, half) << "T7 " << i;
        } else if (i >= 8 && i <= 82) {
            EXPECT_NEAR(t7[i], std::log10(10.0 + 2.0 * (i - 8)) / 2.0, half) << "T7 " << i;
        } else if (i >= 83) {
            EXPECT_DOUBLE_EQ(t7[i], t7Tail[i - 83]) << "T7 " << i;
        }
    }
}

TEST(TimeTransformTables, MiddleOfT3IsAStraightLineAndValuesAreRoundedTo6Decimals)
{
    const double* t3 = TimeTransformTable(3);
    // (0.690106 - 0.328789) / 22 is about 0.0164235; rounding two neighbours can shift their
    // difference by up to 1e-6, hence the wider tolerance.
    for (int i = 40; i <= 61; ++i)
        EXPECT_NEAR(t3[i] - t3[i - 1], 0.016423, 2e-6) << i;
    for (int tt = 3; tt <= 7; ++tt) {
        const double* table = TimeTransformTable(tt);
        for (int i = 0; i <= 100; ++i)
            EXPECT_NEAR(table[i] * 1e6, std::round(table[i] * 1e6), 1e-6) << tt << " " << i;
    }
}

TEST(TimeTransformTables, T4AndT5ShareTheTableButNotTheLandingIndex)
{
    // Compares addresses, so the two curves must share one array and not merely hold equal
    // numbers.
    EXPECT_EQ(TimeTransformTable(4), TimeTransformTable(5));
    EXPECT_EQ(TimeTransformLandingIndex(3), 100);
    EXPECT_EQ(TimeTransformLandingIndex(4), 90);
    EXPECT_EQ(TimeTransformLandingIndex(5), 83);
    EXPECT_EQ(TimeTransformLandingIndex(6), 50);
    EXPECT_EQ(TimeTransformLandingIndex(7), 90);
    EXPECT_EQ(TimeTransformLandingIndex(0), 100);
    EXPECT_EQ(TimeTransformTable(0), nullptr);
    EXPECT_EQ(TimeTransformTable(8), nullptr);
}

struct CurveCase {
    double t;
    TimeTransform tt;
    double amplitude;
    double expected;
};

TEST(TimeTransformCurves, AnswerTheFormulas)
{
    // Curve 8 at 60 per cent, about 0.39794. From there the expected curve is a straight line up
    // to 1 at 100 per cent, so 0.8 lies halfway, at about 0.69897.
    const double a = 2.0 - std::log10(40.0);
    // The formulas work on p = 100 * t. Time 0.001 gives p = 0.1, whose logarithm is negative, and
    // the expected answer is 0; time 0.395 lies halfway between entries 39 and 40.
    const CurveCase cases[] = {
        {0.37, 0, 1.0, 0.37},
        {1.0, 3, 1.0, 1.0},
        {1.5, 6, 1.0, 1.5},                                    // t >= 1 answers t, any curve
        {0.5, 1, 1.0, (2.0 - std::log10(50.0)) * 0.5},
        {0.0, 1, 1.0, (2.0 - std::log10(99.0)) * 0.5},         // p raised to 1
        {0.5, 2, 1.0, std::log10(50.0) * 0.5},
        {0.001, 2, 1.0, 0.0},
        {0.3, 8, 1.0, 2.0 - std::log10(70.0)},
        {0.6, 8, 1.0, a},
        {0.8, 8, 1.0, a + 20.0 * (1.0 - a) / 40.0},
        {0.395, 3, 1.0, 0.328789 + 0.5 * (TimeTransformTable(3)[40] - 0.328789)},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(V(c.t, c.tt, c.amplitude), c.expected, 1e-9) << "t " << c.t << " tt " << c.tt;
}

TEST(TimeTransformCurves, AmplitudeAppliesFromTheLandingIndexOn)
{
    const double* t4 = TimeTransformTable(4);
    // tt 4 lands at 90: from 89 per cent of the time on.
    EXPECT_NEAR(V(0.885, 4, 0.0), t4[88] + 0.5 * (t4[89] - t4[88]), 1e-9);
    // Entries 89 and 90 hold 1.06 and 1.02, yet amplitude 0 removes the swing around 1 and leaves
    // 1.
    EXPECT_NEAR(V(0.895, 4, 0.0), 1.0, 1e-9);
    // tt 5, same table, lands at 83: from 82 per cent on.
    EXPECT_NEAR(V(0.815, 5, 0.0), t4[81] + 0.5 * (t4[82] - t4[81]), 1e-9);
    // Plain interpolation between 0.89794 and 1.1 would give 0.99897, so the tight tolerance shows
    // that the amplitude is at work.
    EXPECT_NEAR(V(0.825, 5, 0.0), 1.0, 1e-9);
    // Amplitude 2 doubles the swing around 1.
    EXPECT_NEAR(V(0.83, 5, 2.0), 1.0 + (1.1 - 1.0) * 2.0, 1e-9);
}

TEST(TimeTransformCurves, WobbleWithAmplitudeZeroHoldsOneFrom49PerCent)
{
    const double* t6 = TimeTransformTable(6);
    EXPECT_NEAR(V(0.485, 6, 0.0), t6[48] + 0.5 * (t6[49] - t6[48]), 1e-9);
    for (double t = 0.49; t < 1.0; t += 0.01)
        EXPECT_NEAR(V(t, 6, 0.0), 1.0, 1e-9) << t;
    EXPECT_NEAR(V(0.54, 6, 1.0), 1.1, 1e-9);
}

TEST(TimeTransformCurves, CallerTableAndUnknownCurve)
{
    double table[101];
    // Entry i holds i / 50, so 25.5 per cent falls midway between 0.50 and 0.52 and gives 0.51.
    for (int i = 0; i <= 100; ++i)
        table[i] = i / 50.0;
    EXPECT_NEAR(CastMember::GetTimeTransformValue(0.255, TT_CALLER_TABLE, table, 1.0, 100), 0.51, 1e-9);
    // A curve number outside 0..8 without a table answers the percentage itself.
    EXPECT_NEAR(CastMember::GetTimeTransformValue(0.25, 42, nullptr, 1.0, 100), 25.0, 1e-9);
}

} // namespace
