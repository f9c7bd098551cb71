/*
 * Reads the shared body and buttons, then the inputs and labels of sender and recipient, and
 * releases the four fonts those last reads returned; the base class releases its own.
 */
#include "dialogs/ConfigFileTellAFriendDialog.h"

#include "dialogs/Control.h"

ConfigFileTellAFriendDialog::ConfigFileTellAFriendDialog(const std::u16string& file, ConfigFile* parent, bool yield)
    : ConfigFileInputDialog(file, parent, yield)
{
    SetName(u"ConfigFileTellAFriendDialog");
    ReadBodyAndButtons();
    _fromInput = ReadInput(u"textinput");
    _toInput = ReadInput(u"textinput2");
    _fromLabel = ReadLabel(u"info");
    _toLabel = ReadLabel(u"info2");
    // Label has no justify of its own, so this value is read separately, and [info2] is not asked
    // for one.
    _labelJustify = Control::ReadInt(this, u"info", u"justify", 1);
    _title = Control::ReadRequiredText(this, u"text", u"title");
    _notValid = Control::ReadRequiredText(this, u"text", u"notvalid");
    _to = Control::ReadRequiredText(this, u"text", u"to");
    _from = Control::ReadRequiredText(this, u"text", u"from");
}

ConfigFileTellAFriendDialog::~ConfigFileTellAFriendDialog()
{
    for (Font* font : {_fromInput.font, _toInput.font, _fromLabel.font, _toLabel.font})
        ConfigFile::SafeFontDelete(font);
}
