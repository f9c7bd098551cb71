/*
 * Draws a filled, bordered box with lines of text into an image and fades it in. Settings come
 * from a configuration or from constructor arguments; Init then calls CreateImage and starts the
 * fade. A static object registers creation, movement and fade functions with CastMember, which can
 * thus use tooltips through function pointers without naming this class. Changes to colours, font,
 * spacing or lines become visible when CreateImage runs again, and it needs at least one line and
 * an open font.
 */
#include "sprites/CastMemberTooltip.h"
#include "graphics/SurfaceBlit.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "core/ConfigFile.h"
#include "core/NumberConvert.h"
#include "graphics/Canvas.h"
#include "graphics/Font.h"
#include "graphics/Image.h"
#include "graphics/ImageResource.h"
#include "graphics/TextSurface.h"

namespace {

// Yields null for a null pointer or another kind of member, and the hooks below then do nothing or
// return a default.
CastMemberTooltip* AsTooltip(CastMember* m) { return dynamic_cast<CastMemberTooltip*>(m); }

CastMember* CreateTooltip(Cast* cast, int x, int y, int priority, ConfigFile* cfg)
{
    // The empty name makes the constructor read its settings from cfg.
    return new CastMemberTooltip(cast, u"", x, y, priority, cfg);
}
void MoveTooltip(CastMember* t, int x, int y)
{
    if (CastMemberTooltip* tip = AsTooltip(t))
        tip->MoveWithOffsets(x, y);
}
// The fallbacks 255, 250 and 250 match the initial values of the corresponding members.
int AlphaMax(CastMember* t) { CastMemberTooltip* tip = AsTooltip(t); return tip ? tip->GetFadeAlphaMax() : 255; }
int FadeInSpeed(CastMember* t) { CastMemberTooltip* tip = AsTooltip(t); return tip ? tip->GetFadeInSpeed() : 250; }
int FadeOutSpeed(CastMember* t) { CastMemberTooltip* tip = AsTooltip(t); return tip ? tip->GetFadeOutSpeed() : 250; }

// Linked in with the class: hovering works wherever tooltips exist.
struct HookRegistration {
    // Runs during static initialisation, whose order across source files is not fixed, so
    // RegisterHooks must not depend on objects set up dynamically elsewhere.
    HookRegistration() { CastMemberTooltip::RegisterHooks(); }
} g_hookRegistration;

} // namespace

void CastMemberTooltip::RegisterHooks()
{
    CastMember::TooltipHooks hooks;
    hooks.create = CreateTooltip;
    hooks.moveWithOffsets = MoveTooltip;
    hooks.fadeAlphaMax = AlphaMax;
    hooks.fadeInSpeed = FadeInSpeed;
    hooks.fadeOutSpeed = FadeOutSpeed;
    CastMember::SetTooltipHooks(hooks);
}

void CastMemberTooltip::Defaults()
{
    SetName(u"CastMemberTooltip");
    _backColor = Color(0, 0, 0, 255);
    _bordersColor = Color(0, 0, 0, 255);
    _fontColor = Color(0, 0, 0, 255);
}

CastMemberTooltip::CastMemberTooltip() { Defaults(); }

// A config name takes precedence over the config pointer. If the name is empty and the pointer
// null, no lines are loaded, and Init leaves the tooltip without a picture.
CastMemberTooltip::CastMemberTooltip(Cast* cast, const std::u16string& configName, int x, int y, int priority,
                                     ConfigFile* config)
    : CastMemberImage(cast, x, y, priority)
{
    Defaults();
    // The position must be set before Init, because CreateImage reads it back as the point to
    // which the cursor offsets are applied.
    Move(x, y, true);
    SetPriority(priority);
    if (!configName.empty()) {
        // The file object ends with this block, so LoadFromConfig has to read every setting into
        // members now.
        ConfigFile file(configName);
        file.AllowFlushes(false);
        LoadFromConfig(&file);
    } else {
        LoadFromConfig(config);
    }
    Init();
}

CastMemberTooltip::CastMemberTooltip(Cast* cast, const std::u16string& text, Font* font, Color fontColor, int x,
                                     int y, int priority, int spacing, int verticalSpacing)
    : CastMemberImage(cast, x, y, priority)
{
    Defaults();
    Move(x, y, true);
    SetPriority(priority);
    _font = font;
    _fontColor = fontColor;
    _backColor = Color(255, 255, 225, 255);
    _bordersColor = Color(0, 0, 0, 255);
    _spacing = spacing;
    _spacingVert = verticalSpacing;
    // Left-aligned and without cursor offsets, so the bottom edge of the box lands on y. Margins
    // and fade times keep their defaults from the class.
    _alignment = 1;
    _cursorOffsetX = 0;
    _cursorOffsetY = 0;
    _lines.push_back(text);
    Init();
}

CastMemberTooltip::~CastMemberTooltip()
{
    // The tooltip owns the font, so the caller must not delete it as well.
    if (_font)
        ConfigFile::SafeFontDelete(_font);
    _font = nullptr;
    _lines.clear();
}

int CastMemberTooltip::GetClassMemberType() { return 14; }

void CastMemberTooltip::SetDropShadow(int dx, int dy, Color color, int alpha)
{
    CastMember::SetDropShadow(dx, dy, color, alpha);
}

void CastMemberTooltip::LoadFromConfig(ConfigFile* cfg)
{
    if (!cfg) {
        DebugVar2(0, u"LoadFromConfig : NULL parameter.");
        return;
    }
    auto number = [cfg](const char16_t* section, const char16_t* key, double def) {
        return NumberConvert::TruncateToInt(cfg->Value(section, key, def));
    };
    _backColor = cfg->ValueAsColor(u"background", u"backcolor", Color(255, 255, 225, 255));
    _bordersColor = cfg->ValueAsColor(u"background", u"borderscolor", Color(0, 0, 0, 255));
    // Releases the font held so far before its pointer is overwritten.
    if (_font)
        ConfigFile::SafeFontDelete(_font);
    _font = cfg->GetFont(u"font");
    _fontColor = cfg->ValueAsColor(u"font", u"fontcolor", Color(0, 0, 128, 255));
    _spacing = number(u"font", u"spacing", 0);
    _spacingVert = number(u"font", u"spacingvert", 0);
    _marginLeft = number(u"margins", u"left", 5);
    _marginRight = number(u"margins", u"right", 5);
    _marginTop = number(u"margins", u"top", 5);
    _marginBottom = number(u"margins", u"bottom", 5);
    _fadeIn = number(u"appearance", u"fadein", 250);
    _fadeOut = number(u"appearance", u"fadeout", 250);
    _fadeAlphaMax = number(u"appearance", u"fadealphamax", 255);
    _alignment = number(u"appearance", u"alignment", 2);
    _cursorOffsetX = number(u"appearance", u"cursoroffsetx", 5);
    _cursorOffsetY = number(u"appearance", u"cursoroffsety", 5);
    // Emptied first so that loading again replaces the text. Each key in the section then gives
    // one line, in the order the keys are returned.
    _lines.clear();
    for (const auto& key : cfg->GetKeysInSection(u"bodytext"))
        _lines.push_back(cfg->Value(u"bodytext", key, u"!!! YOU FORGET TO ADD TOOLTIP TEXT !!!").Text());
}

void CastMemberTooltip::Init()
{
    if (_lines.empty())
        return;
    CreateImage();
    // Must follow CreateImage, which ends by applying the member's existing alpha; the fade then
    // starts from invisible.
    SetAlpha(0);
    // A negative time is raised to 0, because as unsigned it would become an enormous duration: -1
    // turns into 4294967295.
    FadeIn(_fadeAlphaMax, static_cast<unsigned>(std::max(0, _fadeIn)), nullptr);
}

// Measures the lines first, since the box size depends on them, then paints background, border and
// text in that order so that each lies on top of the one before. With no lines or no open font it
// returns early and the previous picture stays.
void CastMemberTooltip::CreateImage()
{
    if (_lines.empty())
        return;
    if (!_font || !_font->IsOpen()) {
        DebugVar2(0, u"CastMemberTooltip: no usable font, the tooltip is not drawn: %s", _lines[0]);
        return;
    }
    std::vector<std::unique_ptr<TextSurface>> rendered;
    int widest = 0, heights = 0;
    size_t longest = 0;
    for (size_t i = 0; i < _lines.size(); ++i) {
        rendered.push_back(std::make_unique<TextSurface>(_lines[i], _font, _fontColor, 255, _spacing));
        widest = std::max(widest, rendered.back()->GetW());
        heights += rendered.back()->GetH();
        // The line with the most characters need not be the widest in pixels. The box is sized
        // from widest, while _textSize is taken from this line; on a tie the earlier line wins.
        if (_lines[i].size() > _lines[longest].size())
            longest = i;
    }
    // Counted in 64 bits: margins and spacings come from a file and may be any int.
    const int64_t lineGaps = static_cast<int64_t>(_lines.size()) - 1;
    // With a widest line of 100 and margins of 5, the box is 110 wide. Three lines of 12 with
    // vertical spacing 2 and margins of 5 make it 36 + 10 + 4 = 50 high.
    int boxW = NumberConvert::ClampToInt(static_cast<int64_t>(widest) + _marginLeft + _marginRight);
    int boxH = NumberConvert::ClampToInt(static_cast<int64_t>(heights) + _marginTop + _marginBottom +
                                         lineGaps * _spacingVert);
    if (boxW < 1)
        boxW = 8;
    if (boxH < 1)
        boxH = 8;
    // Covers a single line without margins, so its height is not that of the whole text.
    _textSize = _font->TextDim(_lines[longest]);
    if (!_lines[longest].empty())
        _textSize.width = NumberConvert::ClampToInt(_textSize.width +
                                                    (static_cast<int64_t>(_lines[longest].size()) - 1) * _spacing);

    auto* resource = new ImageResource(1, 1, std::max<int>(boxW, _rect.width), boxH, nullptr, true);
    resource->SetName(u"TextImage Resource: " + _lines[0]);
    const Rectangle box(0, 0, static_cast<short>(boxW), static_cast<short>(boxH));
    resource->FillRect(box, _backColor);
    resource->DrawRect(box, _bordersColor);
    int y = _marginTop;
    for (size_t i = 0; i < rendered.size(); ++i) {
        const std::u16string& line = _lines[i];
        const int64_t chars = static_cast<int64_t>(line.size());
        const int64_t fontW = _font->TextDim(line).width;
        int64_t x;
        // Centres in the whole box and ignores the margins: 11 characters measuring 60 at spacing
        // 1 take 70, and in a box of 110 they start at 20.
        if (_alignment == 2)
            x = (boxW - (fontW + (chars > 0 ? chars - 1 : 0) * _spacing)) / 2;
        else if (_alignment == 3)
            x = boxW - fontW - _marginRight;
        else
            x = _marginLeft;
        // Negative margins can make the box narrower than its text, which gives a negative start;
        // the line then begins at 0.
        x = std::clamp<int64_t>(x, 0, boxW);
        SDL_Rect to = {static_cast<Sint16>(x), static_cast<Sint16>(std::clamp(y, 0, boxH)), 0, 0};
        SurfaceBlit(rendered[i]->GetSurface(), nullptr, resource->GetSurface(), &to);
        y = NumberConvert::ClampToInt(static_cast<int64_t>(y) + rendered[i]->GetH() + _spacingVert);
    }
    rendered.clear();
    // The image takes over the resource here, so it is not deleted in this method.
    SetOwnedImageResource(resource, false);
    if (_image && _image->GetCanvas())
        _image->GetCanvas()->ClearColorKey();
    // The box size has to be stored before MoveWithOffsets, which subtracts _boxH.
    _boxW = boxW;
    _boxH = boxH;
    MoveWithOffsets(GetX(), GetY());
    Repaint();
    SetAlpha(_alpha);
}

// Takes the pointer position and puts the bottom edge of the box at y plus the offset. With y 100,
// offset 5 and height 30 the top lands at 75. Sums are held within int, as the offsets come from a
// file.
void CastMemberTooltip::MoveWithOffsets(int x, int y)
{
    Move(NumberConvert::SaturatingAdd(x, _cursorOffsetX),
         NumberConvert::ClampToInt(static_cast<int64_t>(y) + _cursorOffsetY - _boxH), true);
}

Color CastMemberTooltip::GetColorBackground() { return _backColor; }
Color CastMemberTooltip::GetColorBorders() { return _bordersColor; }
Color CastMemberTooltip::GetColorFont() { return _fontColor; }
Font* CastMemberTooltip::GetFont() { return _font; }
int CastMemberTooltip::GetTextLinesCount() { return static_cast<int>(_lines.size()); }
// Measures the line with the most characters; margins are not included, unlike in _boxW.
int CastMemberTooltip::GetTextW() { return _textSize.width; }
int CastMemberTooltip::GetTextH() { return _textSize.height; }
int CastMemberTooltip::GetSpacing() { return _spacing; }
int CastMemberTooltip::GetSpacingVert() { return _spacingVert; }
int CastMemberTooltip::GetFadeOutSpeed() { return _fadeOut; }
int CastMemberTooltip::GetFadeInSpeed() { return _fadeIn; }
int CastMemberTooltip::GetFadeAlphaMax() { return _fadeAlphaMax; }
// These three setters just store values. The fade started by Init was given its own at that time
// and is not restarted.
void CastMemberTooltip::SetFadeOutSpeed(int ms) { _fadeOut = ms; }
void CastMemberTooltip::SetFadeInSpeed(int ms) { _fadeIn = ms; }
void CastMemberTooltip::SetFadeAlphaMax(int alpha) { _fadeAlphaMax = alpha; }

void CastMemberTooltip::SetColorBackground(Color color, bool redraw)
{
    _backColor = color;
    if (redraw)
        CreateImage();
}

void CastMemberTooltip::SetColorBorders(Color color, bool redraw)
{
    _bordersColor = color;
    if (redraw)
        CreateImage();
}

void CastMemberTooltip::SetColorFont(Color color, bool redraw)
{
    _fontColor = color;
    if (redraw)
        CreateImage();
}

// Setting the current font again must not delete it, as _font would then point to a freed object.
// A null font is accepted, but CreateImage then keeps the old picture.
void CastMemberTooltip::SetFont(Font* font)
{
    // The tooltip owns its font: the one it replaces goes (unless it is a registered font).
    if (_font && _font != font)
        ConfigFile::SafeFontDelete(_font);
    _font = font;
    CreateImage();
}

// The same value returns early even with redraw set, so call CreateImage directly to force a new
// picture.
void CastMemberTooltip::SetSpacing(int spacing, bool redraw)
{
    if (spacing == _spacing)
        return;
    _spacing = spacing;
    if (redraw)
        CreateImage();
}

void CastMemberTooltip::SetSpacingVert(int spacing, bool redraw)
{
    if (spacing == _spacingVert)
        return;
    _spacingVert = spacing;
    if (redraw)
        CreateImage();
}

// An index outside the list is logged and gives an empty string, which looks the same as an empty
// line.
std::u16string CastMemberTooltip::GetTextLine(int index)
{
    if (index < 0 || index >= static_cast<int>(_lines.size())) {
        DebugVar2(0, u"GetTextLine: line %d out of range (%d lines)", index, static_cast<int>(_lines.size()));
        return std::u16string();
    }
    return _lines[static_cast<size_t>(index)];
}

// Replaces an existing line and does not redraw; call CreateImage after the last change. To add a
// line, raise the count with SetTextLinesCount first.
void CastMemberTooltip::SetTextLine(const std::u16string& text, int index)
{
    if (index < 0 || index >= static_cast<int>(_lines.size())) {
        DebugVar2(0, u"SetTextLine: line %d out of range (%d lines)", index, static_cast<int>(_lines.size()));
        return;
    }
    _lines[static_cast<size_t>(index)] = text;
}

// Added lines are empty, surplus ones are dropped from the end, and a negative count acts as 0.
// The picture is not redrawn, and with a count of 0 CreateImage would leave the old one showing.
void CastMemberTooltip::SetTextLinesCount(int count) { _lines.resize(static_cast<size_t>(std::max(0, count))); }
