/*
 * Gives the check box a sub id and adds it to the dialog as a radio button; image, state and label
 * come from the shared LoadBox.
 */
#include "dialogs/ControlRadio.h"

#include "dialogs/CastMemberDialog.h"

ControlRadio::ControlRadio() : ControlCheckBox(TYPE_RADIO) {}
ControlRadio::ControlRadio(int type) : ControlCheckBox(type) {}

bool ControlRadio::Load(ConfigFile* config, const std::u16string& section)
{
    _subId = ReadInt(config, section, u"subid", 0);
    return LoadBox(config, section);
}

// _alwaysImmediate is passed here, so the "immediateaction" key that LoadBox reads has no effect
// on this call.
void ControlRadio::AddTo(CastMemberDialog* dialog) { AddTo(dialog, _id, _subId, _state, _alwaysImmediate); }

void ControlRadio::AddTo(CastMemberDialog* dialog, int id, int subId, bool selected, bool immediate)
{
    if (!dialog)
        return;
    _id = id;
    _subId = subId;
    SetItem(dialog->AddRadioButton(_text, _position.x, _position.y, id, subId, selected, _color, _font, immediate,
                                   _image));
    FinishItem();
}
