/*
 * Counts down by recomputing the remaining time in each DoIt as duration plus start time minus
 * now, where now is the clock less all finished pauses. Start attaches the timer to its host, and
 * the first DoIt after it takes the start time. Add and Subtract move the start time along with
 * the remaining time, or the next step would undo them. Expiry is found only in DoIt, which stops
 * the timer and then reports it. Sums are made in long long and clamped to int.
 */
#include "sprites/Timer.h"

#include <climits>

#include "core/GameTime.h"
#include "sprites/TimerListener.h"

namespace {

int ClampToInt(long long v) {
    if (v > INT_MAX) {
        return INT_MAX;
    }
    if (v < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(v);
}

} // namespace

Timer::Timer(GameTime* clock, int id, TimerHost* manager, TimerListener* listener)
    : Debug(u"Timer"), _clock(clock), _id(id), _animationManager(manager), _listener(listener) {
    if (!_clock) {
        DebugVar2(-1, u"Timer %d made without a clock; it will never run out", id);
    }
}

Timer::~Timer() {
    if (_destroyed) {
        *_destroyed = true;
    }
    // A timer destroyed while started reports a stop, never an expiry. The state is cleared first,
    // so a Stop called by the listener from here returns at once.
    if (_started) {
        _started = false;
        _paused = true;
        _startTime = 0;
        _begun = false;
        _detachable = true;
        if (_listener) {
            _listener->TimerStopped(_id, Reported());
        }
    }
    // The host holds us by plain pointer: it must not step us once we are gone.
    if (_animationManager) {
        _animationManager->ForgetTimer(this);
    }
}

// Afterwards the destructor no longer calls the host, and with the clock gone ClockTime reads 0. A
// clock that is not the host's is kept.
void Timer::ForgetHost(TimerHost* host, const GameTime* hostClock) {
    if (_animationManager == host) _animationManager = nullptr;
    if (hostClock && _clock == hostClock) _clock = nullptr;
}

int Timer::ClockTime() const {
    return _clock ? static_cast<int>(_clock->Time()) : 0;
}

unsigned Timer::Reported() const {
    return _remaining > 0 ? static_cast<unsigned>(_remaining) : 0u;
}

void Timer::ShiftStart(long long change) {
    // Before the first step there is no start time yet; the first step derives it from the
    // remaining time, so the change is kept there.
    if (_begun) {
        // With duration 5000 and start 1000, adding 2000 moves the start to 3000; at now = 2000
        // the step then gives 6000 instead of 4000.
        _startTime = ClampToInt(_startTime + change);
    }
}

void Timer::Start(int durationMs, unsigned tickMs) {
    if (_started) {
        return;
    }
    _duration = durationMs;
    _remaining = durationMs;
    _tickLength = tickMs;
    // An earlier stop may have left this set, and the host would then drop the restarted timer.
    // _totalPaused is kept: the new start time is read from the same shifted clock, so old pauses
    // cancel out.
    _detachable = false;
    if (_animationManager) {
        _animationManager->AttachTimer(this);
    }
    _started = true;
    _paused = false;
    _begun = false;
    _startTime = 0;
    _lastTickTime = 0;
    if (_listener) {
        _listener->TimerStarted(_id, Reported());
    }
}

void Timer::Restart() {
    // The silent stop does not mark the timer detachable, so it keeps its place in the host, and
    // the listener hears only TimerStarted. The full duration runs again; earlier adjustments are
    // lost.
    Stop(true);
    Start(_duration, _tickLength);
}

void Timer::Add(unsigned ms, bool capAtDuration) {
    long long value = static_cast<long long>(_remaining) + ms;
    if (capAtDuration && value > _duration) {
        value = _duration;
    }
    // Taken after the cap, so the start moves by what was really gained: 50 of 60 left plus 20,
    // capped, is a change of 10.
    const long long change = value - _remaining;
    _remaining = ClampToInt(value);
    ShiftStart(change);
    if (_listener) {
        _listener->TimerAdjusted(_id, Reported());
    }
}

void Timer::Subtract(unsigned ms, bool floorAtZero) {
    long long value = static_cast<long long>(_remaining) - ms;
    // Without the floor the remaining time may go negative; the listener still sees 0, and the
    // next running step expires the timer.
    if (floorAtZero && value < 0) {
        value = 0;
    }
    const long long change = value - _remaining;
    _remaining = ClampToInt(value);
    ShiftStart(change);
    if (_listener) {
        _listener->TimerAdjusted(_id, Reported());
    }
}

void Timer::Stop(bool silent) {
    if (!_started) {
        return;
    }
    _started = false;
    _paused = true;
    _startTime = 0;
    _begun = false;
    // _remaining is left alone, so the listener learns how much time was left.
    if (!silent) {
        _detachable = true;
        if (_listener) {
            _listener->TimerStopped(_id, Reported());
        }
    }
}

void Timer::Pause() {
    if (!_started || _paused) {
        return;
    }
    _pauseStart = ClockTime();
    _paused = true;
    if (_listener) {
        _listener->TimerPause(_id, Reported());
    }
}

void Timer::Unpause() {
    if (!_started || !_paused) {
        return;
    }
    // Paused at 3000 and resumed at 4500 adds 1500, and DoIt's now falls that much further behind
    // the clock.
    _totalPaused = ClampToInt(static_cast<long long>(_totalPaused) + ClockTime() - _pauseStart);
    _pauseStart = 0;
    _paused = false;
    if (_listener) {
        _listener->TimerUnpause(_id, Reported());
    }
}

int Timer::GetID() {
    return _id;
}

void Timer::DoIt() {
    const int now = ClampToInt(static_cast<long long>(ClockTime()) - _totalPaused);
    if (!Running()) {
        return;
    }
    if (!_begun) {
        // Equal to now unless the time was adjusted before this first step.
        _startTime = ClampToInt(static_cast<long long>(now) - (static_cast<long long>(_duration) - _remaining));
        _lastTickTime = now;
        _begun = true;
    }
    // With duration 5000 and 1000 added before the first step at now = 2000, the start is 3000 and
    // this gives 6000.
    _remaining = ClampToInt(static_cast<long long>(_duration) + _startTime - now);

    const long long sinceTick = static_cast<long long>(now) - _lastTickTime;
    // Strictly longer than a tick: exactly 1000 ms at a tick of 1000 reports nothing yet. After
    // 2500 ms one call reports 2 ticks, and the remaining 500 ms do not count towards the next.
    if (_tickLength > 0 && sinceTick > static_cast<long long>(_tickLength)) {
        _lastTickTime = now;
        if (_listener) {
            // The listener may destroy this timer; a step run from inside that call has its
            // own flag, so pass the news outwards.
            bool destroyed = false;
            bool* outer = _destroyed;
            _destroyed = &destroyed;
            _listener->TimerTicked(_id, Reported(), static_cast<int>(sinceTick / _tickLength));
            if (destroyed) {
                if (outer) {
                    *outer = true;
                }
                return;
            }
            _destroyed = outer;
        }
        if (!_started) {
            return; // the listener stopped it
        }
    }

    // Read again after the tick call, so time the listener added there puts off the expiry.
    if (_remaining <= 0) {
        _remaining = 0;
        // Stop tells the listener, which may destroy this timer: keep what the last call needs.
        const int id = _id;
        TimerListener* listener = _listener;
        // The listener hears TimerStopped first and TimerExpired second, so it must itself outlive
        // the first call.
        Stop(false);
        if (listener) {
            listener->TimerExpired(id);
        }
    }
}

bool Timer::CanDetach() {
    return _detachable;
}

void Timer::Detached() {
    _detachable = false;
}

int Timer::GetTimeRemaining() {
    return _remaining;
}

unsigned Timer::GetTicksRemaining() {
    if (_tickLength == 0) {
        return 0;
    }
    // Whole ticks only: 2500 ms left at a tick of 1000 gives 2.
    return Reported() / _tickLength;
}

bool Timer::Paused() {
    return _paused;
}

bool Timer::Started() {
    return _started;
}

bool Timer::Running() {
    return _started && !_paused;
}
