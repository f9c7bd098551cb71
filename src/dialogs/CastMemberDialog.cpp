/*
 * Builds, shows, paints and closes a dialog made of DialogItem objects that are drawn onto a
 * canvas of its own. The Add methods fill _items, Show measures them, prepares the canvas and
 * attaches the dialog to a cast, and from then on Animate, the key handler and the mouse handlers
 * change items and mark areas for painting. Paint brings changed items onto the canvas and the
 * canvas onto the screen. Closing commits or restores the items, then detaches at once or after a
 * fade whose end arrives in Cue. The dialog owns its items, controls and canvas, and many role
 * pointers refer into _items, so an item may only leave through RemoveElementFromItems or Clear.
 */
#include "dialogs/CastMemberDialog.h"

#include <algorithm>
#include <cstring>

#include <SDL/SDL_ttf.h>

#include "core/AppServices.h"
#include "core/ConfigFile.h"
#include "core/Sound.h"
#include "core/StringUtils.h"
#include "dialogs/Control.h"
#include "dialogs/ControlButton.h"
#include "dialogs/DialogAttributes.h"
#include "dialogs/DialogItem.h"
#include "dialogs/ImeHandler.h"
#include "graphics/Canvas.h"
#include "graphics/Font.h"
#include "graphics/Image.h"
#include "graphics/WideScreen.h"
#include "sprites/AnimationManager.h"
#include "sprites/Cast.h"
#include "sprites/CastMemberTooltip.h"
#include "sprites/CueNumbers.h"
#include "sprites/WideScreenMode.h"

namespace {

// Process-wide shift that Center adds to the middle position before it limits the result to the
// screen.
int g_centerOffsetX = 0;
int g_centerOffsetY = 0;
// Read when a canvas is made, to choose its pixel format, and at each dispatched background blit.
bool g_alphaBlendedBackgrounds = false;

// Extent of the space that separates the standard buttons from the content and each other.
constexpr int kButtonBand = 17;
// These limits cut the measured content, not the final size. Content 900 wide is cut to 800, then
// kShowExtraW makes it 820, and a wide button can still push the width further.
constexpr int kMaxShowW = 800;
constexpr int kMaxShowH = 600;
constexpr int kShowExtraW = 20;
constexpr int kButtonRightGap = 15;
constexpr int kButtonGap = 7;
// Above this alpha a fading dialog already shows its hover frames.
constexpr int kHoverAlpha = 230;

// Clickable text is not counted here although it can be pressed with the mouse, so Enter, Esc and
// the hover frames pass it by.
bool IsButtonKind(int kind)
{
    return kind == DialogItem::KIND_BUTTON || kind == DialogItem::KIND_CUSTOM_BUTTON;
}

// The result is in dialog coordinates. RepaintAll adds the dialog's position, so callers must not
// add it themselves.
Rectangle FrameRect(DialogItem* item)
{
    return Rectangle(static_cast<short>(item->GetX()), static_cast<short>(item->GetY()),
                     static_cast<short>(item->GetFrameWidth()), static_cast<short>(item->GetFrameHeight()));
}

} // namespace

// ---------------------------------------------------------------- construction and look

CastMemberDialog::CastMemberDialog(Cast* cast, int id, DialogAttributes* look, DialogListener* listener)
    : CastMember(cast, 200, 200, 1)
{
    SetName(u"Dialog");
    // Kept apart from the cast: JoinScreenCast asks it for the current cast, and LastMousePosition
    // falls back on it when the dialog has no cast. It stays null for a dialog made without one.
    _screenManager = cast ? cast->GetAnimationManager() : nullptr;
    _listener = listener;
    SetID(id);
    // The cast hands keys to members that take keystrokes; the dialog keeps the ones it does not use.
    AllowKeystrokes(true);
    _creationTime = cast ? cast->GetCurTime() : 0;
    SetAttributes(look);
}

CastMemberDialog::~CastMemberDialog()
{
    Clear();
    _listBoxEntries.clear();
}

void CastMemberDialog::Clear()
{
    _buttons.clear();
    _textInputs.clear();
    // Items go before the controls: a control owns the fonts and images its items show.
    // An item may call back while it goes (a composition ending appends its text), so the
    // list is empty by then.
    std::vector<DialogItem*> items;
    items.swap(_items);
    // Cleared before the first delete, so that code called back by a dying item finds no role that
    // points at an item already freed.
    _pressedItem = _okItem = _secondItem = _focusedInput = nullptr;
    _enterItem = _escItem = _upArrowItem = _downArrowItem = _sliderItem = _listBoxItem = nullptr;
    for (DialogItem* item : items)
        delete item;
    for (Control* control : _controls)
        delete control;
    _controls.clear();
    _buttonRecords.clear();
    delete _canvas;
    _canvas = nullptr;
}

int CastMemberDialog::GetClassMemberType() { return kMemberType; }
bool CastMemberDialog::IsADialog() { return true; }
bool CastMemberDialog::IsModeless() { return _modeless; }
void CastMemberDialog::SetModeless(bool modeless) { _modeless = modeless; }
DialogAttributes* CastMemberDialog::GetAttributes() { return _look; }
Canvas* CastMemberDialog::GetCanvas() { return _canvas; }
// The first background control in load order wins. Null means that no loaded section had one.
Control* CastMemberDialog::GetBackgroundControl()
{
    for (Control* control : _controls) {
        if (control && control->GetType() == Control::TYPE_BACKGROUND)
            return control;
    }
    return nullptr;
}
DialogItem* CastMemberDialog::GetListboxItem() { return _listBoxItem; }
int CastMemberDialog::GetRadioSetting(int) { return _activeRadioValue; }
// Asked by ProcessDialogClosing before an item with id 1 closes the dialog. The answer false keeps
// the dialog open, with nothing committed.
bool CastMemberDialog::ValidateCloseDialog(int) { return true; }
// KeyDown ignores what this and ArrowKeyPressed return: the Delete and arrow keys count as used by
// the current dialog in either case.
bool CastMemberDialog::DelKeyPressed() { return false; }
bool CastMemberDialog::ArrowKeyPressed(int) { return false; }
void CastMemberDialog::SliderStart() {}
void CastMemberDialog::SliderStop() {}
void CastMemberDialog::SetEnterKeyItem(DialogItem* item) { _enterItem = item; }
void CastMemberDialog::SetEscKeyItem(DialogItem* item) { _escItem = item; }
void CastMemberDialog::SetUpArrowItem(DialogItem* item) { _upArrowItem = item; }
void CastMemberDialog::SetDownArrowItem(DialogItem* item) { _downArrowItem = item; }
void CastMemberDialog::SetSliderItem(DialogItem* item) { _sliderItem = item; }

void CastMemberDialog::SetTransparency(Image* image)
{
    if (image)
        image->UseTransparency(true, false);
}

void CastMemberDialog::SetListener(DialogListener* listener)
{
    _listener = _listener == static_cast<DialogListener*>(this) ? nullptr : listener;
}

// Takes over the values of a look. Images and fonts are only pointed to, so they must live as long
// as the dialog uses them. A null look changes nothing.
void CastMemberDialog::SetAttributes(DialogAttributes* look)
{
    if (!look)
        return;
    _look = look;
    _foreColor = look->_foreColor;
    _lookShadowColor = look->_shadowColor;
    _borderColor = look->_borderColor;
    _innerBorderColor = look->_innerBorderColor;
    // Limited to 0 to 10, since UpdateBackground draws one rectangle for each unit of width: 25
    // becomes 10 and -3 becomes 0.
    _borderWidth = std::min(10, std::max(0, look->_borderWidth));
    _textFont = look->_textFont;
    _titleFont = look->_titleFont;
    _textShadowDepth = look->_textShadowDepth;
    _backgroundImage = look->_backgroundImage;
    SetButtonImages(look->_okImage, look->_cancelImage);
    _checkBoxImage = look->_checkBoxImage;
    _radioImage = look->_radioImage;
    _iconImage = look->_iconImage;
    SetTransparency(_checkBoxImage);
    SetTransparency(_radioImage);
    SetTransparency(_iconImage);
    Repaint();
}

// Changes the images for buttons to come and for the standard buttons already there. A null image
// leaves an existing button as it looks, but the standard button is then missing at the next Show,
// because DoAddButton refuses to make one without an image.
void CastMemberDialog::SetButtonImages(Image* ok, Image* cancel)
{
    _okImage = ok;
    _cancelImage = cancel;
    SetTransparency(ok);
    SetTransparency(cancel);
    if (_okItem && ok)
        _okItem->SetImage(ok);
    // In an OK-only dialog the second standard item is the OK button (id 1).
    Image* second = _secondItem && _secondItem->GetID() == 1 ? ok : cancel;
    if (_secondItem && second)
        _secondItem->SetImage(second);
    Repaint();
}

// UpdateBackground draws over the items on the canvas, so the full repaint has to follow: it makes
// the next Paint draw the background again and mark the items dirty.
void CastMemberDialog::SetBackImage(Image* image)
{
    _backgroundImage = image;
    UpdateBackground();
    RepaintAll(nullptr);
}

// A coordinate of 0 or less keeps the one set before, so a new picture can be put in the old place
// with -1, -1. InitOverlay takes the position as it is.
void CastMemberDialog::SetOverlayImage(Image* image, int x, int y)
{
    _overlayImage = image;
    if (x > 0)
        _overlayPosition.x = x;
    if (y > 0)
        _overlayPosition.y = y;
    _fullUpdatePending = true;
    // Makes Paint renew the scaled picture even when no item was painted in that frame.
    _overlayChanged = true;
}

// Stores the image without drawing it. InitCanvas tiles it when Show prepares the canvas.
void CastMemberDialog::InitBackground(Image* image, bool transparent)
{
    _backgroundImage = image;
    if (transparent)
        UseTransparentBackground();
}

void CastMemberDialog::InitOverlay(Image* image, FrPoint position)
{
    _overlayImage = image;
    _overlayPosition = position;
}

void CastMemberDialog::InitButton(Image* image, FrPoint position, int id, int exitCode)
{
    _buttonRecords.push_back(std::make_unique<ButtonRecord>(ButtonRecord{image, position, id, exitCode}));
}

void CastMemberDialog::InitCheckBox(Image* image)
{
    _checkBoxImage = image;
    SetTransparency(image);
}

void CastMemberDialog::InitRadio(Image* image)
{
    _radioImage = image;
    SetTransparency(image);
}

void CastMemberDialog::InitIcon(Image* image)
{
    _iconImage = image;
    SetTransparency(image);
}

void CastMemberDialog::InitTextFont(Font* font, Color text, int shadowDepth, Color shadow)
{
    _textFont = font;
    _textColor = text;
    _textShadowDepth = shadowDepth;
    _textShadowColor = shadow;
    // The short forms of AddText, AddCheckBox and AddRadioButton take their color from _foreColor,
    // so it has to follow the text color.
    _foreColor = text;
    _lookShadowColor = shadow;
}

void CastMemberDialog::InitTitleFont(Font* font, Color color, int shadowDepth, Color shadow)
{
    _titleFont = font;
    _titleColor = color;
    _titleShadowDepth = shadowDepth;
    _titleShadowColor = shadow;
}

void CastMemberDialog::InitBorders(Color border, Color innerBorder, int width)
{
    _borderColor = border;
    _innerBorderColor = innerBorder;
    _borderWidth = std::min(10, std::max(0, width));
}

// The offset counts from where the dialog stands at its first step after Show, not from a screen
// corner. The time is kept at 1 ms or more.
void CastMemberDialog::InitMoveToOnShow(FrPoint offset, int ms)
{
    _moveOnShowOffset = offset;
    _moveOnShowTime = std::max(1, ms);
}

void CastMemberDialog::InitFade(int in, int out, int alpha)
{
    SetFadeInTime(in);
    SetFadeOutTime(out);
    _fadeInAlpha = alpha;
}

// Zero also gives up the shift that FadeIn applies to the start time of the first fade. Show
// treats a time below 1 as no fade and goes straight to full alpha.
void CastMemberDialog::SetFadeInTime(int ms)
{
    _fadeInTime = std::min(ms, kMaxFadeMs);
    if (ms == 0)
        _shiftFirstFade = false;
}

void CastMemberDialog::SetFadeOutTime(int ms)
{
    _fadeOutTime = std::min(ms, kMaxFadeMs);
    // A second copy is needed because Cue sets _fadeOutTime to 0 when a closing fade is over.
    // PreShow puts this value back for the next showing.
    _configuredFadeOutTime = _fadeOutTime;
}

// Records the old priority first, so that MouseUp can return to it after a drag. The cast is only
// asked to sort again while the dialog is visible and in it. Values below -1 become -1.
void CastMemberDialog::SetPriority(int priority, bool)
{
    SetPrevPri(_priority);
    _priority = std::max(priority, -1);
    if (_visible && _cast && _cast->Contains(this))
        _cast->Resort(this);
    Repaint();
}

// ---------------------------------------------------------------- process-wide switches

void CastMemberDialog::SetCenterOffset(int x, int y)
{
    g_centerOffsetX = x;
    g_centerOffsetY = y;
}

// Affects canvases made from now on. One that exists keeps its pixel format until CreateCanvas
// replaces it.
void CastMemberDialog::EnableAlphaBlendedDialogBackgrounds(bool on) { g_alphaBlendedBackgrounds = on; }
bool CastMemberDialog::AlphaBlendedDialogBackgroundsEnabled() { return g_alphaBlendedBackgrounds; }

void CastMemberDialog::AlphaBackgroundBlitDispatcher(Image* image, Canvas* canvas, int x, int y)
{
    if (!image)
        return;
    if (g_alphaBlendedBackgrounds)
        image->RawBlit(canvas, x, y);
    else
        image->Blit(canvas, x, y);
}

// ---------------------------------------------------------------- queries

Color CastMemberDialog::GetForeColor() { return _foreColor; }
int CastMemberDialog::GetFontSize() { return _textFont ? _textFont->GetH() : 0; }

// Returns the first match in the order of adding. Ids need not be unique: radio buttons of one
// group share theirs, plain text gets 0 by default and lines get -1, so an id given to look an
// item up later should differ from those.
DialogItem* CastMemberDialog::GetItemByID(int id)
{
    for (DialogItem* item : _items) {
        if (item->GetID() == id)
            return item;
    }
    return nullptr;
}

DialogItem* CastMemberDialog::GetActiveRadioItem(int id)
{
    for (DialogItem* item : _items) {
        if (item->GetID() == id && item->GetState())
            return item;
    }
    return nullptr;
}

// Gives the sub id of the item that is on: in a group with sub ids 0, 1 and 2 whose second button
// is on, the answer is 1. It is -1 when none is on.
int CastMemberDialog::GetActiveRadioItemSubID(int id)
{
    DialogItem* item = GetActiveRadioItem(id);
    return item ? item->GetSubID() : -1;
}

bool CastMemberDialog::GetCheckBox(int id)
{
    DialogItem* item = GetItemByID(id);
    return item && item->GetState();
}

void CastMemberDialog::SetCheckBox(int id, bool on)
{
    DialogItem* item = GetItemByID(id);
    // Set is handed the present state, as it is on a click, so it may only be called when the
    // wanted state differs. Without this return a second call with the same value would act as
    // another click.
    if (!item || item->GetState() == on)
        return;
    if (!item->Set(_items, item->GetState()))
        Repaint();
}

// Serves check boxes as well as radio buttons and stops at the first item that matches id, sub id
// and kind. Other kinds with the same id are passed over.
void CastMemberDialog::UpdateRadioButton(int id, int subId, bool on)
{
    for (DialogItem* item : _items) {
        const int kind = item->GetKind();
        if ((kind != DialogItem::KIND_CHECKBOX && kind != DialogItem::KIND_RADIO) || item->GetID() != id ||
            item->GetSubID() != subId)
            continue;
        item->SetState(on);
        if (kind == DialogItem::KIND_CHECKBOX) {
            // Setting a check box by code commits the value; toggling it through Set would invert it.
            item->SetSavedState(on);
            item->SetDirty();
            RepaintAll(nullptr);
        } else if (on) {
            // Gets the whole item list, since selecting one radio button concerns the others of
            // its group as well.
            item->Set(_items, true);
        } else {
            item->SetSavedState(false);
        }
        return;
    }
}

void CastMemberDialog::UpdateCheckbox(int id, bool on) { UpdateRadioButton(id, 0, on); }

// Compares with the cast's dialog slot. Keys are taken and items are painted highlighted only
// while this holds.
bool CastMemberDialog::IsCurrentDialog()
{
    return _cast && _cast->GetDialog() == static_cast<CastMember*>(this);
}

// Arrows and slider stay in _items while the list is too short to scroll. MouseDown asks here, so
// that a click on one of them reaches whatever lies beneath. CheckArrows keeps the three flags.
bool CastMemberDialog::ScrollElementOff(const DialogItem* item) const
{
    if (!item)
        return false;
    return (item == _upArrowItem && !_upArrowShown) || (item == _downArrowItem && !_downArrowShown) ||
           (item == _sliderItem && !_sliderShown);
}

// The Add methods for text, check boxes and radio buttons use this as their last step and drop an
// item that fails it, so their callers must be ready for null.
bool CastMemberDialog::ValidateText(DialogItem* item) { return item && !item->GetText().empty() && item->GetFont(); }

// ---------------------------------------------------------------- adding items

DialogItem* CastMemberDialog::Append(DialogItem* item)
{
    if (item)
        _items.push_back(item);
    return item;
}

// Deletes the item through the normal removal, which also clears the pointers to it. Null is
// returned so that a caller can pass the result on in one expression.
DialogItem* CastMemberDialog::Drop(DialogItem* item)
{
    RemoveElementFromItems(item);
    return nullptr;
}

DialogItem* CastMemberDialog::AddTextItem(int kind, const std::u16string& text, int x, int y, int id,
                                          const Color& color, Font* font, int justification, int width)
{
    DialogItem* item = Append(new DialogItem(this, kind, x, y, id, justification, width, false, 0, 2));
    // An empty text becomes one blank, because ValidateText would drop the item otherwise. A label
    // can thus be added empty and get its text later.
    item->SetTextProperties(text.empty() ? std::u16string(u" ") : text, font, color, _textShadowDepth);
    return ValidateText(item) ? item : Drop(item);
}

DialogItem* CastMemberDialog::AddText(const std::u16string& text, int x, int y, int id, const Color& color, Font* font,
                                      int justification, int width)
{
    return AddTextItem(DialogItem::KIND_TEXT, text, x, y, id, color, font, justification, width);
}

DialogItem* CastMemberDialog::AddText(const std::u16string& text, int x, int y, int id, const Color& color, Font* font)
{
    return AddText(text, x, y, id, color, font, 0, 0);
}

DialogItem* CastMemberDialog::AddText(const std::u16string& text, int x, int y)
{
    return AddText(text, x, y, 0, _foreColor, _textFont, 1, 0);
}

DialogItem* CastMemberDialog::AddText(const std::u16string& text, int x, int y, int justification, int width)
{
    return AddText(text, x, y, 0, _foreColor, _textFont, justification, width);
}

DialogItem* CastMemberDialog::AddText(const std::u16string& text, int y)
{
    return AddText(text, -1, y, 0, _foreColor, _textFont, 1, 0);
}

DialogItem* CastMemberDialog::AddText(const std::u16string& text, int y, int justification, int width)
{
    return AddText(text, -1, y, 0, _foreColor, _textFont, justification, width);
}

DialogItem* CastMemberDialog::AddClickableText(const std::u16string& text, int x, int y, const Color& color,
                                               Font* font, int justification, int width, int id)
{
    // The font may be shared (a registered one): it gets back the style it had.
    TTF_Font* face = font ? font->GetTTF() : nullptr;
    const int style = face ? TTF_GetFontStyle(face) : TTF_STYLE_NORMAL;
    if (face)
        TTF_SetFontStyle(face, TTF_STYLE_UNDERLINE);
    DialogItem* item = AddTextItem(DialogItem::KIND_CLICKABLE_TEXT, text, x, y, id, color, font, justification, width);
    if (face)
        TTF_SetFontStyle(face, style);
    return item;
}

DialogItem* CastMemberDialog::AddClickableText(const std::u16string& text, int x, int y, const Color& color,
                                               Font* font, int id)
{
    return AddClickableText(text, x, y, color, font, 0, 0, id);
}

DialogItem* CastMemberDialog::AddTextBox(const std::u16string& text, int x, int y, const Color& color, Font* font,
                                         int justification, Dimension size, int verticalJustification, int id)
{
    // Unlike AddTextItem, an empty text gives no item here rather than a blank one.
    if (text.empty())
        return nullptr;
    DialogItem* item = Append(new DialogItem(this, DialogItem::KIND_TEXT_BOX, x, y, id, justification, size.width,
                                             false, size.height, verticalJustification));
    item->SetTextProperties(text, font, color, _textShadowDepth);
    return ValidateText(item) ? item : Drop(item);
}

DialogItem* CastMemberDialog::AddCheckBox(const std::u16string& text, int x, int y, int id, bool checked, int indent,
                                          const Color& color, Font* font, bool immediate, Image* image,
                                          int textYOffset)
{
    // The image of the look goes before the one passed in. With neither there is nothing to draw,
    // and no item is made.
    Image* shown = _checkBoxImage ? _checkBoxImage : image;
    if (!shown)
        return nullptr;
    SetTransparency(shown);
    // The image is read as a strip of 4 frames across and 1 down, as for radio buttons and
    // standard buttons.
    DialogItem* item = Append(new DialogItem(this, DialogItem::KIND_CHECKBOX, x, y, id, 4, immediate, 1));
    item->SetState(checked);
    // Starts equal to the shown state, so that cancelling before any commit brings back the
    // initial setting.
    item->SetSavedState(checked);
    item->SetIndent(indent);
    item->SetTextYOffset(textYOffset);
    item->SetImage(shown);
    item->SetTextProperties(text, font, color, _textShadowDepth);
    return ValidateText(item) ? item : Drop(item);
}

DialogItem* CastMemberDialog::AddCheckBox(const std::u16string& text, int x, int y, int id, bool checked, int indent,
                                          bool immediate, Image* image)
{
    return AddCheckBox(text, x, y, id, checked, indent, _foreColor, _textFont, immediate, image, 0);
}

DialogItem* CastMemberDialog::AddRadioButton(const std::u16string& text, int x, int y, int id, int subId,
                                             bool selected, const Color& color, Font* font, bool immediate,
                                             Image* image)
{
    Image* shown = _radioImage ? _radioImage : image;
    if (!shown)
        return nullptr;
    SetTransparency(shown);
    DialogItem* item = Append(new DialogItem(this, DialogItem::KIND_RADIO, x, y, id, 4, immediate, 1));
    item->SetSubID(subId);
    item->SetImage(shown);
    item->SetTextProperties(text, font, color, _textShadowDepth);
    // Tested before the selection is made, so a button that is dropped has not yet touched its
    // group or _activeRadioValue.
    if (!ValidateText(item))
        return Drop(item);
    if (selected) {
        _activeRadioValue = subId;
        item->Set(_items, true);
    } else {
        item->SetSavedState(false);
    }
    return item;
}

DialogItem* CastMemberDialog::AddRadioButton(const std::u16string& text, int x, int y, int id, int subId,
                                             bool selected, bool immediate)
{
    return AddRadioButton(text, x, y, id, subId, selected, _foreColor, _textFont, immediate, nullptr);
}

// There is no ValidateText here: a line has neither text nor font and would be dropped.
DialogItem* CastMemberDialog::AddLine(int x, int y, int width, int height, const Color& color, int thickness)
{
    DialogItem* item = Append(new DialogItem(this, DialogItem::KIND_LINE, x, y, -1, 0, 0, false, 0, 2));
    item->SetRectSize(width, height);
    item->SetLineThickness(thickness);
    Color c = color;
    item->SetTextProperties(std::u16string(), nullptr, c, 0);
    return item;
}

DialogItem* CastMemberDialog::AddLine(int x, int y, int width, int height)
{
    return AddLine(x, y, width, height, Color(255, 255, 255, 255), -1);
}

// The caller keeps the image and must not delete it while the item lives, unless it hands it over
// with SetMustDestroyImage, as the form that loads a file does.
DialogItem* CastMemberDialog::AddImage(Image* image, int x, int y, int framesAcross, int frameColumn,
                                       bool transparent, int id, int framesDown, int frameRow)
{
    if (!image)
        return nullptr;
    DialogItem* item =
        Append(new DialogItem(this, DialogItem::KIND_IMAGE, x, y, id, framesAcross, false, framesDown));
    item->SetImage(image);
    if (framesAcross > 1)
        item->SetFrame(frameColumn, frameRow);
    if (transparent)
        SetTransparency(image);
    return item;
}

DialogItem* CastMemberDialog::AddImage(const std::u16string& file, int x, int y, int framesAcross, int frameColumn,
                                       bool, int id, int framesDown, int frameRow)
{
    auto* image = new Image(file, nullptr);
    DialogItem* item = AddImage(image, x, y, framesAcross, frameColumn, true, id, framesDown, frameRow);
    // The image was made here, so the item takes over its deletion. No null test is needed,
    // because AddImage only returns null for a null image.
    item->SetMustDestroyImage(true);
    return item;
}

// Counts from 1 while frames count from 0: n = 2 shows frame 1 of the three-frame icon strip. The
// icon image must be set before, by the look or by InitIcon.
DialogItem* CastMemberDialog::AddIcon(int n)
{
    if (n < 1)
        return nullptr;
    DialogItem* item = Append(new DialogItem(this, DialogItem::KIND_ICON, 10, 10, -1, 3, false, 1));
    item->SetImage(_iconImage);
    item->SetFrame(n - 1, 0);
    return item;
}

// Takes over the item it is given: without an image that has a canvas it deletes the item before
// any list knows it. Otherwise the item goes into _items, which owns it, and into _buttons, which
// only refers to it.
DialogItem* CastMemberDialog::DoAddButton(DialogItem* item, Image* image, int exitCode, int framesAcross)
{
    if (!item || !image || !image->GetCanvas()) {
        delete item;
        return nullptr;
    }
    item->SetFramesAcross(framesAcross);
    item->SetImage(image);
    item->SetExit(exitCode);
    SetTransparency(image);
    _items.push_back(item);
    _buttons.push_back(item);
    return item;
}

DialogItem* CastMemberDialog::AddButton(Image* image, int x, int y, int id, int exitCode)
{
    return DoAddButton(new DialogItem(this, DialogItem::KIND_BUTTON, x, y, id, 4, false, 1), image, exitCode, 4);
}

DialogItem* CastMemberDialog::AddButton(const std::u16string& file, int x, int y, int id, int exitCode)
{
    auto* image = new Image(file, nullptr);
    DialogItem* item = AddButton(image, x, y, id, exitCode);
    // The button was refused, so nothing has taken over the image and it must be deleted here.
    if (!item) {
        delete image;
        return nullptr;
    }
    item->SetMustDestroyImage(true);
    return item;
}

DialogItem* CastMemberDialog::AddCustomButton(Image* image, int x, int y, int id, int frames, int exitCode)
{
    return DoAddButton(new DialogItem(this, DialogItem::KIND_CUSTOM_BUTTON, x, y, id, frames, false, 1), image,
                       exitCode, frames);
}

DialogItem* CastMemberDialog::AddCustomButton(const std::u16string& file, int x, int y, int id, int frames,
                                              int exitCode)
{
    auto* image = new Image(file, nullptr);
    DialogItem* item = AddCustomButton(image, x, y, id, frames, exitCode);
    if (!item) {
        delete image;
        return nullptr;
    }
    item->SetMustDestroyImage(true);
    return item;
}

DialogItem* CastMemberDialog::AddTextInput(const std::u16string& text, int x, int y, int width, int height, int id,
                                           Font* font, const Color& textColor, const Color& backColor, int maxChars,
                                           bool alphaNumericOnly, unsigned short mask)
{
    // Without a font nothing could be typed or shown: no input at all.
    if (!font)
        return nullptr;
    Color back = backColor;
    auto* item =
        new DialogItem(this, DialogItem::KIND_TEXT_INPUT, x, y, id, 1, width, height, back, maxChars, true);
    _items.push_back(item);
    item->SetAlphaNumericOnly(alphaNumericOnly);
    item->SetCaret(false);
    item->SetMaskChar(static_cast<char16_t>(mask));
    item->SetTextProperties(text, font, textColor, _textShadowDepth);
    _textInputs.push_back(item);
    // The first input added gets the keys. Tab and a click on another input move the focus later.
    if (!_focusedInput)
        _focusedInput = item;
    return item;
}

DialogItem* CastMemberDialog::AddListBox(const std::vector<std::u16string>& entries, int selected, int x, int y,
                                         int width, int height, int id, Font* font, const Color& textColor,
                                         const Color& backColor, const Color& highlightColor, int buttonWidth)
{
    // Without a font no line could be measured or shown: no list box, and none is remembered.
    if (!font)
        return nullptr;
    Color back = backColor;
    auto* item = new DialogItem(this, DialogItem::KIND_LIST_BOX, x, y, id, 1, width, height, back, 0, true);
    _items.push_back(item);
    // There is one such role, so with several list boxes CheckArrows follows the one added last.
    _listBoxItem = item;
    // The blank only serves to hand over font and color. The lines come from the entries set next.
    item->SetTextProperties(u" ", font, textColor, _textShadowDepth);
    item->SetListBoxEntries(entries);
    item->SetListBoxIndex(selected);
    item->SetListBoxHilightCol(highlightColor);
    item->SetButtonColumnWidth(buttonWidth);
    return item;
}

DialogItem* CastMemberDialog::AddSlider(Image* track, Image* secondTrack, Image* knob, int value, bool horizontal,
                                        int inset, int x, int y, int id)
{
    DialogItem* item = Append(new DialogItem(this, DialogItem::KIND_SLIDER, x, y, id, 1, true, 1));
    item->SetImage(track);
    item->SetSliderImages(secondTrack, knob);
    item->SetSliderValue(value);
    item->SetHorizontal(horizontal);
    item->SetKnobInset(inset);
    return item;
}

DialogItem* CastMemberDialog::AddSlider(const std::u16string& track, const std::u16string& secondTrack,
                                        const std::u16string& knob, int value, bool horizontal, int inset, int x,
                                        int y, int id)
{
    Image* images[3] = {new Image(track, nullptr), new Image(secondTrack, nullptr), new Image(knob, nullptr)};
    for (Image* image : images)
        SetTransparency(image);
    DialogItem* item = AddSlider(images[0], images[1], images[2], value, horizontal, inset, x, y, id);
    item->SetMustDestroyImage(true);
    return item;
}

// Makes one control for each key of the section whose value names a control. The result is the
// number of keys, including those that gave no control, so it must not be taken for the number of
// controls added.
int CastMemberDialog::AddControlsFromConfig(ConfigFile* config, const std::u16string& section)
{
    if (!config)
        return 0;
    std::vector<std::u16string> keys = config->GetKeysInSection(section);
    if (_sortControls)
        std::sort(keys.begin(), keys.end());
    for (const std::u16string& key : keys) {
        const std::u16string name = config->Value(section, key, u"_end_");
        Control* control = Control::CreateControlFromConfig(config, name);
        if (!control)
            continue;
        control->Load(config, name);
        control->AddTo(this);
        // From here the dialog owns the control, and Clear deletes it after the items.
        _controls.push_back(control);
    }
    // Comes after the loop, because a button control can only name its item once AddTo has run.
    SetKeyEquivalentsFromConfig();
    return static_cast<int>(keys.size());
}

// Looks at the controls of all sections loaded so far. When several buttons claim Enter or Esc,
// the last one in load order gets it.
void CastMemberDialog::SetKeyEquivalentsFromConfig()
{
    for (Control* control : _controls) {
        if (!control || control->GetType() != Control::TYPE_BUTTON)
            continue;
        auto* button = static_cast<ControlButton*>(control);
        if (button->GetEsc())
            SetEscKeyItem(button->GetItem());
        if (button->GetEnter())
            SetEnterKeyItem(button->GetItem());
    }
}

// ---------------------------------------------------------------- removing items

void CastMemberDialog::ForgetItem(DialogItem* item)
{
    auto drop = [item](std::vector<DialogItem*>& list) { list.erase(std::remove(list.begin(), list.end(), item), list.end()); };
    drop(_buttons);
    drop(_textInputs);
    DialogItem** roles[] = {&_pressedItem, &_okItem, &_secondItem, &_focusedInput, &_enterItem,
                            &_escItem, &_upArrowItem, &_downArrowItem, &_sliderItem, &_listBoxItem};
    for (DialogItem** role : roles) {
        if (*role == item)
            *role = nullptr;
    }
    for (Control* control : _controls) {
        if (control && control->GetItem() == item)
            control->ForgetItem(item);
    }
}

// Deletes an item of this dialog. The pointer is looked up before it is used, so null or an item
// that is not in the list is left alone.
void CastMemberDialog::RemoveElementFromItems(DialogItem* item)
{
    auto it = std::find(_items.begin(), _items.end(), item);
    if (it == _items.end())
        return;
    _items.erase(it);
    // Nothing may keep pointing at it.
    ForgetItem(item);
    delete item;
    RepaintAll(nullptr);
}

// The item stays in _items: it is still painted, still takes clicks and is still owned by the
// dialog.
void CastMemberDialog::RemoveElementFromButtons(DialogItem* item)
{
    _buttons.erase(std::remove(_buttons.begin(), _buttons.end(), item), _buttons.end());
}

void CastMemberDialog::ChangeToOKButton()
{
    if (_okItem)
        RemoveElementFromItems(_okItem);
    Repaint();
}

// ---------------------------------------------------------------- showing

void CastMemberDialog::JoinScreenCast()
{
    Cast* target = _cast;
    if (auto* manager = dynamic_cast<AnimationManager*>(_screenManager)) {
        if (Cast* current = manager->GetCast())
            target = current;
    }
    // Joining the cast it is in already would only take its roles there (the dialog slot) away.
    if (target && target != _cast)
        SetCast(target);
}

// On false x and y are left as they were, so the caller must not use them.
bool CastMemberDialog::LastMousePosition(int& x, int& y)
{
    auto* manager = dynamic_cast<AnimationManager*>(_cast ? _cast->GetAnimationManager() : _screenManager);
    if (!manager)
        return false;
    x = manager->GetLastMouseX();
    y = manager->GetLastMouseY();
    return true;
}

// Undoes what an earlier showing left behind: the dialog slot, the spent fade time, alpha and
// blocked input. Without a cast it refuses, and Show then does nothing.
bool CastMemberDialog::PreShow()
{
    if (!_cast)
        return false;
    if (IsCurrentDialog())
        _cast->AttachDialog(nullptr, false, false);
    _fadeOutTime = _configuredFadeOutTime;
    _modeless = _modelessBeforeShow;
    SetAlpha(255);
    AllowInput(true);
    // Must be false before Show calls FadeIn, which returns at once while a closing fade is marked
    // as running.
    _fadingOutToDetach = false;
    _hideAfterFade = false;
    _hasButtons = false;
    return true;
}

bool CastMemberDialog::AttachDialog(bool child)
{
    if (!_cast)
        return false;
    _detached = false;
    return _cast->AttachDialog(this, _modeless, child);
}

// Adds the standard buttons, measures the items, places the buttons, prepares the canvas and only
// then attaches the dialog and starts the fade. Does nothing while the dialog is shown already. If
// the cast refuses the dialog, _shown stays false and Paint draws nothing to the screen.
void CastMemberDialog::Show(int standardButtons, int autoCloseMs, int x, int y, bool child)
{
    if (_shown || !PreShow())
        return;
    _autoCloseTime = autoCloseMs;
    _standardButtons = standardButtons;
    // The value 2 gives a single OK button that also answers Esc. Any other value except 0 gives
    // two buttons, the Cancel image first, so that it ends up at the right edge. The ids matter at
    // closing: 1 commits the items, 2 restores them.
    if (standardButtons == 2) {
        _secondItem = AddButton(_okImage, -1, -1, 1, 1);
        _escItem = _secondItem;
    } else if (standardButtons != 0) {
        _secondItem = AddButton(_cancelImage, -1, -1, 2, 2);
        _okItem = AddButton(_okImage, -1, -1, 1, 1);
    }

    int W = 0, H = 0;
    for (DialogItem* item : _items) {
        int w, h;
        const bool boxed = item->GetKind() == DialogItem::KIND_TEXT_INPUT || item->GetKind() == DialogItem::KIND_LIST_BOX;
        if (boxed) {
            // The text of an input or a list box lies inside its box: the box counts, whatever the text.
            w = item->GetBoxSize().width;
            h = item->GetBoxSize().height;
        } else if (!item->GetText().empty()) {
            Font* font = item->GetFont();
            const Dimension size = font && font->IsOpen() ? font->TextDim(item->GetText()) : Dimension(0, 0);
            w = size.width + (item->GetImage() ? kButtonBand : 0);
            h = size.height;
        } else if (item->GetKind() == DialogItem::KIND_BUTTON && !_hasButtons) {
            // Only the first button adds a row below the content; the others share it. With
            // content 120 high and a button 30 high, H becomes 120 + 30 + 17 = 167, and the
            // button, placed at 167 - 30 = 137, lies 17 below the content.
            H += item->GetFrameHeight() + kButtonBand;
            _hasButtons = true;
            w = h = 0;
        } else {
            w = item->GetFrameWidth();
            h = item->GetFrameHeight();
        }
        W = std::max(W, item->GetX() + w);
        H = std::max(H, item->GetY() + h);
    }
    W = std::min(W, kMaxShowW);
    H = std::min(H, kMaxShowH);
    W += kShowExtraW;
    if (_hasButtons) {
        bool first = true;
        int bx = 0, by = 0;
        for (DialogItem* item : _items) {
            if (item->GetKind() != DialogItem::KIND_BUTTON)
                continue;
            const int fw = item->GetFrameWidth(), fh = item->GetFrameHeight();
            W = std::max(W, fw + 14);
            W = std::max(W, 2 * fw + 21);
            if (first) {
                // The row is filled from right to left in list order. With W = 320 and buttons 80
                // wide, the first stands at 320 - 80 - 15 = 225 and the next at 225 - 80 - 7 =
                // 138.
                bx = W - fw - kButtonRightGap;
                by = H - fh;
                first = false;
            } else {
                bx = bx - fw - kButtonGap;
            }
            // Applies to each item of KIND_BUTTON, whatever place it was added at. A button that
            // must keep its own place has to be a custom button.
            item->Move(bx, by);
        }
    }
    SetDimensions(W, H);
    // A canvas made before Show is kept with its own size, even where the measured size differs.
    if (!_canvas)
        CreateCanvas(W, H);
    InitCanvas();

    // Shown in the screen manager's current cast, and attached there.
    JoinScreenCast();
    if (AttachDialog(child)) {
        if (child)
            SetPriority(-1);
        // Only the pair -1, -1 means centered. With one of them set, both are used as they are.
        if (x == -1 && y == -1)
            Center();
        else
            Move(x, y, true);
        _shown = true;
        if (_fadeInTime < 1) {
            SetAlpha(255);
        } else {
            // The dialog starts invisible, so that it does not flash at full alpha before the
            // first step of the fade.
            SetAlpha(0);
            FadeIn(_fadeInAlpha, static_cast<unsigned>(_fadeInTime), nullptr);
        }
        if (!_visible && W > 0 && H > 0 && _cast) {
            CastMember::Show();
            Repaint();
        }
    }
    _moveOnShowPending = true;
    _neverShown = false;
}

// Puts the dialog in the middle plus the process-wide offset, then limits it to the screen. With a
// screen 800 wide, a dialog 300 wide goes to 250; an offset of 300 would give 550, which is cut to
// 500. A dialog 1000 wide ends at -200: its right edge stays visible and its left is cut off.
void CastMemberDialog::Center()
{
    const int SW = _cast ? _cast->ScreenWidth() : Rectangle::GetScreenW();
    const int SH = _cast ? _cast->ScreenHeight() : Rectangle::GetScreenH();
    const int w = GetW(), h = GetH();
    int x = std::max(0, (SW - w) / 2 + g_centerOffsetX);
    if (x + w >= SW)
        x = SW - w;
    int y = std::max(0, (SH - h) / 2 + g_centerOffsetY);
    if (y + h >= SH)
        y = SH - h;
    if (WideScreenMode::Letterboxed()) {
        // Taken off after the limits were applied, so the final position may be negative.
        x -= WideScreenMode::OffsetX();
        y -= WideScreenMode::OffsetY();
    }
    Move(x, y, true);
}

void CastMemberDialog::PinAdjust(int left, int right, int top, int bottom, int header, int footer)
{
    for (DialogItem* item : _items)
        item->PinAdjust(left, right, top, bottom, header, footer);
}

void CastMemberDialog::PinAdjust(int margin, int header, int footer)
{
    for (DialogItem* item : _items)
        item->PinAdjust(margin, header, footer);
}

// ---------------------------------------------------------------- canvas

Canvas* CastMemberDialog::CreateCanvas(int w, int h)
{
    delete _canvas;
    _canvas = nullptr;
    if (_scaledSurface) {
        _scaledSurface.reset();
        RefactorDropShadow();
    }
    if ((w == 0 || h == 0) && _backgroundImage) {
        w = _backgroundImage->GetW();
        h = _backgroundImage->GetH();
    }
    if (g_alphaBlendedBackgrounds)
        _canvas = new Canvas(w, h, Canvas::PerPixelFormat());
    else
        _canvas = new Canvas(w, h, GetSWPixelFormat());
    _canvas->SetName(u"CastMemberDialog Canvas");
    _angle = 0.0f;
    SetUnscaled();
    _sourceRect.Set(0, 0, static_cast<short>(_canvas->GetW()), static_cast<short>(_canvas->GetH()));
    return _canvas;
}

void CastMemberDialog::InitCanvas()
{
    if (!_canvas)
        return;
    UpdateBackground();
    if (_transparentBackground) {
        if (_transparentColor)
            _canvas->UseTransparency(*_transparentColor, false);
        else
            _canvas->UseTransparency(true, false);
    }
    if (_transparentColor) {
        _canvas->Clear(*_transparentColor);
        // What the background showed is drawn again at the next paint.
        _fullUpdatePending = true;
    }
    // The items' pictures were on the canvas that has just been drawn over, so each has to paint
    // itself again.
    SetMembersDirty();
}

// Draws background, overlay and borders in that order, over everything on the canvas, the items
// included. Whoever calls it must see to it that the items are painted again.
void CastMemberDialog::UpdateBackground()
{
    if (!_canvas)
        return;
    const int W = _canvas->GetW(), H = _canvas->GetH();
    // Both sizes must be above 0, or the loops below would never advance. A canvas 250 wide and an
    // image 100 wide give tiles at 0, 100 and 200, the last one cut by the canvas edge.
    if (_backgroundImage && _backgroundImage->GetW() > 0 && _backgroundImage->GetH() > 0) {
        for (int x = 0; x < W; x += _backgroundImage->GetW())
            for (int y = 0; y < H; y += _backgroundImage->GetH())
                _backgroundImage->Blit(_canvas, x, y);
    }
    if (_overlayImage)
        _overlayImage->Blit(_canvas, _overlayPosition.x, _overlayPosition.y);
    _canvas->AddDirtyRect(0, 0, static_cast<short>(W), static_cast<short>(H), true);
    _canvas->UpdateRects();
    // One ring for each unit of width, each one pixel further in. On a canvas of 200 x 100 with
    // width 2, the rings are 200 x 100 at 0 and 198 x 98 at 1, and the inner border follows with
    // 196 x 96 at 2.
    for (int i = 0; i < _borderWidth; ++i)
        _canvas->DrawRect(Rectangle(static_cast<short>(i), static_cast<short>(i), static_cast<short>(W - 2 * i),
                                    static_cast<short>(H - 2 * i)),
                          _borderColor);
    const int b = _borderWidth;
    _canvas->DrawRect(Rectangle(static_cast<short>(b), static_cast<short>(b), static_cast<short>(W - 2 * b),
                                static_cast<short>(H - 2 * b)),
                      _innerBorderColor);
}

void CastMemberDialog::SetMembersDirty()
{
    for (DialogItem* item : _items)
        item->SetDirty();
}

// The rectangle is in dialog coordinates: 10, 20 in a dialog at 100, 50 becomes 110, 70 on the
// screen. It only limits what the screen shows anew; the canvas is redrawn as a whole at the next
// Paint in either case.
void CastMemberDialog::RepaintAll(Rectangle* rect)
{
    _fullUpdatePending = true;
    if (!rect) {
        Repaint();
        return;
    }
    auto moved = std::make_unique<Rectangle>(*rect);
    moved->Offset(GetX(), GetY());
    if (_cast && moved->OnScreen())
        _cast->AddDirtyRect(moved, false);
}

// Makes the shadow when a paint first needs it and keeps it until RefactorDropShadow deletes it.
void CastMemberDialog::CheckDropShadow()
{
    if (!_canvas || (_shadowDX == 0 && _shadowDY == 0))
        return;
    if (!AppServices::DialogDropShadowsOn() || _canvas->GetDropShadow())
        return;
    Color color = _shadowColor;
    // The shadow fades with the dialog: a shadow alpha of 128 at a dialog alpha of 127 gives 128 *
    // 127 / 255 = 63.
    _canvas->CreateDropShadow(color, std::min(255, std::max(0, _shadowAlpha * _alpha / 255)));
}

// ---------------------------------------------------------------- painting

void CastMemberDialog::ShowLateChange(Canvas* target, const Rectangle& area)
{
    // An item changed after this frame's step: its area reaches the screen in the next frame
    // unless this frame repaints it already.
    if (!_cast || area.IsEmpty())
        return;
    Rectangle onScreen(area);
    onScreen.Offset(GetX(), GetY());
    for (auto& r : target->GetDirtyRects()) {
        if (r->x <= onScreen.x && r->y <= onScreen.y && r->x + r->width >= onScreen.x + onScreen.width &&
            r->y + r->height >= onScreen.y + onScreen.height)
            return;
    }
    auto moved = std::make_unique<Rectangle>(onScreen);
    if (moved->OnScreen())
        _cast->AddDirtyRect(moved, false);
}

// Works in two stages: dirty items are painted onto the dialog's canvas, then the canvas, or its
// scaled picture, goes to the target. A pending full update is done first, as it covers the items.
void CastMemberDialog::Paint(Canvas* target, Rectangle* clip)
{
    if (_fullUpdatePending) {
        _fullUpdatePending = false;
        UpdateBackground();
        SetMembersDirty();
    }
    if (!_shown || !_canvas || !target || !target->GetSurface() || !_canvas->GetSurface())
        return;
    SDL_Surface* dst = target->GetSurface();
    const Rectangle savedClip = target->GetClipRect();
    // The early return stands before this line, so from here on the old clip is always put back at
    // the end.
    target->SetClipRect(clip);
    CheckDropShadow();
    if (ShowDropShadow()) {
        if (SDL_Surface* shadow = _canvas->GetDropShadow()) {
            const Rectangle& scaled = GetScaledRect();
            SDL_Rect src = {0, 0, static_cast<Uint16>(shadow->w), static_cast<Uint16>(shadow->h)};
            // The shadow's distance shrinks and grows with the dialog: 8 at a scale of 0.5 becomes
            // 4. It is drawn before the picture, which then covers it.
            SDL_Rect to = {static_cast<Sint16>(scaled.x + static_cast<int>(_shadowDX * _scaleX)),
                           static_cast<Sint16>(scaled.y + static_cast<int>(_shadowDY * _scaleY)), 0, 0};
            WideScreenBlitSurface(shadow, &src, dst, &to);
        }
    }

    const bool highlight = IsCurrentDialog();
    bool painted = false;
    for (DialogItem* item : _items) {
        if (item->Paint(_canvas, 0, 0, highlight)) {
            painted = true;
            Rectangle area = item->GetPaintRect();
            _canvas->AddDirtyRect(area.x, area.y, area.width, area.height, true);
            // Needed only with a focused input, because Animate then marks just the changed items
            // instead of the whole dialog.
            if (_focusedInput)
                ShowLateChange(target, item->GetPaintedArea());
        }
    }
    _canvas->UpdateRects();

    if ((painted || _overlayChanged) && _scaledSurface && !ScaleIsFullSize())
        SetScale(_scaleX, _scaleY);
    _overlayChanged = false;

    if (ScaleIsFullSize() || !_scaledSurface) {
        SDL_Rect src = {0, 0, static_cast<Uint16>(_canvas->GetW()), static_cast<Uint16>(_canvas->GetH())};
        SDL_Rect to = {static_cast<Sint16>(_rect.x), static_cast<Sint16>(_rect.y), 0, 0};
        WideScreenBlitSurface(_canvas->GetSurface(), &src, dst, &to);
    } else {
        const Rectangle& scaled = GetScaledRect();
        SDL_Surface* picture = _scaledSurface.get();
        // The canvas got its alpha in SetAlpha, but the scaled picture is a surface of its own and
        // needs it set here.
        SDL_SetAlpha(picture, SDL_SRCALPHA, static_cast<Uint8>(_alpha));
        SDL_Rect src = {0, 0, static_cast<Uint16>(picture->w), static_cast<Uint16>(picture->h)};
        SDL_Rect to = {scaled.x, scaled.y, 0, 0};
        WideScreenBlitSurface(picture, &src, dst, &to);
    }
    target->SetClipRect(savedClip);
}

// ---------------------------------------------------------------- scaled geometry

SDL_Surface* CastMemberDialog::CreateScaledSurface(float angle, float sx, float sy, bool smooth)
{
    return _canvas ? _canvas->SuperZoomSurface(angle, sx, sy, smooth) : nullptr;
}

int CastMemberDialog::GetScaledWidth()
{
    if (_scaledSurface)
        return _scaledSurface->w;
    return _canvas ? _canvas->GetW() : 0;
}

int CastMemberDialog::GetScaledHeight()
{
    if (_scaledSurface)
        return _scaledSurface->h;
    return _canvas ? _canvas->GetH() : 0;
}

// Scaling keeps the center in place. A canvas 200 wide at x = 100 scaled to 100 gives 100 + (200 -
// 100) / 2 = 150; scaled to 300 it gives 100 - 50 = 50.
int CastMemberDialog::GetScaledX() { return _rect.x + ((_canvas ? _canvas->GetW() : 0) - GetScaledWidth()) / 2; }
int CastMemberDialog::GetScaledY() { return _rect.y + ((_canvas ? _canvas->GetH() : 0) - GetScaledHeight()) / 2; }

// At full size this is the dialog's own rectangle, not a copy, so a caller must not write to it.
// Otherwise it is a shared member that the next call fills again.
Rectangle& CastMemberDialog::GetScaledRect()
{
    if (ScaleIsFullSize())
        return _rect;
    _scaledRect.Set(static_cast<short>(GetScaledX()), static_cast<short>(GetScaledY()),
                    static_cast<short>(GetScaledWidth()), static_cast<short>(GetScaledHeight()));
    return _scaledRect;
}

// Must run whenever the scaled surface or the alpha changes, because the shadow is made from that
// picture and the canvas keeps a plain pointer to it. The pointer is null for an unscaled dialog.
// CheckDropShadow builds the new shadow at the next Paint.
void CastMemberDialog::RefactorDropShadow()
{
    if (!_canvas)
        return;
    _canvas->DeleteDropShadow();
    _canvas->SetDropShadowSourceSurface(_scaledSurface.get());
}

// Takes screen coordinates. Without per-pixel accuracy the rectangle decides alone. With it, a
// pixel counts when its alpha is above 0, or when it differs from the color key on a surface
// without an alpha channel; a surface with neither counts everywhere.
bool CastMemberDialog::OnPixel(int x, int y)
{
    if (!_canvas || !_canvas->GetSurface())
        return false;
    SDL_Surface* surface;
    int px, py;
    if (_scaledSurface) {
        const Rectangle& scaled = GetScaledRect();
        if (!scaled.Contains(static_cast<short>(x), static_cast<short>(y)))
            return false;
        surface = _scaledSurface.get();
        px = x - scaled.x;
        py = y - scaled.y;
    } else {
        if (!_rect.Contains(static_cast<short>(x), static_cast<short>(y)))
            return false;
        surface = _canvas->GetSurface();
        px = x - _rect.x;
        py = y - _rect.y;
    }
    if (!_perPixelAccuracy)
        return true;
    // The rectangle can be larger than the surface behind it, so the point is tested again before
    // a pixel is read.
    if (px < 0 || py < 0 || px >= surface->w || py >= surface->h)
        return false;
    if (surface->format->Amask)
        return Canvas::GetPixel(surface, px, py).GetA() > 0;
    if (surface->flags & SDL_SRCCOLORKEY) {
        Color pixel = Canvas::GetPixel(surface, px, py);
        Uint8 r, g, b;
        SDL_GetRGB(surface->format->colorkey, surface->format, &r, &g, &b);
        return pixel.GetR() != r || pixel.GetG() != g || pixel.GetB() != b;
    }
    return true;
}

// ---------------------------------------------------------------- alpha and fades

void CastMemberDialog::SetAlpha(int alpha)
{
    // The alpha it has, already on its picture: the screen shows it as it is (the shadow is still
    // made again from the picture).
    if (alpha >= 0 && LimitAlpha(alpha) == _alpha && (!_canvas || _canvas->GetAlpha() == _alpha)) {
        RefactorDropShadow();
        return;
    }
    // A negative value keeps the present alpha and only puts it on the canvas again. OnAlpha gets
    // the value before it was limited.
    if (alpha >= 0) {
        _alpha = LimitAlpha(alpha);
        OnAlpha(alpha);
    }
    if (_canvas)
        _canvas->SetAlpha(_alpha);
    RefactorDropShadow();
    Repaint();
}

void CastMemberDialog::FadeIn(int alpha, unsigned ms, CueListener* listener)
{
    // A closing fade must run to its end, because Cue finishes the detach only when alpha has
    // reached 0. Another fade in its place would leave the dialog attached but deaf to input.
    if (_fadingOutToDetach)
        return;
    CastMember::FadeIn(alpha, ms, listener);
    if (_shiftFirstFade) {
        _shiftFirstFade = false;
        // A dialog not stepped since it was made still reads its creation time: its first fade
        // starts now, not when it was made (it would be over before it showed). A dialog that
        // was stepped reads the time already and starts now as well.
        const unsigned now = _cast ? _cast->GetCurTime() : _curTime;
        if (now > _fadeStart)
            _fadeStart = now;
        _creationTime = 0;
    }
}

void CastMemberDialog::FadeOut(int alpha, unsigned ms, CueListener* listener)
{
    if (_fadingOutToDetach)
        return;
    CastMember::FadeOut(alpha, ms, listener);
}

void CastMemberDialog::FadeShow(int alpha, unsigned ms, CueListener* listener)
{
    if (_fadingOutToDetach)
        return;
    if (!_visible) {
        SetAlpha(0);
        CastMember::Show();
    }
    FadeIn(alpha, ms, listener);
}

void CastMemberDialog::FadeHide(unsigned ms, CueListener* listener)
{
    if (_fadingOutToDetach || !_visible)
        return;
    CastMember::FadeHide(ms, listener);
}

// ---------------------------------------------------------------- reports

void CastMemberDialog::ReportButtonClicked(DialogListener* outside, int itemId, int ownButton, int outsideButton)
{
    DialogButtonClicked(GetID(), itemId, ownButton);
    if (outside)
        outside->DialogButtonClicked(GetID(), itemId, outsideButton);
}

void CastMemberDialog::ReportItemSet(int itemId, int value, bool state)
{
    DialogItemSet(GetID(), itemId, value, state);
    // Read only after the dialog's own handler has run, so a listener that the handler sets or
    // removes already counts for this report.
    if (_listener)
        _listener->DialogItemSet(GetID(), itemId, value, state);
}

void CastMemberDialog::ReportItemSet(int itemId, int value, const std::u16string& text)
{
    DialogItemSet(GetID(), itemId, value, text);
    if (_listener)
        _listener->DialogItemSet(GetID(), itemId, value, text);
}

void CastMemberDialog::ImmediateAction(DialogItem* item)
{
    if (item)
        ReportItemSet(item->GetID(), item->GetSubID(), item->GetState());
}

void CastMemberDialog::SliderSet(int itemId, int value) { ReportItemSet(itemId, value, false); }

// ---------------------------------------------------------------- keys

bool CastMemberDialog::Rotated() { return GetRotation() != 0.0f; }

bool CastMemberDialog::KeyDown(SDLKey key, SDLMod mod, unsigned short unicode, bool alphanumeric)
{
    if ((mod & KMOD_NUM) && key >= SDLK_KP0 && key <= SDLK_KP9) {
        // With NumLock on, the SDL codes 256 to 265 of the keypad digits become 48 to 57, the
        // characters 0 to 9: 258 - 208 = 50 is the digit 2. They then pass as typed digits.
        unicode = static_cast<unsigned short>(key - 208);
        key = static_cast<SDLKey>(unicode);
        alphanumeric = true;
    }
    if (!IsCurrentDialog())
        return false;
    // These keys are handled before the text input and count as used even when nothing reacts to
    // them, so Enter or Delete never reaches the text.
    switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        EnterKeyPressed();
        return true;
    case SDLK_ESCAPE:
        EscKeyPressed();
        return true;
    case SDLK_DELETE:
    case SDLK_KP_PERIOD:
        DelKeyPressed();
        return true;
    case SDLK_UP:
    case SDLK_DOWN:
    case SDLK_RIGHT:
    case SDLK_LEFT:
        ArrowKeyPressed(key);
        return true;
    default:
        break;
    }
    DialogItem* input = _focusedInput;
    if (!input)
        return false;
    if (key == SDLK_TAB && _textInputs.size() > 1) {
        auto it = std::find(_textInputs.begin(), _textInputs.end(), input);
        // Goes around in the order of adding: with three inputs, Tab on the third leads back to
        // the first. An input that is not in the list also leads to the first.
        if (it == _textInputs.end() || ++it == _textInputs.end())
            it = _textInputs.begin();
        _focusedInput = *it;
        DrawCarets(true);
        return true;
    }
    bool paste = false;
    if (mod & KMOD_CTRL) {
        // Copies the whole text, since an input has no selection here. Ctrl with V and Shift with
        // Insert paste below.
        if (key == SDLK_c || key == SDLK_INSERT)
            return input->SetClipboardText(input->GetText());
        paste = key == SDLK_v;
    }
    if ((mod & KMOD_SHIFT) && key == SDLK_INSERT)
        paste = true;
    if (paste)
        return input->InsertText(input->GetClipboardText());
    if (key == SDLK_BACKSPACE) {
        std::u16string text = input->GetText();
        if (!text.empty()) {
            text.pop_back();
            input->SetText(text);
        }
        return true;
    }
    // Stands after paste and Backspace, so that these still work in an input that takes letters
    // and digits only.
    if (input->AlphaNumericOnly() && !alphanumeric)
        return false;
    // Tab, Ctrl with a letter and keys beyond ASCII (127) come with control codes: not typed.
    if (DialogItem::Printable(static_cast<char16_t>(unicode))) {
        char16_t c = static_cast<char16_t>(unicode);
        if (input->GetUppercaseOnly() && c >= u'a' && c <= u'z')
            c = static_cast<char16_t>(c - u'a' + u'A');
        const std::u16string text = input->GetText();
        // A full input swallows the key without a sound and without a change.
        if (static_cast<int>(text.size()) < input->GetMaxChars()) {
            input->SetText(text + c);
            Sound::Play(u"AU_TYPECLICK", nullptr, -1, 1);
        }
    }
    return true;
}

// Closes the dialog for the item and reports it: own part with 0, then the outside listener
// that was set before the detach forgot it.
bool CastMemberDialog::CloseBy(DialogItem* item, int outsideButton)
{
    // Ends here, with the dialog still up, when the item is null or ValidateCloseDialog says no.
    if (!ProcessDialogClosing(item, 0))
        return false;
    DialogListener* outside = _listener;
    const int itemId = item->GetID();
    DetachDialog();
    ReportButtonClicked(outside, itemId, 0, outsideButton);
    _pressedItem = nullptr;
    return true;
}

// A button with exit code 0 is only reported and the dialog stays, which gives false. Any other
// exit code closes the dialog. A rotated or scaled dialog ignores the key.
bool CastMemberDialog::EnterKeyPressed()
{
    DialogItem* item = _enterItem;
    if (!item || Rotated() || !ScaleIsFullSize() || !IsButtonKind(item->GetKind()))
        return false;
    if (item->GetExit() != 0)
        return CloseBy(item, 1);
    ReportButtonClicked(_listener, item->GetID(), 0, 1);
    return false;
}

bool CastMemberDialog::EscKeyPressed()
{
    DialogItem* item = _escItem;
    if (!item || Rotated() || !ScaleIsFullSize() || !IsButtonKind(item->GetKind()))
        return false;
    // The exit code is not asked: Esc closes the dialog even through a button with exit code 0.
    return CloseBy(item, 1);
}

// ---------------------------------------------------------------- mouse

bool CastMemberDialog::RefuseMouse() { return Rotated() && !ScaleIsFullSize(); }

// Finds the topmost item under the pointer by walking the list backwards. A button or clickable
// text is only marked as pressed here; its action waits for MouseUp, so the user can still slide
// off it. During a fade or while rotated or scaled, the click is refused.
bool CastMemberDialog::MouseDown(int x, int y, int button)
{
    if (Rotated() || !ScaleIsFullSize() || Fading())
        return false;
    for (auto it = _items.rbegin(); it != _items.rend(); ++it) {
        DialogItem* item = *it;
        if (ScrollElementOff(item) || !item->GetVisible() || item->GetInactive() || !item->Contains(x, y))
            continue;
        switch (item->GetKind()) {
        case DialogItem::KIND_BUTTON:
        case DialogItem::KIND_CUSTOM_BUTTON:
        case DialogItem::KIND_CLICKABLE_TEXT:
            _pressedItem = item;
            item->SwapImages(false, false);
            item->SetState(true);
            item->SetDirty();
            break;
        case DialogItem::KIND_TEXT_INPUT:
            _focusedInput = item;
            DrawCarets(true);
            Repaint();
            break;
        case DialogItem::KIND_SLIDER:
            _pressedItem = item;
            item->SetSlider(x, y);
            SliderStart();
            break;
        default:
            // An item whose Set answers false made no use of the click, so the base class gets it
            // as a click on the dialog itself.
            if (!item->Set(_items, item->GetState(), x, y)) {
                Repaint();
                return CastMember::MouseDown(x, y, button);
            }
            break;
        }
        Cast* cast = _cast;
        if (CastMember* tooltip = item->GetTooltipMember(); tooltip && cast && cast->Contains(tooltip))
            tooltip->Hide();
        Repaint();
        return true;
    }
    // Reached only when no item took the click, so controls stay usable in a dialog that closes on
    // a click elsewhere.
    if (_exitOnAnyClick) {
        EscKeyPressed();
        return false;
    }
    return CastMember::MouseDown(x, y, button);
}

// The pressed item keeps the mouse until release. A button looks released while the pointer is off
// it and pressed again when it returns; a slider goes on following the pointer outside its own
// area.
bool CastMemberDialog::MouseDrag(int x, int y)
{
    DialogItem* item = _pressedItem;
    if (!item)
        return CastMember::MouseDrag(x, y);
    if (!Rotated() && ScaleIsFullSize()) {
        if (item->GetKind() == DialogItem::KIND_SLIDER)
            item->SetSlider(x, y);
        else
            item->SetState(item->Contains(x, y));
    } else {
        item->SetState(false);
    }
    item->SetDirty();
    if (IsButtonKind(item->GetKind())) {
        Rectangle area = FrameRect(item);
        RepaintAll(&area);
    } else {
        RepaintAll(nullptr);
    }
    return true;
}

bool CastMemberDialog::MouseUp(int x, int y, int button)
{
    if (RefuseMouse())
        return false;
    DialogItem* item = _pressedItem;
    if (item && item->GetKind() == DialogItem::KIND_SLIDER) {
        SliderStop();
    } else if (item && item->Contains(x, y)) {
        // Clickable text is reported and never closes the dialog.
        if (item->GetKind() == DialogItem::KIND_CLICKABLE_TEXT) {
            ReportButtonClicked(_listener, item->GetID(), button, button);
        } else if (ProcessDialogClosing(item, button)) {
            item->SetState(false);
            item->SetDirty();
            DialogListener* outside = _listener;
            const int itemId = item->GetID();
            DetachDialog();
            ReportButtonClicked(outside, itemId, 0, 0);
            _pressedItem = nullptr;
            return true;
        } else {
            ReportButtonClicked(_listener, item->GetID(), button, button);
        }
    }
    // A released item no longer looks pressed, whatever became of the press.
    if (item && item->GetKind() != DialogItem::KIND_SLIDER && item == _pressedItem) {
        item->SetState(false);
        item->SetDirty();
    }
    _pressedItem = nullptr;
    Repaint();
    const bool answer = CastMember::MouseUp(x, y, button);
    // Gives up the raised place once the drag is over, by going back to the priority SetPriority
    // recorded.
    if (_raiseOnDrag && !IsMoving())
        SetPriority(GetPrevPri());
    return answer;
}

bool CastMemberDialog::MouseMove(int x, int y, bool inside)
{
    if (RefuseMouse())
        return false;
    // A point inside the rectangle but on a transparent pixel is refused, so that a dialog with an
    // irregular outline does not claim it.
    if (inside && !OnPixel(x, y))
        return false;
    OnMouseOver(x, y, inside);
    return true;
}

// False refuses the drop. That happens when the dialog had to be moved back onto the screen, or
// when it must land on a receiver and there is none.
bool CastMemberDialog::Dragged(Receiver* receiver)
{
    SetReceiver(receiver);
    const bool movedBack = ForceOnScreen(true);
    const bool refused = movedBack || (!receiver && _moveBackOnNoReceiver);
    Repaint();
    return !refused;
}

void CastMemberDialog::MoveEnded()
{
    ForceOnScreen(true);
    if (_cueListener && _moveCue) {
        // Cleared before the call, so that a listener may start another move and ask for its cue
        // from inside this one.
        _moveCue = false;
        _cueListener->Cue(this, CUE_MOVE_ENDED, 0);
    }
}

void CastMemberDialog::MouseDownOutsideOfDialog(int, int, int)
{
    if (_disposeOnMouseDownOutside || _exitOnAnyClick) {
        EscKeyPressed();
        return;
    }
    // Only a waiting dialog starts to draw attention. In the later states the blink is already
    // running or the dialog is about to close, and a modeless dialog does not insist on an answer.
    if ((GetState() == 0 || GetState() == 1) && !_modeless && !Fading()) {
        _savedAlpha = _alpha;
        // Never below 1, so the dimmed dialog does not vanish entirely.
        _dimmedAlpha = std::max(1, _alpha - kDimAlpha);
        SetState(11);
        ChangeState(11);
    }
}

// ---------------------------------------------------------------- closing

bool CastMemberDialog::ProcessDialogClosing(DialogItem* item, int)
{
    if (!item)
        return false;
    bool result = true;
    if (item->GetID() == 1) {
        if (!ValidateCloseDialog(1))
            return false;
        CommitItems(false);
    }
    if (item->GetID() == 2)
        RestoreItems();
    return result;
}

// Reports the state of each check box and radio button, those that are off included: a group of
// three gives three reports. With skipImmediate, items that report each change at once are left
// out.
void CastMemberDialog::CommitItems(bool skipImmediate)
{
    // A report may change the list.
    const std::vector<DialogItem*> items = _items;
    for (DialogItem* each : items) {
        const int kind = each->GetKind();
        if ((kind == DialogItem::KIND_CHECKBOX || kind == DialogItem::KIND_RADIO) &&
            !(skipImmediate && each->ImmediateAction())) {
            each->SetSavedState(each->GetState());
            ReportItemSet(each->GetID(), each->GetSubID(), each->GetState());
        } else if (kind == DialogItem::KIND_TEXT_INPUT) {
            // Only the report is trimmed. The input itself keeps its text as typed.
            ReportItemSet(each->GetID(), each->GetSubID(), StringUtils::Trim(each->GetText()));
        }
    }
}

// Goes back to the last committed state and reports nothing. Text inputs keep what was typed; only
// check boxes and radio buttons have a saved state to return to.
void CastMemberDialog::RestoreItems()
{
    for (DialogItem* each : _items) {
        each->ReleaseIme();
        const int kind = each->GetKind();
        if (kind == DialogItem::KIND_CHECKBOX || kind == DialogItem::KIND_RADIO) {
            each->SetState(each->GetSavedState());
            each->SetDirty();
        }
    }
    RepaintAll(nullptr);
}

void CastMemberDialog::DetachDialog()
{
    // Comes first, so that no further click can reach a dialog that is fading away.
    AllowInput(false);
    _modelessBeforeShow = _modeless;
    _detached = true;
    Cast* cast = _cast;
    for (DialogItem* item : _items) {
        CastMember* tooltip = item->GetTooltipMember();
        if (tooltip && cast && cast->Contains(tooltip))
            tooltip->Hide();
    }
    Repaint();
    // Without a fade the dialog slot is given up at once. With one the dialog stays attached until
    // alpha reaches 0 and Cue does the rest.
    if (_fadeOutTime < 1) {
        if (cast)
            cast->AttachDialog(nullptr, false, false);
        return;
    }
    FadeOut(0, static_cast<unsigned>(_fadeOutTime), this);
    // Set after the call, because the dialog's own FadeOut returns at once when this flag is on.
    _fadingOutToDetach = true;
}

// The last report to the outside listener, which is forgotten here. Code that still has a click to
// report must therefore fetch the listener before it detaches the dialog.
void CastMemberDialog::Detach()
{
    DialogDetached(GetID());
    if (_listener)
        _listener->DialogDetached(GetID());
    _listener = nullptr;
}

void CastMemberDialog::Cue(CastMember* member, int type, int value)
{
    (void)member;
    (void)value;
    // Only a fade that ended at alpha 0 completes a detach; one that ended higher leaves the
    // dialog alone.
    if (type != CUE_FADE_ENDED || _alpha != 0)
        return;
    _fadeOutTime = 0;
    if (IsCurrentDialog())
        _cast->AttachDialog(nullptr, false, false);
    // Allows another Show, but as the cast is dropped next, the dialog must first be given one
    // again, or PreShow refuses. The slot above had to be freed while the cast was still known.
    _shown = false;
    SetCast(nullptr);
}

// ---------------------------------------------------------------- timed states

// One phase of the attention blink: the Enter button's hover frame on or off, or the Enter
// item hidden or shown.
void CastMemberDialog::BlinkPhase(bool on)
{
    DialogItem* item = _enterItem;
    if (!item)
        return;
    if (item->GetKind() == DialogItem::KIND_BUTTON)
        item->SwapImages(on, true);
    else
        item->SetVisible(!on);
}

// State 0 is the delay after the start, 1 the normal wait, 2 the automatic close. States 11 to 16
// make three flashes, on in 11, 13 and 15 and off in 12, 14 and 16, and 17 leads back to 1.
// Without an Enter item, 11 dims the dialog, 12 brings it back and goes straight to 17.
void CastMemberDialog::DoState(int state)
{
    switch (state) {
    case 0:
        ChangeState(1, kShowDelayMs);
        break;
    case 1:
        // The delay spent in state 0 is taken off, so the time counts from the start. A positive
        // time that is not longer than the delay closes at once. With none set, state 1 calls
        // itself again, so that a time set later is noticed. Coming back from 17, the countdown
        // starts anew.
        if (_autoCloseTime > kShowDelayMs)
            ChangeState(2, _autoCloseTime - kShowDelayMs);
        else if (_autoCloseTime >= 1)
            ChangeState(2);
        else
            ChangeState(1, kAutoClosePollMs);
        break;
    case 2:
        DialogTimesUp(GetID());
        if (_listener)
            _listener->DialogTimesUp(GetID());
        // Running out of time neither commits nor restores the items, and no button is reported.
        DetachDialog();
        break;
    case 11:
        if (_enterItem) {
            if (_enterItem->GetKind() == DialogItem::KIND_BUTTON)
                _enterItem->SetLocked(true);
            BlinkPhase(true);
            ChangeState(12, kBlinkPhaseMs);
        } else {
            FadeOut(_dimmedAlpha, kDimMs, nullptr);
            ChangeState(12, kDimMs);
        }
        break;
    case 12:
        if (_enterItem) {
            BlinkPhase(false);
            ChangeState(13, kBlinkPhaseMs);
        } else {
            FadeIn(_savedAlpha, kDimMs, nullptr);
            ChangeState(17, kDimMs);
        }
        break;
    case 13:
    case 14:
    case 15:
        // On in 13 and 15, off in 14.
        BlinkPhase(state != 14);
        ChangeState(state + 1, kBlinkPhaseMs);
        break;
    case 16:
        BlinkPhase(false);
        if (_enterItem)
            _enterItem->SetLocked(false);
        ChangeState(17);
        break;
    case 17:
        ChangeState(1);
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------- frame step

void CastMemberDialog::TooltipOf(DialogItem* item, bool over, int mx, int my)
{
    Cast* cast = _cast;
    CastMember* tooltip = item->GetTooltipMember();
    // Another owner may have deleted it from the cast.
    if (tooltip && (!cast || !cast->Contains(tooltip))) {
        item->SetTooltipMember(nullptr);
        tooltip = nullptr;
    }
    if (!over || _detached) {
        if (tooltip)
            tooltip->Hide();
        return;
    }
    if (!tooltip) {
        // Only made in this step. If the pointer is still there, the next step places it and fades
        // it in.
        if (cast)
            item->SetTooltipMember(new CastMemberTooltip(cast, u"", mx, my, 1, item->GetTooltipCfg()));
        return;
    }
    auto* tip = dynamic_cast<CastMemberTooltip*>(tooltip);
    if (tip)
        tip->MoveWithOffsets(mx, my);
    else
        tooltip->Move(mx, my, true);
    // Shown and faded in when the pointer comes onto the item, not again in every frame.
    if (!tooltip->IsVisible() || tooltip->FadingOut()) {
        tooltip->SetPriority(1);
        tooltip->Show();
        tooltip->FadeIn(tip ? tip->GetFadeAlphaMax() : 255, static_cast<unsigned>(tip ? tip->GetFadeInSpeed() : 250),
                        nullptr);
    }
}

void CastMemberDialog::HoverAndTooltips()
{
    Cast* cast = _cast;
    CastMember* dragged = cast->GetDragObj();
    CastMember* tracked = cast->GetTrackObj();
    // While another member is dragged or tracked, the pointer belongs to that member, and no
    // button may light up beneath it.
    if ((dragged && dragged != this) || (tracked && tracked != this))
        return;
    if (RefuseMouse()) {
        if (DialogItem* item = _pressedItem) {
            item->SetState(false);
            item->SetDirty();
            Repaint();
            return;
        }
        bool any = false;
        for (DialogItem* item : _items) {
            if (IsButtonKind(item->GetKind()) && !item->GetLocked())
                any = item->SwapImages(false, false) || any;
        }
        if (any)
            Repaint();
        return;
    }
    int mx = 0, my = 0;
    // A held item keeps its pressed look, and a dialog that is still mostly transparent shows no
    // hover frames or tooltips.
    if (_pressedItem || (Fading() && _alpha <= kHoverAlpha) || !LastMousePosition(mx, my))
        return;
    for (DialogItem* item : _items) {
        // A hidden item counts as not hovered, which also takes its tooltip away.
        const bool over = item->GetVisible() && item->Contains(mx, my);
        if (IsButtonKind(item->GetKind()) && !item->GetLocked())
            item->SwapImages(over, false);
        if (item->GetTooltipCfg())
            TooltipOf(item, over, mx, my);
    }
}

void CastMemberDialog::Animate(unsigned now)
{
    _curTime = now;
    if (!_cast)
        return;
    if (_moveOnShowPending) {
        // Cleared first, so the move starts once for each Show. An offset of 0, 0 starts none.
        _moveOnShowPending = false;
        if (_moveOnShowOffset != FrPoint(0, 0))
            MoveTo(GetX() + _moveOnShowOffset.x, GetY() + _moveOnShowOffset.y,
                   static_cast<unsigned>(_moveOnShowTime), false, 10.0f);
    }
    HoverAndTooltips();
    if (_focusedInput) {
        // The unsigned difference stays right when the tick count wraps: with 32 bits, 5 -
        // 4294967291 gives 10.
        if (now - _caretToggleTime > kCaretBlinkMs) {
            _caretToggleTime = now;
            DrawCarets(_caretPhase);
            _caretPhase = !_caretPhase;
        }
        // Runs in each step and not only on a blink, because a key may have changed the text in
        // between.
        RepaintChangedItems();
    }
    CastMember::Animate(now);
}

void CastMemberDialog::RepaintChangedItems()
{
    // A focused input changes its caret twice a second and its text on a key: only the items that
    // changed reach the screen, not the whole dialog and everything beneath it in every frame.
    if (!IsVisible())
        return;
    // The comparison below works on the unscaled canvas at full size. With a scaled picture, a
    // pending full update or no canvas, the whole dialog is repainted instead.
    if (!_cast || _fullUpdatePending || !_shown || !_canvas || !_canvas->GetSurface() || _scaledSurface ||
        !ScaleIsFullSize()) {
        Repaint();
        return;
    }
    const bool highlight = IsCurrentDialog();
    // Turns an area from dialog to screen coordinates and hands it to the cast. Empty areas and
    // those off the screen are left out.
    auto mark = [this](const Rectangle& area) {
        if (area.IsEmpty())
            return;
        auto moved = std::make_unique<Rectangle>(area);
        moved->Offset(GetX(), GetY());
        if (moved->OnScreen())
            _cast->AddDirtyRect(moved, false);
    };
    SDL_Surface* picture = _canvas->GetSurface();
    const Rectangle whole(0, 0, static_cast<short>(picture->w), static_cast<short>(picture->h));
    std::vector<Uint8>& saved = _itemPixelsBefore;
    for (DialogItem* item : _items) {
        if (!item->GetDirty())
            continue;
        // What the item covered before is kept, so that only the pixels it really changed (a
        // caret's bar rather than its whole box) reach the screen.
        Rectangle before = item->GetPaintedArea();
        if (!before.IsEmpty())
            before.Intersect(whole);
        // The comparison reads pixels as 32-bit values. For other depths, or without an old area,
        // the old and new areas are marked as a whole.
        const bool keep = !before.IsEmpty() && picture->format->BytesPerPixel == 4;
        const size_t rowBytes = keep ? static_cast<size_t>(before.width) * 4 : 0;
        if (keep) {
            const size_t size = rowBytes * static_cast<size_t>(before.height);
            // The buffer only grows and is used again in later frames, so a blinking caret does
            // not allocate memory each time.
            if (saved.size() < size)
                saved.resize(size); // every byte used is written below
            for (int y = 0; y < before.height; ++y)
                std::memcpy(&saved[rowBytes * static_cast<size_t>(y)],
                            static_cast<Uint8*>(picture->pixels) + (before.y + y) * picture->pitch + before.x * 4,
                            rowBytes);
        }
        if (!item->Paint(_canvas, 0, 0, highlight))
            continue;
        const Rectangle& clip = item->GetPaintRect();
        _canvas->AddDirtyRect(clip.x, clip.y, clip.width, clip.height, true);
        const Rectangle& after = item->GetPaintedArea();
        if (!keep) {
            mark(before);
            if (after != before)
                mark(after);
            continue;
        }
        // The bounds start the wrong way round, so that the first changed row sets them all. If
        // bottom is still -1 after the loop, no pixel changed and nothing is marked.
        int left = before.width, right = -1, top = before.height, bottom = -1;
        for (int y = 0; y < before.height; ++y) {
            const Uint32* was = reinterpret_cast<const Uint32*>(&saved[rowBytes * static_cast<size_t>(y)]);
            const Uint32* now = reinterpret_cast<const Uint32*>(static_cast<Uint8*>(picture->pixels) +
                                                                (before.y + y) * picture->pitch + before.x * 4);
            if (std::memcmp(was, now, rowBytes) == 0)
                continue;
            top = std::min(top, y);
            bottom = y;
            int a = 0, b = before.width - 1;
            // Skips equal pixels eight at a time from the left, then one by one; the right side is
            // done the same way. In a row of 20 with changes in columns 10 to 12, a goes to 8,
            // then to 10, and b goes from 19 down to 12.
            while (a + 8 <= b && std::memcmp(was + a, now + a, 32) == 0)
                a += 8;
            // Needs no bound: memcmp has just shown that the row differs, so a changed pixel stops
            // this loop and the one for b.
            while (was[a] == now[a])
                ++a;
            while (b - 8 >= a && std::memcmp(was + b - 7, now + b - 7, 32) == 0)
                b -= 8;
            while (was[b] == now[b])
                --b;
            left = std::min(left, a);
            right = std::max(right, b);
        }
        if (bottom >= 0)
            mark(Rectangle(static_cast<short>(before.x + left), static_cast<short>(before.y + top),
                           static_cast<short>(right - left + 1), static_cast<short>(bottom - top + 1)));
        // Whatever it painted outside its old area is new there.
        if (!after.IsEmpty() && !(after.x >= before.x && after.y >= before.y &&
                                  after.x + after.width <= before.x + before.width &&
                                  after.y + after.height <= before.y + before.height))
            mark(after);
    }
    _canvas->UpdateRects();
}

// At most one input shows a caret. The others are switched off in each call, so a change of focus
// leaves no caret behind.
void CastMemberDialog::DrawCarets(bool show)
{
    for (DialogItem* input : _textInputs) {
        if (input != _focusedInput)
            input->SetCaret(false);
    }
    if (_focusedInput)
        _focusedInput->SetCaret(show);
}

// ---------------------------------------------------------------- list-box scroll elements

void CastMemberDialog::CheckArrows()
{
    if (DialogItem* listBox = _listBoxItem) {
        const int scroll = listBox->GetListBoxScrollPos();
        // The number of scroll steps. It is 0 or less when all entries fit: 8 entries on 10 lines
        // give -2, and at scroll 0 neither arrow is needed.
        const int range = static_cast<int>(_listBoxEntries.size()) - listBox->GetListBoxNumLines();
        _upArrowShown = scroll > 0;
        _downArrowShown = scroll < range;
        if (_upArrowShown || _downArrowShown) {
            // The elements appear together: as soon as one direction can scroll, both arrows and
            // the slider are shown, even at the top or bottom of the list.
            _upArrowShown = _downArrowShown = _sliderShown = true;
            if (_sliderItem && range > 0) {
                // The slider runs against the scroll position, 100 at the top and 0 at the bottom.
                // With 25 entries on 10 lines the range is 15, so position 3 gives 100 - 300 / 15
                // = 80. The test for a range above 0 keeps the division valid.
                _sliderItem->SetSliderValue(100 - scroll * 100 / range);
                DebugVar2(0, u"Range: %d   pos: %d   thumbPos: %d", range, scroll, scroll * 100 / range);
            }
        } else {
            _sliderShown = false;
        }
    }
    RepaintAll(nullptr);
}
