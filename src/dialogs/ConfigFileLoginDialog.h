#pragma once
// The description of a log-in dialog with a user-name and a password input ("cfg/dlogin.cfg").
// Only a multiplayer game reads it, which this program never is; no dialog of the framework
// shows it. Should one ever do, AddPasswordInput is how the password input is made: masked,
// so that it neither shows nor copies what is typed.
#include <string>

#include "core/Color.h"
#include "core/Dimension.h"
#include "core/FrPoint.h"
#include "dialogs/ConfigFileInputDialog.h"

class CastMemberDialog;
class DialogItem;
class Font;

class ConfigFileLoginDialog : public ConfigFileInputDialog {
public:
    // What the password input shows for each character typed.
    static constexpr char16_t kPasswordMask = u'*';

    struct Text {
        FrPoint pos;
        Dimension dim;
        int justify = 0;
        Font* font = nullptr; // owned unless registered
        Color color{0, 0, 0, 255};
        Color shadowColor{0, 0, 0, 255};
        int shadowDepth = 0;
    };

    ConfigFileLoginDialog(const std::u16string& file, ConfigFile* parent, bool yield);
    ~ConfigFileLoginDialog() override;

    // Adds the password input of [textinput2] to the dialog with the item id; null when it has
    // no font.
    DialogItem* AddPasswordInput(CastMemberDialog* dialog, int id) const;

    Text _bodyText;             // [bodytext]
    Input _userInput;           // [textinput]
    Input _passwordInput;       // [textinput2]
    Label _info[3];             // [info], [info2], [info3]
    // [text]
    std::u16string _title, _notValid, _userName, _password;
};
