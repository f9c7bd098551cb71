// Frames of image members: scripts over a frame grid, loops, timed cycles, frame sequences, the
// state stack, and the frame grid an "ImageFile" script builds.
#include <climits>
#include <fstream>

#include "ImageMemberTestSupport.h"
#include "graphics/Image.h"
#include "graphics/ImageResource.h"
#include "sprites/CueNumbers.h"

using namespace image_test;

namespace {

class FrameTest : public ImageFixture {
protected:
    // A member over the index key "grid", with a recorded frame per step.
    ScriptedImage* Grid(int x = 0, int y = 0)
    {
        if (!index)
            MakeIndex();
        auto* m = new ScriptedImage(cast.get(), u"grid", x, y, 1, false);
        // The cues of these members go to the fixture's listener, where the tests count them.
        m->SetCueListener(&listener);
        return m;
    }
    // Moves the clock one unit at a time and notes the frame after each step, so the result has t
    // - now entries. It is empty when t is already reached.
    std::vector<int> FramesUntil(CastMemberImage* m, unsigned t)
    {
        std::vector<int> frames;
        while (now < t) {
            Step(now + 1);
            frames.push_back(m->GetFrame());
        }
        return frames;
    }
};

TEST_F(FrameTest, ScriptOverAFileGridCyclesSequencesAndEnds)
{
    ScriptedImage* m = Start("frames.cfg");
    ASSERT_NE(m->GetImage(), nullptr);
    ASSERT_NE(m->GetFileResource(), nullptr);
    EXPECT_EQ(m->GetNumFrames(), 8);
    EXPECT_EQ(m->GetW(), kFrameW);
    EXPECT_EQ(m->GetFrame(), 3); // Frame and Row of Init
    EXPECT_EQ(m->GetRow(), 1);

    // The distance from 2 to 5 is 3 frames, spread over 300 ms. Going backward, frame 1 shows
    // after 100 ms and frame 0 after 200 ms, and the end jumps to 5.
    Step(1); // state 0: frame 2, a backward cycle of 300 ms to frame 5
    EXPECT_EQ(m->GetFrame(), 2);
    EXPECT_EQ(m->GetRow(), 0);
    StepTo(150);
    EXPECT_EQ(m->GetFrame(), 1);
    StepTo(250);
    EXPECT_EQ(m->GetFrame(), 0);
    StepTo(301); // time up: the stop frame
    EXPECT_EQ(m->GetFrame(), 5);
    EXPECT_TRUE(m->IsCycling());
    EXPECT_EQ(m->States(), std::vector<int>{0});
    Step(302); // shown again, the cycle ends and cues once
    EXPECT_EQ(m->GetFrame(), 5);
    EXPECT_FALSE(m->IsCycling());
    Step(303);
    // The cue of the ended cycle leads to state 1 one step later, not within the step that ended
    // the cycle.
    ASSERT_EQ(m->States(), (std::vector<int>{0, 1}));
    EXPECT_EQ(m->GetFrameSequenceString(), u"0,0,6");
    // Entries 0 and 1 of "0,0,6" are both frame 0, so the frame is the same although the loop
    // starts at the second entry.
    EXPECT_EQ(m->GetFrame(), 0); // the sequence's entry 1
    StepTo(313);
    ASSERT_EQ(m->States(), (std::vector<int>{0, 1, 2}));
    // Cycle over no time: over in the next step, the stop frame (0) shown, then the cue.
    Step(314);
    EXPECT_EQ(m->GetFrame(), 0);
    StepTo(320);
    EXPECT_EQ(m->States(), (std::vector<int>{0, 1, 2, 3, 999}));
    EXPECT_EQ(m->GetFrameSequenceString(), u"None");
    EXPECT_EQ(m->GetFrame(), 4);
    // The end of the script is reported once, although state 999 is reached before or at the last
    // of these steps and the listener hears other cues too.
    EXPECT_EQ(listener.Count(CUE_ANIMATION_DONE), 1);
}

TEST_F(FrameTest, RestartingAFileScriptFreesTheOldGrid)
{
    ScriptedImage* m = Start("frames.cfg");
    ImageResource* first = m->GetFileResource();
    ASSERT_NE(first, nullptr);
    // The number is noted while the grid is alive. Comparing pointers later would prove little,
    // since a new grid may be given the address of the freed one.
    const int number = first->GetObjectNumber();
    EXPECT_FALSE(Debug::TableNameForTest(number).empty());
    m->StartAnimation(0);
    EXPECT_NE(m->GetFileResource(), nullptr);
    // GetW() of the grid is the width of the whole picture, eight frames side by side, not that of
    // a frame.
    EXPECT_EQ(m->GetFileResource()->GetW(), 8 * kFrameW);
    ASSERT_NE(m->GetFileResource()->GetObjectNumber(), number);
    EXPECT_TRUE(Debug::TableNameForTest(number).empty()); // the first grid was deleted
    // A key image replaces the file grid, which goes with it.
    MakeIndex();
    // Read before the swap, because the file grid is gone once SetImageResource() returns.
    const int second = m->GetFileResource()->GetObjectNumber();
    m->SetImageResource(u"grid");
    EXPECT_EQ(m->GetFileResource(), nullptr);
    EXPECT_TRUE(Debug::TableNameForTest(second).empty());
}

TEST_F(FrameTest, LoopsStepEveryFrameOrEverySpeedAndCountPasses)
{
    CastMemberImage* endless = Grid();
    endless->Loop();
    std::vector<int> frames = FramesUntil(endless, 10);
    // Without a speed each step moves on by one frame, and 7 is followed by 0. Ten steps therefore
    // give seven frames up to 7 and then 0, 1, 2.
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 0, 1, 2}));
    EXPECT_TRUE(endless->GetLooping());
    endless->StopLooping(0);

    CastMemberImage* slow = Grid();
    slow->Loop(100);
    // The clock stands at 10 when this loop starts, so its first change is due at 110 and not at
    // 100.
    StepTo(109);
    EXPECT_EQ(slow->GetFrame(), 0);
    StepTo(110);
    EXPECT_EQ(slow->GetFrame(), 1);
    slow->StopLooping(0);

    CastMemberImage* twice = Grid();
    // Two passes over 8 frames at 10 each take 160. At 159 the loop still runs, and the step at
    // 160 ends it on frame 0.
    twice->Loop(10, 2, 0, 0);
    StepTo(now + 159);
    EXPECT_TRUE(twice->GetLooping());
    StepTo(now + 1);
    EXPECT_FALSE(twice->GetLooping()); // the second pass completed
    EXPECT_EQ(twice->GetFrame(), 0);
    // The count of passes is used up when the loop ends by itself.
    EXPECT_EQ(twice->GetLoopTimes(), 0);
}

TEST_F(FrameTest, APauseAfterEachPassHoldsFrameZero)
{
    CastMemberImage* m = Grid();
    const unsigned start = now;
    // A pass takes 8 * 10 = 80. The pause of 500 is added to the usual wait of 10, so frame 1 is
    // due at 80 + 500 + 10 = 590.
    m->Loop(10, -1, 0, 500);
    StepTo(start + 80); // the step completing the pass shows frame 0
    EXPECT_EQ(m->GetFrame(), 0);
    StepTo(start + 589);
    EXPECT_EQ(m->GetFrame(), 0);
    StepTo(start + 590);
    EXPECT_EQ(m->GetFrame(), 1);
}

// A sequence holds at most as many entries as the largest frame grid has frames; counts and
// frame numbers beyond the int range are read as the largest int, never wrapped.
TEST_F(FrameTest, HugeFrameSequencesAreCutWithALogLine)
{
    CastMemberImage* m = Grid();
    // "2000000000-0" asks for frame 0 that many times: the count stands before the dash, the frame
    // after it.
    m->NewFrameSequence(u"2000000000-0");
    EXPECT_EQ(m->GetSequenceLength(), ImageResource::kMaxFrames);
    m->NewFrameSequence(u"3,99999999999-1,2");
    EXPECT_EQ(m->GetSequenceLength(), ImageResource::kMaxFrames);
    // The 3 takes the first entry and the repeated 1 fills the rest up to the limit, so the final
    // 2 finds no room.
    EXPECT_EQ(m->GetFrameSequence()[0], 3);
    EXPECT_EQ(m->GetFrameSequence()[1], 1);
    m->NewFrameSequence(u"2-99999999999,1e300");
    // Here the huge numbers are frame numbers and not counts, so the length stays at 2 + 1 = 3 and
    // only the values are limited.
    ASSERT_EQ(m->GetSequenceLength(), 3);
    EXPECT_EQ(m->GetFrameSequence()[0], INT_MAX);
    EXPECT_EQ(m->GetFrameSequence()[2], INT_MAX);
    m->Loop();
    StepTo(5); // frames out of the grid fall back to 0
    EXPECT_EQ(m->GetFrame(), 0);
    // The log is flushed before it is read, or the lines looked for might not be in the file yet.
    Debug::DebugFlush();
    std::ifstream in("debug.txt");
    const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(log.find("FrameSequence of 2000000000 frames cut to 65536"), std::string::npos);
    EXPECT_NE(log.find("FrameSequence of 2147483647 frames cut to 65536"), std::string::npos);
}

// A sequence set again (a script entering its state once more) starts over from its first
// entry; a sequence set in between from frames or another text is never taken for it.
TEST_F(FrameTest, ASequenceSetAgainStartsOverAndOthersReplaceIt)
{
    CastMemberImage* m = Grid();
    m->NewFrameSequence(u"4,4,5");
    m->Loop();
    EXPECT_EQ(FramesUntil(m, now + 2), (std::vector<int>{4, 5}));
    m->NewFrameSequence(u"4,4,5");
    // The loop goes on without another Loop(), but from the start: entries 1, 2 and 0. Had it
    // continued after the 5, the frames would be 4, 4, 5.
    EXPECT_EQ(FramesUntil(m, now + 3), (std::vector<int>{4, 5, 4}));
    int frames[] = {1, 2};
    m->NewFrameSequence(frames, 2, true);
    // A sequence given as numbers gets a text of its own, so the earlier "4,4,5" no longer counts
    // as the current one.
    EXPECT_EQ(m->GetFrameSequenceString(), u"1,2");
    m->NewFrameSequence(u"4,4,5");
    EXPECT_EQ(m->GetFrameSequenceString(), u"4,4,5");
    // Differs from the current text in the last character alone, and must still replace it.
    m->NewFrameSequence(u"4,4,6");
    EXPECT_EQ(m->GetFrameSequenceString(), u"4,4,6");
    // After the sequence is removed, the same text must build it again instead of being taken as
    // already set.
    m->NewFrameSequence(nullptr, 0, true);
    m->NewFrameSequence(u"4,4,6");
    EXPECT_EQ(m->GetFrameSequenceString(), u"4,4,6");
}

TEST_F(FrameTest, LoopOverASequenceStartsAtItsSecondEntryAndOnlyWithFrames)
{
    CastMemberImage* m = Grid();
    m->NewFrameSequence(u"3-0,1,2-5");
    // Each "count-frame" pair is written out: 3-0 gives 0,0,0 and 2-5 gives 5,5, which with the
    // single 1 makes six entries.
    EXPECT_EQ(m->GetFrameSequenceString(), u"0,0,0,1,5,5");
    EXPECT_EQ(m->GetSequenceLength(), 6);
    m->NewFrameSequence(u"4,4,5");
    m->Loop();
    // The first step shows entry 1, the next entry 2, and then the loop wraps to entries 0 and 1.
    EXPECT_EQ(FramesUntil(m, 4), (std::vector<int>{4, 5, 4, 4}));
    m->NewFrameSequence(nullptr, 0, true);
    EXPECT_EQ(m->GetFrameSequenceString(), u"None");

    auto* single = new CastMemberImage(cast.get(), u"solid", 0, 0, 1, false);
    single->Loop();
    EXPECT_FALSE(single->GetLooping()); // one frame: nothing to loop
    // A member without a picture has 0 frames, and Loop() refuses it just as it refuses a single
    // frame.
    auto* empty = new CastMemberImage(cast.get(), nullptr, 0, 0, 1, false);
    empty->Loop();
    EXPECT_FALSE(empty->GetLooping());
    EXPECT_EQ(empty->GetNumFrames(), 0);
}

TEST_F(FrameTest, CyclesTravelTheSameCountInBothDirections)
{
    // In both cases start and stop are 3 frames apart, whichever way the cycle runs, so each frame
    // lasts 100 of the 300 ms.
    struct Case { int start, stop; CycleType dir; std::vector<int> shown; };
    const Case cases[] = {
        {2, 5, CYCLE_BACKWARD, {2, 1, 0}},
        {5, 2, CYCLE_FORWARD, {5, 6, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        CastMemberImage* m = Grid();
        m->SetFrame(c.start, 0);
        m->SetCycleCue();
        const unsigned t0 = now;
        m->Cycle(300, 1, c.dir, CYCLE_STOP_FRAME, c.stop);
        std::vector<int> seen;
        // The samples lie in the middle of each 100 ms stretch, away from the moments when the
        // frame changes.
        for (unsigned t : {t0 + 50, t0 + 150, t0 + 250}) {
            StepTo(t);
            seen.push_back(m->GetFrame());
        }
        EXPECT_EQ(seen, c.shown);
        // The listener is shared by both cases, so the cue is counted as a difference from here
        // and not as a total.
        const size_t before = listener.heard.size();
        StepTo(t0 + 300);
        EXPECT_EQ(m->GetFrame(), c.stop);
        // The stop frame appears first without the cue, so whoever hears the cue can rely on that
        // frame having been shown.
        EXPECT_EQ(listener.heard.size(), before);
        StepTo(t0 + 310);
        EXPECT_EQ(m->GetFrame(), c.stop);
        ASSERT_EQ(listener.heard.size(), before + 1); // cue 12 once
        EXPECT_EQ(listener.heard.back().type, CUE_FRAME_CYCLE_ENDED);
    }
}

TEST_F(FrameTest, CycleStopChoicesAndCyclesWithoutFrames)
{
    CastMemberImage* m = Grid();
    m->SetFrame(3, 0);
    m->Cycle(100, 1, CYCLE_FORWARD, CYCLE_STOP_LAST, 0);
    // The extra 5 leave time for the step that shows the stop frame and the one that ends the
    // cycle, so the next Cycle() starts from rest.
    StepTo(now + 105);
    EXPECT_EQ(m->GetFrame(), 7);
    m->Cycle(100, 1, CYCLE_FORWARD, CYCLE_STOP_FRAME, 42); // beyond the grid: the last frame
    StepTo(now + 105);
    EXPECT_EQ(m->GetFrame(), 7);
    m->Cycle(100, 1, CYCLE_FORWARD, CYCLE_STOP_FIRST, 0);
    StepTo(now + 105);
    EXPECT_EQ(m->GetFrame(), 0);

    auto* none = new CastMemberImage(cast.get(), nullptr, 0, 0, 1, false);
    none->SetCueListener(&listener);
    none->SetCycleCue();
    // No time, no passes and no frames together: Cycle() must return without starting, and without
    // dividing by any of them.
    none->Cycle(0, 0, CYCLE_FORWARD, CYCLE_STOP_LAST, 0);
    EXPECT_FALSE(none->IsCycling());
    StepTo(now + 5);
    EXPECT_EQ(listener.Count(CUE_FRAME_CYCLE_ENDED), 0); // no cycle ran, so none ended
}

TEST_F(FrameTest, LessThanOnePassStaysInsideTheGrid)
{
    CastMemberImage* m = Grid();
    m->SetFrame(0, 0);
    const unsigned t0 = now;
    m->Cycle(100, 0, CYCLE_FORWARD, CYCLE_STOP_FRAME, 1); // travels 1 - 8 = -7 frames
    // Half the time gives half of -7, cut to -3. Frame 0 - 3 lies below the grid and 8 is added,
    // which makes 5.
    StepTo(t0 + 50);
    EXPECT_EQ(m->GetFrame(), 5); // (0 - 3) taken into the grid
    StepTo(t0 + 102);
    EXPECT_FALSE(m->IsCycling());
    EXPECT_EQ(m->GetFrame(), 1);
}

TEST_F(FrameTest, AnAdoptingMemberNeverDeletesAGridItDoesNotOwn)
{
    MakeIndex();
    ImageResource* grid = ImageResources::Get(u"grid");
    ASSERT_NE(grid, nullptr);
    // The last argument asks the member to adopt its image. The grid belongs to the index all the
    // same, so its flag must stay false.
    auto* m = new CastMemberImage(cast.get(), u"grid", 0, 0, 1, true);
    EXPECT_FALSE(grid->GetAllowImageDelete());
    m->SetImageResource(u"solid"); // the image over the index's grid goes
    ASSERT_EQ(ImageResources::Get(u"grid"), grid);
    // Reads from the grid itself, since the index returning the same pointer would not show that
    // the object behind it is intact.
    EXPECT_EQ(grid->GetNumFrames(), 8);

    // Its own "ImageFile" grid is freed by the member alone, once.
    ConfigFile script(image_test::Script("frames.cfg"));
    m->StartNewAnimation(&script, &listener, 0);
    ImageResource* own = m->GetFileResource();
    ASSERT_NE(own, nullptr);
    EXPECT_FALSE(own->GetAllowImageDelete());
    // As the grid is deleted by the restart below, its number is taken beforehand and looked up
    // afterwards.
    const int number = own->GetObjectNumber();
    m->StartAnimation(0);
    EXPECT_TRUE(Debug::TableNameForTest(number).empty());
    // Removing the image also lets go of the file grid it came from.
    m->SetImage(nullptr);
    EXPECT_EQ(m->GetFileResource(), nullptr);
}

TEST_F(FrameTest, PauseShiftsLoopAndCycleClocks)
{
    CastMemberImage* m = Grid();
    m->Loop(100);
    StepTo(50);
    // The change due at 100 moves to 1100, as if the 1000 units of the pause had not passed.
    m->AdjustPauseTimes(1000);
    StepTo(1099);
    EXPECT_EQ(m->GetFrame(), 0);
    StepTo(1100);
    EXPECT_EQ(m->GetFrame(), 1);
    m->StopLooping(0);
    const unsigned t0 = now;
    m->Cycle(100, 1, CYCLE_FORWARD, CYCLE_STOP_LAST, 0);
    StepTo(t0 + 50);
    // The same for a cycle: its end moves from t0 + 100 to t0 + 600, so at t0 + 500 it must still
    // run short of frame 7. The last 10 units leave room for the closing step.
    m->AdjustPauseTimes(500);
    StepTo(t0 + 500);
    EXPECT_TRUE(m->IsCycling());
    EXPECT_LT(m->GetFrame(), 7);
    StepTo(t0 + 610);
    EXPECT_FALSE(m->IsCycling());
}

TEST_F(FrameTest, SetFrameMirrorsAndTheStateStack)
{
    CastMemberImage* m = Grid();
    m->SetFrame(2, 1);
    EXPECT_EQ(m->GetFrame(), 2);
    EXPECT_EQ(m->GetRow(), 1);
    m->SetNewFrameOnly(2, 1);
    m->NextFrame();
    EXPECT_EQ(m->GetFrame(), 3);
    m->PrevFrame();
    EXPECT_EQ(m->GetFrame(), 2);
    m->MirrorHorizontal(true);
    EXPECT_TRUE(m->GetImage()->IsMirroredH());
    // Mirroring changes the picture and not the frame number that scripts and callers see.
    EXPECT_EQ(m->GetFrame(), 2);

    m->PushState(3);
    m->PushState(4);
    EXPECT_EQ(m->PopState(), 4);
    // The stack gives back the last state pushed. With 4 already taken, the state becomes 3; the
    // 200 passed here is not the state.
    m->PopChangeState(200);
    EXPECT_EQ(m->GetState(), 3);
    EXPECT_EQ(m->GetStateStackSize(), 0u);
    m->PopChangeState(-1); // empty: ignored
    EXPECT_EQ(m->GetState(), 3);
}

TEST_F(FrameTest, TheFrameAMemberShowsMarksAndRebuildsNothingAndResetFrameShowsItAgain)
{
    CastMemberImage* m = Grid(20, 20);
    m->SetDropShadow(2, 2, Color(0, 0, 0, 255), 128);
    m->SetFrame(3, 1);
    // Makes the shadow without painting, so there is something that a needless rebuild would
    // replace.
    m->CheckDropShadow();
    Canvas* shown = m->GetImage()->GetCanvas();
    SDL_Surface* shadow = shown->GetDropShadow();
    ASSERT_NE(shadow, nullptr);
    cast->ClearDirtyRects(true);

    m->SetFrame(3, 1);
    m->SetNewFrameOnly(3, 1);
    // Both ways of setting the frame are tried before the check, so neither may mark anything.
    EXPECT_TRUE(cast->GetDirtyRects().empty());
    EXPECT_EQ(m->GetImage()->GetCanvas()->GetDropShadow(), shadow);

    // Another frame, or only another row, is shown.
    for (const auto& [frame, row] : {std::pair{3, 0}, std::pair{4, 0}}) {
        // The first pair changes just the row from (3, 1), the second just the frame, so each part
        // is shown to count by itself.
        m->SetFrame(frame, row);
        EXPECT_FALSE(cast->GetDirtyRects().empty());
        EXPECT_EQ(m->GetFrame(), frame);
        EXPECT_EQ(m->GetRow(), row);
        cast->ClearDirtyRects(true);
    }
    // Selected again on purpose, the frame is painted again and its shadow made anew.
    m->CheckDropShadow();
    // The shadow has to exist here, or finding none after ResetFrame() would prove nothing.
    ASSERT_NE(m->GetImage()->GetCanvas()->GetDropShadow(), nullptr);
    m->ResetFrame();
    EXPECT_FALSE(cast->GetDirtyRects().empty());
    EXPECT_EQ(m->GetImage()->GetCanvas()->GetDropShadow(), nullptr);
    EXPECT_EQ(m->GetFrame(), 4);
}

TEST_F(FrameTest, KeyImagesStayLockedWhileShown)
{
    MakeIndex();
    {
        auto* m = new CastMemberImage(cast.get(), u"grid", 0, 0, 1, false);
        // The member holds one reference on its key for as long as it shows that image.
        EXPECT_EQ(ImageResources::ReferenceCount(u"grid"), 1);
        EXPECT_EQ(m->GetImageResourceKey(), u"grid");
        m->SetImageResource(u"solid");
        // The swap gives back the old key's reference and takes one on the new key, so the counts
        // change places.
        EXPECT_EQ(ImageResources::ReferenceCount(u"grid"), 0);
        EXPECT_EQ(ImageResources::ReferenceCount(u"solid"), 1);
        EXPECT_EQ(m->GetW(), 6);
        EXPECT_EQ(m->GetH(), 4);
    }
    // Destroying the cast destroys its members, and with them goes the last reference on "solid".
    cast.reset();
    EXPECT_EQ(ImageResources::ReferenceCount(u"solid"), 0);
    EXPECT_NE(ImageResources::Get(u"grid"), nullptr); // the index keeps its grid
}

} // namespace

namespace {

TEST_F(FrameTest, TheScriptRunsTheSameOverPreCutFrames)
{
    // The old Framework goes first, so that two do not exist side by side.
    app.reset();
    // The stream is a temporary, so the file is written and closed at the end of this statement,
    // before the new Framework is made.
    std::ofstream("game.cfg") << "[game]\nusenewsetframe=1\n";
    app = std::make_unique<Framework>();
    ScriptedImage* m = Start("frames.cfg");
    ASSERT_NE(m->GetFileResource(), nullptr);
    EXPECT_TRUE(m->GetFileResource()->IsPreCut());
    EXPECT_EQ(m->GetFrame(), 3);
    // The same times and frames as in the test over the uncut grid: frame 1 at 150, and frame 4
    // with the script finished at 320.
    StepTo(150);
    EXPECT_EQ(m->GetFrame(), 1);
    StepTo(320);
    EXPECT_EQ(m->States(), (std::vector<int>{0, 1, 2, 3, 999}));
    EXPECT_EQ(m->GetFrame(), 4);
    m->MirrorHorizontal(true);
    EXPECT_TRUE(m->GetImage()->IsMirroredH());
    // The hit test must also find its pixels in a frame that is both cut in advance and mirrored.
    EXPECT_TRUE(m->OnPixel(1, 1));
}

TEST_F(FrameTest, ContinueAnimationTakesUpANewScriptWithoutItsStartValues)
{
    ScriptedImage* m = Start("basic.cfg");
    Step(1);
    ConfigFile other(image_test::Script("loop.cfg"));
    Listener second;
    // Called at time 1 with state 5 and a delay of 10, so the state is due at 11. At 10 the member
    // must still be in state 0.
    m->ContinueAnimation(&other, &second, 5, 10);
    EXPECT_EQ(m->AnimConfig(), &other);
    StepTo(10);
    EXPECT_EQ(m->States(), std::vector<int>{0});
    Step(11);
    EXPECT_EQ(m->States(), (std::vector<int>{0, 5}));
    EXPECT_EQ(m->GetY(), 99); // loop.cfg's state 5
    EXPECT_EQ(m->GetAlpha(), 200); // basic.cfg's start value stays
    // The script and the second listener are locals that end with this test, ahead of TearDown,
    // while the member still refers to them.
    cast.reset(); // before the script goes
}

} // namespace
