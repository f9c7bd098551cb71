/*
 * Loads the colours, size and font of a list box and adds it to the dialog with no entries. The
 * size returned is that of the loaded box and does not depend on its contents.
 */
#include "dialogs/ControlListBox.h"

#include "core/ConfigFile.h"
#include "dialogs/CastMemberDialog.h"

ControlListBox::ControlListBox() : Control(TYPE_LISTBOX) {}
ControlListBox::~ControlListBox() { ConfigFile::SafeFontDelete(_font); }

bool ControlListBox::Load(ConfigFile* config, const std::u16string& section)
{
    Control::Load(config, section);
    _backColor = config->ValueAsColor(section, u"backcol", Color(0, 0, 0, 255));
    _highlightColor = config->ValueAsColor(section, u"hilightcol", Color(0, 0, 0, 255));
    _size = config->ValueAsDimension(section, u"dim", Dimension(0, 0));
    Font* font = config->GetFont(section);
    // Without a font the load stops here: the old font, text colour and button width stay, but the
    // other colours and the size are already replaced.
    if (!font)
        return false;
    ConfigFile::SafeFontDelete(_font);
    _font = font;
    _textColor = config->ValueAsColor(section, u"textcol", Color(0, 0, 0, 255));
    _buttonWidth = ReadInt(config, section, u"buttonwidth", 16);
    return true;
}

void ControlListBox::AddTo(CastMemberDialog* dialog)
{
    if (!dialog)
        return;
    // The dialog holds the entries, so they have to be filled in after this call; earlier ones are
    // dropped.
    dialog->GetListBoxEntries().clear();
    SetItem(dialog->AddListBox(std::vector<std::u16string>(), 0, _position.x, _position.y, _size.width, _size.height,
                               _id, _font, _textColor, _backColor, _highlightColor, _buttonWidth));
}

int ControlListBox::GetW() { return _size.width; }
int ControlListBox::GetH() { return _size.height; }
