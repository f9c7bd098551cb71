/*
 * Loads a check box's image and label and adds both to a dialog as one item. Load just forwards to
 * LoadBox, which radio buttons call too, so both kinds read the same keys. The dialog-only AddTo
 * passes the loaded values to the virtual overload, which stores the id and state it is given.
 */
#include "dialogs/ControlCheckBox.h"

#include <algorithm>

#include "dialogs/CastMemberDialog.h"
#include "dialogs/DialogItem.h"
#include "graphics/Image.h"
#include "graphics/ImageResource.h"

ControlCheckBox::ControlCheckBox() : ControlLabel(TYPE_CHECKBOX) {}
ControlCheckBox::ControlCheckBox(int type) : ControlLabel(type) {}
ControlCheckBox::~ControlCheckBox() { delete _image; }

bool ControlCheckBox::LoadBox(ConfigFile* config, const std::u16string& section)
{
    if (Image* named = IndexImage(config, section, u"imgname")) {
        // Named images keep the frames the index gives them.
        delete _image;
        _image = named;
    } else {
        const bool perPixel = ReadFlag(config, section, u"perpixel", false);
        // The pointer that comes back is compared with the one passed in, so that an image already
        // held is not split again.
        Image* loaded = NewImage(config, _image, section, u"img", perPixel, 1, 1);
        // A file is one strip of four boxes.
        if (loaded && loaded != _image && loaded->GetImageResource())
            loaded->GetImageResource()->InitResource(4, 1);
        _image = loaded;
    }
    _state = ReadFlag(config, section, u"state", false);
    _indent = ReadInt(config, section, u"indent", 8);
    _immediateAction = ReadFlag(config, section, u"immediateaction", false);
    _textYOffset = ReadInt(config, section, u"ytextoffset", 0);
    // The label is loaded even when the box image is missing; the result needs both.
    const bool label = ControlLabel::Load(config, section);
    return label && _image;
}

bool ControlCheckBox::Load(ConfigFile* config, const std::u16string& section) { return LoadBox(config, section); }

void ControlCheckBox::AddTo(CastMemberDialog* dialog) { AddTo(dialog, _id, _state, _immediateAction); }

void ControlCheckBox::AddTo(CastMemberDialog* dialog, int id, bool state, bool immediate)
{
    if (!dialog)
        return;
    _id = id;
    _state = state;
    SetItem(dialog->AddCheckBox(_text, _position.x, _position.y, id, state, _indent, _color, _font, immediate,
                                _image, _textYOffset));
    FinishItem();
}

int ControlCheckBox::GetW()
{
    if (!_image)
        return 0;
    // One frame counts, not the whole strip: a frame of 16, a text of 50 and an indent of 8 make
    // 74.
    return _image->GetFrameW() + Measure(_item ? _item->GetText() : _text).width + _indent;
}

int ControlCheckBox::GetH() { return std::max(Measure(_item ? _item->GetText() : _text).height, _image ? _image->GetH() : 0); }
