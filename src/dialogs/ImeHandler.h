#pragma once
// Input-method text entry for one text input at a time, over the exported input-method layer
// (InputMethod.h): while the editor composes, the text under composition shows as a red text
// member right after the typed text, and the composed result is appended to the input. What
// reaches the input passes the input's own filter, as typed text does: printable ASCII, only
// letters, digits, blanks and "_" for an alphanumeric input, capitals for an upper-case one,
// and no more than the input's limit or 12 characters, whichever is less.
//
// The application holds at most one handler; none is made in this system, so inputs take only
// the keys the dialog itself handles.
#include <SDL/SDL.h>

#include <string>

#include "core/Color.h"
#include "core/Debug.h"

class CastMemberText;
class DialogItem;
class Font;

class ImeHandler : public Debug {
public:
    ImeHandler();
    ~ImeHandler() override;
    ImeHandler(const ImeHandler&) = delete;
    ImeHandler& operator=(const ImeHandler&) = delete;

    // Starts composing into the item; 0 when another item composes or no input method is usable.
    int StartInput(DialogItem* item, Font* font);
    // Appends the composition to the item and stops composing into it; 0 unless the item composes.
    int EndInput(DialogItem* item);
    // Handles at most one queued input-method event (once per main-loop pass).
    void ImeCheck();
    // Shows the changed composition of the current event.
    int MessageChange(int unused);
    // Closes the editor of the game window.
    void CloseIme();
    // 0 when the key belongs to the editor (the event is dropped), else 1.
    int OnKeyDown(SDLKey key, SDLMod mod, unsigned short unicode);
    int OnKeyUp(SDLKey key, SDLMod mod, unsigned short unicode);
    // Opaque red while composing; otherwise the colour is left as it is.
    void GetCaretColor(Color* color);

    DialogItem* GetItem() const { return _item; }
    CastMemberText* GetCompositionMember() const { return _compositionMember; }
    int GetCompositionLength() const { return _compositionLength; }
    bool IsAvailable() const { return _available; }
    bool IsComposing() const { return _composing; }

    // The most characters an input holds with composed text.
    static constexpr int kMaxComposedLength = 12;

private:
    // What of the text may be appended to the composing item, as its typed keys would be.
    std::u16string Admit(const std::u16string& text) const;
    // The composition member shows the text; the composition length follows it.
    void ShowComposition(const std::u16string& text);

    DialogItem* _item = nullptr;                 // not owned
    Font* _font = nullptr;                       // not owned
    CastMemberText* _compositionMember = nullptr; // its cast deletes it
    int _compositionLength = 0;
    bool _available = true;
    bool _composing = false;
};
