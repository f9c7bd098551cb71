#include "dialogs/ImeHandler.h"

#include "dialogs/CastMemberDialog.h"
#include "dialogs/DialogItem.h"
#include "sprites/Cast.h"
#include "sprites/CastMemberText.h"

namespace {

const Color kComposing(255, 0, 0, 255);
constexpr int kCompositionWidth = 500;
constexpr int kCompositionPriority = -10;

} // namespace

// The input-method event queue and its platform driver are not part of this build yet: with
// no usable input method the handler stays unavailable and inputs take the dialog's own keys.
ImeHandler::ImeHandler() : Debug(u"ImeHandler") { _available = false; }

ImeHandler::~ImeHandler()
{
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
    _item = item;
    _font = font;
    CastMemberDialog* dialog = item->GetDialog();
    Cast* cast = item->GetCast();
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
        item->SetText(item->GetText() + _compositionMember->GetText());
        _compositionMember->Hide();
        if (Cast* cast = _compositionMember->GetCast())
            cast->SafeDelete(_compositionMember);
    }
    _item = nullptr;
    _font = nullptr;
    _compositionMember = nullptr;
    _compositionLength = 0;
    CloseIme();
    return 1;
}

void ImeHandler::ImeCheck() {}
int ImeHandler::MessageChange(int) { return 0; }
void ImeHandler::CloseIme() {}

int ImeHandler::OnKeyDown(SDLKey key, SDLMod, unsigned short)
{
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
