#include "ShellTestSupport.h"

#include <filesystem>

#include "support/TestEnv.h"

namespace shell_test {

FakePads::FakePads() {
    GamePadDevice::SetReaderForTest([this](int pad, PadState* out) {
        if (pad < 0 || pad > 3 || !connected[pad]) return GamePadDevice::kNotConnected;
        *out = states[pad];
        return GamePadDevice::kSuccess;
    });
    JoystickXInput::_updateMappings = true;
    for (auto& pad : JoystickXInput::_btnUnMap)
        for (bool& off : pad) off = false;
}

FakePads::~FakePads() {
    GamePadDevice::Unload();
    GamePadDevice::SetReaderForTest(nullptr);
    JoystickXInput::_updateMappings = true;
    for (auto& pad : JoystickXInput::_btnUnMap)
        for (bool& off : pad) off = false;
}

void CopyStartupFixture() {
    namespace fs = std::filesystem;
    fs::copy(orvex_test::DataPath("shell"), ".", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::create_directories("fonts");
    fs::copy_file(orvex_test::DataPath("fonts/DejaVuSans.ttf"), "fonts/DejaVuSans.ttf",
                  fs::copy_options::overwrite_existing);
}

namespace {
void Push(SDL_Event& e) { SDL_PushEvent(&e); }
} // namespace

void PushMouseMotion(int x, int y, Uint8 buttons) {
    SDL_Event e;
    SDL_memset(&e, 0, sizeof e);
    e.type = SDL_MOUSEMOTION;
    e.motion.x = static_cast<Uint16>(x);
    e.motion.y = static_cast<Uint16>(y);
    e.motion.state = buttons;
    Push(e);
}

void PushMouseButton(bool down, Uint8 button, int x, int y) {
    SDL_Event e;
    SDL_memset(&e, 0, sizeof e);
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.x = static_cast<Uint16>(x);
    e.button.y = static_cast<Uint16>(y);
    Push(e);
}

void PushKey(bool down, SDLKey key, SDLMod mod) {
    SDL_Event e;
    SDL_memset(&e, 0, sizeof e);
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    Push(e);
}

void PushActive(Uint8 gain, Uint8 state) {
    SDL_Event e;
    SDL_memset(&e, 0, sizeof e);
    e.type = SDL_ACTIVEEVENT;
    e.active.gain = gain;
    e.active.state = state;
    Push(e);
}

void PushQuit() {
    SDL_Event e;
    SDL_memset(&e, 0, sizeof e);
    e.type = SDL_QUIT;
    Push(e);
}

void DrainQueue() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
}

} // namespace shell_test
