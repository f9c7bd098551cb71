#include "shell/Tracker.h"

#include "core/Ticks.h"

Tracker::Tracker(Framework* framework, AppScript* script)
    : Debug(u"Tracker"), _framework(framework), _script(script) {}

Tracker::~Tracker() = default;

int Tracker::NowSeconds() { return static_cast<int>(Ticks::Now() / 1000); }

void Tracker::TrackerLevelPaused(bool paused) {
    if (paused) {
        if (_levelTime > 0) {
            _levelTime = NowSeconds() - _levelStartSecond;
        }
    } else {
        _levelStartSecond = NowSeconds();
    }
}
