/*
 * Polls joysticks through SDL, or through an installed reader, and turns each into a PadState,
 * while vibration requests go to a PadRumble made on demand. Load has to succeed before reads or
 * vibration work, and Unload closes everything and resets the packet counters. All calls share one
 * state guarded by a plain, non-recursive mutex, which is why GetState runs the reader with the
 * mutex released.
 */
#include "platform/GamePadDevice.h"

#include <SDL/SDL.h>

#include "platform/PadRumble.h"

#include <mutex>
#include <utility>

namespace {

struct DeviceState {
    std::mutex mutex;
    GamePadDevice::Reader reader;
    bool loaded = false;
    bool ownSubsystem = false; // we started SDL's joystick subsystem ourselves
    bool enabled = true;
    SDL_Joystick* pads[GamePadDevice::kPads] = {};
    // The previous device reading of each pad, kept to decide whether the packet number moves on.
    PadState last[GamePadDevice::kPads];
    std::unique_ptr<PadRumble> rumble; // made on first use
};

// The caller holds the state's mutex, so two threads can't both create the layer. After a null is
// installed, the next use creates a fresh one here.
PadRumble& Rumble(DeviceState& st) {
    if (!st.rumble) st.rumble = std::make_unique<PadRumble>();
    return *st.rumble;
}

DeviceState& State() {
    static DeviceState* state = new DeviceState; // pads may be read until the very end
    return *state;
}

int16_t Axis(SDL_Joystick* js, int axis, bool invert) {
    if (axis >= SDL_JoystickNumAxes(js)) return 0;
    const int v = SDL_JoystickGetAxis(js, axis);
    // Negating -32768 would give 32768, which doesn't fit in 16 bits, so both -32768 and -32767
    // become 32767.
    if (!invert) return static_cast<int16_t>(v);
    // Up is positive in the pad record, down on the device.
    return static_cast<int16_t>(v <= -32767 ? 32767 : -v);
}

uint8_t Trigger(SDL_Joystick* js, int axis) {
    if (axis >= SDL_JoystickNumAxes(js)) return 0;
    // A trigger axis rests at -32768 and is pulled to 32767.
    const int v = SDL_JoystickGetAxis(js, axis) + 32768;
    // The shifted value runs from 0 to 65535 and is scaled with truncation: rest gives 0, the axis
    // middle 32768 * 255 / 65535 = 127, a full pull 255. The product stays within a 32-bit int.
    return static_cast<uint8_t>(v * 255 / 65535);
}

// The count is checked first, so a pad with fewer buttons reports the absent ones as released.
bool Button(SDL_Joystick* js, int button) {
    return button < SDL_JoystickNumButtons(js) && SDL_JoystickGetButton(js, button);
}

// The common layout of Linux pads: axes left X, left Y, left trigger, right X, right Y, right
// trigger (plain four-axis pads: left X, left Y, right X, right Y); buttons A, B, X, Y, left
// and right shoulder, back, start, guide, left and right thumb; the d-pad as hat 0.
void ReadDevice(SDL_Joystick* js, PadState* s) {
    // The axis count picks the layout. On a six-axis pad axis 2 is a trigger resting at -32768, so
    // taking it for the right stick would show that stick pushed hard left. With fewer than six
    // axes both triggers read 0.
    const bool sixAxes = SDL_JoystickNumAxes(js) >= 6;
    s->thumbLX = Axis(js, 0, false);
    s->thumbLY = Axis(js, 1, true);
    s->thumbRX = Axis(js, sixAxes ? 3 : 2, false);
    s->thumbRY = Axis(js, sixAxes ? 4 : 3, true);
    s->leftTrigger = sixAxes ? Trigger(js, 2) : 0;
    s->rightTrigger = sixAxes ? Trigger(js, 5) : 0;
    // Device button 8, the guide button, has no entry and so never reaches the button word.
    static const struct {
        int button;
        uint16_t bit;
    } kButtons[] = {
        {0, GamePadDevice::kA},          {1, GamePadDevice::kB},         {2, GamePadDevice::kX},
        {3, GamePadDevice::kY},          {4, GamePadDevice::kLeftShoulder}, {5, GamePadDevice::kRightShoulder},
        {6, GamePadDevice::kBack},       {7, GamePadDevice::kStart},     {9, GamePadDevice::kLeftThumb},
        {10, GamePadDevice::kRightThumb},
    };
    uint16_t bits = 0;
    for (const auto& b : kButtons)
        if (Button(js, b.button)) bits |= b.bit;
    if (SDL_JoystickNumHats(js) > 0) {
        // A hat reports diagonals as two directions at once, so up and right together set 0x0001
        // and 0x0008, giving 0x0009.
        const Uint8 hat = SDL_JoystickGetHat(js, 0);
        if (hat & SDL_HAT_UP) bits |= GamePadDevice::kDpadUp;
        if (hat & SDL_HAT_DOWN) bits |= GamePadDevice::kDpadDown;
        if (hat & SDL_HAT_LEFT) bits |= GamePadDevice::kDpadLeft;
        if (hat & SDL_HAT_RIGHT) bits |= GamePadDevice::kDpadRight;
    }
    s->buttons = bits;
}

// Leaves out packetNumber on purpose: a fresh reading still carries 0 there, and comparing it
// would make nearly every reading look changed.
bool SameInputs(const PadState& a, const PadState& b) {
    return a.buttons == b.buttons && a.leftTrigger == b.leftTrigger && a.rightTrigger == b.rightTrigger &&
           a.thumbLX == b.thumbLX && a.thumbLY == b.thumbLY && a.thumbRX == b.thumbRX && a.thumbRY == b.thumbRY;
}

} // namespace

bool GamePadDevice::Load() {
    DeviceState& st = State();
    std::lock_guard<std::mutex> guard(st.mutex);
    // A repeated Load changes nothing, so a pad layer switched off by Enable stays off. Only a
    // Load after Unload switches it on again.
    if (st.loaded) return true;
    // With a reader installed SDL is left untouched, so loading works without any joystick
    // support.
    if (!st.reader) {
        if (!SDL_WasInit(SDL_INIT_JOYSTICK)) {
            if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) < 0) return false;
            st.ownSubsystem = true;
        }
        // The pads are read here; SDL must not also queue joystick events for them.
        SDL_JoystickEventState(SDL_IGNORE);
    }
    st.loaded = true;
    st.enabled = true;
    return true;
}

void GamePadDevice::Unload() {
    DeviceState& st = State();
    std::lock_guard<std::mutex> guard(st.mutex);
    for (int i = 0; i < kPads; ++i) {
        // Once the joystick subsystem has been shut down elsewhere, the handle is just dropped and
        // not passed to SDL.
        if (st.pads[i] && SDL_WasInit(SDL_INIT_JOYSTICK)) SDL_JoystickClose(st.pads[i]);
        st.pads[i] = nullptr;
        st.last[i] = PadState();
    }
    // No motor keeps running once the pads are closed.
    if (st.rumble) st.rumble->CloseAll();
    // Shut down only if Load started it, since other code may be using a subsystem that was
    // already running.
    if (st.ownSubsystem && SDL_WasInit(SDL_INIT_JOYSTICK)) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    st.ownSubsystem = false;
    st.loaded = false;
}

bool GamePadDevice::Available() {
    std::lock_guard<std::mutex> guard(State().mutex);
    return State().loaded;
}

void GamePadDevice::Enable(bool on) {
    std::lock_guard<std::mutex> guard(State().mutex);
    State().enabled = on;
}

int GamePadDevice::GetState(int pad, PadState* state) {
    if (!state) return kNotConnected;
    *state = PadState();
    if (pad < 0 || pad >= kPads) return kNotConnected;
    DeviceState& st = State();
    Reader reader;
    {
        std::lock_guard<std::mutex> guard(st.mutex);
        if (!st.loaded) return kNotConnected;
        // Copied under the mutex and called without it, so a reader may call back into this class
        // without deadlocking.
        reader = st.reader;
    }
    int result;
    PadState read;
    if (reader) {
        result = reader(pad, &read);
    } else {
        std::lock_guard<std::mutex> guard(st.mutex);
        if (!SDL_WasInit(SDL_INIT_JOYSTICK) || pad >= SDL_NumJoysticks()) {
            if (st.pads[pad]) SDL_JoystickClose(st.pads[pad]);
            st.pads[pad] = nullptr;
            return kNotConnected;
        }
        if (!st.pads[pad]) st.pads[pad] = SDL_JoystickOpen(pad);
        if (!st.pads[pad]) return kNotConnected;
        // With joystick events ignored, SDL doesn't refresh the pads by itself, so without this
        // call the values read would be stale.
        SDL_JoystickUpdate();
        ReadDevice(st.pads[pad], &read);
        PadState& last = st.last[pad];
        // If the last number was 5, an unchanged reading keeps 5 and any changed input gives 6.
        // Callers can thus detect news by comparing the number alone.
        read.packetNumber = SameInputs(read, last) ? last.packetNumber : last.packetNumber + 1;
        last = read;
        result = kSuccess;
    }
    if (result != kSuccess) return result;
    bool enabled;
    {
        std::lock_guard<std::mutex> guard(st.mutex);
        enabled = st.enabled;
    }
    if (enabled) {
        *state = read;
    } else {
        // The number still follows the real inputs while the pads are switched off, so it can
        // change although the reported record stays at rest.
        state->packetNumber = read.packetNumber; // connected, at rest
    }
    return kSuccess;
}

int GamePadDevice::SetState(int pad, uint16_t leftMotor, uint16_t rightMotor, int durationMs) {
    if (pad < 0 || pad >= kPads) return kNotConnected;
    DeviceState& st = State();
    std::lock_guard<std::mutex> guard(st.mutex);
    if (!st.loaded) return kNotConnected;
    PadRumble& rumble = Rumble(st);
    // Probed on each call, so a missing device and a device without rumble are told apart before
    // any effect is sent. The Enable switch isn't consulted here.
    switch (rumble.Probe(pad)) {
    case PadRumble::Support::kNoDevice: return kNotConnected;
    case PadRumble::Support::kNoRumble: return kNotSupported;
    case PadRumble::Support::kRumble: break;
    }
    return rumble.Set(pad, leftMotor, rightMotor, durationMs) ? kSuccess : kNotSupported;
}

bool GamePadDevice::VibrationAvailable(int pad) {
    DeviceState& st = State();
    std::lock_guard<std::mutex> guard(st.mutex);
    // The loaded check comes first, so asking before Load neither creates the vibration layer nor
    // probes a device.
    return st.loaded && Rumble(st).Probe(pad) == PadRumble::Support::kRumble;
}

void GamePadDevice::SetReaderForTest(Reader reader) {
    std::lock_guard<std::mutex> guard(State().mutex);
    State().reader = std::move(reader);
}

void GamePadDevice::SetRumbleForTest(std::unique_ptr<PadRumble> rumble) {
    std::lock_guard<std::mutex> guard(State().mutex);
    State().rumble = std::move(rumble);
}
