/*
 * Adds the label's text to the dialog as a wrapped box. Loading is inherited, and the size comes
 * from the item, so it is 0 until there is one.
 */
#include "dialogs/ControlTextBox.h"

#include "dialogs/CastMemberDialog.h"
#include "dialogs/DialogItem.h"

ControlTextBox::ControlTextBox() : ControlLabel(TYPE_TEXTBOX) {}

void ControlTextBox::AddTo(CastMemberDialog* dialog)
{
    if (!dialog)
        return;
    SetItem(dialog->AddTextBox(_text, _position.x, _position.y, _color, _font, _justification, _size, 4, _id));
    FinishItem();
}

int ControlTextBox::GetW() { return _item ? _item->GetFrameWidth() : 0; }
int ControlTextBox::GetH() { return _item ? _item->GetFrameHeight() : 0; }
