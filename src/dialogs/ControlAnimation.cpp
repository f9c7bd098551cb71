/*
 * Plays a strip of frames in a dialog item. Load picks the picture and timing, AddTo makes the
 * item and rewinds the counters, and Animate, called repeatedly with the current time, advances
 * one frame when the wait has passed. After the set number of passes it stops on frame 0, and
 * Reset lets it run again.
 */
#include "dialogs/ControlAnimation.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "core/Sound.h"
#include "dialogs/CastMemberDialog.h"
#include "dialogs/DialogItem.h"
#include "graphics/Image.h"

ControlAnimation::ControlAnimation() : Control(TYPE_ANIMATION) {}
ControlAnimation::~ControlAnimation() { delete _image; }

bool ControlAnimation::Load(ConfigFile* config, const std::u16string& section)
{
    Control::Load(config, section);
    _perPixel = ReadFlag(config, section, u"perpixel", false);
    // The file first, then the image index.
    Image* image = NewImage(config, nullptr, section, u"img", _perPixel, 1, 1);
    // NewImage was given no old picture, so null here means that none loaded; a picture from an
    // earlier Load is replaced only once a new one exists.
    if (!image)
        image = IndexImage(config, section, u"imgname");
    if (image) {
        delete _image;
        _image = image;
    }
    _framesAcross = ReadInt(config, section, u"frames", 2);
    _framesDown = ReadInt(config, section, u"rows", 1);
    _initialFrame = ReadInt(config, section, u"frame", 0);
    _row = ReadInt(config, section, u"row", 0);
    _speed = ReadInt(config, section, u"speed", 100);
    _sound = ReadText(config, section, u"sound", std::u16string());
    _loops = ReadInt(config, section, u"loops", 1);
    _repeatStart = ReadInt(config, section, u"repeatstart", 1);
    _repeatEnd = ReadInt(config, section, u"repeatend", 1);
    _playing = _image && _loops > 0;
    if (_image)
        _combine = ReadFlag(config, section, u"combine", false);
    return _image != nullptr;
}

void ControlAnimation::AddTo(CastMemberDialog* dialog)
{
    if (!dialog)
        return;
    SetItem(dialog->AddImage(_image, _position.x, _position.y, _framesAcross, _initialFrame, !_perPixel, _id,
                             _framesDown, _row));
    _playing = _image && _loops > 0;
    _frameCounter = 0;
    _passCounter = 0;
    // Due at once: the first Animate call need not wait.
    _nextFrameTime = dialog->GetCurTime();
}

void ControlAnimation::Animate(unsigned now)
{
    if (!_item || !_playing || now < _nextFrameTime)
        return;
    // The sound starts as frame 1 is left, not when it appears; "none" silences it.
    if (_frameCounter == 1 && _sound != u"none")
        Sound::Play(_sound, nullptr, -1, 1);
    // With 2 frames and 1 loop the first step shows frame 1; the second wraps to 0, completes the
    // pass and stops.
    if (++_frameCounter >= _framesAcross) {
        _frameCounter = 0;
        if (++_passCounter >= _loops) {
            _passCounter = 0;
            _playing = false;
        }
    }
    _item->SetFrame(_frameCounter, 0);
    // Middle frames wait one speed unit; at speed 100 with _repeatEnd 5 the last frame stays 500
    // ms.
    int hold = 1;
    if (_frameCounter == 0)
        hold = _repeatStart;
    else if (_frameCounter == _framesAcross - 1)
        hold = _repeatEnd;
    // Speed and holds come from the description: the wait is made in 64 bits, none when it is
    // negative and at most the largest int of milliseconds.
    const int64_t wait = std::clamp<int64_t>(int64_t{_speed} * hold, 0, INT_MAX);
    _nextFrameTime = now + static_cast<unsigned>(wait);
}

// The frame counter is kept, so a pass cut short goes on from its current frame.
void ControlAnimation::Reset(unsigned now)
{
    _playing = _image && _loops > 0;
    _passCounter = 0;
    _nextFrameTime = now;
}

int ControlAnimation::GetW() { return FrameW(_image); }
int ControlAnimation::GetH() { return FrameH(_image); }
