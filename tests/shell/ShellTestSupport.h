#pragma once
// Shared by the shell's tests: pads whose state a test sets, and a start-up folder.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <SDL/SDL.h>

#include "platform/GamePadDevice.h"
#include "shell/JoystickXInput.h"
#include "support/PrivateDisplay.h"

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

// One run of the small program on the framework in the current folder, with the environment
// given on top of the test's own (audio on the dummy driver), its standard input and output on
// pipes.
class Program {
public:
    // With SDL_VIDEODRIVER=x11 in env the program gets an X server of its own (its pointer and
    // keyboard focus are its alone).
    explicit Program(const std::map<std::string, std::string>& env);
    ~Program(); // kills a program still running
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    bool Started() const { return _pid > 0; }
    // Reads until a line starting with the text arrives (true) or the time is up or the output ends.
    bool ReadUntil(const std::string& start, int ms, std::string* line = nullptr);
    // Writes one line to the program's standard input.
    void Send(const std::string& line);
    // The exit status, or -1000 when it did not end in time.
    int Wait(int ms);
    void Signal(int sig);
    // Every line read so far and what the program still writes within 200 ms.
    std::string AllOutput();

private:
    std::unique_ptr<orvex_test::PrivateDisplay> _display;
    int _pid = -1;
    int _out = -1;
    int _in = -1;
    bool _waited = false;
    std::string _buffer;
    std::vector<std::string> _lines;
};

// The log files of the current folder and below, joined.
std::string ReadLog();

} // namespace shell_test
