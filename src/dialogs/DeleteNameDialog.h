#pragma once
// Asks before a player is deleted: "Delete " + the name + "?" with Yes (id 1) and No (id 2).
// The description's texts are combined: the question label is drawn into the background
// when the dialog is built and is no item afterwards.
#include <string>

#include "dialogs/CastMemberDialogResizable.h"

class ConfigFileDeleteNameDialog;

class DeleteNameDialog : public CastMemberDialogResizable {
public:
    DeleteNameDialog(ConfigFileDeleteNameDialog* config, Cast* cast, int id, DialogAttributes* look,
                     const std::u16string& playerName, DialogListener* listener);

    // The question's item until the dialog is built (null once it is combined).
    DialogItem* GetQuestionItem() const { return _question; }
    const std::u16string& GetQuestion() const { return _questionText; }

    // The dialog's own combined controls, then the description's texts.
    void PaintExtras(Canvas* canvas) override;

private:
    ConfigFileDeleteNameDialog* _config; // not owned
    DialogItem* _question = nullptr;     // the dialog's
    std::u16string _questionText;
};
