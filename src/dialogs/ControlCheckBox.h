#pragma once
// A check box: a four-frame box image (unchecked, checked, inactive unchecked, inactive checked)
// followed by a label.
#include "dialogs/ControlLabel.h"

class ControlCheckBox : public ControlLabel {
public:
    ControlCheckBox();
    explicit ControlCheckBox(int type);
    ~ControlCheckBox() override;

    void AddTo(CastMemberDialog* dialog) override;
    int GetH() override;
    int GetW() override;
    bool Load(ConfigFile* config, const std::u16string& section) override;
    virtual void AddTo(CastMemberDialog* dialog, int id, bool state, bool immediate);

    Image* GetImage() const { return _image; }
    bool GetState() const { return _state; }
    int GetIndent() const { return _indent; }
    bool GetImmediateAction() const { return _immediateAction; }

protected:
    // The box image and the keys of the check box, then the label's keys.
    bool LoadBox(ConfigFile* config, const std::u16string& section);

    Image* _image = nullptr; // owned
    bool _state = false;
    int _indent = 8;
    bool _immediateAction = false;
    int _textYOffset = 0;
};
