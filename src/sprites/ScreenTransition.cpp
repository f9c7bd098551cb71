/*
 * Holds what a change of screen needs (next picture, duration, easing, listener) and schedules
 * itself with the animation manager on Start. The begin, draw and end hooks are empty here, so a
 * subclass supplies the visible effect. Background changes go through the manager's cast and are
 * skipped when there is no manager or no cast.
 */
#include "sprites/ScreenTransition.h"

#include "sprites/AnimationManager.h"
#include "sprites/Cast.h"

ScreenTransition::ScreenTransition(AnimationManager* manager, Image* image, int timeMs, CueListener* listener)
    : _manager(manager), _image(image), _time(timeMs), _listener(listener)
{
}

ScreenTransition::~ScreenTransition()
{
    // Unschedules only itself: another transition scheduled in its place stays.
    if (_manager && _manager->GetTransition() == this)
        _manager->ScheduleScreenTransition(nullptr);
}

void ScreenTransition::DeletePrevBackgroundImage() { _deletePrevBackground = true; }

void ScreenTransition::SetBackgroundImage(Image* image)
{
    Cast* cast = _manager ? _manager->GetCast() : nullptr;
    if (!cast)
        return;
    // The previous background is deleted only when asked for; otherwise its owner keeps it
    // (and may delete it).
    if (!_deletePrevBackground)
        cast->ReleaseBackground();
    // Must follow the release above; in the other order the release would let go of the new
    // picture.
    cast->SetBackground(image);
}

void ScreenTransition::DeletePrevBackgroundImageNow()
{
    Cast* cast = _manager ? _manager->GetCast() : nullptr;
    // The flag is not cleared, so one request holds for later calls too.
    if (cast && _deletePrevBackground && cast->GetBackground())
        cast->DeleteBackground();
}

void ScreenTransition::SetTimeTransform(TimeTransform transform, float factor)
{
    _transform = transform;
    _factor = factor;
    _tableLength = 100;
}

void ScreenTransition::SetTime(int ms) { _time = ms; }
int ScreenTransition::GetTime() { return _time; }
void ScreenTransition::SetImage(Image* image) { _image = image; }
Image* ScreenTransition::GetImage() { return _image; }

void ScreenTransition::Start()
{
    if (_manager)
        _manager->ScheduleScreenTransition(this);
}

void ScreenTransition::TransitionBegin() {}
void ScreenTransition::DoIt(Canvas*, Rectangle*) {}
void ScreenTransition::TransitionEnded() {}
void ScreenTransition::SetListener(CueListener* listener) { _listener = listener; }
CueListener* ScreenTransition::GetListener() { return _listener; }
