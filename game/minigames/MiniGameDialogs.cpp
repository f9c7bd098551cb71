#include "game/minigames/MiniGameDialogs.h"

#include "core/Debug.h"

namespace {

// Until the game has its dialog members, no dialog is made: the rounds still run (the clock
// starts at the first pick) but nothing asks the player.
class NoDialogs : public MiniGameDialogs {
public:
    CastMember* ShowMessageBox(const MessageBox& box) override
    {
        Debug log(u"MiniGameDialogs");
        log.DebugVar2(0, u"WARNING: no dialogs: message box %d not shown", box.id);
        return nullptr;
    }
    CastMember* ShowEndDialog(int type, CMZelmyScreen*, ConfigFile*, Cast*) override
    {
        Debug log(u"MiniGameDialogs");
        log.DebugVar2(0, u"WARNING: no dialogs: result dialog of type %d not shown", type);
        return nullptr;
    }
};

MiniGameDialogs*& Installed()
{
    static MiniGameDialogs* installed = nullptr;
    return installed;
}

} // namespace

MiniGameDialogs* MiniGameDialogs::Get()
{
    static NoDialogs none;
    return Installed() ? Installed() : &none;
}

void MiniGameDialogs::Install(MiniGameDialogs* dialogs) { Installed() = dialogs; }
