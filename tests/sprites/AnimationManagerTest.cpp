// The frame step: order of the step's parts, cast switching, queued and immediate input,
// nested-screen coordinates and the host wait, timers.
#include "ScreenTestSupport.h"

#include "core/ConfigFileGame.h"
#include "core/GameTime.h"
#include "sprites/Timer.h"
#include "sprites/TimerListener.h"

namespace {

// Drives an AnimationManager frame by frame and checks what each step delivers, paints and leaves
// behind. Script, timer listener and painted members append to one shared log, so the order of its
// entries is the order of the work. Mouse calls queue input that the following step hands out, so
// a test posts input, steps, then reads the log. Tests about dirty areas call DoIt and
// ProcessDirtyRects themselves, without drawing, because a full frame would empty the list they
// read. The nested-screen test steps an inner screen beside the outer one, with a host member
// tying the two together.
class LoggingCast : public Cast {
public:
    using Cast::Cast;
};

// Writes into the same log as the script and the members, which is what makes the timer's place in
// the step comparable with theirs.
class StepOrderTimer : public TimerListener {
public:
    explicit StepOrderTimer(std::vector<std::string>* log) : _log(log) {}
    void TimerTicked(int, unsigned, int) override { _log->push_back("timer"); }
    // Borrowed, not owned: the vector has to outlive the listener.
    std::vector<std::string>* _log;
};

using AnimationManagerTest = ScreenFixture;

// The members go in front first, yet "back animate" is expected first: painting follows priority,
// 20 before 5, and not the order of insertion.
TEST_F(AnimationManagerTest, StepRunsTimersScriptInputThenMembersBackToFront)
{
    RecordingScript script(manager->GetGameTime(), &log);
    manager->SetScript(&script);
    Cast* cast = manager->GetCast();
    new PaintMember(cast, 0, 0, 50, 50, 5, 255, 0, 0, &log, "front");
    new PaintMember(cast, 100, 100, 50, 50, 20, 0, 255, 0, &log, "back");
    StepOrderTimer listener(&log);
    Timer timer(manager->GetGameTime(), 1, manager.get(), &listener);
    // The long first value keeps the timer from ending during the test, so what it logs here is a
    // tick.
    timer.Start(100000, 1);
    Frame();               // the timer takes its start time
    manager->MouseDown(10, 10, 1);
    // Drops what the first frame logged, so that the comparison covers exactly one step.
    log.clear();
    Frame(5);

    // The press at 10,10 lies inside the front member (0 to 50) and outside the back one (from
    // 100), so one "down" entry appears. The script hears of the activity after the member has had
    // the press.
    const std::vector<std::string> expected = {"timer", "script", "front down 10,10", "activity 10,10",
                                               "back animate", "front animate"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(manager->GetFrameCount(), 2);
    // The script's own list of times is not touched by log.clear(), so it holds both frames and
    // index 1 is the second.
    ASSERT_EQ(script.times.size(), 2u);
    EXPECT_EQ(script.times[1], manager->GetCurTime());
    timer.Stop(true);
}

TEST_F(AnimationManagerTest, TwoQueuedClicksArriveInOrderEachFollowedByActivity)
{
    RecordingScript script(manager->GetGameTime(), &log);
    manager->SetScript(&script);
    new PaintMember(manager->GetCast(), 0, 0, 800, 600, 10, 1, 1, 1, &log, "m");
    manager->MouseDown(1, 2, 1);
    manager->MouseUp(1, 2, 1);
    manager->MouseDown(3, 4, 1);
    manager->MouseUp(3, 4, 1);
    // A single step empties the whole queue: all four events are delivered here, not one per
    // frame.
    Frame();
    std::vector<std::string> input;
    // Keeps presses and activity reports; painting entries such as "m animate" would only blur the
    // comparison.
    for (auto& l : log)
        if (l.find("down") != std::string::npos || l.find("activity") != std::string::npos)
            input.push_back(l);
    // Releases report activity too, so each position appears twice in the activity entries but
    // once as "down".
    const std::vector<std::string> expected = {"m down 1,2", "activity 1,2", "activity 1,2",
                                               "m down 3,4", "activity 3,4", "activity 3,4"};
    EXPECT_EQ(input, expected);
}

TEST_F(AnimationManagerTest, InputIsDroppedWithoutMasterInputOrFocus)
{
    RecordingScript script(manager->GetGameTime(), &log);
    manager->SetScript(&script);
    new PaintMember(manager->GetCast(), 0, 0, 800, 600, 10, 1, 1, 1, &log, "m");
    manager->SetMasterInput(false);
    // The call answers true even with master input off, so its result does not tell whether a
    // member will get the press.
    EXPECT_TRUE(manager->MouseDown(5, 5, 1));
    Frame();
    manager->SetMasterInput(true);
    framework->focus = false;
    manager->MouseDown(6, 6, 1);
    Frame();
    framework->focus = true;
    // A further frame with focus restored shows that the press at 6,6 was discarded and not merely
    // held back until the focus returned.
    Frame();
    for (auto& l : log)
        EXPECT_EQ(l.find("down"), std::string::npos) << l;
}

TEST_F(AnimationManagerTest, CastSwitchHappensAtTheNextStepAndDropsQueuedInput)
{
    Cast* first = manager->GetCast();
    Cast other(manager.get(), manager->GetFadeCanvas());
    new PaintMember(first, 0, 0, 800, 600, 10, 1, 1, 1, &log, "old");
    new PaintMember(&other, 0, 0, 800, 600, 10, 1, 1, 1, &log, "new");
    manager->MouseDown(5, 5, 1);
    // SetCast only notes the wish. GetCast still answers the first cast until the next step makes
    // the switch.
    manager->SetCast(&other);
    EXPECT_EQ(manager->GetCast(), first);
    Frame();
    EXPECT_EQ(manager->GetCast(), &other);
    for (auto& l : log) {
        EXPECT_EQ(l.find("down"), std::string::npos) << l;
        // Not even a painting entry of the old cast may appear: the switch comes before the
        // members are animated in that step.
        EXPECT_EQ(l.find("old"), std::string::npos) << l;
    }
    EXPECT_NE(std::find(log.begin(), log.end(), "new animate"), log.end());
    // The first cast has to be back, which takes another frame, before the local cast goes out of
    // scope; otherwise the screen would keep a pointer to a destroyed object.
    manager->SetCast(first);
    Frame();
    EXPECT_EQ(manager->GetCast(), first);
}

TEST_F(AnimationManagerTest, HoverAfterASecondOfStillnessEndsWithTheNextEvent)
{
    auto* m = new PaintMember(manager->GetCast(), 0, 0, 100, 100, 10, 1, 1, 1);
    manager->MouseMove(10, 10);
    Frame();
    // Stillness counts from the frame that handled the move: 999 ms are one too few, and the next
    // frame's 1 ms makes the full 1000.
    Frame(999);
    EXPECT_EQ(manager->GetCast()->GetHoverObj(), nullptr);
    Frame(1);
    EXPECT_EQ(manager->GetCast()->GetHoverObj(), m);
    // The new position lies outside the 100 x 100 member, so the hover object goes back to null
    // and not to another member.
    manager->MouseMove(500, 500);
    Frame();
    EXPECT_EQ(manager->GetCast()->GetHoverObj(), nullptr);
}

TEST_F(AnimationManagerTest, WarpForcesThePointerForTwoSteps)
{
    RecordingScript script(manager->GetGameTime(), &log);
    manager->SetScript(&script);
    manager->MouseWarped(100, 100);
    // One press per step, each at 7,8. The first two are reported at the warped position 100,100,
    // and the third is the first to keep its own coordinates.
    for (int i = 0; i < 3; ++i) {
        manager->MouseDown(7, 8, 1);
        Frame();
    }
    std::vector<std::string> activity;
    // Searching backwards from position 0 can match only at the start of the entry, so this is a
    // prefix test.
    for (auto& l : log)
        if (l.rfind("activity", 0) == 0)
            activity.push_back(l);
    const std::vector<std::string> expected = {"activity 100,100", "activity 100,100", "activity 7,8"};
    EXPECT_EQ(activity, expected);
}

TEST_F(AnimationManagerTest, KeysGoAtOnceToTheCastThenTheScriptAsSevenBits)
{
    RecordingScript script(manager->GetGameTime(), &log);
    manager->SetScript(&script);
    script.takeKeys = true;
    // No frame is run before the checks, since keys are passed on inside the call. Code 233 does
    // not fit in seven bits and reaches the script as 127, marked as not alphanumeric.
    EXPECT_TRUE(manager->KeyDown(SDLK_a, KMOD_NONE, 233));
    ASSERT_EQ(script.keys.size(), 1u);
    EXPECT_EQ(script.keys[0].c, 127);
    EXPECT_FALSE(script.keys[0].alpha);
    manager->SetScript(nullptr);
    // With the script gone and no member in the cast, nobody takes the key and the answer turns to
    // false.
    EXPECT_FALSE(manager->KeyDown(SDLK_a, KMOD_NONE, 'a'));
}

struct AlphaCase {
    Uint16 unicode;
    // An int because joining two SDLMod flags with | gives an int in C++; the test casts it back
    // for the call.
    int mod;
    bool alphanumeric;
};

class AlphaNumericTest : public ::testing::TestWithParam<AlphaCase> {};

TEST_P(AlphaNumericTest, Rule)
{
    const AlphaCase& c = GetParam();
    EXPECT_EQ(AnimationManager::AlphaNumeric(SDLK_UNKNOWN, static_cast<SDLMod>(c.mod), c.unicode), c.alphanumeric)
        << c.unicode << " mod " << c.mod;
}

// Shift turns '5' from true to false, with one shift key or both, but shift together with control
// leaves it true. Letters keep their answer under shift. Space and underscore count as
// alphanumeric, while '-' and 233 do not.
INSTANTIATE_TEST_SUITE_P(Keys, AlphaNumericTest,
                         ::testing::Values(AlphaCase{' ', 0, true}, AlphaCase{'_', KMOD_LSHIFT, true},
                                           AlphaCase{'A', KMOD_LSHIFT, true}, AlphaCase{'z', 0, true},
                                           AlphaCase{'5', 0, true}, AlphaCase{'5', KMOD_LSHIFT, false},
                                           AlphaCase{'5', KMOD_LSHIFT | KMOD_RSHIFT, false},
                                           AlphaCase{'5', KMOD_LSHIFT | KMOD_LCTRL, true},
                                           AlphaCase{'-', 0, false}, AlphaCase{233, 0, false}));

// 127 and 128 are the two sides of the limit: the first passes unchanged, the second is the lowest
// code that is folded to 127.
TEST(TranslateKeyTest, SevenBits)
{
    EXPECT_EQ(AnimationManager::TranslateKey('a'), u'a');
    EXPECT_EQ(AnimationManager::TranslateKey(127), 127);
    EXPECT_EQ(AnimationManager::TranslateKey(128), 127);
}

TEST_F(AnimationManagerTest, RepaintAllTwiceAddsOneFullRectangle)
{
    // Uses up the areas left from setting up, so that the one rectangle counted below comes from
    // RepaintAll.
    Frame();
    manager->RepaintAll();
    manager->RepaintAll();
    ASSERT_EQ(manager->GetPaintCanvas()->GetDirtyRects().size(), 1u);
    Rectangle* r = manager->GetPaintCanvas()->GetDirtyRects().front().get();
    EXPECT_EQ(*r, Rectangle(0, 0, 800, 600));
    Rectangle extra(10, 10, 5, 5);
    EXPECT_FALSE(manager->AddDirtyRect(&extra, false)); // refused while all is dirty
}

TEST_F(AnimationManagerTest, DirtyRectanglesMergeToAFixpoint)
{
    Frame();
    ASSERT_TRUE(manager->GetPaintCanvas()->GetDirtyRects().empty());
    // Three rectangles that only meet through the last one; then one apart.
    auto* a = new PaintMember(manager->GetCast(), 0, 0, 10, 10, 10, 1, 1, 1);
    auto* b = new PaintMember(manager->GetCast(), 100, 0, 10, 10, 11, 1, 1, 1);
    // Spans columns 10 to 100, touching the first member's right edge at 10 and the second's left
    // edge at 100. Sharing an edge is enough to merge, and all three become one area.
    auto* c = new PaintMember(manager->GetCast(), 10, 0, 90, 5, 12, 1, 1, 1);
    auto* d = new PaintMember(manager->GetCast(), 300, 300, 10, 10, 13, 1, 1, 1);
    (void)a; (void)b; (void)c; (void)d;
    Ticks::AdvanceFake(16);
    manager->DoIt();
    // Merging is called without rendering, so the list can still be read afterwards.
    manager->ProcessDirtyRects(false);
    auto& rects = manager->GetPaintCanvas()->GetDirtyRects();
    ASSERT_EQ(rects.size(), 2u);
    // The union is a bounding box: it is 10 high throughout, although the connecting member is
    // only 5 high.
    EXPECT_EQ(*rects.front(), Rectangle(0, 0, 110, 10));
    EXPECT_EQ(*rects.back(), Rectangle(300, 300, 10, 10));
}

TEST_F(AnimationManagerTest, DirtyRectanglesWidenToEvenColumnsWithinTheCanvas)
{
    // A nested screen of odd width, so that the right edge has to stop at the canvas.
    SDL_Surface* odd = SDL_CreateRGBSurface(SDL_SWSURFACE, 101, 60, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    AnimationManager screen(framework.get(), odd, false, false);
    screen.DoIt();
    // A first round of step and render clears the starting areas, leaving only those of the
    // members added next.
    screen.Render();
    new PaintMember(screen.GetCast(), 3, 0, 7, 10, 10, 1, 1, 1);    // 3..10 -> 2..10
    new PaintMember(screen.GetCast(), 20, 20, 5, 5, 11, 1, 1, 1);   // 20..25 -> 20..26
    new PaintMember(screen.GetCast(), 41, 40, 8, 5, 12, 1, 1, 1);   // 41..49 -> 40..50
    new PaintMember(screen.GetCast(), 100, 50, 1, 5, 13, 1, 1, 1);  // the last column stays one wide
    Ticks::AdvanceFake(16);
    screen.DoIt();
    screen.ProcessDirtyRects(false);
    std::vector<Rectangle> got;
    for (auto& r : screen.GetDirtyRects())
        got.push_back(*r);
    // Left edges round down and right edges up, so 41..49 becomes 40..50 with width 10. For the
    // last one 100..101 would round to 102, beyond the 101 columns, so its width stays 1. Rows are
    // not rounded.
    const std::vector<Rectangle> expected = {Rectangle(2, 0, 8, 10), Rectangle(20, 20, 6, 5),
                                             Rectangle(40, 40, 10, 5), Rectangle(100, 50, 1, 5)};
    EXPECT_EQ(got, expected);

    // Widening may make areas meet: they are merged afterwards.
    screen.Render();
    new PaintMember(screen.GetCast(), 60, 0, 5, 5, 14, 1, 1, 1);    // 60..65 -> 60..66
    // The two areas start with a gap between 65 and 67. Widening moves both edges to 66, where
    // they touch, hence the single area from 60 to 72.
    new PaintMember(screen.GetCast(), 67, 0, 5, 5, 15, 1, 1, 1);    // 67..72 -> 66..72
    Ticks::AdvanceFake(16);
    screen.DoIt();
    screen.ProcessDirtyRects(false);
    ASSERT_EQ(screen.GetDirtyRects().size(), 1u);
    EXPECT_EQ(*screen.GetDirtyRects().front(), Rectangle(60, 0, 12, 5));
}

TEST_F(AnimationManagerTest, WindowRepaintsAnAreaOnceEvenWhenDoubleBufferingIsAllowed)
{
    framework->GetGameConfig()->_allowDoubleBuffered = true;
    // The setting is changed first because the buffering is chosen when the mode is set.
    manager->SetScreenModeNow(); // a window again, with double buffering allowed in high detail
    ASSERT_FALSE(manager->IsFullScreen());
    ASSERT_TRUE(manager->GetDoubleBuffered());
    // The screen paints straight onto its own surface here, with no separate canvas in between.
    ASSERT_EQ(manager->GetPaintCanvas(), manager.get());
    auto* m = new PaintMember(manager->GetCast(), 100, 100, 40, 40, 10, 255, 0, 0);
    Frame();
    m->Move(200, 100);
    Frame();
    // No back buffer flips: nothing is carried into the next frame.
    EXPECT_TRUE(manager->GetCast()->GetDirtyRects().empty());
    Ticks::AdvanceFake(16);
    manager->DoIt();
    manager->ProcessDirtyRects(false);
    // Nothing moved in this step, so any area left would be a repeat of the previous frame's.
    EXPECT_TRUE(manager->GetDirtyRects().empty());
}

TEST_F(AnimationManagerTest, PaintAllRepaintsEveryFrame)
{
    framework->GetGameConfig()->_paintAll = 1;
    Frame();
    Frame();
    // An ordinary frame ends with nothing dirty; with the setting on, the whole screen is marked
    // again once the frame is over.
    EXPECT_TRUE(manager->AllDirty());
    framework->GetGameConfig()->_paintAll = 0;
    Frame();
    EXPECT_FALSE(manager->AllDirty());
}

TEST_F(AnimationManagerTest, TimersDetachOnePerStep)
{
    TimerListener quiet;
    Timer a(manager->GetGameTime(), 1, manager.get(), &quiet);
    Timer b(manager->GetGameTime(), 2, manager.get(), &quiet);
    a.Start(10, 1000);
    b.Start(10, 1000);
    // The timers take their start time in this frame, so the 50 ms of the next one count in full
    // against their 10.
    Frame();
    Frame(50); // both expire in this step
    EXPECT_TRUE(a.CanDetach());
    EXPECT_TRUE(b.CanDetach());
    Frame();
    // Both were ready together, but a step detaches one of them: the first started goes now, the
    // other a frame later.
    EXPECT_FALSE(a.CanDetach());
    EXPECT_TRUE(b.CanDetach());
    Frame();
    EXPECT_FALSE(b.CanDetach());
}

TEST_F(AnimationManagerTest, ATimerOutlivingItsScreenNeitherCallsBackNorReadsItsClock)
{
    TimerListener quiet;
    Timer timer(manager->GetGameTime(), 1, manager.get(), &quiet);
    timer.Start(1000, 100);
    Frame();
    // The framework's pointer is cleared before the screen is destroyed, so that nothing reaches
    // the dead screen through it.
    framework->_animationManager = nullptr;
    manager.reset();
    timer.Stop(false); // would reach the destroyed screen's clock and timer list
    EXPECT_FALSE(timer.Started());
}

// ---------------------------------------------------------------- nested screens

class HostMember : public PaintMember, public SceneRenderedListener {
public:
    using PaintMember::PaintMember;
    void SceneRendered() override { ++rendered; }
    // Counts finished renders of the inner screen.
    int rendered = 0;
};

TEST_F(AnimationManagerTest, NestedScreenWaitsForItsHostAndTranslatesThroughIt)
{
    auto* host = new HostMember(manager->GetCast(), 100, 50, 400, 300, 10, 1, 1, 1);
    // At half size one outer pixel stands for two inner ones, which gives the doubled numbers in
    // the translation checks below.
    host->SetScale(0.5f, 0.5f);
    SDL_Surface* inner = SDL_CreateRGBSurface(SDL_SWSURFACE, 800, 600, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    AnimationManager nested(framework.get(), inner, false, false);
    nested.SetHostMember(host);
    nested.SetX(100);
    nested.SetY(50);
    EXPECT_EQ(nested.GetCast()->GetName(), std::u16string(u"SecondaryGameCast"));

    // The inner screen is asked to run before each outer frame and refuses four times. DoIt and
    // Render do nothing meanwhile: the frame count and the host's notices both stay at 0 until
    // four outer frames have passed.
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(nested.AllowedToRun()) << i;
        nested.DoIt();
        nested.Render();
        Frame();
    }
    EXPECT_EQ(nested.GetFrameCount(), 0);
    EXPECT_EQ(host->rendered, 0);
    EXPECT_TRUE(nested.AllowedToRun());
    nested.DoIt();
    nested.Render();
    EXPECT_EQ(nested.GetFrameCount(), 1);
    EXPECT_EQ(host->rendered, 1);

    // Taken from the host instead of written as 100 and 50, so the checks hold wherever scaling
    // puts its corner.
    const int sx = host->GetScaledX(), sy = host->GetScaledY();
    EXPECT_EQ(nested.TranslateX(sx + 50), 100);
    EXPECT_EQ(nested.TranslateY(sy + 20), 40);
    // A screen without a host leaves coordinates as they are.
    EXPECT_EQ(manager->TranslateX(123), 123);

    // Input arrives in screen coordinates and reaches the inner cast in its own.
    new PaintMember(nested.GetCast(), 0, 0, 800, 600, 10, 1, 1, 1, &log, "inner");
    nested.MouseDown(sx + 10, sy + 10, 1);
    nested.DoIt();
    // 10 outer pixels from the host's corner, divided by the scale 0.5, arrive as 20.
    EXPECT_NE(std::find(log.begin(), log.end(), "inner down 20,20"), log.end());
    EXPECT_EQ(nested.GetLastMouseX(), 20);
    EXPECT_TRUE(nested.GetCast()->InputTaken(Cast::IN_MOUSE_DOWN));
}

} // namespace

TEST_F(AnimationManagerTest, TheFrameworkAnswersThePaintCanvasFormat)
{
    ASSERT_NE(manager->GetPaintCanvas(), nullptr);
    // Compares pointers: the answer must be the paint canvas's own format object, not an equal
    // copy.
    EXPECT_EQ(framework->GetSWPixelFormat(), manager->GetPaintCanvas()->GetSurface()->format);
    // Only the framework's link is cut; the fixture still holds the screen. The answer is then
    // null.
    framework->_animationManager = nullptr;
    EXPECT_EQ(framework->GetSWPixelFormat(), nullptr);
}
