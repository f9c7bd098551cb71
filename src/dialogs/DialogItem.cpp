/*
 * Holds one control of a dialog, whose kind decides how it is measured, drawn and hit. Text goes
 * through SetText, which measures it and renders it to surfaces ahead of time; Paint then places
 * those surfaces and the images, while list box entries are rendered again on each paint. Setters
 * mark the item dirty, and Paint skips an item that is not dirty. Positions are relative to the
 * dialog, whose own position is added for pointer input. The entries of a list box are kept in the
 * dialog, and an item may also exist without a dialog.
 */
#include "dialogs/DialogItem.h"

#include <algorithm>

#include "core/ConfigFile.h"
#include "core/StringUtils.h"
#include "core/TextConvert.h"
#include "dialogs/CastMemberDialog.h"
#include "dialogs/DialogServices.h"
#include "dialogs/ImeHandler.h"
#include "graphics/Canvas.h"
#include "graphics/Font.h"
#include "graphics/Image.h"
#include "graphics/TextSurface.h"
#include "platform/Clipboard.h"
#include "sprites/Cast.h"
#include "sprites/CastMemberText.h"

namespace {

// Keeps typed text from running past the box, with a bound on the work.
constexpr int kMaxTrimSteps = 500;
// Room kept free at the right of an input and of a list box's text.
constexpr int kBoxTextMargin = 10;

const Color kCaretComposing(255, 0, 0, 255);

// A canvas clip put back when the scope ends.
class SavedClip {
public:
    // The canvas must not be null and must outlive this object, since the destructor writes the
    // clip back through the same pointer. The clip is held by value, so later SetClipRect calls do
    // not change it.
    explicit SavedClip(Canvas* canvas) : _canvas(canvas), _clip(canvas->GetClipRect()) {}
    ~SavedClip() { _canvas->SetClipRect(_clip); }
    SavedClip(const SavedClip&) = delete;
    SavedClip& operator=(const SavedClip&) = delete;

private:
    Canvas* _canvas;
    Rectangle _clip;
};

// Returns null for empty text, for a missing or closed font and when no surface comes out. Most
// painters take null as nothing to draw; the text box takes it as a failure and drops all its
// lines.
std::unique_ptr<TextSurface> Render(const std::u16string& text, Font* font, Color color)
{
    if (text.empty() || !font || !font->IsOpen())
        return nullptr;
    auto surface = std::make_unique<TextSurface>(text, font, color, 255, 0);
    if (!surface->GetSurface())
        return nullptr;
    return surface;
}

void BlitSurface(Canvas* canvas, TextSurface* surface, int x, int y)
{
    if (surface)
        surface->Blit(canvas, x, y);
}

} // namespace

// ---------------------------------------------------------------- construction

void DialogItem::DialogItemInit(CastMemberDialog* dialog, int kind, int x, int y, int id, int justification,
                                int width, bool immediateAction)
{
    _dialog = dialog;
    _kind = kind;
    _x = Place(x);
    _y = Place(y);
    _id = id;
    _justification = justification;
    _width = width;
    // The given width serves as the frame width until SetImage replaces it with the size of one
    // image frame.
    _frameWidth = width;
    _immediateAction = immediateAction;
    // Copied once at creation. A later change of the dialog's shadow colour does not reach this
    // item through here.
    if (dialog)
        _shadowColor = dialog->GetShadowColor();
}

// An item without a dialog gets id -1. The other methods test the dialog pointer before they use
// it, so such an item can still be called.
DialogItem::DialogItem() : Debug(u"Dialog Item 0")
{
    DialogItemInit(nullptr, 0, 0, 0, -1, 0, 0, true);
}

// For items drawn from an image holding a grid of frames. The counts are held to at least 1
// because SetImage divides by them.
DialogItem::DialogItem(CastMemberDialog* dialog, int kind, int x, int y, int id, int framesAcross,
                       bool immediateAction, int framesDown)
    : Debug(u"Dialog Item 1")
{
    DialogItemInit(dialog, kind, x, y, id, 0, 0, immediateAction);
    _framesAcross = std::max(1, framesAcross);
    _framesDown = std::max(1, framesDown);
}

// For text. The size given here lasts only for a text box, which wraps its lines to the width; for
// other kinds SetText replaces it with the measured size of the text.
DialogItem::DialogItem(CastMemberDialog* dialog, int kind, int x, int y, int id, int justification, int width,
                       bool immediateAction, int height, int verticalJustification)
    : Debug(u"Dialog Item 2")
{
    DialogItemInit(dialog, kind, x, y, id, justification, width, immediateAction);
    _textSize = Dimension(Place(width), Place(height));
    _verticalJustification = verticalJustification;
}

// For kinds with a box of their own, such as the text input and the list box. The back colour is
// copied, and the character limit is enforced in InsertText, not in SetText.
DialogItem::DialogItem(CastMemberDialog* dialog, int kind, int x, int y, int id, int justification, int boxWidth,
                       int boxHeight, Color& backColor, int maxChars, bool immediateAction)
    : Debug(u"Dialog Item 3")
{
    DialogItemInit(dialog, kind, x, y, id, justification, boxWidth, immediateAction);
    _boxSize = Dimension(Place(boxWidth), Place(boxHeight));
    _backColor = backColor;
    _maxChars = maxChars;
}

DialogItem::~DialogItem()
{
    _hotRect.reset();
    if (_ime) {
        // The member is cleared before EndInput runs, so a call back into ReleaseIme finds no
        // handler and returns instead of ending the input twice.
        ImeHandler* ime = _ime;
        _ime = nullptr;
        ime->EndInput(this);
    }
    DeleteTextSurfaces();
    DeleteTextBoxSurfaces();
    // One flag covers the track, the second track and the knob: they are owned together or
    // borrowed together.
    if (_ownsImage) {
        delete _image;
        delete _secondTrack;
        delete _knob;
    }
    _image = _secondTrack = _knob = nullptr;
    _tooltipCfg.reset();
    // The tooltip belongs to the cast; it may already be gone when the whole cast is torn down.
    Cast* cast = GetCast();
    if (_tooltipMember && cast && cast->Contains(_tooltipMember))
        _tooltipMember->Hide();
    _tooltipMember = nullptr;
}

// ---------------------------------------------------------------- text

Dimension DialogItem::Measure(const std::u16string& text) const
{
    if (!_font || !_font->IsOpen())
        return Dimension(0, 0);
    return _font->TextDim(text);
}

// Stores the text, measures it, shortens it if it must fit a box, and only then renders it.
// Changes of font or colour also come through here, because both are fixed in the rendered
// surfaces.
void DialogItem::SetText(const std::u16string& text)
{
    _text = text;
    // A text box keeps the size from its constructor, as DrawTextBox reads the box height from it.
    if (_kind != KIND_TEXT_BOX)
        _textSize = Measure(_text);
    if (_kind == KIND_TEXT_INPUT || _kind == KIND_LIST_BOX) {
        // With a box 200 wide and a button column of 20, the text may be 200 - 20 - 10 = 170 wide.
        // Characters are taken off the end one at a time and the rest is measured again, until it
        // fits, is empty or the step bound is reached.
        const int limit = _boxSize.width - _buttonColumnWidth - kBoxTextMargin;
        for (int i = 0; i < kMaxTrimSteps && _textSize.width > limit && !_text.empty(); ++i) {
            _text.pop_back();
            _textSize = Measure(_text);
        }
    }
    CheckTextSurfaces();
    CheckTextBoxSurfaces();
    // A text box takes its box height as it is. For other kinds the frame height only grows, so a
    // check box image taller than its label keeps its own height.
    if (_kind == KIND_TEXT_BOX || _frameHeight < _textSize.height)
        _frameHeight = _textSize.height;
    _dirty = true;
    RepaintAll();
}

void DialogItem::SetTextProperties(const std::u16string& text, Font* font, const Color& color, int shadowDepth)
{
    // The properties must be stored first: SetText measures and renders with them.
    _textColor = color;
    _font = font;
    _shadowDepth = shadowDepth;
    SetText(text);
}

void DialogItem::SetColor(Color& color)
{
    _textColor = color;
    // The colour is part of the rendered surfaces, so setting the same text again is what makes
    // the new one show.
    SetText(_text);
}

void DialogItem::DeleteTextSurfaces()
{
    _textSurface.reset();
    _shadowSurface.reset();
}

void DialogItem::DeleteTextBoxSurfaces()
{
    _lineSurfaces.clear();
    _lineShadowSurfaces.clear();
}

void DialogItem::CheckTextSurfaces()
{
    if (_kind == KIND_TEXT_BOX)
        return;
    DeleteTextSurfaces();
    std::u16string shown = _text;
    // Only the rendered copy is masked, one mask character for each typed one. The item's text
    // stays readable to the program.
    if (_maskChar != 0)
        std::fill(shown.begin(), shown.end(), _maskChar);
    if (_shadowDepth > 0)
        _shadowSurface = Render(shown, _font, _shadowColor);
    _textSurface = Render(shown, _font, _textColor);
}

bool DialogItem::CreateTextBoxSurface(const std::u16string& line)
{
    // The shadow is stored before its text, and both lists must match index by index for
    // DrawTextBox. If the text then fails, the shadow list is one longer; the caller clears both
    // lists on failure.
    if (_shadowDepth > 0) {
        auto shadow = Render(line, _font, _shadowColor);
        if (!shadow)
            return false;
        _lineShadowSurfaces.push_back(std::move(shadow));
    }
    auto text = Render(line, _font, _textColor);
    if (!text)
        return false;
    _lineSurfaces.push_back(std::move(text));
    return true;
}

// Places the pieces of one paragraph on lines no wider than the box. A line is never emitted
// empty: a piece wider than the box on an empty line stays there and gets the line to itself.
void DialogItem::WrapParagraph(const std::u16string& paragraph, int split, const std::u16string& endChars,
                               bool& failed)
{
    // With a width of 100 and pieces "Delete" 50, " this" 35 and " name" 40 wide, the first two
    // make 85. The third would make 125, so "Delete this" is emitted and the next line starts with
    // "name".
    std::vector<std::u16string> pieces;
    if (split == 0) {
        // Words with their leading blank, so that a line reads as typed.
        StringUtils::SplitString(paragraph, u" ", pieces, true);
    } else {
        // Every character may end a line (texts without blanks between words).
        for (char16_t c : paragraph)
            pieces.emplace_back(1, c);
    }
    std::u16string line;
    int lineWidth = 0;
    for (const std::u16string& piece : pieces) {
        const int w = Measure(piece).width;
        // Closing characters stay on the line they close, even past the edge.
        const bool keepsLine = split != 0 && endChars.find(piece) != std::u16string::npos;
        // The running width is the sum of the separately measured pieces, so the whole line is not
        // measured again for each piece.
        if (line.empty() || _width >= lineWidth + w || keepsLine) {
            line += piece;
            lineWidth += w;
            continue;
        }
        if (!CreateTextBoxSurface(line)) {
            failed = true;
            return;
        }
        // The blank that separated the words is dropped at the start of a new line, which would
        // otherwise look indented. The width is measured again because the piece may have become
        // shorter.
        line = split == 0 && !piece.empty() && piece[0] == u' ' ? piece.substr(1) : piece;
        lineWidth = Measure(line).width;
    }
    // The last line has no following piece to push it out, so it is emitted here.
    if (!line.empty() && !CreateTextBoxSurface(line))
        failed = true;
}

// Rebuilds all lines of a text box and does nothing for other kinds. The result is complete or
// empty: if one line cannot be rendered, the lines already made are thrown away too.
void DialogItem::CheckTextBoxSurfaces()
{
    if (_kind != KIND_TEXT_BOX)
        return;
    DialogServices& services = DialogServices::Get();
    const int split = services.GetMultilineSplit();
    const std::u16string endChars = services.GetMultilineEnd();
    DeleteTextBoxSurfaces();
    std::vector<std::u16string> paragraphs;
    // The character @ separates paragraphs, so "One@@Two" gives three, the middle one empty.
    StringUtils::SplitString(_text, u"@", paragraphs, false);
    for (std::u16string& paragraph : paragraphs) {
        // Render gives nothing for empty text, so a single blank stands in to keep the empty
        // line's height.
        if (paragraph.empty())
            paragraph.assign(1, u' ');
        bool failed = false;
        WrapParagraph(paragraph, split, endChars, failed);
        if (failed) {
            DeleteTextBoxSurfaces();
            return;
        }
    }
}

bool DialogItem::AlphaNumeric(char16_t c)
{
    return c == u' ' || (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || c == u'_' ||
           (c >= u'a' && c <= u'z');
}

// Takes the whole text or none of it: one refused character or too great a length leaves the item
// unchanged and returns false. Empty text counts as accepted. After acceptance SetText may still
// shorten the result to the width of the box.
bool DialogItem::InsertText(const std::u16string& text)
{
    if (text.empty())
        return true;
    for (char16_t c : text) {
        if (!Printable(c) || (_alphaNumericOnly && !AlphaNumeric(c)))
            return false;
    }
    // With a limit of 12 and 10 characters present, inserting 3 is refused, not cut to 2. A
    // negative limit counts as 0.
    if (_text.size() + text.size() > static_cast<size_t>(std::max(0, _maxChars)))
        return false;
    std::u16string added = text;
    if (_uppercaseOnly)
        StringUtils::ToUpper(added);
    // New text is joined at the end; there is no insertion point inside the text.
    SetText(_text + added);
    return true;
}

// Only marks the input dirty and asks for no repaint, so the bar changes the next time the dialog
// paints its items.
void DialogItem::SetCaret(bool shown)
{
    _caretShown = shown;
    if (_kind == KIND_TEXT_INPUT)
        _dirty = true;
}

// Used by the lines of a text box only. The first pair places the shadow, the second pair places a
// further copy when the shadow depth is above 1.
void DialogItem::SetShadowOffsets(int x1, int y1, int x2, int y2)
{
    _shadowX1 = x1;
    _shadowY1 = y1;
    _shadowX2 = x2;
    _shadowY2 = y2;
}

// ---------------------------------------------------------------- placement

void DialogItem::Move(int x, int y)
{
    _x = Place(x);
    _y = Place(y);
    RepaintAll();
}

void DialogItem::SetImage(Image* image)
{
    _image = image;
    if (image && image->GetCanvas()) {
        // A sheet 120 wide with 4 frames across gives a frame 30 wide. The division drops a
        // remainder, so sheet sizes should be multiples of the frame counts.
        _frameWidth = image->GetSurfaceW() / _framesAcross;
        _frameHeight = image->GetSurfaceH() / _framesDown;
    } else {
        // Without a usable canvas the frame shrinks to nothing, which also leaves an image button
        // with almost no area to hit.
        _frameWidth = 0;
        _frameHeight = 0;
    }
    _dirty = true;
}

void DialogItem::SetFrame(int column, int row)
{
    _frameColumn = column;
    _frameRow = row;
    _dirty = true;
    if (_dialog)
        _dialog->Repaint();
}

// Returns true only when the picture really changed. A locked item refuses unless forced, and
// asking for the present state does nothing.
bool DialogItem::SwapImages(bool swapped, bool force)
{
    if (_locked && !force)
        return false;
    if (swapped == _swapped)
        return false;
    _swapped = swapped;
    _dirty = true;
    if (_image && _dialog) {
        // Only the item's own frame is repainted, given in dialog coordinates without the dialog's
        // position.
        Rectangle area(static_cast<short>(_x), static_cast<short>(_y), static_cast<short>(_frameWidth),
                       static_cast<short>(_frameHeight));
        _dialog->RepaintAll(&area);
    }
    return true;
}

// Other kinds ignore the code without any sign to the caller.
void DialogItem::SetExit(int code)
{
    if (_kind == KIND_BUTTON || _kind == KIND_CUSTOM_BUTTON)
        _exitCode = code;
}

// Hiding or showing an item changes what lies under it: the background is drawn again.
void DialogItem::SetVisible(bool visible)
{
    _visible = visible;
    _dirty = true;
    RepaintAll();
}

void DialogItem::SetInactive(bool inactive)
{
    _inactive = inactive;
    _dirty = true;
    RepaintAll();
}

int DialogItem::GetScreenX() const { return (_dialog ? _dialog->GetX() : 0) + _x; }
int DialogItem::GetScreenY() const { return (_dialog ? _dialog->GetY() : 0) + _y; }

// Justification 2 centres and 3 aligns right. With a width of 200 and text 80 wide the offset is
// 60 or 120. A width of 0 means there is no field to align in, and the text starts at the item's
// position.
int DialogItem::GetOffsetX() const
{
    if (_kind != KIND_TEXT && _kind != KIND_CLICKABLE_TEXT)
        return 0;
    if (_justification == 2 && _width != 0)
        return (_width - _textSize.width) / 2;
    if (_justification == 3 && _width != 0)
        return _width - _textSize.width;
    return 0;
}

void DialogItem::RepaintAll()
{
    if (_dialog)
        _dialog->RepaintAll(nullptr);
}

Cast* DialogItem::GetCast() const { return _dialog ? _dialog->GetCast() : nullptr; }

// ---------------------------------------------------------------- painting

void DialogItem::SetClip(Canvas* canvas, int x, int y, int w, int h)
{
    _clipRect.Set(static_cast<short>(x), static_cast<short>(y), static_cast<short>(std::max(0, w)),
                  static_cast<short>(std::max(0, h)));
    canvas->SetClipRect(_clipRect);
    Painted(_clipRect);
}

// Gathers what one Paint call touched. The first area is taken as it is, so the empty starting
// rectangle does not enter the union.
void DialogItem::Painted(const Rectangle& r)
{
    if (r.IsEmpty())
        return;
    if (_paintedArea.IsEmpty())
        _paintedArea = r;
    else
        _paintedArea.Union(r);
}

// Returns true only if the item went through drawing. The dirty flag is cleared at the end, so an
// unchanged item costs nothing on the next pass.
bool DialogItem::Paint(Canvas* canvas, int x, int y, bool highlightAllowed)
{
    if (!_dirty || !_visible)
        return false;
    // The item stays dirty here, so it is drawn once it is no longer scrolled off.
    if (_dialog && _dialog->ScrollElementOff(this))
        return false;
    // With no surface to draw on, the item is still marked as done, unlike one that is scrolled
    // off.
    if (!canvas || !canvas->GetSurface()) {
        _dirty = false;
        return false;
    }
    _paintedArea = Rectangle();
    switch (_kind) {
    case KIND_TEXT:
    case KIND_CLICKABLE_TEXT:
        DrawText(canvas, x, y, GetOffsetX(), 0);
        break;
    case KIND_LINE:
        // A line is a filled rectangle, so its thickness is simply the smaller side.
        _clipRect.Set(static_cast<short>(x + _x), static_cast<short>(y + _y), static_cast<short>(_rectWidth),
                      static_cast<short>(_rectHeight));
        canvas->FillRect(_clipRect, _textColor);
        Painted(_clipRect);
        break;
    case KIND_BUTTON:
        // The later tests win: pressed gives column 1, swapped 2, no highlight allowed 0, and
        // inactive 3 whatever the rest says. An inactive button that is also pressed shows column
        // 3.
        _frameColumn = _state ? 1 : 0;
        if (_swapped)
            _frameColumn = 2;
        if (!highlightAllowed)
            _frameColumn = 0;
        if (_inactive)
            _frameColumn = 3;
        DrawImg(canvas, x, y);
        break;
    case KIND_CHECKBOX:
    case KIND_RADIO: {
        _frameColumn = _state ? 1 : 0;
        if (_inactive)
            _frameColumn = _state ? 3 : 1;
        DrawImg(canvas, x, y);
        const int fontHeight = _font ? _font->GetH() : 0;
        // Centres the label on the image. DrawText subtracts the vertical offset: with a font 16
        // high, a frame 24 high and no extra offset, (16 - 24) / 2 = -4 moves the text 4 down.
        DrawText(canvas, x + _indent, y, _frameWidth, (fontHeight - _frameHeight) / 2 - _textYOffset);
        break;
    }
    case KIND_IMAGE:
    case KIND_ICON:
        DrawImg(canvas, x, y);
        break;
    case KIND_CUSTOM_BUTTON:
        // With fewer than three frames the column is left as SetFrame put it. Otherwise the last
        // column is the inactive one, so with 3 frames inactive and swapped share column 2.
        if (_framesAcross >= 3) {
            _frameColumn = _state ? 1 : 0;
            if (_swapped)
                _frameColumn = 2;
            if (!highlightAllowed)
                _frameColumn = 0;
            if (_inactive)
                _frameColumn = _framesAcross - 1;
            // Keeps the column inside the sheet whatever the tests above chose.
            _frameColumn = std::min(_frameColumn, _framesAcross - 1);
        }
        DrawImg(canvas, x, y);
        break;
    case KIND_TEXT_INPUT:
        DrawTextInput(canvas, x, y, 2, 0);
        break;
    case KIND_LIST_BOX:
        DrawListBox(canvas, x, y);
        break;
    case KIND_SLIDER:
        DrawSlider(canvas, x, y);
        break;
    case KIND_TEXT_BOX:
        DrawTextBox(canvas, x, y);
        break;
    default:
        break;
    }
    _dirty = false;
    return true;
}

void DialogItem::DrawImg(Canvas* canvas, int x, int y)
{
    if (!_image || !_image->GetCanvas() || !canvas)
        return;
    SavedClip saved(canvas);
    const int px = x + _x, py = y + _y;
    SetClip(canvas, px, py, _frameWidth, _frameHeight);
    // The source rectangle belongs to the image, which several items may share. It therefore has
    // to be set again before each blit.
    _image->SrcRect().Set(static_cast<short>(_frameWidth * _frameColumn), static_cast<short>(_frameHeight * _frameRow),
                          static_cast<short>(_frameWidth), static_cast<short>(_frameHeight));
    DebugRect(2, u"SrcRect", _image->SrcRect());
    if (_image->GetDebugFlag() && _image->GetLogLevel() > 0)
        _image->DebugVar2(0, u"GetCanvas - _canvas = %d", reinterpret_cast<uintptr_t>(_image->GetCanvas()));
    _image->Blit(canvas->GetSurface(), px, py);
    if (_image->GetDebugFlag() && _image->GetLogLevel() > 0)
        _image->DebugVar2(0, u"GetCanvas - _canvas = %d", reinterpret_cast<uintptr_t>(_image->GetCanvas()));
}

// Draws the shadow first and the text over it. The vertical offset is subtracted while the
// horizontal one is added, so a positive offsetY moves the text up.
void DialogItem::DrawText(Canvas* canvas, int x, int y, int offsetX, int offsetY)
{
    if (!canvas)
        return;
    const int tx = x + _x + offsetX;
    const int ty = y + _y - offsetY + 1;
    SavedClip saved(canvas);
    const int w = _textSurface ? _textSurface->GetW() : 0;
    const int h = _textSurface ? _textSurface->GetH() : 0;
    // The 2 extra pixels make room for the second shadow copy, which lies 2 to the right and 2
    // down.
    SetClip(canvas, tx, ty, w + 2, h + 2);
    if (_dialog)
        _dialog->UpdateBackground();
    BlitSurface(canvas, _shadowSurface.get(), tx + 1, ty + 1);
    // There are at most two shadow copies: a depth above 2 looks the same as 2.
    if (_shadowDepth > 1)
        BlitSurface(canvas, _shadowSurface.get(), tx + 2, ty + 2);
    BlitSurface(canvas, _textSurface.get(), tx, ty);
}

void DialogItem::DrawTextInput(Canvas* canvas, int x, int y, int pad, int offsetY)
{
    const Rectangle box(static_cast<short>(x + _x), static_cast<short>(y + _y), static_cast<short>(_boxSize.width),
                        static_cast<short>(_boxSize.height));
    // The box is filled before the clip is narrowed to the text, so its whole area is covered,
    // including what a longer text left behind.
    canvas->FillRect(box, _backColor);
    Painted(box);
    const int tx = x + _x + pad + 5;
    const int ty = y + _y - offsetY + 3;
    const int textW = _textSurface ? _textSurface->GetW() : 0;
    const int textH = _textSurface ? _textSurface->GetH() : 0;
    // The handler may be serving another item, so having one is not enough; it must name this
    // item.
    const bool composing = _ime && _ime->GetItem() == this;
    CastMemberText* composition = composing ? _ime->GetCompositionMember() : nullptr;
    {
        SavedClip saved(canvas);
        SetClip(canvas, tx, ty, textW + 2, textH + 2);
        BlitSurface(canvas, _shadowSurface.get(), tx + 1, ty + 1);
        if (_shadowDepth > 1)
            BlitSurface(canvas, _shadowSurface.get(), tx + 2, ty + 2);
        BlitSurface(canvas, _textSurface.get(), tx, ty);
        // The composed text continues the typed text.
        if (composition && _dialog)
            composition->Move(_dialog->GetX() + tx + textW, _dialog->GetY() + ty, true);
    }
    if (!_caretShown)
        return;
    // The block above has ended, so the caller's clip is back. Under the text's clip, only 2
    // pixels wider than the text, the 3 pixel bar would be cut.
    int caretX = tx + textW;
    Color caret = _textColor;
    // While text is being composed the bar moves behind it, and the handler may change the bar's
    // colour.
    if (composing) {
        if (composition)
            caretX += Measure(composition->GetText()).width;
        _ime->GetCaretColor(&caret);
    }
    // The bar leaves 3 pixels free above and below: in a box 24 high it is 18 high.
    const Rectangle bar(static_cast<short>(caretX), static_cast<short>(y + _y + 3), 3,
                        static_cast<short>(_boxSize.height - 6));
    canvas->FillRect(bar, caret);
    Painted(bar);
}

// Draws the entries from the scroll position downwards, then the frame and the button column over
// them. Text is centred in the width left of that column.
void DialogItem::DrawListBox(Canvas* canvas, int x, int y)
{
    const int bx = x + _x, by = y + _y;
    const Rectangle box(static_cast<short>(bx), static_cast<short>(by), static_cast<short>(_boxSize.width),
                        static_cast<short>(_boxSize.height));
    // A fully transparent back colour skips the fill, and what lies under the box shows through.
    if (_backColor.GetA() != 0)
        canvas->FillRect(box, _backColor);
    Painted(box); // the frame is drawn around it in any case
    SavedClip saved(canvas);
    SetClip(canvas, bx, by, _boxSize.width, _boxSize.height);
    const std::vector<std::u16string>* entries = Entries();
    const int lineHeight = ListBoxLineHeight();
    const int textWidth = _boxSize.width - _buttonColumnWidth;
    if (entries && lineHeight > 0) {
        const Color shadowColor = _dialog ? _dialog->GetShadowColor() : _shadowColor;
        for (int k = std::max(0, _scrollPos); k < static_cast<int>(entries->size()); ++k) {
            const int row = k - _scrollPos;
            // With a box 100 high and lines of 20 the loop stops at row 6. Row 5 starts at the
            // lower edge, where the clip cuts it off.
            if (row * lineHeight > _boxSize.height)
                break; // below the box
            // The bar is filled before the entry is rendered, so the text lies on top of it. It
            // covers the text width only, not the button column.
            if (k == _selectedLine)
                canvas->FillRect(Rectangle(static_cast<short>(bx), static_cast<short>(by + 2 + row * lineHeight),
                                           static_cast<short>(textWidth), static_cast<short>(lineHeight + 2)),
                                 _highlightColor);
            const std::u16string& entry = (*entries)[static_cast<size_t>(k)];
            std::unique_ptr<TextSurface> text = Render(entry, _font, _textColor);
            // An empty entry draws nothing but keeps its row, because the row number comes from
            // the index.
            if (!text)
                continue;
            const int lx = bx + (textWidth - text->GetW()) / 2;
            const int ly = by + 4 + row * text->GetH();
            // The temporary surface lives until the full call ends, so the raw pointer is valid
            // while it is drawn.
            if (_shadowDepth > 0)
                BlitSurface(canvas, Render(entry, _font, shadowColor).get(), lx + _shadowDepth, ly + _shadowDepth);
            BlitSurface(canvas, text.get(), lx, ly);
        }
    }
    canvas->DrawRect(box, _textColor);
    canvas->DrawRect(Rectangle(static_cast<short>(bx + _boxSize.width - _buttonColumnWidth), static_cast<short>(by),
                               static_cast<short>(_buttonColumnWidth), static_cast<short>(_boxSize.height)),
                     _textColor);
}

void DialogItem::DrawTextBox(Canvas* canvas, int x, int y)
{
    if (_lineSurfaces.empty())
        return;
    // The first line sets the spacing for all lines, which share one font.
    const int lineHeight = _lineSurfaces.front()->GetH();
    int total = lineHeight * static_cast<int>(_lineSurfaces.size());
    int boxHeight = _textSize.height;
    // A height below 1 means no fixed height, and the box is as high as its lines.
    if (boxHeight < 1)
        boxHeight = total;
    // The cap keeps the offset below from going negative. Four lines of 20 in a box of 60 start at
    // the top, and the clip cuts the overflow at the bottom.
    if (boxHeight < total)
        total = boxHeight;
    const int bx = x + _x, by = y + _y;
    SavedClip saved(canvas);
    SetClip(canvas, bx, by, _width + 2, boxHeight + 2);
    if (_dialog)
        _dialog->UpdateBackground();
    // Justification 2 centres vertically and 5 aligns at the bottom. Three lines of 20 in a box of
    // 100 start 20 or 40 down; other values start at the top.
    int offsetY = 0;
    if (_verticalJustification == 2)
        offsetY = (boxHeight - total) / 2;
    else if (_verticalJustification == 5)
        offsetY = boxHeight - total;
    for (size_t i = 0; i < _lineSurfaces.size(); ++i) {
        TextSurface* line = _lineSurfaces[i].get();
        int offsetX = 0;
        if (_justification == 2 && _width != 0)
            offsetX = (_width - line->GetW()) / 2;
        else if (_justification == 3 && _width != 0)
            offsetX = _width - line->GetW();
        const int lx = bx, ly = by + static_cast<int>(i) * lineHeight;
        // There are no shadow surfaces when the depth is 0, so the index is tested against their
        // own list.
        if (i < _lineShadowSurfaces.size()) {
            TextSurface* shadow = _lineShadowSurfaces[i].get();
            BlitSurface(canvas, shadow, lx + offsetX + _shadowX1, ly + offsetY + _shadowY1);
            if (_shadowDepth > 1)
                BlitSurface(canvas, shadow, lx + offsetX + _shadowX2, ly + offsetY + _shadowY2);
        }
        BlitSurface(canvas, line, lx + offsetX, ly + offsetY);
    }
}

int DialogItem::TrackW() const { return _image ? _image->GetW() : 0; }
int DialogItem::TrackH() const { return _image ? _image->GetH() : 0; }
int DialogItem::KnobW() const { return _knob ? _knob->GetW() : 0; }
int DialogItem::KnobH() const { return _knob ? _knob->GetH() : 0; }

// Shows two images of the track, each clipped on its side of the value, with the knob drawn last
// over the seam.
void DialogItem::DrawSlider(Canvas* canvas, int x, int y)
{
    const int x0 = x + _x, y0 = y + _y;
    const int trackW = TrackW(), trackH = TrackH();
    const int knobW = KnobW(), knobH = KnobH();
    SavedClip saved(canvas);
    SetClip(canvas, x0, y0, trackW, trackH);
    // A copy of the track's clip. The lambda cuts each part to it, and the whole track is already
    // recorded as painted.
    const Rectangle track = _clipRect;
    if (_dialog)
        _dialog->UpdateBackground();
    SDL_Surface* target = canvas->GetSurface();
    auto blit = [&](Image* image, int bx, int by, int cx, int cy, int cw, int ch) {
        if (!image)
            return;
        Rectangle clip(static_cast<short>(cx), static_cast<short>(cy), static_cast<short>(std::max(0, cw)),
                       static_cast<short>(std::max(0, ch)));
        clip.Intersect(track);
        canvas->SetClipRect(clip);
        image->Blit(target, bx, by);
    };
    if (_horizontal) {
        // With a track of 210, an inset of 10 and a knob of 20 the travel is 180. Value 50 gives a
        // split of 90 + 10 = 100: the first image fills 105 pixels, the second the other 105, and
        // the knob starts at 95, centred on the seam.
        const int travel = trackW - _knobInset - knobW;
        const int split = travel * _sliderValue / 100 + knobW / 2;
        blit(_image, x0, y0, x0, y0, split + _knobInset / 2, trackH);
        blit(_secondTrack, x0, y0, x0 + _knobInset / 2 + split, y0, trackW - _knobInset / 2 - split, trackH);
        blit(_knob, x0 + _knobInset / 2 + split - knobW / 2, y0 + _indent, x0, y0, trackW, trackH);
    } else {
        const int travel = trackH - _knobInset - knobH;
        // A vertical slider counts upwards: value 100 puts the knob at the top and 0 at the
        // bottom.
        const int split = travel * (100 - _sliderValue) / 100 + knobH / 2;
        blit(_image, x0, y0, x0, y0, trackW, split + _knobInset / 2);
        blit(_secondTrack, x0, y0, x0, y0 + _knobInset / 2 + split, trackW, trackH - _knobInset / 2 - split);
        blit(_knob, x0 + _indent, y0 + split - knobH / 2, x0, y0, trackW, trackH);
    }
}

// The alpha is set on the image itself, so items sharing that image change with it. For text it is
// set on the present surfaces, which the next SetText replaces. Kinds not listed ignore the call.
void DialogItem::SetAlpha(int alpha)
{
    switch (_kind) {
    case KIND_BUTTON:
    case KIND_IMAGE:
    case KIND_CUSTOM_BUTTON:
    case KIND_ICON:
        if (_image)
            _image->SetAlpha(alpha);
        break;
    case KIND_CHECKBOX:
    case KIND_RADIO:
        if (_image)
            _image->SetAlpha(alpha);
        if (_textSurface)
            _textSurface->SetAlpha(alpha);
        break;
    case KIND_TEXT:
        if (_shadowSurface)
            _shadowSurface->SetAlpha(alpha);
        if (_textSurface)
            _textSurface->SetAlpha(alpha);
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------- input

bool DialogItem::Contains(int sx, int sy)
{
    switch (_kind) {
    case KIND_TEXT:
    case KIND_LINE:
    case KIND_IMAGE:
    case KIND_ICON:
    case KIND_TEXT_BOX:
        return false;
    default:
        break;
    }
    const int dx = _dialog ? _dialog->GetX() : 0;
    const int dy = _dialog ? _dialog->GetY() : 0;
    // A hot rectangle replaces the item's own bounds and is relative to the item. Its right and
    // lower edges are outside: a width of 10 accepts offsets 0 to 9.
    if (_hotRect) {
        const int hx = sx - _x - _hotRect->x - dx;
        const int hy = sy - _y - _hotRect->y - dy;
        return hx >= 0 && hx < _hotRect->width && hy >= 0 && hy < _hotRect->height;
    }
    const int left = dx + _x, top = dy + _y;
    int right, bottom;
    switch (_kind) {
    case KIND_LIST_BOX:
        // The button column is left out, so a click there does not select an entry.
        right = left + _boxSize.width - _buttonColumnWidth;
        bottom = top + _boxSize.height;
        break;
    case KIND_TEXT_INPUT:
        right = left + _boxSize.width;
        bottom = top + _boxSize.height;
        break;
    case KIND_CLICKABLE_TEXT:
        right = left + _textSize.width;
        bottom = top + _textSize.height;
        break;
    case KIND_BUTTON:
    case KIND_CHECKBOX:
    case KIND_RADIO:
    case KIND_CUSTOM_BUTTON:
    case KIND_SLIDER: {
        // The label of a check box or radio button can be clicked as well as its image.
        const int extra = _kind == KIND_CHECKBOX || _kind == KIND_RADIO ? _textSize.width + _indent : 0;
        right = left + _frameWidth + extra;
        bottom = top + _frameHeight;
        break;
    }
    default:
        return false;
    }
    // Here the far edges count as inside: a frame 30 wide at 100 accepts 100 to 130.
    return sx >= left && sx <= right && sy >= top && sy <= bottom;
}

// Carries out a click on the item. The flag means different things by kind: for a check box it is
// the state being left, for a radio button it says whether the choice is also saved. Only a list
// box can return false.
bool DialogItem::Set(const std::vector<DialogItem*>& items, bool flag, int sx, int sy)
{
    (void)sx;
    bool result = true;
    switch (_kind) {
    case KIND_CHECKBOX:
        _state = !flag;
        if (_immediateAction && _dialog)
            _dialog->ImmediateAction(this);
        RepaintAll();
        break;
    case KIND_RADIO:
        // Radio buttons with the same id form a group. All of them are cleared first, this one
        // included when it is in the list, and then this one is set, so one stays chosen.
        for (DialogItem* item : items) {
            if (!item || item->_kind != KIND_RADIO || item->_id != _id)
                continue;
            item->_state = false;
            if (flag)
                item->_savedState = false;
            item->_dirty = true;
        }
        _state = true;
        if (flag)
            _savedState = true;
        if (_dialog)
            _dialog->SetActiveRadioValue(_subId);
        if (_immediateAction && _dialog)
            _dialog->ImmediateAction(this);
        RepaintAll();
        break;
    case KIND_LIST_BOX: {
        result = false;
        const int lineHeight = ListBoxLineHeight();
        // A font that cannot render gives no lines to pick from.
        if (lineHeight > 0) {
            const int dy = _dialog ? _dialog->GetY() : 0;
            // For a list whose top is at 100 on the screen, with lines of 20 and 3 entries
            // scrolled away, a click at 150 gives 50 / 20 + 3 = entry 5.
            const int line = (sy - _y - dy) / lineHeight + _scrollPos;
            if (line >= 0 && line < EntryCount()) {
                const int before = _selectedLine;
                SetListBoxIndex(line);
                // A list box reports each valid pick, even when the immediate action flag is off
                // or the same entry is picked again.
                if (_dialog)
                    _dialog->ImmediateAction(this);
                // Picking the entry already selected returns false, except for the first one,
                // which is also the selection a reset leaves.
                result = _selectedLine != before || line == 0;
            }
        }
        RepaintAll();
        break;
    }
    default:
        if (_immediateAction) {
            _savedState = _state;
            if (_dialog)
                _dialog->ImmediateAction(this);
        }
        break;
    }
    _dirty = true;
    return result;
}

void DialogItem::SetHotRect(int x, int y, int w, int h)
{
    _hotRect = std::make_unique<Rectangle>(static_cast<short>(x), static_cast<short>(y), static_cast<short>(w),
                                           static_cast<short>(h));
}

void DialogItem::ClearHotRect() { _hotRect.reset(); }

// ---------------------------------------------------------------- list box

std::vector<std::u16string>* DialogItem::Entries() const
{
    return _dialog ? &_dialog->GetListBoxEntries() : nullptr;
}

int DialogItem::EntryCount() const
{
    const std::vector<std::u16string>* entries = Entries();
    return entries ? static_cast<int>(entries->size()) : 0;
}

int DialogItem::ListBoxLineHeight()
{
    // Measured once and kept. While the font cannot be measured the height stays 0, so the next
    // call tries again.
    if (_lineHeight == 0)
        _lineHeight = Measure(u"L").height;
    return _lineHeight;
}

void DialogItem::SetListBoxEntries(const std::vector<std::u16string>& entries)
{
    if (_kind != KIND_LIST_BOX || !_dialog)
        return;
    _dialog->GetListBoxEntries() = entries;
    // A selection past the end of a shorter list goes back to the first entry. With an empty list
    // it is 0 as well, so readers must still test the range.
    if (_selectedLine >= EntryCount())
        _selectedLine = 0;
    _dialog->CheckArrows();
    RepaintAll();
}

// An index outside the list is ignored and the old selection stays.
void DialogItem::SetListBoxIndex(int index)
{
    if (_kind != KIND_LIST_BOX || index < 0 || index >= EntryCount())
        return;
    _selectedLine = index;
    _dirty = true;
    RepaintAll();
}

int DialogItem::GetListBoxIndex() const { return _kind == KIND_LIST_BOX ? _selectedLine : -1; }

void DialogItem::ListBoxScrollUp()
{
    if (_kind != KIND_LIST_BOX)
        return;
    if (_scrollPos > 0)
        --_scrollPos;
    _dirty = true;
    if (_dialog)
        _dialog->CheckArrows();
}

void DialogItem::ListBoxScrollDown()
{
    if (_kind != KIND_LIST_BOX)
        return;
    // With 10 entries and 4 visible lines the last position is 6, which shows the final entry on
    // the lowest full line.
    if (_scrollPos < EntryCount() - GetListBoxNumLines())
        ++_scrollPos;
    _dirty = true;
    if (_dialog)
        _dialog->CheckArrows();
}

// Counts whole lines only: a box 110 high with lines of 20 gives 5. A font that cannot be measured
// gives 0.
int DialogItem::GetListBoxNumLines()
{
    if (_kind != KIND_LIST_BOX)
        return 0;
    const int lineHeight = ListBoxLineHeight();
    return lineHeight > 0 ? _boxSize.height / lineHeight : 0;
}

void DialogItem::SetListBoxScrollPos(int position)
{
    if (_kind != KIND_LIST_BOX)
        return;
    DialogItem* listBox = _dialog ? _dialog->GetListboxItem() : nullptr;
    const int visible = listBox ? listBox->GetListBoxNumLines() : GetListBoxNumLines();
    // Stays at 0 when all entries fit, where the difference would be negative.
    const int limit = std::max(0, EntryCount() - visible);
    // Never before the first entry: the painter starts there.
    _scrollPos = std::max(0, std::min(position, limit));
    _dirty = true;
}

std::u16string DialogItem::GetListBoxSelectedText() const
{
    const std::vector<std::u16string>* entries = Entries();
    // Nothing valid selected gives an empty string, which looks the same as a selected empty
    // entry.
    if (_kind != KIND_LIST_BOX || !entries || _selectedLine < 0 || _selectedLine >= static_cast<int>(entries->size()))
        return std::u16string();
    return (*entries)[static_cast<size_t>(_selectedLine)];
}

// ---------------------------------------------------------------- slider

int DialogItem::SetSlider(int sx, int sy)
{
    if (_kind != KIND_SLIDER)
        return _sliderValue;
    int value = 0;
    if (_horizontal) {
        // Half the knob is taken off so that the knob's middle follows the pointer. A pointer
        // before the track counts as position 0.
        const int position = std::max(0, sx - KnobW() / 2 - _x - (_dialog ? _dialog->GetX() : 0));
        const int travel = TrackW() - _knobInset - KnobW();
        // A knob as long as its track has nowhere to go.
        if (travel > 0)
            value = static_cast<int>(static_cast<double>(std::min(travel, position)) / travel * 100.0);
    } else {
        const int position = std::max(0, sy - KnobH() / 2 - _y - (_dialog ? _dialog->GetY() : 0));
        const int travel = TrackH() - _knobInset - KnobH();
        if (travel > 0)
            value = static_cast<int>(static_cast<double>(travel - std::min(travel, position)) / travel * 100.0);
    }
    // The dialog hears of real changes only, so dragging within the same value does not call it
    // again.
    if (value != _sliderValue) {
        _sliderValue = value;
        _dirty = true;
        if (_dialog)
            _dialog->SliderSet(_id, value);
    }
    return value;
}

// ---------------------------------------------------------------- pinning

void DialogItem::PinAdjust(int margin, int header, int footer)
{
    PinAdjust(margin, margin, margin, margin, header, footer);
}

// Applies the pins in a fixed order, where a later one replaces what an earlier one set. An item
// pinned both left and right ends up right, and an edge pin overrides centring. It does not ask
// for a repaint.
void DialogItem::PinAdjust(int left, int right, int top, int bottom, int header, int footer)
{
    const int dialogW = _dialog ? _dialog->GetW() : 0;
    const int dialogH = _dialog ? _dialog->GetH() : 0;
    if (_pin & PIN_CENTER_H)
        _x = (dialogW - _frameWidth) / 2;
    if (_pin & PIN_CENTER_V)
        _y = (dialogH - _frameHeight) / 2;
    // Rounds to a multiple of 5 before the edge pins run, so their positions stay exact. In a
    // dialog 400 wide a frame of 53 is centred at 173 and snapped to 170.
    if (_pin & PIN_SNAP5) {
        _x -= _x % 5;
        _y -= _y % 5;
    }
    if (_pin & PIN_LEFT)
        _x = _noMargins ? 0 : left;
    if (_pin & PIN_RIGHT) {
        if (_noMargins) {
            _x = dialogW - _frameWidth;
            DebugVar2(1, u"PIN RIGHT NO-M %d", _x);
        } else {
            _x = dialogW - _frameWidth - right;
        }
    }
    // Without margins the header and footer are left out too, and the item touches the dialog's
    // edge.
    if (_pin & PIN_TOP)
        _y = _noMargins ? 0 : top + header;
    if (_pin & PIN_BOTTOM) {
        if (_noMargins) {
            _y = dialogH - _frameHeight;
            DebugVar2(1, u"PIN BOTTOM NO-M %d", _y);
        } else {
            _y = dialogH - _frameHeight - bottom - footer;
        }
    }
}

// ---------------------------------------------------------------- input method

void DialogItem::GetIme(ImeHandler* handler)
{
    if (!handler)
        return;
    // Stored before StartInput, so the item already knows its handler during that call. If the
    // handler refuses, the pointer is taken back.
    _ime = handler;
    if (!handler->StartInput(this, _font))
        _ime = nullptr;
}

// Can be called again without effect, since the pointer is cleared before the handler is told.
void DialogItem::ReleaseIme()
{
    if (!_ime)
        return;
    ImeHandler* ime = _ime;
    _ime = nullptr;
    ime->EndInput(this);
}

// ---------------------------------------------------------------- tooltips

void DialogItem::SetTooltipCfg(const std::u16string& file)
{
    if (file.empty())
        return;
    _tooltipCfg = std::make_unique<ConfigFile>(file);
}

// Takes ownership of the configuration. Null instead drops the present one and deletes the tooltip
// as well.
void DialogItem::SetTooltipCfg(ConfigFile* config)
{
    if (!config) {
        FreeTooltip(true);
        return;
    }
    // Resetting a unique_ptr to the pointer it already holds would delete the object and keep its
    // dead address.
    if (config != _tooltipCfg.get())
        _tooltipCfg.reset(config);
}

// Drops the configuration in any case and hides the tooltip. Only on request is the member deleted
// as well, through the cast that owns it; otherwise the hidden member is kept.
void DialogItem::FreeTooltip(bool deleteMember)
{
    _tooltipCfg.reset();
    Cast* cast = GetCast();
    // The cast is asked before the member is touched. If it no longer holds the member, only the
    // pointer is dropped.
    if (!_tooltipMember || !cast || !cast->Contains(_tooltipMember)) {
        if (deleteMember)
            _tooltipMember = nullptr;
        return;
    }
    _tooltipMember->Hide();
    if (deleteMember) {
        cast->SafeDelete(_tooltipMember);
        _tooltipMember = nullptr;
    }
}

// ---------------------------------------------------------------- clipboard

bool DialogItem::SetClipboardText(const std::u16string& text)
{
    // Masked text is refused, so that what the mask hides on the screen cannot be copied out.
    if (_maskChar != 0)
        return false;
    return Clipboard::SetText(TextConvert::ToUtf8(text));
}

// The clipboard holds UTF-8 while items hold UTF-16, so both directions convert.
std::u16string DialogItem::GetClipboardText() { return TextConvert::FromUtf8(Clipboard::GetText()); }
