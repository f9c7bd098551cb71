/*
 * Pins both random generators to known sequences. Rand15 has one state shared by the whole
 * process, so its tests seed it before they rely on values, apart from the opening draws of the
 * first test. RandomGenerator keeps its state in the object and is compared draw by draw with
 * std::mt19937 under the same seed. Its doubles and ranged integers are then checked as functions
 * of one 32-bit draw.
 */
#include <gtest/gtest.h>

#include <random>

#include "core/Rand15.h"
#include "core/RandomGenerator.h"

namespace {

// The first three values are read without seeding, so nothing in the process may draw from Rand15
// or seed it before this test.
TEST(Rand15Test, FollowsTheClassicPortableSequenceFromSeed1) {
    // The first values of the portable generator with its default seed 1.
    EXPECT_EQ(Rand15::Next(), 16838);
    EXPECT_EQ(Rand15::Next(), 5758);
    EXPECT_EQ(Rand15::Next(), 10113);
    Rand15::Seed(1);
    EXPECT_EQ(Rand15::Next(), 16838);
}

TEST(Rand15Test, StaysIn15BitsAndRepeatsPerSeed) {
    Rand15::Seed(12345u);
    int first[100];
    for (int& v : first) {
        v = Rand15::Next();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, Rand15::kMax);
    }
    Rand15::Seed(12345u);
    for (int v : first) EXPECT_EQ(Rand15::Next(), v);
}

TEST(RandomGeneratorTest, Seed5489GivesTheReferenceSequence) {
    RandomGenerator g(5489u);
    EXPECT_EQ(g.NextUInt32(), 3499211612u);
    RandomGenerator h(5489u);
    std::mt19937 reference(5489u);
    // 2000 draws use up the generator's 624-word state three times, so refilling the state is
    // covered too.
    for (int i = 0; i < 2000; ++i) ASSERT_EQ(h.NextUInt32(), reference()) << i;
}

TEST(RandomGeneratorTest, ReseedingRestartsTheSequenceForAnySeed) {
    for (uint32_t seed : {0u, 1u, 0xFFFFFFFFu, 123456789u}) {
        RandomGenerator g(7u);
        // One draw leaves the object in mid-sequence, so Seed must reset the position as well as
        // the state.
        g.NextUInt32();
        g.Seed(seed);
        std::mt19937 reference(seed);
        for (int i = 0; i < 700; ++i) ASSERT_EQ(g.NextUInt32(), reference()) << seed << " " << i;
    }
}

TEST(RandomGeneratorTest, NextDoubleIsTheDrawOver2To32) {
    RandomGenerator g(5489u);
    EXPECT_DOUBLE_EQ(g.NextDouble(), 3499211612.0 / 4294967296.0);
    for (int i = 0; i < 1000; ++i) {
        const double d = g.NextDouble();
        ASSERT_GE(d, 0.0);
        // The largest draw, 4294967295, divided by 2^32 is still below 1.
        ASSERT_LT(d, 1.0);
    }
}

TEST(RandomGeneratorTest, IntInRange) {
    RandomGenerator g(42u);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(g.IntInRange(3, 3), 3u);
    // Reversed bounds give this fixed value, not a draw.
    EXPECT_EQ(g.IntInRange(5, 2), 0x80000000u);
    for (int i = 0; i < 1000; ++i) {
        const uint32_t v = g.IntInRange(10, 12);
        ASSERT_GE(v, 10u);
        ASSERT_LE(v, 12u);
    }
    // The full range in 64-bit arithmetic: the draw itself.
    RandomGenerator a(99u), b(99u);
    // In 32 bits hi - lo + 1 would wrap to 0.
    EXPECT_EQ(a.IntInRange(0, 0xFFFFFFFFu), b.NextUInt32());
    // lo + floor(u * (hi - lo + 1)) with u = 3499211612 / 2^32.
    RandomGenerator c(5489u);
    // The width is 2^31, so the result is half the draw: 1749605806.
    EXPECT_EQ(c.IntInRange(0, 0x7FFFFFFF), 3499211612u / 2);
    RandomGenerator d(5489u);
    // The width is 16 and u is about 0.8147, so floor(13.04) = 13 is added to lo.
    EXPECT_EQ(d.IntInRange(0xFFFFFFF0u, 0xFFFFFFFFu), 0xFFFFFFF0u + 13u);
}

} // namespace
