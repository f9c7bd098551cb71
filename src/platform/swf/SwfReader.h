#pragma once
// Bounds-checked reading of SWF data: little-endian numbers, bit fields, strings and the
// format's records. A read past the end answers zeros and marks the reader failed for good,
// so a parser checks Failed() once per record instead of every field.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/swf/SwfTypes.h"

namespace swf {

class Reader {
public:
    Reader(const uint8_t* data, size_t size) : _data(data), _size(size) {}

    bool Failed() const { return _failed; }
    void Fail() { _failed = true; }
    size_t Position() const { return _pos; }
    size_t Size() const { return _size; }
    size_t Remaining() const { return _failed ? 0 : _size - _pos; }
    const uint8_t* Here() const { return _data + _pos; }
    // Moves to an absolute position (aligned); past the end fails.
    void Seek(size_t pos);
    void Skip(size_t n);

    uint8_t U8();
    uint16_t U16();
    uint32_t U32();
    int16_t S16() { return static_cast<int16_t>(U16()); }
    int32_t S32() { return static_cast<int32_t>(U32()); }
    float F32();
    // Action doubles: two little-endian 32-bit halves, the high half first.
    double ActionDouble();
    // A zero-terminated string (the terminator is read, not kept); none before the end fails.
    std::string String();

    // Bit fields, most significant bit first; Align() drops the rest of the byte.
    uint32_t UB(unsigned bits);
    int32_t SB(unsigned bits);
    // Fixed-point 16.16 from a signed bit field.
    double FB(unsigned bits) { return SB(bits) / 65536.0; }
    void Align() { _bitCount = 0; }

    Rect ReadRect();
    Matrix ReadMatrix();
    ColorTransform ReadColorTransform(bool withAlpha);
    Rgba ReadRgb();
    Rgba ReadRgba();

private:
    bool Need(size_t n);

    const uint8_t* _data;
    size_t _size;
    size_t _pos = 0;
    uint8_t _bitBuffer = 0;
    unsigned _bitCount = 0;
    bool _failed = false;
};

} // namespace swf
