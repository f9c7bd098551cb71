#pragma once
// Told by a cast when dialogs are attached to it or detached from it.
// Dialogs are passed as their member; child is true for a dialog on top of the main dialog.

class CastMember;

class DialogAttachListener {
public:
    virtual ~DialogAttachListener() = default;

    virtual void DialogAttached(CastMember* dialog, int dialogId, bool child)
    {
        (void)dialog; (void)dialogId; (void)child;
    }
    virtual void DialogDetached(CastMember* dialog, int dialogId, bool child)
    {
        (void)dialog; (void)dialogId; (void)child;
    }
};
