/*
 * Loads a text input's limits, colours and initial text and adds it to the dialog. The size
 * returned is the loaded box size, whatever the text, so it can be asked for before AddTo.
 */
#include "dialogs/ControlInput.h"

#include "core/ConfigFile.h"
#include "dialogs/CastMemberDialog.h"

ControlInput::ControlInput() : ControlLabel(TYPE_INPUT) { _id = 6; }

bool ControlInput::Load(ConfigFile* config, const std::u16string& section)
{
    _backColor = config->ValueAsColor(section, u"backcol", Color(0, 0, 0, 255));
    _limit = ReadInt(config, section, u"limit", 12);
    _alphaNumeric = ReadFlag(config, section, u"alphanumeric", true);
    // The result is the label's: false when the text comes out as a single space, though the keys
    // above are already stored.
    return ControlLabel::Load(config, section);
}

void ControlInput::AddTo(CastMemberDialog* dialog) { AddTo(dialog, _id); }

void ControlInput::AddTo(CastMemberDialog* dialog, int id)
{
    if (!dialog)
        return;
    SetItem(dialog->AddTextInput(_text, _position.x, _position.y, _size.width, _size.height, id, _font, _color,
                                 _backColor, _limit, _alphaNumeric, 0));
}

int ControlInput::GetW() { return _size.width; }
int ControlInput::GetH() { return _size.height; }
