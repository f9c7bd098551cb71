/*
 * Loads an image button's picture and settings from a section and adds it to a dialog as an item.
 * The dialog-only AddTo passes the loaded id and exit code to the virtual overload, which can also
 * be called with other values. Both sizes come from the item, so they are 0 until there is one.
 */
#include "dialogs/ControlButton.h"

#include "dialogs/CastMemberDialog.h"
#include "dialogs/DialogItem.h"
#include "graphics/Image.h"

ControlButton::ControlButton() : Control(TYPE_BUTTON) {}
ControlButton::~ControlButton() { delete _image; }

bool ControlButton::Load(ConfigFile* config, const std::u16string& section)
{
    Control::Load(config, section);
    if (Image* named = IndexImage(config, section, u"imgname")) {
        delete _image;
        _image = named;
    } else {
        const bool perPixel = ReadFlag(config, section, u"perpixel", false);
        _image = NewImage(config, _image, section, u"img", perPixel, 1, 1);
    }
    _immediateAction = ReadFlag(config, section, u"immediateaction", true);
    _exitCode = ReadInt(config, section, u"exitcode", 1);
    _enabled = ReadFlag(config, section, u"enabled", true);
    _enter = ReadFlag(config, section, u"enter", false);
    _esc = ReadFlag(config, section, u"esc", false);
    _sound = ReadText(config, section, u"sound", std::u16string());
    return _image != nullptr;
}

void ControlButton::AddTo(CastMemberDialog* dialog) { AddTo(dialog, _id, _exitCode); }

void ControlButton::AddTo(CastMemberDialog* dialog, int id, int exitCode)
{
    if (!dialog)
        return;
    _id = id;
    SetItem(dialog->AddButton(_image, _position.x, _position.y, id, exitCode));
    // The key roles are given to the item itself, so SetItem has to come first.
    if (_enter)
        dialog->SetEnterKeyItem(_item);
    if (_esc)
        dialog->SetEscKeyItem(_item);
}

int ControlButton::GetW() { return _item ? _item->GetFrameWidth() : 0; }
int ControlButton::GetH() { return _item ? _item->GetFrameHeight() : 0; }
