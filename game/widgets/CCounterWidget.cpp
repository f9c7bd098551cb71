/*
 * Draws a value as a centred row of digit images and keeps that row in step with the widget's
 * position, visibility and text. Animate drives it: it first lets a timer count the time passed,
 * then moves the shown number towards the current value. Redraw is the one place that creates,
 * drops and places digits, and it does nothing after DeleteObjects.
 */
#include "game/widgets/CCounterWidget.h"

#include <algorithm>

#include "core/Format.h"
#include "game/flow/GameScriptLink.h"
#include "game/flow/GameSounds.h"
#include "game/screens/CMZelmyScreen.h"
#include "sprites/Cast.h"
#include "sprites/CastMemberImage.h"

namespace {
Cast* ScriptCast(CMZelmyScreen* screen)
{
    GameScriptLink* script = screen ? screen->GetScript() : nullptr;
    return script ? script->GetCast() : nullptr;
}
} // namespace

CCounterWidget::CCounterWidget(CMZelmyScreen* screen, const std::u16string& digitStrip)
    : CastMember(ScriptCast(screen), 0, 0, 5), _screen(screen), _digitStrip(digitStrip)
{
    _lastTime = Now();
}

// The digits and the effect belong to the cast; DeleteObjects takes them out.
CCounterWidget::~CCounterWidget() = default;

unsigned CCounterWidget::Now() { return _cast ? _cast->GetCurTime() : _curTime; }

void CCounterWidget::OnResume() { _resync = true; }

void CCounterWidget::Show()
{
    CastMember::Show();
    // The widget itself has no size: being in a cast is enough to be shown.
    if (_cast)
        _visible = true;
    Redraw();
}

void CCounterWidget::Hide()
{
    CastMember::Hide();
    Redraw();
}

void CCounterWidget::OnMove(int, int, bool) { Redraw(); }

void CCounterWidget::Count(unsigned) {}

void CCounterWidget::Animate(unsigned now)
{
    CastMember::Animate(now);
    // After a pause the clock restarts from this frame, so Count sees no time passed and the
    // paused time is not used up.
    if (_resync) {
        _lastTime = now;
        _resync = false;
    }
    Count(now);
    if (_animLeft > 0) {
        const long long end = static_cast<long long>(_lastTime) + _animLeft;
        const long long c = std::max(0LL, end - static_cast<long long>(now));
        const long long target = CurrentValue();
        // Covers the share of the remaining way that matches the time passed. From 100 to 200 with
        // 1000 ms left, a frame 250 ms later gives 125 and leaves 750 ms. The last frame lands
        // exactly on the target, even if the target changed meanwhile.
        _shown = static_cast<int>(_shown + (target - _shown) * (_animLeft - c) / _animLeft);
        _animLeft = static_cast<int>(c);
        Redraw();
        if (_animLeft == 0)
            ChangeAnimationEnded();
    }
    _lastTime = now;
}

// Call it before changing the value. A call during a running animation jumps to the current value
// and starts from there.
void CCounterWidget::StartChangeAnimation()
{
    _animLeft = 0;
    Redraw();
    _animLeft = AnimationTime();
    _shown = CurrentValue();
}

std::u16string CCounterWidget::TimeText(int ms)
{
    return Fmt::Format(u"%02d:%02d", ms / 60000, ms / 1000 % 60);
}

void CCounterWidget::Redraw()
{
    if (_objectsDeleted)
        return;
    _text = TextFor(_animLeft > 0 ? _shown : CurrentValue());
    const size_t n = _text.size();
    while (_digits.size() > n) {
        RemoveMember(_digits.back());
        _digits.pop_back();
    }
    while (_digits.size() < n && _cast) {
        auto* digit = new CastMemberImage(_cast, _digitStrip, 0, 0, 10, false);
        AddToGroup(digit);
        _digits.push_back(digit);
    }
    // Without a cast no digits are made, so the row can be shorter than the text.
    const int count = static_cast<int>(_digits.size());
    for (int i = 0; i < count; ++i) {
        CastMemberImage* digit = _digits[static_cast<size_t>(i)];
        digit->SetFrame(FrameFor(_text[static_cast<size_t>(i)]), 0);
        const int w = digit->GetW(), h = digit->GetH();
        // Centres the row on the widget: three digits 10 wide start at -15, -5 and 5 from its x.
        digit->Move(GetX() + i * w - (static_cast<int>(n) * w) / 2, GetY() - h / 2);
        digit->Show(IsVisible());
    }
}

void CCounterWidget::PlayEffect(const std::u16string& image, ConfigFile* script, const std::u16string& sound)
{
    if (_effect) {
        RemoveMember(_effect);
        _effect = nullptr;
    }
    if (_cast) {
        _effect = new CastMemberImage(_cast, image, 0, 0, 2, false);
        _effect->CenterAt(GetX(), GetY());
        AddToGroup(_effect);
        // A state change with no delay at all is never made: state 0 comes 1 ms later.
        _effect->ContinueAnimation(script, nullptr, 0, 1);
    }
    GameSounds::Play(sound);
}

// The delete flag has to be set before the member leaves the cast. Callers drop their pointer
// afterwards, since the member may be gone.
void CCounterWidget::RemoveMember(CastMember* member)
{
    RemoveFromGroup(member);
    member->DeleteOnRemovedFromCast(true);
    member->SetCast(nullptr);
}

void CCounterWidget::DeleteObjects()
{
    // Set first, so that a later move, show or hide cannot create digits again.
    _objectsDeleted = true;
    for (CastMemberImage* digit : _digits)
        RemoveMember(digit);
    _digits.clear();
    if (_effect) {
        RemoveMember(_effect);
        _effect = nullptr;
    }
}

int CCounterWidget::ClockFrame(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    return c == u':' ? 10 : 0;
}
