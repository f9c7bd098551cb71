/*
 * Loads a text with its font, colours and shadow, adds it to a dialog and measures it. Load reads
 * the text keys first from the theme and then from the control's own section, so the second pass
 * overrides the first. Derived controls reuse Load, Measure and FinishItem.
 */
#include "dialogs/ControlLabel.h"

#include "core/AppServices.h"
#include "core/ConfigFile.h"
#include "dialogs/CastMemberDialog.h"
#include "dialogs/DialogItem.h"
#include "graphics/Font.h"

ControlLabel::ControlLabel() : Control(TYPE_LABEL) {}
ControlLabel::ControlLabel(int type) : Control(type) {}
ControlLabel::~ControlLabel() { ConfigFile::SafeFontDelete(_font); }

void ControlLabel::TakeFont(Font* font)
{
    // The font already held must not be taken again: the code below could delete it and then keep
    // the pointer.
    if (!font || font == _font)
        return;
    ConfigFile::SafeFontDelete(_font);
    _font = font;
}

void ControlLabel::ReadTextKeys(ConfigFile* config, const std::u16string& section)
{
    // The current value as default is what layers the two passes: a theme depth of 1 stays 1
    // unless the section gives its own, say 3.
    _justification = ReadInt(config, section, u"justify", _justification);
    TakeFont(config->GetFont(section));
    _color = config->ValueAsColor(section, u"col", _color);
    _shadowDepth = ReadInt(config, section, u"shadowdepth", _shadowDepth);
    _shadowColor = config->ValueAsColor(section, u"shadowcol", _shadowColor);
}

bool ControlLabel::Load(ConfigFile* config, const std::u16string& section)
{
    AppServices* app = AppServices::Get();
    if (ConfigFile* theme = app ? app->GetThemeConfig() : nullptr)
        ReadTextKeys(theme, u"controllabel");
    Control::Load(config, section);
    _text = ReadText(config, section, u"str", u" ");
    _size = config->ValueAsDimension(section, u"dim", _size);
    ReadTextKeys(config, section);
    _combine = ReadFlag(config, section, u"combine", false);
    // A single space is the default, so it stands for no text.
    return _text != u" ";
}

void ControlLabel::FinishItem()
{
    if (!_item)
        return;
    _item->SetShadowDepth(_shadowDepth);
    _item->SetText(_text);
}

void ControlLabel::AddTo(CastMemberDialog* dialog)
{
    if (!dialog)
        return;
    // The item starts with a blank; FinishItem puts the real text in after the shadow settings.
    SetItem(dialog->AddText(u" ", _position.x, _position.y, _id, _color, _font, _justification, _size.width));
    if (_item)
        _item->SetColor2(_shadowColor);
    FinishItem();
}

Dimension ControlLabel::Measure(const std::u16string& text) const
{
    if (!_font || !_font->IsOpen())
        return Dimension(0, 0);
    return _font->TextDim(text);
}

int ControlLabel::GetW() { return Measure(_item ? _item->GetText() : _text).width; }
int ControlLabel::GetH() { return Measure(_item ? _item->GetText() : _text).height; }
