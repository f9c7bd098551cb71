/*
 * Lets sprite tests put members into a cast, drive it frame by frame and look afterwards at what
 * members and listeners were told. A step copies its time into the cue recorder before it animates
 * the cast, so cues raised in that frame carry the frame's time. Steps move game time alone; the
 * fake tick clock, set to 10000 before each test and cleared after it, has to be advanced
 * separately.
 */
#pragma once
// Small stand-ins shared by the sprite tests: a member with a size, a recording cue listener,
// and a cast fixture that drives game time through Animate and ticks through the fake clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CueListener.h"
#include "core/Rectangle.h"
#include "core/Ticks.h"
#include "sprites/Cast.h"
#include "sprites/CastMember.h"

struct CueRecord {
    CastMember* member;
    int type;
    int value;
    unsigned time;
};

class RecordingCues : public CueListener {
public:
    std::vector<CueRecord> cues;
    unsigned now = 0;
    void Cue(CastMember* member, int type, int value) override { cues.push_back({member, type, value, now}); }
    int Count(int type) const
    {
        int n = 0;
        for (const auto& c : cues)
            n += c.type == type ? 1 : 0;
        return n;
    }
};

class TestMember : public CastMember {
public:
    TestMember(Cast* cast, int x, int y, int priority, int w = 20, int h = 20, bool* deleted = nullptr)
        : CastMember(nullptr, x, y, priority), _deletedFlag(deleted)
    {
        // The size goes in before SetCast, so the cast meets a member that already has its extent.
        _rect.width = static_cast<short>(w);
        _rect.height = static_cast<short>(h);
        if (cast)
            SetCast(cast);
    }
    ~TestMember() override
    {
        // The flag belongs to the test and must outlive the member; it is how a test sees that the
        // member was really destroyed.
        if (_deletedFlag)
            *_deletedFlag = true;
    }
    void DoState(int state) override { states.push_back({state, _curTime}); }
    void OnMouseUp(int, int, int) override { ++mouseUps; }
    bool Clicked(Receiver* r, int button) override
    {
        // The base answer is dropped: clickAccepted alone decides what the caller hears, so a test
        // can switch between a taken and a refused click.
        CastMember::Clicked(r, button);
        ++clicks;
        return clickAccepted;
    }
    bool Dragged(Receiver* r) override
    {
        CastMember::Dragged(r);
        ++drops;
        return r != nullptr;
    }
    void OnMouseEnter(int, int) override { ++enters; }
    void OnMouseExit(int, int) override { ++exits; }
    void OnMouseOver(int, int, bool over) override { overs.push_back(over); }
    void OnBroadcast(CastMember* sender, const std::u16string& message, const BroadcastArgs& args) override
    {
        (void)sender;
        (void)args;
        messages.push_back(message);
    }

    struct Entered { int state; unsigned time; };
    std::vector<Entered> states;
    std::vector<bool> overs;
    std::vector<std::u16string> messages;
    int mouseUps = 0, clicks = 0, drops = 0, enters = 0, exits = 0;
    bool clickAccepted = false;

private:
    bool* _deletedFlag;
};

class CastFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        Rectangle::SetScreenWH(800, 600);
        Ticks::SetFake(10000);
    }
    void TearDown() override { Ticks::ClearFake(); }

    // One frame at game time t.
    void Step(unsigned t)
    {
        cues.now = t;
        cast.Animate(t, false, 0);
        cast.EndAnimationCycle();
    }
    // Frames at every ms from the last step up to t.
    void StepTo(unsigned t)
    {
        // A direct Step(t) leaves now alone. From now = 0, StepTo(3) animates at 1, 2 and 3, and a
        // t at or below now runs no frame.
        while (now < t)
            Step(++now);
    }
    TestMember* Make(int x, int y, int priority, int w = 20, int h = 20, bool* deleted = nullptr)
    {
        return new TestMember(&cast, x, y, priority, w, h, deleted);
    }

    Cast cast{nullptr, nullptr};
    RecordingCues cues;
    unsigned now = 0;
};
