/*
 * Loads the images of a slider and adds them to a dialog as one item. Load replaces the images
 * through LoadPart, and AddTo passes them on with a value, kStartValue unless the caller gives its
 * own. The size returned is that of the track alone.
 */
#include "dialogs/ControlSlider.h"

#include "dialogs/CastMemberDialog.h"
#include "dialogs/DialogItem.h"
#include "graphics/Image.h"

ControlSlider::ControlSlider() : Control(TYPE_SLIDER) {}

ControlSlider::~ControlSlider()
{
    delete _track;
    delete _secondTrack;
    delete _knob;
}

Image* ControlSlider::LoadPart(ConfigFile* config, const std::u16string& section, const std::u16string& nameKey,
                               const std::u16string& fileKey, bool perPixel, bool keyed)
{
    // An image from the index is returned as it is; the colour key is applied just to one read
    // through the file key.
    if (Image* named = IndexImage(config, section, nameKey))
        return named;
    Image* image = NewImage(config, nullptr, section, fileKey, perPixel, 1, 1);
    if (image && keyed)
        image->UseTransparency(true, false);
    return image;
}

bool ControlSlider::Load(ConfigFile* config, const std::u16string& section)
{
    Control::Load(config, section);
    const bool perPixel = ReadFlag(config, section, u"perpixel", false);
    const double knobSetting = ReadNumber(config, section, u"perpixelknob", -999.0);
    // -999 stands for a missing key, and the knob then follows "perpixel"; 0 turns its alpha off
    // and other values turn it on.
    const bool perPixelKnob = knobSetting == -999.0 ? perPixel : knobSetting != 0.0;
    delete _track;
    delete _secondTrack;
    delete _knob;
    _track = LoadPart(config, section, u"leftimagename", u"leftimage", perPixel, !perPixel);
    _secondTrack = LoadPart(config, section, u"rightimagename", u"rightimage", perPixel, !perPixel);
    // The knob's colour key follows "perpixel", whatever its own alpha setting.
    _knob = LoadPart(config, section, u"knobimagename", u"knobimage", perPixelKnob, !perPixel);
    _knobOffset = ReadInt(config, section, u"knoboffset", 0);
    _inset = ReadInt(config, section, u"knobleftrightoffset", 0);
    _horizontal = ReadNumber(config, section, u"orientation", 0.0) != 0.0;
    // The second track may be missing; the slider still counts as loaded.
    return _track && _knob;
}

void ControlSlider::AddTo(CastMemberDialog* dialog) { AddTo(dialog, _id, kStartValue); }

void ControlSlider::AddTo(CastMemberDialog* dialog, int id, int value)
{
    if (!dialog)
        return;
    SetItem(dialog->AddSlider(_track, _secondTrack, _knob, value, _horizontal, _inset, _position.x, _position.y, id));
    // The inset goes in through AddSlider, but the knob offset has to be set on the finished item.
    if (_item)
        _item->SetIndent(_knobOffset);
}

int ControlSlider::GetW() { return _track ? _track->GetW() : 0; }
int ControlSlider::GetH() { return _track ? _track->GetH() : 0; }
