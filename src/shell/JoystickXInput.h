#pragma once
// One game pad driving the program like a mouse and keyboard. Each pass of the main loop reads
// the pad's state once (UpdateJoystickState) and turns what changed into synthetic events of
// the types 200-208 (Joystick_PollEvent), which the event handler dispatches like SDL's own.
//
// Controls (0..149) are the things on a pad that can be held: the buttons by their bit in the
// button word (0 d-pad up ... 15 Y), the halves of the two sticks (110/111 left stick left and
// right, 114/115 left stick down and up, 118/119 and 122/123 the same for the right stick) and
// the two triggers (126 left, 127 right). Each control has a mapped event type:
//   201  pad button: 201 on press, again every button-repeat interval while held, 202 on release
//   207  emulated mouse button: 207 on press, 206 on release (the mouse button is part of the map)
//   208  pointer (sticks): the stick moves the pointer; sent every axis-repeat interval while the
//        stick is out of its dead zone, the deflection in percent (-99..99, screen directions)
//   203  stick motion (sticks): 203 whenever the stick's values change, 204 every axis-repeat
//        interval while it is held still out of its dead zone; the values are the stick's
//        position less its rest position, up positive
//   200  trigger (triggers, with analog triggers on): on every change, both trigger values
//   0    nothing
// A stick's mode is the map of its first control (110 or 118). A control switched off with
// UnMapControlButton produces no event whatever its map says.
//
// Defaults (SetDefaultRemaps): A the left mouse button, B the right one, the other buttons and
// the triggers pad buttons, the left stick the pointer, the right stick stick motion.
#include <SDL/SDL.h>

#include <cstdint>
#include <vector>

#include "platform/GamePadDevice.h"

class JoystickXInput {
public:
    static constexpr int kPads = 4;
    static constexpr int kControls = 150;
    static constexpr int kDefaultRepeatMs = 50;

    // Synthetic event types.
    static constexpr Uint8 kEventTrigger = 200;
    static constexpr Uint8 kEventButtonDown = 201;
    static constexpr Uint8 kEventButtonUp = 202;
    static constexpr Uint8 kEventStickMove = 203;
    static constexpr Uint8 kEventStickHeld = 204;
    static constexpr Uint8 kEventMouseUp = 206;
    static constexpr Uint8 kEventMouseDown = 207;
    static constexpr Uint8 kEventPointer = 208;

    // Controls beyond the buttons.
    static constexpr int kLeftStickLeft = 110;
    static constexpr int kLeftStickRight = 111;
    static constexpr int kLeftStickDown = 114;
    static constexpr int kLeftStickUp = 115;
    static constexpr int kRightStickLeft = 118;
    static constexpr int kRightStickRight = 119;
    static constexpr int kRightStickDown = 122;
    static constexpr int kRightStickUp = 123;
    static constexpr int kLeftTrigger = 126;
    static constexpr int kRightTrigger = 127;

    // Rest zones: stick values within them count as centred; a trigger is pressed above its
    // threshold.
    static constexpr int kLeftStickDeadZone = 7849;
    static constexpr int kRightStickDeadZone = 8689;
    static constexpr int kTriggerThreshold = 30;

    JoystickXInput();
    ~JoystickXInput();
    JoystickXInput(const JoystickXInput&) = delete;
    JoystickXInput& operator=(const JoystickXInput&) = delete;

    // The device layer: on loads it (true when pads can be read), off unloads it.
    static bool Initialize(bool on);
    static void Shutdown();
    static void Enable(bool on);
    static bool Available();

    void SetID(int index);
    int GetID() const { return _index; }
    bool IsConnected() const { return _connected; }

    // Reads the pad: the current state becomes the previous one. Answers the device's result
    // (0 when connected).
    int UpdateJoystickState();
    // Appends the events for what changed since the last poll, and the repeats that are due.
    void Joystick_PollEvent(std::vector<SDL_Event>& events, int pad);
    // One press or release of a control, in the form its map gives (nothing when unmapped).
    void AddJoystickDownEvent(std::vector<SDL_Event>& events, int control);
    void AddJoystickUpEvent(std::vector<SDL_Event>& events, int control);

    void SetButtonRepeat(int ms) { _buttonRepeat = ms; }
    void SetAxisRepeat(int ms) { _axisRepeat = ms; }
    void SetAnalogTriggers(bool on) { _analogTriggers = on; }
    // The pad with that index must exist (made and given its index); otherwise nothing.
    static void MapControlButton(int pad, int control, int event, int mouseButton = SDL_BUTTON_LEFT);
    static void UnMapControlButton(int pad, int control);
    void SetDefaultRemaps();
    // The sticks' and triggers' current positions become their rest positions.
    void UpdateDefaults();
    // True while a control mapped to that emulated mouse button is held.
    bool IsMouseButtonDown(int button) const;
    // The pair slot (1..14) that the two halves of a paired control share; 0 for others.
    static int GetStateAlias(int control);
    int GetMappedEvent(int control) const;

    // Motor speeds in percent, for durationMs (-1: until changed); false when the pad has no
    // vibration (the speeds and the timing are kept all the same).
    bool SetVibrationPercent(int leftPercent, int rightPercent, int durationMs);
    bool VibrationAvailable() const { return _index >= 0 && GamePadDevice::VibrationAvailable(_index); }
    uint16_t GetLeftMotor() const { return _leftMotor; }
    uint16_t GetRightMotor() const { return _rightMotor; }

    const PadState& GetState() const { return _current; }
    const PadState& GetPreviousState() const { return _previous; }

    // Process-wide.
    static uint32_t _startTime;   // tick count when the pads were enabled
    static uint32_t _elapsedTime; // milliseconds since then, as of the latest read
    static bool _updateMappings;  // re-take the rest positions on the next connection change
    static bool _btnUnMap[kPads][kControls];

private:
    struct Control {
        int event = 0;
        int mouseButton = SDL_BUTTON_LEFT;
        bool held = false;
        uint32_t repeatAt = 0;
    };
    struct Stick {
        int firstControl;
        int deadZone;
        int16_t PadState::*x;
        int16_t PadState::*y;
        int restX = 0, restY = 0;
        int sentX = 0, sentY = 0;
        uint32_t repeatAt = 0;
    };

    bool ValidControl(int control) const { return control >= 0 && control < kControls; }
    bool Muted(int control) const;
    bool IsPressed(int control) const;
    void PollControl(std::vector<SDL_Event>& events, int control);
    void PollStick(std::vector<SDL_Event>& events, Stick& stick);
    void PollTriggers(std::vector<SDL_Event>& events);
    // The stick's values less its rest position, 0 inside the dead zone.
    void StickValues(const Stick& stick, int* x, int* y) const;
    void ReleaseAll();
    void AppendMotion(std::vector<SDL_Event>& events, Uint8 type, int control, int v1, int v2);

    static JoystickXInput* _registered[kPads];

    int _index = -1;
    PadState _previous;
    PadState _current;
    int _lastResult = GamePadDevice::kNotConnected;
    bool _connected = false;
    uint16_t _leftMotor = 0, _rightMotor = 0;
    uint32_t _vibrationEnd = 0;
    bool _vibrationTimed = false;
    int _buttonRepeat = kDefaultRepeatMs;
    int _axisRepeat = kDefaultRepeatMs;
    bool _analogTriggers = false;
    Control _controls[kControls];
    Stick _sticks[2];
    int _restLeftTrigger = 0, _restRightTrigger = 0;
    int _sentLeftTrigger = 0, _sentRightTrigger = 0;
};
