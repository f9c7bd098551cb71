#pragma once
// The time left in the level, in milliseconds. Unlike the other counters it is never clamped:
// a level may run into negative time. The timers of the open screens keep the time their
// screen used.
#include "game/state/GameCounter.h"

class CCommonGameTimer;

class CGameTime : public GameCounter<CCommonGameTimer> {
public:
    CGameTime();
    ~CGameTime() override;
    void SetTime(int ms) { _value = ms; }
    void Subtract(int ms);
    // The value minus every attached timer's used time; 0 when that is 0 or less.
    int GetTimeLeft() const;
    bool AddTimer(CCommonGameTimer* timer);
    bool RemoveTimer(CCommonGameTimer* timer);
};
