// The key-framed splash: its sprites and their start settings, the frames it shows and when, the
// commands of each key frame, the duplicate rule, the skip keys and the cases without animation.
#include "FlowTestSupport.h"

#include "core/Ticks.h"
#include "graphics/Image.h"
#include "shell/SpriteRunnerConfigFile.h"
#include "sprites/Cast.h"
#include "sprites/CastMemberImage.h"
#include "sprites/CastMemberText.h"

using namespace flow_test;

namespace {

class SplashPlayerTest : public FlowTest {
protected:
    // Frames until the splash has shown frame n (or stopped stepping).
    void RunToFrame(int n) {
        for (int i = 0; i < 2000 && script->GetCurFrame() < n && script->GetState() <= 3; ++i) Frame(16);
        ASSERT_EQ(script->GetCurFrame(), n);
    }
    CastMemberImage* Sprite(size_t i) { return script->GetSprites().at(i); }
};

TEST_F(SplashPlayerTest, OneSpritePerKeptEntryWithItsStartSettings) {
    Start();
    ASSERT_TRUE(RunUntil(2));
    ASSERT_TRUE(script->AnimationLoaded());
    // anim1 has no picture: anim2 is sprite 1.
    ASSERT_EQ(script->GetSprites().size(), 2u);
    CastMemberImage* first = Sprite(0);
    CastMemberImage* second = Sprite(1);
    EXPECT_EQ(first->GetID(), 100);
    EXPECT_EQ(second->GetID(), 101);
    EXPECT_EQ(first->GetName(), u"art/a.bmp");
    EXPECT_EQ(first->GetCast(), script->GetCast());
    EXPECT_EQ(first->GetX(), 10);
    EXPECT_EQ(first->GetY(), 20);
    EXPECT_EQ(second->GetPriority(), 4);
    EXPECT_FALSE(first->IsVisible());
    EXPECT_TRUE(second->IsVisible()); // 0.5 counts as visible
    EXPECT_FALSE(first->AllowInput());
    EXPECT_FALSE(first->AllowClicks());
    EXPECT_FALSE(first->GetLooping());
    EXPECT_TRUE(second->GetLooping());
    EXPECT_EQ(second->GetLoopTimes(), -1); // -5 loops for ever
    EXPECT_EQ(second->GetNumFrames(), 10);
    EXPECT_TRUE(second->GetImage()->IsMirroredH());
    EXPECT_FALSE(second->GetImage()->IsMirroredV());
    // The splash picture is the cast's background.
    EXPECT_EQ(script->GetCast()->GetBackground(), script->GetSplashBackground());
    EXPECT_TRUE(AnimatedAppScript::SplashRunning());
}

TEST_F(SplashPlayerTest, TheLaterOfTwoCompetingChangesWinsAndLeavesTheFile) {
    Start();
    ASSERT_TRUE(RunUntil(2));
    const auto& frames = script->GetKeyFrames();
    ASSERT_EQ(frames.count(3), 1u);
    ASSERT_EQ(frames.at(3).size(), 1u);
    EXPECT_EQ(frames.at(3)[0]->command, 1);
    EXPECT_EQ(frames.at(3)[0]->argument, u"200");
    EXPECT_FALSE(script->GetAnimConfig()->ValueExists(u"frame00003-00000", u"100"));
    EXPECT_TRUE(script->GetAnimConfig()->ValueExists(u"frame00003-00000", u"200"));
    // A repeat of the same change is registered once.
    script->AddKeyframeChange(3, 1, u"200", 0);
    EXPECT_EQ(frames.at(3).size(), 1u);
    // Another command or another sprite is a change of its own.
    script->AddKeyframeChange(3, 2, u"7", 0);
    script->AddKeyframeChange(3, 1, u"50", 1);
    EXPECT_EQ(frames.at(3).size(), 3u);
    script->DeleteKeyFrame(3);
    EXPECT_EQ(frames.count(3), 0u);
}

TEST_F(SplashPlayerTest, EachFrameAppliesItsCommandsOneEveryFrameMillis) {
    Start();
    ASSERT_TRUE(RunUntil(3));
    const unsigned firstStep = EnteredAt(3);
    RunToFrame(1);
    // fadein without an alpha: the sprite jumps to 0, shows and fades to 255.
    EXPECT_TRUE(Sprite(0)->IsVisible());
    EXPECT_TRUE(Sprite(0)->FadingIn());
    RunToFrame(2);
    EXPECT_GE(Ticks::Now() - firstStep, 100u);
    EXPECT_LT(Ticks::Now() - firstStep, 100u + 17);
    EXPECT_TRUE(Sprite(1)->IsMoving());
    RunToFrame(3);
    EXPECT_EQ(Sprite(0)->GetAlpha(), 200);
    RunToFrame(4);
    // The frame list 3, 99 on ten frames: 3, 9, and the sprite loops through it.
    ASSERT_EQ(Sprite(1)->GetSequenceLength(), 2);
    EXPECT_EQ(Sprite(1)->GetFrameSequence()[0], 3);
    EXPECT_EQ(Sprite(1)->GetFrameSequence()[1], 9);
    RunToFrame(5);
    ASSERT_NE(script->GetSubtitle(), nullptr);
    EXPECT_EQ(script->GetSubtitle()->GetText(), u"Every lost pet has someone waiting at home.");
    EXPECT_EQ(script->GetSubtitle()->GetCast(), script->GetCast());
    RunToFrame(7);
    EXPECT_EQ(script->GetLoadedSoundCount(), 1u); // one sound for both plays
    RunToFrame(8); // names sprite 9 of 2: skipped
    RunToFrame(18);
    EXPECT_TRUE(Sprite(0)->IsVisible());
    RunToFrame(19); // the last frame shown
    EXPECT_FALSE(Sprite(0)->IsVisible());
    RunToFrame(20); // held at the total; its "show" is never applied
    EXPECT_FALSE(Sprite(0)->IsVisible());
    const unsigned held = Ticks::Now();
    ASSERT_TRUE(RunUntil(4));
    EXPECT_GE(EnteredAt(4) - held, 500u - 16);
    ASSERT_TRUE(RunUntil(6));
    EXPECT_FALSE(AnimatedAppScript::SplashRunning());
    EXPECT_EQ(script->GetCurFrame(), 20);
}

TEST_F(SplashPlayerTest, TheSplashIsGoneWhenTheMenuComes) {
    Start();
    ASSERT_TRUE(RunUntil(3));
    RunToFrame(6);
    std::vector<CastMember*> before = script->GetCast()->GetCastMembers();
    ASSERT_TRUE(RunUntil(11));
    EXPECT_TRUE(script->GetSprites().empty());
    EXPECT_EQ(script->GetSubtitle(), nullptr);
    EXPECT_EQ(script->GetSplashBackground(), nullptr);
    EXPECT_EQ(script->GetKeyFrames().size(), 0u);
    for (CastMember* m : script->GetCast()->GetCastMembers())
        EXPECT_NE(m->GetName(), u"Subtitle");
}

TEST_F(SplashPlayerTest, SkipKeysWorkOnlyWhileTheSplashSteps) {
    Start();
    ASSERT_TRUE(RunUntil(1));
    EXPECT_FALSE(script->KeyUp(SDLK_SPACE, KMOD_NONE, u' ', true));
    ASSERT_TRUE(RunUntil(3));
    RunToFrame(2);
    EXPECT_FALSE(script->KeyUp(SDLK_a, KMOD_NONE, u'a', true));
    // Through the framework as a real key: the menu cast takes nothing, the script skips.
    app->OnKeyUp(SDLK_ESCAPE, KMOD_NONE, 27);
    EXPECT_EQ(script->GetState(), 5);
    const unsigned skipped = Ticks::Now();
    ASSERT_TRUE(RunUntil(6));
    EXPECT_LE(EnteredAt(6) - skipped, 3u * 16); // 5 after 10 ms, then 4 and 6 in the next two frames
    EXPECT_LT(script->GetCurFrame(), 5);
    EXPECT_FALSE(script->KeyUp(SDLK_RETURN, KMOD_NONE, 13, false));
    // A second arrival in state 4 hands over no second time.
    script->ChangeState(4);
    Run(100);
    EXPECT_EQ(script->GetState(), 4);
    EXPECT_EQ(Count(6), 1);
}

TEST_F(SplashPlayerTest, NoAnimationWhenTheBackgroundIsZeroOrTheFrameTimeIsNoTime) {
    for (const char* broken : {"background", "framemillis"}) {
        TearDown();
        SetUp();
        timeline.clear();
        SetKey("cfg/splashanim.cfg", "main", broken, "0");
        Start();
        ASSERT_TRUE(RunUntil(2)) << broken;
        EXPECT_FALSE(script->AnimationLoaded()) << broken;
        EXPECT_TRUE(script->GetSprites().empty()) << broken;
        EXPECT_TRUE(script->GetKeyFrames().empty()) << broken;
        const unsigned at2 = EnteredAt(2);
        ASSERT_TRUE(RunUntil(6)) << broken;
        EXPECT_FALSE(Entered(3)) << broken;
        EXPECT_GE(EnteredAt(4) - at2, 50u) << broken;
        EXPECT_LT(EnteredAt(4) - at2, 50u + 17) << broken;
        ASSERT_TRUE(RunUntil(11)) << broken;
    }
}

TEST_F(SplashPlayerTest, AFrameTimeAboveASecondShowsNoFrame) {
    SetKey("cfg/splashanim.cfg", "main", "framemillis", "1500");
    Start();
    ASSERT_TRUE(RunUntil(3));
    EXPECT_EQ(script->TotalFrames(), 0);
    EXPECT_EQ(script->GetCurFrame(), 0);
    EXPECT_FALSE(Sprite(0)->IsVisible());
    const unsigned at3 = EnteredAt(3);
    ASSERT_TRUE(RunUntil(4));
    EXPECT_EQ(Count(3), 1);
    EXPECT_GE(EnteredAt(4) - at3, 500u);
}

TEST_F(SplashPlayerTest, SpriteCommands) {
    Start();
    ASSERT_TRUE(RunUntil(2));
    CastMemberImage* s = Sprite(1);

    // 0: a fade-in jumps to 0 first unless an alpha is given.
    s->SetAlpha(128);
    script->ProcessSpriteCommand(s, 0, u"fadein,2000");
    EXPECT_EQ(s->GetAlpha(), 0);
    EXPECT_TRUE(s->FadingIn());
    s->SetAlpha(128);
    script->ProcessSpriteCommand(s, 0, u"fadein,2000,200");
    EXPECT_EQ(s->GetAlpha(), 128);
    EXPECT_TRUE(s->FadingIn());
    s->Hide();
    script->ProcessSpriteCommand(s, 0, u"fadeout");
    EXPECT_TRUE(s->IsVisible());
    EXPECT_EQ(s->GetAlpha(), 255);
    EXPECT_TRUE(s->FadingOut());
    script->ProcessSpriteCommand(s, 0, u"hide");
    EXPECT_FALSE(s->IsVisible());
    script->ProcessSpriteCommand(s, 0, u"show");
    EXPECT_TRUE(s->IsVisible());

    script->ProcessSpriteCommand(s, 1, u"77");
    EXPECT_EQ(s->GetAlpha(), 77);
    script->ProcessSpriteCommand(s, 2, u"9");
    EXPECT_EQ(s->GetPriority(), 9);
    // Too few values: nothing happens.
    script->ProcessSpriteCommand(s, 3, u"5,6");
    EXPECT_FALSE(s->IsMoving());
    script->ProcessSpriteCommand(s, 3, u"5,6,100");
    EXPECT_TRUE(s->IsMoving());
    script->ProcessSpriteCommand(s, 5, u"30,100");
    EXPECT_EQ(s->GetRotatingMills(), 100);
    Frame(100);
    Frame(100);
    EXPECT_NE(s->GetRotation(), 0.0f);
    script->ProcessSpriteCommand(s, 5, u"0,0");
    const float stopped = s->GetRotation();
    Frame(100);
    Frame(100);
    EXPECT_EQ(s->GetRotation(), stopped);
    script->ProcessSpriteCommand(s, 7, u"50,3");
    EXPECT_EQ(s->GetLoopTimes(), 3);
    script->ProcessSpriteCommand(s, 8, u"");
    EXPECT_FALSE(s->GetLooping());
    script->ProcessSpriteCommand(s, 8, u"12,-4,5");
    EXPECT_TRUE(s->GetLooping());
    ASSERT_EQ(s->GetSequenceLength(), 3);
    EXPECT_EQ(s->GetFrameSequence()[0], 9);
    EXPECT_EQ(s->GetFrameSequence()[1], 0);
    EXPECT_EQ(s->GetFrameSequence()[2], 5);
    script->ProcessSpriteCommand(s, 9, u"off");
    EXPECT_FALSE(s->GetImage()->IsMirroredH());
    script->ProcessSpriteCommand(s, 9, u"v");
    EXPECT_TRUE(s->GetImage()->IsMirroredV());
    script->ProcessSpriteCommand(s, 9, u"sideways");
    EXPECT_TRUE(s->GetImage()->IsMirroredV());
    for (int unknown : {11, 50, 92, 99, 1000}) script->ProcessSpriteCommand(s, unknown, u"1,2,3");

    // 95 sets a picture at once; 93 cross-fades to one.
    Image* before = script->GetSplashBackground();
    script->ProcessSpriteCommand(s, 95, u"art/menubg.bmp");
    EXPECT_NE(script->GetSplashBackground(), before);
    EXPECT_EQ(script->GetCast()->GetBackground(), script->GetSplashBackground());
    EXPECT_EQ(script->GetCast()->GetBackground()->GetCanvas()->GetW(), 800);
    script->ProcessSpriteCommand(s, 93, u"");
    EXPECT_NE(main->GetTransition(), nullptr);
    script->ProcessSpriteCommand(s, 93, u"art/menubg.bmp"); // replaces the one not yet begun
    Frame();
    EXPECT_TRUE(main->TransitionRunning());
    EXPECT_EQ(script->GetCast()->GetBackground(), script->GetSplashBackground());
}

TEST_F(SplashPlayerTest, WithoutASubtitleFontTheSubtitleCommandDoesNothing) {
    SetKey("cfg/splashanim.cfg", "subtitle", "fontsize", "0");
    Start();
    ASSERT_TRUE(RunUntil(2));
    EXPECT_EQ(script->GetAnimConfig()->GetSubtitleFont(), nullptr);
    script->ProcessSpriteCommand(Sprite(0), 96, u"Hello");
    script->ProcessSpriteCommand(Sprite(0), 96, u"Again");
    EXPECT_EQ(script->GetSubtitle(), nullptr);
}

} // namespace
