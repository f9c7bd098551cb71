// The scene build over the attic: elements and their build order, plain and selection items,
// props, decorations, registration (clue names, clue lines, pets), layering, replays, and the
// paths of a location.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>

#include "core/Debug.h"
#include "core/FileLimits.h"

#include "game/search/CMClueText.h"
#include "game/search/CMagicShop_Falcon.h"
#include "game/search/CSearchConfigFile.h"
#include "game/search/CSearchScreenAnimation.h"
#include "game/search/CSearchScreenItem.h"
#include "game/search/SearchTestSupport.h"

using namespace search_test;

namespace {

class SearchSceneBuildTest : public SearchFixture {};

// Replaces `from` by `to` in a file of the scene the fixture wrote.
void Edit(const std::string& path, const std::string& from, const std::string& to)
{
    std::string text = ReadFile(path);
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    WriteConfig(path, text);
}

const std::string kAttic = "cfg/animations/SearchScreen/attic/";

// Positions at the edge of the int range stay there when the screen's offset is added (the
// sum overflowed and wrapped to the other end): a prop, a plain item and an animation. Members
// keep 16-bit positions, so the saturated sum shows as its low half.
TEST_F(SearchSceneBuildTest, PositionsAtTheIntLimitStayThereWithTheOffset)
{
    Edit(kAttic + "layout.cfg", "pos=20,150", "pos=2147483647,2147483647");
    Edit(kAttic + "layout.cfg", "pos=40,20", "pos=2147483647,-2147483648");
    Edit(kAttic + "items.cfg", "pos=220,80", "pos=2147483647,80");
    Make();
    const int edge = static_cast<short>(INT_MAX);
    ASSERT_GE(screen->GetProps().size(), 2u);
    EXPECT_EQ(screen->GetProps()[1]->GetX(), edge);
    EXPECT_EQ(screen->GetProps()[1]->GetY(), edge);
    EXPECT_EQ(Item("item_001")->GetX(), edge);
    EXPECT_EQ(Item("item_001")->GetY(), static_cast<short>(INT_MIN));
    ASSERT_EQ(screen->GetAnimations().size(), 1u);
    EXPECT_EQ(screen->GetAnimations()[0]->GetX(), edge);
}

// A layout that lists more elements than the bound for lists builds the bound's worth, with a
// log line; the largest count within it says nothing.
TEST_F(SearchSceneBuildTest, AnElementCountBeyondTheBoundIsHeldToIt)
{
    for (const int count : {FileLimits::kMaxCount, INT_MAX}) {
        Edit(kAttic + "layout.cfg", "elements=6", "elements=" + std::to_string(count));
        std::filesystem::remove("debug.txt");
        Debug::ResetForTest();
        Make();
        EXPECT_EQ(screen->GetElements().size() >= static_cast<size_t>(FileLimits::kMaxCount), true) << count;
        EXPECT_LE(screen->GetElements().size(), static_cast<size_t>(FileLimits::kMaxCount) + 20) << count;
        Debug::DebugFlush();
        EXPECT_EQ(LogText().find("asks for 2147483647") != std::string::npos, count == INT_MAX) << count;
        Edit(kAttic + "layout.cfg", "elements=" + std::to_string(count), "elements=6");
        screen->SetScreenActive(false);
        screen->DeleteScreenObjects();
        screen->ClearScreenCast();
        manager->GetCast()->EndAnimationCycle();
        search.cached = nullptr;
        screen.reset();
    }
}

TEST_F(SearchSceneBuildTest, TheAtticBuildsItsElementsInOrder)
{
    Make();
    std::vector<std::string> elements;
    for (const auto& e : screen->GetElements())
        elements.push_back(Narrow(e.first) + ":" + std::to_string(e.second));
    // The layout first (the excluded item_051 gone), then the search's items, last key first.
    EXPECT_EQ(elements, (std::vector<std::string>{"background:0", "crate:1", "item_001:2", "item_050:3", ":5",
                                                  "item_060:-1", "item_008:-1", "item_006:-1", "item_005:-1",
                                                  "item_002:-1", "item_004:-1", "item_003:-1"}));
    // Props: the two props and the layout item nobody searches for.
    ASSERT_EQ(screen->GetProps().size(), 3u);
    EXPECT_EQ(screen->GetProps()[0]->GetSection(), u"element_0");
    EXPECT_EQ(screen->GetProps()[0]->GetImagePath(), u"j2k://images/SearchScreen/attic/background.jp2");
    EXPECT_EQ(screen->GetProps()[0]->GetPriority(), 10000);
    EXPECT_EQ(screen->GetProps()[1]->GetPriority(), 9990);
    EXPECT_EQ(screen->GetProps()[2]->GetSection(), u"element_3");
    EXPECT_EQ(screen->GetProps()[0]->GetX(), kOffsetX);
    // Items in build order, each behind the next.
    std::vector<std::string> items;
    int previous = 100000;
    for (CSearchScreenItem* item : screen->GetItems()) {
        items.push_back(Narrow(item->GetElementId()) + "=" + Narrow(item->GetClueKey()));
        EXPECT_LT(item->GetPriority(), previous);
        previous = item->GetPriority();
        EXPECT_EQ(item->GetName(), u"Search.Item:{id:" + item->GetElementId() + u"}");
    }
    EXPECT_EQ(items, (std::vector<std::string>{"item_001=Ring", "item_008=Kitten", "item_006=Lamp", "item_005=Book",
                                               "item_002=Key", "item_004=Coin", "item_003=Coin"}));
    CSearchScreenItem* ring = Item("item_001");
    EXPECT_EQ(ring->GetX(), kOffsetX + kRing.x);
    EXPECT_EQ(ring->GetW(), kRing.size);
    EXPECT_EQ(Item("item_002")->GetX(), kOffsetX + kKey.x);
    // The decoration: not registered, no input, and in front of the crate it asked for.
    ASSERT_EQ(screen->GetAnimations().size(), 1u);
    CSearchScreenAnimation* fly = screen->GetAnimations()[0];
    EXPECT_EQ(fly->GetName(), u"Search.Anim:{id:item_060}");
    EXPECT_FALSE(fly->AllowInput());
    EXPECT_EQ(fly->GetPriority(), 9990 - 1);
    EXPECT_EQ(screen->GetLayerPriority(u"item_060"), 9989);
    // Clue lines: one per name, in the order the names came; the kitten is no clue.
    EXPECT_EQ(screen->CountRemainingClues(), 6);
    EXPECT_EQ(ClueTexts(), (std::vector<std::string>{"Ring (hidden)", "Lamp (hidden)", "Book (hidden)", "Key (hidden)",
                                                     "Coin (x2) (hidden)"}));
    EXPECT_EQ(screen->GetPetIds(), std::vector<std::u16string>{u"pet_kitten"});
    EXPECT_EQ(screen->GetClueItems().at(u"Coin").size(), 2u);
    // Every member lives in the screen's own cast, the clue lines in the script's.
    EXPECT_EQ(ring->GetCast(), screen->GetScreenCast());
    EXPECT_EQ(screen->GetClueLines()[0].second->GetCast(), manager->GetCast());
}

TEST_F(SearchSceneBuildTest, AReplayTakesItsOwnItemsAndNamesBySearchNumber)
{
    Make(u"attic", 1, true);
    std::vector<std::string> items;
    for (CSearchScreenItem* item : screen->GetItems())
        items.push_back(Narrow(item->GetElementId()));
    EXPECT_EQ(items, (std::vector<std::string>{"item_001", "item_005"}));
    EXPECT_TRUE(screen->IsReplay());
    // Search 2 has no section of its own: nothing but the layout's props; "item_005_2" would
    // name the book there.
    screen.reset();
    Make(u"attic", 2, false);
    EXPECT_TRUE(screen->GetItems().empty());
    EXPECT_EQ(screen->GetProps().size(), 5u);
}

TEST_F(SearchSceneBuildTest, PathsOfALocation)
{
    Make();
    EXPECT_EQ(screen->ResolvePath(u"items.cfg", true), u"cfg/animations/SearchScreen/attic/items.cfg");
    EXPECT_EQ(screen->ResolvePath(u"a.png", false), u"j2k://images/SearchScreen/attic/a.jp2");
    EXPECT_EQ(screen->ResolvePath(u"a.png.png", false), u"j2k://images/SearchScreen/attic/a.jp2.png");
    EXPECT_EQ(screen->ResolvePath(u"a.gif", false), u"images/SearchScreen/attic/a.gif");
    EXPECT_EQ(screen->ResolvePath(u"sub\\a.png", false), u"j2k://images/SearchScreen/attic/sub/a.jp2");
}

TEST_F(SearchSceneBuildTest, OnlyPlainOrKnownLocationsReachAPath)
{
    struct Case {
        const char16_t* name;
        bool known;
        bool usable;
    } cases[] = {
        {u"attic", false, true}, {u"Old-Forest_2", false, true}, {u"../etc", false, false}, {u"../etc", true, false},
        {u"a/b", true, false},   {u"Café", false, false},        {u"Café", true, true},     {u"", false, false},
        {u"x y", true, true},
    };
    for (const Case& c : cases) {
        script.map.locations.clear();
        search.map.locations.clear();
        if (c.known)
            search.map.locations.insert(c.name);
        screen = std::make_unique<CSearchScreen>(&search);
        screen->SetSearch(c.name, 3, false);
        EXPECT_EQ(screen->GetLocation() == c.name && !screen->GetLocation().empty(), c.usable) << Narrow(c.name);
        EXPECT_EQ(screen->GetSearchNumber(), 3);
    }
    // An unusable name builds nothing.
    screen = std::make_unique<CSearchScreen>(&search);
    screen->SetSearch(u"../attic", 1, false);
    screen->LoadSearch(false);
    EXPECT_TRUE(screen->GetProps().empty());
    EXPECT_EQ(screen->GetName(), u"");
}

TEST_F(SearchSceneBuildTest, TheForcedSearchWins)
{
    search.forcedLocation = u"attic";
    search.forcedNumber = 2;
    screen = std::make_unique<CSearchScreen>(&search);
    screen->SetSearch(u"cellar", 1, false);
    EXPECT_EQ(screen->GetLocation(), u"attic");
    EXPECT_EQ(screen->GetSearchNumber(), 2);
    EXPECT_EQ(screen->GetName(), u"attic");
}

TEST_F(SearchSceneBuildTest, NextPriorityCountsDownFromTenThousand)
{
    screen = std::make_unique<CSearchScreen>(&search);
    EXPECT_EQ(screen->NextPriority(), 10000);
    EXPECT_EQ(screen->NextPriority(), 9990);
    EXPECT_EQ(screen->NextPriority(), 9980);
}

TEST_F(SearchSceneBuildTest, SpecialsAndUnknownClassesAndMissingIds)
{
    WriteFile("cfg/animations/SearchScreen/attic/searches.cfg", "[search_1_required]\nitem_070\nitem_071\nitem_072\n");
    WriteFile("cfg/animations/SearchScreen/attic/items.cfg",
              "[item_070]\nid=item_070\nanimation=fly.cfg\nimg=attic_fly\nspecial=CMagicShop_Falcon\n"
              "[item_071]\nid=item_071\nanimation=fly.cfg\nimg=attic_fly\nspecial=CNoSuchBehaviour\n"
              "[item_072]\nanimation=fly.cfg\nimg=attic_fly\n");
    Make();
    ASSERT_EQ(screen->GetItems().size(), 1u);
    EXPECT_NE(dynamic_cast<CMagicShop_Falcon*>(screen->GetItems()[0]), nullptr);
    EXPECT_TRUE(screen->GetItems()[0]->HasAnimation());
    // The unknown class still drew its priority; the section without "id" drew none.
    EXPECT_EQ(screen->NextPriority(), 10000 - 10 * (5 + 2));
}

} // namespace

namespace {

// Positions at the end of the int range, with the screen's offset added: props, decorations
// and plain items are placed without overflow (the sanitizer build stops at one).
TEST_F(SearchSceneBuildTest, PositionsAtTheEndOfTheIntRangeTakeTheOffsetWithoutOverflow)
{
    const std::string folder = "cfg/animations/SearchScreen/attic/";
    for (const char* file : {"layout.cfg", "items.cfg"}) {
        std::string text = ReadFile(folder + file);
        for (size_t at = text.find("pos="); at != std::string::npos; at = text.find("pos=", at + 1))
            text.replace(at, text.find('\n', at) - at, "pos=2147483647,2147483647");
        WriteConfig(folder + file, text);
    }
    Make();
    EXPECT_EQ(screen->GetProps().size(), 3u);
    EXPECT_EQ(screen->GetAnimations().size(), 1u);
    EXPECT_EQ(screen->GetItems().size(), 7u);
}

} // namespace
