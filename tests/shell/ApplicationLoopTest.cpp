// The main loop's pass and the event handler's dispatch, with SDL events pushed on the dummy
// driver, pads whose state the test sets, and a driven tick clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShellTestSupport.h"
#include "core/Format.h"
#include "core/Ticks.h"
#include "shell/EventHandler.h"
#include "shell/JoystickXInput.h"

using namespace shell_test;

namespace {

// Writes down every handler call in order.
class Recorder : public EventHandler {
public:
    std::vector<std::string> calls;
    bool filterAll = false;
    bool failInit = false;
    int exits = 0;

    void Log(const std::string& s) { calls.push_back(s); }
    void SetUsedJoystick(bool on) { _usedJoystick = on; }
    static std::string N(int v) { return std::to_string(v); }

    bool OnInit(int argc, char** argv) override {
        if (failInit) return false;
        return EventHandler::OnInit(argc, argv);
    }
    void OnExit() override {
        ++exits;
        EventHandler::OnExit();
    }
    bool FilterEvent(SDL_Event*) override { return filterAll; }
    void OnIdle(unsigned ms) override { Log("idle " + N(static_cast<int>(ms))); }
    void DoIt() override { Log("DoIt"); }
    void OnInputFocus() override { Log("InputFocus"); }
    void OnInputBlur() override { Log("InputBlur"); }
    void OnMouseFocus() override { Log("MouseFocus"); }
    void OnMouseBlur() override { Log("MouseBlur"); }
    void ResetScreenMode() override { Log("ResetScreenMode"); }
    void OnMinimize() override { Log("Minimize"); }
    void OnRestore() override { Log("Restore"); }
    void OnKeyDown(SDLKey k, SDLMod, Uint16) override { Log("KeyDown " + N(k)); }
    void OnKeyUp(SDLKey k, SDLMod, Uint16) override { Log("KeyUp " + N(k)); }
    void OnMouseMove(Uint16 x, Uint16 y, Sint16 xr, Sint16 yr, bool l, bool r, bool m, bool pad) override {
        Log("Move " + N(x) + "," + N(y) + " " + N(xr) + "," + N(yr) + " " + (l ? "L" : "-") + (r ? "R" : "-") +
            (m ? "M" : "-") + (pad ? " pad" : ""));
    }
    void OnLButtonDown(Uint16 x, Uint16 y) override { Log("LDown " + N(x) + "," + N(y)); }
    void OnLButtonUp(Uint16 x, Uint16 y) override { Log("LUp " + N(x) + "," + N(y)); }
    void OnRButtonDown(Uint16 x, Uint16 y) override { Log("RDown " + N(x) + "," + N(y)); }
    void OnRButtonUp(Uint16 x, Uint16 y) override { Log("RUp " + N(x) + "," + N(y)); }
    void OnMButtonDown(Uint16 x, Uint16 y) override { Log("MDown " + N(x) + "," + N(y)); }
    void OnMButtonUp(Uint16 x, Uint16 y) override { Log("MUp " + N(x) + "," + N(y)); }
    void OnJoyAxis(Uint8 p, Uint8 a, Sint16 v) override { Log("JoyAxis " + N(p) + " " + N(a) + " " + N(v)); }
    void OnJoyButtonDown(Uint8 p, Uint8 b) override { Log("JoyButtonDown " + N(p) + " " + N(b)); }
    void OnJoyButtonUp(Uint8 p, Uint8 b) override { Log("JoyButtonUp " + N(p) + " " + N(b)); }
    void OnJoyHat(Uint8 p, Uint8 h, Uint8 v) override { Log("JoyHat " + N(p) + " " + N(h) + " " + N(v)); }
    void OnJoyBall(Uint8 p, Uint8 b, Sint16 x, Sint16 y) override {
        Log("JoyBall " + N(p) + " " + N(b) + " " + N(x) + "," + N(y));
    }
    void OnJoystickMove(Uint8 p, Uint8 type, Uint8 c, Sint16 x, Sint16 y) override {
        Log("PadMove " + N(p) + " " + N(type) + " " + N(c) + " " + N(x) + "," + N(y));
    }
    void OnJoystickButtonDown(Uint8 p, Uint8 b) override { Log("PadDown " + N(p) + " " + N(b)); }
    void OnJoystickButtonUp(Uint8 p, Uint8 b) override { Log("PadUp " + N(p) + " " + N(b)); }
    void OnJoystickTrigger(Uint8 p, Uint8 t, Sint16 a, Sint16 b) override {
        Log("PadTrigger " + N(p) + " " + N(t) + " " + N(a) + "," + N(b));
    }
    void OnResize(int w, int h) override { Log("Resize " + N(w) + "x" + N(h)); }
    void OnExpose() override { Log("Expose"); }
    void OnUser(Uint8 type, int code, void*, void*) override { Log("User " + N(type) + " " + N(code)); }
};

class LoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        Ticks::SetFake(50000);
        Application::idleTime = 0;
        app = std::make_unique<Recorder>();
        ASSERT_TRUE(app->OnInit(0, nullptr));
        DrainQueue();
    }
    void TearDown() override {
        DrainQueue();
        app->OnExit();
        app.reset();
        Ticks::ClearFake();
    }
    std::vector<std::string> Pass() {
        app->calls.clear();
        app->Pass();
        return app->calls;
    }

    FakePads pads;
    std::unique_ptr<Recorder> app;
};

using Calls = std::vector<std::string>;

} // namespace

TEST_F(LoopTest, MotionIsCoalescedAndComesAfterThePads) {
    pads.Connect(1);
    Pass(); // the pad is seen, at rest
    for (int i = 0; i < 5; ++i) PushMouseMotion(10 + i, 20 + i);
    PushMouseButton(true, SDL_BUTTON_LEFT, 7, 8);
    for (int i = 5; i < 10; ++i) PushMouseMotion(10 + i, 20 + i);
    pads.Press(1, GamePadDevice::kStart); // control 4: a pad button
    EXPECT_EQ(Pass(), (Calls{"LDown 7,8", "PadDown 1 4", "Move 19,29 0,0 ---", "DoIt"}));
}

TEST_F(LoopTest, APassWithOnlyPadEventsIdlesAfterThem) {
    pads.Connect(0);
    Pass();
    pads.Press(0, GamePadDevice::kY);
    EXPECT_EQ(Pass(), (Calls{"PadDown 0 15", "idle 0", "DoIt"}));
}

TEST_F(LoopTest, IdleCountsFromTheFirstIdlePassAndAnEventResetsIt) {
    EXPECT_EQ(Pass(), (Calls{"idle 0", "DoIt"}));
    Ticks::AdvanceFake(30);
    EXPECT_EQ(Pass(), (Calls{"idle 30", "DoIt"}));
    Ticks::AdvanceFake(15);
    EXPECT_EQ(Pass(), (Calls{"idle 45", "DoIt"}));
    PushKey(true, SDLK_a);
    EXPECT_EQ(Pass(), (Calls{"KeyDown 97", "DoIt"}));
    Ticks::AdvanceFake(100);
    EXPECT_EQ(Pass(), (Calls{"idle 0", "DoIt"}));
}

TEST_F(LoopTest, AQuitEventEndsTheDrainButThePadsStillSpeak) {
    pads.Connect(2);
    Pass();
    PushKey(true, SDLK_a);
    PushMouseMotion(5, 5);
    PushQuit();
    PushKey(true, SDLK_b);
    pads.Press(2, GamePadDevice::kBack);
    EXPECT_EQ(Pass(), (Calls{"KeyDown 97", "PadDown 2 5"}));
    EXPECT_TRUE(Application::IsQuitting());
    EXPECT_EQ(Application::GetQuitCode(), 0);
    SDL_Event left;
    ASSERT_EQ(SDL_PollEvent(&left), 1); // the key behind the quit event stays queued
    EXPECT_EQ(left.type, SDL_KEYDOWN);
    EXPECT_EQ(left.key.keysym.sym, SDLK_b);
}

TEST_F(LoopTest, AQuitRequestedByAHandlerSkipsIdleMotionAndTheFrame) {
    struct Quitter : Recorder {
        void OnKeyDown(SDLKey, SDLMod, Uint16) override { Application::Quit(3); }
    };
    app->OnExit();
    app = std::make_unique<Quitter>();
    ASSERT_TRUE(app->OnInit(0, nullptr));
    PushKey(true, SDLK_q);
    PushMouseMotion(1, 1);
    PushKey(true, SDLK_w);
    EXPECT_EQ(Pass(), Calls{}); // the drain went on; nothing after the pads
    EXPECT_EQ(Application::GetQuitCode(), 3);
}

TEST_F(LoopTest, OneActiveEventReachesUpToThreeHandlersInOrder) {
    PushActive(0, SDL_APPMOUSEFOCUS | SDL_APPINPUTFOCUS | SDL_APPACTIVE);
    EXPECT_EQ(Pass(), (Calls{"MouseBlur", "InputBlur", "Minimize", "DoIt"}));
    PushActive(1, SDL_APPMOUSEFOCUS | SDL_APPINPUTFOCUS | SDL_APPACTIVE);
    EXPECT_EQ(Pass(), (Calls{"MouseFocus", "InputFocus", "ResetScreenMode", "Restore", "DoIt"}));
    PushActive(1, SDL_APPINPUTFOCUS);
    EXPECT_EQ(Pass(), (Calls{"InputFocus", "DoIt"}));
}

TEST_F(LoopTest, AFilterThatSwallowsSuppressesEveryHandler) {
    app->filterAll = true;
    PushActive(0, SDL_APPMOUSEFOCUS | SDL_APPINPUTFOCUS | SDL_APPACTIVE);
    PushKey(true, SDLK_a);
    PushMouseMotion(3, 3);
    EXPECT_EQ(Pass(), (Calls{"DoIt"}));
}

// Each event type reaches its one handler, and the used-joystick flag follows the table.
TEST_F(LoopTest, EveryTypeReachesItsHandler) {
    struct Row {
        Uint8 type;
        std::string expected;
        int usedJoystick; // 1 true, 0 false, -1 unchanged
    };
    const Row rows[] = {
        {SDL_KEYDOWN, "KeyDown 0", 0},
        {SDL_KEYUP, "KeyUp 0", 0},
        {SDL_MOUSEMOTION, "Move 4,5 2,3 L-M", -1},
        {SDL_MOUSEBUTTONDOWN, "LDown 4,5", 0},
        {SDL_MOUSEBUTTONUP, "LUp 4,5", 0},
        {JoystickXInput::kEventMouseDown, "LDown 4,5", 1},
        {JoystickXInput::kEventMouseUp, "LUp 4,5", 1},
        {SDL_JOYAXISMOTION, "JoyAxis 0 0 0", 1},
        {SDL_JOYBALLMOTION, "JoyBall 0 0 0,0", 1},
        {SDL_JOYHATMOTION, "JoyHat 0 0 0", 1},
        {SDL_JOYBUTTONDOWN, "JoyButtonDown 0 0", 1},
        {SDL_JOYBUTTONUP, "JoyButtonUp 0 0", 1},
        {SDL_QUIT, "", -1},
        {SDL_SYSWMEVENT, "", -1},
        {SDL_VIDEORESIZE, "Resize 0x0", -1},
        {SDL_VIDEOEXPOSE, "Expose", -1},
        {JoystickXInput::kEventTrigger, "PadTrigger 1 7 2,3", 1},
        {JoystickXInput::kEventButtonDown, "PadDown 0 0", 1},
        {JoystickXInput::kEventButtonUp, "PadUp 0 0", 1},
        {JoystickXInput::kEventStickMove, "PadMove 1 203 7 2,3", 1},
        {JoystickXInput::kEventStickHeld, "PadMove 1 204 7 2,3", 1},
        {JoystickXInput::kEventPointer, "Move 4,5 2,3 --- pad", 1},
        {0, "User 0 0", -1},
        {14, "User 14 0", -1},
        {15, "User 15 0", -1},
        {SDL_USEREVENT, "User 24 0", -1},
        {199, "User 199 0", -1},
        {205, "User 205 0", -1},
        {209, "User 209 0", -1},
        {255, "User 255 0", -1},
    };
    for (const Row& row : rows) {
        for (bool before : {false, true}) {
            SDL_Event e;
            SDL_memset(&e, 0, sizeof e);
            if (row.type == SDL_MOUSEMOTION || row.type == JoystickXInput::kEventPointer ||
                row.type == JoystickXInput::kEventTrigger || row.type == JoystickXInput::kEventStickMove ||
                row.type == JoystickXInput::kEventStickHeld) {
                e.motion.which = 1;
                e.motion.state = row.type == SDL_MOUSEMOTION ? SDL_BUTTON(1) | SDL_BUTTON(2) : 7;
                e.motion.x = 4;
                e.motion.y = 5;
                e.motion.xrel = 2;
                e.motion.yrel = 3;
            } else if (row.type == SDL_MOUSEBUTTONDOWN || row.type == SDL_MOUSEBUTTONUP ||
                       row.type == JoystickXInput::kEventMouseDown || row.type == JoystickXInput::kEventMouseUp) {
                e.button.button = SDL_BUTTON_LEFT;
                e.button.x = 4;
                e.button.y = 5;
            }
            e.type = row.type;
            app->SetUsedJoystick(before);
            app->calls.clear();
            app->OnEvent(&e);
            SCOPED_TRACE(row.type);
            EXPECT_EQ(app->calls, row.expected.empty() ? Calls{} : Calls{row.expected});
            const bool expectedFlag = row.usedJoystick < 0 ? before : row.usedJoystick == 1;
            EXPECT_EQ(app->UsedJoystick(), expectedFlag);
        }
    }
}

TEST_F(LoopTest, MouseButtonsBeyondTheThreeReachNoHandler) {
    for (Uint8 button : {SDL_BUTTON_MIDDLE, SDL_BUTTON_RIGHT, SDL_BUTTON_WHEELUP, SDL_BUTTON_WHEELDOWN}) {
        PushMouseButton(true, button, 1, 2);
        PushMouseButton(false, button, 1, 2);
    }
    EXPECT_EQ(Pass(), (Calls{"MDown 1,2", "MUp 1,2", "RDown 1,2", "RUp 1,2", "DoIt"}));
}

TEST_F(LoopTest, PadPointerCarriesPadZerosEmulatedButtons) {
    pads.Connect(0);
    Pass();
    pads.Press(0, GamePadDevice::kA); // the left mouse button
    pads.State(0).thumbLX = 32767;
    Ticks::AdvanceFake(100);
    const Calls calls = Pass();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0], "LDown 0,0");
    EXPECT_EQ(calls[1].substr(0, 5), "Move ");
    EXPECT_NE(calls[1].find(" 99,0 L-- pad"), std::string::npos) << calls[1];
    pads.Connect(0, false);
    SDL_Event e;
    SDL_memset(&e, 0, sizeof e);
    e.type = JoystickXInput::kEventPointer;
    app->calls.clear();
    Pass(); // pad 0 goes away
    app->calls.clear();
    app->OnEvent(&e);
    EXPECT_EQ(app->calls, (Calls{"Move 0,0 0,0 --- pad"}));
}

TEST(ExecuteTest, WithoutAnApplicationObjectTheResultIsMinusThree) {
    ASSERT_EQ(Application::GetApplication(), nullptr);
    Application::quitCode = 5;
    EXPECT_EQ(Application::Execute(0, nullptr), -3);
    EXPECT_EQ(Application::GetQuitCode(), 5);
    Application::quitCode = 0;
}

TEST(ExecuteTest, AFailedInitEndsWithMinusFourAfterOnExit) {
    FakePads pads;
    Recorder app;
    app.failInit = true;
    EXPECT_EQ(Application::Execute(0, nullptr), -4);
    EXPECT_EQ(app.exits, 1);
    EXPECT_EQ(Application::GetQuitCode(), 0);
    EXPECT_TRUE(app.calls.empty());
}

TEST(ExecuteTest, AQuitSetBeforeTheLoopRunsNoPassAndReturnsTheCode) {
    FakePads pads;
    Recorder first;
    Recorder second; // a second application object: quit code -2
    EXPECT_EQ(Application::Execute(0, nullptr), -2);
    EXPECT_TRUE(second.calls.empty());
    EXPECT_EQ(second.exits, 1);
}

TEST(ExecuteTest, TheLoopRunsUntilQuitAndReturnsTheQuitCode) {
    FakePads pads;
    struct Counted : Recorder {
        int frames = 0;
        void DoIt() override {
            if (++frames == 3) Application::Quit(-7);
        }
    } app;
    DrainQueue();
    EXPECT_EQ(Application::Execute(0, nullptr), -7);
    EXPECT_EQ(app.frames, 3);
    EXPECT_EQ(app.exits, 1);
}
