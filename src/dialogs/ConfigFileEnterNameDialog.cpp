/*
 * Reads the layout, fonts, colors and messages of the name dialog into fields, all in the
 * constructor. Values read through the ReadRequired calls have no fallback here, while the others
 * name the one to use when the description lacks the entry. The fonts fetched on the way are kept
 * until the destructor hands them back.
 */
#include "dialogs/ConfigFileEnterNameDialog.h"

#include <algorithm>

#include "dialogs/Control.h"

ConfigFileEnterNameDialog::ConfigFileEnterNameDialog(const std::u16string& file, ConfigFile* parent, bool yield)
    : ConfigFile(file, parent, yield)
{
    SetName(u"ConfigFileEnterNameDialog");
    const Color black(0, 0, 0, 255), white(255, 255, 255, 255);

    _bodyText = Control::ReadRequiredText(this, u"bodytext", u"str");
    _bodyPos = ValueAsPoint(u"bodytext", u"pos", FrPoint(0, 0));
    _bodyDim = ValueAsDimension(u"bodytext", u"dim", Dimension(0, 0));
    _bodyJustify = Control::ReadRequiredInt(this, u"bodytext", u"justify");
    _bodyFont = GetFont(u"bodytext");
    _bodyColor = ValueAsColor(u"bodytext", u"col", black);
    _bodyShadowDepth = Control::ReadRequiredInt(this, u"bodytext", u"shadowdepth");

    // Apart from the font, each location entry has a fallback, so a description without this
    // section gives an empty text at (0, 0) with a zero size, justification 1, white, and a shadow
    // depth of 0.
    _locationText = Control::ReadText(this, u"bodytextlocation", u"str", u"");
    _locationPos = ValueAsPoint(u"bodytextlocation", u"pos", FrPoint(0, 0));
    _locationDim = ValueAsDimension(u"bodytextlocation", u"dim", Dimension(0, 0));
    _locationJustify = Control::ReadInt(this, u"bodytextlocation", u"justify", 1);
    _locationFont = GetFont(u"bodytextlocation");
    _locationColor = ValueAsColor(u"bodytextlocation", u"col", white);
    _locationShadowDepth = Control::ReadInt(this, u"bodytextlocation", u"shadowdepth", 0);

    _inputPos = ValueAsPoint(u"textinput", u"pos", FrPoint(0, 0));
    _inputDim = ValueAsDimension(u"textinput", u"dim", Dimension(0, 0));
    // The limit is forced into the range from kMinNameLimit to kMaxNameLimit whatever the
    // description asks: a smaller number becomes the minimum, a larger one the maximum.
    _inputLimit = std::clamp(Control::ReadRequiredInt(this, u"textinput", u"limit"), kMinNameLimit, kMaxNameLimit);
    _inputFont = GetFont(u"textinput");
    _inputColor = ValueAsColor(u"textinput", u"col", black);
    _inputBackColor = ValueAsColor(u"textinput", u"backcol", black);

    _locationInputPos = ValueAsPoint(u"textinputlocation", u"pos", FrPoint(0, 0));
    _locationInputDim = ValueAsDimension(u"textinputlocation", u"dim", Dimension(0, 0));
    _locationInputLimit = Control::ReadInt(this, u"textinputlocation", u"limit", 14);
    _locationInputFont = GetFont(u"textinputlocation");
    _locationInputColor = ValueAsColor(u"textinputlocation", u"col", white);
    _locationInputBackColor = ValueAsColor(u"textinputlocation", u"backcol", black);

    _infoPos = ValueAsPoint(u"info", u"pos", FrPoint(0, 0));
    _infoWidth = Control::ReadRequiredInt(this, u"info", u"width");
    _infoFont = GetFont(u"info");
    _infoColor = ValueAsColor(u"info", u"col", black);
    _infoShadowColor = ValueAsColor(u"info", u"shadowcol", black);
    _infoJustify = Control::ReadInt(this, u"info", u"justify", 1);

    _enter1 = Control::ReadRequiredText(this, u"text", u"enter1");
    _enter2 = Control::ReadRequiredText(this, u"text", u"enter2");
    _cannotBeEmpty = Control::ReadRequiredText(this, u"text", u"cannotbeempty");
    _alreadyInUse = Control::ReadRequiredText(this, u"text", u"alreadyinuse");

    // Off unless the description turns it on.
    _playClick = Control::ReadFlag(this, u"sound", u"playclick", false);
}

ConfigFileEnterNameDialog::~ConfigFileEnterNameDialog()
{
    // This list has to match the GetFont calls in the constructor: a font field added there needs
    // an entry here too, or it is not released with the others.
    for (Font* font : {_bodyFont, _locationFont, _inputFont, _locationInputFont, _infoFont})
        ConfigFile::SafeFontDelete(font);
}
