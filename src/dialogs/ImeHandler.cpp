/*
 * Moves text from the input-method event queue into the one dialog item that StartInput has
 * claimed. Each ImeCheck call looks at the front event: a change goes through MessageChange to the
 * preview member, a result is gathered in Committed() and appended to the item. Both paths, and
 * EndInput, filter the text through Admit, which needs _item still set. Committed() and g_polled
 * are shared by the whole process, while the item, the preview and the composing flag belong to
 * the handler.
 */
#include "dialogs/ImeHandler.h"

#include <algorithm>

#include "dialogs/CastMemberDialog.h"
#include "dialogs/DialogItem.h"
#include "dialogs/InputMethod.h"
#include "sprites/Cast.h"
#include "sprites/CastMemberText.h"

namespace {

const Color kComposing(255, 0, 0, 255);
constexpr int kCompositionWidth = 500;
constexpr int kCompositionPriority = -10;

// The result strings of the editor, collected until they are appended.
std::u16string& Committed()
{
    static std::u16string text;
    return text;
}
bool g_polled = false;

} // namespace

ImeHandler::ImeHandler() : Debug(u"ImeHandler")
{
    // A driver installed before the handler was made (InputMethod_InitFromOther) is the
    // layer this handler works with.
    const int result = InputMethod_Init();
    // An already active driver counts as usable too; with any other result StartInput refuses
    // every item.
    _available = result == kInputMethodOk || result == kInputMethodAlreadyActive;
}

ImeHandler::~ImeHandler()
{
    // An input still composing lets go of the handler first: it must not keep a pointer to it.
    if (_item)
        _item->ReleaseIme();
    if (_compositionMember) {
        if (Cast* cast = _compositionMember->GetCast())
            cast->SafeDelete(_compositionMember);
    }
    _compositionMember = nullptr;
}

int ImeHandler::StartInput(DialogItem* item, Font* font)
{
    if (_item || !_available || !item)
        return 0;
    // The item stays claimed until EndInput, so a second StartInput returns 0 even for the same
    // item.
    _item = item;
    _font = font;
    CastMemberDialog* dialog = item->GetDialog();
    Cast* cast = item->GetCast();
    // The preview is placed at the sum of the dialog's and the item's positions: a dialog at x 100
    // with an item at x 20 gives 120. An item without a dialog counts from 0.
    const int x = (dialog ? dialog->GetX() : 0) + item->GetX();
    const int y = (dialog ? dialog->GetY() : 0) + item->GetY();
    _compositionMember = new CastMemberText(cast, u"", font, kComposing, kComposing, Color(0, 0, 0, 255),
                                            kCompositionWidth, x, y, kCompositionPriority);
    _compositionMember->Show();
    return 1;
}

int ImeHandler::EndInput(DialogItem* item)
{
    if (!_available || !item || item != _item)
        return 0;
    if (_compositionMember) {
        // This has to come before _item is cleared, because Admit returns an empty string without
        // an item and the composition would be lost.
        item->SetText(item->GetText() + Admit(_compositionMember->GetText()));
        _compositionMember->Hide();
        if (Cast* cast = _compositionMember->GetCast())
            cast->SafeDelete(_compositionMember);
    }
    _item = nullptr;
    _font = nullptr;
    _compositionMember = nullptr;
    _compositionLength = 0;
    InputMethod_Reset();
    Committed().clear();
    CloseIme();
    return 1;
}

std::u16string ImeHandler::Admit(const std::u16string& text) const
{
    if (!_item)
        return std::u16string();
    // With 10 characters typed and an item limit of 20, the limit is 12 and the room 2, so "abc"
    // gives "ab". If the item already holds more than the limit, room is negative and nothing is
    // admitted. Skipped characters use up no room.
    const int limit = std::min(kMaxComposedLength, _item->GetMaxChars());
    const int room = limit - static_cast<int>(_item->GetText().size());
    std::u16string admitted;
    for (char16_t c : text) {
        if (static_cast<int>(admitted.size()) >= room)
            break;
        if (c < 0x20 || c > 0x7E || (_item->AlphaNumericOnly() && !DialogItem::AlphaNumeric(c)))
            continue;
        if (_item->GetUppercaseOnly() && c >= u'a' && c <= u'z')
            c = static_cast<char16_t>(c - u'a' + u'A');
        admitted += c;
    }
    return admitted;
}

void ImeHandler::ShowComposition(const std::u16string& text)
{
    if (_compositionMember)
        _compositionMember->SetText(text);
    // The length is that of the filtered text. A composition of refused characters alone counts as
    // 0, and OnKeyDown then lets Return through.
    _compositionLength = static_cast<int>(text.size());
}

void ImeHandler::ImeCheck()
{
    // The first poll in the process starts with an empty collection.
    if (!g_polled) {
        Committed().clear();
        g_polled = true;
    }
    if (InputMethod_GetEventNumber() == 0)
        return;
    switch (InputMethod_GetCurrentMessage()) {
    case kInputMethodStarted:
        _composing = true;
        InputMethod_Reset();
        Committed().clear();
        _compositionLength = 0;
        break;
    case kInputMethodChanged:
        MessageChange(0);
        break;
    case kInputMethodResult: {
        // The string belongs to the front event, so it is copied before InputMethod_Reset empties
        // the queue.
        if (const char16_t* result = InputMethod_GetCurrentEditingString())
            Committed() += result;
        if (_item) {
            _item->SetText(_item->GetText() + Admit(Committed()));
            ShowComposition(std::u16string());
        }
        InputMethod_Reset();
        Committed().clear();
        _compositionLength = 0;
        break;
    }
    case kInputMethodEnded:
        _composing = false;
        break;
    default:
        break;
    }
    InputMethod_MoveNextEvent();
}

// The whole composition is shown after the typed text, whatever the cursor's place in it; the
// caret follows it.
int ImeHandler::MessageChange(int)
{
    if (!_item)
        return 0;
    const char16_t* string = InputMethod_GetCurrentEditingString();
    ShowComposition(Admit(string ? string : u""));
    return 1;
}

// X11 offers no editor window to close from here.
void ImeHandler::CloseIme() {}

int ImeHandler::OnKeyDown(SDLKey key, SDLMod, unsigned short)
{
    // Return is let through when no composition is showing. The item test matters because EndInput
    // leaves _composing as it is: without it, keys would still be dropped after the input has
    // ended.
    if (_item && _composing && (key != SDLK_RETURN || _compositionLength > 0))
        return 0;
    return 1;
}

int ImeHandler::OnKeyUp(SDLKey, SDLMod, unsigned short) { return _item && _composing ? 0 : 1; }

void ImeHandler::GetCaretColor(Color* color)
{
    if (_composing && color)
        *color = kComposing;
}
