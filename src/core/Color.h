/*
 * A small value type around one SDL_Color, which it can hand to SDL by value or as a pointer. The
 * accessors work on that single member, and each binary operator copies the left operand, applies
 * the compound operator and returns the copy. The named factories build opaque colours from an
 * intensity, and the light ones mix in white with a bitwise OR.
 */
#pragma once
// A colour: red, green, blue and alpha bytes, laid out as an SDL colour (alpha in the fourth byte).
#include <SDL/SDL.h>

class Color {
public:
    // The default is opaque black, not a zeroed colour.
    Color() : Color(0, 0, 0, 255) {}
    Color(unsigned char r, unsigned char g, unsigned char b, unsigned char a);
    Color(const Color&) = default;
    Color& operator=(const Color&) = default;
    virtual ~Color() = default;

    unsigned char GetR() const { return _c.r; }
    unsigned char GetG() const { return _c.g; }
    unsigned char GetB() const { return _c.b; }
    unsigned char GetA() const { return _c.unused; }
    void SetR(unsigned char v) { _c.r = v; }
    void SetG(unsigned char v) { _c.g = v; }
    void SetB(unsigned char v) { _c.b = v; }
    void SetA(unsigned char v) { _c.unused = v; }
    // These references allow in-place changes; arithmetic through them wraps at 256 instead of
    // clamping.
    unsigned char& R() { return _c.r; }
    unsigned char& G() { return _c.g; }
    unsigned char& B() { return _c.b; }
    unsigned char& A() { return _c.unused; }

    // Points at the member inside this object: writes through it change this colour, and it must
    // not outlive the object.
    operator SDL_Color*() { return &_c; }
    operator SDL_Color() const { return _c; }

    // Red, green and blue only.
    bool Equals(const Color& c) const;
    // Compares alpha too, so two colours can pass Equals and still differ here.
    bool operator==(const Color& c) const;
    bool operator!=(const Color& c) const { return !(*this == c); }

    Color& operator+=(const Color& c);
    Color& operator-=(const Color& c);
    Color& operator*=(const Color& c);
    Color& operator*=(int n);
    Color& operator/=(int n);
    Color& operator|=(const Color& c);
    Color& operator&=(const Color& c);
    Color& operator^=(const Color& c);

    Color operator+(const Color& c) const { return Color(*this) += c; }
    Color operator-(const Color& c) const { return Color(*this) -= c; }
    Color operator*(const Color& c) const { return Color(*this) *= c; }
    Color operator*(int n) const { return Color(*this) *= n; }
    Color operator/(int n) const { return Color(*this) /= n; }
    Color operator|(const Color& c) const { return Color(*this) |= c; }
    Color operator&(const Color& c) const { return Color(*this) &= c; }
    Color operator^(const Color& c) const { return Color(*this) ^= c; }
    Color operator~() const;

    static Color Red(unsigned char v);
    static Color Green(unsigned char v);
    static Color Blue(unsigned char v);
    static Color Yellow(unsigned char v);
    static Color Cyan(unsigned char v);
    static Color Magenta(unsigned char v);
    // The dark variants do no darkening of their own; the shade comes entirely from v, so the
    // caller passes a lower value.
    static Color DarkRed(unsigned char v) { return Red(v); }
    static Color DarkGreen(unsigned char v) { return Green(v); }
    static Color DarkBlue(unsigned char v) { return Blue(v); }
    static Color DarkYellow(unsigned char v) { return Yellow(v); }
    static Color DarkCyan(unsigned char v) { return Cyan(v); }
    static Color DarkMagenta(unsigned char v) { return Magenta(v); }
    static Color White(unsigned char v);
    // Gives black only for v = 0; like the two greys below, it is a plain grey of level v.
    static Color Black(unsigned char v) { return White(v); }
    static Color DarkGray(unsigned char v) { return White(v); }
    static Color LightGray(unsigned char v) { return White(v); }
    // w is the level of the other two channels. The strong channel is v | w, which is not a sum or
    // a maximum: v = 200 and w = 100 give 236. Alpha stays 255, from the left operand.
    static Color LightRed(unsigned char w, unsigned char v) { return Red(v) | White(w); }
    static Color LightGreen(unsigned char w, unsigned char v) { return Green(v) | White(w); }
    static Color LightBlue(unsigned char w, unsigned char v) { return Blue(v) | White(w); }
    static Color LightYellow(unsigned char w, unsigned char v) { return Yellow(v) | White(w); }
    static Color LightCyan(unsigned char w, unsigned char v) { return Cyan(v) | White(w); }
    static Color LightMagenta(unsigned char w, unsigned char v) { return Magenta(v) | White(w); }

private:
    SDL_Color _c;
};
