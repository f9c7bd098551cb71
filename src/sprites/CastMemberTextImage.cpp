/*
 * Renders a string with TextSurface, copies the resulting lines into a new ImageResource and hands
 * that to the base image sprite to be shown. Text, font, colour, spacing and justification are
 * kept in members, and CreateImage builds the whole picture anew from them. Init, SetFont and
 * SetText lead to it, and so do the setters whose redraw flag is set. An open font has to be in
 * place first, or CreateImage returns and the previous picture stays.
 */
#include "sprites/CastMemberTextImage.h"
#include "graphics/SurfaceBlit.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/ConfigFile.h"
#include "core/NumberConvert.h"
#include "core/StringUtils.h"
#include "graphics/Canvas.h"
#include "graphics/Font.h"
#include "graphics/Image.h"
#include "graphics/ImageResource.h"
#include "graphics/TextSurface.h"

namespace {

// A width with spacings added, however large a script's spacing.
int WithSpacing(int width, int64_t gaps, int spacing)
{
    // The int64_t gap count makes the product 64 bits wide, so it is clamped rather than
    // overflowing: width 40 with 4 gaps of 2 gives 48.
    return NumberConvert::ClampToInt(width + gaps * spacing);
}

// Copies a rendered text with its alpha channel into the picture (no blending).
void CopyText(SDL_Surface* text, SDL_Surface* target, int x, int y)
{
    if (!text || !target)
        return;
    // With SDL_SRCALPHA set, SDL would blend and leave the target's alpha untouched. The flag is
    // cleared for the copy, and the surface's own settings are put back afterwards.
    const Uint32 flags = text->flags & (SDL_SRCALPHA | SDL_RLEACCEL);
    const Uint8 alpha = text->format->alpha;
    SDL_SetAlpha(text, 0, 255);
    SDL_Rect to = {static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
    SurfaceBlit(text, nullptr, target, &to);
    SDL_SetAlpha(text, flags, alpha);
}

} // namespace

void CastMemberTextImage::Defaults()
{
    _color = Color(0, 0, 0, 255);
    _font = nullptr;
    _justification = 2;
    _autoSize = true;
    _wrap = false;
    _buttonListener = nullptr;
    SetName(u"CastMemberTextImage");
}

CastMemberTextImage::CastMemberTextImage() { Defaults(); }

// Init runs last because it renders at once. Virtual calls made during construction, such as
// CreateImage, reach this class's versions even when a derived object is being built.
CastMemberTextImage::CastMemberTextImage(Cast* cast, const std::u16string& text, Font* font, Color color, int x, int y,
                                         int priority, int width, int spacing)
    : CastMemberImage(cast, x, y, priority)
{
    Defaults();
    SetDirtyRect();
    Move(x, y, true);
    SetPriority(priority);
    _width = width;
    _rect.width = static_cast<short>(width);
    _spacing = spacing;
    Init(text, font, color, width, spacing);
}

CastMemberTextImage::CastMemberTextImage(const std::u16string& animationFile, ConfigFile* config,
                                         CueListener* listener, RemoveListener* removeListener)
    : CastMemberImage(animationFile, config, listener, removeListener)
{
    Defaults();
}

// The font is not released here, so its supplier has to dispose of it, and not while this member
// may still redraw.
CastMemberTextImage::~CastMemberTextImage() { _text.clear(); }

int CastMemberTextImage::GetClassMemberType() { return 11; }

void CastMemberTextImage::SetDropShadow(int dx, int dy, Color color, int alpha)
{
    CastMember::SetDropShadow(dx, dy, color, alpha);
}

bool CastMemberTextImage::FontUsable()
{
    if (_font && _font->IsOpen())
        return true;
    DebugVar2(0, u"CastMemberTextImage: no usable font, the text is not drawn: %s", _text);
    return false;
}

// Dereferences _font, so call it after FontUsable has returned true. Spacing lies between
// characters: 3 characters at spacing 2 add 4 pixels. Empty text is skipped because it would count
// as -1 gaps.
Dimension CastMemberTextImage::MeasureLine(const std::u16string& text)
{
    Dimension d = _font->TextDim(text);
    if (!text.empty())
        d.width = WithSpacing(d.width, static_cast<int64_t>(text.size()) - 1, _spacing);
    return d;
}

// A width of 0 selects auto size. The width and spacing must be stored before SetFont, which
// renders with them. The height SetFont leaves is one pixel more than the text and is replaced
// here by the exact text height.
void CastMemberTextImage::Init(const std::u16string& text, Font* font, Color color, int width, int spacing)
{
    _buttonListener = nullptr;
    _justification = 2;
    _text = text;
    _autoSize = width == 0;
    _color = color;
    _width = width;
    _rect.width = static_cast<short>(width);
    _spacing = spacing;
    SetFont(font);
    if (FontUsable()) {
        _textSize = MeasureLine(_text);
        _rect.height = static_cast<short>(_textSize.height);
    }
}

void CastMemberTextImage::SetFont(Font* font)
{
    _font = font;
    SetText(_text, false);
    if (_font && _font->IsOpen())
        _rect.height = static_cast<short>(_textSize.height + 1);
}

// Empty text is stored as one space, so GetText then returns that space. After a size reset the
// member's width is 0 while rendering, which makes the offset 0 and the picture as wide as the
// text.
void CastMemberTextImage::SetText(const std::u16string& text, bool resetSize)
{
    if (resetSize) {
        // The old text's area, before the size that tells where it was is gone.
        SetDirtyRect();
        _rect.width = 0;
        _rect.height = 0;
    }
    _text = text.empty() ? std::u16string(u" ") : text;
    CreateImage();
}

void CastMemberTextImage::SetTextNumber(int value, bool formatted)
{
    SetText(formatted ? StringUtils::FormatNum(value) : Fmt::Format(u"%d", value), false);
}

void CastMemberTextImage::SetColor(Color color, bool redraw)
{
    _color = color;
    if (redraw)
        CreateImage();
}

Color CastMemberTextImage::GetColor() { return _color; }
Font* CastMemberTextImage::GetFont() { return _font; }
std::u16string CastMemberTextImage::GetText() { return _text; }
int CastMemberTextImage::GetTextW() { return _textSize.width; }
// Unlike the setters with a redraw flag, these two just store the value; it takes effect at the
// next CreateImage.
void CastMemberTextImage::SetWrap(bool on) { _wrap = on; }
void CastMemberTextImage::SetAutoSize(bool on) { _autoSize = on; }

void CastMemberTextImage::SetSpacing(int spacing, bool redraw)
{
    if (spacing == _spacing)
        return;
    _spacing = spacing;
    if (redraw)
        CreateImage();
}

// An unchanged value returns early even with redraw set, so this cannot be used to force a new
// rendering.
void CastMemberTextImage::Justify(int justification, bool redraw)
{
    if (justification == _justification)
        return;
    _justification = justification;
    if (redraw)
        CreateImage();
}

void CastMemberTextImage::CreateImage()
{
    if (!FontUsable())
        return;
    std::vector<std::unique_ptr<TextSurface>> lines;
    int width, height;
    if (!_wrap) {
        lines.push_back(std::make_unique<TextSurface>(_text, _font, _color, 255, _spacing));
        width = lines[0]->GetW();
        height = lines[0]->GetH();
        if (width < 1)
            width = 8;
        if (height < 1)
            height = 8;
        _textSize = MeasureLine(_text);
    } else {
        std::vector<std::u16string> words;
        StringUtils::SplitString(_text, u" ", words, true);
        std::u16string line;
        int lineW = 0;
        for (const auto& word : words) {
            // Counts one gap per character, not one fewer, because joining the word to the line
            // adds a gap in front of it.
            const int wordW = WithSpacing(_font->TextDim(word).width, static_cast<int64_t>(word.size()), _spacing);
            // A word that fits exactly stays on the line: 50 + 30 is kept at width 80, 51 + 30
            // wraps. The first word is taken whatever its width, since the line is still empty.
            if (!line.empty() && NumberConvert::SaturatingAdd(lineW, wordW) > _width) {
                lines.push_back(std::make_unique<TextSurface>(line, _font, _color, 255, _spacing));
                // Drops the separator at the front of the word, so the split has to keep it there;
                // substr(1) would throw on an empty word.
                line = word.substr(1);
                lineW = WithSpacing(_font->TextDim(line).width, static_cast<int64_t>(line.size()) - 1, _spacing);
            } else {
                line += word;
                lineW = NumberConvert::SaturatingAdd(lineW, wordW);
            }
        }
        if (!line.empty())
            lines.push_back(std::make_unique<TextSurface>(line, _font, _color, 255, _spacing));
        height = 0;
        for (const auto& l : lines)
            height += l->GetH();
        // Several lines take the full wrap width as the size of the text block.
        if (lines.size() >= 2)
            width = _width;
        else
            width = lines.empty() ? 0
                                  : WithSpacing(lines[0]->GetW(), static_cast<int64_t>(_text.size()) - 1, _spacing);
        if (width < 1)
            width = 8;
        if (height < 1)
            height = 8;
        _textSize = Dimension(width, height);
    }

    // One offset serves the whole block; wrapped lines are not justified one by one. In a member
    // 200 wide, a text of 120 starts at 40 when centred and at 80 when right-justified. A text of
    // 250 would start at -25 and is moved to 0.
    int64_t offset = 0;
    if (_justification == 2)
        offset = (static_cast<int64_t>(_rect.width) - _textSize.width) / 2;
    else if (_justification == 3)
        offset = static_cast<int64_t>(_rect.width) - _textSize.width;
    offset = std::max<int64_t>(0, offset); // at most the member's width

    // At least as wide as the member, so that the offset has room to the left of the text.
    auto* resource = new ImageResource(1, 1, std::max<int>(width, _rect.width), height, Canvas::PerPixelFormat(),
                                       false);
    resource->SetName(u"TextImage Resource: " + _text);
    int y = 0;
    for (const auto& l : lines) {
        CopyText(l->GetSurface(), resource->GetSurface(), static_cast<int>(offset), y);
        y += l->GetH();
    }
    lines.clear();
    _textResource = resource;
    SetOwnedImageResource(resource, true);
    // Handing over a picture wider than the box must not widen a fixed-width member.
    if (!_autoSize)
        _rect.width = static_cast<short>(_width);
    if (_image && _image->GetCanvas())
        _image->GetCanvas()->ClearColorKey();
    Repaint();
    // Applies the member's current alpha to the picture just installed.
    SetAlpha(_alpha);
}

// Does nothing once the member has a picture from elsewhere (_hasImage). A missing text leaves the
// old one, and a missing colour defaults to the current one, so neither causes a redraw. A colour
// that differs in alpha alone is ignored.
void CastMemberTextImage::TrySetText()
{
    if (_hasImage)
        return;
    const std::u16string text = ReadString(_stateSection, u"Text", u"");
    if (!text.empty())
        SetText(text, false);
    const Color color = ReadColor(_stateSection, u"FontCol", _color);
    if (color.GetR() != _color.GetR() || color.GetG() != _color.GetG() || color.GetB() != _color.GetB())
        SetColor(color, true);
}

void CastMemberTextImage::TrySetSpacing()
{
    if (_hasImage)
        return;
    // kNotSet tells a missing entry from a spacing of 0, which is a valid setting.
    const int spacing = ReadInt(_stateSection, u"Spacing", kNotSet);
    if (spacing != kNotSet && spacing != _spacing)
        SetSpacing(spacing, true);
}
