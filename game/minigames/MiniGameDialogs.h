#pragma once
// How the mini-games make their dialogs: the message box (a resizable dialog over the game's
// pop-up look with one text box) and the result dialog of a round (`EndMatchDialog`). The
// screens ask through here so that the dialogs can be put in by whoever has them (the game, or
// a test's stand-in).
//
// Ownership: a dialog made here is a member of the cast it was made in, which owns it while it
// lists it; once it has left the cast (closed) its screen deletes it, exactly once
// (`CMiniGameScreen::ReleaseMember`).
#include <string>

#include "core/Color.h"
#include "core/Dimension.h"
#include "core/FrPoint.h"

class Cast;
class CastMember;
class CMZelmyScreen;
class ConfigFile;
class DialogListener;
class Font;

class MiniGameDialogs {
public:
    // The dialog number of the mini-games' result dialogs (the message boxes are 110 and 115).
    static constexpr int kEndDialogId = 120;

    struct MessageBox {
        int id = 0;                       // 110 match the flyer, 115 unshred the flyer
        ConfigFile* look = nullptr;       // "cfg/popup.cfg"; its section "emptytext" lays the box out
        Cast* cast = nullptr;
        DialogListener* listener = nullptr;
        std::u16string text;
        FrPoint textPos;                  // of the text box inside the dialog
        Color color{255, 255, 255, 255};
        Font* font = nullptr;             // not owned
        Dimension textSize{300, 170};
        int justification = 2;
        int verticalJustification = 2;
        bool centred = true;              // centred on `at`, else its top-left at `at`
        FrPoint at{475, 300};
        int fadeInMs = 200;
    };

    virtual ~MiniGameDialogs() = default;

    // The box made and shown; null when none can be made.
    virtual CastMember* ShowMessageBox(const MessageBox& box) = 0;
    // `EndMatchDialog` of the type (3 match won, 4 match lost, 5 unshred won, 6 unshred lost)
    // owned by the screen, from the description's section "dialog", made in the cast and
    // shown; its buttons move the owner on. Null when none can be made.
    virtual CastMember* ShowEndDialog(int type, CMZelmyScreen* owner, ConfigFile* description, Cast* cast) = 0;

    // The dialogs in use: the installed ones, else the game's own.
    static MiniGameDialogs* Get();
    // Null puts the game's own back.
    static void Install(MiniGameDialogs* dialogs);
};
