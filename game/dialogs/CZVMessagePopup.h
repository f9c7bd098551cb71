#pragma once
// The game's confirmation pop-up ("cfg/popup.cfg", one section per question): a resizable
// dialog whose buttons play the selection sound; its listener gets the answer.
#include "dialogs/CastMemberDialogResizable.h"

class CZVMessagePopup : public CastMemberDialogResizable {
public:
    static constexpr int kOpenMs = 200;

    CZVMessagePopup(ConfigFile* config, Cast* cast, int id, DialogListener* listener);
    ~CZVMessagePopup() override;

    void DialogButtonClicked(int dialogId, int controlId, int value) override;
};
