#pragma once
// The dialog's list box; its entries are filled by the dialog's owner.
#include "core/Color.h"
#include "core/Dimension.h"
#include "dialogs/Control.h"

class Font;

class ControlListBox : public Control {
public:
    ControlListBox();
    ~ControlListBox() override;

    void AddTo(CastMemberDialog* dialog) override;
    int GetH() override;
    int GetW() override;
    bool Load(ConfigFile* config, const std::u16string& section) override;

    Font* GetFont() const { return _font; }

private:
    Dimension _size{0, 0};
    Font* _font = nullptr; // owned unless registered
    Color _textColor{0, 0, 0, 255};
    Color _highlightColor{0, 0, 0, 255};
    Color _backColor{0, 0, 0, 255};
    int _buttonWidth = 16;
};
