#pragma once
// A resizable dialog that lays out its own buttons: stacked and centred in a column, or in a
// row from the right edge.
#include "dialogs/CastMemberDialogResizable.h"

class MenuDialog : public CastMemberDialogResizable {
public:
    MenuDialog(ConfigFile* config, Cast* cast, int id, DialogListener* listener);

    int RepositionControls(int buttonY, int w) override;
};
