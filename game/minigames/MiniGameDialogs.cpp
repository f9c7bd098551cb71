/*
 * Makes the mini-games' message box and result dialog behind an interface that can be replaced at
 * run time. Callers go through Get, which returns the installed maker or else a built-in one, so
 * it never returns null.
 */
#include "game/minigames/MiniGameDialogs.h"

#include "dialogs/CastMemberDialogResizable.h"
#include "game/dialogs/EndMatchDialog.h"

namespace {

// The game's own: resizable dialogs over the descriptions.
class GameDialogs : public MiniGameDialogs {
public:
    CastMember* ShowMessageBox(const MessageBox& box) override
    {
        if (!box.cast)
            return nullptr;
        auto* dialog = new CastMemberDialogResizable(box.look, box.cast, box.id, nullptr, box.listener);
        dialog->AddTextBox(box.text, box.textPos.x, box.textPos.y, box.color, box.font, box.justification,
                           box.textSize, box.verticalJustification, 0);
        dialog->Init(box.look, u"emptytext");
        if (box.centred)
            dialog->CenterAt(box.at.x, box.at.y);
        else
            dialog->Move(box.at.x, box.at.y);
        dialog->SetFadeInTime(box.fadeInMs);
        // Showing at the dialog's own x and y keeps the place chosen just above.
        dialog->Show(0, 0, dialog->GetX(), dialog->GetY(), false);
        return dialog;
    }

    CastMember* ShowEndDialog(int type, CMZelmyScreen* owner, ConfigFile* description, Cast* cast) override
    {
        if (!cast)
            return nullptr;
        auto* dialog = new EndMatchDialog(type, owner, description, cast, kEndDialogId, nullptr, nullptr);
        dialog->Init(description, u"dialog");
        dialog->Show(0, 0, -1, -1, false);
        return dialog;
    }
};

// Returns a reference to the one shared pointer, so Install can write through it and Get reads the
// same variable.
MiniGameDialogs*& Installed()
{
    static MiniGameDialogs* installed = nullptr;
    return installed;
}

} // namespace

MiniGameDialogs* MiniGameDialogs::Get()
{
    static GameDialogs game;
    return Installed() ? Installed() : &game;
}

// Only the pointer is kept: the caller still owns the object and has to keep it alive until
// another one or null is installed.
void MiniGameDialogs::Install(MiniGameDialogs* dialogs) { Installed() = dialogs; }
