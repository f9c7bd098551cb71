#pragma once
// The game clock in milliseconds: it follows the tick count while it runs and stands still
// while it is stopped (the window lost focus or was minimised).
//
// Slow-motion test mode (the "testslow" setting n > 0): every read of any clock sleeps
// 10 * n - 9 ms and advances one shared simulated tick by 1, so the game crawls. Start and
// Stop read the same base (without advancing it), so both modes use one time base.
#include <cstdint>

class GameTime {
public:
    explicit GameTime(int testSlow);
    virtual ~GameTime() = default;

    virtual void Start();
    virtual void Stop();
    virtual bool Stopped() const;
    virtual int Time();

    // A clock that is not pausable ignores Stop.
    void SetPausable(bool pausable) { _pausable = pausable; }
    bool IsPausable() const { return _pausable; }

    // Sets the process-wide slow factor; turning it on starts the simulated tick at the tick count.
    static void SetTestSlow(int n);
    static int GetTestSlow();

private:
    // The current base tick, without sleeping or advancing.
    static uint32_t CurrentBase();
    // The base tick of one read: sleeps and advances in slow mode.
    static uint32_t ReadBase();

    int32_t _start = 0;
    int32_t _accumulated = 0;
    bool _pausable = true;
    bool _running = true;
};
