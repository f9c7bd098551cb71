// Arbitrary bytes as a dialog description, built into a dialog with its controls (section
// "dialog"), shown, stepped a few frames, typed into and clicked, hidden and deleted.
//
// The first byte picks the mode: bits 0-1 the standard buttons Show is given (none, OK,
// OK/Cancel, Yes/No), bit 2 the dialog is shown as a child, bit 3 keys are typed into it.
#include <SDL/SDL.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "core/ConfigFile.h"
#include "dialogs/CastMemberDialogResizable.h"
#include "support/FuzzScreen.h"
#include "support/InputFile.h"
#include "support/RunLog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_support::Screen& screen = fuzz_support::SharedScreen();
    if (size == 0)
        return 0;
    fuzz_support::TrimRunLog();
    const uint8_t mode = data[0];
    ++data;
    --size;
    std::remove("d.cfg");
    std::remove("d.cfge");
    if (!fuzz_support::WriteFile("d.cfg", data, size))
        return 0;
    Cast* cast = screen.MainCast();
    {
        ConfigFile config(u"d.cfg");
        auto* dialog = new CastMemberDialogResizable(&config, cast, 5, nullptr, nullptr);
        dialog->Init(&config, u"dialog");
        dialog->Show(mode & 3, 0, -1, -1, (mode & 4) != 0);
        screen.Frame();
        if (mode & 8) {
            for (Uint16 c : {Uint16('a'), Uint16('Z'), Uint16('7'), Uint16(9), Uint16(8)})
                screen.manager->KeyDown(c == 9 ? SDLK_TAB : c == 8 ? SDLK_BACKSPACE : SDLK_a, KMOD_NONE, c);
            screen.manager->KeyDown(SDLK_RETURN, KMOD_NONE, 13);
        }
        const int x = dialog->GetX() + dialog->GetW() / 2, y = dialog->GetY() + dialog->GetH() / 2;
        screen.manager->MouseDown(x, y, 1);
        screen.Frame(400);
        screen.manager->MouseUp(x, y, 1);
        screen.Frame();
        screen.Frame(300);
        if (cast->Contains(dialog))
            cast->Remove(dialog, false);
        cast->EndAnimationCycle();
        delete dialog;
    }
    cast->EndAnimationCycle();
    return 0;
}
