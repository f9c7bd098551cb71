#include "platform/TtfText.h"

#include <SDL/SDL_ttf.h>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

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

// The library's string functions end a text at its first NUL; so does every path here. (Its
// glyph cache also never frees the glyph of NUL, so rendering that one alone leaks it.)
std::u16string UpToNul(const std::u16string& text) { return text.substr(0, text.find(u'\0')); }

// Extent of a glyph drawn with its pen at x, as SDL_ttf measures it.
int Right(const GlyphBox& g, int x) { return x + std::max(g.advance, g.maxx); }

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

// The two below take a text already ended at its first NUL.

// SDL_ttf 2.0's string renderer moves only the first glyph right when it reaches left of its
// pen; a later glyph that does (a combining mark after a space) is written before its row, and
// on the first row before the picture's pixels: heap memory of the process. Such a text is
// composed glyph by glyph instead.
bool DrawsInside(TTF_Font* f, const std::u16string& text) {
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

SDL_Surface* ComposeGlyphs(TTF_Font* f, const std::u16string& text, const Color& color, int spacing, int maxWidth) {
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
    if (maxx - minx > maxWidth) {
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

} // namespace

bool TtfText::LibraryDrawsInside(TTF_Font* f, const std::u16string& text) { return DrawsInside(f, UpToNul(text)); }

SDL_Surface* TtfText::Render(TTF_Font* f, const std::u16string& whole, const Color& color, int maxWidth) {
    const std::u16string text = UpToNul(whole);
    if (!DrawsInside(f, text)) {
        return ComposeGlyphs(f, text, color, 0, maxWidth);
    }
    const std::vector<Uint16> buffer = ToUint16(text);
    SDL_Color fg = {color.GetR(), color.GetG(), color.GetB(), 0};
    return TTF_RenderUNICODE_Blended(f, buffer.data(), fg);
}

SDL_Surface* TtfText::Compose(TTF_Font* f, const std::u16string& text, const Color& color, int spacing, int maxWidth) {
    return ComposeGlyphs(f, UpToNul(text), color, spacing, maxWidth);
}
