#include "dialogs/ConfigFileDeleteNameDialog.h"

ConfigFileDeleteNameDialog::ConfigFileDeleteNameDialog(const std::u16string& file, ConfigFile* parent, bool yield)
    : ConfigFile(file, parent, yield)
{
    SetName(u"ConfigFileDeleteNameDialog");
    _bodyText.Load(this, u"bodytext");
    _deleteText.Load(this, u"deletetext");
    _yesButton.Load(this, u"yesbutton");
    _noButton.Load(this, u"nobutton");
    _beforeName = Control::ReadText(this, u"deletetext2", u"beforename", u"Delete ");
    _afterName = Control::ReadText(this, u"deletetext2", u"aftername", u"?");
}

ConfigFileDeleteNameDialog::~ConfigFileDeleteNameDialog() = default;
