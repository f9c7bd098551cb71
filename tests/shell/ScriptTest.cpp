/*
 * Drives a Script by hand with invented frame times in milliseconds and checks when a requested
 * state change reaches DoState. The recording subclass collects the fired states, while the key
 * subclass is attached as a sub-script to see what is handed on to it. Time is only an argument to
 * DoScript, so the tests check exact due times without waiting.
 */
#include <gtest/gtest.h>

#include <vector>

#include "shell/Script.h"

namespace {

class RecordingScript : public Script {
public:
    RecordingScript() : Script(nullptr) {}
    void DoState(int state) override { fired.push_back(state); }
    std::vector<int> fired;
};

class KeyScript : public Script {
public:
    KeyScript() : Script(nullptr) {}
    bool KeyDown(SDLKey, SDLMod, char16_t c, bool) override {
        keys.push_back(c);
        return true;
    }
    // Does not call the base, so this script records its steps but runs no state logic.
    void DoScript(unsigned time) override { times.push_back(time); }
    void AdjustPauseTime(unsigned ms) override { paused += ms; }
    std::vector<char16_t> keys;
    std::vector<unsigned> times;
    unsigned paused = 0;
};

} // namespace

TEST(ScriptTest, StateZeroFiresInTheFirstStep) {
    RecordingScript s;
    s.DoScript(5000);
    EXPECT_EQ(s.fired, std::vector<int>{0});
    EXPECT_EQ(s.GetNextState(), -1);
    s.DoScript(6000);
    EXPECT_EQ(s.fired.size(), 1u);
}

TEST(ScriptTest, ALaterRequestReplacesAPendingOne) {
    RecordingScript s;
    s.DoScript(1000);
    s.ChangeState(5, 500);
    // Due at 1000 + 100 = 1100, in place of the first request's 1500. The step at 2000 shows that
    // state 5 was dropped, not postponed.
    s.ChangeState(7, 100);
    EXPECT_EQ(s.GetState(), 7); // reported before DoState ran
    s.DoScript(1099);
    EXPECT_EQ(s.fired.size(), 1u);
    s.DoScript(1100);
    EXPECT_EQ(s.fired, (std::vector<int>{0, 7}));
    s.DoScript(2000);
    EXPECT_EQ(s.fired, (std::vector<int>{0, 7}));
}

TEST(ScriptTest, LockIgnoresRequestsUntilAChangeFiresOrItIsLifted) {
    RecordingScript s;
    s.DoScript(10);
    s.ChangeStateLock(true);
    s.ChangeState(3, 1);
    s.DoScript(20);
    EXPECT_EQ(s.fired, std::vector<int>{0});
    s.ChangeStateLock(false);
    // The request for state 3 was dropped under the lock, so this resolves to 0 + 1 = 1, due at 20
    // + 1 = 21.
    s.ChangeState(-1, 1); // current state plus one
    s.DoScript(21);
    EXPECT_EQ(s.fired, (std::vector<int>{0, 1}));
}

TEST(ScriptTest, DelayZeroOrBelowNeverFires) {
    for (int delay : {0, -5}) {
        RecordingScript s;
        s.DoScript(10);
        s.ChangeState(4, delay);
        s.DoScript(100000);
        EXPECT_EQ(s.fired, std::vector<int>{0});
        EXPECT_EQ(s.GetNextState(), 4);
    }
}

TEST(ScriptTest, PauseMovesAPendingChangeLater) {
    RecordingScript s;
    s.DoScript(1000);
    s.ChangeState(9, 500);
    // The due time moves from 1000 + 500 = 1500 to 4500, hence the steps at 4499 and 4500.
    s.AdjustPauseTime(3000);
    s.DoScript(4499);
    EXPECT_EQ(s.fired.size(), 1u);
    s.DoScript(4500);
    EXPECT_EQ(s.fired.back(), 9);
}

TEST(ScriptTest, SetStateKeepsThePendingChangeAndPrevStateRecordsIt) {
    RecordingScript s;
    s.DoScript(10);
    s.ChangeState(12, 10);
    s.SetState(2);
    s.DoScript(20);
    EXPECT_EQ(s.fired.back(), 12);
    EXPECT_EQ(s.GetPrevState(), 2);
    // Runs the current state 12 again at 20 + 5 = 25, so the previous state becomes 12 as well.
    s.SameState(5);
    s.DoScript(25);
    EXPECT_EQ(s.fired.back(), 12);
    EXPECT_EQ(s.GetPrevState(), 12);
}

TEST(ScriptTest, SubScriptGetsStepsKeysAndPausesBeforeTheBase) {
    RecordingScript s;
    KeyScript sub;
    s.SetSubScript(&sub);
    s.DoScript(77);
    EXPECT_EQ(sub.times, std::vector<unsigned>{77});
    EXPECT_FALSE(s.KeyDown(SDLK_a, KMOD_NONE, u'a', true)); // the base never takes a key
    EXPECT_EQ(sub.keys, std::vector<char16_t>{u'a'});
    s.AdjustPauseTime(40);
    EXPECT_EQ(sub.paused, 40u);
}

TEST(ScriptTest, APauseShiftAheadOfTheFramesTimeIsNotYetDue) {
    RecordingScript s;
    s.DoScript(1000);
    s.ChangeState(3, 100);
    s.AdjustPauseTime(5000); // the change time is now 6000, ahead of the next frames
    // In unsigned arithmetic 1200 - 6000 wraps to a huge number, so a plain elapsed-time test
    // would fire here.
    s.DoScript(1200);
    s.DoScript(5000);
    EXPECT_EQ(s.fired, std::vector<int>{0});
    s.DoScript(6100);
    EXPECT_EQ(s.fired, (std::vector<int>{0, 3}));
}

TEST(ScriptTest, OneChangeFiresPerFrameAndAChangeInDoStateWaitsForTheNext) {
    struct Chain : RecordingScript {
        void DoState(int state) override {
            RecordingScript::DoState(state);
            if (state < 3) ChangeState(); // state + 1, 1 ms later
        }
    } s;
    s.DoScript(100);
    EXPECT_EQ(s.fired, std::vector<int>{0});
    s.DoScript(100); // the same time: not yet
    EXPECT_EQ(s.fired, std::vector<int>{0});
    s.DoScript(101);
    s.DoScript(102);
    s.DoScript(103);
    s.DoScript(104);
    EXPECT_EQ(s.fired, (std::vector<int>{0, 1, 2, 3}));
}
