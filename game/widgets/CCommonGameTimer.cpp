/*
 * Counts the milliseconds its screen uses while the timer runs and shows the counter's time left
 * as a clock. Start and Stop both set the used time to zero, so it has to be read before either
 * call. The base class calls Count on each animated frame, and Count stops the timer when the time
 * is gone.
 */
#include "game/widgets/CCommonGameTimer.h"

#include "core/NumberConvert.h"
#include "game/screens/CMZelmyScreen.h"
#include "game/state/CGameTime.h"
#include "sprites/CueNumbers.h"

CCommonGameTimer::CCommonGameTimer(CMZelmyScreen* screen, CGameTime* counter)
    : CCounterWidget(screen, u"img_timer_font"), _counter(counter)
{
    _config = std::make_unique<CGameTimerConfigFile>();
    _effectConfig = std::make_unique<ConfigFile>(u"cfg/animations/Common/timer_sfx.cfg");
    SetName(u"CCommonGameTimer");
    if (_counter)
        _counter->AddTimer(this);
    const FrPoint pos = _config->GetPos();
    Move(pos.x, pos.y);
}

// A timer deleted without DeleteObjects must not stay on its counter's list.
CCommonGameTimer::~CCommonGameTimer()
{
    if (_counter)
        _counter->RemoveTimer(this);
}

void CCommonGameTimer::Start()
{
    _lastTime = Now();
    _used = 0;
    _stopped = false;
    Redraw();
    _animLeft = 0;
    Redraw();
}

void CCommonGameTimer::Stop()
{
    _lastTime = Now();
    _used = 0;
    _stopped = true;
    Redraw();
}

void CCommonGameTimer::DeductTime(int seconds)
{
    if (_stopped || GetTimeLeft() <= 0)
        return;
    PlayEffect(u"img_timer_sfx", _effectConfig.get(), u"AU_TIME_DEDUCTION");
    _used = NumberConvert::ClampToInt(static_cast<long long>(_used) + static_cast<long long>(seconds) * 1000);
    Redraw();
}

// Without a counter the answer is 0, so DeductTime does nothing and a started timer runs out at
// its first counted frame.
int CCommonGameTimer::GetTimeLeft() const { return _counter ? _counter->GetTimeLeft() : 0; }

int CCommonGameTimer::FrameFor(char16_t c) { return ClockFrame(c); }

void CCommonGameTimer::Count(unsigned now)
{
    if (!_counting || _stopped)
        return;
    const std::u16string before = TimeText(GetTimeLeft());
    _used = NumberConvert::ClampToInt(static_cast<long long>(_used) + (static_cast<long long>(now) - _lastTime));
    if (GetTimeLeft() <= 0) {
        _used = 0;
        // Set before the cue, so that later frames return at the top and the screen is told once
        // per start.
        _stopped = true;
        Redraw();
        if (_screen)
            static_cast<CueListener*>(_screen)->Cue(this, CUE_TIME, 0);
    }
    // From 61999 to 61000 ms the text stays 01:01, so no digits are touched; at 60999 it becomes
    // 01:00.
    if (TimeText(GetTimeLeft()) != before)
        Redraw();
}

void CCommonGameTimer::DeleteObjects()
{
    Stop();
    if (_counter)
        _counter->RemoveTimer(this);
    CCounterWidget::DeleteObjects();
}
