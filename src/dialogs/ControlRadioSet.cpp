/*
 * Builds a column of radio buttons from numbered texts, with one id, image and font. Load gathers
 * the texts, AddTo makes the items and remembers them in _items, and Move and ForgetItem work on
 * that list, since _item holds just one of them.
 */
#include "dialogs/ControlRadioSet.h"

#include <algorithm>

#include "core/Format.h"
#include "dialogs/CastMemberDialog.h"
#include "dialogs/DialogItem.h"
#include "graphics/Font.h"
#include "graphics/Image.h"

ControlRadioSet::ControlRadioSet() : ControlRadio(TYPE_RADIOSET) {}

bool ControlRadioSet::Load(ConfigFile* config, const std::u16string& section)
{
    _texts.clear();
    // Numbering starts at 1 and stops at the first gap: text1, text2 and text4 give two buttons.
    for (int i = 1;; ++i) {
        const std::u16string text = ReadText(config, section, Fmt::Format(u"text%d", i), u"_end_");
        if (text == u"_end_")
            break;
        _texts.push_back(text);
    }
    _setSubId = ReadInt(config, section, u"setsubid", 0);
    return ControlRadio::Load(config, section);
}

void ControlRadioSet::AddTo(CastMemberDialog* dialog)
{
    if (!dialog)
        return;
    const int step = _font ? _font->GetH() : 0;
    for (size_t i = 0; i < _texts.size(); ++i) {
        SetItem(dialog->AddRadioButton(_texts[i], _position.x, _position.y, _id, _subId + static_cast<int>(i), i == 0,
                                       _color, _font, true, _image));
        // A y of -1 is passed on unchanged. Otherwise rows step down by the font height: from 100
        // with a height of 20 they lie at 100, 120 and 140, and _position.y is left at 160.
        if (_position.y != -1)
            _position.y += step;
        if (_item) {
            _item->SetShadowDepth(_shadowDepth);
            _item->SetText(_texts[i]);
            _items.push_back(_item);
        }
    }
    // Comes after the loop because the buttons of the group have to exist first.
    dialog->UpdateRadioButton(_id, _setSubId, true);
}

int ControlRadioSet::RowHeight() const
{
    int row = _image ? _image->GetH() : 0;
    for (const std::u16string& text : _texts)
        row = std::max(row, Measure(text).height);
    return row;
}

int ControlRadioSet::GetW()
{
    int widest = 0;
    for (const std::u16string& text : _texts)
        widest = std::max(widest, Measure(text).width);
    return widest + (_image ? _image->GetFrameW() : 0) + _indent;
}

int ControlRadioSet::GetH()
{
    const int n = static_cast<int>(_texts.size());
    return n > 0 ? n * RowHeight() + (n - 1) * _spacing : 0;
}

void ControlRadioSet::Move(int x, int y)
{
    DialogItem* previous = nullptr;
    for (DialogItem* item : _items) {
        // Reads where the previous item ended up, so that one must be moved first: at 50 with a
        // height of 20 it puts the next at 80.
        if (previous)
            y = previous->GetY() + previous->GetFrameHeight() + _spacing;
        item->Move(x, y);
        previous = item;
    }
}

void ControlRadioSet::ForgetItem(DialogItem* item)
{
    // The dialog owns the items, so a pointer left here would be used by Move after the item is
    // gone.
    _items.erase(std::remove(_items.begin(), _items.end(), item), _items.end());
    ControlRadio::ForgetItem(item);
}
