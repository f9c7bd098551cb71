/*
 * Names the dialog and fills it from its description, the body text before the OK button; without
 * a description it has neither.
 */
#include "dialogs/HighDetailDialog.h"

#include "dialogs/ConfigFileHighDetailDialog.h"

HighDetailDialog::HighDetailDialog(ConfigFileHighDetailDialog* config, Cast* cast, int id, DialogAttributes* look,
                                   DialogListener* listener)
    : CastMemberDialogResizable(config, cast, id, look, listener), _config(config)
{
    SetName(u"HighDetailDialog");
    if (!config)
        return;
    config->_bodyText.AddTo(this);
    config->_okButton.AddTo(this, 1, 1);
}
