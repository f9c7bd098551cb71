#pragma once
// One element drawn on a dialog's canvas: a text, a filled rectangle, a button, a check box, a
// radio button, an image, an icon, a one-line text input, a list box, a slider, a clickable
// text or a multi-line text box. Items are not sprites: the dialog owns them, paints them into
// its own canvas, hit-tests them and routes keys to them; an item calls back into its dialog to
// repaint, to report a changed slider and to trigger its immediate action.
#include <memory>
#include <string>
#include <vector>

#include "core/Color.h"
#include "core/Debug.h"
#include "core/Dimension.h"
#include "core/Rectangle.h"

class Canvas;
class Cast;
class CastMember;
class CastMemberDialog;
class ConfigFile;
class Font;
class Image;
class ImeHandler;
class TextSurface;

class DialogItem : public Debug {
public:
    enum Kind {
        KIND_TEXT = 1,
        KIND_LINE = 2,
        KIND_BUTTON = 3,
        KIND_CHECKBOX = 4,
        KIND_RADIO = 5,
        KIND_IMAGE = 6,
        KIND_CUSTOM_BUTTON = 7,
        KIND_ICON = 8,
        KIND_TEXT_INPUT = 9,
        KIND_LIST_BOX = 10,
        KIND_SLIDER = 11,
        KIND_CLICKABLE_TEXT = 12,
        KIND_TEXT_BOX = 13
    };
    // Pin bits.
    enum Pin {
        PIN_LEFT = 0x1,
        PIN_RIGHT = 0x2,
        PIN_TOP = 0x4,
        PIN_BOTTOM = 0x8,
        PIN_CENTER_H = 0x10,
        PIN_CENTER_V = 0x20,
        PIN_SNAP5 = 0x40
    };

    DialogItem();
    DialogItem(CastMemberDialog* dialog, int kind, int x, int y, int id, int framesAcross, bool immediateAction,
               int framesDown);
    DialogItem(CastMemberDialog* dialog, int kind, int x, int y, int id, int justification, int width,
               bool immediateAction, int height, int verticalJustification);
    DialogItem(CastMemberDialog* dialog, int kind, int x, int y, int id, int justification, int boxWidth,
               int boxHeight, Color& backColor, int maxChars, bool immediateAction);
    ~DialogItem() override;
    DialogItem(const DialogItem&) = delete;
    DialogItem& operator=(const DialogItem&) = delete;

    virtual void SetUppercaseOnly(bool on) { _uppercaseOnly = on; }
    virtual bool GetUppercaseOnly() { return _uppercaseOnly; }

    // --- text
    void SetText(const std::u16string& text);
    void SetTextProperties(const std::u16string& text, Font* font, const Color& color, int shadowDepth);
    void SetColor(Color& color);
    void SetColor2(Color color) { _shadowColor = color; }
    std::u16string GetText() const { return _text; }
    // Typing into a text input: all or nothing (see the .cpp).
    bool InsertText(const std::u16string& text);
    static bool AlphaNumeric(char16_t c);
    // What a text input takes: printable ASCII, the space to "~" (never a control character).
    static bool Printable(char16_t c) { return c >= 0x20 && c <= 0x7E; }
    bool AlphaNumericOnly() const { return _alphaNumericOnly; }
    void SetAlphaNumericOnly(bool on) { _alphaNumericOnly = on; }
    int GetMaxChars() const { return _maxChars; }
    void SetMaskChar(char16_t mask) { _maskChar = mask; }
    char16_t GetMaskChar() const { return _maskChar; }
    void SetCaret(bool shown);
    bool GetCaret() const { return _caretShown; }
    void SetShadowDepth(int depth) { _shadowDepth = depth; }
    int GetShadowDepth() const { return _shadowDepth; }
    Font* GetFont() const { return _font; }
    const Dimension& GetTextSize() const { return _textSize; }
    const Dimension& GetBoxSize() const { return _boxSize; }
    int GetJustification() const { return _justification; }
    int GetWidth() const { return _width; }
    int GetNumTextLines() const { return static_cast<int>(_lineSurfaces.size()); }

    // --- placement and look
    // Positions lie within kMaxPosition of the dialog's corner, and sizes are at most as large:
    // a value from a description beyond it is cut there, so the sums made with it when painting
    // and hit-testing cannot overflow.
    static constexpr int kMaxPosition = 1 << 20;
    static int Place(int v) { return v < -kMaxPosition ? -kMaxPosition : v > kMaxPosition ? kMaxPosition : v; }
    void Move(int x, int y);
    void SetImage(Image* image);
    Image* GetImage() const { return _image; }
    int GetFrameWidth() const { return _frameWidth; }
    int GetFrameHeight() const { return _frameHeight; }
    int GetFrameColumn() const { return _frameColumn; }
    int GetFrameRow() const { return _frameRow; }
    int GetFramesAcross() const { return _framesAcross; }
    void SetFramesAcross(int n) { _framesAcross = n < 1 ? 1 : n; }
    void SetFrame(int column, int row);
    bool SwapImages(bool swapped, bool force);
    bool GetSwapped() const { return _swapped; }
    void SetIndent(int indent) { _indent = indent; }
    int GetIndent() const { return _indent; }
    void SetPin(int pin) { _pin = pin; }
    int GetPin() const { return _pin; }
    void SetNoMargins(bool on) { _noMargins = on; }
    bool GetNoMargins() const { return _noMargins; }
    void SetExit(int code);
    int GetExit() const { return _exitCode; }
    void SetMustDestroyImage(bool on) { _ownsImage = on; }
    bool MustDestroyImage() const { return _ownsImage; }
    bool ImmediateAction() const { return _immediateAction; }
    bool GetState() const { return _state; }
    void SetState(bool state) { _state = state; }
    bool GetSavedState() const { return _savedState; }
    void SetSavedState(bool state) { _savedState = state; }
    bool GetVisible() const { return _visible; }
    void SetVisible(bool visible);
    bool GetInactive() const { return _inactive; }
    void SetInactive(bool inactive);
    bool GetDirty() const { return _dirty; }
    void SetDirty(bool dirty = true) { _dirty = dirty; }
    bool GetLocked() const { return _locked; }
    void SetLocked(bool locked) { _locked = locked; }
    int GetKind() const { return _kind; }
    int GetID() const { return _id; }
    void SetID(int id) { _id = id; }
    int GetSubID() const { return _subId; }
    void SetSubID(int subId) { _subId = subId; }
    int GetX() const { return _x; }
    int GetY() const { return _y; }
    int GetScreenX() const;
    int GetScreenY() const;
    Rectangle& GetPaintRect() { return _clipRect; }
    // Everything the last Paint drew into the dialog's canvas (empty before the first).
    const Rectangle& GetPaintedArea() const { return _paintedArea; }
    int GetOffsetX() const;
    void SetTextYOffset(int offset) { _textYOffset = offset; }
    void SetRectSize(int w, int h) { _rectWidth = w; _rectHeight = h; }
    int GetRectWidth() const { return _rectWidth; }
    int GetRectHeight() const { return _rectHeight; }
    void SetLineThickness(int thickness) { _lineThickness = thickness; }
    int GetLineThickness() const { return _lineThickness; }
    void SetShadowOffsets(int x1, int y1, int x2, int y2);
    CastMemberDialog* GetDialog() const { return _dialog; }

    // --- painting
    bool Paint(Canvas* canvas, int x, int y, bool highlightAllowed);
    void DrawImg(Canvas* canvas, int x, int y);
    void DrawText(Canvas* canvas, int x, int y, int offsetX, int offsetY);
    void DrawTextInput(Canvas* canvas, int x, int y, int pad, int offsetY);
    void DrawListBox(Canvas* canvas, int x, int y);
    void DrawTextBox(Canvas* canvas, int x, int y);
    void DrawSlider(Canvas* canvas, int x, int y);
    void CheckTextSurfaces();
    void CheckTextBoxSurfaces();
    void DeleteTextSurfaces();
    void DeleteTextBoxSurfaces();
    void SetAlpha(int alpha);

    // --- input
    bool Contains(int screenX, int screenY);
    bool Set(const std::vector<DialogItem*>& items, bool flag, int screenX = 0, int screenY = 0);
    void SetHotRect(int x, int y, int w, int h);
    void ClearHotRect();

    // --- list box (the entries are the dialog's)
    void SetListBoxEntries(const std::vector<std::u16string>& entries);
    void SetListBoxIndex(int index);
    int GetListBoxIndex() const;
    void ListBoxScrollUp();
    void ListBoxScrollDown();
    int GetListBoxNumLines();
    void SetListBoxHilightCol(Color color) { _highlightColor = color; }
    void SetListBoxScrollPos(int position);
    int GetListBoxScrollPos() const { return _scrollPos; }
    std::u16string GetListBoxSelectedText() const;
    void SetButtonColumnWidth(int width) { _buttonColumnWidth = width; }

    // --- slider
    int SetSlider(int screenX, int screenY);
    void SetSliderValue(int value) { _sliderValue = value; }
    int GetSliderValue() const { return _sliderValue; }
    void SetSliderImages(Image* secondTrack, Image* knob) { _secondTrack = secondTrack; _knob = knob; }
    void SetHorizontal(bool horizontal) { _horizontal = horizontal; }
    void SetKnobInset(int inset) { _knobInset = inset; }

    // --- the rest
    void RepaintAll();
    void PinAdjust(int margin, int header, int footer);
    void PinAdjust(int left, int right, int top, int bottom, int header, int footer);
    // Composition through the input-method handler.
    void GetIme(ImeHandler* handler);
    void ReleaseIme();
    ImeHandler* GetImeHandler() const { return _ime; }
    Cast* GetCast() const;
    void SetTooltipCfg(const std::u16string& file);
    void SetTooltipCfg(ConfigFile* config);
    ConfigFile* GetTooltipCfg() const { return _tooltipCfg.get(); }
    void FreeTooltip(bool deleteMember);
    CastMember* GetTooltipMember() const { return _tooltipMember; }
    void SetTooltipMember(CastMember* member) { _tooltipMember = member; }
    // The clipboard holds the text: copying refuses a masked input (its hidden text stays hidden).
    bool SetClipboardText(const std::u16string& text);
    std::u16string GetClipboardText();

private:
    void DialogItemInit(CastMemberDialog* dialog, int kind, int x, int y, int id, int justification, int width,
                        bool immediateAction);
    Dimension Measure(const std::u16string& text) const;
    // Height of one list-box line, measured once; 0 when the font cannot render.
    int ListBoxLineHeight();
    std::vector<std::u16string>* Entries() const;
    int EntryCount() const;
    bool CreateTextBoxSurface(const std::u16string& line);
    void WrapParagraph(const std::u16string& paragraph, int split, const std::u16string& endChars, bool& failed);
    // The knob's size, 0 x 0 without one.
    int KnobW() const;
    int KnobH() const;
    int TrackW() const;
    int TrackH() const;
    void SetClip(Canvas* canvas, int x, int y, int w, int h);

    CastMemberDialog* _dialog = nullptr; // not owned
    Rectangle _clipRect;
    Rectangle _paintedArea;
    void Painted(const Rectangle& r);
    std::unique_ptr<Rectangle> _hotRect;
    int _kind = 0;
    int _id = -1;
    int _subId = 0;
    int _x = 0, _y = 0;
    int _rectWidth = 0, _rectHeight = 0;
    std::u16string _text;
    Font* _font = nullptr; // not owned
    int _lineThickness = 0;
    int _indent = 8;
    std::unique_ptr<TextSurface> _textSurface;
    std::unique_ptr<TextSurface> _shadowSurface;
    Dimension _textSize;
    Dimension _boxSize;
    std::vector<std::unique_ptr<TextSurface>> _lineSurfaces;
    std::vector<std::unique_ptr<TextSurface>> _lineShadowSurfaces;
    int _verticalJustification = 0;
    int _selectedLine = 0;
    int _scrollPos = 0;
    Color _highlightColor{0, 0, 0, 255};
    int _lineHeight = 0;
    int _buttonColumnWidth = 16;
    bool _caretShown = true;
    int _maxChars = 0;
    char16_t _maskChar = 0;
    Color _textColor{0, 0, 0, 255};
    Color _shadowColor{0, 0, 0, 255};
    Color _backColor{0, 0, 0, 255};
    int _justification = 0;
    int _width = 0;
    bool _inactive = false;
    bool _dirty = true;
    bool _visible = true;
    bool _state = false;
    bool _savedState = false;
    Image* _image = nullptr; // owned only with _ownsImage
    int _frameWidth = 0, _frameHeight = 0;
    int _framesAcross = 1, _framesDown = 1;
    int _frameColumn = 0, _frameRow = 0;
    bool _swapped = false;
    int _exitCode = 0;
    bool _ownsImage = false;
    bool _immediateAction = true;
    bool _alphaNumericOnly = true;
    bool _uppercaseOnly = false;
    int _sliderValue = 0;
    bool _horizontal = false;
    int _knobInset = 0;
    Image* _secondTrack = nullptr; // owned only with _ownsImage
    Image* _knob = nullptr;        // owned only with _ownsImage
    int _textYOffset = 0;
    std::unique_ptr<ConfigFile> _tooltipCfg;
    CastMember* _tooltipMember = nullptr; // its cast owns it
    bool _locked = false;
    int _shadowDepth = 0;
    ImeHandler* _ime = nullptr; // not owned
    int _shadowX1 = 1, _shadowX2 = 2, _shadowY1 = 1, _shadowY2 = 2;
    int _pin = 0;
    bool _noMargins = false;
};
