#include "graphics/Font.h"

#include <SDL/SDL_ttf.h>

#include <algorithm>
#include <cstdio>

#include "core/File.h"
#include "core/LogLock.h"
#include "core/TextConvert.h"
#include "graphics/Canvas.h"
#include "platform/TtfText.h"

namespace {

std::vector<Uint16> ToUint16(const std::u16string& text) {
    std::vector<Uint16> out(text.begin(), text.end());
    out.push_back(0);
    return out;
}

} // namespace

// Faces are opened and closed under the log lock: the loader thread makes fonts while the main
// thread makes, closes and draws its own, and the library's start count and face list are not
// thread-safe.
Font::Face::~Face() {
    if (face) {
        LogLock lock;
        TTF_CloseFont(face);
        TTF_Quit(); // gives back the hold taken when the face was opened
    }
}

Font::Font() : Debug() {
    SetName(u"Font 0");
}

Font::Font(const std::u16string& file, int size) : Debug() {
    SetName(u"Font 1");
    Init(file, size, TTF_STYLE_NORMAL);
}

Font::Font(const std::u16string& file, int size, int style) : Debug() {
    SetName(u"Font 2");
    Init(file, size, style);
}

Font::Font(const Font& other) : Debug(other), _font(other._font) {}

Font& Font::operator=(const Font& other) {
    if (this != &other) {
        Debug::operator=(other);
        _font = other._font;
    }
    return *this;
}

Font::~Font() = default;

bool Font::Init(const std::u16string& file, int size, int style) {
    Close();
    LogLock lock;
    // Sizes come from configuration files: a face taller than any screen would make text
    // pictures of hundreds of megabytes.
    if (size > kMaxSize) {
        DebugVar2(-1, u"Font %s of size %d cut to %d", file, size, kMaxSize);
        size = kMaxSize;
    }
    try {
        // Each open face holds the library, so fonts work (and close safely) whoever else
        // starts or stops TrueType.
        if (TTF_Init() != 0) {
            DebugVar2(-1, u"Cannot create %s font of size: %d", file, size);
            return false;
        }
        const std::string path = TextConvert::ToUtf8(TextConvert::NormalizeSeparators(file));
        // Opened here, so a named pipe in place of the font is refused rather than waited on.
        std::FILE* stream = File::OpenRegularFile(path, "rb");
        SDL_RWops* rw = stream ? SDL_RWFromFP(stream, 1) : nullptr;
        if (stream && !rw) std::fclose(stream);
        TTF_Font* face = rw ? TTF_OpenFontRW(rw, 1, size) : nullptr;
        if (!face) {
            TTF_Quit();
            DebugVar2(-1, u"Cannot create %s font of size: %d", file, size);
            return false;
        }
        _font = std::make_shared<Face>(face);
        TTF_SetFontStyle(face, style);
        return true;
    } catch (...) {
        _font.reset();
        DebugVar2(-1, u"Cannot create %s font of size: %d", file, size);
        return false;
    }
}

void Font::Close() { _font.reset(); }

void Font::SetStyle(int style) {
    if (TTF_Font* f = GetTTF()) {
        TTF_SetFontStyle(f, style);
    }
}

int Font::Ascent() const { return GetTTF() ? TTF_FontAscent(GetTTF()) : 0; }
int Font::Descent() const { return GetTTF() ? TTF_FontDescent(GetTTF()) : 0; }
int Font::GetH() const { return GetTTF() ? TTF_FontHeight(GetTTF()) : 0; }
int Font::LineSkip() const { return GetTTF() ? TTF_FontLineSkip(GetTTF()) : 0; }
bool Font::Monospaced() const { return GetTTF() && TTF_FontFaceIsFixedWidth(GetTTF()) != 0; }

std::vector<std::u16string> Font::SplitLines(const std::u16string& text) {
    std::vector<std::u16string> lines;
    size_t start = 0;
    for (;;) {
        const size_t lf = text.find(u'\n', start);
        if (lf == std::u16string::npos) {
            lines.push_back(text.substr(start));
            return lines;
        }
        lines.push_back(text.substr(start, lf - start));
        start = lf + 1;
    }
}

bool Font::SizeLine(const std::u16string& line, int& w, int& h) const {
    w = 0;
    h = 0;
    TTF_Font* f = GetTTF();
    if (!f) {
        return false;
    }
    const std::vector<Uint16> text = ToUint16(line);
    if (TTF_SizeUNICODE(f, text.data(), &w, &h) != 0) {
        w = 0;
        h = 0;
        return false;
    }
    return true;
}

Dimension Font::TextDim(const std::u16string& text) {
    int width = 0;
    int height = 0;
    for (const std::u16string& line : SplitLines(text)) {
        int w = 0;
        int h = 0;
        SizeLine(line, w, h);
        width = std::max(width, w);
        height += h;
    }
    return Dimension(width, height);
}

void Font::ParseStr(const std::u16string& text, std::vector<std::u16string>& lines) {
    Dimension scratch;
    ParseStr(text, lines, scratch);
}

void Font::ParseStr(const std::u16string& text, std::vector<std::u16string>& lines, Dimension& dim) {
    int width = 0;
    int lastHeight = 0;
    for (std::u16string& line : SplitLines(text)) {
        int w = 0;
        SizeLine(line, w, lastHeight);
        width = std::max(width, w);
        lines.push_back(std::move(line));
    }
    const int count = static_cast<int>(lines.size());
    dim.Set(width, lastHeight + LineSkip() * (count - 1));
}

SDL_Surface* Font::RenderBlended(const std::u16string& text, const Color& color, int spacing) const {
    TTF_Font* f = GetTTF();
    if (!f) {
        SDL_SetError("Font has no open face");
        return nullptr;
    }
    if (spacing != 0) {
        return RenderSpaced(text, color, spacing);
    }
    return TtfText::Render(f, text, color, Canvas::kMaxImageSide);
}

// SDL_ttf 2.0 has no letter spacing: lay the glyphs out as the library does (advance plus
// kerning), add the spacing between neighbours, and compose the glyph renderings.
SDL_Surface* Font::RenderSpaced(const std::u16string& text, const Color& color, int spacing) const {
    return TtfText::Compose(GetTTF(), text, color, spacing, Canvas::kMaxImageSide);
}
