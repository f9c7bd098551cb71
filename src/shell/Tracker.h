#pragma once
// Usage tracker of the application script: times the running level, pauses left out.
#include "core/Debug.h"

class AppScript;
class Framework;

class Tracker : public Debug {
public:
    Tracker(Framework* framework, AppScript* script);
    ~Tracker() override;

    // Pause: a running level time becomes the seconds since its start; resume: the start
    // second becomes now.
    void TrackerLevelPaused(bool paused);

    // Current second count (SDL ticks / 1000).
    static int NowSeconds();

    // Running level time in seconds and the second it started at; the pause mode touches both.
    int _levelTime = 0;
    int _levelStartSecond = 0;

private:
    // Kept for the tracker's requests, which come with the application shell.
    [[maybe_unused]] Framework* _framework; // not owned
    [[maybe_unused]] AppScript* _script;    // not owned
};
