#pragma once
// The program's 15-bit generator (0 to 32767), in place of the C library's rand, whose range
// differs between systems. Process-wide, seeded like srand; the seed before any Seed call is 1.

class Rand15 {
public:
    static constexpr int kMax = 32767;

    static void Seed(unsigned seed);
    // Next value in 0..kMax.
    static int Next();
    // A value between the smaller and the larger bound from one draw of Next (the framework's
    // RandFloat).
    static float Float(float a, float b);
};
