#pragma once
// What high detail means: the description's body text and an OK button (id 1), over the
// options dialog (id 6).
#include "dialogs/CastMemberDialogResizable.h"

class ConfigFileHighDetailDialog;

class HighDetailDialog : public CastMemberDialogResizable {
public:
    HighDetailDialog(ConfigFileHighDetailDialog* config, Cast* cast, int id, DialogAttributes* look,
                     DialogListener* listener);

private:
    ConfigFileHighDetailDialog* _config; // not owned
};
