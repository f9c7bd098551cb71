#pragma once
// A one-line text input: the label's text is its initial text and "dim" the box size.
#include "dialogs/ControlLabel.h"

class ControlInput : public ControlLabel {
public:
    ControlInput();

    void AddTo(CastMemberDialog* dialog) override;
    int GetH() override;
    int GetW() override;
    bool Load(ConfigFile* config, const std::u16string& section) override;
    virtual void AddTo(CastMemberDialog* dialog, int id);

    int GetLimit() const { return _limit; }
    bool GetAlphaNumeric() const { return _alphaNumeric; }
    const Color& GetBackColor() const { return _backColor; }

private:
    Color _backColor{0, 0, 0, 255};
    int _limit = 12;
    bool _alphaNumeric = true;
};
