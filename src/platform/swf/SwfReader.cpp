/*
 * Decodes little-endian numbers, bit fields and composite records from a byte buffer that it
 * neither owns nor changes. Byte-sized reads pass through Need, which drops leftover bits and
 * checks the space left, while UB takes bits one at a time and underlies the signed and record
 * readers. A failure is never cleared, and the position stays at or below the size throughout.
 */
#include "platform/swf/SwfReader.h"

#include <cstring>

namespace swf {

// Comparing n with the space left, instead of adding it to _pos, keeps a huge n from wrapping
// around. With 10 bytes and _pos at 8, n = 2 passes and n = 3 fails.
bool Reader::Need(size_t n) {
    _bitCount = 0;
    if (_failed || n > _size - _pos) {
        _failed = true;
        return false;
    }
    return true;
}

void Reader::Seek(size_t pos) {
    _bitCount = 0;
    if (_failed || pos > _size) {
        _failed = true;
        return;
    }
    _pos = pos;
}

void Reader::Skip(size_t n) {
    if (Need(n))
        _pos += n;
}

uint8_t Reader::U8() {
    if (!Need(1))
        return 0;
    return _data[_pos++];
}

uint16_t Reader::U16() {
    if (!Need(2))
        return 0;
    uint16_t v = static_cast<uint16_t>(_data[_pos] | _data[_pos + 1] << 8);
    _pos += 2;
    return v;
}

uint32_t Reader::U32() {
    if (!Need(4))
        return 0;
    uint32_t v = uint32_t(_data[_pos]) | uint32_t(_data[_pos + 1]) << 8 | uint32_t(_data[_pos + 2]) << 16 |
                 uint32_t(_data[_pos + 3]) << 24;
    _pos += 4;
    return v;
}

float Reader::F32() {
    uint32_t bits = U32();
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

double Reader::ActionDouble() {
    // Separate statements fix the order of the two reads; inside one expression the compiler could
    // swap them.
    uint64_t high = U32();
    uint64_t low = U32();
    uint64_t bits = high << 32 | low;
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

std::string Reader::String() {
    _bitCount = 0;
    if (_failed)
        return {};
    const void* end = std::memchr(_data + _pos, 0, _size - _pos);
    if (!end) {
        _failed = true;
        return {};
    }
    size_t len = static_cast<const uint8_t*>(end) - (_data + _pos);
    std::string s(reinterpret_cast<const char*>(_data + _pos), len);
    _pos += len + 1;
    return s;
}

uint32_t Reader::UB(unsigned bits) {
    if (bits > 32) {
        _failed = true;
        return 0;
    }
    uint32_t v = 0;
    for (unsigned i = 0; i < bits; ++i) {
        if (_bitCount == 0) {
            if (_failed || _pos >= _size) {
                _failed = true;
                return 0;
            }
            // The unused bits of this byte stay buffered for the next call, so UB(5) followed by
            // UB(3) consumes one byte in total.
            _bitBuffer = _data[_pos++];
            _bitCount = 8;
        }
        --_bitCount;
        v = (v << 1) | ((_bitBuffer >> _bitCount) & 1u);
    }
    return v;
}

int32_t Reader::SB(unsigned bits) {
    if (bits == 0)
        return 0;
    if (bits > 32) {
        _failed = true;
        return 0;
    }
    uint32_t v = UB(bits);
    // Sign extension: the 3-bit field 101 reads as 5, its top bit is set, and filling the higher
    // bits gives -3. A full 32-bit field must skip this, as shifting by 32 is undefined.
    if (bits < 32 && (v & (1u << (bits - 1))))
        v |= ~0u << bits;
    return static_cast<int32_t>(v);
}

Rect Reader::ReadRect() {
    Align();
    unsigned n = UB(5);
    Rect r;
    r.xMin = SB(n);
    r.xMax = SB(n);
    r.yMin = SB(n);
    r.yMax = SB(n);
    Align();
    return r;
}

Matrix Reader::ReadMatrix() {
    Align();
    Matrix m;
    // When a flag bit is clear, its pair of fields is absent from the data and keeps Matrix's
    // defaults.
    if (UB(1)) {
        unsigned n = UB(5);
        m.a = FB(n);
        m.d = FB(n);
    }
    if (UB(1)) {
        unsigned n = UB(5);
        m.b = FB(n);
        m.c = FB(n);
    }
    unsigned n = UB(5);
    m.tx = SB(n);
    m.ty = SB(n);
    Align();
    return m;
}

ColorTransform Reader::ReadColorTransform(bool withAlpha) {
    Align();
    ColorTransform t;
    // The add flag comes first, yet the multipliers precede the addends in the data. Both groups
    // share the width n, at most 15 bits, so the casts to int16_t lose nothing.
    bool hasAdd = UB(1) != 0;
    bool hasMult = UB(1) != 0;
    unsigned n = UB(4);
    if (hasMult) {
        t.rMult = static_cast<int16_t>(SB(n));
        t.gMult = static_cast<int16_t>(SB(n));
        t.bMult = static_cast<int16_t>(SB(n));
        if (withAlpha)
            t.aMult = static_cast<int16_t>(SB(n));
    }
    if (hasAdd) {
        t.rAdd = static_cast<int16_t>(SB(n));
        t.gAdd = static_cast<int16_t>(SB(n));
        t.bAdd = static_cast<int16_t>(SB(n));
        if (withAlpha)
            t.aAdd = static_cast<int16_t>(SB(n));
    }
    Align();
    return t;
}

Rgba Reader::ReadRgb() {
    Rgba c;
    c.r = U8();
    c.g = U8();
    c.b = U8();
    // Alpha is 255 even after a failed read, so the caller has to check Failed().
    c.a = 255;
    return c;
}

Rgba Reader::ReadRgba() {
    Rgba c;
    c.r = U8();
    c.g = U8();
    c.b = U8();
    c.a = U8();
    return c;
}

} // namespace swf
