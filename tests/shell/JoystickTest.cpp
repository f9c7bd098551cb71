// Game pads: state differences into events 200-208, repeats, the remappable controls and the
// pair aliases, on injected pad states and a driven tick clock.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "ShellTestSupport.h"
#include "platform/GamePadDevice.h"
#include "platform/PadRumble.h"
#include "support/FakeEventDevice.h"
#include "core/Ticks.h"
#include "shell/JoystickXInput.h"

using namespace shell_test;
using orvex_test::FakeEventDevices;

namespace {

// Keeps pad 0 on a fake clock, so repeat intervals can be checked to the millisecond: a poll at 49
// ms must be silent and one at 50 ms must not.
class PadTest : public ::testing::Test {
protected:
    // The clock is faked before anything reads it, and the pad is connected before the first poll.
    // That poll uses up the connection and the rest positions, so a test's own first poll reports
    // only what the test changed.
    void SetUp() override {
        Ticks::SetFake(1000);
        ASSERT_TRUE(JoystickXInput::Initialize(true));
        JoystickXInput::_startTime = Ticks::Now();
        pad.SetID(0);
        pad.SetDefaultRemaps();
        pads.Connect(0);
        Poll(); // connected, at rest: the rest positions are taken
    }
    void TearDown() override {
        JoystickXInput::Shutdown();
        Ticks::ClearFake();
    }
    // One step of the pad: move the clock, read the injected state, then collect the events that
    // follow from the difference to the last reading. With no argument the time stands still, so
    // only state changes can cause events.
    std::vector<SDL_Event> Poll(unsigned advanceMs = 0) {
        Ticks::AdvanceFake(advanceMs);
        pad.UpdateJoystickState();
        std::vector<SDL_Event> events;
        pad.Joystick_PollEvent(events, 0);
        return events;
    }

    // Declared before the pad, so the injected states are constructed first and destroyed last.
    FakePads pads;
    JoystickXInput pad;
};

// Turns a button's bit mask into its control number, the index of the lowest set bit: 0x1000 is
// shifted 12 times and gives 12. The mask must not be 0, since the loop ends only at a set bit.
int Control(uint16_t bit) {
    int n = 0;
    while (!(bit & 1)) {
        bit >>= 1;
        ++n;
    }
    return n;
}

} // namespace

// Every control: its pair alias, its default event, and that a remap takes effect.
TEST_F(PadTest, AliasesAndRemapsOfEveryControl) {
    struct Row {
        int control;
        int alias;
        int defaultEvent;
    };
    // Two neighbouring controls with the same alias form a pair, for example 110 and 111 with
    // alias 1. Alias 0 means that the control belongs to no pair, and event 0 that it does nothing
    // by default.
    const Row listed[] = {
        {110, 1, 208}, {111, 1, 208}, {112, 0, 0},   {113, 0, 0},   {114, 3, 208}, {115, 3, 208},
        {116, 0, 0},   {117, 0, 0},   {118, 2, 203}, {119, 2, 203}, {120, 0, 0},   {121, 0, 0},
        {122, 4, 203}, {123, 4, 203}, {124, 0, 0},   {125, 0, 0},   {126, 5, 201}, {127, 5, 201},
        {128, 6, 0},   {129, 6, 0},   {130, 7, 0},   {131, 7, 0},   {132, 8, 0},   {133, 8, 0},
        {134, 9, 0},   {135, 9, 0},   {136, 10, 0},  {137, 10, 0},  {138, 11, 0},  {139, 11, 0},
        {140, 12, 0},  {141, 12, 0},  {142, 13, 0},  {143, 13, 0},  {144, 14, 0},  {145, 14, 0},
        {146, 0, 0},   {147, 0, 0},   {148, 0, 0},   {149, 0, 0},
    };
    std::vector<Row> rows(std::begin(listed), std::end(listed));
    // Controls below 110 have no alias. The first 16 are the button bits: A and B act as mouse
    // buttons (207), the others as pad buttons (201).
    for (int c = 0; c < 110; ++c) {
        int event = 0;
        if (c < 16) event = (c == Control(GamePadDevice::kA) || c == Control(GamePadDevice::kB)) ? 207 : 201;
        rows.push_back({c, 0, event});
    }
    // 40 listed rows and 110 generated ones make 150. A control added to the class without a row
    // here fails at this point.
    ASSERT_EQ(rows.size(), static_cast<size_t>(JoystickXInput::kControls));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.control);
        EXPECT_EQ(JoystickXInput::GetStateAlias(row.control), row.alias);
        EXPECT_EQ(pad.GetMappedEvent(row.control), row.defaultEvent);
        // The mapping is set statically by pad index, and the pad object with ID 0 must see it.
        // The second call shows that a later mapping replaces an earlier one.
        JoystickXInput::MapControlButton(0, row.control, 201);
        EXPECT_EQ(pad.GetMappedEvent(row.control), 201);
        JoystickXInput::MapControlButton(0, row.control, 207, SDL_BUTTON_RIGHT);
        EXPECT_EQ(pad.GetMappedEvent(row.control), 207);
    }
    // One step outside the valid range of 0 to 149 on either side gives no alias.
    EXPECT_EQ(JoystickXInput::GetStateAlias(-1), 0);
    EXPECT_EQ(JoystickXInput::GetStateAlias(150), 0);
}

TEST_F(PadTest, ButtonsBecomePadButtonsOrMouseButtonsAndRepeatWhileHeld) {
    // Both go down in the same poll; the events come in the order of the control numbers, A before
    // X.
    pads.Press(0, GamePadDevice::kA | GamePadDevice::kX);
    std::vector<SDL_Event> e = Poll();
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].type, JoystickXInput::kEventMouseDown); // A: the left mouse button, at (0, 0)
    EXPECT_EQ(e[0].button.button, SDL_BUTTON_LEFT);
    EXPECT_EQ(e[0].button.x, 0);
    EXPECT_EQ(e[1].type, JoystickXInput::kEventButtonDown);
    EXPECT_EQ(e[1].jbutton.button, Control(GamePadDevice::kX));
    EXPECT_TRUE(pad.IsMouseButtonDown(SDL_BUTTON_LEFT));
    EXPECT_FALSE(pad.IsMouseButtonDown(SDL_BUTTON_RIGHT));

    EXPECT_TRUE(Poll(49).empty());
    e = Poll(1); // 50 ms: the pad button repeats, the mouse button does not
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].type, JoystickXInput::kEventButtonDown);
    // A new interval does not move a repeat that is already set. The press was at 1000 and the
    // first repeat at 1050, so the next still comes at 1100 and only then the 200 ms count, up to
    // 1300.
    pad.SetButtonRepeat(200);
    EXPECT_EQ(Poll(50).size(), 1u); // the repeat already set for 100 ms; the next one 200 ms later
    EXPECT_TRUE(Poll(199).empty());
    EXPECT_EQ(Poll(1).size(), 1u);

    pads.Release(0, GamePadDevice::kA | GamePadDevice::kX);
    e = Poll(1);
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].type, JoystickXInput::kEventMouseUp);
    EXPECT_EQ(e[1].type, JoystickXInput::kEventButtonUp);
    EXPECT_FALSE(pad.IsMouseButtonDown(SDL_BUTTON_LEFT));
}

TEST_F(PadTest, RemappedAndUnmappedControls) {
    JoystickXInput::MapControlButton(0, Control(GamePadDevice::kY), 207, SDL_BUTTON_MIDDLE);
    // An unmapped control yields no event at all, so pressing Y and B together gives the one event
    // of Y.
    JoystickXInput::UnMapControlButton(0, Control(GamePadDevice::kB));
    pads.Press(0, GamePadDevice::kY | GamePadDevice::kB);
    std::vector<SDL_Event> e = Poll();
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].type, JoystickXInput::kEventMouseDown);
    EXPECT_EQ(e[0].button.button, SDL_BUTTON_MIDDLE);
    EXPECT_TRUE(pad.IsMouseButtonDown(SDL_BUTTON_MIDDLE));
    EXPECT_FALSE(pad.IsMouseButtonDown(SDL_BUTTON_RIGHT)); // B is off
    // The left stick as four buttons.
    for (int c : {JoystickXInput::kLeftStickLeft, JoystickXInput::kLeftStickRight, JoystickXInput::kLeftStickDown,
                  JoystickXInput::kLeftStickUp})
        JoystickXInput::MapControlButton(0, c, 201);
    // Y is still held and adds nothing here, so the single event belongs to the stick.
    pads.State(0).thumbLX = -20000;
    e = Poll(1);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].type, JoystickXInput::kEventButtonDown);
    EXPECT_EQ(e[0].jbutton.button, JoystickXInput::kLeftStickLeft);
    // The stick crosses from one side to the other between two polls without being seen at rest.
    // The release must still come, or the left control would stay held.
    pads.State(0).thumbLX = 20000; // straight across: the left half lets go first
    e = Poll(1);
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].type, JoystickXInput::kEventButtonUp);
    EXPECT_EQ(e[0].jbutton.button, JoystickXInput::kLeftStickLeft);
    EXPECT_EQ(e[1].type, JoystickXInput::kEventButtonDown);
    EXPECT_EQ(e[1].jbutton.button, JoystickXInput::kLeftStickRight);
}

TEST_F(PadTest, TheLeftStickMovesThePointerInScreenDirections) {
    pads.State(0).thumbLX = 5000; // inside the dead zone
    // 100 ms is longer than the repeat interval, so the silence is due to the dead zone and not to
    // the timing.
    EXPECT_TRUE(Poll(100).empty());
    pads.State(0).thumbLX = 32767;
    pads.State(0).thumbLY = 32767; // up
    std::vector<SDL_Event> e = Poll(100);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].type, JoystickXInput::kEventPointer);
    EXPECT_EQ(e[0].motion.which, 0);
    EXPECT_EQ(e[0].motion.xrel, 99);
    // The stick's y grows upwards and the screen's downwards, so the sign is turned: fully up
    // gives -99.
    EXPECT_EQ(e[0].motion.yrel, -99);
    EXPECT_TRUE(Poll(49).empty()); // at most one every axis-repeat interval
    EXPECT_EQ(Poll(1).size(), 1u);
}

TEST_F(PadTest, TheRightStickReportsChangesThenHolds) {
    pads.State(0).thumbRX = 20000;
    std::vector<SDL_Event> e = Poll(1);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].type, JoystickXInput::kEventStickMove);
    // The event names kRightStickLeft although the stick went to the right: the direction has to
    // be taken from the sign of xrel, not from the control.
    EXPECT_EQ(e[0].motion.state, JoystickXInput::kRightStickLeft);
    // The right stick passes on its raw deflection, unlike the left stick, whose values are scaled
    // to pointer steps.
    EXPECT_EQ(e[0].motion.xrel, 20000);
    EXPECT_EQ(e[0].motion.yrel, 0);
    EXPECT_TRUE(Poll(10).empty());
    // 10 + 40 ms make the 50 ms interval since the change, after which an unmoved stick is
    // reported as held.
    e = Poll(40);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].type, JoystickXInput::kEventStickHeld);
    pads.State(0).thumbRX = 0; // back to rest: one last change
    e = Poll(1);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].type, JoystickXInput::kEventStickMove);
    EXPECT_EQ(e[0].motion.xrel, 0);
    // A stick at rest is not reported as held, however long it stays there.
    EXPECT_TRUE(Poll(100).empty());
}

TEST_F(PadTest, RestPositionsAreTakenWhenThePadComesAndSubtracted) {
    JoystickXInput other;
    other.SetID(1);
    other.SetDefaultRemaps();
    // Set before the pad is connected, so the very first reading finds 12000 and takes it as the
    // rest position.
    pads.State(1).thumbRX = 12000; // a stick that rests off centre
    pads.Connect(1);
    JoystickXInput::_updateMappings = true;
    other.UpdateJoystickState();
    std::vector<SDL_Event> e;
    other.Joystick_PollEvent(e, 1);
    EXPECT_TRUE(e.empty());
    pads.State(1).thumbRX = 32000;
    other.UpdateJoystickState();
    other.Joystick_PollEvent(e, 1);
    ASSERT_EQ(e.size(), 1u);
    // The deflection counts from the rest position: 32000 - 12000 = 20000.
    EXPECT_EQ(e[0].motion.xrel, 20000);
}

TEST_F(PadTest, AnalogTriggersReportBothValues) {
    pads.State(0).leftTrigger = 20; // below the press threshold
    EXPECT_TRUE(Poll(1).empty());
    pads.State(0).leftTrigger = 200;
    std::vector<SDL_Event> e = Poll(1);
    ASSERT_EQ(e.size(), 1u); // as a button by default
    EXPECT_EQ(e[0].type, JoystickXInput::kEventButtonDown);
    EXPECT_EQ(e[0].jbutton.button, JoystickXInput::kLeftTrigger);
    // From here the triggers send values in place of button events. Each trigger gets an event of
    // its own, the left one too, although it has not moved since the last poll.
    pad.SetAnalogTriggers(true);
    pads.State(0).rightTrigger = 90;
    e = Poll(1);
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].type, JoystickXInput::kEventTrigger);
    EXPECT_EQ(e[0].motion.state, JoystickXInput::kLeftTrigger);
    EXPECT_EQ(e[1].motion.state, JoystickXInput::kRightTrigger);
    // The right trigger's event carries both values, the left one's 200 in xrel and its own 90 in
    // yrel, so one event is enough to know the pair.
    EXPECT_EQ(e[1].motion.xrel, 200);
    EXPECT_EQ(e[1].motion.yrel, 90);
}

TEST_F(PadTest, APadThatGoesAwayHoldsNothing) {
    pads.Press(0, GamePadDevice::kA);
    Poll(1);
    EXPECT_TRUE(pad.IsMouseButtonDown(SDL_BUTTON_LEFT));
    pads.Connect(0, false);
    // Losing the pad clears the held buttons during the update itself. No release event follows,
    // as the empty poll below shows, so code that tracks presses by events alone does not learn of
    // it.
    EXPECT_EQ(pad.UpdateJoystickState(), GamePadDevice::kNotConnected);
    EXPECT_FALSE(pad.IsConnected());
    EXPECT_FALSE(pad.IsMouseButtonDown(SDL_BUTTON_LEFT));
    std::vector<SDL_Event> e;
    pad.Joystick_PollEvent(e, 0);
    EXPECT_TRUE(e.empty());
    pads.Connect(0); // back with A still held: a fresh press
    e = Poll(1);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].type, JoystickXInput::kEventMouseDown);
}

// The pad's event device of a stand-in tree: pad 0 has one, offering rumble or not.
class VibrationTest : public PadTest {
protected:
    // The directory tree plays the part of the system's device tree. It has an entry for js0 only,
    // so pad 1 finds no event device. What is sent to the device is recorded in the member below.
    void SetUp() override {
        PadTest::SetUp();
        std::filesystem::create_directories("sys/js0/device/event2");
        GamePadDevice::SetRumbleForTest(std::make_unique<PadRumble>("sys", "dev", FakeEventDevices(&device)));
    }
    // The pads are shut down first, while the rumble object is still there to take its effect off
    // the device. It is then removed before the record it writes to is destroyed.
    void TearDown() override {
        PadTest::TearDown();
        GamePadDevice::SetRumbleForTest(nullptr);
    }
    orvex_test::EventDeviceRecord device;
};

TEST_F(VibrationTest, TheSpeedsAndTheDurationReachThePadAndTheEndStopsIt) {
    EXPECT_TRUE(pad.VibrationAvailable());
    // Left at 50 percent, right at 100, for 200 ms. The scale ends at 65535 and fractions are cut
    // off: 65535 * 50 / 100 = 32767.
    EXPECT_TRUE(pad.SetVibrationPercent(50, 100, 200));
    ASSERT_EQ(device.uploads.size(), 1u);
    EXPECT_EQ(device.uploads[0].u.rumble.strong_magnitude, 32767); // the left motor
    EXPECT_EQ(device.uploads[0].u.rumble.weak_magnitude, 65535);
    EXPECT_EQ(device.uploads[0].replay.length, 200);
    ASSERT_EQ(device.written.size(), 1u);
    // Uploading an effect does not start it. Writing its event with value 1 does, and value 0
    // stops it again.
    EXPECT_EQ(device.written[0].value, 1);
    // One millisecond before the end the motors still run and nothing more has been written.
    Poll(199);
    EXPECT_EQ(pad.GetRightMotor(), 65535);
    EXPECT_EQ(device.written.size(), 1u);
    Poll(1); // the duration is over: the pad is stopped as well
    EXPECT_EQ(pad.GetLeftMotor(), 0);
    ASSERT_EQ(device.written.size(), 2u);
    EXPECT_EQ(device.written[1].value, 0);
    // Shutting the pads down leaves no effect on the device.
    JoystickXInput::Shutdown();
    // The braces make a vector with the single element 5, so exactly one effect was removed.
    // TearDown shuts down once more, so a second Shutdown has to be harmless.
    EXPECT_EQ(device.removed, std::vector<int>{5});
}

TEST_F(VibrationTest, WithoutRumbleVibrationIsReportedUnavailableAndStillTimed) {
    device.rumble = false;
    EXPECT_FALSE(pad.VibrationAvailable());
    // The call reports failure but still keeps the speeds and the duration, so the motor values
    // read the same with or without a rumble device and fall to 0 on time.
    EXPECT_FALSE(pad.SetVibrationPercent(50, 100, 200));
    EXPECT_TRUE(device.uploads.empty());
    EXPECT_EQ(pad.GetLeftMotor(), 32767);
    EXPECT_EQ(pad.GetRightMotor(), 65535);
    Poll(199);
    EXPECT_EQ(pad.GetRightMotor(), 65535);
    Poll(1); // the duration is over
    EXPECT_EQ(pad.GetLeftMotor(), 0);
    EXPECT_EQ(pad.GetRightMotor(), 0);

    JoystickXInput other;
    EXPECT_FALSE(other.VibrationAvailable()); // no pad index yet
    other.SetID(1);
    EXPECT_FALSE(other.VibrationAvailable()); // no js1
}

TEST_F(PadTest, WithoutTheDeviceLayerNoPadIsConnected) {
    JoystickXInput::Shutdown();
    EXPECT_FALSE(JoystickXInput::Available());
    // Without the device layer the update returns 0 and not kNotConnected, so the return value
    // alone does not tell whether a pad is there; IsConnected does.
    EXPECT_EQ(pad.UpdateJoystickState(), 0);
    EXPECT_FALSE(pad.IsConnected());
    JoystickXInput::Enable(false);
    ASSERT_TRUE(JoystickXInput::Initialize(true));
    pads.Press(0, GamePadDevice::kX);
    JoystickXInput::Enable(false); // a disabled pad reads as a pad at rest
    EXPECT_TRUE(Poll(1).empty());
    JoystickXInput::Enable(true);
    // X was held all the while, so enabling the pads again turns it into a fresh press.
    EXPECT_EQ(Poll(1).size(), 1u);
}
