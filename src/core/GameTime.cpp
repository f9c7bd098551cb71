#include "core/GameTime.h"

#include <SDL/SDL.h>

#include <atomic>

#include "core/Ticks.h"

namespace {

struct SlowState {
    std::atomic<int> factor{0};
    std::atomic<uint32_t> simulated{0};
};

SlowState& Slow() {
    static SlowState state;
    return state;
}

// Differences on the clock wrap like the 32-bit tick count itself.
int32_t Wrap(uint32_t v) { return static_cast<int32_t>(v); }

} // namespace

GameTime::GameTime(int testSlow) {
    // Every screen manager builds its clock with the same setting: restarting the simulated
    // tick for each of them would make the clocks already running jump.
    if (testSlow != GetTestSlow()) SetTestSlow(testSlow);
}

void GameTime::SetTestSlow(int n) {
    SlowState& s = Slow();
    if (n != 0) s.simulated.store(Ticks::Now(), std::memory_order_relaxed);
    s.factor.store(n, std::memory_order_relaxed);
}

int GameTime::GetTestSlow() { return Slow().factor.load(std::memory_order_relaxed); }

uint32_t GameTime::CurrentBase() {
    SlowState& s = Slow();
    if (s.factor.load(std::memory_order_relaxed) == 0) return Ticks::Now();
    return s.simulated.load(std::memory_order_relaxed);
}

uint32_t GameTime::ReadBase() {
    SlowState& s = Slow();
    const int n = s.factor.load(std::memory_order_relaxed);
    if (n == 0) return Ticks::Now();
    const int delay = 10 * n - 9;
    if (delay > 0) SDL_Delay(static_cast<Uint32>(delay));
    return s.simulated.fetch_add(1, std::memory_order_relaxed) + 1;
}

void GameTime::Start() {
    if (_running) return;
    _start = Wrap(CurrentBase());
    _running = true;
}

void GameTime::Stop() {
    if (!_running || !_pausable) return;
    _accumulated = Wrap(static_cast<uint32_t>(_accumulated) + CurrentBase() - static_cast<uint32_t>(_start));
    _running = false;
}

bool GameTime::Stopped() const { return !_running; }

int GameTime::Time() {
    // A read costs its sleep and tick in slow mode even while this clock is stopped.
    const uint32_t base = ReadBase();
    if (!_running) return _accumulated;
    return Wrap(base + static_cast<uint32_t>(_accumulated) - static_cast<uint32_t>(_start));
}
