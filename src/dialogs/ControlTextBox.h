#pragma once
// A multi-line text: the label's text word-wrapped into the box "dim".
#include "dialogs/ControlLabel.h"

class ControlTextBox : public ControlLabel {
public:
    ControlTextBox();

    void AddTo(CastMemberDialog* dialog) override;
    int GetH() override;
    int GetW() override;
};
