// Behaviour events: the action texts, the events table, the built-in texts a member sends
// itself, the click and removal texts of the scene, and the layering requests.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "game/search/BehaviorEventAction.h"
#include "game/search/CSearchScreenAnimation.h"
#include "game/search/CSearchScreenItem.h"
#include "game/search/SearchTestSupport.h"
#include "graphics/Image.h"

using namespace search_test;

namespace {

// Hears every text of its cast, with its sender.
class Recorder : public CastMember {
public:
    // A member without size, there just to listen. Its name and identity keep its own sends out of
    // Texts.
    explicit Recorder(Cast* cast) : CastMember(cast, 0, 0, 1) { SetName(u"recorder"); }
    void OnBroadcast(CastMember* sender, const std::u16string& text, const BroadcastArgs&) override
    {
        heard.push_back({sender, Narrow(text)});
    }
    // The sender is null for texts that a test sends without one, so check it before use.
    struct Heard {
        CastMember* sender;
        std::string text;
    };
    std::vector<Heard> heard;
    // What the members of the scene said (the tests' own texts left out).
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> out;
        for (const auto& h : heard)
            if (h.sender && h.sender != this && h.sender->GetName() != u"test")
                out.push_back(h.text);
        return out;
    }
};

// One text with the kind, state and delay expected after parsing it.
struct ParseCase {
    const char16_t* text;
    int kind;
    int state;
    int delay;
};

// Kind 1 is a numbered state, kind 2 a named one and 0 a text that is not a state action. Empty
// parts between colons are skipped, so "state::300:::20" reads as 300 with delay 20. Delays below
// 1 become 1. A number may have trailing letters, "12abc" giving 12, and a huge one is held at
// INT_MAX, but "-5" counts as a name. The word "state" must be in lower case.
TEST(BehaviorEventAction, ParsesStateActions)
{
    const ParseCase cases[] = {
        {u"state:300", 1, 300, 1},
        {u"state:300:0", 1, 300, 1},
        {u"state:300:500", 1, 300, 500},
        {u"state::300:::20", 1, 300, 20},
        {u"state:12abc", 1, 12, 1},
        {u"state:200:-4", 1, 200, 1},
        {u"state:99999999999999", 1, INT_MAX, 1},
        {u"state:-5", 2, 0, 1},
        {u"state:Wave:30", 2, 0, 30},
        {u"state", 0, 0, 0},
        {u"State:3", 0, 0, 0},
        {u"go:3", 0, 0, 0},
        {u"", 0, 0, 0},
    };
    for (const ParseCase& c : cases) {
        BehaviorEventAction action;
        action.Parse(c.text);
        EXPECT_EQ(action.GetKind(), c.kind) << Narrow(c.text);
        EXPECT_EQ(action.GetStateNumber(), c.state) << Narrow(c.text);
        EXPECT_EQ(action.GetDelay(), c.delay) << Narrow(c.text);
    }
    BehaviorEventAction named;
    named.Parse(u"state:Wave:30");
    BehaviorEventAction copy(named);
    EXPECT_EQ(copy.GetTokens(), (std::vector<std::u16string>{u"state", u"Wave", u"30"}));
    EXPECT_EQ(copy.GetDelay(), 30);
}

// Works on items placed by hand in an open screen, with texts sent straight through its cast, so
// most tests need no clicks and no frames.
class BehaviorEventsTest : public SearchFixture {
protected:
    void SetUp() override
    {
        SearchFixture::SetUp();
        Open();
        // "thing" has no id and goes by its section name, while "other" is given one. The entries
        // for "looped" and "event:enable" are there on purpose: states 77 and 88 reveal when a
        // built-in text reached the table instead of being handled by the member itself.
        WriteFile("cfg/animations/SearchScreen/attic/events.cfg",
                  "[thing]\nanimation=fly.cfg\nevents=thing_events\n"
                  "[thing_events]\nevent:bell=state:300\nevent:named=state:Buzz:40\nevent:unnamed=state:Nope\n"
                  "looped=state:77\nevent:enable=state:88\nevent:thing_looped_1=state:55\n"
                  "[other]\nid=other_id\nanimation=fly.cfg\nevents=other_events\nUseHitRectangle=1\n"
                  "[other_events]\nevent:bell=state:400\n"
                  "[plain]\nclue=0\n"
                  "[clicker]\nanimation=fly.cfg\nclue=0\n");
        items = std::make_unique<ConfigFile>(u"cfg/animations/SearchScreen/attic/events.cfg");
        cast = screen->GetScreenCast();
        recorder = new Recorder(cast);
    }
    void TearDown() override
    {
        items.reset();
        SearchFixture::TearDown();
    }
    // The new item joins the screen's cast, which owns it. The section picks the entry in the
    // shared description.
    CSearchScreenItem* Animated(const char16_t* section, int x = 300, int y = 200, int priority = 100)
    {
        return new CSearchScreenItem(screen.get(), u"attic_fly", x, y, priority, section, items.get());
    }
    // Delivers at once and with any sender, null included, so a test can pose as the member itself
    // or as another one.
    void Send(CastMember* sender, const std::u16string& text)
    {
        cast->BroadcastToMembers(sender, text, BroadcastArgs{});
    }

    std::unique_ptr<ConfigFile> items;
    Cast* cast = nullptr;
    Recorder* recorder = nullptr;
};

TEST_F(BehaviorEventsTest, TheTableMapsEventTextsToStateChanges)
{
    CSearchScreenItem* thing = Animated(u"thing");
    CSearchScreenItem* other = Animated(u"other");
    EXPECT_EQ(thing->GetElementId(), u"thing");
    EXPECT_EQ(other->GetElementId(), u"other_id");
    EXPECT_EQ(thing->GetEvents().size(), 6u);
    // Both tables hold the text: both react, whoever sent it.
    Send(recorder, u"event:bell");
    EXPECT_EQ(thing->GetState(), 300);
    EXPECT_EQ(other->GetState(), 400);
    // Named states come from the animation's Defines; an unknown name gives -999.
    Send(nullptr, u"event:named");
    EXPECT_EQ(thing->GetState(), 10);
    Send(nullptr, u"event:unnamed");
    EXPECT_EQ(thing->GetState(), -999);
    // Texts nobody's table holds change nothing.
    Send(nullptr, u"event:else");
    EXPECT_EQ(thing->GetState(), -999);
    EXPECT_EQ(other->GetState(), 400);
}

TEST_F(BehaviorEventsTest, ANamedStateWaitsItsDelay)
{
    screen->SetScreenActive(true);
    CSearchScreenItem* thing = Animated(u"thing");
    StepFor(100); // a nested screen waits for a few frames of its host first
    Send(nullptr, u"event:named");
    // The delay is 40. After 30 the state has been asked for but not yet taken up; after 30 + 16 =
    // 46 it has. GetPrevState shows this, while GetState already changes when the text arrives.
    Step(30);
    EXPECT_NE(thing->GetPrevState(), 10);
    Step(16);
    EXPECT_EQ(thing->GetPrevState(), 10);
    // State 10 of fly.cfg broadcasts.
    EXPECT_EQ(recorder->Texts().back(), "event:fly_buzzed");
    EXPECT_EQ(recorder->heard.back().sender, thing);
}

TEST_F(BehaviorEventsTest, BuiltInTextsCountOnlyFromTheMemberItself)
{
    CSearchScreenItem* thing = Animated(u"thing");
    CSearchScreenItem* other = Animated(u"other");
    // "looped" from itself: counted and told as "<id>_looped_<n>", never the table.
    Send(thing, u"looped");
    EXPECT_EQ(thing->GetLoopCount(), 1);
    EXPECT_EQ(recorder->Texts(), (std::vector<std::string>{"looped", "event:thing_looped_1"}));
    EXPECT_EQ(thing->GetState(), 55);
    // From another member: only the table hears it.
    Send(other, u"looped");
    // The count stays at 1, and this time the table's 77 is taken.
    EXPECT_EQ(thing->GetLoopCount(), 1);
    EXPECT_EQ(thing->GetState(), 77);
    // Collectability from itself only; from another member it reaches the table.
    thing->SetCollectable(false);
    Send(other, u"event:enable");
    // State 88 with the flag unchanged shows that the text went to the table alone.
    EXPECT_FALSE(thing->IsCollectable());
    EXPECT_EQ(thing->GetState(), 88);
    Send(thing, u"event:enable");
    EXPECT_TRUE(thing->IsCollectable());
    Send(thing, u"event:not_enable");
    EXPECT_FALSE(thing->IsCollectable());
    // Ready for collection: state 1001.
    Send(thing, u"event:ready_for_collection");
    EXPECT_EQ(thing->GetState(), CSearchScreenItem::kCollectState);
    Send(thing, u"event:ready_for_collection");
    // The other item heard the same texts and did not react, as it was not their sender.
    EXPECT_EQ(other->GetState(), 0);
    // Mirroring.
    Send(thing, u"mirror_horizontal:1");
    EXPECT_TRUE(thing->GetImage()->IsMirroredH());
    // Sent by the other item, so this one must not turn.
    Send(other, u"mirror_vertical:1");
    EXPECT_FALSE(thing->GetImage()->IsMirroredV());
    Send(thing, u"mirror_vertical:1");
    EXPECT_TRUE(thing->GetImage()->IsMirroredV());
    Send(thing, u"mirror_horizontal:0");
    EXPECT_FALSE(thing->GetImage()->IsMirroredH());
}

TEST_F(BehaviorEventsTest, APriorityTextPlacesTheMemberAndAppliesAtOnce)
{
    CSearchScreenItem* thing = Animated(u"thing", 300, 200, 100);
    CSearchScreenItem* other = Animated(u"other", 300, 200, 500);
    screen->SetLayerPriority(u"wall", 700);
    // Higher numbers lie further back, so "below" the wall at 700 gives 701. The last word,
    // "above", has no id after it and is ignored.
    Send(thing, u"priority:below:wall:above");
    EXPECT_EQ(thing->GetPriority(), 701);
    EXPECT_EQ(screen->GetLayerPriority(u"thing"), 701);
    // The first text also recorded 701 for "thing", so "above" it gives 700. The unknown word
    // "sideways" is passed over together with its id.
    Send(other, u"priority:above:thing:sideways:wall");
    EXPECT_EQ(other->GetPriority(), 700);
    // Unknown ids (no recorded priority) are skipped.
    Send(thing, u"priority:above:nowhere");
    EXPECT_EQ(thing->GetPriority(), 701);
    // "show" changes nothing and reaches the table.
    Send(thing, u"show:other_id:0");
    EXPECT_TRUE(other->IsVisible());
}

TEST_F(BehaviorEventsTest, LayeringRunsExactlyFourPasses)
{
    // A chain of five, each asked to lie in front of the next; the last one stands at 100.
    std::vector<CSearchScreenItem*> chain;
    WriteFile("cfg/animations/SearchScreen/attic/chain.cfg",
              "[m0]\nabove=m1\n[m1]\nabove=m2\n[m2]\nabove=m3\n[m3]\nabove=m4\n[m4]\n");
    ConfigFile chainItems(u"cfg/animations/SearchScreen/attic/chain.cfg");
    for (int i = 0; i < 5; ++i)
        chain.push_back(new CSearchScreenItem(screen.get(), u"attic_fly", 300, 200, 1000 + i,
                                              Wide("m" + std::to_string(i)), &chainItems));
    // At first only "m4" has a recorded priority to refer to, so the first pass can place just
    // "m3", at 100 - 1 = 99. Each further pass reaches one member more.
    screen->SetLayerPriority(u"m4", 100);
    screen->ApplyLayering();
    // Four passes carry the chain four steps from its end: 99, 98, 97, 96.
    EXPECT_EQ(chain[3]->GetPriority(), 99);
    EXPECT_EQ(chain[2]->GetPriority(), 98);
    EXPECT_EQ(chain[1]->GetPriority(), 97);
    EXPECT_EQ(chain[0]->GetPriority(), 96);
    // Requests are gone after applying.
    screen->SetLayerPriority(u"m4", 50);
    screen->ApplyLayering();
    // If the request were still there, "m3" would now have moved to 49.
    EXPECT_EQ(chain[3]->GetPriority(), 99);
}

TEST_F(BehaviorEventsTest, ALongerChainStopsWhereFourPassesLeaveIt)
{
    // Each pass carries the chain one step further from its end; a sixth member needs a fifth.
    WriteFile("cfg/animations/SearchScreen/attic/chain.cfg",
              "[m0]\nabove=m1\n[m1]\nabove=m2\n[m2]\nabove=m3\n[m3]\nabove=m4\n[m4]\nabove=m5\n[m5]\n");
    ConfigFile chainItems(u"cfg/animations/SearchScreen/attic/chain.cfg");
    std::vector<CSearchScreenItem*> chain;
    for (int i = 0; i < 6; ++i)
        chain.push_back(new CSearchScreenItem(screen.get(), u"attic_fly", 300, 200, 1000 + i,
                                              Wide("m" + std::to_string(i)), &chainItems));
    screen->SetLayerPriority(u"m5", 100);
    screen->ApplyLayering();
    EXPECT_EQ(chain[4]->GetPriority(), 99);
    EXPECT_EQ(chain[1]->GetPriority(), 96);
    // The four passes placed "m4" to "m1" at 99 down to 96. The first member was not reached and
    // keeps the 1000 it was made with.
    EXPECT_EQ(chain[0]->GetPriority(), 1000);
}

// The order of the three texts of a click is part of the check: clue, numbered click, plain click.
// The clue is 0 in the description but is told as 1, so it counts from 1 in texts.
TEST_F(BehaviorEventsTest, AClickTellsTheSceneInOrderAndOnlyPlainItemsCollectThemselves)
{
    CSearchScreenItem* clicker = Animated(u"clicker");
    // Made from a still picture instead of an animation. That is the difference tested below:
    // clicking it starts the collecting, while the animated item just tells the scene.
    auto* plain = new CSearchScreenItem(screen.get(), new Image(u"images/fly.bmp", nullptr), 400, 200, 100, u"plain",
                                        items.get());
    // Outside play nothing happens.
    clicker->Clicked(nullptr, 1);
    EXPECT_TRUE(recorder->heard.empty());
    screen->ChangeState(CSearchScreen::kStatePlay);
    for (int i = 0; i < 3; ++i)
        clicker->Clicked(nullptr, 1);
    const std::vector<std::string> texts = recorder->Texts();
    // Three clicks with three texts each. The check is fatal because the last three are cut out
    // next, and their "click_3" shows that the counter went up.
    ASSERT_EQ(texts.size(), 9u);
    const std::vector<std::string> third(texts.end() - 3, texts.end());
    EXPECT_EQ(third,
              (std::vector<std::string>{"event:clue_1_clicked", "event:clicker_click_3", "event:clicker_clicked"}));
    for (const auto& h : recorder->heard)
        EXPECT_EQ(h.sender, clicker);
    EXPECT_EQ(clicker->GetClickCount(), 3);
    EXPECT_NE(clicker->GetState(), CSearchScreenItem::kCollectState);
    plain->Clicked(nullptr, 1);
    EXPECT_EQ(plain->GetState(), CSearchScreenItem::kCollectState);
    // A member that is not collectable takes no press at all.
    plain->SetCollectable(false);
    EXPECT_FALSE(plain->OnPixel(plain->GetX() + 2, plain->GetY() + 2));
    plain->SetCollectable(true);
    EXPECT_TRUE(plain->OnPixel(plain->GetX() + 2, plain->GetY() + 2));
}

// Both items use the same picture at the same place, and only "other" asks for the rectangle. It
// is 10 x 10 from (300, 200), so 309 is the last column inside and 310 is already outside.
TEST_F(BehaviorEventsTest, TheHitRectangleCoversTheWholePicture)
{
    CSearchScreenItem* other = Animated(u"other", 300, 200);
    CSearchScreenItem* thing = Animated(u"thing", 300, 200);
    // The keyed corner pixel takes no press, unless the item uses its rectangle.
    EXPECT_FALSE(thing->OnPixel(300, 200));
    EXPECT_TRUE(other->OnPixel(300, 200));
    EXPECT_TRUE(other->OnPixel(309, 209));
    EXPECT_FALSE(other->OnPixel(310, 209));
}

TEST_F(BehaviorEventsTest, CollectingTellsTheSceneWhatWasRemoved)
{
    // The screen from SetUp is replaced by a freshly made one. The cast and recorder kept by the
    // fixture belong to the old screen, so a new recorder is made and Send, which goes through the
    // old cast, is not used.
    screen.reset();
    Make();
    recorder = new Recorder(screen->GetScreenCast());
    EnterAndPlay();
    Click(ScreenX(kRing), ScreenY(kRing));
    StepFor(400);
    std::vector<std::string> removed;
    for (const auto& h : recorder->heard) {
        if (h.text.find("removed") != std::string::npos) {
            removed.push_back(h.text);
            // Removal is told by the screen, unlike the click texts, which come from the item.
            EXPECT_EQ(h.sender, screen.get());
        }
    }
    EXPECT_EQ(removed, (std::vector<std::string>{"event:clue_1_removed", "event:item_001_removed"}));
}

// Refusing input does not cut it off from texts: the decoration uses the same table as the item,
// so "event:bell" takes it from state 0 to 300.
TEST_F(BehaviorEventsTest, ADecorationTakesNoInputAndRunsItsAnimation)
{
    screen->SetScreenActive(true);
    auto* fly = new CSearchScreenAnimation(screen.get(), u"attic_fly", 300, 200, 100, u"thing", items.get());
    EXPECT_EQ(fly->GetName(), u"Search.Anim:{id:thing}");
    EXPECT_FALSE(fly->AllowInput());
    EXPECT_EQ(fly->GetState(), 0);
    Send(recorder, u"event:bell");
    EXPECT_EQ(fly->GetState(), 300);
}

} // namespace
