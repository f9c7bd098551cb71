#pragma once
// Asks before a player is deleted: "Delete " + the name + "?" with Yes (id 1) and No (id 2).
#include <string>

#include "dialogs/CastMemberDialogResizable.h"

class ConfigFileDeleteNameDialog;

class DeleteNameDialog : public CastMemberDialogResizable {
public:
    DeleteNameDialog(ConfigFileDeleteNameDialog* config, Cast* cast, int id, DialogAttributes* look,
                     const std::u16string& playerName, DialogListener* listener);

    DialogItem* GetQuestionItem() const { return _question; }

private:
    ConfigFileDeleteNameDialog* _config; // not owned
    DialogItem* _question = nullptr;     // the dialog's
};
