/*
 * Shows one picture, cut from an Image, as a cast member and drives its frames by loop, cycle or
 * script. SetImage installs each new picture, and a change of frame or alpha drops the shadow and
 * marks the scaled copy as stale, to be made again later. Animate stores the clock in _curTime,
 * which Loop and Cycle take as their starting time. A script is a ConfigFile: InitAnimation
 * applies its Init section, then DoState runs one StateN section per state through the Try
 * handlers in a fixed order. Cues that come back to the member move the script on, while
 * _animListener hears of cue points and the end. Paint draws the shadow first, then the picture,
 * skewed, blended or plain.
 */
#include "sprites/CastMemberImage.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "core/AppServices.h"
#include "core/Channel.h"
#include "core/ConfigFile.h"
#include "core/LogLock.h"
#include "core/Music.h"
#include "core/NumberConvert.h"
#include "core/Sound.h"
#include "graphics/Canvas.h"
#include "graphics/Font.h"
#include "graphics/Image.h"
#include "graphics/ImageResource.h"
#include "graphics/ImageResources.h"
#include "graphics/WideScreen.h"
#include "sprites/ButtonListener.h"
#include "sprites/Cast.h"
#include "sprites/CastHost.h"
#include "sprites/CueNumbers.h"
#include "sprites/Receiver.h"

// The default for text keys where an empty value means something: an empty FrameSequence clears
// the sequence, while a missing one leaves it alone.
const std::u16string CastMemberImage::kNotSetText = u"$(NoTsEt)$";

namespace {

// Empty parts are kept, so a text with n separators gives n + 1 parts: "3,,5" gives "3", "" and
// "5", and an empty text gives one empty part. The result is never an empty list.
std::vector<std::u16string> SplitAt(const std::u16string& text, char16_t sep)
{
    std::vector<std::u16string> parts;
    size_t start = 0;
    for (;;) {
        const size_t pos = text.find(sep, start);
        parts.push_back(text.substr(start, pos == std::u16string::npos ? std::u16string::npos : pos - start));
        if (pos == std::u16string::npos)
            break;
        // A separator at the very end makes start equal to the length, which substr accepts; the
        // last part is then empty.
        start = pos + 1;
    }
    return parts;
}

// The leading decimal digits of a text; 0 without any, INT_MAX for more than an int holds.
int LeadingNumber(const std::u16string& text)
{
    // Held in 64 bits and capped after each digit, so even INT_MAX * 10 + 9 fits before the cap is
    // applied and no length of digits can overflow.
    int64_t value = 0;
    for (char16_t c : text) {
        if (c < u'0' || c > u'9')
            break;
        value = std::min<int64_t>(value * 10 + (c - u'0'), INT_MAX);
    }
    return static_cast<int>(value);
}

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

} // namespace

// ---------------------------------------------------------------- construction

void CastMemberImage::InitImageMember()
{
    _ownsAnimConfig = false;
    _hasImage = true;
    _registeredFont = nullptr;
    _ownFont = nullptr;
    _trace = false;
    _animConfig = nullptr;
    _blendMode = 0;
    // Constructors that take an adopt argument store it after this call; stored earlier, it would
    // be lost here.
    _adoptImage = false;
    _buttonListener = nullptr;
    // Must be null before a constructor calls SetImage, because that deletes whatever _image
    // points to.
    _image = nullptr;
    _looping = false;
    _loopDelay = 0;
    _frameSequence.clear();
    _sequenceIndex = 0;
    _sequenceLength = 0;
    _cycleCue = false;
    _breakAllStates = false;
    _removeOnDone = false;
    SetUnscaled();
    _angle = 0.0f;
    _drawsScaled = true;
}

// Joins the default cast if there is one by now; if not, PreInitAnimation tries again when an
// animation starts.
CastMemberImage::CastMemberImage()
{
    InitImageMember();
    if (Cast* cast = GetDefaultCast())
        SetCast(cast);
}

// With adopt the member takes over the pointer and deletes it later; without it the member makes
// an Image of its own and the caller keeps the one passed in.
CastMemberImage::CastMemberImage(Cast* cast, Image* image, int x, int y, int priority, bool adopt)
    : CastMember(cast, x, y, priority)
{
    InitImageMember();
    _adoptImage = adopt;
    // SetImage sets the size only from a real image, so with a null image the member stays 0 by 0.
    _rect.width = 0;
    _rect.height = 0;
    SetImage(image);
}

CastMemberImage::CastMemberImage(Cast* cast, int x, int y, int priority) : CastMember(cast, x, y, priority)
{
    InitImageMember();
}

// _adoptImage is still false here, so the new Image is told not to delete the grid: the grid stays
// the caller's.
CastMemberImage::CastMemberImage(Cast* cast, int x, int y, int priority, ImageResource* grid, int frame, int row)
    : CastMember(cast, x, y, priority)
{
    InitImageMember();
    SetImageResource(grid, frame, row, false);
}

// Here adopt says nothing about the grid, which is shown as a shared one whatever its value; it
// only decides how later SetImage calls treat their argument.
CastMemberImage::CastMemberImage(Cast* cast, const std::u16string& key, int x, int y, int priority, bool adopt)
    : CastMember(cast, x, y, priority)
{
    InitImageMember();
    _adoptImage = adopt;
    _rect.width = 0;
    _rect.height = 0;
    SetImageResource(key);
}

CastMemberImage::CastMemberImage(Cast* cast, int x, int y, int priority, const std::u16string& key, int unused1,
                                 int unused2)
    : CastMember(cast, x, y, priority)
{
    (void)unused1;
    (void)unused2;
    InitImageMember();
    SetImageResource(key);
}

// A file name makes the member read and own the script; an empty name makes it use the caller's
// config, which it never deletes. Nothing runs yet: StartAnimation must still be called.
CastMemberImage::CastMemberImage(const std::u16string& animationFile, ConfigFile* config, CueListener* listener,
                                 RemoveListener* removeListener)
{
    InitImageMember();
    if (!animationFile.empty()) {
        _animConfig = new ConfigFile(animationFile);
        _ownsAnimConfig = true;
    } else {
        _animConfig = config;
    }
    // Scripts are read, never written back: defines change them in memory only.
    if (_animConfig)
        _animConfig->AllowFlushes(false);
    SetRemoveListener(removeListener);
    // The member listens to itself, so the end of a cued cycle or fade reaches Cue and moves the
    // script to its next state. The outside listener is kept apart in _animListener.
    SetCueListener(this);
    _animListener = listener;
    _removeOnDone = ReadInt(u"Init", u"RemoveOnDone", 0) != 0;
    _deleteOnDone = ReadInt(u"Init", u"DeleteOnDone", 0) != 0;
    // Deletion hangs on leaving the cast, so deleting when done also needs the removal that
    // DoState makes for state 999.
    if (_deleteOnDone) {
        DeleteOnRemovedFromCast(true);
        _removeOnDone = true;
    }
}

CastMemberImage::~CastMemberImage()
{
    // A sound the script started may still be playing with this member as its listener.
    if (Channel::ChannelCount() > 0)
        Channel::DetachCueListener(this);
    _frameSequence.clear();
    if (!_imageKey.empty())
        ImageResources::Unlock(_imageKey);
    if (_ownsAnimConfig)
        delete _animConfig;
    _animConfig = nullptr;
    delete _ownFont;
    _ownFont = nullptr;
    _looping = false;
    // The image may still refer to the grid in _fileResource, so it goes before the grid.
    DeleteImage();
    FreeFileResource();
    _stateStack.clear();
}

// Leaves null behind, so a second call, such as the destructor's after SetImage has already freed
// the grid, does nothing.
void CastMemberImage::FreeFileResource()
{
    delete _fileResource;
    _fileResource = nullptr;
}

int CastMemberImage::GetClassMemberType() { return 1; }
ConfigFile* CastMemberImage::AnimConfig() { return _animConfig; }
// Hooks for members that show text. InitAnimation calls Init and Justify when the script names no
// image, and DoState calls the two TrySet hooks in every state; for a plain picture they do
// nothing.
void CastMemberImage::Init(const std::u16string&, Font*, Color, int, int) {}
// Paint adds this to the x of both the shadow and the picture, so an override moves the two
// together.
int CastMemberImage::JustifyOffset() { return 0; }
void CastMemberImage::Justify(int, bool) {}
void CastMemberImage::TrySetText() {}
void CastMemberImage::TrySetSpacing() {}
// Called when a loop or a sequence wraps round, before the first frame of the new pass is set.
void CastMemberImage::OnLooped() {}
// Called by HandleCycle after it has set the frame, with the elapsed share of the cycle time. The
// last call may pass more than 1 when the clock has run past the end.
void CastMemberImage::OnCycle(double) {}

void CastMemberImage::NameAfterImage()
{
    SetName(_image ? u"CastMemberImage " + _image->GetFullName() : std::u16string(u"CastMemberImage NULL Image"));
}

// ---------------------------------------------------------------- the image

void CastMemberImage::SetImage(Image* image)
{
    // Called while _rect still has the old picture's size; further down the new picture overwrites
    // it.
    SetDirtyRect();
    // The old image is gone from here on, so the argument must not be the image the member already
    // shows.
    DeleteImage();
    if (image) {
        if (_adoptImage) {
            _image = image;
        } else {
            // The caller keeps its image. One cut from a grid is copied as it is; one without a
            // grid is made again from its canvas and source rectangle. Either way DeleteImage
            // later deletes the member's own object.
            _image = image->GetImageResource() ? new Image(image) : new Image(image->GetCanvas(), image->SrcRect());
            _image->MarkAsCastMemberCopy();
        }
        _rect.width = static_cast<short>(_image->GetW());
        _rect.height = static_cast<short>(_image->GetH());
        _totalScreenRect.Set(_rect.x, _rect.y, _rect.width, _rect.height);
        Repaint();
    } else {
        // Without a picture the member hides. The branch for a real picture calls Repaint but not
        // Show, so a member hidden here has to be shown again by its user or script.
        Hide();
    }
    // The grid built from "ImageFile" goes once nothing shows it any more.
    if (_fileResource && (!_image || _image->GetImageResource() != _fileResource))
        FreeFileResource();
    // The scaled surface was made from the old picture. The shadow takes the scaled surface as its
    // source while there is one, so it has to be pointed elsewhere as soon as that surface is
    // freed.
    if (_scaledSurface) {
        _scaledSurface.reset();
        RefactorDropShadow();
    }
    NameAfterImage();
}

void CastMemberImage::SetImageResource(ImageResource* grid, int frame, int row, bool noPreCut)
{
    // Read first: an image that may delete its grid can go inside SetImage (a nested screen
    // ignores it).
    const bool transparent = grid && grid->HasTransparency();
    // The flag plays two parts here. Its old value tells the new Image whether it may delete the
    // grid. It is then true during SetImage, because the Image is created on the spot and must be
    // taken over; copying it would leave the first one without an owner. Afterwards it gets its
    // old value back.
    const bool adopt = _adoptImage;
    _adoptImage = true;
    SetImage(new Image(grid, frame, row, adopt, noPreCut));
    _adoptImage = adopt;
    if (grid)
        UseTransparency(transparent);
}

// The caller gives the grid away and must not delete it: it goes with the image that shows it.
void CastMemberImage::SetOwnedImageResource(ImageResource* grid, bool noPreCut)
{
    const bool adopt = _adoptImage;
    _adoptImage = true; // the new image may delete the grid
    SetImageResource(grid, 0, 0, noPreCut);
    _adoptImage = adopt;
}

void CastMemberImage::SetImageResource(const std::u16string& key)
{
    // The member keeps a lock on one key at a time, until another key replaces it or the
    // destructor runs. Showing a picture by another route, such as SetImage, does not touch
    // _imageKey, so the last key stays locked meanwhile.
    if (!_imageKey.empty())
        ImageResources::Unlock(_imageKey);
    _imageKey = key;
    ImageResource* grid = ImageResources::Get(key);
    ImageResources::Lock(key);
    ShowSharedGrid(grid);
}

void CastMemberImage::ShowSharedGrid(ImageResource* grid)
{
    // The grid has another owner (the index, or this member's file grid): the image showing it
    // must never delete it, even on a member that adopts its images.
    const bool adopt = _adoptImage;
    _adoptImage = false;
    SetImageResource(grid, 0, 0, false);
    _adoptImage = adopt;
}

std::u16string CastMemberImage::GetImageResourceKey() { return _imageKey; }
Image* CastMemberImage::GetImage() { return _image; }

void CastMemberImage::DeleteImage()
{
    try {
        delete _image;
    } catch (...) {
        DebugVar2(-1, u"WARNING: Caught Exception trying to delete this Image");
        DebugFlush();
    }
    // Cleared even when the delete threw, so the same pointer is never deleted a second time.
    _image = nullptr;
}

void CastMemberImage::UseTransparency(bool on)
{
    if (_image)
        _image->UseTransparency(on, false);
}

void CastMemberImage::UseTransparency(Color color)
{
    if (_image)
        _image->UseTransparency(color, false);
}

void CastMemberImage::UseTransparentBackground()
{
    // Remembered in the member as well as set on the image, whereas the two UseTransparency calls
    // reach only the image shown now and do nothing without one.
    _transparentBackground = true;
    if (_image)
        _image->UseTransparency(true, false);
}

void CastMemberImage::BlitInto(Image* target, int x, int y)
{
    if (_image && target)
        _image->BlitInto(target, x, y);
    Repaint();
}

// ---------------------------------------------------------------- frames

int CastMemberImage::GetNumFrames()
{
    // Gives 0 without a picture, and both Cycle and HandleCycle divide by this number, so a caller
    // must test for less than 1 first.
    if (!_image || !_image->GetCanvas())
        return 0;
    return _image->GetNumFrames();
}

// Without an image this is 0, which a caller cannot tell from the real frame 0.
int CastMemberImage::GetFrame() { return _image ? _image->GetFrame() : 0; }
int CastMemberImage::GetRow() { return _image ? _image->GetRow() : 0; }

void CastMemberImage::SetFrame(int frame, int row)
{
    // The frame it shows: the picture and its shadow are already that frame's (ResetFrame
    // selects the current frame again).
    if (!_image || _image->IsCurrentFrame(frame, row))
        return;
    // The scaled surface still holds the pixels of the frame before, so it is marked for a new
    // build.
    if (_image->SetFrame(frame, row))
        _rebuildScaled = true;
    // Only drops the shadow of the old frame; the next Paint that needs one makes it from the new
    // frame.
    RefactorDropShadow();
    Repaint();
}

void CastMemberImage::SetNewFrameOnly(int frame, int row)
{
    if (_image && !_image->IsCurrentFrame(frame, row))
        SetFrame(frame, row);
}

void CastMemberImage::NextFrame()
{
    if (_image)
        _image->NextFrame();
}

void CastMemberImage::PrevFrame()
{
    if (_image)
        _image->PrevFrame();
}

void CastMemberImage::ResetFrame()
{
    // The current frame selected again, with what is made from it: the way to show a frame again
    // whose pixels changed (SetFrame to the frame it shows does nothing).
    if (_image && _image->ResetFrame()) {
        _rebuildScaled = true;
        RefactorDropShadow();
    }
    Repaint();
}

void CastMemberImage::MirrorHorizontal(bool on)
{
    if (_image && _image->IsMirroredH() != on) {
        _image->MirrorHorizontal(on);
        // Goes to the image directly: the member's own SetFrame returns at once for the frame
        // already shown, and the picture would not be selected again in its mirrored form.
        _image->SetFrame(_image->GetFrame(), _image->GetRow());
        _rebuildScaled = true;
        Repaint();
    }
}

void CastMemberImage::MirrorVertical(bool on)
{
    if (_image && _image->IsMirroredV() != on) {
        _image->MirrorVertical(on);
        _image->SetFrame(_image->GetFrame(), _image->GetRow());
        _rebuildScaled = true;
        Repaint();
    }
}

// ---------------------------------------------------------------- frame sequences

void CastMemberImage::NewFrameSequence(int* frames, int length, bool copy)
{
    // The numbers are copied in every case. With copy false the caller hands over an array made
    // with new[], which is deleted below once it has been copied. A null array or a length below 1
    // just clears the sequence, and looping goes back to the grid's own order.
    _frameSequence.clear();
    // Forgetting the text makes the text overload read its argument afresh, as the sequence no
    // longer comes from that text.
    _sequenceText.clear();
    _sequenceLength = 0;
    if (frames && length > 0) {
        _frameSequence.assign(frames, frames + length);
        _sequenceLength = length;
    }
    if (frames && !copy)
        delete[] frames;
    _sequenceIndex = 0;
}

void CastMemberImage::NewFrameSequence(const std::u16string& text)
{
    // A script sets the same sequence each time it enters the state: it is read once, and
    // entering the state again only starts it over.
    if (!_sequenceText.empty() && text == _sequenceText) {
        _sequenceIndex = 0;
        return;
    }
    // No sequence is longer than the largest frame grid: "2000000000-0" must not fill memory.
    constexpr int64_t kLongest = ImageResource::kMaxFrames;
    // An item is either a frame or count-frame: "0,3-5,2" means frames 0, 5, 5, 5, 2. A first pass
    // only adds up the lengths (1 + 3 + 1 = 5), so memory is reserved once and an overlong text is
    // reported once, before anything is filled in.
    const std::vector<std::u16string> items = SplitAt(text, u',');
    int64_t total = 0;
    for (const auto& item : items) {
        const size_t dash = item.find(u'-');
        total += dash == std::u16string::npos ? 1 : LeadingNumber(item);
    }
    if (total > kLongest)
        DebugVar2(-1, u"FrameSequence of %d frames cut to %d: %s", NumberConvert::ClampToInt(total),
                  static_cast<int>(kLongest), text.substr(0, 80));
    std::vector<int> frames;
    frames.reserve(static_cast<size_t>(std::min(total, kLongest)));
    for (const auto& item : items) {
        // Room left under the limit. A run that does not fit is shortened to it, and the items
        // after that are dropped.
        const int64_t room = kLongest - static_cast<int64_t>(frames.size());
        if (room <= 0)
            break;
        const size_t dash = item.find(u'-');
        if (dash == std::u16string::npos) {
            frames.push_back(NumberConvert::TruncateToInt(MultiType(item)));
        } else {
            // The part before the dash is the count, so an item such as "-5" has a count of 0 and
            // adds no frame; it does not mean frame minus five.
            const int64_t n = std::min<int64_t>(LeadingNumber(item), room);
            const int f = LeadingNumber(item.substr(dash + 1));
            frames.insert(frames.end(), static_cast<size_t>(n), f);
        }
    }
    // A text such as "0-5" leaves no frames at all. Null then clears the sequence.
    NewFrameSequence(frames.empty() ? nullptr : frames.data(), static_cast<int>(frames.size()), true);
    // Stored last, because the call above empties it.
    _sequenceText = text;
}

void CastMemberImage::NewFrameSequence(ConfigFile* file, const std::u16string& section, const std::u16string& key)
{
    // Without a config the present sequence stays as it is.
    if (!file)
        return;
    NewFrameSequence(file->Value(section, key, u"NoDefault").Text());
}

// The pointer leads into the member's own list and holds only until the sequence is next replaced.
const int* CastMemberImage::GetFrameSequence() { return _frameSequence.empty() ? nullptr : _frameSequence.data(); }

std::u16string CastMemberImage::GetFrameSequenceString()
{
    if (_sequenceLength < 1)
        return u"None";
    // Runs are written out in full: a sequence read from "3-5" comes back as "5,5,5".
    std::u16string text;
    for (int i = 0; i < _sequenceLength; ++i) {
        if (i)
            text += u',';
        text += Fmt::Format(u"%d", _frameSequence[static_cast<size_t>(i)]);
    }
    return text;
}

// ---------------------------------------------------------------- looping

void CastMemberImage::Loop(int speed, int times, int firstDelay, int pause)
{
    // With a single frame there is nothing to step through, so the call is ignored and a loop
    // already running keeps its settings.
    if (!_image || !_image->GetCanvas() || _image->GetNumFrames() <= 1)
        return;
    // The time of the last Animate call, not the time of this moment; the first wait is counted
    // from there.
    _lastLoopTime = _curTime;
    // A negative count never reaches 0 in Animate and so loops without end. A count of 0 ends at
    // the first step that falls due.
    _loopTimes = times;
    _loopSpeed = speed;
    // Added to the speed for the first step only: speed 100 with a first delay of 500 gives the
    // first change after 600 ms and the next ones 100 ms apart.
    _loopDelay = firstDelay;
    _loopPause = pause;
    _looping = true;
}

void CastMemberImage::Loop(int speed) { Loop(speed, -1, 0, 0); }
void CastMemberImage::Loop() { Loop(1, -1, 0, 0); }

void CastMemberImage::StopLooping(int frame)
{
    // _sequenceIndex is left where it is, so a later Loop goes on from that place in the sequence.
    _looping = false;
    SetFrame(frame, 0);
}

bool CastMemberImage::GetLooping() { return _looping; }
int CastMemberImage::GetLoopTimes() { return _loopTimes; }
int CastMemberImage::GetLoopSpeed() { return _loopSpeed; }

void CastMemberImage::Animate(unsigned now)
{
    // Stored before anything else, as Loop, Cycle and HandleCycle all measure from _curTime.
    _curTime = now;
    if (_looping && _image && _image->GetCanvas() && _image->GetNumFrames() > 1 &&
        now >= static_cast<unsigned>(_loopSpeed + _loopDelay) + _lastLoopTime) {
        // One step at most per call, and the next wait starts from now. After a long gap between
        // calls the loop therefore runs late and does not skip frames.
        _lastLoopTime = now;
        _loopDelay = 0;
        int frame;
        if (_sequenceLength > 0) {
            if (++_sequenceIndex >= _sequenceLength) {
                // The pause comes after the wrap: the first frame of the new pass is shown and
                // then held for the pause plus the usual speed.
                _loopDelay = _loopPause;
                if (_loopTimes > 0)
                    --_loopTimes;
                _sequenceIndex = 0;
                OnLooped();
            }
            // The index is used straight after OnLooped, so an override of it must not shorten or
            // empty the sequence.
            frame = _frameSequence[static_cast<size_t>(_sequenceIndex)];
        } else {
            frame = _image->GetFrame() + 1;
            if (frame >= GetNumFrames()) {
                _loopDelay = _loopPause;
                if (_loopTimes > 0)
                    --_loopTimes;
                OnLooped();
                frame = 0;
            }
        }
        // Looping always shows row 0, whatever row was set before.
        SetFrame(frame, 0);
        // With 3 frames and 2 times the loop shows 1, 2, 0 (one left), 1, 2, then the second wrap
        // brings the count to 0 and the loop ends on frame 0. A sequence ends on frame 0 of the
        // grid too, even if it starts with another frame.
        if (_loopTimes == 0)
            StopLooping(0);
    }
    CastMember::Animate(now);
}

// ---------------------------------------------------------------- cycles

void CastMemberImage::Cycle(int time, int cycles, CycleType direction, CycleStopType stop, int stopFrame)
{
    const int n = GetNumFrames();
    if (n < 1) {
        // Nothing to cycle through: no frames, no division by zero.
        DebugVar2(0, u"Cycle ignored: the member has no frames");
        return;
    }
    // As in Loop, the time of the last Animate call. AdjustPauseTimes moves it on after a pause.
    _cycleStartTime = _curTime;
    _cycleTime = time;
    _cycleDirection = direction;
    _cycleEnded = false;
    _cycles = cycles;
    switch (stop) {
    case CYCLE_STOP_FIRST: _cycleStopFrame = 0; break;
    case CYCLE_STOP_LAST: _cycleStopFrame = n - 1; break;
    // Only the upper end is limited here: with 8 frames a stop frame of 8 or more becomes 7.
    // TryCycle keeps script values from going below 0.
    case CYCLE_STOP_FRAME: _cycleStopFrame = stopFrame >= n ? n - 1 : stopFrame; break;
    default: break;
    }
    // Must follow the choice of the stop frame, as the distance below uses both. With 8 frames,
    // start 2, stop 5 and 3 cycles, the way is 3 + 8 * 2 = 19 steps, and (2 + 19) % 8 is indeed 5.
    // HandleCycle sets the stop frame outright at the end, so the sum need not land on it in every
    // direction.
    _cycleStartFrame = GetFrame();
    // Counted in 64 bits: a script's cycle count may be any int.
    _cycleFrames = NumberConvert::ClampToInt(std::abs(static_cast<int64_t>(_cycleStopFrame) - _cycleStartFrame) +
                                             static_cast<int64_t>(n) * (static_cast<int64_t>(cycles) - 1));
    _cycling = true;
}

void CastMemberImage::HandleCycle()
{
    if (!_cycling)
        return;
    // The call before this one reached the end and already showed the stop frame. Only now is the
    // cue sent, so the stop frame holds until this call and is not replaced in the one that set
    // it.
    if (_cycleEnded) {
        SetFrame(_cycleStopFrame, 0);
        CyclingEnded();
        return;
    }
    // The picture may have been changed during the cycle. If the new one has no frames the cycle
    // just stops, without a cue.
    const int n = GetNumFrames();
    if (n < 1) {
        _cycling = false;
        return;
    }
    // Stays 0 when the clock is behind the start, which shows the start frame. Subtracting the two
    // unsigned times would wrap round to a huge value and end the cycle at once.
    double progress = 0.0;
    if (_curTime < _cycleStartTime) {
        DebugVar2(-1, u"ERROR: _curTime is < _cycleStartTime - THIS SHOULD NEVER HAPPEN");
        DebugFlush();
    } else if (_cycleTime <= 0) {
        // A cycle of no time is over at once.
        progress = 1.0;
        _cycleEnded = true;
    } else {
        progress = static_cast<double>(_curTime - _cycleStartTime) /
                   static_cast<double>(static_cast<unsigned>(_cycleTime));
        _cycleEnded = progress >= 1.0;
    }
    if (_cycleEnded) {
        SetFrame(_cycleStopFrame, 0);
    } else {
        // Steps done so far, cut to whole frames: with 19 steps and 250 of 1000 ms gone, 19 * 0.25
        // = 4.75 gives 4, and from frame 2 of 8 going forward that is frame 6.
        const int k = static_cast<int>(_cycleFrames * progress) % n;
        // Fewer than one pass (Cycle=0) travels backwards through the count: keep the frame
        // inside the grid either way.
        if (_cycleDirection == CYCLE_FORWARD) {
            // The remainder of a negative number is negative in C++, hence the added n. With
            // Cycle=0, 8 frames, start 2 and stop 5 the way is 3 - 8 = -5; at 0.8 of the time k is
            // -4, so 2 - 4 = -2 becomes -2 + 8 = 6.
            SetFrame((((_cycleStartFrame + k) % n) + n) % n, 0);
        } else if (_cycleDirection == CYCLE_BACKWARD) {
            SetFrame((((_cycleStartFrame - k) % n) + n) % n, 0);
        }
    }
    OnCycle(progress);
}

void CastMemberImage::CyclingEnded()
{
    // Both flags are cleared before the listener is called, so its Cue may start a new cycle, with
    // a new cue, and find it still set afterwards.
    _cycling = false;
    if (_cycleCue && _cueListener) {
        _cycleCue = false;
        _cueListener->Cue(this, CUE_FRAME_CYCLE_ENDED, 0);
    }
}

// Holds for one cue only: CyclingEnded clears it when it sends the cue, so it has to be asked for
// again for each cycle that should report its end.
void CastMemberImage::SetCycleCue() { _cycleCue = true; }

void CastMemberImage::CancelAllCues()
{
    CastMember::CancelAllCues();
    _cycleCue = false;
}

// ---------------------------------------------------------------- input

void CastMemberImage::SetButtonListener(ButtonListener* listener)
{
    // Input and clicks are switched on with any listener, and a null one does not switch them off
    // again.
    _buttonListener = listener;
    AllowInput(true);
    AllowClicks(true);
}

bool CastMemberImage::Clicked(Receiver* receiver, int button)
{
    (void)receiver;
    if (_buttonListener)
        _buttonListener->ButtonClicked(GetID(), button);
    return false;
}

bool CastMemberImage::Dragged(Receiver* receiver)
{
    SetReceiver(receiver);
    // Only a member set to move back and dropped on no receiver counts as refused: ForceOnScreen
    // is then passed false, and so is the caller.
    const bool moveBack = !receiver && _moveBackOnNoReceiver;
    ForceOnScreen(!moveBack);
    Repaint();
    return !moveBack;
}

Rectangle& CastMemberImage::GetFromRect()
{
    // Each call fills the same member rectangle, so a caller that needs the values for longer must
    // copy them.
    _sourceRect.Set(0, 0, _rect.width, _rect.height);
    return _sourceRect;
}

bool CastMemberImage::OnPixel(int x, int y)
{
    if (!_image || !_image->GetCanvas())
        return false;
    Canvas* canvas = _image->GetCanvas();
    // A hot rectangle replaces the other tests: inside it even a transparent pixel counts. It is
    // relative to the member and leaves out its far edge, so x 10 and width 5 on a member at 100
    // hits 110 to 114. Scaling does not change it.
    if (_hotRect) {
        const int hx = _rect.x + _hotRect->x, hy = _rect.y + _hotRect->y;
        return x >= hx && x < hx + _hotRect->width && y >= hy && y < hy + _hotRect->height;
    }
    SDL_Surface* surface;
    int rx, ry;
    // With a scaled picture the point is measured from the place and size that Paint uses for it,
    // so the test matches what is on the screen.
    if (_scaledSurface) {
        rx = x - GetScaledX();
        ry = y - GetScaledY();
        if (rx < 0 || rx >= GetScaledWidth() || ry < 0 || ry >= GetScaledHeight())
            return false;
        surface = _scaledSurface.get();
    } else {
        rx = x - _rect.x;
        ry = y - _rect.y;
        if (rx < 0 || rx >= _rect.width || ry < 0 || ry >= _rect.height)
            return false;
        surface = canvas->GetSurface();
    }
    // The member's rectangle may be larger than the surface; GetPixel must not be asked for a
    // point beyond it.
    if (!surface || rx >= surface->w || ry >= surface->h)
        return false;
    if (!_perPixelAccuracy)
        return true;
    const Color pixel = Canvas::GetPixel(surface, rx, ry);
    SDL_Surface* own = canvas->GetSurface();
    // A keyed picture without an alpha channel of its own is tested by its key even when its
    // scaled copy was made with an (all opaque) alpha channel, as a 16-bit picture's is.
    const bool keyed = own && (own->flags & SDL_SRCCOLORKEY) && !own->format->Amask;
    // A half-transparent pixel is still a hit. Only an alpha of zero, or one that becomes zero in
    // the surface's own format, is a miss.
    if (surface->format->Amask && !keyed)
        return SDL_MapRGBA(surface->format, 0, 0, 0, pixel.GetA()) != 0 && pixel.GetA() != 0;
    // The key is a pixel value of the picture's own format; the scaled copy may be in another.
    if (keyed && SDL_MapRGB(own->format, pixel.GetR(), pixel.GetG(), pixel.GetB()) == own->format->colorkey)
        return false;
    return true;
}

// ---------------------------------------------------------------- state stack

void CastMemberImage::PushState(int state) { _stateStack.push_back(state); }

int CastMemberImage::PopState()
{
    if (_stateStack.empty()) {
        DebugVar2(0, u"PopState: the state stack is empty");
        return kNotSet;
    }
    const int state = _stateStack.back();
    _stateStack.pop_back();
    return state;
}

void CastMemberImage::PopChangeState(int delay)
{
    // Tested before PopState, so that the kNotSet it returns for an empty stack is never taken for
    // a state number.
    if (_stateStack.empty()) {
        DebugVar2(0, u"PopChangeState ignored: the state stack is empty");
        return;
    }
    const int state = PopState();
    // A delay of -1 stands for no delay given and uses the ChangeState form without one.
    if (delay == -1)
        ChangeState(state);
    else
        ChangeState(state, delay);
}

void CastMemberImage::ClearStateStack() { _stateStack.clear(); }

// ---------------------------------------------------------------- pause

void CastMemberImage::AdjustPauseTimes(unsigned pausedMs)
{
    // Starting times move on by the length of the pause, so nothing jumps when play resumes: a
    // cycle started at 1000, paused at 1400 for 500 ms, starts at 1500 in the new count and goes
    // on at 1900 with 400 ms gone.
    CastMember::AdjustPauseTimes(pausedMs);
    if (_cycling)
        _cycleStartTime += pausedMs;
    if (_looping)
        _lastLoopTime += pausedMs;
}

// ---------------------------------------------------------------- drawing

bool CastMemberImage::AlphaShown()
{
    if (_image && _image->GetAlpha() != _alpha)
        return false;
    // A scaled picture must carry the alpha itself, since Paint sets the alpha just before drawing
    // only for the unscaled one.
    if (SDL_Surface* scaled = _scaledSurface.get())
        return (scaled->flags & SDL_SRCALPHA) && scaled->format->alpha == _alpha;
    return true;
}

void CastMemberImage::SetAlpha(int alpha)
{
    // The alpha it has, already carried by its picture: nothing to rebuild or repaint. A new
    // picture (a new image, a rebuilt scaled picture) does not carry it yet and takes it here; a
    // negative alpha applies the current one again.
    if (alpha >= 0 && LimitAlpha(alpha) == _alpha && AlphaShown())
        return;
    if (alpha >= 0) {
        // _alpha holds the limited value, while OnAlpha is given the number as it was passed in.
        _alpha = LimitAlpha(alpha);
        OnAlpha(alpha);
    }
    if (_image) {
        _image->SetAlpha(_alpha);
        // The strength of the shadow is worked out from _alpha, so the old shadow no longer fits.
        RefactorDropShadow();
        // The scaled or turned copy was made with the old alpha; setting the same scale again
        // works from the image that now has the new one.
        if (_scaleX != 1.0f || _scaleY != 1.0f || _angle != 0.0f)
            SetScale(_scaleX, _scaleY);
    }
    // Comes after SetScale, which may have put another surface in place; set earlier, the alpha
    // could end up on the one that was replaced.
    if (SDL_Surface* scaled = _scaledSurface.get())
        SDL_SetAlpha(scaled, SDL_SRCALPHA, static_cast<Uint8>(_alpha));
    Repaint();
}

void CastMemberImage::CheckDropShadow()
{
    if (!_image || !_image->GetCanvas())
        return;
    // A shadow at no distance would lie wholly behind the picture, so none is made.
    if (_shadowDX == 0 && _shadowDY == 0)
        return;
    if (!AppServices::DropShadowsOn())
        return;
    Canvas* canvas = _image->GetCanvas();
    // The shadow is made once and then reused by each Paint, until RefactorDropShadow deletes it.
    if (canvas->GetDropShadow())
        return;
    // Clamped: the product of two opaque alphas stays opaque.
    const int alpha = std::min(255, std::max(0, _shadowAlpha * _alpha / 255));
    // The alpha above is the shadow's own scaled by the member's: 128 and 128 give 128 * 128 / 255
    // = 64, so the shadow fades along with the picture.
    Color color = _shadowColor;
    canvas->CreateDropShadow(color, alpha);
}

void CastMemberImage::RefactorDropShadow()
{
    if (!_image || !_image->GetCanvas())
        return;
    Canvas* canvas = _image->GetCanvas();
    // No new shadow is made here. CheckDropShadow does that at the next Paint, so several changes
    // between two draws cost only one new shadow.
    canvas->DeleteDropShadow();
    canvas->SetDropShadowSourceSurface(_scaledSurface.get());
}

SDL_Surface* CastMemberImage::CreateScaledSurface(float angle, float sx, float sy, bool smooth)
{
    if (!_image || !_image->GetCanvas())
        return nullptr;
    SDL_Surface* scaled = _image->GetCanvas()->SuperZoomSurface(angle, sx, sy, smooth);
    // The zoomer asks for run-length keying; the hit test and the shadow read the pixels of this
    // surface directly, and decoding the zoomer's surfaces again writes past their pixels.
    if (scaled && (scaled->flags & SDL_SRCCOLORKEY))
        SDL_SetColorKey(scaled, SDL_SRCCOLORKEY, scaled->format->colorkey);
    return scaled;
}

int CastMemberImage::GetScaledWidth()
{
    // The surface's real size comes first, as a turned picture needs a different box from the one
    // the scale alone would give.
    if (_scaledSurface)
        return _scaledSurface->w;
    return _image ? _image->GetW() : _rect.width;
}

int CastMemberImage::GetScaledHeight()
{
    if (_scaledSurface)
        return _scaledSurface->h;
    return _image ? _image->GetH() : _rect.height;
}

int CastMemberImage::GetScaledX()
{
    if (!_scaleOriginCentered)
        return GetX();
    // A centred picture grows and shrinks about its middle: width 100 scaled to 50 starts 25 to
    // the right of the member's x, and scaled to 200 starts 50 to the left.
    const int w = _image ? _image->GetW() : _rect.width;
    const int sw = GetScaledWidth();
    if (_scaleX < 1.0f)
        return GetX() + (w - sw) / 2;
    return GetX() - (sw - w) / 2;
}

int CastMemberImage::GetScaledY()
{
    if (!_scaleOriginCentered)
        return GetY();
    const int h = _image ? _image->GetH() : _rect.height;
    const int sh = GetScaledHeight();
    if (_scaleY < 1.0f)
        return GetY() + (h - sh) / 2;
    return GetY() - (sh - h) / 2;
}

void CastMemberImage::Rotate(float increment, int period)
{
    DebugVar2(1, u"Rotate");
    CastMember::Rotate(increment, period);
}

void CastMemberImage::Paint(Canvas* target, Rectangle* clip)
{
    if (!target || !_image || !_image->GetCanvas())
        return;
    Canvas* canvas = _image->GetCanvas();
    SDL_Surface* dst = target->GetSurface();
    SDL_Surface* own = canvas->GetSurface();
    if (!dst || !own)
        return;
    // Put back on the last line of the function. A new early return below this point would have to
    // restore it too, or later drawing on this target would keep this member's clip.
    const Rectangle savedClip = target->GetClipRect();
    target->SetClipRect(clip);

    // Drawn before the picture, which then covers the part of the shadow beneath it.
    if (ShowDropShadow()) {
        CheckDropShadow();
        if (SDL_Surface* shadow = canvas->GetDropShadow()) {
            const Rectangle& scaled = GetScaledRect();
            // The shadow of the part of the picture shown, not of the whole canvas.
            SDL_Rect src = {0, 0, static_cast<Uint16>(shadow->w), static_cast<Uint16>(shadow->h)};
            // A shadow made from the scaled surface is used whole; one made from the canvas is cut
            // with the same source rectangle as the picture.
            if (!_scaledSurface)
                src = {static_cast<Sint16>(_image->SrcRect().x), static_cast<Sint16>(_image->SrcRect().y),
                       static_cast<Uint16>(_rect.width), static_cast<Uint16>(_rect.height)};
            // The distance scales with the member: 4 pixels at half scale become 2, so the shadow
            // keeps its proportion to the picture.
            SDL_Rect to = {static_cast<Sint16>(JustifyOffset() + static_cast<int>(_shadowDX * _scaleX) + scaled.x),
                           static_cast<Sint16>(static_cast<int>(_shadowDY * _scaleY) + scaled.y),
                           static_cast<Uint16>(scaled.width), static_cast<Uint16>(scaled.height)};
            WideScreenBlitSurface(shadow, &src, dst, &to);
        }
    }

    SDL_Surface* picture;
    SDL_Rect src, to;
    if (_scaledSurface) {
        picture = _scaledSurface.get();
        to = {static_cast<Sint16>(JustifyOffset() + GetScaledX()), static_cast<Sint16>(GetScaledY()),
              static_cast<Uint16>(GetScaledWidth()), static_cast<Uint16>(GetScaledHeight())};
        src = {0, 0, static_cast<Uint16>(picture->w), static_cast<Uint16>(picture->h)};
    } else {
        picture = own;
        const Uint32 rle = _image->GetUseRLE() ? SDL_RLEACCEL : 0;
        // Set on the canvas's surface directly before each unscaled draw; the scaled surface above
        // already got its alpha in SetAlpha.
        SDL_SetAlpha(picture, SDL_SRCALPHA | rle, static_cast<Uint8>(_image->GetAlpha()));
        const Rectangle& scaled = GetScaledRect();
        to = {static_cast<Sint16>(scaled.x + JustifyOffset()), static_cast<Sint16>(scaled.y),
              static_cast<Uint16>(scaled.width), static_cast<Uint16>(scaled.height)};
        // The canvas may hold more than the part shown, so the place comes from the image's source
        // rectangle and the size from the member.
        src = {static_cast<Sint16>(_image->SrcRect().x), static_cast<Sint16>(_image->SrcRect().y),
               static_cast<Uint16>(_rect.width), static_cast<Uint16>(_rect.height)};
    }

    const int H = to.h;
    // The skew spreads over H - 1 steps between the rows, so a single row would mean dividing by
    // zero.
    const bool skewable = _skew > 0 && H >= 2 && (_scaledSurface || _rect.height >= 2);
    if (skewable) {
        // SDL_SoftStretch copies raw pixels between surfaces of one format only.
        SDL_Surface* rows = picture;
        SDL_Surface* converted = nullptr;
        if (picture->format->BitsPerPixel != dst->format->BitsPerPixel ||
            picture->format->Rmask != dst->format->Rmask || picture->format->Bmask != dst->format->Bmask) {
            // If this fails, rows is null and the skewed picture is simply not drawn this time.
            converted = SDL_ConvertSurface(picture, dst->format, SDL_SWSURFACE);
            rows = converted;
        }
        if (rows) {
            const int W = to.w;
            // How much narrower, in percent, each row is than the one before. Skew 50 over 101
            // rows gives 0.5, so row 100 loses 50 percent: a width of 200 becomes 100 and the row
            // starts 50 further in, which keeps it centred.
            const double step = static_cast<double>(_skew) / (H - 1);
            int limit = 800;
            if (_cast && _cast->GetAnimationManager())
                limit = _cast->ScreenWidth();
            // Rows are cut at the right by the cast's screen width, or by 800 without an animation
            // manager, but never beyond the target itself.
            limit = std::min(limit, dst->w);
            // SDL_SoftStretch ignores the clip: a row reaching outside it is stretched into this
            // buffer and only its part inside the clip is copied.
            const SDL_Rect area = dst->clip_rect;
            std::unique_ptr<SDL_Surface, SurfaceFree> rowBuffer;
            for (int i = 0; i < H; ++i) {
                // Chooses the narrow end: counted backwards, the top row has the largest k and is
                // the narrowest.
                const int k = _skewTowardTop ? H - 1 - i : i;
                const double f = k * step;
                int w = static_cast<int>(W - W * f / 100.0);
                int x = (W - w) / 2 + to.x;
                const int y = to.y + i;
                int sx = src.x, sw = W;
                // Rows off the target, beyond the picture or outside the clip are left out here,
                // because the stretch itself would not stop at any of these edges.
                if (y < 0 || y >= dst->h || src.y + i >= rows->h || y < area.y || y >= area.y + area.h)
                    continue;
                if (x < 0) {
                    if (x + w < 0)
                        continue;
                    // The part cut off is measured in target pixels and has to be turned into
                    // source pixels, of which more go into each target pixel in a narrowed row. At
                    // 50 percent, x = -10 cuts 10 pixels of the target but 10 * 100 / 50 = 20 of
                    // the source.
                    const int cut = -x;
                    const int c = f <= 0.0 ? cut : static_cast<int>(cut * 100.0 / (100.0 - f));
                    sx += c;
                    sw = W - c;
                    x = 0;
                    w -= cut;
                }
                if (x + w > limit) {
                    if (x >= limit)
                        continue;
                    // The same conversion at the right edge. Here only the widths shrink, as the
                    // row's start stays where it is.
                    const int cut = x + w - limit;
                    const int c = f <= 0.0 ? cut : static_cast<int>(cut * 100.0 / (100.0 - f));
                    sw -= c;
                    w -= cut;
                }
                // The source part must also end within the picture, which can be narrower than the
                // width drawn.
                sw = std::min(sw, rows->w - sx);
                if (sw <= 0 || w <= 0 || sx < 0)
                    continue;
                SDL_Rect srow = {static_cast<Sint16>(sx), static_cast<Sint16>(src.y + i), static_cast<Uint16>(sw), 1};
                const int left = std::max(x, static_cast<int>(area.x));
                const int right = std::min(x + w, area.x + static_cast<int>(area.w));
                if (left >= right)
                    continue;
                // The whole row lies inside the clip, so it can be stretched straight onto the
                // target without the buffer.
                if (left == x && right == x + w) {
                    SDL_Rect drow = {static_cast<Sint16>(x), static_cast<Sint16>(y), static_cast<Uint16>(w), 1};
                    SDL_SoftStretch(rows, &srow, dst, &drow);
                    continue;
                }
                if (!rowBuffer) {
                    const SDL_PixelFormat* f = dst->format;
                    // Made for the first row that needs it and then kept. Rows are never wider
                    // than W, so it fits them all, and having the target's format lets the bytes
                    // be copied as they are.
                    rowBuffer.reset(SDL_CreateRGBSurface(SDL_SWSURFACE, W, 1, f->BitsPerPixel, f->Rmask, f->Gmask,
                                                         f->Bmask, f->Amask));
                    if (!rowBuffer)
                        break;
                }
                SDL_Rect brow = {0, 0, static_cast<Uint16>(w), 1};
                // The full row is stretched first and cut afterwards, so the pixels inside the
                // clip are the same as they would be without one.
                if (SDL_SoftStretch(rows, &srow, rowBuffer.get(), &brow) != 0)
                    continue;
                const int bpp = dst->format->BytesPerPixel;
                // A failed lock matters only for a surface that has to be locked; the pixels of
                // others can be reached anyway.
                if (!Canvas::Lock(dst) && SDL_MUSTLOCK(dst))
                    continue;
                // The buffer starts at the row's x, so with x 90 and a clip beginning at 100 the
                // copy starts at its pixel 10.
                std::memcpy(static_cast<Uint8*>(dst->pixels) + y * dst->pitch + left * bpp,
                            static_cast<const Uint8*>(rowBuffer->pixels) + (left - x) * bpp,
                            static_cast<size_t>((right - left) * bpp));
                Canvas::Unlock(dst);
            }
            // Only the converted copy belongs to this function; picture belongs to the canvas or
            // to _scaledSurface. Leaving the loop early for want of a buffer also comes through
            // here.
            if (converted)
                SDL_FreeSurface(converted);
        }
    } else if (_blendMode != 0) {
        BlendBlit(picture, &src, dst, &to, clip);
    } else {
        WideScreenBlitSurface(picture, &src, dst, &to);
    }
    target->SetClipRect(savedClip);
}

void CastMemberImage::BlendBlit(SDL_Surface* source, SDL_Rect* sourceRect, SDL_Surface* target, SDL_Rect* targetRect,
                                Rectangle* clip)
{
    if (!source || !sourceRect || !target || !targetRect)
        return;
    // The sums below work on bytes of 4-byte pixels, so nothing is drawn between surfaces of other
    // depths.
    if (source->format->BytesPerPixel != 4 || target->format->BytesPerPixel != 4)
        return;
    int tx = targetRect->x, ty = targetRect->y, tw = sourceRect->w, th = sourceRect->h;
    int sx = sourceRect->x, sy = sourceRect->y;
    // The clip is in target coordinates, and without one the whole target counts.
    const int cx = clip ? clip->x : 0, cy = clip ? clip->y : 0;
    const int cw = clip ? clip->width : target->w, ch = clip ? clip->height : target->h;
    if (tx >= cx + cw || ty >= cy + ch || tx + tw <= cx || ty + th <= cy)
        return;
    // Cutting the left or top moves the source by the same amount: a picture at x 4 with a clip
    // from 10 skips its first 6 columns and starts at 10.
    if (tx < cx) { sx += cx - tx; tw -= cx - tx; tx = cx; }
    if (ty < cy) { sy += cy - ty; th -= cy - ty; ty = cy; }
    if (tx + tw > cx + cw) tw = cx + cw - tx;
    if (ty + th > cy + ch) th = cy + ch - ty;
    // Never outside either surface.
    tw = std::min({tw, target->w - tx, source->w - sx});
    th = std::min({th, target->h - ty, source->h - sy});
    if (tx < 0 || ty < 0 || sx < 0 || sy < 0 || tw <= 0 || th <= 0)
        return;
    Canvas::Lock(source);
    Canvas::Lock(target);
    for (int r = 0; r < th; ++r) {
        const Uint8* s = static_cast<const Uint8*>(source->pixels) + (sy + r) * source->pitch + sx * 4;
        Uint8* d = static_cast<Uint8*>(target->pixels) + (ty + r) * target->pitch + tx * 4;
        // Counts the column plus the row, so in mode 2 the gap lies one column further left in
        // each row and the gaps form slanting lines.
        int a = r;
        for (int c = 0; c < tw; ++c, ++a) {
            // With a period of 8 and phase 3, row 0 adds columns 3 and 11 and leaves columns 4 and
            // 12 alone; in row 1 column 3 is the one left out. No gap is made so near the right
            // edge that the row would end with it.
            if (_blendMode == 2 && _blendPeriod > 0 && a % _blendPeriod == _blendPhase && c + 2 < tw) {
                // The gap: the next pixel stays as it is.
                for (int b = 0; b < 3; ++b)
                    d[c * 4 + b] = static_cast<Uint8>(std::min(255, d[c * 4 + b] + s[c * 4 + b]));
                // Both counters skip together, so a remains the row plus the column for the rest
                // of the row.
                ++c;
                ++a;
                continue;
            }
            // Adds the source to the target and stops at 255: 200 and 100 give 255, not a wrapped
            // 44. The fourth byte of the target pixel is left as it is.
            for (int b = 0; b < 3; ++b)
                d[c * 4 + b] = static_cast<Uint8>(std::min(255, d[c * 4 + b] + s[c * 4 + b]));
        }
    }
    Canvas::Unlock(target);
    Canvas::Unlock(source);
    // Moves on once for each blit that drew something, so the gaps travel across the picture from
    // one draw to the next.
    if (_blendMode == 2 && ++_blendPhase > _blendPeriod)
        _blendPhase = 0;
}

// ---------------------------------------------------------------- animation: starting

void CastMemberImage::StartAnimation(int variant, bool noStart)
{
    SetCueListener(this);
    // Reads the first state and the start delay used below, and clears the pending delay, so the
    // first state must be scheduled after it. With noStart, or a negative FirstState, the member
    // is set up but no state runs.
    InitAnimation(variant);
    if (!noStart && _firstState >= 0)
        ChangeState(_firstState, _startDelay);
}

void CastMemberImage::StartNewAnimation(ConfigFile* script, CueListener* listener, int variant)
{
    SetCueListener(this);
    // Must come before StartAnimation, which reads everything from _animConfig.
    TakeScript(script);
    _animListener = listener;
    StartAnimation(variant, false);
}

void CastMemberImage::ContinueAnimation(ConfigFile* script, CueListener* listener, int state, int delay)
{
    SetCueListener(this);
    TakeScript(script);
    _animListener = listener;
    // Does not read the Init section again: the picture, place and alpha stay as they are, and the
    // new script takes over at the given state.
    PreInitAnimation();
    ChangeState(state, delay);
}

void CastMemberImage::TakeScript(ConfigFile* script)
{
    // A script the member read itself goes when another one replaces it; the new one is the
    // caller's.
    if (script != _animConfig && _ownsAnimConfig) {
        delete _animConfig;
        _ownsAnimConfig = false;
    }
    _animConfig = script;
    if (_animConfig)
        _animConfig->AllowFlushes(false);
}

void CastMemberImage::PreInitAnimation()
{
    // A state still waiting for the end of an earlier script's sound would otherwise be entered in
    // the new script.
    _soundCueState = kNotSet;
    if (!_cast) {
        if (Cast* cast = GetDefaultCast())
            SetCast(cast);
    }
}

void CastMemberImage::BreakStop(const std::u16string& where)
{
    // Writes to the log only; the animation goes on.
    DebugVar2(0, u"ANIMATION BREAK: Name:%s, Number:%d, reached %s", _animName, _number, where);
}

void CastMemberImage::InitAnimation(int variant)
{
    // Variant 2 looks for each key in Init2 first and takes it from Init when it is missing there,
    // so a variant section need list only its differences. Variant 0 has no second section, and
    // its missing keys get the defaults.
    const std::u16string primary = variant > 0 ? Fmt::Format(u"Init%d", variant) : std::u16string(u"Init");
    const std::u16string fallback = variant > 0 ? std::u16string(u"Init") : std::u16string();

    // Lines traced before Name is read then do not carry the name of an earlier script.
    _animName = u"None";
    PreInitAnimation();
    if (ReadInt(primary, fallback, u"Break", 0) != 0)
        BreakStop(primary);
    _breakAllStates = ReadInt(primary, fallback, u"BreakAllStates", 0) != 0;
    _trace = ReadInt(primary, fallback, u"Trace", 0) != 0;
    // Comes before the settings below are read, so the defines already have their new values by
    // then.
    SetDefinedVariables(u"Init");
    _animName = ReadString(primary, fallback, u"Name", u"CastMember Animation");
    SetName(_animName);
    _number = ReadInt(primary, fallback, u"Number", 0);
    _firstState = ReadInt(primary, fallback, u"FirstState", 0);
    if (ReadInt(primary, fallback, u"Show", 1) != 0)
        Show();
    else
        Hide();

    // Image is a key of the shared picture index, ImageFile a file from which the member builds a
    // grid of its own. With neither the member shows text.
    _imageName = ReadString(primary, fallback, u"Image", u"");
    if (_imageName.empty()) {
        _imageName = ReadString(primary, fallback, u"ImageFile", u"");
        _imageIsFile = true;
    } else {
        _imageIsFile = false;
    }
    _startDelay = ReadInt(primary, fallback, u"StartDelay", 1);
    // When this is false the handlers for Image, Frame and Cycle do nothing in any later state.
    _hasImage = !_imageName.empty();

    _registeredFont = nullptr;
    if (_animConfig) {
        // A registered font stays with the config and is never deleted here, unlike _ownFont
        // below, which the member deletes when it makes another and in its destructor.
        _registeredFont = _animConfig->RegisteredFont(primary);
        if (!_registeredFont && !fallback.empty())
            _registeredFont = _animConfig->RegisteredFont(fallback);
    }

    int frame = 0, row = 0, frames = 1, rows = 1;
    bool perPixel = false, transparency = true;
    if (_hasImage) {
        frame = ReadInt(primary, fallback, u"Frame", 0);
        row = ReadInt(primary, fallback, u"Row", 0);
        if (_imageIsFile) {
            frames = ReadInt(primary, fallback, u"ImageFrames", 1);
            rows = ReadInt(primary, fallback, u"ImageRows", 1);
            perPixel = ReadInt(primary, fallback, u"ImagePerPixel", 0) == 1;
            transparency = ReadInt(primary, fallback, u"ImageTransparency", 1) == 1;
        }
    } else {
        _scriptText = ReadString(primary, fallback, u"Text", u"");
        const int width = ReadInt(primary, fallback, u"TextWidth", 0);
        if (!_registeredFont && _animConfig) {
            delete _ownFont;
            _ownFont = _animConfig->NewFont(primary, u"Font", u"FontSize", u"FontStyle");
            if (!_ownFont && !fallback.empty())
                _ownFont = _animConfig->NewFont(fallback, u"Font", u"FontSize", u"FontStyle");
        }
        const Color color = ReadColor(primary, fallback, u"FontCol", Color(255, 255, 255, 255));
        const Color shadowColor = ReadColor(primary, fallback, u"ShadowCol", Color(0, 0, 0, 255));
        const FrPoint shadow = ReadPoint(primary, fallback, u"ShadowDist", FrPoint(0, 0));
        const int shadowAlpha = ReadInt(primary, fallback, u"ShadowAlpha", 255);
        const int justification = ReadInt(primary, fallback, u"Justify", 1);
        const int spacing = ReadInt(primary, fallback, u"Spacing", 0);
        Init(_scriptText, _registeredFont ? _registeredFont : _ownFont, color, width, spacing);
        if (shadow.x != 0 || shadow.y != 0)
            SetDropShadow(shadow.x, shadow.y, shadowColor, shadowAlpha);
        {
            LogLock lock;
            DebugFlush();
        }
        Justify(justification, true);
    }

    const FrPoint position = ReadPoint(primary, fallback, u"Move", FrPoint(kNotSet, kNotSet));
    const FrPoint offset = ReadPoint(primary, fallback, u"MoveRel", FrPoint(kNotSet, kNotSet));
    const int alpha = ReadInt(primary, fallback, u"Alpha", 255);
    double sx = ReadDouble(primary, fallback, u"ScaleX", 1.0);
    double sy = ReadDouble(primary, fallback, u"ScaleY", 1.0);
    // A given Scale replaces both ScaleX and ScaleY, even when those are given too.
    const double scale = ReadDouble(primary, fallback, u"Scale", kNotSet);
    if (scale != kNotSet)
        sx = sy = scale;
    const double angle = ReadDouble(primary, fallback, u"Rotation", 0.0);
    const int priority = ReadInt(primary, fallback, u"Priority", 1);
    UseSmoothing(ReadInt(primary, fallback, u"UseSmoothing", 1) != 0);

    _stateSection = u"State0";
    _loopCounter = 0;
    ResetScript();
    // Only StartAnimation schedules the first state: a reset script must not run state 0 by itself.
    _delay = 0;

    if (_hasImage) {
        if (_imageIsFile) {
            ImageResource* grid = new ImageResource(_imageName, frames, rows,
                                                    perPixel ? Canvas::PerPixelFormat() : nullptr, transparency,
                                                    false);
            // Shown first and stored after: while the new image goes in, SetImage frees the grid
            // of an earlier ImageFile through _fileResource. Stored first, the pointer to that old
            // grid would be lost.
            ShowSharedGrid(grid);
            _fileResource = grid;
        } else {
            SetImageResource(_imageName);
        }
    }
    // After the picture is in place, since the alpha is passed on to the image as well.
    SetAlpha(alpha);
    // With Move=100,50 and MoveRel=10,-5 the member starts at 110,45. The sums stop at the limits
    // of an int and do not overflow.
    Move(NumberConvert::SaturatingAdd(position.x, offset.x == kNotSet ? 0 : offset.x),
         NumberConvert::SaturatingAdd(position.y, offset.y == kNotSet ? 0 : offset.y), true);
    _priority = priority;
    SetPriority(priority, true);
    if (sx != 1.0 || sy != 1.0)
        SetScale(static_cast<float>(sx), static_cast<float>(sy));
    SetRotation(static_cast<float>(angle));
    StopRotating(false);
    SetPauseable(ReadInt(primary, fallback, u"Pauseable", 1) != 0);
    if (_hasImage && (frame != 0 || row != 0))
        SetFrame(frame, row);
}

// ---------------------------------------------------------------- animation: running

void CastMemberImage::SetCurrentStateStr(int state) { _stateSection = Fmt::Format(u"State%d", state); }

void CastMemberImage::SetDefinedVariables(const std::u16string& section)
{
    if (!_animConfig)
        return;
    const std::vector<std::u16string> defines = _animConfig->GetKeysInSection(u"Defines");
    if (defines.empty())
        return;
    const std::vector<std::u16string> keys = _animConfig->GetKeysInSection(section);
    // Only names listed in Defines can be changed, and only by a section that has the same key. If
    // Defines has Speed=100 and State3 has Speed=250, Speed is 250 from State3 on, in the later
    // states too.
    for (const auto& key : defines) {
        if (std::find(keys.begin(), keys.end(), key) == keys.end())
            continue;
        const std::u16string value = _animConfig->Value(section, key, u"NoDefault").Text();
        // In memory only: the script file on disk never changes.
        _animConfig->AllowFlushes(false);
        _animConfig->Write(u"Defines", key, value);
    }
}

void CastMemberImage::DoState(int state)
{
    // States from 1000 up have no section to run and pass without effect.
    if (!_animConfig || state >= 1000)
        return;
    // 999 is the end of the script, reached through TryDone. No section is read for it.
    if (state == 999) {
        if (_removeOnDone || _deleteOnRemoved)
            SetCast(nullptr);
        if (_animListener)
            _animListener->Cue(this, CUE_ANIMATION_DONE, _number);
        return;
    }
    // All the handlers read _stateSection, so it must be set before the first of them.
    SetCurrentStateStr(state);
    TryTrace();
    if (TryBreak() || _breakAllStates)
        BreakStop(_stateSection);
    SetDefinedVariables(_stateSection);
    TryHide();
    TryShow();
    // Counts down the passes set by LoopState. With a counter of 3 the state runs, returns to
    // itself twice, _loopTime apart, and on the third pass the counter is 0 and the next state
    // follows. It stands before the handlers, so a ChangeState in the section is asked for later
    // and clears the counter.
    if (_loopCounter > 0) {
        --_loopCounter;
        ChangeState(_loopCounter <= 0 ? GetState() + 1 : GetState(), _loopTime);
    }
    TryMusicStop();
    TryMusicFadeOut();
    TrySoundInit();
    TrySoundPlay();
    TrySoundPlayOneOf();
    TryFrameSequence();
    TryNextSequenceFrame();
    // Before TrySetFrame, because a new picture starts at frame 0 and would undo a frame set
    // earlier.
    TrySetImage();
    TrySetFrame();
    TrySetText();
    TrySetSpacing();
    TrySetPriority();
    TryMove();
    TryMoveRel();
    TryMoveTo();
    TryMoveToRel();
    TryCycle();
    TrySetAlpha();
    TryFadeTo();
    TrySetScale();
    TryScaleTo();
    TrySetRotation();
    TryRotate();
    TryRotateStop();
    TryRotateTo();
    TryBlinkStop();
    TryBlink();
    TryPushState();
    TryPopChangeState();
    TryChangeNextState();
    TryChangeState();
    TryLoopState();
    TryCuePoint();
    TryBroadcast();
    // The last handler, so that 999 is the last state asked for even when the section names
    // another one as well.
    TryDone();
}

void CastMemberImage::Cue(CastMember* member, int type, int value)
{
    (void)member;
    (void)type;
    (void)value;
    // Whatever has ended, the script moves to the next state; the type and value make no
    // difference. Sounds report through the other overload.
    ChangeState(GetState() + 1);
}

void CastMemberImage::Cue(CastMember* member, int type, const std::u16string& text)
{
    (void)member;
    (void)text;
    if (type != CUE_SOUND_ENDED)
        return;
    // A SoundCueState named when the sound was started takes precedence over the next state. The
    // loop counter is cleared so that the state entered is not repeated by an older LoopState.
    if (_soundCueState != kNotSet) {
        _loopCounter = 0;
        ChangeState(_soundCueState);
        _soundCueState = kNotSet;
    } else {
        ChangeState(GetState() + 1);
    }
}

void CastMemberImage::CuePoint(int point)
{
    // Reports to the outside listener only and leaves the script's state alone.
    if (_animListener)
        _animListener->CuePoint(this, CUE_ANIMATION_DONE, point);
}

// ---------------------------------------------------------------- state handlers

void CastMemberImage::TryTrace()
{
    const int trace = ReadInt(_stateSection, u"Trace", kNotSet);
    // A missing key keeps the present setting, so Trace=1 in one state lasts until a later one
    // says Trace=0.
    if (trace != kNotSet)
        _trace = trace != 0;
}

bool CastMemberImage::TryBreak() { return ReadInt(_stateSection, u"Break", 0) != 0; }

void CastMemberImage::TryHide()
{
    const int hide = ReadInt(_stateSection, u"Hide", kNotSet);
    // Hide=0 does nothing, whereas Show=0 in the next handler does hide. That handler runs second,
    // so with both keys in a state Show decides.
    if (hide != kNotSet && hide != 0)
        Hide();
}

void CastMemberImage::TryShow()
{
    const int show = ReadInt(_stateSection, u"Show", kNotSet);
    if (show == kNotSet)
        return;
    if (show != 0)
        Show();
    else
        Hide();
}

void CastMemberImage::TryMusicStop()
{
    if (ReadInt(_stateSection, u"MusicStop", 0) != 0)
        Music::Stop();
}

void CastMemberImage::TryMusicFadeOut()
{
    if (ReadInt(_stateSection, u"MusicFadeOut", 0) != 0)
        Music::FadeOut(ReadInt(_stateSection, u"MusicFadeTime", 1000));
}

void CastMemberImage::TrySoundInit()
{
    const std::u16string name = ReadString(_stateSection, u"SoundInit", u"0");
    // Names of a single character count as no sound, so both the default "0" and a "0" in the
    // script mean none. The two play handlers below use the same rule.
    if (name.size() > 1)
        Sound::Init(name);
}

void CastMemberImage::PlayScriptSound(const std::u16string& name, bool oneOf)
{
    // SoundLoops counts the times played, at least one, while the sound calls are given the
    // repeats after the first: 3 becomes 2.
    const int loops = std::max(1, ReadInt(_stateSection, u"SoundLoops", 1));
    const int cueState = ReadInt(_stateSection, u"SoundCueState", kNotSet);
    CueListener* listener;
    // The member listens to the sound itself, and its Cue then enters the state remembered here.
    if (cueState != kNotSet) {
        _soundCueState = cueState;
        listener = this;
    } else {
        int cue = ReadInt(_stateSection, u"SoundCue", 0);
        // The end of this sound would arrive at the same Cue and be taken for the sound that the
        // pending state is waiting for, so its own cue is dropped.
        if (cue != 0 && _soundCueState != kNotSet) {
            cue = 0;
            if (TraceOn())
                DebugVar2(0,
                          u"ANIMATION TRACE: Name:%s, Number:%7d, NOTICE: A SoundCue was ignored because there is a "
                          u"pending SoundCueState in effect.",
                          _animName, _number);
        }
        listener = CueFor(cue);
    }
    if (oneOf)
        Sound::PlayOneOf(name, loops - 1, listener, -1, 1, false);
    else
        Sound::Play(name, loops - 1, listener, -1, 1);
}

void CastMemberImage::TrySoundPlay()
{
    const std::u16string name = ReadString(_stateSection, u"SoundPlay", u"0");
    if (name.size() > 1)
        PlayScriptSound(name, false);
}

void CastMemberImage::TrySoundPlayOneOf()
{
    const std::u16string name = ReadString(_stateSection, u"SoundPlayOneOf", u"0");
    if (name.size() > 1)
        PlayScriptSound(name, true);
}

void CastMemberImage::TryFrameSequence()
{
    const std::u16string text = ReadString(_stateSection, u"FrameSequence", kNotSetText);
    if (text == kNotSetText)
        return;
    // Any text that does not start with a digit, an empty one included, clears the sequence.
    if (!text.empty() && IsDigit(text[0]))
        NewFrameSequence(text);
    else
        NewFrameSequence(nullptr, 0, true);
}

void CastMemberImage::TryNextSequenceFrame()
{
    const int next = ReadInt(_stateSection, u"NextSequenceFrame", kNotSet);
    if (next == kNotSet || next == 0 || _sequenceLength < 1)
        return;
    // Steps first and shows after: with a sequence just set to "4,7,9" the first call shows 7, and
    // 4 comes when it wraps round.
    if (++_sequenceIndex >= _sequenceLength) {
        _sequenceIndex = 0;
        OnLooped();
    }
    SetFrame(_frameSequence[static_cast<size_t>(_sequenceIndex)], GetRow());
}

void CastMemberImage::TrySetImage()
{
    // A member set up to show text keeps it; an Image key in its states is ignored.
    if (!_hasImage)
        return;
    const std::u16string name = ReadString(_stateSection, u"Image", u"");
    if (name.empty())
        return;
    _imageName = name;
    SetImageResource(_imageName);
}

void CastMemberImage::TrySetFrame()
{
    if (!_hasImage)
        return;
    const int frame = ReadInt(_stateSection, u"Frame", kNotSet);
    const int row = ReadInt(_stateSection, u"Row", kNotSet);
    // Either half may be missing and then stays as it is: Row=2 alone changes the row and keeps
    // the frame.
    if (frame != kNotSet)
        SetFrame(frame, row != kNotSet ? row : GetRow());
    else if (row != kNotSet)
        SetFrame(GetFrame(), row);
}

void CastMemberImage::TrySetPriority()
{
    const int priority = ReadInt(_stateSection, u"Priority", kNotSet);
    if (priority != kNotSet)
        SetPriority(priority, true);
}

namespace {
// A point counts as given only when neither half is kNotSet, the value both halves of the default
// have.
bool Given(const FrPoint& p) { return p.x != CastMemberImage::kNotSet && p.y != CastMemberImage::kNotSet; }
} // namespace

void CastMemberImage::TryMove()
{
    const FrPoint p = ReadPoint(_stateSection, u"Move", FrPoint(kNotSet, kNotSet));
    if (Given(p))
        Move(p.x, p.y, true);
}

void CastMemberImage::TryMoveRel()
{
    const FrPoint p = ReadPoint(_stateSection, u"MoveRel", FrPoint(kNotSet, kNotSet));
    // Counted from where the member is when the state starts, so each pass through the state moves
    // it further.
    if (Given(p))
        Move(NumberConvert::SaturatingAdd(GetX(), p.x), NumberConvert::SaturatingAdd(GetY(), p.y), true);
}

void CastMemberImage::TryMoveTo()
{
    const FrPoint p = ReadPoint(_stateSection, u"MoveTo", FrPoint(kNotSet, kNotSet));
    if (!Given(p))
        return;
    if (ReadInt(_stateSection, u"MoveToCue", 0) != 0)
        SetMoveCue();
    // A negative time is raised to 0 before the change to unsigned, where -1 would become
    // 4294967295.
    const int time = ReadInt(_stateSection, u"MoveToTime", 1000);
    const int tt = ReadInt(_stateSection, u"MoveToTimeTransform", 0);
    const double mult = ReadDouble(_stateSection, u"MoveToTimeTransformMultiplier", 1.0);
    MoveTo(p.x, p.y, static_cast<unsigned>(std::max(0, time)), static_cast<TimeTransform>(tt),
           static_cast<float>(mult));
}

void CastMemberImage::TryMoveToRel()
{
    const FrPoint p = ReadPoint(_stateSection, u"MoveToRel", FrPoint(kNotSet, kNotSet));
    if (!Given(p))
        return;
    // Uses the same cue, time and transform keys as MoveTo, so one state cannot give the two moves
    // different ones.
    if (ReadInt(_stateSection, u"MoveToCue", 0) != 0)
        SetMoveCue();
    const int time = ReadInt(_stateSection, u"MoveToTime", 1000);
    const int tt = ReadInt(_stateSection, u"MoveToTimeTransform", 0);
    const double mult = ReadDouble(_stateSection, u"MoveToTimeTransformMultiplier", 1.0);
    MoveTo(NumberConvert::SaturatingAdd(GetX(), p.x), NumberConvert::SaturatingAdd(GetY(), p.y),
           static_cast<unsigned>(std::max(0, time)), static_cast<TimeTransform>(tt), static_cast<float>(mult));
}

void CastMemberImage::TryCycle()
{
    if (!_hasImage)
        return;
    const int cycles = ReadInt(_stateSection, u"Cycle", kNotSet);
    if (cycles == kNotSet)
        return;
    if (ReadInt(_stateSection, u"CycleCue", 0) != 0)
        SetCycleCue();
    // Kept between 0 and the number of frames; Cycle then lowers a value equal to that number to
    // the last frame. With 8 frames, 20 becomes 8 here and 7 there.
    const int stop = std::min(std::max(ReadInt(_stateSection, u"CycleStopFrame", 0), 0), GetNumFrames());
    const int time = ReadInt(_stateSection, u"CycleTime", 1000);
    const int direction = ReadInt(_stateSection, u"CycleDirection", 1);
    // Only -1 runs backwards; any other direction runs forwards.
    Cycle(time, cycles, direction == -1 ? CYCLE_BACKWARD : CYCLE_FORWARD, CYCLE_STOP_FRAME, stop);
}

void CastMemberImage::TrySetAlpha()
{
    const int alpha = ReadInt(_stateSection, u"Alpha", kNotSet);
    if (alpha != kNotSet)
        SetAlpha(alpha);
}

void CastMemberImage::TryFadeTo()
{
    const int target = ReadInt(_stateSection, u"FadeTo", kNotSet);
    if (target == kNotSet)
        return;
    CueListener* listener = CueFor(ReadInt(_stateSection, u"FadeToCue", 0));
    const unsigned time = static_cast<unsigned>(std::max(0, ReadInt(_stateSection, u"FadeToTime", 1000)));
    // The direction follows from the present alpha; one already equal to the target takes the
    // FadeOut path.
    if (GetAlpha() < target)
        FadeIn(target, time, listener);
    else
        FadeOut(target, time, listener);
}

void CastMemberImage::TrySetScale()
{
    const double scale = ReadDouble(_stateSection, u"Scale", kNotSet);
    if (scale != kNotSet) {
        SetScale(static_cast<float>(scale), 0.0f);
        return;
    }
    double x = ReadDouble(_stateSection, u"ScaleX", kNotSet);
    double y = ReadDouble(_stateSection, u"ScaleY", kNotSet);
    if (x == kNotSet && y == kNotSet)
        return;
    // An axis that is not given keeps the scale it has now.
    if (x == kNotSet)
        x = GetScaleX();
    if (y == kNotSet)
        y = GetScaleY();
    SetScale(static_cast<float>(x), static_cast<float>(y));
}

void CastMemberImage::TryScaleTo()
{
    double x = ReadDouble(_stateSection, u"ScaleTo", kNotSet);
    double y = x;
    // ScaleTo covers both axes; only without it are ScaleToX and ScaleToY looked at, where a
    // missing one keeps its present scale.
    if (x == kNotSet) {
        x = ReadDouble(_stateSection, u"ScaleToX", kNotSet);
        y = ReadDouble(_stateSection, u"ScaleToY", kNotSet);
        if (x == kNotSet && y == kNotSet)
            return;
        if (x == kNotSet)
            x = GetScaleX();
        if (y == kNotSet)
            y = GetScaleY();
    }
    CueListener* listener = CueFor(ReadInt(_stateSection, u"ScaleToCue", 0));
    const int time = ReadInt(_stateSection, u"ScaleToTime", 1000);
    const int tt = ReadInt(_stateSection, u"ScaleToTimeTransform", 0);
    const double mult = ReadDouble(_stateSection, u"ScaleToTimeTransformMultiplier", 1.0);
    ScaleTo(static_cast<float>(x), time, listener, static_cast<TimeTransform>(tt), static_cast<float>(mult),
            static_cast<float>(y));
}

void CastMemberImage::TrySetRotation()
{
    const double angle = ReadDouble(_stateSection, u"Rotation", kNotSet);
    if (angle != kNotSet)
        SetRotation(static_cast<float>(angle));
}

void CastMemberImage::TryRotate()
{
    const double step = ReadDouble(_stateSection, u"Rotate", kNotSet);
    if (step != kNotSet)
        Rotate(static_cast<float>(step), ReadInt(_stateSection, u"RotateTime", 1));
}

void CastMemberImage::TryRotateStop()
{
    if (ReadInt(_stateSection, u"RotateStop", 0) != 0)
        StopRotating(ReadInt(_stateSection, u"RotateStopUpright", 1) != 0);
}

void CastMemberImage::TryRotateTo()
{
    CueListener* listener = CueFor(ReadInt(_stateSection, u"RotateToCue", 0));
    const int time = ReadInt(_stateSection, u"RotateToTime", 1000);
    const int tt = ReadInt(_stateSection, u"RotateToTimeTransform", 0);
    const float mult = static_cast<float>(ReadDouble(_stateSection, u"RotateToTimeTransformMultiplier", 1.0));
    const double to = ReadDouble(_stateSection, u"RotateTo", kNotSet);
    // RotateTo takes precedence, and RotateToRel is then not read.
    if (to != kNotSet) {
        RotateTo(static_cast<float>(to), time, listener, static_cast<TimeTransform>(tt), mult);
        return;
    }
    const double rel = ReadDouble(_stateSection, u"RotateToRel", kNotSet);
    // Relative to the angle at this moment: 90 on a member turned by 30 goes to 120.
    if (rel != kNotSet)
        RotateTo(GetRotation() + static_cast<float>(rel), time, listener, static_cast<TimeTransform>(tt), mult);
}

void CastMemberImage::TryBlinkStop()
{
    if (ReadInt(_stateSection, u"BlinkStop", 0) != 0)
        StopBlinking();
}

void CastMemberImage::TryBlink()
{
    const int times = ReadInt(_stateSection, u"Blink", kNotSet);
    if (times == kNotSet || times <= 0)
        return;
    if (ReadInt(_stateSection, u"BlinkCue", 0) != 0)
        SetBlinkCue();
    // The cue and the times on and off are set before Blink starts, so they already hold for its
    // first blink.
    SetBlinkRate(ReadInt(_stateSection, u"BlinkTimeOn", 1000), ReadInt(_stateSection, u"BlinkTimeOff", 1000));
    Blink(times);
}

void CastMemberImage::TryPushState()
{
    const std::u16string list = ReadString(_stateSection, u"PushState", kNotSetText);
    if (list == kNotSetText)
        return;
    // Pushed from left to right, so the last one comes off first: after "4,7" a PopChangeState
    // enters 7 and the next one 4.
    for (const auto& part : SplitAt(list, u','))
        PushState(NumberConvert::TruncateToInt(MultiType(part)));
}

void CastMemberImage::TryPopChangeState()
{
    // The value is the delay, not a state; the state comes from the stack.
    const int delay = ReadInt(_stateSection, u"PopChangeState", kNotSet);
    if (delay != kNotSet)
        PopChangeState(delay);
}

void CastMemberImage::TryChangeNextState()
{
    const int delay = ReadInt(_stateSection, u"ChangeNextState", kNotSet);
    if (delay == kNotSet)
        return;
    // Ends any repeat set by LoopState, which would otherwise keep counting in the states that
    // follow. The delay is at least 1, so a value of 0 becomes 1.
    _loopCounter = 0;
    ChangeState(GetState() + 1, std::max(1, delay));
}

void CastMemberImage::TryChangeState()
{
    // The two numbers are the state and the delay: "5,200" enters state 5 after 200.
    const FrPoint p = ReadPoint(_stateSection, u"ChangeState", FrPoint(kNotSet, kNotSet));
    if (!Given(p))
        return;
    _loopCounter = 0;
    ChangeState(p.x, p.y);
}

void CastMemberImage::TryLoopState()
{
    const FrPoint p = ReadPoint(_stateSection, u"LoopState", FrPoint(kNotSet, kNotSet));
    if (!Given(p))
        return;
    // Set after DoState has done its own countdown, so the state holding LoopState uses up no
    // pass. LoopState=5,200 with LoopCounter=3 enters state 5 after 200, runs it three times and
    // goes on to state 6.
    _loopCounter = std::max(1, ReadInt(_stateSection, u"LoopCounter", 1));
    _loopTime = ReadInt(_stateSection, u"LoopTime", 100);
    ChangeState(p.x, p.y);
}

void CastMemberImage::TryCuePoint()
{
    const int point = ReadInt(_stateSection, u"CuePoint", kNotSet);
    if (point != kNotSet)
        CuePoint(point);
}

void CastMemberImage::TryBroadcast()
{
    const std::u16string list = ReadString(_stateSection, u"Broadcast", kNotSetText);
    if (list == kNotSetText)
        return;
    // Parts are divided by a vertical bar here, unlike the other lists, so a broadcast text may
    // contain commas.
    for (const auto& part : SplitAt(list, u'|'))
        BroadcastToSiblings(this, part, BroadcastArgs{});
}

bool CastMemberImage::TryDone()
{
    // The presence of the key counts and not its value, so Done=0 ends the script as well.
    if (ReadInt(_stateSection, u"Done", kNotSet) == kNotSet)
        return false;
    ChangeState(999);
    return true;
}

// ---------------------------------------------------------------- script reads

bool CastMemberImage::TraceOn() { return _trace && GetDebugFlag(); }

bool CastMemberImage::ReadExists(const std::u16string& section, const std::u16string& fallback,
                                 const std::u16string& key, std::u16string& chosen)
{
    if (!_animConfig)
        return false;
    // Only the first section is tested for the key. If the key is missing there, the second is
    // chosen untested and the config gives the default when it lacks the key too. So true means
    // there is a section to ask, not that the key exists; with no second section a missing key
    // gives false.
    chosen = _animConfig->ValueExists(section, key) ? section : fallback;
    return !chosen.empty();
}

std::u16string CastMemberImage::ReadString(const std::u16string& section, const std::u16string& key,
                                           const std::u16string& def)
{
    return ReadString(section, std::u16string(), key, def);
}

int CastMemberImage::ReadInt(const std::u16string& section, const std::u16string& key, int def)
{
    return ReadInt(section, std::u16string(), key, def);
}

double CastMemberImage::ReadDouble(const std::u16string& section, const std::u16string& key, double def)
{
    return ReadDouble(section, std::u16string(), key, def);
}

FrPoint CastMemberImage::ReadPoint(const std::u16string& section, const std::u16string& key, const FrPoint& def)
{
    return ReadPoint(section, std::u16string(), key, def);
}

Color CastMemberImage::ReadColor(const std::u16string& section, const std::u16string& key, const Color& def)
{
    return ReadColor(section, std::u16string(), key, def);
}

std::u16string CastMemberImage::ReadString(const std::u16string& section, const std::u16string& fallback,
                                           const std::u16string& key, const std::u16string& def)
{
    std::u16string chosen;
    if (!ReadExists(section, fallback, key, chosen))
        return def;
    const std::u16string value = _animConfig->Value(chosen, key, def).Text();
    if (TraceOn() && value.size() > 1)
        DebugVar2(0, u"ANIMATION TRACE: Name:%s, Number:%7d, Section:%8s, Setting:%15s, Value:%s", _animName, _number,
                  chosen, key, value);
    return value;
}

int CastMemberImage::ReadInt(const std::u16string& section, const std::u16string& fallback, const std::u16string& key,
                             int def)
{
    std::u16string chosen;
    if (!ReadExists(section, fallback, key, chosen))
        return def;
    // The default travels through double, which holds every int exactly, so kNotSet comes back
    // unchanged and can be compared.
    const int value = NumberConvert::TruncateToInt(_animConfig->Value(chosen, key, static_cast<double>(def)));
    // A value of kNotSet is not logged, which keeps the many keys a state does not use out of the
    // trace.
    if (TraceOn() && value != kNotSet)
        DebugVar2(0, u"ANIMATION TRACE: Name:%s, Number:%7d, Section:%8s, Setting:%15s, Value:%d", _animName, _number,
                  chosen, key, value);
    return value;
}

double CastMemberImage::ReadDouble(const std::u16string& section, const std::u16string& fallback,
                                   const std::u16string& key, double def)
{
    std::u16string chosen;
    if (!ReadExists(section, fallback, key, chosen))
        return def;
    const double value = static_cast<double>(_animConfig->Value(chosen, key, def));
    if (TraceOn() && value != kNotSet)
        DebugVar2(0, u"ANIMATION TRACE: Name:%s, Number:%7d, Section:%8s, Setting:%15s, Value:%f", _animName, _number,
                  chosen, key, value);
    return value;
}

FrPoint CastMemberImage::ReadPoint(const std::u16string& section, const std::u16string& fallback,
                                   const std::u16string& key, const FrPoint& def)
{
    std::u16string chosen;
    if (!ReadExists(section, fallback, key, chosen))
        return def;
    const FrPoint value = _animConfig->ValueAsPoint(chosen, key, def);
    // Left out of the trace only when both halves are unset.
    if (TraceOn() && !(value.x == kNotSet && value.y == kNotSet))
        DebugVar2(0, u"ANIMATION TRACE: Name:%s, Number:%7d, Section:%8s, Setting:%15s, Value:%d, %d", _animName,
                  _number, chosen, key, value.x, value.y);
    return value;
}

Color CastMemberImage::ReadColor(const std::u16string& section, const std::u16string& fallback,
                                 const std::u16string& key, const Color& def)
{
    std::u16string chosen;
    if (!ReadExists(section, fallback, key, chosen))
        return def;
    const Color value = _animConfig->ValueAsColor(chosen, key, def);
    // A colour has no unset value to test for, so a default that comes through the config is
    // logged as well.
    if (TraceOn())
        DebugVar2(0, u"ANIMATION TRACE: Name:%s, Number:%7d, Section:%8s, Setting:%15s, Value:%d, %d, %d", _animName,
                  _number, chosen, key, static_cast<int>(value.GetR()), static_cast<int>(value.GetG()),
                  static_cast<int>(value.GetB()));
    return value;
}
