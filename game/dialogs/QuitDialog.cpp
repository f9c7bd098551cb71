/*
 * Loads the two buttons from the dialog's configuration and answers clicks and Enter with a sound;
 * a click on OK also ends the program.
 */
#include "game/dialogs/QuitDialog.h"

#include "dialogs/ControlButton.h"
#include "game/flow/GameSounds.h"
#include "shell/Application.h"

namespace {

// A null configuration or a failed load gives null, so the dialog is still built, just without
// that button.
std::unique_ptr<ControlButton> LoadButton(QuitDialog* dialog, ConfigFile* config, const char16_t* section, int id)
{
    if (!config)
        return nullptr;
    auto button = std::make_unique<ControlButton>();
    if (!button->Load(config, section))
        return nullptr;
    button->AddTo(dialog, id, button->GetExitCode());
    return button;
}

} // namespace

QuitDialog::QuitDialog(Framework* framework, AppScript* script, ConfigFile* config, Cast* cast, int id,
                       DialogAttributes* look, DialogListener* listener)
    : CastMemberDialogResizable(config, cast, id, look, listener), _script(script), _config(config),
      _framework(framework)
{
    SetName(u"QuitDialog");
    _okButton = LoadButton(this, config, u"okbutton", kOk);
    _cancelButton = LoadButton(this, config, u"cancelbutton", kCancel);
}

QuitDialog::~QuitDialog()
{
    // The items show the buttons' pictures, which the buttons own: the items go first.
    _textItems.clear();
    CastMemberDialog::Clear();
}

bool QuitDialog::EnterKeyPressed()
{
    GameSounds::Play(u"AU_DIALOG_SELECT");
    ChangeState(2);
    return true;
}

void QuitDialog::DialogButtonClicked(int dialogId, int controlId, int)
{
    GameSounds::Play(u"AU_DIALOG_SELECT");
    // A control id counts only together with this dialog's own id: control 1 of another dialog
    // makes the sound but does not quit.
    if (dialogId == GetID() && controlId == kOk)
        Application::Quit(0);
}
