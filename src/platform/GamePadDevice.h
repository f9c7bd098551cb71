#pragma once
// The game-pad device layer: up to four pads read as one state record each, in the shape the
// pad logic expects (a button word, two triggers 0..255 and four stick axes -32768..32767 with
// up positive). On Linux the pads come from SDL 1.2's joystick interface; SDL's own joystick
// events are switched off, so a pad reaches the program only through these reads.
//
// The state read is a seam: a test installs a reader and decides what every pad reports.
// SDL 1.2 has no force feedback: vibration goes to the pad's kernel event device
// (PadRumble), where the pad offers it.
#include <cstdint>
#include <functional>
#include <memory>

class PadRumble;

struct PadState {
    uint32_t packetNumber = 0; // changes whenever the rest of the record changes
    uint16_t buttons = 0;
    uint8_t leftTrigger = 0;
    uint8_t rightTrigger = 0;
    int16_t thumbLX = 0;
    int16_t thumbLY = 0;
    int16_t thumbRX = 0;
    int16_t thumbRY = 0;
};

class GamePadDevice {
public:
    static constexpr int kPads = 4;
    // Results of GetState and SetState.
    static constexpr int kSuccess = 0;
    static constexpr int kNotConnected = 1167;
    static constexpr int kNotSupported = 50;

    // Bits of PadState::buttons.
    static constexpr uint16_t kDpadUp = 0x0001;
    static constexpr uint16_t kDpadDown = 0x0002;
    static constexpr uint16_t kDpadLeft = 0x0004;
    static constexpr uint16_t kDpadRight = 0x0008;
    static constexpr uint16_t kStart = 0x0010;
    static constexpr uint16_t kBack = 0x0020;
    static constexpr uint16_t kLeftThumb = 0x0040;
    static constexpr uint16_t kRightThumb = 0x0080;
    static constexpr uint16_t kLeftShoulder = 0x0100;
    static constexpr uint16_t kRightShoulder = 0x0200;
    static constexpr uint16_t kA = 0x1000;
    static constexpr uint16_t kB = 0x2000;
    static constexpr uint16_t kX = 0x4000;
    static constexpr uint16_t kY = 0x8000;

    // Makes the pads available (SDL's joystick subsystem, or the test reader); false when
    // there is no way to read pads at all.
    static bool Load();
    // Closes the pads; later reads report them not connected until the next Load.
    static void Unload();
    static bool Available();
    // Off: every connected pad reads as a pad at rest.
    static void Enable(bool on);

    // Fills the state of pad 0..3; kSuccess when it is connected, else kNotConnected (the
    // state is then cleared).
    static int GetState(int pad, PadState* state);
    // Motor speeds (left the strong, low-frequency motor; right the weak one), played for
    // durationMs (-1: until the next call; both 0 stops): kSuccess, kNotConnected without the
    // pad's device, kNotSupported when it has no vibration or refused the effect.
    static int SetState(int pad, uint16_t leftMotor, uint16_t rightMotor, int durationMs = -1);
    // Whether the pad's device takes rumble effects.
    static bool VibrationAvailable(int pad);

    // Test seam: the reader answers for every pad in place of the device (an empty reader
    // restores the device).
    using Reader = std::function<int(int pad, PadState* state)>;
    static void SetReaderForTest(Reader reader);
    // Test seam: the vibration layer (null restores the system's own).
    static void SetRumbleForTest(std::unique_ptr<PadRumble> rumble);
};
