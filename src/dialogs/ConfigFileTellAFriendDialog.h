#pragma once
// The description of the tell-a-friend dialog ("cfg/dtellfriend.cfg"): besides its dialog
// sections (the dialog, the thank-you note "confirmation" and the note "failure" when a
// message could not be sent), the body text, the two address inputs with their labels, and
// the texts. Read once; the dialog reads the values directly.
#include <string>

#include "dialogs/ConfigFileInputDialog.h"

class ConfigFileTellAFriendDialog : public ConfigFileInputDialog {
public:
    ConfigFileTellAFriendDialog(const std::u16string& file, ConfigFile* parent, bool yield);
    ~ConfigFileTellAFriendDialog() override;

    // [textinput] the sender, [textinput2] the recipient.
    Input _fromInput, _toInput;
    // [info] the sender's label, [info2] the recipient's.
    Label _fromLabel, _toLabel;
    // [info] "justify", for both labels.
    int _labelJustify = 1;
    // [text]
    std::u16string _title, _notValid, _to, _from;
};
