/*
 * Loads the controls and both parts of the question in the constructor, so later questions need no
 * further reading.
 */
#include "dialogs/ConfigFileDeleteNameDialog.h"

ConfigFileDeleteNameDialog::ConfigFileDeleteNameDialog(const std::u16string& file, ConfigFile* parent, bool yield)
    : ConfigFile(file, parent, yield)
{
    SetName(u"ConfigFileDeleteNameDialog");
    _bodyText.Load(this, u"bodytext");
    _deleteText.Load(this, u"deletetext");
    _yesButton.Load(this, u"yesbutton");
    _noButton.Load(this, u"nobutton");
    // Both texts are drawn into the question's background once, whatever the file says.
    _bodyText.SetCombine(true);
    _deleteText.SetCombine(true);
    // With the defaults and the name Player1 the question is "Delete Player1?"; the space before
    // the name belongs to the first part.
    _beforeName = Control::ReadText(this, u"deletetext2", u"beforename", u"Delete ");
    _afterName = Control::ReadText(this, u"deletetext2", u"aftername", u"?");
}

ConfigFileDeleteNameDialog::~ConfigFileDeleteNameDialog() = default;
