#pragma once
// The description of the delete-player question ("cfg/ddelname.cfg"): besides the dialog
// section of the resizable dialog, the explanation, the question with the player's name
// between its two parts, and the Yes and No buttons. Read once; each question adds the
// controls to itself. The combine setting of both texts is always on.
#include <string>

#include "core/ConfigFile.h"
#include "dialogs/ControlButton.h"
#include "dialogs/ControlLabel.h"
#include "dialogs/ControlTextBox.h"

class ConfigFileDeleteNameDialog : public ConfigFile {
public:
    ConfigFileDeleteNameDialog(const std::u16string& file, ConfigFile* parent, bool yield);
    ~ConfigFileDeleteNameDialog() override;

    ControlTextBox _bodyText;    // [bodytext]
    ControlLabel _deleteText;    // [deletetext]: its text becomes the question
    ControlButton _yesButton;    // [yesbutton]
    ControlButton _noButton;     // [nobutton]
    // [deletetext2]: the question is before + name + after.
    std::u16string _beforeName;
    std::u16string _afterName;
};
