/*
 * Draws an edit text into the Renderer's picture: Draw maps the field's box to pixels, paints the
 * optional border, strips HTML, picks a font size, breaks the text into lines and blends each
 * rendered line pixel by pixel. Fonts are opened on first use and kept by pixel size in _fonts
 * until the destructor closes them. Draw and the destructor hold the log lock while they work with
 * the font library, and FontOfSize relies on its caller to hold it.
 */
#include "platform/swf/SwfText.h"

#include <SDL/SDL.h>
#include <SDL/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "core/LogLock.h"
#include "core/TextConvert.h"
#include "platform/FlashWindows.h"
#include "platform/TtfText.h"
#include "platform/swf/SwfRenderer.h"
#include "platform/swf/SwfXml.h"

namespace swf {

namespace {

// Upper bound of the size Draw asks FontOfSize for, so a huge matrix scale cannot demand giant
// glyphs; it also limits _fonts to 400 entries.
constexpr int kMaxFontPixels = 400;
constexpr int kGutter = 2; // pixels between a field's edge and its text, as fields draw it

// Breaks at CR, LF or CR LF, the pair counting as one line end. The result has at least one entry,
// and a trailing break leaves an empty last line.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines(1);
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            lines.emplace_back();
        } else {
            lines.back() += c;
        }
    }
    return lines;
}

int TextWidth(TTF_Font* font, const std::string& s) {
    int w = 0, h = 0;
    if (s.empty() || TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0)
        return 0;
    return w;
}

// Greedy wrap at blanks; a word wider than the line stands alone.
std::vector<std::string> Wrap(TTF_Font* font, const std::string& line, int width) {
    std::vector<std::string> out;
    std::string current;
    size_t i = 0;
    while (i < line.size()) {
        size_t space = line.find(' ', i);
        std::string word = line.substr(i, space == std::string::npos ? std::string::npos : space - i);
        std::string candidate = current.empty() ? word : current + " " + word;
        // The test for an empty current lets an overlong word start a line instead of pushing an
        // empty one before it. With room for eight equally wide letters, "one two three" becomes
        // "one two" and "three".
        if (!current.empty() && TextWidth(font, candidate) > width) {
            out.push_back(current);
            current = word;
        } else {
            current = candidate;
        }
        if (space == std::string::npos)
            break;
        i = space + 1;
    }
    out.push_back(current);
    return out;
}

} // namespace

TextRenderer::~TextRenderer() {
    LogLock lock;
    for (auto& [size, font] : _fonts)
        if (font) {
            // Each open font holds one TTF_Init of its own from FontOfSize, so each close is
            // paired with one TTF_Quit; null entries hold none.
            TTF_CloseFont(font);
            TTF_Quit();
        }
}

std::string TextRenderer::FontPath() {
    std::error_code ec;
    // A variable that is empty or names no regular file falls through to the candidates below. The
    // error_code form of the check reports trouble as false instead of throwing.
    if (const char* env = std::getenv("ORVEX_SWF_FONT"))
        if (*env && std::filesystem::is_regular_file(env, ec))
            return env;
    for (const char* candidate : {"fonts/DejaVuSans.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"})
        if (std::filesystem::is_regular_file(candidate, ec))
            return candidate;
    return {};
}

std::string TextRenderer::StripHtml(const std::string& html) {
    std::string out;
    for (size_t i = 0; i < html.size(); ++i) {
        if (html[i] != '<') {
            out += html[i];
            continue;
        }
        size_t close = html.find('>', i);
        // An unclosed tag drops the rest of the text.
        if (close == std::string::npos)
            break;
        std::string tag = html.substr(i + 1, close - i - 1);
        std::transform(tag.begin(), tag.end(), tag.begin(), [](unsigned char c) { return std::tolower(c); });
        if (tag.rfind("br", 0) == 0 || tag == "/p")
            out += '\n';
        i = close;
    }
    // Entities are decoded last, so an escaped less-than sign comes out as visible text and is not
    // taken for the start of a tag.
    return Xml::Unescape(out);
}

_TTF_Font* TextRenderer::FontOfSize(int pixels) {
    auto it = _fonts.find(pixels);
    if (it != _fonts.end())
        return it->second;
    TTF_Font* font = nullptr;
    const std::string path = FontPath();
    if (!path.empty() && TTF_Init() == 0) {
        font = TTF_OpenFont(path.c_str(), pixels);
        if (!font)
            TTF_Quit();
    }
    // A failure is stored as null too, so a missing or unreadable font costs one attempt per size
    // and is not retried while this object lives.
    _fonts[pixels] = font;
    return font;
}

void TextRenderer::Draw(Renderer& target, const EditText& field, const std::string& text, const Matrix& toPixels,
                        const ColorTransform& cx) {
    double x0, y0, x1, y1;
    toPixels.Apply(field.bounds.xMin, field.bounds.yMin, x0, y0);
    toPixels.Apply(field.bounds.xMax, field.bounds.yMax, x1, y1);
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1))
        return;
    if (x0 > x1)
        std::swap(x0, x1);
    if (y0 > y1)
        std::swap(y0, y1);
    // The clamp comes before the conversion because a double outside the int range has no defined
    // int value.
    auto px = [](double v) { return static_cast<int>(std::lround(std::clamp(v, -1e8, 1e8))); };
    const int left = px(x0), top = px(y0), right = px(x1), bottom = px(y1);
    // Lengths of the mapped unit axes, in pixels per twip. At 0.05, twenty twips make one pixel
    // and a font height of 240 becomes 12 pixels.
    const double scaleX = std::hypot(toPixels.a, toPixels.b);
    const double scaleY = std::hypot(toPixels.c, toPixels.d);
    // The border is a black rectangle with a white one inset by a pixel, so a bordered field also
    // gets a white ground. It is painted before the text is examined, so an empty field still
    // shows its box.
    if (field.border) {
        target.FillRect(left, top, right, bottom, cx.Apply({0, 0, 0, 255}).Argb());
        target.FillRect(left + 1, top + 1, right - 1, bottom - 1, cx.Apply({255, 255, 255, 255}).Argb());
    }
    const std::string plain = field.html ? StripHtml(text) : text;
    if (plain.empty())
        return;
    const int size = static_cast<int>(std::lround(std::clamp(field.fontHeight * scaleY, 0.0, kMaxFontPixels * 1.0)));
    if (size < 1)
        return;

    LogLock lock; // TrueType rendering is not thread-safe; the program guards it with the log lock
    TTF_Font* font = FontOfSize(size);
    if (!font)
        return;
    // The gutter shrinks when the field is drawn below natural size and does not grow above 2: at
    // 0.025 pixels per twip it is 2 * 0.5 = 1.
    const int gutter = static_cast<int>(std::lround(kGutter * std::min(scaleX * 20, 1.0)));
    const int marginL = static_cast<int>(std::lround(field.leftMargin * scaleX)) + gutter;
    const int marginR = static_cast<int>(std::lround(field.rightMargin * scaleX)) + gutter;
    const int indent = static_cast<int>(std::lround(field.indent * scaleX));
    const int lineWidth = std::max(1, right - left - marginL - marginR);
    const int lineStep = TTF_FontLineSkip(font) + static_cast<int>(std::lround(field.leading * scaleY));

    std::vector<std::string> lines;
    for (const std::string& para : field.multiline ? SplitLines(plain) : std::vector<std::string>{plain}) {
        if (field.wordWrap && field.multiline) {
            for (std::string& l : Wrap(font, para, lineWidth - indent))
                lines.push_back(std::move(l));
        } else {
            lines.push_back(para);
        }
    }
    const Rgba colour = cx.Apply(field.hasColor ? field.color : Rgba{0, 0, 0, 255});
    SDL_Color fg = {colour.r, colour.g, colour.b, 0};
    int y = top + gutter;
    // Lines that would start at or below the bottom edge are skipped. The step is at least one
    // pixel, so a large negative leading cannot move later lines upward.
    for (size_t n = 0; n < lines.size() && y < bottom; ++n, y += std::max(1, lineStep)) {
        if (lines[n].empty())
            continue;
        // As every text of the program: the library's renderer writes outside its picture for
        // some texts (a combining mark after a space).
        SDL_Surface* s = TtfText::Render(font, TextConvert::FromUtf8(lines[n]), Color(fg.r, fg.g, fg.b, 255), FlashWindows::kMaxSide);
        if (!s)
            continue;
        int x = left + marginL + (n == 0 ? indent : 0);
        if (field.align == 1)
            x = right - marginR - s->w;
        else if (field.align == 2)
            x = left + marginL + (lineWidth - s->w) / 2;
        if (SDL_MUSTLOCK(s))
            SDL_LockSurface(s);
        const SDL_PixelFormat* f = s->format;
        for (int sy = 0; sy < s->h; ++sy) {
            const int ty = y + sy;
            if (ty < std::max(top, 0) || ty >= std::min(bottom, target.Height()))
                continue;
            const Uint32* src = reinterpret_cast<const Uint32*>(static_cast<const uint8_t*>(s->pixels) + sy * s->pitch);
            for (int sx = 0; sx < s->w; ++sx) {
                const int tx = x + sx;
                if (tx < std::max(left, 0) || tx >= std::min(right, target.Width()))
                    continue;
                // Without an alpha mask the surface counts as fully opaque. The glyph's alpha is
                // then scaled by the colour's: 128 * 128 / 255 gives 64.
                const uint32_t a = f->Amask ? ((src[sx] & f->Amask) >> f->Ashift) : 255;
                const uint32_t alpha = a * colour.a / 255;
                if (alpha == 0)
                    continue;
                target.Blend(tx, ty, alpha << 24 | uint32_t(colour.r) << 16 | uint32_t(colour.g) << 8 | colour.b);
            }
        }
        if (SDL_MUSTLOCK(s))
            SDL_UnlockSurface(s);
        SDL_FreeSurface(s);
    }
}

} // namespace swf
