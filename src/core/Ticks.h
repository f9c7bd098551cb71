#pragma once
// The program's one way to read the SDL millisecond tick count. Tests may put a fake clock
// in its place; every reader of ticks then sees the fake.
#include <cstdint>

class Ticks {
public:
    // SDL_GetTicks(), or the fake when one is set.
    static uint32_t Now();

    // Waits ms milliseconds; with the fake clock on, advances it by ms instead.
    static void Sleep(uint32_t ms);

    // Test seam: from now on Now() answers `now` (and what AdvanceFake adds to it).
    static void SetFake(uint32_t now);
    static void AdvanceFake(uint32_t ms);
    static void ClearFake();
    static bool IsFake();
};
