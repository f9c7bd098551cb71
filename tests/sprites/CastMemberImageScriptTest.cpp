// Animation scripts run frame by frame on a driven game clock: start values and variants,
// "not given" keys, state scheduling, loops, the state stack, defines, cues and the end cue.
#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "ImageMemberTestSupport.h"
#include "core/ConfigFileGame.h"
#include "graphics/ImageResource.h"
#include "sprites/ButtonListener.h"
#include "sprites/CueNumbers.h"
#include "sprites/Receiver.h"

using namespace image_test;

namespace {

class AnimScriptTest : public ImageFixture {};

std::string Slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST_F(AnimScriptTest, StartValuesGlideCuePointBroadcastAndDone)
{
    auto* sibling = new Sibling(cast.get());
    ScriptedImage* m = Start("basic.cfg");
    EXPECT_EQ(m->GetAnimName(), u"Basic");
    EXPECT_EQ(m->GetNumber(), 7);
    EXPECT_EQ(m->GetX(), 15); // Move + MoveRel
    EXPECT_EQ(m->GetY(), 25);
    EXPECT_EQ(m->GetAlpha(), 200);
    EXPECT_EQ(m->GetPriority(), 3);
    EXPECT_TRUE(m->entered.empty());

    Step(1); // StartDelay 1: state 0, the glide starts
    ASSERT_EQ(m->States(), std::vector<int>{0});
    StepTo(51);
    EXPECT_NEAR(m->GetX(), 65, 1);
    EXPECT_NEAR(m->GetY(), 75, 1);
    StepTo(101);
    EXPECT_EQ(m->GetX(), 115);
    EXPECT_EQ(m->GetY(), 125);
    StepTo(110);
    ASSERT_GE(m->entered.size(), 2u);
    EXPECT_EQ(m->entered[1].state, 1); // the glide's cue moved the script on
    const unsigned t1 = m->entered[1].time;
    EXPECT_LE(t1, 103u);
    EXPECT_EQ(m->GetAlpha(), 100);

    StepTo(t1 + 49);
    EXPECT_EQ(m->States().back(), 1);
    Step(t1 + 50);
    EXPECT_EQ(m->States().back(), 5);
    EXPECT_EQ(listener.Count(CUE_ANIMATION_DONE, true), 1);
    EXPECT_EQ(listener.heard.back().value, 42);
    EXPECT_EQ(listener.Count(CUE_ANIMATION_DONE), 0);
    ASSERT_EQ(sibling->messages.size(), 2u);
    EXPECT_EQ(sibling->messages[0], u"first");
    EXPECT_EQ(sibling->messages[1], u"100% sure"); // plain text, no formatting
    EXPECT_EQ(sibling->senders[0], m);

    Step(t1 + 51); // Done=0 still ends the script
    EXPECT_EQ(m->States().back(), 999);
    ASSERT_EQ(listener.Count(CUE_ANIMATION_DONE), 1);
    EXPECT_EQ(listener.heard.back().value, 7);
    EXPECT_EQ(listener.heard.back().member, m);
    EXPECT_TRUE(cast->Contains(m)); // neither RemoveOnDone nor DeleteOnDone
}

TEST_F(AnimScriptTest, VariantsOverrideInitKeyByKey)
{
    struct Case { int variant; int x, y; float sx, sy; };
    const Case cases[] = {
        {2, 105, 105, 1.0f, 1.0f}, // Move from Init2, MoveRel from Init
        {3, 15, 25, 2.0f, 2.0f},   // Scale beats ScaleX and ScaleY
        {9, 15, 25, 1.0f, 1.0f},   // no section Init9: Init alone
        {0, 15, 25, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant);
        ScriptedImage* m = Start("basic.cfg", c.variant);
        EXPECT_EQ(m->GetX(), c.x);
        EXPECT_EQ(m->GetY(), c.y);
        EXPECT_FLOAT_EQ(m->GetScaleX(), c.sx);
        EXPECT_FLOAT_EQ(m->GetScaleY(), c.sy);
        EXPECT_EQ(m->GetAlpha(), 200);
        EXPECT_EQ(m->GetNumber(), 7);
    }
}

TEST_F(AnimScriptTest, OnlyAVariantFallsBackThroughTheLookupChain)
{
    // The own [globals] section is consulted while a globals file is loaded.
    std::filesystem::create_directories("cfg");
    std::ofstream("cfg/globals.cfg") << "[globals]\nUnused=1\n";
    ConfigFile::LoadGlobals();
    ScriptedImage* plain = Start("globals.cfg", 0);
    EXPECT_EQ(plain->GetAlpha(), 255); // Init lacks the key: its default, no lookup
    ScriptedImage* variant = Start("globals.cfg", 2);
    EXPECT_EQ(variant->GetX(), 1);
    EXPECT_EQ(variant->GetAlpha(), 50); // Init2 lacks it: Init, then [globals]
    cast.reset();
    ConfigFile::DeleteGlobalConfigs();
}

TEST_F(AnimScriptTest, KeysNotGivenDoNothing)
{
    ScriptedImage* m = Start("notgiven.cfg");
    EXPECT_EQ(m->GetX(), -989); // no Move: -999 plus MoveRel
    EXPECT_EQ(m->GetY(), -994);
    EXPECT_EQ(m->GetAnimName(), u"CastMember Animation");
    StepTo(4);
    EXPECT_TRUE(m->entered.empty()); // StartDelay 5
    Step(5);
    ASSERT_EQ(m->States(), std::vector<int>{0});
    StepTo(300);
    EXPECT_EQ(m->States(), std::vector<int>{0}); // ChangeState with one number schedules nothing
    EXPECT_EQ(m->GetState(), 0);
    EXPECT_FLOAT_EQ(m->GetScaleX(), 1.0f);
    EXPECT_EQ(m->GetAlpha(), 255);
    EXPECT_FALSE(m->Fading());
    EXPECT_EQ(m->GetFrameSequenceString(), u"None");
    EXPECT_EQ(m->GetStateStackSize(), 0u);
    EXPECT_EQ(m->GetSoundCueState(), CastMemberImage::kNotSet);
}

TEST_F(AnimScriptTest, NoFirstStateRunsWhenNoneIsAsked)
{
    ScriptedImage* none = Start("firstnone.cfg", 0);          // FirstState=-1
    ScriptedImage* zeroDelay = Start("firstnone.cfg", 1);     // StartDelay=0
    ScriptedImage* noStart = Start("basic.cfg", 0, true);     // noStart
    StepTo(200);
    EXPECT_TRUE(none->entered.empty());
    EXPECT_EQ(none->GetX(), 0);
    EXPECT_TRUE(zeroDelay->entered.empty());
    EXPECT_EQ(zeroDelay->GetState(), 2); // recorded, never run
    EXPECT_TRUE(noStart->entered.empty());
    EXPECT_EQ(noStart->GetX(), 15);
}

TEST_F(AnimScriptTest, LoopStateRepeatsThenMovesOn)
{
    ScriptedImage* m = Start("loop.cfg");
    StepTo(400);
    EXPECT_EQ(m->States(), (std::vector<int>{0, 4, 4, 4, 5}));
    EXPECT_EQ(m->EnteredAt(4, 0), 201u);
    EXPECT_EQ(m->EnteredAt(4, 1), 251u);
    EXPECT_EQ(m->EnteredAt(4, 2), 301u);
    EXPECT_EQ(m->EnteredAt(5), 351u);
    EXPECT_EQ(m->GetX(), 0);
    EXPECT_EQ(m->GetY(), 99);
}

TEST_F(AnimScriptTest, PushedStatesPopInReverseAndAnEmptyStackIsIgnored)
{
    ScriptedImage* m = Start("stack.cfg");
    StepTo(600);
    EXPECT_EQ(m->States(), (std::vector<int>{0, 1, 4, 3, 7}));
    EXPECT_EQ(m->EnteredAt(4), 12u);  // PopChangeState=-1: 1 ms
    EXPECT_EQ(m->EnteredAt(3), 212u); // PopChangeState=200
    EXPECT_EQ(m->GetState(), 7);      // popping the empty stack changed nothing
    EXPECT_EQ(m->PopState(), CastMemberImage::kNotSet);
}

TEST_F(AnimScriptTest, DefinesFollowTheStatesAndTheFileIsNeverRewritten)
{
    std::filesystem::copy_file(orvex_test::DataPath("anim/defines.cfg"), "defines.cfg");
    const std::string before = Slurp("defines.cfg");
    auto* m = new ScriptedImage(u"defines.cfg", nullptr, &listener, nullptr);
    m->SetCast(cast.get());
    m->StartAnimation(0);
    Step(1);
    EXPECT_EQ(m->GetX(), 10); // Init wrote Target=10
    StepTo(11);
    EXPECT_EQ(m->GetX(), 70);
    EXPECT_EQ(m->GetY(), 1);
    StepTo(21);
    EXPECT_EQ(m->GetX(), 70);
    EXPECT_EQ(m->GetY(), 2);
    EXPECT_EQ(m->AnimConfig()->Find(u"Defines", u"Target").Text(), u"70");
    cast.reset(); // deletes the member and its script
    EXPECT_EQ(Slurp("defines.cfg"), before);
}

TEST_F(AnimScriptTest, TheLastSchedulingHandlerWins)
{
    ScriptedImage* m = Start("winners.cfg");
    StepTo(700);
    EXPECT_EQ(m->States(), (std::vector<int>{0, 999}));
    EXPECT_EQ(listener.Count(CUE_ANIMATION_DONE), 1);
}

TEST_F(AnimScriptTest, ScalingAndFadingCuesAdvanceTheScript)
{
    ScriptedImage* m = Start("scale.cfg");
    StepTo(251);
    EXPECT_NEAR(m->GetScaleX(), 1.25f, 0.01f);
    StepTo(501);
    EXPECT_FLOAT_EQ(m->GetScaleX(), 1.5f);
    StepTo(503);
    ASSERT_EQ(m->States(), (std::vector<int>{0, 1}));
    EXPECT_FLOAT_EQ(m->GetScaleX(), 2.0f); // ScaleX alone: ScaleY kept
    EXPECT_FLOAT_EQ(m->GetScaleY(), 1.5f);
    StepTo(700);
    ASSERT_EQ(m->States(), (std::vector<int>{0, 1, 2, 999}));
    EXPECT_EQ(m->GetAlpha(), 0);
    EXPECT_FLOAT_EQ(m->GetRotation(), 30.0f);
    EXPECT_FLOAT_EQ(m->GetScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(m->GetScaleY(), 1.0f);
    EXPECT_EQ(listener.Count(CUE_ANIMATION_DONE), 1);
}

TEST_F(AnimScriptTest, TextMembersIgnoreFrameKeys)
{
    ScriptedImage* m = Start("text.cfg");
    EXPECT_EQ(m->GetScriptText(), u"Hello");
    EXPECT_EQ(m->GetImage(), nullptr);
    StepTo(30);
    EXPECT_EQ(m->States(), (std::vector<int>{0, 1}));
    EXPECT_EQ(m->EnteredAt(1), 11u); // no cycle cue came in between
    EXPECT_FALSE(m->IsCycling());
}

TEST_F(AnimScriptTest, DeleteOnDoneSendsTheEndCueAndTheCastDeletesTheMember)
{
    bool deleted = false;
    ScriptedImage* m = Start("done.cfg");
    m->deletedFlag = &deleted;
    EXPECT_TRUE(m->GetRemoveOnDone());
    EXPECT_TRUE(m->GetDeleteOnDone());
    Step(1);
    Step(2);
    EXPECT_TRUE(deleted);
    ASSERT_EQ(listener.Count(CUE_ANIMATION_DONE), 1);
    EXPECT_EQ(listener.heard.back().value, 3);
    EXPECT_EQ(listener.deleted, 1);
    EXPECT_EQ(cast->Size(), 0);
}

// Every number of a hostile script is clamped where it becomes an int: the script runs to its
// end without undefined behaviour (the sanitizer build checks float-to-int casts too), within
// the bounds of grids and sequences, and with the values read as the nearest int.
TEST_F(AnimScriptTest, AHostileScriptRunsWithItsNumbersClamped)
{
    app->GetGameConfig()->_useNewSetFrame = 1; // pre-cut frames: the grid's array is sized
    for (int variant : {0, 1}) {
        SCOPED_TRACE(variant == 0 ? "an 8 x 2 grid" : "a 65536 x 65537 grid");
        ScriptedImage* m = Start("hostile.cfg", variant);
        EXPECT_EQ(m->GetNumber(), INT_MAX);
        ASSERT_NE(m->GetFileResource(), nullptr);
        EXPECT_EQ(m->GetFileResource()->IsUsable(), variant == 0); // the wrapping grid is refused
        EXPECT_EQ(m->GetFrame(), 0); // frame 99999999999 falls back to 0
        EXPECT_EQ(m->GetAlpha(), 255);
        const unsigned start = now;
        Canvas screen(SDL_CreateRGBSurface(SDL_SWSURFACE, 200, 200, 32, 0xFF0000, 0xFF00, 0xFF, 0));
        for (unsigned t = start + 1; t <= start + 40; ++t) {
            Step(t);
            m->Paint(&screen, nullptr);
        }
        EXPECT_EQ(m->States(), (std::vector<int>{0, 1, 2, 3, 999}));
        EXPECT_LE(m->GetSequenceLength(), ImageResource::kMaxFrames);
        EXPECT_EQ(m->GetPriority(), INT_MAX);
        cast->SafeDelete(m);
        Step(now + 1);
    }
}

TEST_F(AnimScriptTest, TraceWritesTheValuesRead)
{
    ScriptedImage* m = Start("trace.cfg");
    Step(1);
    EXPECT_EQ(m->GetAlpha(), 128);
    Debug::DebugFlush();
    const std::string log = Slurp("debug.txt");
    EXPECT_NE(log.find("ANIMATION TRACE: Name:Tracer, Number:      5, Section:  State0, Setting:          Alpha, Value:128"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("Setting:           Move, Value:3, 4"), std::string::npos);
    EXPECT_EQ(log.find("Setting:           Hide"), std::string::npos); // -999 is not traced
}

} // namespace

namespace {

TEST_F(AnimScriptTest, DebugStopsOnlyLogAndTraceCanBeSwitchedOffByAState)
{
    std::ofstream("stops.cfg") << "[Init]\nName=Stopper\nBreak=1\nTrace=1\nMove=0,0\n"
                                  "[State0]\nBreak=1\nTrace=0\nAlpha=77\nChangeNextState=5\n"
                                  "[State1]\nMove=1,1\n";
    auto* m = new ScriptedImage(u"stops.cfg", nullptr, &listener, nullptr);
    m->SetCast(cast.get());
    m->StartAnimation(0);
    EXPECT_TRUE(m->GetTrace());
    StepTo(10);
    EXPECT_EQ(m->States(), (std::vector<int>{0, 1})); // the stops never interrupt
    EXPECT_FALSE(m->GetTrace());
    Debug::DebugFlush();
    const std::string log = Slurp("debug.txt");
    EXPECT_NE(log.find("ANIMATION BREAK: Name:Stopper"), std::string::npos);
    EXPECT_NE(log.find("reached State0"), std::string::npos);
    EXPECT_EQ(log.find("Setting:          Alpha"), std::string::npos); // traced no more
}

class Target : public Receiver {};

TEST_F(AnimScriptTest, ClicksAndDrops)
{
    class Clicks : public ButtonListener {
    public:
        void ButtonClicked(int id, int button) override { got.push_back({id, button}); }
        std::vector<std::pair<int, int>> got;
    } clicks;
    auto* m = new ScriptedImage(cast.get(), nullptr, 0, 0, 1, false);
    m->SetID(12);
    m->SetButtonListener(&clicks);
    EXPECT_TRUE(m->AllowInput());
    EXPECT_TRUE(m->AllowClicks());
    EXPECT_FALSE(m->Clicked(nullptr, 1));
    ASSERT_EQ(clicks.got.size(), 1u);
    EXPECT_EQ(clicks.got[0], std::make_pair(12, 1));

    Target target;
    EXPECT_TRUE(m->Dragged(&target));
    EXPECT_EQ(m->GetReceiver(), &target);
    m->MoveBackOnNoReceiver(true);
    EXPECT_FALSE(m->Dragged(nullptr)); // it moves back
    m->MoveBackOnNoReceiver(false);
    EXPECT_TRUE(m->Dragged(nullptr));
}

} // namespace
