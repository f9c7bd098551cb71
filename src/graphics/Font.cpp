#include "graphics/Font.h"

#include <SDL/SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <utility>

#include "core/File.h"
#include "core/LogLock.h"
#include "core/TextConvert.h"
#include "graphics/Canvas.h"

namespace {

std::vector<Uint16> ToUint16(const std::u16string& text) {
    std::vector<Uint16> out(text.begin(), text.end());
    out.push_back(0);
    return out;
}

struct GlyphBox {
    Uint16 ch = 0;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
};

GlyphBox Metrics(TTF_Font* font, Uint16 ch) {
    GlyphBox g;
    g.ch = ch;
    if (TTF_GlyphMetrics(font, ch, &g.minx, &g.maxx, &g.miny, &g.maxy, &g.advance) != 0) {
        g = GlyphBox();
        g.ch = ch;
    }
    return g;
}

// Extent of a glyph drawn with its pen at x, as SDL_ttf measures it.
int Right(const GlyphBox& g, int x) { return x + std::max(g.advance, g.maxx); }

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
    return RenderText(f, text, color);
}

// SDL_ttf 2.0 has no letter spacing: lay the glyphs out as the library does (advance plus
// kerning), add the spacing between neighbours, and compose the glyph renderings.
SDL_Surface* Font::RenderSpaced(const std::u16string& text, const Color& color, int spacing) const {
    return ComposeGlyphs(GetTTF(), text, color, spacing);
}

namespace {

// The library's kerning of glyph pairs: a pair's measured width less its width without kerning.
class Kerning {
public:
    explicit Kerning(TTF_Font* f) : _f(f), _on(TTF_GetFontKerning(f) != 0) {}
    int operator()(const GlyphBox& a, const GlyphBox& b) {
        if (!_on) {
            return 0;
        }
        const auto key = std::make_pair(a.ch, b.ch);
        auto it = _cache.find(key);
        if (it != _cache.end()) {
            return it->second;
        }
        const Uint16 pair[3] = {a.ch, b.ch, 0};
        int w = 0;
        int h = 0;
        int k = 0;
        if (TTF_SizeUNICODE(_f, pair, &w, &h) == 0) {
            const int left = std::min({0, a.minx, a.advance + b.minx});
            const int right = std::max(Right(a, 0), Right(b, a.advance));
            k = w - (right - left);
        }
        _cache.emplace(key, k);
        return k;
    }

private:
    TTF_Font* _f;
    bool _on;
    std::map<std::pair<Uint16, Uint16>, int> _cache;
};

} // namespace

// SDL_ttf 2.0's string renderer moves only the first glyph right when it reaches left of its
// pen; a later glyph that does (a combining mark after a space) is written before its row, and
// on the first row before the picture's pixels: heap memory of the process. Such a text is
// composed glyph by glyph instead.
bool Font::LibraryDrawsInside(TTF_Font* f, const std::u16string& text) {
    if (!f || text.size() < 2) {
        return true;
    }
    std::vector<GlyphBox> glyphs;
    glyphs.reserve(text.size());
    bool leftReaching = false;
    for (size_t i = 0; i < text.size(); ++i) {
        glyphs.push_back(Metrics(f, static_cast<Uint16>(text[i])));
        leftReaching = leftReaching || (i > 0 && glyphs.back().minx < 0);
    }
    if (!leftReaching) {
        return true;
    }
    Kerning kern(f);
    long long x = glyphs[0].minx < 0 ? -glyphs[0].minx : 0;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        if (i > 0) {
            x += kern(glyphs[i - 1], glyphs[i]);
            if (x + glyphs[i].minx < 0) {
                return false;
            }
        }
        x += glyphs[i].advance;
    }
    return true;
}

SDL_Surface* Font::RenderText(TTF_Font* f, const std::u16string& text, const Color& color) {
    if (!LibraryDrawsInside(f, text)) {
        return ComposeGlyphs(f, text, color, 0);
    }
    const std::vector<Uint16> buffer = ToUint16(text);
    SDL_Color fg = {color.GetR(), color.GetG(), color.GetB(), 0};
    return TTF_RenderUNICODE_Blended(f, buffer.data(), fg);
}

SDL_Surface* Font::ComposeGlyphs(TTF_Font* f, const std::u16string& text, const Color& color, int spacing) {
    if (text.empty()) {
        SDL_SetError("Text has zero width");
        return nullptr;
    }

    std::vector<GlyphBox> glyphs;
    glyphs.reserve(text.size());
    for (char16_t c : text) {
        glyphs.push_back(Metrics(f, static_cast<Uint16>(c)));
    }
    Kerning kern(f);

    // Laid out in 64 bits: a spacing read from a script may be any int.
    std::vector<long long> pen(glyphs.size(), 0);
    long long x = 0;
    long long minx = 0;
    long long maxx = 0;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        if (i > 0) {
            x += kern(glyphs[i - 1], glyphs[i]) + static_cast<long long>(spacing);
        }
        pen[i] = x;
        minx = std::min(minx, x + glyphs[i].minx);
        maxx = std::max(maxx, x + std::max(glyphs[i].advance, glyphs[i].maxx));
        x += glyphs[i].advance;
    }
    if (maxx - minx > Canvas::kMaxImageSide) {
        SDL_SetError("Text too wide");
        return nullptr;
    }
    const int width = static_cast<int>(maxx - minx);
    // As the library sizes its own rendering: the face height, or more where a glyph reaches
    // further below the base line (a cedilla, a mark below).
    int lowest = 0;
    for (const GlyphBox& g : glyphs) {
        lowest = std::min(lowest, g.miny);
    }
    const int height = std::max(TTF_FontHeight(f), TTF_FontAscent(f) - lowest);
    if (width <= 0 || height <= 0) {
        SDL_SetError("Text has zero width");
        return nullptr;
    }

    SDL_Surface* out = SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 32, 0x00FF0000, 0x0000FF00,
                                            0x000000FF, 0xFF000000);
    if (!out) {
        return nullptr;
    }
    const Uint32 ink = (Uint32(color.GetR()) << 16) | (Uint32(color.GetG()) << 8) | Uint32(color.GetB());
    SDL_FillRect(out, nullptr, ink); // colour of the text, alpha 0, as the library leaves it

    const SDL_Color fg = {color.GetR(), color.GetG(), color.GetB(), 0};
    const int ascent = TTF_FontAscent(f);
    SDL_LockSurface(out);
    for (size_t i = 0; i < glyphs.size(); ++i) {
        SDL_Surface* g = TTF_RenderGlyph_Blended(f, glyphs[i].ch, fg);
        if (!g) {
            continue;
        }
        if (g->w > 0 && g->h > 0 && g->format->BytesPerPixel == 4) {
            const int ox = static_cast<int>(pen[i] + glyphs[i].minx - minx);
            const int oy = ascent - glyphs[i].maxy;
            SDL_LockSurface(g);
            const SDL_PixelFormat* gf = g->format;
            for (int gy = 0; gy < g->h; ++gy) {
                const int ty = oy + gy;
                if (ty < 0 || ty >= height) {
                    continue;
                }
                const Uint32* src = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(g->pixels) + gy * g->pitch);
                Uint32* dst = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + ty * out->pitch);
                for (int gx = 0; gx < g->w; ++gx) {
                    const int tx = ox + gx;
                    if (tx < 0 || tx >= width) {
                        continue;
                    }
                    const Uint32 a = (src[gx] & gf->Amask) >> gf->Ashift;
                    const Uint32 old = dst[tx] >> 24;
                    if (a > old) {
                        dst[tx] = ink | (a << 24); // neighbours that overlap keep the stronger coverage
                    }
                }
            }
            SDL_UnlockSurface(g);
        }
        SDL_FreeSurface(g);
    }
    SDL_UnlockSurface(out);
    return out;
}
