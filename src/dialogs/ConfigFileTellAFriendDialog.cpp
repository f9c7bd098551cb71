#include "dialogs/ConfigFileTellAFriendDialog.h"

#include "dialogs/Control.h"
#include "graphics/Image.h"

namespace {

const Color kBlack(0, 0, 0, 255);

} // namespace

ConfigFileTellAFriendDialog::ConfigFileTellAFriendDialog(const std::u16string& file, ConfigFile* parent, bool yield)
    : ConfigFile(file, parent, yield)
{
    SetName(u"ConfigFileTellAFriendDialog");
    _bodyPos = ValueAsPoint(u"bodytext", u"pos", FrPoint(0, 0));
    _bodyDim = ValueAsDimension(u"bodytext", u"dim", Dimension(0, 0));
    _bodyJustify = Control::ReadRequiredInt(this, u"bodytext", u"justify");
    _bodyFont = GetFont(u"bodytext");
    _bodyColor = ValueAsColor(u"bodytext", u"col", kBlack);
    _bodyShadowDepth = Control::ReadRequiredInt(this, u"bodytext", u"shadowdepth");
    _bodyShadowColor = ValueAsColor(u"bodytext", u"shadowcol", kBlack);
    _okImage = ReadImage(u"okbutton");
    _okPos = ValueAsPoint(u"okbutton", u"pos", FrPoint(0, 0));
    _cancelImage = ReadImage(u"cancelbutton");
    _cancelPos = ValueAsPoint(u"cancelbutton", u"pos", FrPoint(0, 0));
    _fromInput = ReadInput(u"textinput");
    _toInput = ReadInput(u"textinput2");
    _fromLabel = ReadLabel(u"info");
    _toLabel = ReadLabel(u"info2");
    _labelJustify = Control::ReadInt(this, u"info", u"justify", 1);
    _title = Control::ReadRequiredText(this, u"text", u"title");
    _notValid = Control::ReadRequiredText(this, u"text", u"notvalid");
    _to = Control::ReadRequiredText(this, u"text", u"to");
    _from = Control::ReadRequiredText(this, u"text", u"from");
}

ConfigFileTellAFriendDialog::~ConfigFileTellAFriendDialog()
{
    delete _okImage;
    delete _cancelImage;
    for (Font* font : {_bodyFont, _fromInput.font, _toInput.font, _fromLabel.font, _toLabel.font})
        ConfigFile::SafeFontDelete(font);
}

ConfigFileTellAFriendDialog::Input ConfigFileTellAFriendDialog::ReadInput(const std::u16string& section)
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

ConfigFileTellAFriendDialog::Label ConfigFileTellAFriendDialog::ReadLabel(const std::u16string& section)
{
    Label label;
    label.pos = ValueAsPoint(section, u"pos", FrPoint(0, 0));
    label.width = Control::ReadRequiredInt(this, section, u"width");
    label.font = GetFont(section);
    label.color = ValueAsColor(section, u"col", kBlack);
    label.shadowColor = ValueAsColor(section, u"shadowcol", kBlack);
    return label;
}

Image* ConfigFileTellAFriendDialog::ReadImage(const std::u16string& section)
{
    Image* image = SmartNewImage(section, u"img", u"imgname", false, 1, 1);
    if (image && !image->GetCanvas()) {
        delete image;
        image = nullptr;
    }
    return image;
}
