/*
 * Shows a line of text as a cast member, using pre-rendered pictures in a normal, a highlight and
 * a shadow colour. Setters for text, font and colour rebuild the pictures they affect, so Paint
 * only has to place and blit them. A bare pointer, _shown, selects the normal or highlight
 * picture; mouse handlers switch it, and code that replaces either picture must aim it again. Init
 * resets the style fields first, so style setters belong after it.
 */
#include "sprites/CastMemberText.h"

#include <cstdlib>

#include "core/AppServices.h"
#include "core/Format.h"
#include "core/Rectangle.h"
#include "core/StringUtils.h"
#include "graphics/Canvas.h"
#include "graphics/Font.h"
#include "graphics/TextSurface.h"
#include "sprites/ButtonListener.h"

namespace {

// Alpha counts too, so colours that differ only in alpha make Init turn input on.
bool SameInEveryChannel(const Color& a, const Color& b) {
    return a.GetR() == b.GetR() && a.GetG() == b.GetG() && a.GetB() == b.GetB() && a.GetA() == b.GetA();
}

} // namespace

CastMemberText::CastMemberText() : CastMember() {
    SetName(u"CastMemberText");
}

CastMemberText::CastMemberText(Cast* cast, const std::u16string& text, Font* font, Color normal, Color highlight,
                               Color shadow, int width, int x, int y, int priority)
    : CastMember(cast, x, y, priority) {
    SetName(u"CastMemberText");
    Init(text, font, normal, highlight, shadow, width);
}

CastMemberText::~CastMemberText() = default;

void CastMemberText::Reset() {
    _justify = 1;
    _shadowDist = 1;
    _buttonListener = nullptr;
    _extraShadow = false;
    _noShadow = false;
}

void CastMemberText::Init(const std::u16string& text, Font* font, Color normal, Color highlight, Color shadow,
                          int width) {
    // Must come before SetFont, which sizes the box from _shadowDist.
    Reset();
    _text = text;
    _boxWidth = width > 0 ? width : 1;
    _color = normal;
    _color2 = highlight;
    _textShadowColor = shadow;
    SetFont(font);
    if (!SameInEveryChannel(_color, _color2)) {
        AllowInput(true);
        AllowClicks(true);
    }
}

void CastMemberText::SetExtraShadow(bool extra) {
    _extraShadow = extra;
}

void CastMemberText::SetNoShadow(bool none) {
    _noShadow = none;
}

void CastMemberText::SetColor(Color color) {
    _color = color;
    RefreshSurface1();
    Repaint();
}

// Turns input on even when the new colour equals the normal one, unlike Init, which compares them
// first.
void CastMemberText::SetColor2(Color color) {
    _color2 = color;
    RefreshSurface1Hi();
    AllowInput(true);
    AllowClicks(true);
    Repaint();
}

void CastMemberText::SetColorBoth(Color color) {
    _color = color;
    _color2 = color;
    RefreshSurface1();
    RefreshSurface1Hi();
    Repaint();
}

void CastMemberText::SetShadowColor(Color color) {
    _textShadowColor = color;
    RefreshSurface2();
    Repaint();
}

void CastMemberText::Justify(int justification, bool) {
    _justify = justification;
}

// Gives the text's x offset inside the box. With GetW() 201, text 80 wide and shadow distance 1,
// case 2 gives 60 and case 3 gives 120. Text wider than the box can give a negative offset;
// Paint's clip then cuts what sticks out.
int CastMemberText::JustifyOffset() {
    switch (_justify) {
    case 2:
        return (GetW() - _textSize.width) / 2;
    case 3:
        return GetW() - _shadowDist - _textSize.width;
    default:
        return 0;
    }
}

void CastMemberText::SetShadowDist(int distance) {
    _shadowDist = distance;
}

void CastMemberText::SetFont(Font* font) {
    Repaint();
    _font = font;
    SetText(_text);
    ApplySize();
    Repaint();
}

// The box grows by the shadow's distance whatever its sign: width 200, text height 18 and distance
// -2 give 202 by 20. The width comes from Init, not from the text.
void CastMemberText::ApplySize() {
    const int shadow = std::abs(_shadowDist);
    SetDimensions(_boxWidth + shadow, _textSize.height + shadow);
}

void CastMemberText::SetText(const std::u16string& text) {
    Repaint();
    _text = text;
    // Measured before ApplySize, which takes the box height from it. Without a font the size is 0
    // by 0 and the renderings below become null.
    _textSize = _font ? _font->TextDim(_text) : Dimension(0, 0);
    ApplySize();
    RefreshSurface2();
    RefreshSurface1();
    RefreshSurface1Hi();
    Repaint();
}

void CastMemberText::SetTextNumber(int number, bool grouped) {
    SetText(grouped ? StringUtils::FormatNum(number) : Fmt::Format(u"%d", number));
}

std::u16string CastMemberText::GetText() {
    return _text;
}

Font* CastMemberText::GetFont() {
    return _font;
}

std::unique_ptr<TextSurface> CastMemberText::Render(Color& color) {
    if (!_font) {
        return nullptr;
    }
    // Rendered at the member's alpha, so new text keeps a fade that is under way.
    return std::make_unique<TextSurface>(_text, _font, color, GetAlpha(), 0);
}

// The assignment frees the old rendering, which _shown may point to, so _shown is set again at
// once. A highlighted text drops back to normal until the next mouse event.
void CastMemberText::RefreshSurface1() {
    _surface1 = Render(_color);
    _shown = _surface1.get();
}

void CastMemberText::RefreshSurface1Hi() {
    _surface1Hi = Render(_color2);
    _shown = _surface1.get();
}

// The drop shadow hangs on this rendering, so a replaced one gets its shadow from CheckDropShadow
// at the next Paint.
void CastMemberText::RefreshSurface2() {
    _surface2 = Render(_textShadowColor);
}

void CastMemberText::SetButtonListener(ButtonListener* listener) {
    _buttonListener = listener;
}

void CastMemberText::CheckDropShadow() {
    if (!ShowDropShadow() || !AppServices::DropShadowsOn() || !_surface2) {
        return;
    }
    // Built once per rendering, on first need. At member alpha 128, a rendering already at 128
    // goes to 255 and back to 128.
    if (!_surface2->GetDropShadow()) {
        Color color = _shadowColor; // the member's drop-shadow colour
        _surface2->CreateDropShadow(color, _shadowAlpha);
        // A rendering already at the member's alpha would leave the new shadow opaque: pass
        // through full alpha so the shadow is scaled too.
        const int alpha = GetAlpha();
        if (_surface2->GetAlpha() == alpha && alpha != 255) {
            _surface2->SetAlpha(255);
        }
        _surface2->SetAlpha(alpha);
    }
}

// Width of the rendered text, not of the box; 0 while there is no rendering.
int CastMemberText::GetActualWidth() {
    return _surface1 ? _surface1->GetW() : 0;
}

int CastMemberText::GetClassMemberType() {
    return 3;
}

// Repaints only on a real change. A null rendering is allowed, and Paint then draws no text.
void CastMemberText::ShowRendering(TextSurface* rendering) {
    if (_shown != rendering) {
        _shown = rendering;
        Repaint();
    }
}

void CastMemberText::OnMouseEnter(int, int) {
    ShowRendering(_surface1Hi.get());
}

void CastMemberText::OnMouseExit(int, int) {
    ShowRendering(_surface1.get());
}

void CastMemberText::OnMouseDown(int, int, int) {
    ShowRendering(_surface1Hi.get());
}

// Returns to the normal colour even if the pointer is still over the text.
void CastMemberText::OnMouseUp(int, int, int) {
    ShowRendering(_surface1.get());
}

void CastMemberText::OnMouseOver(int, int, bool over) {
    _shown = over ? _surface1Hi.get() : _surface1.get();
    Repaint();
}

bool CastMemberText::Clicked(Receiver*, int button) {
    if (_buttonListener) {
        _buttonListener->ButtonClicked(GetID(), button);
    }
    return false;
}

void CastMemberText::Paint(Canvas* canvas, Rectangle* clip) {
    if (!canvas) {
        return;
    }
    CheckDropShadow();
    const int j = JustifyOffset();
    const int x = GetX();
    const int y = GetY();

    // Only the dirty area was repainted below: blending anti-aliased text anywhere else would
    // darken it a little more every frame.
    // The text keeps to its box and the drop shadow to the box moved by the shadow's offset.
    const Rectangle oldClip = canvas->GetClipRect();
    const Rectangle dirty = clip ? *clip : oldClip;
    if (ShowDropShadow() && _surface2 && _surface2->GetDropShadow()) {
        const FrPoint offset = GetShadowPos();
        // The scaled offset is cut toward zero: 3 at scale 0.5 moves the shadow by 1.
        const int dx = static_cast<int>(offset.x * GetScaleX());
        const int dy = static_cast<int>(offset.y * GetScaleY());
        Rectangle shadowArea(GetRect());
        shadowArea.Offset(dx, dy);
        canvas->SetClipRect(shadowArea.Intersect(dirty));
        canvas->Blit(_surface2->GetDropShadow(), x + j + dx, y + dy);
    }

    Rectangle area(GetRect());
    canvas->SetClipRect(area.Intersect(dirty));
    // Shadow copies go first so that the text lands on top of them.
    if (!_noShadow && _surface2) {
        _surface2->Blit(canvas, x + j + _shadowDist, y + _shadowDist);
        if (_extraShadow) {
            _surface2->Blit(canvas, x + j + _shadowDist + 1, y + _shadowDist + 1);
        }
    }
    if (_shown) {
        _shown->Blit(canvas, x + j, y);
    }
    // Gives the canvas back its earlier clip, so later drawing isn't confined to this box.
    canvas->SetClipRect(oldClip);
}

void CastMemberText::OnAlpha(int) {
    const int alpha = GetAlpha();
    // The hidden rendering is updated too, so a hover during a fade doesn't jump in opacity.
    for (TextSurface* s : {_surface1.get(), _surface1Hi.get(), _surface2.get()}) {
        if (s && s->GetSurface()) {
            s->SetAlpha(alpha);
        }
    }
    Repaint();
}
