// The ten special items, each through the texts of its scene, and the dove's flight path.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/search/CMagicShop_BlinkingCat.h"
#include "game/search/CMagicShop_FlyingDove.h"
#include "game/search/CMirrorToggleItem.h"
#include "game/search/CSimpleItemFactory.h"
#include "game/search/SearchTestSupport.h"
#include "graphics/Image.h"

using namespace search_test;

namespace {

class SpecialItemsTest : public SearchFixture {
protected:
    void SetUp() override
    {
        SearchFixture::SetUp();
        Open();
        WriteFile("cfg/animations/SearchScreen/attic/cat.cfg",
                  "[Defines]\nStateRedCurtain1stShowing=110\nStateRedCurtain2ndClick=120\nStateRedCurtainIsLast=130\n"
                  "StateBlueCurtain1stShowing=210\nStateBlueCurtain2ndClick=220\nStateBlueCurtainIsLast=230\n");
        std::string items;
        for (const char* id :
             {"item_124", "item_125", "item_079", "poodle", "item_007", "scarab", "rocket", "pig", "ollie", "daisy"})
            items += std::string("[") + id + "]\nanimation=cat.cfg\nclue=0\nevents=table\n";
        items += "[table]\nevent:ping=state:42\nevent:rocket_clicked=state:50\n";
        WriteFile("cfg/animations/SearchScreen/attic/specials.cfg", items);
        file = std::make_unique<ConfigFile>(u"cfg/animations/SearchScreen/attic/specials.cfg");
        other = new CastMember(screen->GetScreenCast(), 0, 0, 1);
    }
    void TearDown() override
    {
        file.reset();
        SearchFixture::TearDown();
    }
    template <class T = CSearchScreenItem>
    T* Special(const char16_t* name, const char16_t* id)
    {
        CSearchScreenItem* item =
            CSimpleItemFactory::MakeAnimatedItem(name, screen.get(), u"attic_fly", 300, 200, 100, id, file.get());
        EXPECT_NE(item, nullptr) << Narrow(name);
        T* typed = dynamic_cast<T*>(item);
        EXPECT_NE(typed, nullptr) << Narrow(name);
        return typed;
    }
    void Send(CastMember* sender, const std::u16string& text)
    {
        screen->GetScreenCast()->BroadcastToMembers(sender, text, BroadcastArgs{});
    }
    // A click in play, which raises the click count and tells the scene.
    void ClickItem(CSearchScreenItem* item)
    {
        screen->ChangeState(CSearchScreen::kStatePlay);
        item->Clicked(nullptr, 1);
    }

    std::unique_ptr<ConfigFile> file;
    CastMember* other = nullptr;
};

TEST_F(SpecialItemsTest, TheCatPlaysTheCurtainGame)
{
    auto* cat = Special<CMagicShop_BlinkingCat>(u"CMagicShop_BlinkingCat", u"item_124");
    // Its own first click before any second curtain click goes to the initial last state, 0.
    Send(cat, u"event:item_124_click_1");
    EXPECT_EQ(cat->GetState(), 0);
    // Blue first: its first showing; red second: the red curtain's second click.
    Send(other, u"event:item_117_clicked");
    EXPECT_EQ(cat->GetState(), 210);
    EXPECT_FALSE(cat->IsFirstShowingPending());
    EXPECT_TRUE(cat->IsCollectable());
    Send(other, u"event:item_121_clicked");
    EXPECT_EQ(cat->GetState(), 120);
    EXPECT_FALSE(cat->IsCollectable());
    EXPECT_EQ(cat->GetLastState(), 130);
    // The same texts from another member do nothing of the cat's own.
    Send(other, u"event:item_124_click_1");
    EXPECT_EQ(cat->GetState(), 120);
    Send(cat, u"event:item_124_click_1");
    EXPECT_EQ(cat->GetState(), 130);
    Send(cat, u"event:item_124_click_2");
    EXPECT_EQ(cat->GetState(), CSearchScreenItem::kCollectState);
    // And every text goes on to the table.
    Send(other, u"event:ping");
    EXPECT_EQ(cat->GetState(), 42);
}

TEST_F(SpecialItemsTest, TheDoveFliesFromItsOwnTextAndItsClickCollectsIt)
{
    screen->SetScreenActive(true);
    auto* dove = Special<CMagicShop_FlyingDove>(u"CMagicShop_FlyingDove", u"item_125");
    StepFor(100);
    EXPECT_EQ(dove->GetBaseY(), 200);
    Send(other, u"event:StartFlying");
    EXPECT_FALSE(dove->IsFlying());
    StepFor(500);
    EXPECT_EQ(dove->GetX(), 300);
    Send(dove, u"event:StartFlying");
    EXPECT_TRUE(dove->IsFlying());
    const unsigned start = dove->GetFlightStart();
    EXPECT_EQ(start, dove->GetCurTime());
    // Each frame follows the flight step from where the dove is.
    for (int i = 0; i < 20; ++i) {
        const int x = dove->GetX(), y = dove->GetY();
        Step();
        const auto step = CMagicShop_FlyingDove::FlightStep(dove->GetCurTime() - start, x, 200);
        EXPECT_EQ(dove->GetX(), step.moves ? step.x : x);
        EXPECT_EQ(dove->GetY(), step.moves ? step.y : y);
        if (step.moves) {
            EXPECT_EQ(dove->GetRow(), step.row);
        }
    }
    EXPECT_NE(dove->GetX(), 300);
    Send(dove, u"event:item_125_clicked");
    EXPECT_FALSE(dove->IsFlying());
    EXPECT_EQ(dove->GetState(), CSearchScreenItem::kCollectState);
    // Its own fixed texts do not reach the table; others do.
    Send(other, u"event:ping");
    EXPECT_EQ(dove->GetState(), 42);
}

TEST(DoveFlight, FollowsTheSineInSinglePrecision)
{
    struct Case {
        unsigned t;
        int x, baseY;
        bool moves;
        int newX, newY, row;
    } cases[] = {
        // At the start the target is x 379: three quarters of the way there from 300.
        {0, 300, 200, true, 359, 200, 0},
        {0, 379, 200, false, 379, 0, 0},
        {0, 378, 200, true, 379, 200, 0},
        // A quarter second in (phase 0.157) the target has moved on to the right.
        {250, 359, 200, true, 439, 190, 0},
        {2000, 800, 50, true, 818, 62, 0},
        // Six seconds in the sine has turned: flying left shows the second row.
        {6000, 100, 300, true, -23, 283, 1},
        // Far into the flight (the time is an unsigned difference).
        {4000000000u, 400, 100, true, 340, 106, 1},
    };
    for (const Case& c : cases) {
        const auto step = CMagicShop_FlyingDove::FlightStep(c.t, c.x, c.baseY);
        EXPECT_EQ(step.moves, c.moves) << c.t << " " << c.x;
        if (!c.moves)
            continue;
        EXPECT_EQ(step.x, c.newX) << c.t << " " << c.x;
        EXPECT_EQ(step.y, c.newY) << c.t << " " << c.x;
        EXPECT_EQ(step.row, c.row) << c.t << " " << c.x;
    }
}

TEST_F(SpecialItemsTest, TheFalconNeedsThreeClicks)
{
    CSearchScreenItem* falcon = Special(u"CMagicShop_Falcon", u"item_079");
    ClickItem(falcon);
    EXPECT_EQ(falcon->GetState(), 200);
    ClickItem(falcon);
    EXPECT_EQ(falcon->GetState(), 200);
    ClickItem(falcon);
    EXPECT_EQ(falcon->GetState(), CSearchScreenItem::kCollectState);
    Send(other, u"event:item_079_clicked");
    EXPECT_EQ(falcon->GetState(), CSearchScreenItem::kCollectState);
}

TEST_F(SpecialItemsTest, ThePoodleAnswersTheFalcon)
{
    CSearchScreenItem* poodle = Special(u"CMagicShop_Poodle", u"poodle");
    Send(other, u"event:FalconGone");
    EXPECT_EQ(poodle->GetState(), 100);
    Send(other, u"event:FalconGone");
    EXPECT_EQ(poodle->GetState(), 200);
    Send(nullptr, u"event:FalconGone");
    EXPECT_EQ(poodle->GetState(), 200);
    Send(other, u"event:item_079_removed");
    EXPECT_EQ(poodle->GetState(), 300);
    Send(other, u"event:item_078_clicked");
    EXPECT_EQ(poodle->GetState(), 1);
    Send(other, u"event:ping");
    EXPECT_EQ(poodle->GetState(), 42);
}

TEST_F(SpecialItemsTest, TheMuttGoesByItsClickCount)
{
    CSearchScreenItem* mutt = Special(u"CMagicShop_Mutt", u"item_007");
    // A poof before any click.
    Send(mutt, u"event:mutt_poofed");
    EXPECT_EQ(mutt->GetState(), 300);
    ClickItem(mutt);
    EXPECT_EQ(mutt->GetState(), 30);
    Send(mutt, u"event:mutt_poofed");
    EXPECT_EQ(mutt->GetState(), 20);
    Send(other, u"event:mutt_poofed");
    EXPECT_EQ(mutt->GetState(), 20);
    ClickItem(mutt);
    EXPECT_EQ(mutt->GetState(), 40);
    Send(mutt, u"event:mutt_poofed");
    EXPECT_EQ(mutt->GetState(), 300);
    ClickItem(mutt);
    EXPECT_EQ(mutt->GetState(), 400);
}

TEST_F(SpecialItemsTest, MirrorTogglesTurnThePictureOver)
{
    struct Case {
        const char16_t* name;
        const char16_t* id;
        const char16_t* text;
    } cases[] = {
        {u"COffsiteStorage_ScarabBehavior", u"scarab", u"event:flip_scarab"},
        {u"CWaterTreatment_OllieBehavior", u"ollie", u"event:flip_skateboard"},
        {u"CWaterTreatmentNight_DaisyBehavior", u"daisy", u"event:flip_skateboard"},
    };
    for (const Case& c : cases) {
        auto* item = Special<CMirrorToggleItem>(c.name, c.id);
        Send(other, c.text);
        EXPECT_TRUE(item->IsMirrored()) << Narrow(c.name);
        EXPECT_TRUE(item->GetImage()->IsMirroredH());
        Send(nullptr, c.text);
        EXPECT_FALSE(item->IsMirrored());
        EXPECT_FALSE(item->GetImage()->IsMirroredH());
        Send(other, u"event:ping");
        EXPECT_EQ(item->GetState(), 42);
        screen->GetScreenCast()->SafeDelete(item);
    }
}

TEST_F(SpecialItemsTest, TheRocketTakesNoInputAndIgnoresItsPartsClicks)
{
    CSearchScreenItem* rocket = Special(u"COldForestDay_RocketAndFireBehavior", u"rocket");
    EXPECT_FALSE(rocket->AllowInput());
    EXPECT_FALSE(rocket->AllowClicks());
    Send(other, u"event:rocket_clicked");
    Send(other, u"event:fire_clicked");
    EXPECT_EQ(rocket->GetState(), 0);
    Send(other, u"event:ping");
    EXPECT_EQ(rocket->GetState(), 42);
    Send(rocket, u"event:ready_for_collection");
    EXPECT_EQ(rocket->GetState(), CSearchScreenItem::kCollectState);
}

TEST_F(SpecialItemsTest, ThePigIsAPlainAnimatedItem)
{
    CSearchScreenItem* pig = Special(u"CFrenchRestaurant_PigPeekaboo", u"pig");
    EXPECT_TRUE(pig->AllowInput());
    Send(other, u"event:ping");
    EXPECT_EQ(pig->GetState(), 42);
    Send(pig, u"event:not_enable");
    EXPECT_FALSE(pig->IsCollectable());
    ClickItem(pig);
    EXPECT_EQ(pig->GetClickCount(), 0);
    Send(pig, u"event:ready_for_collection");
    EXPECT_EQ(pig->GetState(), CSearchScreenItem::kCollectState);
}

TEST_F(SpecialItemsTest, AnUnknownClassMakesNothing)
{
    EXPECT_EQ(CSimpleItemFactory::MakeAnimatedItem(u"CMagicShop_Unicorn", screen.get(), u"attic_fly", 0, 0, 1, u"x",
                                                   file.get()),
              nullptr);
    EXPECT_EQ(CSimpleItemFactory::MakeAnimatedItem(u"cmagicshop_falcon", screen.get(), u"attic_fly", 0, 0, 1, u"x",
                                                   file.get()),
              nullptr);
}

} // namespace

// Once an item is on its way out (a right click on the cat, then the red curtain clicked again
// while the cat flies to the van), no text may send it out of its take-away animation: its end is
// what takes the item out of the scene and counts the clue.
TEST_F(SpecialItemsTest, AnItemOnItsWayOutAnswersNoMoreTexts)
{
    struct Case {
        const char16_t* name;
        const char16_t* id;
        bool own;  // the text is one the item sends itself
        const char16_t* text;
    } cases[] = {
        {u"CMagicShop_BlinkingCat", u"item_124", false, u"event:item_121_clicked"},
        {u"CMagicShop_BlinkingCat", u"item_124", true, u"event:item_124_click_2"},
        {u"CMagicShop_Falcon", u"item_079", true, u"event:item_079_clicked"},
        {u"CMagicShop_Poodle", u"poodle", false, u"event:FalconGone"},
        {u"CMagicShop_Mutt", u"item_007", true, u"event:item_007_clicked"},
        {u"CMagicShop_FlyingDove", u"item_125", true, u"event:item_125_clicked"},
        {u"CFrenchRestaurant_PigPeekaboo", u"pig", false, u"event:ping"},
        {u"CFrenchRestaurant_PigPeekaboo", u"pig", true, u"event:ready_for_collection"},
    };
    // In play, so that the scene's clock runs.
    screen->LoadSearch(false);
    search.cached = screen.get();
    EnterUntilPlay();
    for (const Case& c : cases) {
        CSearchScreenItem* item = Special(c.name, c.id);
        Send(item, u"event:ready_for_collection");
        StepFor(32);
        ASSERT_TRUE(item->IsCollecting()) << Narrow(c.name);
        const int takeAway = item->GetState();
        Send(c.own ? static_cast<CastMember*>(item) : other, c.text);
        EXPECT_EQ(item->GetState(), takeAway) << Narrow(c.name) << " " << Narrow(c.text);
        Send(other, u"event:ping");
        EXPECT_EQ(item->GetState(), takeAway) << Narrow(c.name) << " then the table's text";
        // The take-away plays to its end.
        StepFor(500);
        EXPECT_EQ(item->GetState(), 999) << Narrow(c.name) << " " << Narrow(c.text);
        screen->GetScreenCast()->SafeDelete(item);
    }
}
