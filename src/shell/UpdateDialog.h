#pragma once
// The update and promotion dialogs of the menu: a resizable dialog of "cfg/menu.cfg" whose body
// text is the update server's message, in the menu's [update] font and "textcolor", and whose
// frame is sized to that message like any body text of its description.
#include <string>

#include "dialogs/CastMemberDialogResizable.h"

class UpdateDialog : public CastMemberDialogResizable {
public:
    UpdateDialog(ConfigFile* menu, Cast* cast, int id, DialogListener* listener, const std::u16string& message);
    ~UpdateDialog() override;

    // The named section's options, then the message and the [update] text look in place of
    // the section's own text.
    void LoadConfigOptions(ConfigFile* config, const std::u16string& section) override;

private:
    std::u16string _message;
};
