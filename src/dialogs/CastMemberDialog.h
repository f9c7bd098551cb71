/*
 * Declares the steps that a subclass chains into one showing: fill the dialog with the add or Init
 * operations, pass PreShow, set the size, make the canvas, attach, then fade in. The items, the
 * controls and the canvas are shared protected state, so a subclass that replaces one step has to
 * leave that state as the next step expects it. Mouse handling hangs on _pressedItem, and the
 * answer of ProcessDialogClosing decides whether a release detaches the dialog.
 */
#pragma once
// The generic dialog: one cast member with a canvas of its own on which it draws its items
// (texts, buttons, check boxes, radio buttons, images, inputs, a list box, sliders, text
// boxes). It is filled by the add operations or from a configuration section whose controls
// add their items, is sized and laid out when shown, attaches itself to its cast as the main
// or child dialog, takes keys and the mouse, and reports what the user does first to its own
// DialogListener part and then to one outside listener.
#include <memory>
#include <string>
#include <vector>

#include "core/Color.h"
#include "core/Dimension.h"
#include "core/FrPoint.h"
#include "sprites/CastMember.h"
#include "core/CueListener.h"
#include "sprites/DialogListener.h"

// These types are used here only through pointers, so a declaration is enough. A source file that
// calls into them has to include their headers itself, as the subclasses do for Canvas, Image and
// DialogItem.
class Canvas;
class CastHost;
class ConfigFile;
class Control;
class DialogAttributes;
class DialogItem;
class Font;
class Image;

// Being a CueListener and a DialogListener itself, the dialog can be passed as this wherever such
// a pointer is asked for. Let the compiler convert the pointer: with several bases, a cast through
// void* can give the wrong address.
class CastMemberDialog : public CastMember, public CueListener, public DialogListener {
public:
    // GetClassMemberType is how code tells the dialog classes apart at run time.
    // CastMemberDialogImage uses 7, and its Show tests for 9 before it decides whether to centre,
    // so a new subclass needs a number of its own.
    static constexpr int kMemberType = 6;
    static constexpr int kMaxFadeMs = 5000;
    // Timed states.
    static constexpr int kShowDelayMs = 1000;
    static constexpr int kAutoClosePollMs = 125;
    static constexpr int kBlinkPhaseMs = 130;
    static constexpr int kDimMs = 100;
    // Measured on the scale where 255 is opaque, so 64 is about a quarter.
    static constexpr int kDimAlpha = 64;
    // Unsigned like the time handed to Animate and like _caretToggleTime, so that the three can be
    // combined without mixing signed and unsigned values.
    static constexpr unsigned kCaretBlinkMs = 500;

    // A button made by InitButton and added when an image-backed dialog is shown.
    struct ButtonRecord {
        // A record without an image is skipped when the dialog is shown.
        Image* image; // not owned
        FrPoint position;
        int id;
        // In CastMemberDialogImage::Show, code 1 also makes the button the Enter key item and code
        // 2 the Escape key item. ProcessDialogClosing later reads the code back from the item.
        int exitCode;
    };

    CastMemberDialog(Cast* cast, int id, DialogAttributes* look, DialogListener* listener);
    // A subclass's own members are already gone when this runs. If the items use something the
    // subclass owns, such as a font, its destructor has to call Clear before it frees that thing,
    // as CastMemberDialogResizable does.
    ~CastMemberDialog() override;

    using CastMember::Show;
    using CueListener::Cue;

    // --- cast member
    int GetClassMemberType() override;
    bool MouseDown(int x, int y, int button) override;
    // The image-backed version measures the release against the item in _pressedItem, not against
    // whatever lies under the pointer. Pressing one button and letting go over another therefore
    // clicks neither.
    bool MouseUp(int x, int y, int button) override;
    bool MouseDrag(int x, int y) override;
    bool MouseMove(int x, int y, bool inside) override;
    bool KeyDown(SDLKey key, SDLMod mod, unsigned short unicode, bool alphanumeric) override;
    bool Dragged(Receiver* receiver) override;
    void Paint(Canvas* canvas, Rectangle* clip) override;
    Rectangle& GetScaledRect() override;
    void SetPriority(int priority, bool allowBelowOne = false) override;
    void MoveEnded() override;
    // An override should pass the call on, as CastMemberDialogResizable does before it steps its
    // own animations.
    void Animate(unsigned now) override;
    void DoState(int state) override;
    void SetAlpha(int alpha) override;
    void FadeIn(int alpha, unsigned ms, CueListener* listener) override;
    void FadeOut(int alpha, unsigned ms, CueListener* listener) override;
    bool OnPixel(int x, int y) override;
    int GetScaledX() override;
    int GetScaledY() override;
    int GetScaledWidth() override;
    int GetScaledHeight() override;
    SDL_Surface* CreateScaledSurface(float angle, float sx, float sy, bool smooth) override;
    void RefactorDropShadow() override;
    bool IsADialog() override;
    bool IsModeless() override;
    void MouseDownOutsideOfDialog(int x, int y, int button) override;
    void Detach() override;
    void DetachDialog() override;
    void SetMembersDirty() override;

    // --- own cue listener: the end of the fade-out that detaches the dialog
    void Cue(CastMember* member, int type, int value) override;

    // --- building
    virtual void SetKeyEquivalentsFromConfig();
    virtual void SetTransparency(Image* image);
    virtual void Clear();
    virtual void SetListener(DialogListener* listener);
    virtual void SetAttributes(DialogAttributes* look);
    virtual void SetButtonImages(Image* ok, Image* cancel);
    virtual void SetBackImage(Image* image);
    virtual void SetOverlayImage(Image* image, int x, int y);
    virtual Color GetForeColor();
    virtual int GetFontSize();
    virtual DialogItem* GetItemByID(int id);
    virtual DialogItem* GetActiveRadioItem(int id);
    virtual int GetActiveRadioItemSubID(int id);
    // CastMemberDialogImage asks this before it changes anything. On false its Show returns with
    // _shown still false, so the dialog can be shown again later.
    virtual bool PreShow();
    // In the image-backed version, x and y both at -1 mean that no place was given. That version
    // also ignores the call when the dialog is already shown.
    virtual void Show(int standardButtons, int autoCloseMs, int x, int y, bool child);
    virtual bool ValidateText(DialogItem* item);
    virtual DialogItem* AddText(const std::u16string& text, int y, int justification, int width);
    virtual DialogItem* AddText(const std::u16string& text, int y);
    // Where a width other than 0 is given, justification 2 centres the text in it and 3 moves it
    // to the right edge. A text 60 wide in a width of 100 then starts 20 or 40 pixels in.
    virtual DialogItem* AddText(const std::u16string& text, int x, int y, int justification, int width);
    virtual DialogItem* AddText(const std::u16string& text, int x, int y);
    virtual DialogItem* AddText(const std::u16string& text, int x, int y, int id, const Color& color, Font* font);
    virtual DialogItem* AddText(const std::u16string& text, int x, int y, int id, const Color& color, Font* font,
                                int justification, int width);
    virtual DialogItem* AddClickableText(const std::u16string& text, int x, int y, const Color& color, Font* font,
                                         int id);
    virtual DialogItem* AddClickableText(const std::u16string& text, int x, int y, const Color& color, Font* font,
                                         int justification, int width, int id);
    virtual DialogItem* AddCheckBox(const std::u16string& text, int x, int y, int id, bool checked, int indent,
                                    bool immediate, Image* image);
    virtual DialogItem* AddCheckBox(const std::u16string& text, int x, int y, int id, bool checked, int indent,
                                    const Color& color, Font* font, bool immediate, Image* image, int textYOffset);
    // CastMemberDialogResizable calls this before it measures, because the size of the dialog
    // depends on the controls and items made here.
    virtual int AddControlsFromConfig(ConfigFile* config, const std::u16string& section);
    virtual DialogItem* AddRadioButton(const std::u16string& text, int x, int y, int id, int subId, bool selected,
                                       bool immediate);
    virtual DialogItem* AddRadioButton(const std::u16string& text, int x, int y, int id, int subId, bool selected,
                                       const Color& color, Font* font, bool immediate, Image* image);
    // A radio button is addressed by id and subId together, whereas UpdateCheckbox needs the id
    // alone.
    virtual void UpdateRadioButton(int id, int subId, bool on);
    virtual void UpdateCheckbox(int id, bool on);
    virtual DialogItem* AddLine(int x, int y, int width, int height);
    virtual DialogItem* AddLine(int x, int y, int width, int height, const Color& color, int thickness);
    virtual DialogItem* AddImage(Image* image, int x, int y, int framesAcross, int frameColumn, bool transparent,
                                 int id, int framesDown, int frameRow);
    virtual DialogItem* AddImage(const std::u16string& file, int x, int y, int framesAcross, int frameColumn,
                                 bool transparent, int id, int framesDown, int frameRow);
    virtual DialogItem* AddIcon(int n);
    virtual DialogItem* AddButton(const std::u16string& file, int x, int y, int id, int exitCode);
    // The answer can be null, so test it before using the item; CastMemberDialogImage::Show passes
    // over such a button.
    virtual DialogItem* AddButton(Image* image, int x, int y, int id, int exitCode);
    virtual DialogItem* AddCustomButton(const std::u16string& file, int x, int y, int id, int frames, int exitCode);
    virtual DialogItem* AddCustomButton(Image* image, int x, int y, int id, int frames, int exitCode);
    virtual DialogItem* AddTextInput(const std::u16string& text, int x, int y, int width, int height, int id,
                                     Font* font, const Color& textColor, const Color& backColor, int maxChars,
                                     bool alphaNumericOnly, unsigned short mask);
    virtual DialogItem* AddListBox(const std::vector<std::u16string>& entries, int selected, int x, int y, int width,
                                   int height, int id, Font* font, const Color& textColor, const Color& backColor,
                                   const Color& highlightColor, int buttonWidth);
    virtual DialogItem* AddSlider(Image* track, Image* secondTrack, Image* knob, int value, bool horizontal,
                                  int inset, int x, int y, int id);
    virtual DialogItem* AddSlider(const std::u16string& track, const std::u16string& secondTrack,
                                  const std::u16string& knob, int value, bool horizontal, int inset, int x, int y,
                                  int id);
    virtual DialogItem* AddTextBox(const std::u16string& text, int x, int y, const Color& color, Font* font,
                                   int justification, Dimension size, int verticalJustification, int id);
    virtual void SetCheckBox(int id, bool on);
    virtual bool GetCheckBox(int id);
    // Can answer null, in which case CastMemberDialogResizable falls back to tiles of one pixel,
    // no header and no footer. That class also casts the result to ControlBackground without a
    // check, so an override must not answer another kind of control.
    virtual Control* GetBackgroundControl();
    virtual DialogItem* GetListboxItem();
    virtual int GetRadioSetting(int unused);
    virtual DialogItem* DoAddButton(DialogItem* item, Image* image, int exitCode, int framesAcross);
    virtual void SetModeless(bool modeless);

    // --- input and closing
    virtual bool RefuseMouse();
    // Asked with the id of the button that would close the dialog by exit code 1. On false nothing
    // is committed and the dialog stays open.
    virtual bool ValidateCloseDialog(int id);
    virtual void SliderSet(int itemId, int value);
    // True tells the caller to detach the dialog. Any commit or restore has to be finished by
    // then, because the caller does neither afterwards.
    virtual bool ProcessDialogClosing(DialogItem* item, int button);
    virtual bool EnterKeyPressed();
    virtual bool EscKeyPressed();
    virtual bool DelKeyPressed();
    virtual bool ArrowKeyPressed(int key);

    // --- layout and canvas
    virtual void Center();
    // Needs the final size. CastMemberDialogResizable therefore calls it after SetDimensions and
    // RepositionControls, and before it bakes any items into the frame.
    virtual void PinAdjust(int left, int right, int top, int bottom, int header, int footer);
    virtual void PinAdjust(int margin, int header, int footer);
    // When this answers false, the image-backed Show skips placing, fading and setting _shown.
    virtual bool AttachDialog(bool child);
    virtual void ChangeToOKButton();
    // A subclass that keeps a second list of the same items has to drop the pointer from that list
    // as well, or the list would still name an item the dialog no longer has.
    virtual void RemoveElementFromItems(DialogItem* item);
    virtual void RemoveElementFromButtons(DialogItem* item);
    virtual DialogAttributes* GetAttributes();
    virtual void ImmediateAction(DialogItem* item);
    // The image-backed Show calls this only while there is no canvas, so a canvas made earlier is
    // kept with the size it has.
    virtual Canvas* CreateCanvas(int w, int h);
    virtual void InitCanvas();
    virtual Canvas* GetCanvas();
    virtual void CheckDropShadow();
    virtual void SetFadeInTime(int ms);
    virtual void SetFadeOutTime(int ms);
    virtual void UpdateBackground();
    virtual void SetEnterKeyItem(DialogItem* item);
    virtual void SetEscKeyItem(DialogItem* item);
    virtual void SetUpArrowItem(DialogItem* item);
    virtual void SetDownArrowItem(DialogItem* item);
    virtual void SetSliderItem(DialogItem* item);
    virtual void CheckArrows();
    virtual void RepaintAll(Rectangle* rect);
    virtual void SliderStart();
    virtual void SliderStop();
    virtual void DrawCarets(bool show);
    // Paints the changed items into the dialog's picture now and marks only their areas dirty.
    void RepaintChangedItems();
    void ShowLateChange(Canvas* target, const Rectangle& area);

    // --- set before showing
    void InitBackground(Image* image, bool transparent);
    void InitOverlay(Image* image, FrPoint position);
    // Has to come before Show, which is where the image-backed dialog turns the records into
    // buttons.
    void InitButton(Image* image, FrPoint position, int id, int exitCode);
    void InitCheckBox(Image* image);
    void InitRadio(Image* image);
    void InitIcon(Image* image);
    void InitTextFont(Font* font, Color text, int shadowDepth, Color shadow);
    void InitTitleFont(Font* font, Color color, int shadowDepth, Color shadow);
    void InitBorders(Color border, Color innerBorder, int width);
    void InitMoveToOnShow(FrPoint offset, int ms);
    void InitFade(int in, int out, int alpha);
    // There is no way here to take this back once set. CastMemberDialogResizable leaves its
    // animations alone on an outside press when this flag or _exitOnAnyClick is on.
    void DisposeOnMouseDownOutside() { _disposeOnMouseDownOutside = true; }
    void SetExitOnAnyClick(bool on) { _exitOnAnyClick = on; }
    void FadeShow(int alpha, unsigned ms, CueListener* listener);
    void FadeHide(unsigned ms, CueListener* listener);

    // --- queries
    bool IsShown() const { return _shown; }
    bool IsDetached() const { return _detached; }
    bool NeverShown() const { return _neverShown; }
    bool IsFadingOutToDetach() const { return _fadingOutToDetach; }
    bool IsCurrentDialog();
    int GetDialogId() { return GetID(); }
    DialogListener* GetListener() const { return _listener; }
    // This and the next three answer the live lists, not copies. Adding or removing an element
    // while walking one of them invalidates the iterators.
    const std::vector<DialogItem*>& GetItems() const { return _items; }
    const std::vector<DialogItem*>& GetButtons() const { return _buttons; }
    const std::vector<DialogItem*>& GetTextInputs() const { return _textInputs; }
    const std::vector<Control*>& GetControls() const { return _controls; }
    // Not const, unlike the lists above, so the caller can change the entries in place.
    std::vector<std::u16string>& GetListBoxEntries() { return _listBoxEntries; }
    DialogItem* GetPressedItem() const { return _pressedItem; }
    DialogItem* GetFocusedInput() const { return _focusedInput; }
    DialogItem* GetOKItem() const { return _okItem; }
    DialogItem* GetSecondStandardItem() const { return _secondItem; }
    DialogItem* GetEnterKeyItem() const { return _enterItem; }
    DialogItem* GetEscKeyItem() const { return _escItem; }
    // The colour of text shadows.
    const Color& GetShadowColor() const { return _lookShadowColor; }
    void SetActiveRadioValue(int value) { _activeRadioValue = value; }
    int GetAutoCloseTime() const { return _autoCloseTime; }
    int GetFadeInTime() const { return _fadeInTime; }
    int GetFadeOutTime() const { return _fadeOutTime; }
    int GetBorderWidth() const { return _borderWidth; }
    bool GetSortControls() const { return _sortControls; }
    void SetSortControls(bool sort) { _sortControls = sort; }
    bool ScrollElementOff(const DialogItem* item) const;
    bool UpArrowShown() const { return _upArrowShown; }
    bool DownArrowShown() const { return _downArrowShown; }
    bool SliderShown() const { return _sliderShown; }

    // --- process-wide
    static void SetCenterOffset(int x, int y);
    static void EnableAlphaBlendedDialogBackgrounds(bool on);
    static bool AlphaBlendedDialogBackgroundsEnabled();
    // Static, so it needs everything passed in. The image, the overlay and the tiles of a
    // resizable dialog all go through it, with x and y as positions on the canvas.
    static void AlphaBackgroundBlitDispatcher(Image* image, Canvas* canvas, int x, int y);

protected:
    // Reports: the dialog's own listener part first, then the outside listener.
    void ReportButtonClicked(DialogListener* outside, int itemId, int ownButton, int outsideButton);
    void ReportItemSet(int itemId, int value, bool state);
    void ReportItemSet(int itemId, int value, const std::u16string& text);
    // Closing by OK: each check box and radio button keeps its state as the saved one and
    // reports it (those that act at once left out when skipImmediate), each text input reports
    // its trimmed text.
    void CommitItems(bool skipImmediate);
    // Closing by cancel: the check boxes and radio buttons go back to their saved states.
    void RestoreItems();
    // Moves the dialog into the screen manager's current cast when it is in another one.
    void JoinScreenCast();
    // The last mouse position of the screen manager; false without one.
    bool LastMousePosition(int& x, int& y);
    // Appends an item the add operations made; null stays null.
    DialogItem* Append(DialogItem* item);
    // Drops an item that failed validation; answers null.
    DialogItem* Drop(DialogItem* item);
    void ForgetItem(DialogItem* item);
    void HoverAndTooltips();
    void TooltipOf(DialogItem* item, bool over, int mx, int my);
    bool Rotated();
    void BlinkPhase(bool on);
    // The closing release of a button: Enter, Escape or the mouse.
    bool CloseBy(DialogItem* item, int outsideButton);

    // Not the opposite of _shown: a Show whose attach failed clears this one and leaves _shown
    // false.
    bool _neverShown = true;
    Canvas* _canvas = nullptr; // owned
    // Whoever takes a control out of this list takes over deleting it, as PaintExtras does in
    // CastMemberDialogResizable.
    std::vector<Control*> _controls;   // owned
    std::vector<DialogItem*> _items;   // owned
    // Plain pointers without ownership, like _textInputs. An item that goes away has to leave
    // these lists too.
    std::vector<DialogItem*> _buttons;
    std::vector<DialogItem*> _textInputs;
    // The records are freed with the dialog, but the images they point to are not.
    std::vector<std::unique_ptr<ButtonRecord>> _buttonRecords;
    DialogListener* _listener = nullptr;
    CastHost* _screenManager = nullptr;
    DialogAttributes* _look = nullptr;
    Color _foreColor, _lookShadowColor, _borderColor, _innerBorderColor;
    Font* _textFont = nullptr;
    Color _textColor;
    int _textShadowDepth = 0;
    Color _textShadowColor;
    Font* _titleFont = nullptr;
    Color _titleColor;
    int _titleShadowDepth = 0;
    Color _titleShadowColor;
    // CastMemberDialogResizable points this at a frame image of its own and sets it to null before
    // deleting that image.
    Image* _backgroundImage = nullptr;
    Image* _okImage = nullptr;
    int _okImageInt = 0;
    Image* _cancelImage = nullptr;
    int _cancelImageInt = 0;
    Image* _iconImage = nullptr;
    int _iconImageInt = 0;
    Image* _checkBoxImage = nullptr;
    int _checkBoxImageInt = 0;
    Image* _radioImage = nullptr;
    int _radioImageInt = 0;
    int _activeRadioValue = 0;
    int _autoCloseTime = 0;
    bool _modeless = false;
    // Valid between press and release. MouseUp compares it with its own copy after reporting a
    // click, since a listener may have changed it meanwhile.
    DialogItem* _pressedItem = nullptr;
    DialogItem* _okItem = nullptr;
    DialogItem* _secondItem = nullptr;
    DialogItem* _focusedInput = nullptr;
    unsigned _caretToggleTime = 0;
    std::vector<Uint8> _itemPixelsBefore; // kept between frames: an item's area is saved every caret blink
    bool _caretPhase = false;
    DialogItem* _enterItem = nullptr;
    DialogItem* _escItem = nullptr;
    DialogItem* _upArrowItem = nullptr;
    DialogItem* _downArrowItem = nullptr;
    DialogItem* _sliderItem = nullptr;
    DialogItem* _listBoxItem = nullptr;
    bool _upArrowShown = false, _downArrowShown = false, _sliderShown = false;
    int _borderWidth = 1;
    // Set by the image-backed Show only once the dialog is attached, and tested at its start so
    // that a second call does nothing.
    bool _shown = false;
    int _standardButtons = 0;
    bool _hasButtons = false;
    int _fadeInAlpha = 255;
    // Below 1 there is no fade and the image-backed dialog appears at alpha 255 at once, which is
    // the default. Otherwise it starts at 0 and rises to _fadeInAlpha.
    int _fadeInTime = 0;
    int _fadeOutTime = 1;
    int _configuredFadeOutTime = 0;
    bool _fadingOutToDetach = false;
    bool _modelessBeforeShow = false;
    bool _fullUpdatePending = false;
    int _savedAlpha = 255;
    int _dimmedAlpha = 255;
    Image* _overlayImage = nullptr; // not owned
    // Counted from the top left corner of the canvas, not of the screen.
    FrPoint _overlayPosition;
    bool _overlayChanged = false;
    bool _moveOnShowPending = false;
    FrPoint _moveOnShowOffset;
    int _moveOnShowTime = 1;
    bool _disposeOnMouseDownOutside = false;
    unsigned _creationTime = 0;
    bool _shiftFirstFade = true;
    // A configured dialog overwrites this from the "sort" key, where any number but 0 means true;
    // a missing key keeps the present value.
    bool _sortControls = true;
    bool _exitOnAnyClick = false;
    std::vector<std::u16string> _listBoxEntries;
    bool _detached = false;

private:
    DialogItem* AddTextItem(int kind, const std::u16string& text, int x, int y, int id, const Color& color,
                            Font* font, int justification, int width);
};
