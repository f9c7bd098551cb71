/*
 * Turns pointer events into a choice of picture frame and passes releases, rollovers and clicks to
 * one listener. Every constructor ends its common work in Setup, and every change of look goes
 * through Look, which keeps the current row. A disabled button ignores pointer events, while the
 * blink steps in DoBlinkState do not ask whether it is enabled.
 */
#include "sprites/CastMemberButton.h"

#include "graphics/ImageResource.h"
#include "sprites/ButtonListener.h"

void CastMemberButton::Setup()
{
    SetName(u"CastMemberButton");
    AllowInput(true);
    AllowClicks(true);
    _shownTime = 100;
    _listener = nullptr;
    _enabled = true;
    _over = false;
}

CastMemberButton::CastMemberButton() { Setup(); }

CastMemberButton::CastMemberButton(Cast* cast, Image* image, int id, int x, int y, int priority)
    : CastMemberImage(cast, image, x, y, priority, false)
{
    Setup();
    SetID(id);
}

CastMemberButton::CastMemberButton(Cast* cast, const std::u16string& imageKey, int id, int x, int y, int priority)
    : CastMemberImage(cast, imageKey, x, y, priority, false)
{
    Setup();
    SetID(id);
}

CastMemberButton::CastMemberButton(Cast* cast, int id, int x, int y, int priority, ImageResource* resource)
    : CastMemberImage(cast, x, y, priority, resource, 0, 0)
{
    Setup();
    SetID(id);
    // Kept for the destructor, which allows the resource to delete its image again, so the
    // resource must outlive the button.
    _resource = resource;
}

CastMemberButton::CastMemberButton(const std::u16string& animationFile, ConfigFile* config, CueListener* listener,
                                   RemoveListener* removeListener)
    : CastMemberImage(animationFile, config, listener, removeListener)
{
    Setup();
    SetID(0);
}

CastMemberButton::~CastMemberButton()
{
    if (_resource)
        _resource->AllowImageDelete(true);
}

int CastMemberButton::GetClassMemberType() { return 2; }
void CastMemberButton::SetButtonListener(ButtonListener* listener) { _listener = listener; }
bool CastMemberButton::GetEnabled() { return _enabled; }

void CastMemberButton::Look(int frame) { SetFrame(frame, GetRow()); }

void CastMemberButton::SetEnabled(bool enabled)
{
    _enabled = enabled;
    Look(enabled ? kNormal : kDisabled);
}

void CastMemberButton::OnMouseDown(int, int, int)
{
    if (_enabled)
        Look(kPressed);
}

// The look changes before the listener is called, so a listener that sets another look or disables
// the button has the last word.
void CastMemberButton::OnMouseUp(int, int, int)
{
    if (!_enabled)
        return;
    Look(kNormal);
    if (_listener)
        _listener->OnMouseUp(GetID());
}

void CastMemberButton::OnMouseEnter(int, int)
{
    if (_enabled)
        Look(kPressed);
}

void CastMemberButton::OnMouseExit(int, int)
{
    if (_enabled)
        Look(kNormal);
}

void CastMemberButton::OnMouseOver(int, int, bool over)
{
    if (!_enabled)
        return;
    Look(over ? kRollover : kNormal);
    _over = over;
    if (_listener)
        _listener->OnButtonOver(GetID(), over);
}

// The result is false even when the listener was told.
bool CastMemberButton::Clicked(Receiver* receiver, int button)
{
    (void)receiver;
    if (_enabled && _listener)
        _listener->ButtonClicked(GetID(), button);
    return false;
}

// State 1 resets the count, 2 shows the pressed look, 3 the normal one and counts a flash. With
// _blinkTimes at 2 the states run 1, 2, 3, 2, 3, 0. The count is tested after the flash, so 0
// still flashes once; -1 never ends.
void CastMemberButton::DoBlinkState(int state)
{
    switch (state) {
    case 1:
        _blinkCount = 0;
        ChangeBlinkState(2);
        break;
    case 2:
        Look(kPressed);
        ChangeBlinkState(3, _shownTime);
        break;
    case 3:
        Look(kNormal);
        ++_blinkCount;
        if (_blinkTimes == -1 || _blinkCount < _blinkTimes)
            ChangeBlinkState(2, _shownTime);
        else
            ChangeBlinkState(0);
        break;
    default:
        break;
    }
}
