/*
 * Does the colour arithmetic on byte channels. The compound operators change the colour in place
 * and return it, and the binary operators of the class copy the left colour and call them. Adding
 * and subtracting clamp at 255 and 0 and include alpha; the other compound operators leave alpha
 * alone, except that a factor or divisor of zero or less clears all four bytes.
 */
#include "core/Color.h"

#include <algorithm>

namespace {

// Keeps the low 8 bits. The arithmetic runs in int, so callers that want saturation clamp first.
unsigned char Byte(int v) { return static_cast<unsigned char>(v & 0xFF); }

} // namespace

Color::Color(unsigned char r, unsigned char g, unsigned char b, unsigned char a) {
    _c.r = r;
    _c.g = g;
    _c.b = b;
    _c.unused = a;
}

bool Color::Equals(const Color& c) const { return _c.r == c._c.r && _c.g == c._c.g && _c.b == c._c.b; }

bool Color::operator==(const Color& c) const { return Equals(c) && _c.unused == c._c.unused; }

Color& Color::operator+=(const Color& c) {
    _c.r = Byte(std::min(255, _c.r + c._c.r));
    _c.g = Byte(std::min(255, _c.g + c._c.g));
    _c.b = Byte(std::min(255, _c.b + c._c.b));
    _c.unused = Byte(std::min(255, _c.unused + c._c.unused));
    return *this;
}

Color& Color::operator-=(const Color& c) {
    _c.r = Byte(std::max(0, _c.r - c._c.r));
    _c.g = Byte(std::max(0, _c.g - c._c.g));
    _c.b = Byte(std::max(0, _c.b - c._c.b));
    _c.unused = Byte(std::max(0, _c.unused - c._c.unused));
    return *this;
}

// Treats 255 as one: 255 leaves a channel unchanged, and 128 times 128 gives 16384 / 255 = 64.
Color& Color::operator*=(const Color& c) {
    _c.r = Byte(_c.r * c._c.r / 255);
    _c.g = Byte(_c.g * c._c.g / 255);
    _c.b = Byte(_c.b * c._c.b / 255);
    return *this;
}

Color& Color::operator*=(int n) {
    if (n <= 0) {
        _c.r = _c.g = _c.b = _c.unused = 0;
        return *this;
    }
    // Kept to the low 8 bits on purpose: no clamping. Unsigned so a large n cannot overflow.
    const unsigned m = static_cast<unsigned>(n);
    // A channel of 200 doubled is 400, which wraps to 144.
    _c.r = static_cast<unsigned char>((_c.r * m) & 0xFF);
    _c.g = static_cast<unsigned char>((_c.g * m) & 0xFF);
    _c.b = static_cast<unsigned char>((_c.b * m) & 0xFF);
    return *this;
}

Color& Color::operator/=(int n) {
    // Also keeps a zero divisor away from the divisions below.
    if (n <= 0) {
        _c.r = _c.g = _c.b = _c.unused = 0;
        return *this;
    }
    _c.r = Byte(_c.r / n);
    _c.g = Byte(_c.g / n);
    _c.b = Byte(_c.b / n);
    return *this;
}

Color& Color::operator|=(const Color& c) {
    _c.r |= c._c.r;
    _c.g |= c._c.g;
    _c.b |= c._c.b;
    return *this;
}

Color& Color::operator&=(const Color& c) {
    _c.r &= c._c.r;
    _c.g &= c._c.g;
    _c.b &= c._c.b;
    return *this;
}

Color& Color::operator^=(const Color& c) {
    _c.r ^= c._c.r;
    _c.g ^= c._c.g;
    _c.b ^= c._c.b;
    return *this;
}

// Inverting promotes to int, so 10 becomes -11 and the mask brings it back to 245. Alpha is kept.
Color Color::operator~() const { return Color(Byte(~_c.r), Byte(~_c.g), Byte(~_c.b), _c.unused); }

Color Color::Red(unsigned char v) { return Color(v, 0, 0, 255); }
Color Color::Green(unsigned char v) { return Color(0, v, 0, 255); }
Color Color::Blue(unsigned char v) { return Color(0, 0, v, 255); }
Color Color::Yellow(unsigned char v) { return Color(v, v, 0, 255); }
Color Color::Cyan(unsigned char v) { return Color(0, v, v, 255); }
Color Color::Magenta(unsigned char v) { return Color(v, 0, v, 255); }
Color Color::White(unsigned char v) { return Color(v, v, v, 255); }
