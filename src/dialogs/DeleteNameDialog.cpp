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
    _questionText = config->_beforeName + playerName + config->_afterName;
    if (_question)
        _question->SetText(_questionText);
}

void DeleteNameDialog::PaintExtras(Canvas* canvas)
{
    CastMemberDialogResizable::PaintExtras(canvas);
    // The description holds these controls for every question: only this dialog's item of the
    // label goes, as the combine step does with a label of the dialog's own.
    if (!_config || !_question || !_config->_deleteText.GetCombine())
        return;
    _question->DrawText(canvas, 0, 0, _question->GetOffsetX(), 0);
    RemoveElementFromItems(_question);
    _question = nullptr;
}
