#pragma once
// Writes SWF files: the header (plain or zlib-compressed), definition and control tags, and an
// assembler for the actions of the player's subset. Used by the movie tool, the tests and the
// benchmarks.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace swfw {

// Bit fields, most significant bit first.
class BitWriter {
public:
    void UB(uint32_t value, unsigned bits);
    void SB(int32_t value, unsigned bits);
    void Align();
    const std::vector<uint8_t>& Bytes();
    // Bits needed for a signed value (at least 1... the sign bit included).
    static unsigned SignedBits(int32_t value);

private:
    std::vector<uint8_t> _bytes;
    uint8_t _current = 0;
    unsigned _used = 0;
};

// Little-endian bytes.
class Bytes {
public:
    void U8(uint8_t v) { data.push_back(v); }
    void U16(uint16_t v);
    void U32(uint32_t v);
    void S32(int32_t v) { U32(static_cast<uint32_t>(v)); }
    void F32(float v);
    void Double(double v); // the action layout: high half first
    void String(const std::string& s);
    void Append(const std::vector<uint8_t>& more) { data.insert(data.end(), more.begin(), more.end()); }
    std::vector<uint8_t> data;
};

// The actions of one block. Labels name jump targets inside the block.
class Actions {
public:
    Actions& Op(uint8_t code); // an action without data (Stop 0x07, Play 0x06, Pop 0x17, ...)
    Actions& PushString(const std::string& s);
    Actions& PushNumber(double d);
    Actions& PushInt(int32_t v);
    Actions& PushBool(bool b);
    Actions& PushNull();
    Actions& PushUndefined();
    Actions& PushRegister(uint8_t r);
    Actions& PushConstant(uint16_t index);
    Actions& ConstantPool(const std::vector<std::string>& pool);
    Actions& GotoFrame(uint16_t frame);
    Actions& GotoLabel(const std::string& label);
    Actions& GotoFrame2(bool play);
    Actions& GetUrl(const std::string& url, const std::string& target);
    Actions& StoreRegister(uint8_t r);
    Actions& Jump(const std::string& label);
    Actions& If(const std::string& label);
    Actions& Label(const std::string& label);
    Actions& DefineFunction(const std::string& name, const std::vector<std::string>& params, const Actions& body);
    // Parameters in registers 1.., nothing preloaded.
    Actions& DefineFunction2(const std::string& name, const std::vector<std::string>& params, uint8_t registers,
                             const Actions& body);
    // Raw bytes (tests: malformed actions).
    Actions& Raw(const std::vector<uint8_t>& bytes);

    // Convenience: ExternalInterface.call(name, args) with the result left on the stack.
    Actions& ExternalCall(const std::string& name, const std::vector<std::string>& args);
    // ExternalInterface.addCallback(name, null, function () { body }) with the result popped.
    Actions& AddCallback(const std::string& name, const Actions& body);
    Actions& SetVariable(const std::string& name); // the value on the stack
    Actions& Stop() { return Op(0x07); }

    // The bytes, jumps resolved, ending with End.
    std::vector<uint8_t> Build() const;

private:
    struct Jumpref {
        size_t at; // offset of the 16-bit field
        std::string label;
    };
    void Record(uint8_t code, const std::vector<uint8_t>& payload);
    Bytes _code;
    std::map<std::string, size_t> _labels;
    std::vector<Jumpref> _jumps;
};

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 255;
};

class Writer {
public:
    Writer(int widthPx, int heightPx, double frameRate, int version = 8);

    uint16_t NewId() { return _nextId++; }
    void SetBackground(uint8_t r, uint8_t g, uint8_t b);
    // Pixels 0xAARRGGBB, top row first; DefineBitsLossless when all are opaque, else Lossless2.
    uint16_t DefineBitmap(const std::vector<uint32_t>& argb, int width, int height);
    // A rectangle of the bitmap's size at (0, 0) filled with the bitmap (clipped, unsmoothed).
    uint16_t DefineBitmapRect(uint16_t bitmap, int widthPx, int heightPx);
    uint16_t DefineSolidRect(int xPx, int yPx, int widthPx, int heightPx, Rgba color);
    // A device font (no glyphs) for edit texts.
    uint16_t DefineDeviceFont(const std::string& name);
    struct TextField {
        int x = 0, y = 0, width = 100, height = 20; // pixels
        int fontPx = 16;
        Rgba color;
        std::string variable;
        std::string initialText;
        int align = 0; // 0 left, 1 right, 2 centre
        bool multiline = true;
        bool wordWrap = true;
        bool html = false;
        bool border = false;
    };
    uint16_t DefineEditText(uint16_t font, const TextField& field);

    // PlaceObject2 of a new character at the depth (x, y in pixels, scale 1 = none).
    void Place(uint16_t depth, uint16_t character, double xPx = 0, double yPx = 0, double scaleX = 1,
               double scaleY = 1);
    // PlaceObject2 moving what the depth holds; alpha256 < 256 adds a colour transform.
    void Move(uint16_t depth, double xPx, double yPx, int alpha256 = 256);
    void Remove(uint16_t depth);
    void FrameLabel(const std::string& label);
    void DoAction(const Actions& actions);
    void ShowFrame();
    void Tag(uint16_t code, const std::vector<uint8_t>& body);

    int FrameCount() const { return _frames; }
    // The whole file; ends with End.
    std::vector<uint8_t> Finish(bool compress) const;

private:
    static void WriteMatrix(BitWriter& bits, double sx, double sy, int32_t tx, int32_t ty);
    uint16_t DefineRect(int xPx, int yPx, int widthPx, int heightPx, bool bitmap, uint16_t bitmapId, Rgba color);

    int _width, _height;
    double _rate;
    int _version;
    uint16_t _nextId = 1;
    int _frames = 0;
    std::vector<uint8_t> _tags;
};

} // namespace swfw
