/*
 * Hands the body text and the OK button their sections, and each control reads its own settings
 * from there.
 */
#include "dialogs/ConfigFileHighDetailDialog.h"

ConfigFileHighDetailDialog::ConfigFileHighDetailDialog(const std::u16string& file, ConfigFile* parent, bool yield)
    : ConfigFile(file, parent, yield)
{
    SetName(u"ConfigFileHighDetailDialog");
    _bodyText.Load(this, u"bodytext");
    _okButton.Load(this, u"okbutton");
}

ConfigFileHighDetailDialog::~ConfigFileHighDetailDialog() = default;
