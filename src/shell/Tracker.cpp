#include "shell/Tracker.h"

#include <SDL/SDL.h>

Tracker::Tracker(Framework* framework, AppScript* script)
    : Debug(u"Tracker"), _framework(framework), _script(script) {}

Tracker::~Tracker() = default;

int Tracker::NowSeconds() { return static_cast<int>(SDL_GetTicks() / 1000); }

void Tracker::TrackerLevelPaused(bool paused) {
    if (paused) {
        if (_levelTime > 0) {
            _levelTime = NowSeconds() - _levelStartSecond;
        }
    } else {
        _levelStartSecond = NowSeconds();
    }
}
