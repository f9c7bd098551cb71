#pragma once
// What a timer needs of the screen manager that steps it; the screen manager implements it.
// The host keeps its timers by plain pointer, in the order of attachment, and each frame drops
// the first one that CanDetach (calling its Detached), at most one per frame, then calls DoIt
// on every timer still listed. Its walk over the list must survive a listener that stops,
// starts or destroys a timer from inside DoIt.
class Timer;

class TimerHost {
public:
    virtual ~TimerHost() = default;
    // Lists the timer once; a timer already listed keeps its place.
    virtual void AttachTimer(Timer* timer) = 0;
    // Takes the timer off the list without telling it; called by a timer being destroyed,
    // so the host never steps a dead timer.
    virtual void ForgetTimer(Timer* timer) = 0;
};
