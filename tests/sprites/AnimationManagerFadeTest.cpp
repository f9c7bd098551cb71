// Screen fades with their cues, refusal during a transition, the cross-fade and pause.
#include "ScreenTestSupport.h"

#include "graphics/Image.h"
#include "sprites/ScreenTransitionCrossFade.h"

namespace {

using AnimationManagerFadeTest = ScreenFixture;

// When the alpha already equals the target, the cue comes from inside the call and no frame is
// needed. The order of calls shows the cue types: 7 for a fade in, 9 for a fade to a value
// between, 8 for a fade out.
TEST_F(AnimationManagerFadeTest, FadeAtItsTargetCuesAtOnce)
{
    RecordingFadeCues cues;
    EXPECT_TRUE(manager->FadeIn(500, &cues));
    EXPECT_EQ(cues.cues, std::vector<int>{7});
    EXPECT_FALSE(manager->FadingIn());
    manager->SetMasterAlpha(128);
    EXPECT_TRUE(manager->FadeTo(128, 500, &cues));
    EXPECT_EQ(cues.cues, (std::vector<int>{7, 9}));
    manager->SetMasterAlpha(0);
    EXPECT_TRUE(manager->FadeOut(500, &cues));
    EXPECT_EQ(cues.cues, (std::vector<int>{7, 9, 8}));
}

TEST_F(AnimationManagerFadeTest, FadesRunOnGameTimeAndCueAtTheEnd)
{
    RecordingFadeCues cues;
    // Runs one frame first so that the fade starts from a current game time.
    Frame();
    ASSERT_TRUE(manager->FadeTo(128, 1000, &cues));
    Frame(500);
    // Halfway through, half of the distance 255 - 128 = 127 is gone, about 63, which leaves about
    // 192. The tolerance of 1 allows for rounding.
    EXPECT_NEAR(manager->GetMasterAlpha(), 255 - 63, 1);
    EXPECT_NEAR(manager->GetFadePercentage(), 0.5f, 0.01f);
    EXPECT_EQ(manager->GetCast()->GetFadeAlpha(), manager->GetMasterAlpha());
    EXPECT_TRUE(cues.cues.empty());
    // This brings the fade to 999 of its 1000 ms, and the single millisecond after it must both
    // reach the target and send the cue.
    Frame(499);
    EXPECT_TRUE(cues.cues.empty());
    Frame(1);
    EXPECT_EQ(manager->GetMasterAlpha(), 128);
    EXPECT_EQ(cues.cues, std::vector<int>{9});

    ASSERT_TRUE(manager->FadeOut(200, &cues));
    // Runs past the 200 ms of the fade, so the alpha has to stop at 0 and not go beyond it.
    Frame(300);
    EXPECT_EQ(manager->GetMasterAlpha(), 0);
    ASSERT_TRUE(manager->FadeIn(0, &cues)); // a zero duration ends on the next step
    EXPECT_TRUE(manager->FadingIn());
    Frame(1);
    EXPECT_EQ(manager->GetMasterAlpha(), 255);
    EXPECT_EQ(cues.cues, (std::vector<int>{9, 8, 7}));
    EXPECT_FALSE(manager->GetCast()->FadeActive());
}

// The manager must have closed the finished fade before it calls the listener. If it cleared its
// fade state after the cue, the fade in started from there would be lost.
TEST_F(AnimationManagerFadeTest, ListenerMayStartTheNextFadeFromItsCue)
{
    struct Chain : CueListener {
        AnimationManager* m = nullptr;
        std::vector<int> cues;
        void Cue(CastMember*, int type, int) override
        {
            cues.push_back(type);
            if (type == 8)
                m->FadeIn(100, this);
        }
    } chain;
    chain.m = manager.get();
    Frame();
    manager->FadeOut(100, &chain);
    // The fade out ends within this frame, its cue 8 starts the fade in, and the new fade must
    // still be running when the frame is over.
    Frame(150);
    EXPECT_TRUE(manager->FadingIn());
    Frame(150);
    EXPECT_EQ(chain.cues, (std::vector<int>{8, 7}));
}

TEST_F(AnimationManagerFadeTest, TransitionRefusesUnforcedFadesAndCrossFadesToTheNextPicture)
{
    RecordingFadeCues cues, other;
    Frame();
    auto* nextCanvas = new Canvas(800, 600, nullptr);
    nextCanvas->Clear(Color(0, 0, 255, 255));
    auto* next = new Image(nextCanvas);
    next->ForceCanvasDelete();
    ScreenTransitionCrossFade transition(manager.get(), next, 400, &cues);
    transition.Start();
    // Refusal begins with Start, before any frame has run. A refused fade returns false and sends
    // its listener no cue.
    EXPECT_FALSE(manager->FadeIn(100, &other));
    EXPECT_FALSE(manager->FadeOut(100, &other));
    EXPECT_TRUE(other.cues.empty());
    // The last argument forces the fade past the refusal. The alpha is already 255, so it cues at
    // once, and a fade to full alpha reports type 7 like a fade in.
    EXPECT_TRUE(manager->FadeTo(255, 100, &other, true));
    EXPECT_EQ(other.cues, std::vector<int>{7});

    Frame(); // the transition begins riding a forced fade-out
    EXPECT_TRUE(manager->FadingOut());
    EXPECT_TRUE(manager->TransitionRunning());
    EXPECT_EQ(manager->GetCast()->GetBackground(), next);
    Frame(200);
    EXPECT_FALSE(manager->FadeIn(100, &other));
    // The 200 and 250 ms add up to 450, past the 400 ms of the transition. Its own listener gets a
    // single cue 8, the alpha is back at 255 and the manager has let go of the transition, so
    // unforced fades are accepted again.
    Frame(250);
    EXPECT_EQ(cues.cues, std::vector<int>{8});
    EXPECT_EQ(manager->GetMasterAlpha(), 255);
    EXPECT_EQ(manager->GetTransition(), nullptr);
    EXPECT_TRUE(manager->FadeIn(100, &other));
    Frame();
    Frame();
    // The screen shows the next picture.
    SDL_Surface* s = manager->GetSurface();
    Uint8 r, g, b;
    // Reads the centre pixel of the 800 by 600 screen. Dividing the pitch by 4 turns bytes into
    // pixels and holds for 32-bit surfaces only.
    SDL_GetRGB(static_cast<Uint32*>(s->pixels)[300 * (s->pitch / 4) + 400], s->format, &r, &g, &b);
    EXPECT_EQ(b, 255);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(cues.cues.size(), 1u);
}

// An image whose deletion is seen.
class WatchedImage : public Image {
public:
    // The flag belongs to the test and must outlive the image, because the destructor writes
    // through the pointer.
    WatchedImage(Canvas* canvas, bool* gone) : Image(canvas), _gone(gone) {}
    ~WatchedImage() override { *_gone = true; }

private:
    bool* _gone;
};

// The previous background goes with the transition only when DeletePrevBackgroundImage asked
// for it; otherwise its owner keeps it and may delete it itself.
TEST_F(AnimationManagerFadeTest, TheTransitionDeletesThePreviousBackgroundOnlyWhenAsked)
{
    for (const bool asked : {false, true}) {
        SCOPED_TRACE(asked ? "asked" : "not asked");
        // These canvases live on the stack, so ForceCanvasDelete is not called on the images that
        // use them.
        Canvas oldCanvas(800, 600, nullptr), nextCanvas(800, 600, nullptr);
        bool oldGone = false, nextGone = false;
        auto* previous = new WatchedImage(&oldCanvas, &oldGone);
        manager->GetCast()->SetBackground(previous);
        Frame();
        auto* next = new WatchedImage(&nextCanvas, &nextGone);
        ScreenTransitionCrossFade transition(manager.get(), next, 100, nullptr);
        if (asked)
            transition.DeletePrevBackgroundImage();
        transition.Start();
        Frame(); // the transition begins: the next picture becomes the background
        EXPECT_EQ(manager->GetCast()->GetBackground(), next);
        // The old picture goes when the transition begins, not when it ends.
        EXPECT_EQ(oldGone, asked);
        // Deleted while the transition is still running, so from here on the transition must not
        // touch the old picture.
        if (!asked)
            delete previous; // its owner's to delete
        Frame(150);
        EXPECT_EQ(manager->GetTransition(), nullptr);
        // The next picture stays the background after the transition. It is deleted here, before
        // its canvas and flag go out of scope at the end of the pass.
        manager->GetCast()->DeleteBackground();
        EXPECT_TRUE(nextGone);
    }
}

TEST_F(AnimationManagerFadeTest, PauseShiftsMemberTimesAndTheScriptButNotTheClock)
{
    RecordingScript script(manager->GetGameTime(), &log);
    manager->SetScript(&script);
    struct TimeCues : CueListener {
        std::vector<int> cues;
        void Cue(CastMember*, int type, int) override { cues.push_back(type); }
    } cues;
    auto* m = new PaintMember(manager->GetCast(), 0, 0, 10, 10, 10, 1, 1, 1);
    Frame();
    m->SetCueListener(&cues);
    // The time counts from the current game time, so without a pause the cue would come at start +
    // 1000.
    m->SetTimeCue(1000);
    const unsigned start = manager->GetCurTime();
    // The first argument switches the pause and the second records whether the pause button caused
    // it. Repeating the same pause state below leaves the button flag as it was.
    manager->PauseMode(true, true);
    EXPECT_TRUE(manager->PauseMode());
    EXPECT_TRUE(manager->PauseButtonPressed());
    Frame(3000);
    EXPECT_EQ(manager->GetCurTime(), start + 3000); // the clock keeps running
    EXPECT_EQ(manager->GetElapsedTimePaused(), 3000u);
    manager->PauseMode(true, false); // no change: nothing happens
    EXPECT_TRUE(manager->PauseButtonPressed());
    manager->PauseMode(false, false);
    EXPECT_FALSE(manager->PauseButtonPressed());
    // Leaving the pause hands its length to the script once and resets the paused time to zero.
    EXPECT_EQ(script.adjusted, std::vector<unsigned>{3000});
    EXPECT_EQ(manager->GetElapsedTimePaused(), 0u);
    // The cue has moved from start + 1000 to start + 4000. This frame reaches start + 3990 and the
    // next one start + 4010, so the cue falls between them.
    Frame(990);
    EXPECT_TRUE(cues.cues.empty()); // 3000 ms later than without the pause
    Frame(20);
    EXPECT_EQ(cues.cues, std::vector<int>{2});
}

} // namespace
