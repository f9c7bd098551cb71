/*
 * Pins down the byte arithmetic of Color: sums and differences clamp, while a product with a
 * number keeps the low 8 bits. Alpha follows rules of its own, taking part in sums and differences
 * but keeping the left operand's value in bitwise operations. The last test covers the conversions
 * to SDL_Color, by value and by pointer.
 */
#include <gtest/gtest.h>

#include "core/Color.h"

namespace {

void ExpectBytes(const Color& c, int r, int g, int b, int a) {
    EXPECT_EQ(c.GetR(), r);
    EXPECT_EQ(c.GetG(), g);
    EXPECT_EQ(c.GetB(), b);
    EXPECT_EQ(c.GetA(), a);
}

TEST(ColorTest, DefaultIsOpaqueBlack) { ExpectBytes(Color(), 0, 0, 0, 255); }

TEST(ColorTest, AddAndSubtractClampEveryByteIncludingAlpha) {
    Color c(200, 100, 50, 255);
    c += Color(100, 100, 100, 100);
    ExpectBytes(c, 255, 200, 150, 255);
    Color d(200, 0, 0, 255);
    d -= Color(250, 0, 0, 0);
    ExpectBytes(d, 0, 0, 0, 255);
    ExpectBytes(Color(10, 10, 10, 10) - Color(0, 0, 0, 20), 10, 10, 10, 0);
}

TEST(ColorTest, MultiplyAndDivide) {
    Color c(200, 10, 10, 255);
    c *= 2;
    ExpectBytes(c, 144, 20, 20, 255); // 400 kept to its low 8 bits
    // A factor or divisor of 0 clears all four bytes, alpha included, and dividing by it does not
    // trap. Other numbers leave alpha alone, as the 255 above shows.
    ExpectBytes(Color(1, 2, 3, 4) * 0, 0, 0, 0, 0);
    ExpectBytes(Color(1, 2, 3, 4) / 0, 0, 0, 0, 0);
    ExpectBytes(Color(9, 7, 5, 4) / 2, 4, 3, 2, 4);
    // Colours multiply as fractions of 255: 255 * 128 / 255 = 128. Alpha stays that of the left
    // colour, 7.
    ExpectBytes(Color(255, 128, 0, 7) * Color(128, 255, 255, 0), 128, 128, 0, 7);
}

TEST(ColorTest, BitwiseOperationsKeepAlpha) {
    ExpectBytes(Color(0xF0, 0x0F, 0xAA, 9) | Color(0x0F, 0x0F, 0x55, 1), 0xFF, 0x0F, 0xFF, 9);
    ExpectBytes(Color(0xF0, 0x0F, 0xAA, 9) & Color(0x3C, 0xFF, 0x0F, 1), 0x30, 0x0F, 0x0A, 9);
    ExpectBytes(Color(0xF0, 0x0F, 0xAA, 9) ^ Color(0xFF, 0xFF, 0xFF, 1), 0x0F, 0xF0, 0x55, 9);
    ExpectBytes(~Color(0, 255, 1, 77), 255, 0, 254, 77);
}

TEST(ColorTest, EqualsIgnoresAlphaOperatorEqualsDoesNot) {
    EXPECT_TRUE(Color(1, 2, 3, 4).Equals(Color(1, 2, 3, 5)));
    EXPECT_FALSE(Color(1, 2, 3, 4) == Color(1, 2, 3, 5));
    EXPECT_TRUE(Color(1, 2, 3, 4) == Color(1, 2, 3, 4));
}

TEST(ColorTest, NamedColours) {
    ExpectBytes(Color::Magenta(9), 9, 0, 9, 255);
    ExpectBytes(Color::DarkCyan(9), 0, 9, 9, 255);
    ExpectBytes(Color::LightRed(0x10, 0xC0), 0xD0, 0x10, 0x10, 255);
    ExpectBytes(Color::Black(3), 3, 3, 3, 255);
}

TEST(ColorTest, ReadsAsAnSdlColour) {
    Color c(1, 2, 3, 4);
    SDL_Color copy = c;
    EXPECT_EQ(copy.r, 1);
    EXPECT_EQ(copy.b, 3);
    EXPECT_EQ(copy.unused, 4);
    // The pointer refers to the colour itself, so writes through it change c.
    SDL_Color* p = c;
    p->g = 42;
    EXPECT_EQ(c.GetG(), 42);
    c.R() = 99;
    EXPECT_EQ(static_cast<SDL_Color*>(c)->r, 99);
}

} // namespace
