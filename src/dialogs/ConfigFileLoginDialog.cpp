#include "dialogs/ConfigFileLoginDialog.h"

#include "dialogs/CastMemberDialog.h"
#include "dialogs/Control.h"
#include "dialogs/DialogItem.h"

namespace {

const Color kBlack(0, 0, 0, 255);

} // namespace

ConfigFileLoginDialog::ConfigFileLoginDialog(const std::u16string& file, ConfigFile* parent, bool yield)
    : ConfigFileInputDialog(file, parent, yield)
{
    SetName(u"ConfigFileLoginDialog");
    _bodyText.pos = ValueAsPoint(u"bodytext", u"pos", FrPoint(0, 0));
    _bodyText.dim = ValueAsDimension(u"bodytext", u"dim", Dimension(0, 0));
    _bodyText.justify = Control::ReadRequiredInt(this, u"bodytext", u"justify");
    _bodyText.font = GetFont(u"bodytext");
    _bodyText.color = ValueAsColor(u"bodytext", u"col", kBlack);
    _bodyText.shadowColor = ValueAsColor(u"bodytext", u"shadowcol", kBlack);
    _bodyText.shadowDepth = Control::ReadRequiredInt(this, u"bodytext", u"shadowdepth");
    ReadButtons();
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
    for (Font* font : {_bodyText.font, _userInput.font, _passwordInput.font, _info[0].font, _info[1].font,
                       _info[2].font})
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
