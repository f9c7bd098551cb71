/*
 * Builds a dialog from a configuration section and draws its frame out of tiles, so that one small
 * tile sheet serves any size. Init drives everything: it reads the options, adds the controls,
 * measures text, buttons and items, rounds the size up to whole tiles, paints the frame, and then
 * places the text and the controls. The measuring step also wraps _text in place, and AddTextBlock
 * later splits it at those breaks, so the two must stay in that order. The finished frame becomes
 * the _backgroundImage that the inherited Show uses for its layout.
 */
#include "dialogs/CastMemberDialogResizable.h"

#include <algorithm>

#include <SDL/SDL_ttf.h>

#include "core/AppServices.h"
#include "core/ConfigFile.h"
#include "core/NumberConvert.h"
#include "dialogs/Control.h"
#include "dialogs/ControlAnimation.h"
#include "dialogs/ControlBackground.h"
#include "dialogs/DialogItem.h"
#include "graphics/Canvas.h"
#include "graphics/Font.h"
#include "graphics/Image.h"
#include "sprites/Cast.h"

namespace {

const std::u16string kDialogSection = u"dialog";

// The default travels through double and back. An int of 32 bits fits a double exactly, so a
// missing key gives back the same number.
int ReadInt(ConfigFile* config, const std::u16string& section, const std::u16string& key, int def)
{
    return NumberConvert::TruncateToInt(static_cast<double>(config->Value(section, key, static_cast<double>(def))));
}

// The text between the first open tag and the close tag after it; false when the pair is not there.
bool Narrow(std::u16string& line, const std::u16string& open, const std::u16string& close)
{
    const size_t start = line.find(open);
    if (start == std::u16string::npos)
        return false;
    // The search starts behind the open tag, so a close tag standing before it is not taken for
    // its partner.
    const size_t end = line.find(close, start + open.size());
    if (end == std::u16string::npos)
        return false;
    // For a<B>bc</B> the open tag is found at 1 and the close tag at 6, so 6 - 1 - 3 = 2
    // characters are kept from position 4, which gives bc. Whatever stands outside the pair is
    // dropped.
    line = line.substr(start + open.size(), end - start - open.size());
    return true;
}

// A missing or unopened font is passed over, so callers need no test of their own.
void SetStyle(Font* font, int style)
{
    if (font && font->GetTTF())
        TTF_SetFontStyle(font->GetTTF(), style);
}

int StyleOf(Font* font) { return font && font->GetTTF() ? TTF_GetFontStyle(font->GetTTF()) : TTF_STYLE_NORMAL; }

} // namespace

CastMemberDialogResizable::CastMemberDialogResizable(ConfigFile* config, Cast* cast, int id, DialogAttributes* look,
                                                     DialogListener* listener)
    : CastMemberDialogImage(cast, id, look, listener)
{
    (void)config; // Init reads it
    SetName(u"CastMemberDialogResizable");
}

CastMemberDialogResizable::~CastMemberDialogResizable()
{
    // The items show the font: they go first.
    _textItems.clear();
    // Named with its class so that exactly this version runs.
    CastMemberDialog::Clear();
    // Points at the frame image deleted next, so it is cleared first; the base destructor, which
    // runs later, then finds no dangling pointer.
    _backgroundImage = nullptr;
    delete _frameImage;
    _frameImage = nullptr;
    ConfigFile::SafeFontDelete(_font);
    _font = nullptr;
}

int CastMemberDialogResizable::GetClassMemberType() { return kMemberType; }
// The frame is the real picture of the dialog, so its height wins once Init has built it. Before
// that the member's own height counts.
int CastMemberDialogResizable::GetH() { return _frameImage ? _frameImage->GetH() : CastMember::GetH(); }
FrPoint CastMemberDialogResizable::GetCfgPos() { return _position; }
// This and RepositionControls are hooks for subclasses. Init calls RepositionControls once the
// text is placed, ignores its answer, and lets PinAdjust run afterwards.
void CastMemberDialogResizable::HandleButtonClicked(int, int) {}
int CastMemberDialogResizable::RepositionControls(int buttonY, int) { return buttonY; }

ControlBackground* CastMemberDialogResizable::Background()
{
    // Unchecked cast: it holds only as long as GetBackgroundControl answers a ControlBackground or
    // null. Null stays null, and the callers test for it.
    return static_cast<ControlBackground*>(GetBackgroundControl());
}

int CastMemberDialogResizable::GetHeaderHeight()
{
    ControlBackground* background = Background();
    return background ? background->GetHeaderHeight() : 0;
}

bool CastMemberDialogResizable::UsesTiles()
{
    ControlBackground* background = Background();
    return background && (background->GetTileCols() > 1 || background->GetTileRows() > 1);
}

// The dialog's own font goes first, then the application's default. The result can still be null
// or not open, so the measuring code checks both.
Font* CastMemberDialogResizable::TextFont()
{
    if (_font)
        return _font;
    AppServices* app = AppServices::Get();
    return app ? app->GetDefaultFont() : nullptr;
}

// Counts the items that were really made. A line for which AddText answered null has no entry, so
// an index may differ from the line number.
DialogItem* CastMemberDialogResizable::GetTextItem(int index)
{
    if (index < 0 || index >= static_cast<int>(_textItems.size()))
        return nullptr;
    return _textItems[static_cast<size_t>(index)];
}

void CastMemberDialogResizable::RemoveElementFromTextItems(DialogItem* item)
{
    _textItems.erase(std::remove(_textItems.begin(), _textItems.end(), item), _textItems.end());
    RemoveElementFromItems(item);
}

void CastMemberDialogResizable::ShowChildAtBackground()
{
    Control* background = GetBackgroundControl();
    // Without a background control, -1, -1 is passed on. The inherited Show does not move a
    // resizable dialog for that pair, so it stays where Init put it.
    const FrPoint at = background ? background->GetPosition() : FrPoint(-1, -1);
    Show(0, 0, at.x, at.y, true, 0);
}

void CastMemberDialogResizable::SetInactive(int id, bool inactive)
{
    // Stops at the first button with this id; a second button sharing the id would keep its state.
    for (DialogItem* item : _buttons) {
        if (item->GetID() == id) {
            item->SetInactive(inactive);
            item->SetDirty();
            RepaintAll(nullptr);
            return;
        }
    }
}

// ---------------------------------------------------------------- the description

void CastMemberDialogResizable::LoadConfigOptions(ConfigFile* config, const std::u16string& section)
{
    if (!config)
        return;
    // A named section inherits what the "dialog" section gave; both keys are required.
    _controlsSection = config->Value(section, u"controls", _controlsSection).Text();
    _textValue = config->Value(section, u"text", _textValue).Text();
    // The value "0" stands for no text. The raw value is kept apart in _textValue because wrapping
    // rewrites _text, and a named section has to inherit the text as it was configured.
    _text = _textValue == u"0" ? std::u16string() : _textValue;
    _position = config->ValueAsPoint(section, u"pos", _position);
    _maxLines = ReadInt(config, section, u"maxlines", _maxLines);
    _shortestFullLine = ReadInt(config, section, u"shortestfullline", _shortestFullLine);
    _textCombine = ReadInt(config, section, u"textcombine", _textCombine);
    _margin = ReadInt(config, section, u"margin", _margin);
    // Only sides still unset take the common margin. Once the "dialog" section has filled them, a
    // named section changes a side through that side's own key.
    for (int* side : {&_left, &_right, &_top, &_bottom}) {
        if (*side == kMarginUnset)
            *side = _margin;
    }
    _left = ReadInt(config, section, u"marginleft", _left);
    _right = ReadInt(config, section, u"marginright", _right);
    _top = ReadInt(config, section, u"margintop", _top);
    _bottom = ReadInt(config, section, u"marginbottom", _bottom);
    _sortControls = static_cast<double>(config->Value(section, u"sort", _sortControls ? 1.0 : 0.0)) != 0.0;
    _justification = ReadInt(config, section, u"justify", _justification);
    _xOffset = ReadInt(config, section, u"xoffset", _xOffset);
    _buttonSpacing = ReadInt(config, section, u"buttonspacebetween", _buttonSpacing);
    _orientation = ReadInt(config, section, u"orientation", _orientation);
    _minSize = config->ValueAsPoint(section, u"minsize", _minSize);
    _shadowDepth = ReadInt(config, section, u"shadowdepth", _shadowDepth);
    _textShadowCol = config->ValueAsColor(section, u"shadowcol", _textShadowCol);
    _fontColor = config->ValueAsColor(section, u"fontcolor", _fontColor);
    _textOffset = config->ValueAsPoint(section, u"textoffset", _textOffset);
    // Reading the base section starts over without a font, so a font from an earlier Init does not
    // linger. A named section without a font then keeps the one from "dialog".
    if (section == kDialogSection) {
        ConfigFile::SafeFontDelete(_font);
        _font = nullptr;
    }
    if (Font* font = config->GetFont(section)) {
        // The configuration may answer the font already held; deleting it first would leave _font
        // pointing at freed memory.
        if (font != _font)
            ConfigFile::SafeFontDelete(_font);
        _font = font;
    }
}

// ---------------------------------------------------------------- layout

void CastMemberDialogResizable::CalculateTextDims(int& w, int& h, int limit)
{
    // Empty text answers 0 by 0 without adding the text offset. CalculateDialogDims relies on the
    // zero height to close the gap above the buttons.
    w = h = 0;
    if (_text.empty())
        return;
    Font* font = TextFont();
    const bool measurable = font && font->IsOpen();
    // Stays 0 without an open font. Each division by it is guarded, and since every piece then
    // measures 0 wide, no line is broken.
    const int lineHeight = measurable ? font->TextDim(u"heightTest").height : 0;
    // An @ in the configured text is a line break.
    std::replace(_text.begin(), _text.end(), u'@', u'\n');
    auto measure = [&](const std::u16string& piece) {
        return measurable ? font->TextDim(piece) : Dimension(0, 0);
    };
    size_t start = 0;
    int lines = 0;
    bool lastBroke = false;
    // Running up to and including size() lets the last word be measured, although no space follows
    // it.
    for (size_t i = 0; i <= _text.size();) {
        size_t end = i;
        while (end < _text.size() && _text[end] != u' ' && _text[end] != u'\n')
            ++end;
        const Dimension piece = measure(_text.substr(start, end - start));
        lastBroke = false;
        // The break goes behind the word that passed the limit, so the limit is a least width and
        // not a greatest one. With a limit of 100 and widths growing 60, 95, 130 word by word, the
        // line ends at 130.
        if (piece.width > limit) {
            lastBroke = true;
            // A piece may contain line breaks from the text itself, because start moves only when
            // a break is made here. The lines are therefore counted by height and not one by one.
            lines += lineHeight > 0 ? piece.height / lineHeight : 0;
            if (end < _text.size())
                _text[end] = u'\n';
            // The text is cut after the line that went over the count. With maxlines at 3 and
            // single lines, the fourth is kept and the rest is dropped, which matches the cap of
            // _maxLines + 1 in AddTextBlock.
            if (lines > _maxLines) {
                _text.resize(end);
                DebugVar2(1, u"Text in CastMemberDialogResizable exceeded space to provided to display it.");
                break;
            }
            start = end + 1;
        }
        i = end + 1;
    }
    // A break made at the very end leaves start one past size(), where substr would throw; these
    // tests keep that case out.
    if (!lastBroke && lineHeight > 0 && start <= _text.size()) {
        const Dimension rest = measure(_text.substr(start));
        if (rest.height / lineHeight + lines > _maxLines)
            DebugVar2(1, u"Text in CastMemberDialogResizable exceeded space to provided to display it.");
    }
    const Dimension all = measure(_text);
    w = all.width + _textOffset.x;
    h = all.height + _textOffset.y;
}

void CastMemberDialogResizable::CalculateButtonDims(int& w, int& h)
{
    w = h = 0;
    int count = 0;
    for (Control* control : _controls) {
        const int type = control->GetType();
        const bool button = type == Control::TYPE_BUTTON || type == Control::TYPE_CHECKBOX ||
                            type == Control::TYPE_RADIO || type == Control::TYPE_RADIOSET;
        // Buttons with a fixed position are left out here, since they do not share the row or
        // column. CalculateDialogDims takes account of their items by position instead.
        const bool placed = control->GetPin() > 0 || control->GetPosition() == FrPoint(-1, -1);
        if (!button || !placed)
            continue;
        if (_orientation == 1) {
            w = std::max(w, control->GetW());
            h += control->GetH();
            ++count;
        } else {
            h = std::max(h, control->GetH());
            w += control->GetW();
        }
    }
    // Spacing lies only between stacked buttons: three of height 20 with spacing 5 need 60 + 10 =
    // 70.
    if (_orientation == 1 && count > 0)
        h += (count - 1) * _buttonSpacing;
}

void CastMemberDialogResizable::CalculateDialogDims(int& W, int& H, int& textY, int& buttonY, int header, int footer)
{
    (void)footer; // the footer band takes no part in the rounding
    CalculateTextDims(_textWidth, _textHeight, _shortestFullLine);
    int buttonsW = 0, buttonsH = 0;
    CalculateButtonDims(buttonsW, buttonsH);
    ControlBackground* background = Background();
    // At least 1, because the rounding below takes a remainder by the tile size. A tile of 1
    // leaves the size as it is.
    const int tileW = std::max(1, background ? background->GetTileW() : 1);
    const int tileH = std::max(1, background ? background->GetTileH() : 1);

    // Margins, sizes and positions come from the description: the sums are made in 64 bits, and
    // a dialog larger than any screen is cut to kMaxSide (its tiles would take for ever).
    const auto side = [](int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, -kMaxSide, kMaxSide)); };
    int64_t width = int64_t{std::max(_textWidth, buttonsW)} + _left + _right;
    textY = side(int64_t{_top} + header + _vSlack / 2);
    // Without text the buttons start where the text would have. With textY 30, a text height of 40
    // and spacing 5 they start at 75.
    buttonY = _textHeight == 0 ? textY : side(int64_t{textY} + _textHeight + _buttonSpacing);
    int64_t height = int64_t{buttonY} + buttonsH + _bottom;
    for (DialogItem* item : _items) {
        int itemW = item->GetFrameWidth(), itemH = item->GetFrameHeight();
        if (item->GetKind() == DialogItem::KIND_TEXT_INPUT || item->GetKind() == DialogItem::KIND_LIST_BOX) {
            itemW = item->GetBoxSize().width;
            itemH = item->GetBoxSize().height;
        } else if (item->GetKind() == DialogItem::KIND_LINE) {
            itemW = item->GetRectWidth();
            itemH = item->GetRectHeight();
        }
        // Only the right margin is added, because x already counts from the dialog's left edge: an
        // item at 200 that is 80 wide with a margin of 10 asks for 290. The height works the same
        // way.
        width = std::max(width, int64_t{item->GetX()} + itemW + _right);
        height = std::max(height, int64_t{item->GetY()} + itemH + _bottom);
    }
    width = std::max<int64_t>(width, _minSize.x);
    height = std::max<int64_t>(height, _minSize.y);
    if (width > kMaxSide || height > kMaxSide)
        DebugVar2(-1, u"Dialog %s of %d x %d cut to at most %d x %d", GetName(), NumberConvert::ClampToInt(width),
                  NumberConvert::ClampToInt(height), kMaxSide, kMaxSide);
    width = side(width);
    height = side(height);
    // Brings the width up to whole tiles. With tiles of 16 and a width of 100, 99 % 16 is 3, the
    // slack is 13 and W becomes 112. A width of 112 gives slack 1 and stays 112.
    _hSlack = tileW - ((width - 1) % tileW);
    // The header is not tiled, so only the part below it is rounded: height 100, header 20 and
    // tiles of 16 leave 80, already five tiles, and H stays 100.
    _vSlack = tileH - ((height - header - 1) % tileH);
    W = width + _hSlack - 1;
    H = height + _vSlack - 1;
}

// ---------------------------------------------------------------- the frame

bool CastMemberDialogResizable::GetTileSheet(TileSheet& sheet)
{
    ControlBackground* background = Background();
    sheet.image = background ? background->GetImage() : nullptr;
    if (!sheet.image)
        return false;
    sheet.w = background->GetTileW();
    sheet.h = background->GetTileH();
    // A tile size below 1 is refused because the painting loops step by it and would not end with
    // a step of 0.
    if (sheet.w < 1 || sheet.h < 1)
        return false;
    sheet.cols = background->GetTileCols();
    sheet.rows = background->GetTileRows();
    return true;
}

void CastMemberDialogResizable::Tile(Canvas* canvas, const TileSheet& sheet, int column, int row, int x, int y)
{
    // The frame is a setting of the shared tile image, so it has to be chosen anew before each
    // blit.
    sheet.image->SetFrame(column, row);
    AlphaBackgroundBlitDispatcher(sheet.image, canvas, x, y);
}

void CastMemberDialogResizable::PaintBackground(Canvas* canvas, int W, int H, int header, int footer)
{
    TileSheet t;
    if (!GetTileSheet(t))
        return;
    const int bottomY = H - t.h - footer;
    // Half the column and row count picks the middle tile, number 1 of 3. With a header these
    // loops can run into the bottom row: H 100, header 20, tiles of 16 and no footer put a row at
    // 84, which is bottomY. The edges and corners must therefore be painted afterwards.
    for (int x = t.w; x < W - t.w; x += t.w)
        for (int y = header + t.h; y < bottomY + header; y += t.h)
            Tile(canvas, t, t.cols / 2, t.rows / 2, x, y);
}

void CastMemberDialogResizable::PaintEdges(Canvas* canvas, int W, int H, int header, int footer)
{
    TileSheet t;
    if (!GetTileSheet(t))
        return;
    const int bottomY = H - t.h - footer;
    // The corner columns are left free: with W 112 and tiles of 16 the edge tiles run from 16 to
    // 80, and the corners stand at 0 and 96.
    for (int x = t.w; x < W - t.w; x += t.w) {
        Tile(canvas, t, t.cols / 2, 0, x, header);
        Tile(canvas, t, t.cols / 2, t.rows - 1, x, bottomY);
    }
    for (int y = header + t.h; y < bottomY + header; y += t.h) {
        Tile(canvas, t, 0, t.rows / 2, 0, y);
        Tile(canvas, t, t.cols - 1, t.rows / 2, W - t.w, y);
    }
}

void CastMemberDialogResizable::PaintCorners(Canvas* canvas, int W, int H, int header, int footer)
{
    TileSheet t;
    if (!GetTileSheet(t))
        return;
    const int bottomY = H - t.h - footer;
    Tile(canvas, t, 0, 0, 0, header);
    Tile(canvas, t, t.cols - 1, 0, W - t.w, header);
    Tile(canvas, t, t.cols - 1, t.rows - 1, W - t.w, bottomY);
    Tile(canvas, t, 0, t.rows - 1, 0, bottomY);
}

// ---------------------------------------------------------------- building

void CastMemberDialogResizable::Init(ConfigFile* config, const std::u16string& section)
{
    if (!config)
        return;
    _sectionName = section;
    // Marks the sides as not given yet, so that LoadConfigOptions can tell which ones still need
    // the common margin, also when Init runs a second time.
    _left = _right = _top = _bottom = kMarginUnset;
    if (section != kDialogSection)
        LoadConfigOptions(config, kDialogSection);
    LoadConfigOptions(config, section);
    AddControlsFromConfig(config, _controlsSection);

    ControlBackground* background = Background();
    const int header = background ? background->GetHeaderHeight() : 0;
    const int footer = background ? background->GetFooterHeight() : 0;
    Image* tiles = background ? background->GetImage() : nullptr;

    int W = 0, H = 0, textY = 0, buttonY = 0;
    CalculateDialogDims(W, H, textY, buttonY, header, footer);
    SetDimensions(W, H);

    AppServices* app = AppServices::Get();
    const int appW = app ? app->GetAppWidth() : 800;
    const int appH = app ? app->GetAppHeight() : 600;
    // Each axis is centred on its own when it is -1: a dialog 300 wide in an application of 800
    // goes to x 250, even if y is fixed.
    const int x = _position.x == -1 ? (appW - W) / 2 : _position.x;
    const int y = _position.y == -1 ? (appH - H) / 2 : _position.y;
    Move(x, y, true);

    Canvas* frame;
    if (AlphaBlendedDialogBackgroundsEnabled()) {
        frame = new Canvas(W, H, Canvas::PerPixelFormat());
    } else {
        frame = new Canvas(W, H, GetSWPixelFormat());
        Canvas* sheet = tiles ? tiles->GetCanvas() : nullptr;
        const Color fill = background ? background->GetFillColor() : Color(2, 5, 9, 255);
        if (!background) {
            // Nothing to tile: the fill colour is the whole look.
            frame->Clear(fill);
        } else if (header > 0 || footer > 0 || (sheet && sheet->HasColorKey())) {
            frame->Clear(fill);
            // Clear and this call must get the same colour, since it marks the places that no tile
            // covered.
            UseTransparentBackground(fill);
        }
    }
    frame->SetName(u"CastMemberDialogResizable Canvas");
    PaintBackground(frame, W, H, header, footer);
    PaintEdges(frame, W, H, header, footer);
    PaintCorners(frame, W, H, header, footer);

    delete _frameImage;
    // The extras are painted into this same canvas at the end of Init, so frame has to stay alive
    // inside the image.
    _frameImage = new Image(frame, Rectangle(0, 0, static_cast<short>(W), static_cast<short>(H)));
    _frameImage->ForceCanvasDelete();
    _backgroundImage = _frameImage;

    int textX = _left + _textOffset.x + _hSlack / 2;
    const int textTop = textY + _textOffset.y + _vSlack / 2;
    // Centres the whole block between the margins. W 300, margins of 10, a text 100 wide and no
    // offset give (280 - 100) / 2 + 10 = 100.
    if (_justification == 2 && _textWidth < W - _right - _left)
        textX = (W - _right - _left - _textWidth) / 2 + _left + _textOffset.x;
    AddTextBlock(textX, textTop, _textWidth);
    RepositionControls(buttonY, W);
    CastMemberDialog::PinAdjust(_left, _right, _top, _bottom, header, footer);
    // Comes after all placing, because what is baked into the frame can no longer be moved.
    PaintExtras(frame);
    AllowDragging(true);
}

int CastMemberDialogResizable::AddTextBlock(int x, int y, int width)
{
    if (_text.empty())
        return y;
    // Text from an earlier call is taken out first, so a second call replaces the lines. The copy
    // allows _textItems to be emptied before the items go.
    const std::vector<DialogItem*> old = _textItems;
    _textItems.clear();
    for (DialogItem* item : old)
        RemoveElementFromItems(item);
    Font* font = TextFont();
    std::vector<std::u16string> lines = Font::SplitLines(_text);
    if (lines.size() > static_cast<size_t>(std::max(0, _maxLines) + 1))
        lines.resize(static_cast<size_t>(std::max(0, _maxLines) + 1));
    for (const std::u16string& line : lines) {
        DialogItem* item = AddText(line, x, y, 0, _fontColor, font, _justification, width);
        if (item) {
            item->SetShadowDepth(_shadowDepth);
            item->SetColor2(_textShadowCol);
            item->SetText(line.empty() ? std::u16string(u" ") : line);
            _textItems.push_back(item);
        }
        y += font && font->IsOpen() ? font->TextDim(line).height : 0;
    }
    return y;
}

void CastMemberDialogResizable::PaintExtras(Canvas* canvas)
{
    // Gathered first and removed at the end, because erasing from _controls inside this loop would
    // break the iteration.
    std::vector<Control*> combined;
    for (Control* control : _controls) {
        if (!control->GetCombine())
            continue;
        DialogItem* item = control->GetItem();
        if (control->GetType() == Control::TYPE_ANIMATION) {
            if (static_cast<ControlAnimation*>(control)->GetImage() && item)
                item->DrawImg(canvas, 0, 0);
        } else if (control->GetType() == Control::TYPE_LABEL) {
            // Baked where it showed: a centred or right-aligned label keeps its place.
            if (item)
                item->DrawText(canvas, 0, 0, item->GetOffsetX(), 0);
        } else {
            // Other kinds of control stay live even if they ask to be combined.
            continue;
        }
        combined.push_back(control);
    }
    if (_textCombine != 0) {
        for (DialogItem* item : _textItems) {
            int offset = 0;
            // A text 120 wide in a width of 200 is shifted by 40 when centred and by 80 when set
            // to the right.
            if (item->GetWidth() != 0 && item->GetJustification() == 2)
                offset = (item->GetWidth() - item->GetTextSize().width) / 2;
            else if (item->GetWidth() != 0 && item->GetJustification() == 3)
                offset = item->GetWidth() - item->GetTextSize().width;
            item->DrawText(canvas, 0, 0, offset, 0);
        }
        // Each call shortens the list, so the loop ends once every baked line has left both lists.
        // Left in place, the lines would be drawn a second time over the frame.
        while (!_textItems.empty())
            RemoveElementFromTextItems(_textItems.back());
    }
    for (Control* control : combined) {
        // The item leaves the dialog while its control still exists, as it can be reached only
        // through the control.
        if (DialogItem* item = control->GetItem())
            RemoveElementFromItems(item);
        _controls.erase(std::remove(_controls.begin(), _controls.end(), control), _controls.end());
        delete control;
    }
}

void CastMemberDialogResizable::SetHTMLText(std::u16string text, std::u16string link, Color color, FrPoint,
                                            Font* font, Font* headerFont)
{
    if (!headerFont)
        headerFont = font;
    // Either font may be shared (a registered one): each gets back the style it had.
    const int fontStyle = StyleOf(font);
    const int headerStyle = StyleOf(headerFont);
    const int x = _left + 10;
    int y = GetHeaderHeight() + _top;
    std::vector<std::u16string> lines;
    size_t start = 0;
    for (;;) {
        const size_t br = text.find(u"<BR>", start);
        lines.push_back(text.substr(start, br == std::u16string::npos ? std::u16string::npos : br - start));
        if (br == std::u16string::npos)
            break;
        // Four is the length of the <BR> tag. The tag is matched in capitals only.
        start = br + 4;
    }
    for (std::u16string line : lines) {
        SetStyle(font, TTF_STYLE_NORMAL);
        const bool header = Narrow(line, u"<H>", u"</H>");
        // The tags are looked for from the outside in: H, B, U, I. Each SetStyle replaces the
        // style before it, so with several tags the last one found decides.
        if (Narrow(line, u"<B>", u"</B>"))
            SetStyle(font, TTF_STYLE_BOLD);
        if (Narrow(line, u"<U>", u"</U>"))
            SetStyle(font, TTF_STYLE_UNDERLINE);
        if (Narrow(line, u"<I>", u"</I>"))
            SetStyle(font, TTF_STYLE_ITALIC);
        Font* used = header ? headerFont : font;
        if (DialogItem* item = AddText(line, x, y, 0, color, used)) {
            item->SetShadowDepth(_shadowDepth);
            item->SetText(line.empty() ? std::u16string(u" ") : line);
        }
        SetStyle(font, TTF_STYLE_NORMAL);
        SetStyle(headerFont, TTF_STYLE_NORMAL);
        y += (used ? used->LineSkip() : 0) - 2;
    }
    // A link shorter than two characters is taken as no link.
    if (link.size() >= 2)
        AddClickableText(link, x, y, color, font, 5);
    SetStyle(font, fontStyle);
    // When both names mean one font, it has already been restored above.
    if (headerFont != font)
        SetStyle(headerFont, headerStyle);
    SetPriority(-1, false);
}

// ---------------------------------------------------------------- frame step and presses outside

void CastMemberDialogResizable::Animate(unsigned now)
{
    CastMemberDialog::Animate(now);
    for (Control* control : _controls) {
        // The type is what makes the cast valid; a control of another kind must not get here.
        if (control->GetType() == Control::TYPE_ANIMATION)
            static_cast<ControlAnimation*>(control)->Animate(now);
    }
}

void CastMemberDialogResizable::MouseDownOutsideOfDialog(int x, int y, int button)
{
    CastMemberDialog::MouseDownOutsideOfDialog(x, y, button);
    // In these two modes an outside press is left to the base class, and the animations are not
    // restarted.
    if (_disposeOnMouseDownOutside || _exitOnAnyClick)
        return;
    // Reset gets the cast's clock where there is a cast, and otherwise the member's own last time.
    const unsigned now = _cast ? _cast->GetCurTime() : _curTime;
    for (Control* control : _controls) {
        if (control->GetType() == Control::TYPE_ANIMATION)
            static_cast<ControlAnimation*>(control)->Reset(now);
    }
}
