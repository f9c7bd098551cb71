#pragma once
// The description of a log-in dialog with a user-name and a password input ("cfg/dlogin.cfg").
// Only a multiplayer game reads it, which this program never is; no dialog of the framework
// shows it. Should one ever do, AddPasswordInput is how the password input is made: masked,
// so that it neither shows nor copies what is typed.
#include <string>

#include "dialogs/ConfigFileInputDialog.h"

class CastMemberDialog;
class DialogItem;

class ConfigFileLoginDialog : public ConfigFileInputDialog {
public:
    // What the password input shows for each character typed.
    static constexpr char16_t kPasswordMask = u'*';

    ConfigFileLoginDialog(const std::u16string& file, ConfigFile* parent, bool yield);
    ~ConfigFileLoginDialog() override;

    // Adds the password input of [textinput2] to the dialog with the item id; null when it has
    // no font.
    DialogItem* AddPasswordInput(CastMemberDialog* dialog, int id) const;

    Input _userInput;           // [textinput]
    Input _passwordInput;       // [textinput2]
    Label _info[3];             // [info], [info2], [info3]
    // [text]
    std::u16string _title, _notValid, _userName, _password;
};
