/*
 * Reads the settings that dialogs with text inputs have in common and hands them over in two ways.
 * ReadBodyAndButtons fills the members, whose pictures and font the destructor releases; ReadInput
 * and ReadLabel return plain structs, whose fonts the caller has to release. The constructor reads
 * none of these, so a derived constructor calls the readers itself.
 */
#include "dialogs/ConfigFileInputDialog.h"

#include "dialogs/Control.h"
#include "graphics/Image.h"

namespace {

const Color kBlack(0, 0, 0, 255);

} // namespace

ConfigFileInputDialog::ConfigFileInputDialog(const std::u16string& file, ConfigFile* parent, bool yield)
    : ConfigFile(file, parent, yield)
{
}

// Releases just what ReadBodyAndButtons stored; a picture that never loaded is null, which delete
// accepts.
ConfigFileInputDialog::~ConfigFileInputDialog()
{
    delete _okImage;
    delete _cancelImage;
    ConfigFile::SafeFontDelete(_bodyText.font);
}

void ConfigFileInputDialog::ReadBodyAndButtons()
{
    _bodyText.pos = ValueAsPoint(u"bodytext", u"pos", FrPoint(0, 0));
    _bodyText.dim = ValueAsDimension(u"bodytext", u"dim", Dimension(0, 0));
    _bodyText.justify = Control::ReadRequiredInt(this, u"bodytext", u"justify");
    _bodyText.font = GetFont(u"bodytext");
    _bodyText.color = ValueAsColor(u"bodytext", u"col", kBlack);
    _bodyText.shadowColor = ValueAsColor(u"bodytext", u"shadowcol", kBlack);
    _bodyText.shadowDepth = Control::ReadRequiredInt(this, u"bodytext", u"shadowdepth");
    _okImage = Control::LoadedImage(this, u"okbutton", u"img", u"imgname", false);
    _okPos = ValueAsPoint(u"okbutton", u"pos", FrPoint(0, 0));
    _cancelImage = Control::LoadedImage(this, u"cancelbutton", u"img", u"imgname", false);
    _cancelPos = ValueAsPoint(u"cancelbutton", u"pos", FrPoint(0, 0));
}

// The returned struct carries a bare font pointer, and copying the struct copies the pointer
// alone, so exactly one holder may pass the font to SafeFontDelete.
ConfigFileInputDialog::Input ConfigFileInputDialog::ReadInput(const std::u16string& section)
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

ConfigFileInputDialog::Label ConfigFileInputDialog::ReadLabel(const std::u16string& section)
{
    Label label;
    label.pos = ValueAsPoint(section, u"pos", FrPoint(0, 0));
    label.width = Control::ReadRequiredInt(this, section, u"width");
    label.font = GetFont(section);
    label.color = ValueAsColor(section, u"col", kBlack);
    label.shadowColor = ValueAsColor(section, u"shadowcol", kBlack);
    return label;
}
