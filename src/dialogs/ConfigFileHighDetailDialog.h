#pragma once
// The description of the high-detail explanation ("cfg/dhighdetail.cfg"): besides its dialog
// section, the body text and the OK button. Read once; each explanation adds the controls.
#include <string>

#include "core/ConfigFile.h"
#include "dialogs/ControlButton.h"
#include "dialogs/ControlTextBox.h"

class ConfigFileHighDetailDialog : public ConfigFile {
public:
    ConfigFileHighDetailDialog(const std::u16string& file, ConfigFile* parent, bool yield);
    ~ConfigFileHighDetailDialog() override;

    ControlTextBox _bodyText; // [bodytext]
    ControlButton _okButton;  // [okbutton]
};
