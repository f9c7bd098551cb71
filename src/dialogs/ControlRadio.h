#pragma once
// A radio button: one value (its sub id) of the group of radio buttons that share its id.
#include "dialogs/ControlCheckBox.h"

class ControlRadio : public ControlCheckBox {
public:
    ControlRadio();
    explicit ControlRadio(int type);

    void AddTo(CastMemberDialog* dialog) override;
    bool Load(ConfigFile* config, const std::u16string& section) override;
    virtual void AddTo(CastMemberDialog* dialog, int id, int subId, bool selected, bool immediate);

    int GetSubID() const { return _subId; }

protected:
    // A radio button always reports a click at once.
    bool _alwaysImmediate = true;
    int _subId = 0;
};
