#include "dialogs/ConfigFileLoginDialog.h"

#include "dialogs/CastMemberDialog.h"
#include "dialogs/Control.h"
#include "dialogs/DialogItem.h"
#include "graphics/Image.h"

namespace {

const Color kBlack(0, 0, 0, 255);

} // namespace

ConfigFileLoginDialog::ConfigFileLoginDialog(const std::u16string& file, ConfigFile* parent, bool yield)
    : ConfigFile(file, parent, yield)
{
    SetName(u"ConfigFileLoginDialog");
    _bodyText.pos = ValueAsPoint(u"bodytext", u"pos", FrPoint(0, 0));
    _bodyText.dim = ValueAsDimension(u"bodytext", u"dim", Dimension(0, 0));
    _bodyText.justify = Control::ReadRequiredInt(this, u"bodytext", u"justify");
    _bodyText.font = GetFont(u"bodytext");
    _bodyText.color = ValueAsColor(u"bodytext", u"col", kBlack);
    _bodyText.shadowColor = ValueAsColor(u"bodytext", u"shadowcol", kBlack);
    _bodyText.shadowDepth = Control::ReadRequiredInt(this, u"bodytext", u"shadowdepth");
    _okImage = ReadImage(u"okbutton");
    _okPos = ValueAsPoint(u"okbutton", u"pos", FrPoint(0, 0));
    _cancelImage = ReadImage(u"cancelbutton");
    _cancelPos = ValueAsPoint(u"cancelbutton", u"pos", FrPoint(0, 0));
    _userInput = ReadInput(u"textinput");
    _passwordInput = ReadInput(u"textinput2");
    _info[0] = ReadInfo(u"info");
    _info[1] = ReadInfo(u"info2");
    _info[2] = ReadInfo(u"info3");
    _title = Control::ReadRequiredText(this, u"text", u"title");
    _notValid = Control::ReadRequiredText(this, u"text", u"notvalid");
    _userName = Control::ReadRequiredText(this, u"text", u"username");
    _password = Control::ReadRequiredText(this, u"text", u"password");
}

ConfigFileLoginDialog::~ConfigFileLoginDialog()
{
    delete _okImage;
    delete _cancelImage;
    for (Font* font : {_bodyText.font, _userInput.font, _passwordInput.font, _info[0].font, _info[1].font,
                       _info[2].font})
        ConfigFile::SafeFontDelete(font);
}

ConfigFileLoginDialog::Input ConfigFileLoginDialog::ReadInput(const std::u16string& section)
{
    Input input;
    input.pos = ValueAsPoint(section, u"pos", FrPoint(0, 0));
    input.dim = ValueAsDimension(section, u"dim", Dimension(0, 0));
    input.limit = Control::ReadRequiredInt(this, section, u"limit");
    input.font = GetFont(section);
    input.color = ValueAsColor(section, u"col", kBlack);
    input.backColor = ValueAsColor(section, u"backcol", kBlack);
    return input;
}

ConfigFileLoginDialog::Text ConfigFileLoginDialog::ReadInfo(const std::u16string& section)
{
    Text text;
    text.pos = ValueAsPoint(section, u"pos", FrPoint(0, 0));
    text.width = Control::ReadRequiredInt(this, section, u"width");
    text.font = GetFont(section);
    text.color = ValueAsColor(section, u"col", kBlack);
    text.shadowColor = ValueAsColor(section, u"shadowcol", kBlack);
    return text;
}

Image* ConfigFileLoginDialog::ReadImage(const std::u16string& section)
{
    Image* image = SmartNewImage(section, u"img", u"imgname", false, 1, 1);
    if (image && !image->GetCanvas()) {
        delete image;
        image = nullptr;
    }
    return image;
}

DialogItem* ConfigFileLoginDialog::AddPasswordInput(CastMemberDialog* dialog, int id) const
{
    if (!dialog)
        return nullptr;
    const Input& in = _passwordInput;
    return dialog->AddTextInput(u"", in.pos.x, in.pos.y, in.dim.width, in.dim.height, id, in.font, in.color,
                                in.backColor, in.limit, false, kPasswordMask);
}
