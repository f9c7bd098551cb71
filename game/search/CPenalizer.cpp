/*
 * Measures the time since the last wrong click in Animate and counts the clicks that come too soon
 * in WrongClick. One click too many runs ApplyPenalty, which takes time from the screen's timer
 * and starts over.
 */
#include "game/search/CPenalizer.h"

#include "core/NumberConvert.h"
#include "game/flow/GameSounds.h"
#include "game/search/CSearchScreen.h"
#include "game/widgets/CCommonGameTimer.h"

CPenalizer::CPenalizer(CSearchScreen* screen)
    : CastMember(screen ? screen->GetScreenCast() : nullptr, 0, 0, 1),
      _screen(screen),
      _config(std::make_unique<CPenalizerCfgFile>())
{
    SetName(u"CPenalizer");
    Hide();
    Reset();
}

CPenalizer::~CPenalizer() = default;

unsigned CPenalizer::PeriodMs() const
{
    const int ms = NumberConvert::TruncateToInt(_config->acceptableWrongClickPeriod * 1000.0);
    // A zero or negative period becomes 0, and then no click counts as rapid.
    return ms > 0 ? static_cast<unsigned>(ms) : 0u;
}

void CPenalizer::Reset()
{
    _count = 0;
    // A full period has passed, so the next wrong click is not counted.
    _elapsed = PeriodMs();
}

void CPenalizer::SetEnabled(bool enabled)
{
    if (enabled == _enabled)
        return;
    _enabled = enabled;
    if (enabled) {
        // Makes the next frame restart the reference time, so the time spent disabled is not added
        // to the window.
        _resync = true;
        Reset();
    }
}

void CPenalizer::Animate(unsigned now)
{
    CastMember::Animate(now);
    if (!_enabled)
        return;
    if (_resync) {
        _reference = GetCurTime();
        _resync = false;
    }
    if (_elapsed < PeriodMs())
        _elapsed += now - _reference;
    else if (_count > 0)
        Reset();
    _reference = now;
}

void CPenalizer::WrongClick()
{
    if (!_enabled)
        return;
    // With a period of 2 seconds and 5 allowed, the first of a quick run is free, the next five
    // count 1 to 5, and the seventh makes 6 and is punished.
    if (_elapsed < PeriodMs())
        ++_count;
    // Set before ApplyPenalty, whose Reset must have the last word on the window.
    _elapsed = 0;
    if (_count > _config->acceptableWrongClicksCount)
        ApplyPenalty();
    else
        GameSounds::Play(u"AU_WRONG_ITEM");
}

void CPenalizer::ApplyPenalty()
{
    if (_screen && _screen->GetTimeLeftWidget())
        _screen->GetTimeLeftWidget()->DeductTime(_config->penaltyTimeValue);
    Reset();
}

// Invisible: never the member under a press.
bool CPenalizer::OnPixel(int, int) { return false; }
bool CPenalizer::Contains(int, int) { return false; }
