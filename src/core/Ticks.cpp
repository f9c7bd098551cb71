/*
 * Answers tick requests from SDL or from one process-wide fake clock, made on first use. The
 * active flag picks the source on each call, and SDL's own counter is never changed.
 */
#include "core/Ticks.h"

#include <SDL/SDL.h>

#include <atomic>

namespace {

struct FakeClock {
    std::atomic<bool> active{false};
    std::atomic<uint32_t> now{0};
};

FakeClock& Fake() {
    static FakeClock fake;
    return fake;
}

} // namespace

uint32_t Ticks::Now() {
    FakeClock& fake = Fake();
    if (fake.active.load(std::memory_order_acquire)) return fake.now.load(std::memory_order_acquire);
    return SDL_GetTicks();
}

void Ticks::Sleep(uint32_t ms) {
    if (IsFake()) {
        AdvanceFake(ms);
        return;
    }
    SDL_Delay(ms);
}

void Ticks::SetFake(uint32_t now) {
    // Stored before the flag, so a thread that sees the fake active also sees its time.
    Fake().now.store(now, std::memory_order_release);
    Fake().active.store(true, std::memory_order_release);
}

void Ticks::AdvanceFake(uint32_t ms) { Fake().now.fetch_add(ms, std::memory_order_acq_rel); }

void Ticks::ClearFake() { Fake().active.store(false, std::memory_order_release); }

bool Ticks::IsFake() { return Fake().active.load(std::memory_order_acquire); }
