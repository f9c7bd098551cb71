/*
 * Derives the time left from the stored milliseconds and what the attached timers have used so
 * far.
 */
#include "game/state/CGameTime.h"

#include "core/NumberConvert.h"
#include "game/widgets/CCommonGameTimer.h"

// Writes _value directly, so 1000 less 1500 stays at -500.
void CGameTime::Subtract(int ms) { _value = NumberConvert::ClampToInt(static_cast<long long>(_value) - ms); }

int CGameTime::GetTimeLeft() const
{
    const long long left = _value - SumOf([](const CCommonGameTimer& timer) { return timer.GetUsed(); });
    return left <= 0 ? 0 : NumberConvert::ClampToInt(left);
}

CGameTime::CGameTime() = default;
CGameTime::~CGameTime() = default;
bool CGameTime::AddTimer(CCommonGameTimer* timer) { return Attach(timer); }
bool CGameTime::RemoveTimer(CCommonGameTimer* timer) { return Detach(timer); }
