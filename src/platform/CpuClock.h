#pragma once
// The processor's clock rate, measured with its time-stamp counter against the monotonic clock.
// It runs at the thread's ordinary priority: a busy wait is long enough that the scheduler's
// share of it does not matter for the coarse check the menu makes.
class CpuClock {
public:
    // Clock rate in MHz from `rounds` busy waits of `waitMs` each (at least 1 of each); 0 on
    // processors without a readable time-stamp counter.
    static int MeasureMHz(int rounds, int waitMs = 50);
    static bool HasTimeStampCounter();
};
