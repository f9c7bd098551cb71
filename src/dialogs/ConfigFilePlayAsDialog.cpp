/*
 * Copies the choose-player settings into public members during construction. The six buttons go
 * through one table that pairs a section name with the members to fill; the list and text settings
 * follow one by one. The pictures and the list font stay with this object until its destructor
 * releases them.
 */
#include "dialogs/ConfigFilePlayAsDialog.h"

#include "dialogs/Control.h"
#include "graphics/Image.h"

ConfigFilePlayAsDialog::ConfigFilePlayAsDialog(const std::u16string& file, ConfigFile* parent, bool yield)
    : ConfigFile(file, parent, yield)
{
    SetName(u"ConfigFilePlayAsDialog");
    const FrPoint origin(0, 0);
    const Color black(0, 0, 0, 255);
    struct Button {
        const char16_t* section;
        Image** image;
        FrPoint* pos;
        bool perPixel;
    };
    // A new button needs a row here, and its picture also a place in the destructor's list, or it
    // leaks. The last column says whether the section's "perpixel" flag counts: for the two arrows
    // it is false, so the && stops before the key is looked up.
    const Button buttons[] = {
        {u"okbutton", &_okImage, &_okPos, true},         {u"cancelbutton", &_cancelImage, &_cancelPos, true},
        {u"deletebutton", &_deleteImage, &_deletePos, true}, {u"addbutton", &_addImage, &_addPos, true},
        {u"upbutton", &_upImage, &_upPos, false},        {u"downbutton", &_downImage, &_downPos, false},
    };
    for (const Button& b : buttons) {
        // The file of "imgname", else the image index's "img".
        *b.image = Control::LoadedImage(this, b.section, u"img", u"imgname",
                                        b.perPixel && Control::ReadFlag(this, b.section, u"perpixel", false));
        *b.pos = ValueAsPoint(b.section, u"pos", origin);
    }
    _listPos = ValueAsPoint(u"playerlist", u"pos", origin);
    _listDim = ValueAsDimension(u"playerlist", u"dim", Dimension(0, 0));
    _listTextColor = ValueAsColor(u"playerlist", u"textcol", black);
    _listHighlightColor = ValueAsColor(u"playerlist", u"hilightcol", black);
    _listBackColor = ValueAsColor(u"playerlist", u"backcol", black);
    _listFont = GetFont(u"playerlist");
    _listButtonWidth = Control::ReadInt(this, u"playerlist", u"buttonwidth", 16);
    _welcome = Control::ReadRequiredText(this, u"text", u"welcome");
    _placement = Control::ReadInt(this, u"text", u"placement", 1);
    _clickHere = Control::ReadRequiredText(this, u"text", u"clickhere");
}

ConfigFilePlayAsDialog::~ConfigFilePlayAsDialog()
{
    for (Image* image : {_okImage, _cancelImage, _deleteImage, _addImage, _upImage, _downImage})
        delete image;
    ConfigFile::SafeFontDelete(_listFont);
}
