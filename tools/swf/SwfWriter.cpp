/*
 * Assembles a SWF movie in memory from three layers: bit fields and little-endian bytes at the
 * bottom, action code above them, and tags on top. The Writer's Define methods build a body,
 * append it to one growing tag stream and return a new id, which Place then refers to; definitions
 * must therefore precede their use. ShowFrame closes the frame made of the tags before it. Actions
 * collects code with open jumps, which Build fills in when DoAction asks for the bytes. Finish
 * puts the header in front of the stream and leaves the Writer unchanged.
 */
#include "SwfWriter.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace swfw {

// ---------------------------------------------------------------- bits and bytes

void BitWriter::UB(uint32_t value, unsigned bits) {
    // Writes the low bits of the value, highest first, and drops anything above them. A byte is
    // stored once eight bits are in: UB(1, 4) followed by UB(0, 4) stores 0x10.
    for (unsigned i = bits; i-- > 0;) {
        _current = static_cast<uint8_t>(_current << 1 | ((value >> i) & 1u));
        if (++_used == 8) {
            _bytes.push_back(_current);
            _current = 0;
            _used = 0;
        }
    }
}

// The low bits of a two's complement number keep its sign as long as the width is at least
// SignedBits(value).
void BitWriter::SB(int32_t value, unsigned bits) { UB(static_cast<uint32_t>(value), bits); }

void BitWriter::Align() {
    if (_used > 0)
        UB(0, 8 - _used);
}

// Pads the last byte with zero bits first, so calling this in the middle of a record would split
// it.
const std::vector<uint8_t>& BitWriter::Bytes() {
    Align();
    return _bytes;
}

// Tries widths upward until the value fits: 0 and -1 take 1 bit, 1 takes 2, and 20 takes 6 because
// 5 bits end at 15.
unsigned BitWriter::SignedBits(int32_t value) {
    unsigned bits = 1;
    while (bits < 32) {
        const int64_t lo = -(int64_t(1) << (bits - 1)), hi = (int64_t(1) << (bits - 1)) - 1;
        if (value >= lo && value <= hi)
            break;
        ++bits;
    }
    return bits;
}

void Bytes::U16(uint16_t v) {
    data.push_back(static_cast<uint8_t>(v));
    data.push_back(static_cast<uint8_t>(v >> 8));
}

void Bytes::U32(uint32_t v) {
    for (int i = 0; i < 4; ++i)
        data.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void Bytes::F32(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    U32(bits);
}

// Each half is little-endian in itself: 1.0 becomes 00 00 F0 3F 00 00 00 00.
void Bytes::Double(double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    U32(static_cast<uint32_t>(bits >> 32));
    U32(static_cast<uint32_t>(bits));
}

// The zero byte ends the string for the reader, so a zero inside the text would cut it short
// there.
void Bytes::String(const std::string& s) {
    data.insert(data.end(), s.begin(), s.end());
    data.push_back(0);
}

// ---------------------------------------------------------------- actions

void Actions::Record(uint8_t code, const std::vector<uint8_t>& payload) {
    _code.U8(code);
    // Only codes from 0x80 up carry a 16-bit length and data; for a lower code the payload is
    // ignored.
    if (code >= 0x80) {
        if (payload.size() > 0xFFFF)
            throw std::length_error("an action is longer than 65535 bytes");
        _code.U16(static_cast<uint16_t>(payload.size()));
        _code.Append(payload);
    }
}

Actions& Actions::Op(uint8_t code) {
    Record(code, {});
    return *this;
}

// Code 0x96 pushes a value, and its first payload byte gives the type: 0 string, 2 null, 3
// undefined, 4 register, 5 boolean, 6 double, 7 integer, 8 and 9 constant pool index.
Actions& Actions::PushString(const std::string& s) {
    Bytes b;
    b.U8(0);
    b.String(s);
    Record(0x96, b.data);
    return *this;
}

Actions& Actions::PushNumber(double d) {
    Bytes b;
    b.U8(6);
    b.Double(d);
    Record(0x96, b.data);
    return *this;
}

Actions& Actions::PushInt(int32_t v) {
    Bytes b;
    b.U8(7);
    b.S32(v);
    Record(0x96, b.data);
    return *this;
}

Actions& Actions::PushBool(bool v) {
    Record(0x96, {5, static_cast<uint8_t>(v ? 1 : 0)});
    return *this;
}

Actions& Actions::PushNull() {
    Record(0x96, {2});
    return *this;
}

Actions& Actions::PushUndefined() {
    Record(0x96, {3});
    return *this;
}

Actions& Actions::PushRegister(uint8_t r) {
    Record(0x96, {4, r});
    return *this;
}

// Type 8 holds a one-byte index and type 9 a two-byte one, low byte first: 300 is written as 9,
// 0x2C, 0x01.
Actions& Actions::PushConstant(uint16_t index) {
    if (index < 256)
        Record(0x96, {8, static_cast<uint8_t>(index)});
    else
        Record(0x96, {9, static_cast<uint8_t>(index), static_cast<uint8_t>(index >> 8)});
    return *this;
}

Actions& Actions::ConstantPool(const std::vector<std::string>& pool) {
    Bytes b;
    // Each string takes at least its zero byte, so a pool too large for this count also exceeds
    // the payload limit, and Record throws.
    b.U16(static_cast<uint16_t>(pool.size()));
    for (const std::string& s : pool)
        b.String(s);
    Record(0x88, b.data);
    return *this;
}

Actions& Actions::GotoFrame(uint16_t frame) {
    Bytes b;
    b.U16(frame);
    Record(0x81, b.data);
    return *this;
}

Actions& Actions::GotoLabel(const std::string& label) {
    Bytes b;
    b.String(label);
    Record(0x8C, b.data);
    return *this;
}

Actions& Actions::GotoFrame2(bool play) {
    Record(0x9F, {static_cast<uint8_t>(play ? 1 : 0)});
    return *this;
}

Actions& Actions::GetUrl(const std::string& url, const std::string& target) {
    Bytes b;
    b.String(url);
    b.String(target);
    Record(0x83, b.data);
    return *this;
}

Actions& Actions::StoreRegister(uint8_t r) {
    Record(0x87, {r});
    return *this;
}

// Writes a zero offset and remembers where it stands, so the label may be set before or after the
// jump.
Actions& Actions::Jump(const std::string& label) {
    Record(0x99, {0, 0});
    _jumps.push_back({_code.data.size() - 2, label});
    return *this;
}

Actions& Actions::If(const std::string& label) {
    Record(0x9D, {0, 0});
    _jumps.push_back({_code.data.size() - 2, label});
    return *this;
}

// Marks the position of the next action. Setting the same name again replaces the position for
// every jump to it, earlier ones included.
Actions& Actions::Label(const std::string& label) {
    _labels[label] = _code.data.size();
    return *this;
}

// The record holds only the name, the parameters and the size of the body; the body's code follows
// it, outside the record's own length. The body is built separately, so its jumps see only its own
// labels.
Actions& Actions::DefineFunction(const std::string& name, const std::vector<std::string>& params,
                                 const Actions& body) {
    std::vector<uint8_t> code = body.Build();
    code.pop_back(); // a function body needs no End
    Bytes b;
    b.String(name);
    b.U16(static_cast<uint16_t>(params.size()));
    for (const std::string& p : params)
        b.String(p);
    b.U16(static_cast<uint16_t>(code.size()));
    Record(0x9B, b.data);
    _code.Append(code);
    return *this;
}

Actions& Actions::DefineFunction2(const std::string& name, const std::vector<std::string>& params,
                                  uint8_t registers, const Actions& body) {
    std::vector<uint8_t> code = body.Build();
    code.pop_back();
    Bytes b;
    b.String(name);
    b.U16(static_cast<uint16_t>(params.size()));
    b.U8(registers);
    b.U16(0);
    for (size_t i = 0; i < params.size(); ++i) {
        // Register numbers start at 1 because 0 would mean that the parameter is a variable found
        // by name.
        b.U8(static_cast<uint8_t>(i + 1));
        b.String(params[i]);
    }
    b.U16(static_cast<uint16_t>(code.size()));
    Record(0x8E, b.data);
    _code.Append(code);
    return *this;
}

Actions& Actions::Raw(const std::vector<uint8_t>& bytes) {
    _code.Append(bytes);
    return *this;
}

namespace {

// Leaves flash.external.ExternalInterface on the stack: 0x1C reads the variable flash, and each
// 0x4E replaces an object and a member name with that member.
void PushExternalInterface(Actions& a) {
    a.PushString("flash").Op(0x1C).PushString("external").Op(0x4E).PushString("ExternalInterface").Op(0x4E);
}

} // namespace

Actions& Actions::ExternalCall(const std::string& name, const std::vector<std::string>& args) {
    // Action 0x52 takes the method name, the object, the argument count and then the arguments,
    // first one on top. They are therefore pushed backwards, with the called name last as the
    // first argument: one argument gives a count of 2.
    for (auto it = args.rbegin(); it != args.rend(); ++it)
        PushString(*it);
    PushString(name);
    PushInt(static_cast<int32_t>(args.size() + 1));
    PushExternalInterface(*this);
    PushString("call");
    return Op(0x52);
}

Actions& Actions::AddCallback(const std::string& name, const Actions& body) {
    // A function without a name is left on the stack, where it becomes the third argument, under
    // null and the callback's name.
    DefineFunction("", {}, body);
    PushNull();
    PushString(name);
    PushInt(3);
    PushExternalInterface(*this);
    PushString("addCallback");
    Op(0x52);
    return Op(0x17);
}

Actions& Actions::SetVariable(const std::string& name) {
    PushString(name);
    Op(0x4D); // the name goes under the value
    return Op(0x1D);
}

// Patches a copy, so the block can still grow and be built again.
std::vector<uint8_t> Actions::Build() const {
    std::vector<uint8_t> out = _code.data;
    for (const Jumpref& j : _jumps) {
        auto it = _labels.find(j.label);
        if (it == _labels.end())
            throw std::invalid_argument("an action jumps to an unknown label: " + j.label);
        // Offsets count from the end of the jump, just past its two-byte field. With a label at 0,
        // a one-byte action and then a jump, the field is at 4 and the offset is 0 - 6 = -6,
        // stored as FA FF.
        const long offset = static_cast<long>(it->second) - static_cast<long>(j.at + 2);
        if (offset < -32768 || offset > 32767)
            throw std::length_error("an action jumps too far");
        out[j.at] = static_cast<uint8_t>(offset & 0xFF);
        out[j.at + 1] = static_cast<uint8_t>((offset >> 8) & 0xFF);
    }
    out.push_back(0);
    return out;
}

// ---------------------------------------------------------------- movie

Writer::Writer(int widthPx, int heightPx, double frameRate, int version)
    : _width(widthPx), _height(heightPx), _rate(frameRate), _version(version) {}

void Writer::Tag(uint16_t code, const std::vector<uint8_t>& body) {
    Bytes b;
    // Definitions of bitmaps always take the long form, as players expect.
    const bool longForm = body.size() >= 63 || code == 20 || code == 36;
    // The tag's code sits above six bits of length, and 63 in those bits announces a 32-bit length
    // instead. A Remove has code 28 and two bytes of body, so its header is 0x0702.
    b.U16(static_cast<uint16_t>(code << 6 | (longForm ? 0x3F : body.size())));
    if (longForm)
        b.U32(static_cast<uint32_t>(body.size()));
    b.Append(body);
    _tags.insert(_tags.end(), b.data.begin(), b.data.end());
}

void Writer::SetBackground(uint8_t r, uint8_t g, uint8_t b) { Tag(9, {r, g, b}); }

namespace {

std::vector<uint8_t> Deflate(const std::vector<uint8_t>& raw) {
    // compressBound gives the worst case, so the buffer is large enough even for data that does
    // not shrink; compress2 then sets size to the bytes used.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> out(size);
    if (compress2(out.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK)
        throw std::runtime_error("zlib could not compress");
    out.resize(size);
    return out;
}

// All four edges share one width, that of the widest, and the order is both x values before both y
// values.
void WriteRect(BitWriter& bits, int32_t xMin, int32_t xMax, int32_t yMin, int32_t yMax) {
    unsigned n = std::max({BitWriter::SignedBits(xMin), BitWriter::SignedBits(xMax), BitWriter::SignedBits(yMin),
                           BitWriter::SignedBits(yMax)});
    bits.UB(n, 5);
    bits.SB(xMin, n);
    bits.SB(xMax, n);
    bits.SB(yMin, n);
    bits.SB(yMax, n);
    bits.Align();
}

// SWF measures in twentieths of a pixel: 1.5 pixels are 30 twips.
int32_t Twips(double px) { return static_cast<int32_t>(std::lround(px * 20)); }

} // namespace

uint16_t Writer::DefineBitmap(const std::vector<uint32_t>& argb, int width, int height) {
    if (width < 1 || height < 1 || width > 8192 || height > 8192 ||
        argb.size() != static_cast<size_t>(width) * height)
        throw std::invalid_argument("a bitmap must be 1 to 8192 pixels on a side");
    // One pixel with alpha below 255 puts the whole bitmap into the format with alpha.
    const bool opaque = std::all_of(argb.begin(), argb.end(), [](uint32_t p) { return (p >> 24) == 255; });
    std::vector<uint8_t> raw;
    raw.reserve(argb.size() * 4);
    for (uint32_t p : argb) {
        const uint32_t a = p >> 24, r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
        if (opaque) {
            // The first byte of each pixel is unused in the format without alpha.
            raw.insert(raw.end(), {0, static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)});
        } else {
            // Lossless2 keeps its colours premultiplied by alpha.
            raw.insert(raw.end(), {static_cast<uint8_t>(a), static_cast<uint8_t>((r * a + 127) / 255),
                                   static_cast<uint8_t>((g * a + 127) / 255), static_cast<uint8_t>((b * a + 127) / 255)});
        }
    }
    const uint16_t id = NewId();
    Bytes body;
    body.U16(id);
    // Format 5 means 32 bits per pixel, so rows need no padding.
    body.U8(5);
    body.U16(static_cast<uint16_t>(width));
    body.U16(static_cast<uint16_t>(height));
    body.Append(Deflate(raw));
    Tag(opaque ? 20 : 36, body.data);
    return id;
}

void Writer::WriteMatrix(BitWriter& bits, double sx, double sy, int32_t tx, int32_t ty) {
    // Scales of 1 are left out and the flag bit says so; the translation has no such flag and is
    // always written.
    const bool scale = sx != 1 || sy != 1;
    bits.UB(scale ? 1 : 0, 1);
    if (scale) {
        // Scales are 16.16 fixed point: 20 becomes 1310720, which needs 22 bits.
        const int32_t fx = static_cast<int32_t>(std::lround(sx * 65536)), fy = static_cast<int32_t>(std::lround(sy * 65536));
        const unsigned n = std::max(BitWriter::SignedBits(fx), BitWriter::SignedBits(fy));
        bits.UB(n, 5);
        bits.SB(fx, n);
        bits.SB(fy, n);
    }
    bits.UB(0, 1); // no rotation
    const unsigned n = std::max(BitWriter::SignedBits(tx), BitWriter::SignedBits(ty));
    bits.UB(n, 5);
    bits.SB(tx, n);
    bits.SB(ty, n);
    bits.Align();
}

uint16_t Writer::DefineRect(int xPx, int yPx, int widthPx, int heightPx, bool bitmap, uint16_t bitmapId, Rgba color) {
    const uint16_t id = NewId();
    const int32_t x0 = Twips(xPx), y0 = Twips(yPx), x1 = Twips(xPx + widthPx), y1 = Twips(yPx + heightPx);
    Bytes body;
    body.U16(id);
    BitWriter bits;
    WriteRect(bits, x0, x1, y0, y1);
    body.Append(bits.Bytes());
    body.U8(1); // one fill style
    if (bitmap) {
        body.U8(0x43); // clipped bitmap, not smoothed
        body.U16(bitmapId);
        BitWriter m;
        // A bitmap fill counts one unit per bitmap pixel while shapes count twips, so a scale of
        // 20 draws the bitmap at its own size, starting at the rectangle's corner.
        WriteMatrix(m, 20, 20, x0, y0);
        body.Append(m.Bytes());
    } else {
        body.U8(0x00);
        body.U8(color.r);
        body.U8(color.g);
        body.U8(color.b);
        body.U8(color.a);
    }
    body.U8(0); // no line styles
    BitWriter rec;
    // These widths apply to the style numbers below: one bit for a fill, none for a line.
    rec.UB(1, 4); // fill bits
    rec.UB(0, 4); // line bits
    // Style change: move to the corner, fill on the right of a clockwise outline.
    rec.UB(0, 1);
    rec.UB(0, 1); // new styles
    rec.UB(0, 1); // line style
    rec.UB(1, 1); // fill style 1
    rec.UB(0, 1); // fill style 0
    rec.UB(1, 1); // move to
    const unsigned mn = std::max(BitWriter::SignedBits(x0), BitWriter::SignedBits(y0));
    rec.UB(mn, 5);
    rec.SB(x0, mn);
    rec.SB(y0, mn);
    // Selects fill style 1; styles are numbered from 1, and 0 means no fill.
    rec.UB(1, 1);
    // Writes one side as straight edges. A side of 8192 pixels is 163840 twips and becomes 65535,
    // 65535 and 32770; a side of length 0 writes nothing.
    auto line = [&rec](int32_t dx, int32_t dy) {
        // Long sides are cut into pieces the 17-bit deltas can hold.
        while (dx != 0 || dy != 0) {
            const int32_t sx = std::clamp(dx, -65535, 65535), sy = std::clamp(dy, -65535, 65535);
            // The width is stored less 2 in four bits, so it must lie between 2 and 17.
            const unsigned n = std::max({BitWriter::SignedBits(sx), BitWriter::SignedBits(sy), 2u});
            rec.UB(1, 1); // edge
            rec.UB(1, 1); // straight
            rec.UB(n - 2, 4);
            if (sx != 0 && sy != 0) {
                rec.UB(1, 1);
                rec.SB(sx, n);
                rec.SB(sy, n);
            } else {
                // A level or upright edge stores one delta, after a bit that is 1 for upright.
                rec.UB(0, 1);
                rec.UB(sy != 0 ? 1 : 0, 1);
                rec.SB(sy != 0 ? sy : sx, n);
            }
            dx -= sx;
            dy -= sy;
        }
    };
    // Right, down, left and up: clockwise, as y grows downwards, and back at the start so that the
    // outline closes.
    line(x1 - x0, 0);
    line(0, y1 - y0);
    line(x0 - x1, 0);
    line(0, y0 - y1);
    rec.UB(0, 6); // end of shape
    body.Append(rec.Bytes());
    // The first shape tag, 2, knows only colours without alpha, which is enough for a bitmap fill;
    // the solid colour with its alpha byte needs 32.
    Tag(bitmap ? 2 : 32, body.data);
    return id;
}

uint16_t Writer::DefineBitmapRect(uint16_t bitmap, int widthPx, int heightPx) {
    return DefineRect(0, 0, widthPx, heightPx, true, bitmap, Rgba());
}

uint16_t Writer::DefineSolidRect(int xPx, int yPx, int widthPx, int heightPx, Rgba color) {
    return DefineRect(xPx, yPx, widthPx, heightPx, false, 0, color);
}

uint16_t Writer::DefineDeviceFont(const std::string& name) {
    const uint16_t id = NewId();
    Bytes body;
    body.U16(id);
    body.U8(0x04); // wide codes
    body.U8(0);    // language
    body.U8(static_cast<uint8_t>(name.size()));
    body.data.insert(body.data.end(), name.begin(), name.end());
    body.U16(0); // no glyphs: the player's own font draws the text
    // The offset is counted from the offset table, which is empty here, so it covers only this
    // two-byte field itself.
    body.U16(2); // code table offset
    Tag(48, body.data);
    return id;
}

uint16_t Writer::DefineEditText(uint16_t font, const TextField& f) {
    const uint16_t id = NewId();
    Bytes body;
    body.U16(id);
    BitWriter bits;
    WriteRect(bits, Twips(f.x), Twips(f.x + f.width), Twips(f.y), Twips(f.y + f.height));
    body.Append(bits.Bytes());
    const bool hasText = !f.initialText.empty();
    // The flags announce which optional parts follow, so each bit must match what is written
    // below, in the same order.
    body.U8(static_cast<uint8_t>((hasText ? 0x80 : 0) | (f.wordWrap ? 0x40 : 0) | (f.multiline ? 0x20 : 0) |
                                 0x08 /* read only */ | 0x04 /* colour */ | 0x01 /* font */));
    body.U8(static_cast<uint8_t>(0x20 /* layout */ | 0x10 /* no select */ | (f.border ? 0x08 : 0) |
                                 (f.html ? 0x02 : 0)));
    body.U16(font);
    body.U16(static_cast<uint16_t>(f.fontPx * 20));
    body.U8(f.color.r);
    body.U8(f.color.g);
    body.U8(f.color.b);
    body.U8(f.color.a);
    body.U8(static_cast<uint8_t>(f.align));
    // These four are the left margin, right margin, indent and line spacing that the layout flag
    // promises.
    body.U16(0);
    body.U16(0);
    body.U16(0);
    body.U16(0);
    body.String(f.variable);
    // Has to follow the same condition as flag 0x80, or the reader would expect a string that is
    // not there.
    if (hasText)
        body.String(f.initialText);
    Tag(37, body.data);
    return id;
}

void Writer::Place(uint16_t depth, uint16_t character, double xPx, double yPx, double scaleX, double scaleY) {
    Bytes body;
    // Says that a character and a matrix follow. Without the move bit 0x01 this is a new object,
    // so the depth must be empty.
    body.U8(0x02 | 0x04);
    body.U16(depth);
    body.U16(character);
    BitWriter m;
    WriteMatrix(m, scaleX, scaleY, Twips(xPx), Twips(yPx));
    body.Append(m.Bytes());
    Tag(26, body.data);
}

// Sets an absolute position, not a step. The new matrix replaces the old one, so a scale given to
// Place does not survive.
void Writer::Move(uint16_t depth, double xPx, double yPx, int alpha256) {
    Bytes body;
    const bool fade = alpha256 < 256;
    body.U8(static_cast<uint8_t>(0x01 | 0x04 | (fade ? 0x08 : 0)));
    body.U16(depth);
    BitWriter m;
    WriteMatrix(m, 1, 1, Twips(xPx), Twips(yPx));
    body.Append(m.Bytes());
    if (fade) {
        BitWriter c;
        c.UB(0, 1); // no add terms
        c.UB(1, 1); // multiply terms
        // A factor of 256 means unchanged and needs 10 signed bits. The colours keep 256 and only
        // alpha varies: 128 halves it, and negative values count as 0.
        c.UB(10, 4);
        c.SB(256, 10);
        c.SB(256, 10);
        c.SB(256, 10);
        c.SB(std::clamp(alpha256, 0, 256), 10);
        body.Append(c.Bytes());
    }
    Tag(26, body.data);
}

void Writer::Remove(uint16_t depth) {
    Bytes body;
    body.U16(depth);
    Tag(28, body.data);
}

void Writer::FrameLabel(const std::string& label) {
    Bytes body;
    body.String(label);
    Tag(43, body.data);
}

// An unknown label or a jump that is too far throws here, before a tag is added.
void Writer::DoAction(const Actions& actions) { Tag(12, actions.Build()); }

void Writer::ShowFrame() {
    Tag(1, {});
    // Finish writes this count into the header, so a frame added directly through Tag would not be
    // counted.
    ++_frames;
}

std::vector<uint8_t> Writer::Finish(bool compress) const {
    Bytes body;
    BitWriter bits;
    WriteRect(bits, 0, _width * 20, 0, _height * 20);
    body.Append(bits.Bytes());
    // The rate is 8.8 fixed point, held between 1 and 120: 29.97 becomes 7672, stored as F8 1D.
    body.U16(static_cast<uint16_t>(std::lround(std::clamp(_rate, 1.0, 120.0) * 256)));
    body.U16(static_cast<uint16_t>(_frames));
    if (_version >= 8) {
        // From version 8 a movie opens with its FileAttributes: no metadata, ActionScript 1/2,
        // local file access only.
        body.U16(static_cast<uint16_t>(69 << 6 | 4));
        body.U32(0);
    }
    body.Append(_tags);
    body.U16(0); // End
    Bytes file;
    file.data = {static_cast<uint8_t>(compress ? 'C' : 'F'), 'W', 'S', static_cast<uint8_t>(_version)};
    // The length is that of the uncompressed movie, plus the 8 bytes of signature, version and
    // length itself, whether or not the body is compressed.
    file.U32(static_cast<uint32_t>(body.data.size() + 8));
    // Only what follows those 8 bytes is compressed; a reader needs them plain to recognise the
    // format.
    file.Append(compress ? Deflate(body.data) : body.data);
    return file.data;
}

} // namespace swfw
