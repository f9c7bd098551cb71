/*
 * Fills the log-in settings from the file and can build a masked input from them. The constructor
 * runs the readers inherited from ConfigFileInputDialog, the destructor gives back the fonts that
 * ReadInput and ReadLabel returned, and AddPasswordInput passes the stored password settings on to
 * a dialog.
 */
#include "dialogs/ConfigFileLoginDialog.h"

#include "dialogs/CastMemberDialog.h"
#include "dialogs/Control.h"
#include "dialogs/DialogItem.h"

ConfigFileLoginDialog::ConfigFileLoginDialog(const std::u16string& file, ConfigFile* parent, bool yield)
    : ConfigFileInputDialog(file, parent, yield)
{
    SetName(u"ConfigFileLoginDialog");
    ReadBodyAndButtons();
    _userInput = ReadInput(u"textinput");
    _passwordInput = ReadInput(u"textinput2");
    _info[0] = ReadLabel(u"info");
    _info[1] = ReadLabel(u"info2");
    _info[2] = ReadLabel(u"info3");
    _title = Control::ReadRequiredText(this, u"text", u"title");
    _notValid = Control::ReadRequiredText(this, u"text", u"notvalid");
    _userName = Control::ReadRequiredText(this, u"text", u"username");
    _password = Control::ReadRequiredText(this, u"text", u"password");
}

ConfigFileLoginDialog::~ConfigFileLoginDialog()
{
    // Two inputs and three labels each brought a font; the body font is left to the base
    // destructor, which runs afterwards.
    for (Font* font : {_userInput.font, _passwordInput.font, _info[0].font, _info[1].font, _info[2].font})
        ConfigFile::SafeFontDelete(font);
}

DialogItem* ConfigFileLoginDialog::AddPasswordInput(CastMemberDialog* dialog, int id) const
{
    if (!dialog)
        return nullptr;
    const Input& in = _passwordInput;
    return dialog->AddTextInput(u"", in.pos.x, in.pos.y, in.dim.width, in.dim.height, id, in.font, in.color,
                                in.backColor, in.limit, false, kPasswordMask);
}
