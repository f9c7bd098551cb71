#pragma once
// A column of radio buttons of one group, one per text, with consecutive sub ids.
#include <string>
#include <vector>

#include "dialogs/ControlRadio.h"

class ControlRadioSet : public ControlRadio {
public:
    static constexpr int kSpacing = 10;

    ControlRadioSet();

    void AddTo(CastMemberDialog* dialog) override;
    int GetH() override;
    int GetW() override;
    bool Load(ConfigFile* config, const std::u16string& section) override;
    void Move(int x, int y) override;
    void ForgetItem(DialogItem* item) override;

    const std::vector<std::u16string>& GetTexts() const { return _texts; }
    const std::vector<DialogItem*>& GetItems() const { return _items; }

private:
    int RowHeight() const;

    std::vector<std::u16string> _texts;
    std::vector<DialogItem*> _items; // the dialog owns them
    int _spacing = kSpacing;
    int _setSubId = 0;
};
