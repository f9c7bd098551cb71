/*
 * Turns the polled state of a game pad into SDL events, by comparing each reading with what was
 * last reported. UpdateJoystickState takes the reading and sets the shared clock _elapsedTime;
 * Joystick_PollEvent then walks buttons, triggers and sticks and appends events to the caller's
 * vector. The comparison uses the held flag of each control and the sent values of sticks and
 * triggers, not _previous. Repeats and the vibration stop are timed on _elapsedTime, so a reading
 * has to come before each poll. The static mapping calls find their pad through _registered, which
 * SetID fills.
 */
#include "shell/JoystickXInput.h"

#include <algorithm>
#include <cstdlib>

#include "core/Ticks.h"

uint32_t JoystickXInput::_startTime = 0;
uint32_t JoystickXInput::_elapsedTime = 0;
bool JoystickXInput::_updateMappings = true;
bool JoystickXInput::_btnUnMap[JoystickXInput::kPads][JoystickXInput::kControls] = {};
// Not owned: SetID enters a pad here, and the destructor takes it out so that no mapping call
// reaches a dead object.
JoystickXInput* JoystickXInput::_registered[JoystickXInput::kPads] = {};

namespace {

constexpr int kButtonControls = 16;
// A reading less its rest position can reach 65535 either way, which would not fit the Sint16
// fields of the event.
int ClampShort(int v) { return std::max(-32768, std::min(32767, v)); }

// Deflection beyond the dead zone in percent, -99..99.
int Percent(int value, int deadZone) {
    const int magnitude = std::abs(value);
    if (magnitude <= deadZone) return 0;
    const int range = 32767 - deadZone;
    // With dead zone 7849 the range is 24918: a value of 20000 gives 12151 * 99 / 24918 = 48. The
    // division rounds down, so 7850 still gives 0 and 8101 is the first value to give 1. The
    // fallback to 1 avoids dividing by zero when the dead zone fills the whole range.
    const int p = std::min(99, (magnitude - deadZone) * 99 / (range > 0 ? range : 1));
    return value < 0 ? -p : p;
}

} // namespace

JoystickXInput::JoystickXInput() {
    // The member pointers let the same code read either stick. Rest and sent values start at 0.
    _sticks[0] = Stick{kLeftStickLeft, kLeftStickDeadZone, &PadState::thumbLX, &PadState::thumbLY};
    _sticks[1] = Stick{kRightStickLeft, kRightStickDeadZone, &PadState::thumbRX, &PadState::thumbRY};
}

JoystickXInput::~JoystickXInput() {
    for (JoystickXInput*& pad : _registered)
        if (pad == this) pad = nullptr;
}

bool JoystickXInput::Initialize(bool on) {
    if (!on) {
        Shutdown();
        return false;
    }
    return GamePadDevice::Load();
}

void JoystickXInput::Shutdown() { GamePadDevice::Unload(); }
void JoystickXInput::Enable(bool on) { GamePadDevice::Enable(on); }
bool JoystickXInput::Available() { return GamePadDevice::Available(); }

void JoystickXInput::SetID(int index) {
    // Leaves the old slot first, so a pad moved from index 0 to 2 is not reachable under both. A
    // pad given an index already in use takes over that slot.
    for (JoystickXInput*& pad : _registered)
        if (pad == this) pad = nullptr;
    _index = index;
    if (index >= 0 && index < kPads) _registered[index] = this;
}

int JoystickXInput::UpdateJoystickState() {
    const bool wasConnected = _connected;
    if (!Available() || _index < 0) {
        _connected = false;
        _lastResult = GamePadDevice::kNotConnected;
        if (wasConnected) ReleaseAll();
        return 0;
    }
    _elapsedTime = Ticks::Now() - _startTime;
    // Must come before GetState, which writes into _current.
    _previous = _current;
    _lastResult = GamePadDevice::GetState(_index, &_current);
    _connected = _lastResult == GamePadDevice::kSuccess;
    if (wasConnected && !_connected) ReleaseAll();
    if (_updateMappings && wasConnected != _connected) {
        UpdateDefaults();
        _updateMappings = false;
    }
    // The signed difference keeps the test right when the counter wraps: with an end of 0xFFFFFFFB
    // and a time of 5 it is 10, so the end has passed. This holds while the two are less than 2^31
    // ms apart. The motors stop during a reading, so the stop is as punctual as the calls to this
    // method.
    if (_vibrationTimed && static_cast<int32_t>(_elapsedTime - _vibrationEnd) >= 0) {
        _vibrationTimed = false;
        _leftMotor = _rightMotor = 0;
        GamePadDevice::SetState(_index, 0, 0);
    }
    return _lastResult;
}

void JoystickXInput::ReleaseAll() {
    // A pad that went away holds nothing; its controls start afresh when it comes back.
    for (Control& c : _controls) c.held = false;
    // With the sent values at 0, a stick in motion mode that is off centre when the pad returns
    // counts as a change and is reported at once.
    for (Stick& s : _sticks) s.sentX = s.sentY = 0;
    _sentLeftTrigger = _sentRightTrigger = 0;
}

// --- mapping

void JoystickXInput::SetDefaultRemaps() {
    // Also clears held and the repeat times. The switch-offs in _btnUnMap are not touched, so a
    // muted control stays muted.
    for (Control& c : _controls) c = Control();
    for (int b = 0; b < kButtonControls; ++b) _controls[b].event = kEventButtonDown;
    // Turns a button mask into its control number by counting the zero bits below the lowest set
    // one: 0x0008 gives 3. The mask must not be 0, or the loop would not end.
    auto bit = [](uint16_t mask) {
        int n = 0;
        while (!(mask & 1)) {
            mask >>= 1;
            ++n;
        }
        return n;
    };
    _controls[bit(GamePadDevice::kA)] = Control{kEventMouseDown, SDL_BUTTON_LEFT, false, 0};
    _controls[bit(GamePadDevice::kB)] = Control{kEventMouseDown, SDL_BUTTON_RIGHT, false, 0};
    for (int c : {kLeftStickLeft, kLeftStickRight, kLeftStickDown, kLeftStickUp}) _controls[c].event = kEventPointer;
    for (int c : {kRightStickLeft, kRightStickRight, kRightStickDown, kRightStickUp})
        _controls[c].event = kEventStickMove;
    _controls[kLeftTrigger].event = kEventButtonDown;
    _controls[kRightTrigger].event = kEventButtonDown;
}

void JoystickXInput::MapControlButton(int pad, int control, int event, int mouseButton) {
    if (pad < 0 || pad >= kPads || control < 0 || control >= kControls || !_registered[pad]) return;
    Control& c = _registered[pad]->_controls[control];
    c.event = event;
    c.mouseButton = mouseButton;
    // Mapping a control also switches it back on after UnMapControlButton.
    _btnUnMap[pad][control] = false;
}

void JoystickXInput::UnMapControlButton(int pad, int control) {
    if (pad < 0 || pad >= kPads || control < 0 || control >= kControls) return;
    // Kept per index rather than in the pad object, so it works before a pad has that index and
    // outlives the pad. The map itself stays as it was.
    _btnUnMap[pad][control] = true;
}

int JoystickXInput::GetMappedEvent(int control) const { return ValidControl(control) ? _controls[control].event : 0; }

// The control must already be in range, as it is not checked here. A pad whose index is outside
// the table counts as not muted.
bool JoystickXInput::Muted(int control) const {
    return _index >= 0 && _index < kPads && _btnUnMap[_index][control];
}

// Takes whatever is held at this moment as rest. With a stick at 3000, a later 3000 reads as 0 and
// 32767 as 29767; with a trigger at 20, it counts as pressed from 51 up.
void JoystickXInput::UpdateDefaults() {
    for (Stick& s : _sticks) {
        s.restX = _current.*(s.x);
        s.restY = _current.*(s.y);
    }
    _restLeftTrigger = _current.leftTrigger;
    _restRightTrigger = _current.rightTrigger;
}

int JoystickXInput::GetStateAlias(int control) {
    switch (control) {
    case 110: case 111: return 1;
    case 114: case 115: return 3;
    case 118: case 119: return 2;
    case 122: case 123: return 4;
    case 126: case 127: return 5;
    default: break;
    }
    // Two neighbours share a slot: 128 and 129 give 6, 144 and 145 give 14.
    if (control >= 128 && control <= 145) return 6 + (control - 128) / 2;
    return 0;
}

// Goes by the held flags of the latest poll. A stick direction counts here when its stick is
// polled as four buttons, since the pointer and motion modes do not set held.
bool JoystickXInput::IsMouseButtonDown(int button) const {
    for (int c = 0; c < kControls; ++c) {
        const Control& ctl = _controls[c];
        if (ctl.held && ctl.event == kEventMouseDown && ctl.mouseButton == button && !Muted(c)) return true;
    }
    return false;
}

// --- events

bool JoystickXInput::IsPressed(int control) const {
    if (control < kButtonControls) return (_current.buttons >> control) & 1;
    int x = 0, y = 0;
    switch (control) {
    case kLeftStickLeft: case kLeftStickRight: case kLeftStickDown: case kLeftStickUp:
        StickValues(_sticks[0], &x, &y);
        break;
    case kRightStickLeft: case kRightStickRight: case kRightStickDown: case kRightStickUp:
        StickValues(_sticks[1], &x, &y);
        break;
    case kLeftTrigger: return _current.leftTrigger - _restLeftTrigger > kTriggerThreshold;
    case kRightTrigger: return _current.rightTrigger - _restRightTrigger > kTriggerThreshold;
    default: return false;
    }
    // The axes are tested separately, so a diagonal push presses two directions at once.
    switch (control) {
    case kLeftStickLeft: case kRightStickLeft: return x < 0;
    case kLeftStickRight: case kRightStickRight: return x > 0;
    case kLeftStickDown: case kRightStickDown: return y < 0;
    default: return y > 0;
    }
}

// The squares are summed in 64 bits because two values of -32768 give 2^31, one more than an int
// holds. With dead zone 7849, a push of 7000 on both axes is outside (98000000 against 61606801),
// though each axis alone would be inside. Outside the zone the values are passed whole, without
// taking the dead zone off.
void JoystickXInput::StickValues(const Stick& stick, int* x, int* y) const {
    const int vx = ClampShort(_current.*(stick.x) - stick.restX);
    const int vy = ClampShort(_current.*(stick.y) - stick.restY);
    // A round rest zone, as the pads' sticks are round.
    const long long d2 = static_cast<long long>(vx) * vx + static_cast<long long>(vy) * vy;
    const long long dz2 = static_cast<long long>(stick.deadZone) * stick.deadZone;
    if (d2 <= dz2) {
        *x = *y = 0;
    } else {
        *x = vx;
        *y = vy;
    }
}

void JoystickXInput::AppendMotion(std::vector<SDL_Event>& events, Uint8 type, int control, int v1, int v2) {
    SDL_Event e;
    SDL_memset(&e, 0, sizeof e);
    // The motion fields are reused: state carries the control number, and xrel and yrel carry the
    // two values.
    e.motion.which = static_cast<Uint8>(_index);
    e.motion.state = static_cast<Uint8>(control);
    e.motion.xrel = static_cast<Sint16>(v1);
    e.motion.yrel = static_cast<Sint16>(v2);
    if (type == kEventPointer) {
        // Where the pointer is now, for a handler that does not move it from the stick.
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        // The fields are unsigned, so a negative position would turn into a huge one.
        e.motion.x = static_cast<Uint16>(std::max(0, x));
        e.motion.y = static_cast<Uint16>(std::max(0, y));
    }
    e.type = type;
    events.push_back(e);
}

void JoystickXInput::AddJoystickDownEvent(std::vector<SDL_Event>& events, int control) {
    if (!ValidControl(control) || Muted(control)) return;
    const Control& c = _controls[control];
    SDL_Event e;
    SDL_memset(&e, 0, sizeof e);
    if (c.event == kEventMouseDown) {
        e.button.which = static_cast<Uint8>(_index);
        e.button.button = static_cast<Uint8>(c.mouseButton);
        e.button.state = SDL_PRESSED;
        e.type = kEventMouseDown;
    } else if (c.event == kEventButtonDown) {
        e.jbutton.which = static_cast<Uint8>(_index);
        // This is the control number, so a trigger mapped as a pad button arrives as 126 or 127.
        e.jbutton.button = static_cast<Uint8>(control);
        e.jbutton.state = SDL_PRESSED;
        e.type = kEventButtonDown;
    } else {
        return;
    }
    events.push_back(e);
}

void JoystickXInput::AddJoystickUpEvent(std::vector<SDL_Event>& events, int control) {
    if (!ValidControl(control) || Muted(control)) return;
    const Control& c = _controls[control];
    SDL_Event e;
    SDL_memset(&e, 0, sizeof e);
    if (c.event == kEventMouseDown) {
        e.button.which = static_cast<Uint8>(_index);
        e.button.button = static_cast<Uint8>(c.mouseButton);
        e.button.state = SDL_RELEASED;
        e.type = kEventMouseUp;
    } else if (c.event == kEventButtonDown) {
        e.jbutton.which = static_cast<Uint8>(_index);
        e.jbutton.button = static_cast<Uint8>(control);
        e.jbutton.state = SDL_RELEASED;
        e.type = kEventButtonUp;
    } else {
        return;
    }
    events.push_back(e);
}

// Compares the reading with held to find presses and releases. held follows the pad even when the
// control is muted or unmapped and no event goes out.
void JoystickXInput::PollControl(std::vector<SDL_Event>& events, int control) {
    Control& c = _controls[control];
    const bool pressed = IsPressed(control);
    if (pressed && !c.held) {
        c.held = true;
        c.repeatAt = _elapsedTime + static_cast<uint32_t>(_buttonRepeat);
        AddJoystickDownEvent(events, control);
    } else if (!pressed && c.held) {
        c.held = false;
        AddJoystickUpEvent(events, control);
    } else if (pressed && c.event == kEventButtonDown && _buttonRepeat > 0 &&
               static_cast<int32_t>(_elapsedTime - c.repeatAt) >= 0) {
        // Counted from this poll, not from the missed time, so a slow loop gets no burst of
        // repeats: with an interval of 50, a press at 1000 is due at 1050, and if polled at 1060
        // it is next due at 1110.
        c.repeatAt = _elapsedTime + static_cast<uint32_t>(_buttonRepeat);
        AddJoystickDownEvent(events, control);
    }
}

void JoystickXInput::PollStick(std::vector<SDL_Event>& events, Stick& stick) {
    const int mode = _controls[stick.firstControl].event;
    if (mode != kEventPointer && mode != kEventStickMove) {
        // Used as four buttons, one per direction; a pair's old half lets go before the new one presses.
        for (int half = 0; half < 4; ++half) {
            // For the left stick the halves 0 to 3 give controls 110, 111, 114 and 115. If the
            // stick jumps from left to right between polls, this pass releases 110 and the next
            // one presses 111.
            const int c = stick.firstControl + (half / 2) * 4 + half % 2;
            if (_controls[c].held && !IsPressed(c)) PollControl(events, c);
        }
        for (int half = 0; half < 4; ++half) PollControl(events, stick.firstControl + (half / 2) * 4 + half % 2);
        return;
    }
    // In pointer and motion mode, muting the first control silences the whole stick; as four
    // buttons each direction is muted by itself.
    if (Muted(stick.firstControl)) return;
    // An axis repeat of 0 or less makes every poll due, whereas a button repeat of 0 or less turns
    // repeats off.
    const bool due = _axisRepeat <= 0 || static_cast<int32_t>(_elapsedTime - stick.repeatAt) >= 0;
    if (mode == kEventPointer) {
        // Per axis, so a mostly sideways push does not drift up or down; screen y grows downwards.
        const int px = Percent(ClampShort(_current.*(stick.x) - stick.restX), stick.deadZone);
        // Stick up is positive, hence the minus. With x at 7000 and y at 20000 on the left stick,
        // the result is 0 and -48: straight up.
        const int py = -Percent(ClampShort(_current.*(stick.y) - stick.restY), stick.deadZone);
        if ((px != 0 || py != 0) && due) {
            stick.repeatAt = _elapsedTime + static_cast<uint32_t>(_axisRepeat);
            AppendMotion(events, kEventPointer, stick.firstControl, px, py);
        }
        return;
    }
    int x, y;
    StickValues(stick, &x, &y);
    // A change is sent without waiting for the interval, and it restarts the interval for the held
    // event. Returning to the dead zone is a change to 0, 0, sent once; after that the stick is
    // quiet.
    if (x != stick.sentX || y != stick.sentY) {
        stick.sentX = x;
        stick.sentY = y;
        stick.repeatAt = _elapsedTime + static_cast<uint32_t>(_axisRepeat);
        AppendMotion(events, kEventStickMove, stick.firstControl, x, y);
    } else if ((x != 0 || y != 0) && due) {
        stick.repeatAt = _elapsedTime + static_cast<uint32_t>(_axisRepeat);
        AppendMotion(events, kEventStickHeld, stick.firstControl, x, y);
    }
}

void JoystickXInput::PollTriggers(std::vector<SDL_Event>& events) {
    if (!_analogTriggers) {
        PollControl(events, kLeftTrigger);
        PollControl(events, kRightTrigger);
        return;
    }
    // A trigger reading below its rest value counts as 0.
    const int left = std::max(0, _current.leftTrigger - _restLeftTrigger);
    const int right = std::max(0, _current.rightTrigger - _restRightTrigger);
    // When both triggers change, two events go out with the same pair of values, told apart by the
    // control number. The event map is not consulted in analog mode.
    if (left != _sentLeftTrigger && !Muted(kLeftTrigger))
        AppendMotion(events, kEventTrigger, kLeftTrigger, left, right);
    if (right != _sentRightTrigger && !Muted(kRightTrigger))
        AppendMotion(events, kEventTrigger, kRightTrigger, left, right);
    // Stored even when muted, so switching a trigger back on sends nothing until its value next
    // changes.
    _sentLeftTrigger = left;
    _sentRightTrigger = right;
}

void JoystickXInput::Joystick_PollEvent(std::vector<SDL_Event>& events, int pad) {
    // The vector is appended to, not cleared, so several pads can share one; a pad that is not
    // addressed adds nothing.
    if (!_connected || pad != _index) return;
    for (int b = 0; b < kButtonControls; ++b) PollControl(events, b);
    PollTriggers(events);
    for (Stick& s : _sticks) PollStick(events, s);
}

bool JoystickXInput::SetVibrationPercent(int leftPercent, int rightPercent, int durationMs) {
    auto speed = [](int percent) {
        // Out-of-range percentages are clamped so the result fits 16 bits: 50 gives 32767 and 100
        // gives 65535.
        const int p = std::max(0, std::min(100, percent));
        return static_cast<uint16_t>(p * 65535 / 100);
    };
    _leftMotor = speed(leftPercent);
    _rightMotor = speed(rightPercent);
    if (durationMs != -1) {
        // Reads the clock afresh, since _elapsedTime dates from the last reading, but on the same
        // base so the two can be compared. A negative duration other than -1 counts as 0 and ends
        // at the next reading.
        _vibrationEnd = Ticks::Now() - _startTime + static_cast<uint32_t>(std::max(0, durationMs));
        _vibrationTimed = true;
    }
    return _index >= 0 &&
           GamePadDevice::SetState(_index, _leftMotor, _rightMotor, durationMs) == GamePadDevice::kSuccess;
}
