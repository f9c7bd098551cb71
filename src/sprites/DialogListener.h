#pragma once
// Told by dialog members about their buttons, items and lifetime.
#include <string>

class DialogListener {
public:
    virtual ~DialogListener() = default;

    virtual void DialogTimesUp(int dialogId) { (void)dialogId; }
    virtual void DialogButtonClicked(int dialogId, int itemId, int button)
    {
        (void)dialogId; (void)itemId; (void)button;
    }
    // A text-bearing item changed.
    virtual void DialogItemSet(int dialogId, int itemId, int value, std::u16string text)
    {
        (void)dialogId; (void)itemId; (void)value; (void)text;
    }
    // A two-state item changed.
    virtual void DialogItemSet(int dialogId, int itemId, int value, bool state)
    {
        (void)dialogId; (void)itemId; (void)value; (void)state;
    }
    virtual void DialogDetached(int dialogId) { (void)dialogId; }
};
