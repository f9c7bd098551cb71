#pragma once
// Shared by the shell's tests: pads whose state a test sets, and a start-up folder.
#include <array>
#include <string>

#include <SDL/SDL.h>

#include "platform/GamePadDevice.h"
#include "shell/JoystickXInput.h"

namespace shell_test {

// Installs a pad reader that answers from these records; pads start disconnected. Restores
// the device and the pads' process-wide switches when it goes.
class FakePads {
public:
    FakePads();
    ~FakePads();
    FakePads(const FakePads&) = delete;
    FakePads& operator=(const FakePads&) = delete;

    void Connect(int pad, bool on = true) { connected[pad] = on; }
    PadState& State(int pad) { return states[pad]; }
    void Press(int pad, uint16_t bits) { states[pad].buttons |= bits; }
    void Release(int pad, uint16_t bits) { states[pad].buttons &= static_cast<uint16_t>(~bits); }

    std::array<PadState, 4> states{};
    std::array<bool, 4> connected{};
};

// Copies the start-up fixture (tests/data/shell) into the current folder, with DejaVu Sans as
// fonts/DejaVuSans.ttf.
void CopyStartupFixture();

// Pushes one SDL event of the type (fields zero but those given).
void PushMouseMotion(int x, int y, Uint8 buttons = 0);
void PushMouseButton(bool down, Uint8 button, int x, int y);
void PushKey(bool down, SDLKey key, SDLMod mod = KMOD_NONE);
void PushActive(Uint8 gain, Uint8 state);
void PushQuit();
void DrainQueue();

} // namespace shell_test
