#pragma once
// An image button (four frames across: normal, pressed, hover, inactive) with its exit code
// and its Enter and Escape roles.
#include <string>

#include "dialogs/Control.h"

class ControlButton : public Control {
public:
    ControlButton();
    ~ControlButton() override;

    void AddTo(CastMemberDialog* dialog) override;
    int GetH() override;
    int GetW() override;
    bool Load(ConfigFile* config, const std::u16string& section) override;
    virtual void AddTo(CastMemberDialog* dialog, int id, int exitCode);

    bool GetEnter() const { return _enter; }
    bool GetEsc() const { return _esc; }
    int GetExitCode() const { return _exitCode; }
    bool GetImmediateAction() const { return _immediateAction; }
    const std::u16string& GetSound() const { return _sound; }
    Image* GetImage() const { return _image; }

private:
    bool _enter = false;
    bool _esc = false;
    int _exitCode = 1;
    Image* _image = nullptr; // owned
    bool _immediateAction = true;
    std::u16string _sound;
};
