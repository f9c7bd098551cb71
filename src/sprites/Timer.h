#pragma once
// A count-down on a game clock, stepped once per frame by the screen manager it is attached to,
// reporting its start, adjustments, pauses, ticks, stop and expiry to a TimerListener.
#include "core/Debug.h"
#include "sprites/TimerHost.h"

class GameTime;
class TimerListener;

class Timer : public Debug {
public:
    Timer(GameTime* clock, int id, TimerHost* manager, TimerListener* listener);
    ~Timer() override;

    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    // Ignored while started. A tick of 0 means no ticks. The start time is taken at the first step.
    virtual void Start(int durationMs, unsigned tickMs);
    virtual void Restart();
    virtual void Add(unsigned ms, bool capAtDuration);
    virtual void Subtract(unsigned ms, bool floorAtZero);
    virtual void Stop(bool silent);
    virtual void Pause();
    virtual void Unpause();
    virtual int GetID();
    virtual void DoIt();
    virtual bool CanDetach();
    virtual void Detached();
    virtual int GetTimeRemaining();
    virtual unsigned GetTicksRemaining();
    virtual bool Paused();
    virtual bool Started();
    virtual bool Running();

    // Called by a host that is being destroyed while the timer is still listed: the timer
    // forgets it, and forgets the clock too when that clock belongs to the host.
    void ForgetHost(TimerHost* host, const GameTime* hostClock);

private:
    int ClockTime() const;
    // The remaining time as the listener sees it: never below 0.
    unsigned Reported() const;
    void ShiftStart(long long change);

    GameTime* _clock;
    int _id;
    TimerHost* _animationManager;
    TimerListener* _listener;
    int _duration = 60;
    int _remaining = 60;
    unsigned _tickLength = 1000;
    bool _started = false;
    bool _paused = true;
    int _startTime = 0;
    int _lastTickTime = 0;
    // Whether the first step since Start has taken the start time (a clock may read 0).
    bool _begun = false;
    bool _detachable = false;
    int _pauseStart = 0;
    int _totalPaused = 0;
    // Set while DoIt runs: the destructor raises it, so a step whose listener destroyed the
    // timer stops touching it.
    bool* _destroyed = nullptr;
};
