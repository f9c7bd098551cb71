/*
 * Receives a Timer's events through handlers that do nothing by default, so a listener overrides
 * only those it needs; a timer that runs out sends TimerStopped before TimerExpired.
 */
#pragma once
// Told by a Timer about its start, adjustments, pauses, ticks, stop and expiry.

class TimerListener {
public:
    virtual ~TimerListener() = default;

    virtual void TimerStarted(int id, unsigned remaining) { (void)id; (void)remaining; }
    virtual void TimerAdjusted(int id, unsigned remaining) { (void)id; (void)remaining; }
    virtual void TimerPause(int id, unsigned remaining) { (void)id; (void)remaining; }
    virtual void TimerUnpause(int id, unsigned remaining) { (void)id; (void)remaining; }
    virtual void TimerStopped(int id, unsigned remaining) { (void)id; (void)remaining; }
    // ticks is at least 1, and more when a slow frame spanned several tick lengths.
    virtual void TimerTicked(int id, unsigned remaining, int ticks)
    {
        (void)id; (void)remaining; (void)ticks;
    }
    virtual void TimerExpired(int id) { (void)id; }
};
