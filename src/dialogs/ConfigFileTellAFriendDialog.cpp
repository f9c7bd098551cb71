#include "dialogs/ConfigFileTellAFriendDialog.h"

#include "dialogs/Control.h"

namespace {

const Color kBlack(0, 0, 0, 255);

} // namespace

ConfigFileTellAFriendDialog::ConfigFileTellAFriendDialog(const std::u16string& file, ConfigFile* parent, bool yield)
    : ConfigFileInputDialog(file, parent, yield)
{
    SetName(u"ConfigFileTellAFriendDialog");
    _bodyPos = ValueAsPoint(u"bodytext", u"pos", FrPoint(0, 0));
    _bodyDim = ValueAsDimension(u"bodytext", u"dim", Dimension(0, 0));
    _bodyJustify = Control::ReadRequiredInt(this, u"bodytext", u"justify");
    _bodyFont = GetFont(u"bodytext");
    _bodyColor = ValueAsColor(u"bodytext", u"col", kBlack);
    _bodyShadowDepth = Control::ReadRequiredInt(this, u"bodytext", u"shadowdepth");
    _bodyShadowColor = ValueAsColor(u"bodytext", u"shadowcol", kBlack);
    ReadButtons();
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
    for (Font* font : {_bodyFont, _fromInput.font, _toInput.font, _fromLabel.font, _toLabel.font})
        ConfigFile::SafeFontDelete(font);
}
