/*
 * Runs a countdown in milliseconds. Start loads the time, and Count takes off what has passed
 * since _lastTime. Redrawing is skipped while the displayed text stays the same.
 */
#include "game/widgets/CGameTimer.h"

#include "core/NumberConvert.h"
#include "game/screens/CMZelmyScreen.h"
#include "sprites/CueNumbers.h"

CGameTimer::CGameTimer(CMZelmyScreen* screen) : CCounterWidget(screen, u"img_timer_font")
{
    _config = std::make_unique<CGameTimerConfigFile>();
    SetName(u"CGameTimer");
    const FrPoint pos = _config->GetPos();
    Move(pos.x, pos.y);
}

CGameTimer::~CGameTimer() = default;

void CGameTimer::Start(int seconds)
{
    // The product is formed in 64 bits and clamped, so a large argument cannot overflow int; 90
    // gives 90000.
    _remaining = NumberConvert::ClampToInt(static_cast<long long>(seconds) * 1000);
    _lastTime = Now();
    _stopped = false;
    Redraw();
    _animLeft = 0;
    Redraw();
}

void CGameTimer::Stop()
{
    _lastTime = Now();
    _remaining = 0;
    Redraw();
}

int CGameTimer::FrameFor(char16_t c) { return ClockFrame(c); }

void CGameTimer::Count(unsigned now)
{
    if (!_counting || _remaining <= 0 || _stopped)
        return;
    const std::u16string before = TimeText(_remaining);
    _remaining = NumberConvert::ClampToInt(static_cast<long long>(_remaining) - (static_cast<long long>(now) - _lastTime));
    if (_remaining <= 0) {
        // With 10 ms left and 16 ms passed the result is -6, stored as 0. The guard at the top
        // then stops later frames from cueing again.
        _remaining = 0;
        Redraw();
        if (_screen)
            static_cast<CueListener*>(_screen)->Cue(this, CUE_TIME, 0);
    }
    if (TimeText(_remaining) != before)
        Redraw();
}

void CGameTimer::DeleteObjects()
{
    Stop();
    CCounterWidget::DeleteObjects();
}
