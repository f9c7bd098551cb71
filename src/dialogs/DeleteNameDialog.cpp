#include "dialogs/DeleteNameDialog.h"

#include "dialogs/ConfigFileDeleteNameDialog.h"
#include "dialogs/DialogItem.h"

DeleteNameDialog::DeleteNameDialog(ConfigFileDeleteNameDialog* config, Cast* cast, int id, DialogAttributes* look,
                                   const std::u16string& playerName, DialogListener* listener)
    : CastMemberDialogResizable(config, cast, id, look, listener), _config(config)
{
    SetName(u"DeleteNameDialog");
    if (!config)
        return;
    config->_bodyText.AddTo(this);
    config->_yesButton.AddTo(this, 1, 1);
    config->_noButton.AddTo(this, 2, 2);
    config->_deleteText.AddTo(this);
    _question = config->_deleteText.GetItem();
    if (_question)
        _question->SetText(config->_beforeName + playerName + config->_afterName);
}
