/*
 * Loads the rules settings: the page count and picture strip, three buttons, the looks of title
 * and text, then the title and rule of the pages. The page count has to be known before the loop
 * at the end, which depends on it. The strip and both fonts are released in the destructor.
 */
#include "dialogs/ConfigFileRulesDialog.h"

#include "core/FileLimits.h"
#include "core/Format.h"
#include "graphics/Image.h"

ConfigFileRulesDialog::ConfigFileRulesDialog(const std::u16string& file, ConfigFile* parent, bool yield)
    : ConfigFile(file, parent, yield)
{
    SetName(u"ConfigFileRulesDialog");
    const Color black(0, 0, 0, 255);
    _pages = FileLimits::Count(Control::ReadRequiredInt(this, u"background", u"pages"), GetFileName(),
                               u"[background] pages");
    _rulesPerPixel = Control::ReadFlag(this, u"background", u"rulesperpixel", false);
    // Needs _rulesPerPixel from the line above. Here "rulesimgs" is the file key and
    // "rulesimgname" the name in the image index.
    _rulesImage = Control::LoadedImage(this, u"background", u"rulesimgname", u"rulesimgs", _rulesPerPixel);
    _rulesImagePos = ValueAsPoint(u"background", u"rulesimgspos", FrPoint(0, 0));
    _doneButton.Load(this, u"donebutton");
    _nextButton.Load(this, u"nextbutton");
    _prevButton.Load(this, u"prevbutton");

    _titleFont = GetFont(u"title");
    _titleColor = ValueAsColor(u"title", u"col", black);
    _titlePos = ValueAsPoint(u"title", u"pos", FrPoint(0, 0));
    _titleWidth = Control::ReadRequiredInt(this, u"title", u"width");
    _titleJustify = Control::ReadInt(this, u"title", u"justify", 0);
    _titleShadowColor = ValueAsColor(u"title", u"textshadowcol", black);
    _titleShadowDepth = Control::ReadInt(this, u"title", u"textshadowdepth", 1);

    _textFont = GetFont(u"text");
    _textColor = ValueAsColor(u"text", u"col", black);
    _textPos = ValueAsPoint(u"text", u"pos", FrPoint(0, 0));
    _textDim = ValueAsDimension(u"text", u"dim", Dimension(0, 0));
    _textJustify = Control::ReadInt(this, u"text", u"justify", 0);
    _textShadowColor = ValueAsColor(u"text", u"textshadowcol", black);
    _textShadowDepth = Control::ReadInt(this, u"text", u"textshadowdepth", 1);

    // Sections count from 1 and the vectors from 0: with _pages 3, page1 to page3 land at indexes
    // 0 to 2. Both vectors grow in every round, so their lengths stay equal; a count of 0 leaves
    // them empty.
    for (int i = 1; i <= _pages; ++i) {
        const std::u16string page = Fmt::Format(u"page%d", i);
        _titles.push_back(Control::ReadRequiredText(this, page, u"title"));
        _rules.push_back(Control::ReadRequiredText(this, page, u"rule"));
    }
}

ConfigFileRulesDialog::~ConfigFileRulesDialog()
{
    delete _rulesImage;
    ConfigFile::SafeFontDelete(_titleFont);
    ConfigFile::SafeFontDelete(_textFont);
}
