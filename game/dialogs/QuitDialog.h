#pragma once
// The game's "really quit?" dialog (dialog 4, "cfg/dquit.cfg"): OK (control 1) ends the program,
// cancel (2) and Escape close it, and Enter closes it too: only OK quits.
#include <memory>

#include "dialogs/CastMemberDialogResizable.h"

class AppScript;
class ControlButton;
class Framework;

class QuitDialog : public CastMemberDialogResizable {
public:
    enum ControlId { kOk = 1, kCancel = 2 };

    QuitDialog(Framework* framework, AppScript* script, ConfigFile* config, Cast* cast, int id,
               DialogAttributes* look, DialogListener* listener);
    ~QuitDialog() override;

    // Closes the dialog as an expired one (which resumes the game), never quits.
    bool EnterKeyPressed() override;
    void DialogButtonClicked(int dialogId, int controlId, int value) override;

private:
    std::unique_ptr<ControlButton> _okButton;
    std::unique_ptr<ControlButton> _cancelButton;
    AppScript* _script;      // not owned
    ConfigFile* _config;     // not owned
    Framework* _framework;   // not owned
};
