// The map screen over a two-page map: its build, the location buttons' search sets and clue
// counts, the refresh rules, paging and clicks, its states, the time that runs down while it
// is shown, tearing down, and a screenshot in a real window.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "core/Debug.h"
#include "core/FileLimits.h"
#include "game/GameDataSupport.h"
#include "game/map/CMapConfigFile.h"
#include "game/map/MapTestSupport.h"
#include "game/state/CGameDonations.h"
#include "game/state/CGameTime.h"
#include "game/widgets/CCommonDonationBox.h"
#include "game/widgets/CCommonGameTimer.h"
#include "sprites/CastMemberImage.h"
#include "sprites/CastMemberText.h"
#include "sprites/CastMemberTextImage.h"
#include "support/TestEnv.h"

using namespace game_test;

namespace {

// Runs the map screen over a small two-page map and follows a list of open searches through it.
// List fills the state's list, Refresh opens those searches on the location buttons, drops entries
// no button can open and chooses the selection and page, and SaveMapState writes the open searches
// back. Cache supplies search screens with a given number of clues, which the buttons and the
// status line add up. Other tests cover clicks and screen states, the level time used during a
// visit, limits on counts read from the map file, and building again after tearing down.
class MapScreenTest : public MapFixture {};

TEST_F(MapScreenTest, BuildsTabsHotSpotsPagesAndButtonsNumberedAcrossPages)
{
    Build();
    // The screen has a cast of its own for tabs, pages and buttons; its texts and widgets go on
    // the script's cast, checked further down.
    Cast* own = map->GetScreenCast();
    ASSERT_EQ(map->GetPageCount(), 2);
    for (int i = 0; i < 2; ++i) {
        CastMemberImage* tab = map->GetTabs()[static_cast<size_t>(i)];
        CastMemberImage* hot = map->GetTabHotSpots()[static_cast<size_t>(i)];
        CastMemberImage* page = map->GetPages()[static_cast<size_t>(i)];
        // Tabs stand 160 apart, at 160 and 320; each hot spot shares its tab's x.
        EXPECT_EQ(tab->GetX(), 160 + 160 * i);
        EXPECT_EQ(tab->GetY(), 0);
        EXPECT_EQ(tab->GetPriority(), 30);
        EXPECT_EQ(tab->GetNumFrames(), 3);
        EXPECT_EQ(hot->GetX(), 160 + 160 * i);
        EXPECT_EQ(hot->GetPriority(), 20);
        // Alpha 1 leaves the hot spot all but invisible over the tab, while it is the member that
        // allows clicks.
        EXPECT_EQ(hot->GetAlpha(), 1);
        EXPECT_EQ(hot->GetName(), u"MapTab");
        // Ids from 500 name the tabs and ids from 600 the locations; ButtonClicked tells them
        // apart by these numbers.
        EXPECT_EQ(hot->GetID(), 500 + i);
        EXPECT_TRUE(hot->AllowClicks());
        EXPECT_EQ(page->GetX(), 160);
        EXPECT_EQ(page->GetY(), 40);
        EXPECT_EQ(page->GetPriority(), 50);
        // Building shows no page yet; Refresh or ShowPage does.
        EXPECT_FALSE(page->IsVisible());
        for (CastMember* m : {static_cast<CastMember*>(tab), static_cast<CastMember*>(hot),
                              static_cast<CastMember*>(page)})
            EXPECT_EQ(m->GetCast(), own);
    }
    // Location ids run on from page to page, so the first location of page 1 is 602, not 600. The
    // count's centre lies 24 right of each button's x, and 60 below its y for the first and third
    // but 10 above for the second.
    const struct {
        int id, page, x, y, countX, countY;
    } buttons[] = {{600, 0, 300, 200, 324, 260}, {601, 0, 500, 350, 524, 340}, {602, 1, 400, 250, 424, 310}};
    ASSERT_EQ(map->GetLocationButtons().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        CMapLocationButton* b = Button(i);
        EXPECT_EQ(b->GetID(), buttons[i].id);
        EXPECT_EQ(b->GetPage(), buttons[i].page);
        EXPECT_EQ(b->GetX(), buttons[i].x);
        EXPECT_EQ(b->GetY(), buttons[i].y);
        EXPECT_EQ(b->GetPriority(), 40);
        EXPECT_EQ(b->GetName(), u"MapLocation");
        EXPECT_FALSE(b->GetEnabled());
        // No search is open after the build, so the buttons begin disabled.
        EXPECT_EQ(b->GetFrame(), CastMemberButton::kDisabled);
        CastMemberTextImage* count = b->GetCluesText();
        ASSERT_NE(count, nullptr);
        EXPECT_EQ(count->GetCast(), own);
        EXPECT_EQ(count->GetPriority(), 39);
        EXPECT_EQ(count->GetW(), 64);
        EXPECT_EQ(count->GetJustification(), 2);
        // Halving an odd size rounds down, so a centre one pixel off is accepted.
        EXPECT_NEAR(count->GetX() + count->GetW() / 2, buttons[i].countX, 1) << i;
        EXPECT_NEAR(count->GetY() + count->GetH() / 2, buttons[i].countY, 1) << i;
        const auto& group = b->GetGroup();
        EXPECT_NE(std::find(group.begin(), group.end(), count), group.end());
    }
    // The debug status line, on the screen's cast.
    ASSERT_NE(map->GetStatusLine(), nullptr);
    EXPECT_EQ(map->GetStatusLine()->GetX(), 160);
    EXPECT_EQ(map->GetStatusLine()->GetY(), 570);
    // The texts and widgets lie on the script's cast, hidden until the map is shown.
    for (CastMember* m : {static_cast<CastMember*>(map->GetClueText1()), static_cast<CastMember*>(map->GetClueText2()),
                          static_cast<CastMember*>(map->GetCluesRemainingCaption()),
                          static_cast<CastMember*>(map->GetCluesRemainingNumber()),
                          static_cast<CastMember*>(map->GetTimeWidget()),
                          static_cast<CastMember*>(map->GetDonationWidget())}) {
        ASSERT_NE(m, nullptr);
        // Members on the script's cast do not go away with the screen's own cast, so the screen
        // has to hide and remove them itself.
        EXPECT_EQ(m->GetCast(), manager->GetCast());
        EXPECT_FALSE(m->IsVisible());
    }
    EXPECT_EQ(map->GetClueText1()->GetText(), u"Find every clue of this level");
    EXPECT_EQ(map->GetClueText1()->GetPriority(), 10);
    EXPECT_EQ(map->GetClueText1()->GetW(), 115);
    EXPECT_EQ(map->GetCluesRemainingCaption()->GetText(), u"Clues left");
    EXPECT_EQ(map->GetCluesRemainingNumber()->GetText(), u"0");
    // -1 means that no location has been selected.
    EXPECT_EQ(map->GetSelectedButton(), -1);
    // A second build does nothing.
    const int members = own->Size();
    map->CreateScreenObjects();
    EXPECT_EQ(own->Size(), members);
}

TEST_F(MapScreenTest, LocationIdsGiveSetsWithTheirMarkAndARowOfClosedSearches)
{
    Build();
    // Button 1 has two sets, harbour at 0 and docks at 1. A location name is looked up among the
    // sets of one button by FindSet, and across all buttons by FindLocationButton.
    const struct {
        int button, set;
        const char* location;
        int searches;
        bool mark;
    } cases[] = {
        {0, 0, "park", 3, false},
        {1, 0, "harbour", 2, true},
        {1, 1, "docks", 1, false},
        {2, 0, "forest", 2, true}, // "forest,1,7": the third field is not read
    };
    for (const auto& c : cases) {
        CMapLocationButton* b = Button(c.button);
        const auto& set = b->GetSearchSets()[static_cast<size_t>(c.set)];
        EXPECT_EQ(Narrow(b->GetSetLocation(c.set)), c.location);
        EXPECT_EQ(b->FindSet(Wide(c.location)), c.set);
        EXPECT_EQ(b->GetSetSearchCount(c.set), c.searches);
        EXPECT_EQ(set.mark, c.mark) << c.location;
        for (int k = 0; k < c.searches; ++k)
            EXPECT_FALSE(b->IsSearchOpen(c.set, k));
    }
    // A set index outside the button's sets gives an empty name or 0 searches, and an unknown name
    // gives -1.
    EXPECT_EQ(Button(0)->GetSetLocation(1), u"");
    EXPECT_EQ(Button(0)->GetSetSearchCount(-1), 0);
    EXPECT_EQ(Button(0)->FindSet(u"harbour"), -1);
    // The result is the button's index, not the set's; for docks both happen to be 1.
    EXPECT_EQ(map->FindLocationButton(u"docks"), 1);
    EXPECT_EQ(map->FindLocationButton(u"nowhere"), -1);
}

TEST_F(MapScreenTest, OpeningAndClosingSearchesEnablesTheButtonAndCountsCachedClues)
{
    Build();
    CMapLocationButton* b = Button(1);
    // Cache and the list number searches from 1, while SetSearchOpen numbers them from 0: harbour
    // 1 here is search 0 of its set.
    Cache(u"harbour", 1, 4);
    Cache(u"docks", 1, 3);
    // Outside the sets or rows nothing changes.
    EXPECT_FALSE(b->SetSearchOpen(u"harbour", 2));
    // The harbour has searches 0 and 1, so 2 and -1 both miss; the park has three, so 3 misses as
    // well.
    EXPECT_FALSE(b->SetSearchOpen(u"harbour", -1));
    EXPECT_FALSE(b->SetSearchOpen(u"nowhere", 0));
    EXPECT_FALSE(Button(0)->SetSearchOpen(u"park", 3));
    EXPECT_FALSE(b->GetEnabled());
    // With nothing open the pair is an empty name and -1.
    EXPECT_EQ(b->GetFirstOpenSearch(), std::make_pair(std::u16string(), -1));

    EXPECT_TRUE(b->SetSearchOpen(u"docks", 0));
    EXPECT_TRUE(b->GetEnabled());
    EXPECT_EQ(Trimmed(b->GetCluesText()->GetText()), "3");
    // The return value tells whether something changed, so opening twice gives false the second
    // time.
    EXPECT_FALSE(b->SetSearchOpen(u"docks", 0)); // already open
    EXPECT_EQ(b->GetFirstOpenSearch(), std::make_pair(std::u16string(u"docks"), 0));

    // The second search of the harbour has no cached screen: it adds nothing.
    EXPECT_TRUE(b->SetSearchOpen(u"harbour", 1));
    EXPECT_EQ(Trimmed(b->GetCluesText()->GetText()), "3");
    // The first open search goes by set order, not by the time of opening: harbour is set 0 and
    // comes before docks, which was opened earlier.
    EXPECT_EQ(b->GetFirstOpenSearch(), std::make_pair(std::u16string(u"harbour"), 1));
    // True needs a search that exists and is not open. A number outside the set gives false too,
    // so false does not prove that a search is open.
    EXPECT_TRUE(b->IsSearchClosed(u"harbour", 0));
    EXPECT_FALSE(b->IsSearchClosed(u"harbour", 1));
    EXPECT_FALSE(b->IsSearchClosed(u"harbour", 2));
    EXPECT_FALSE(b->IsSearchClosed(u"nowhere", 0));
    // The map's version counts from 1: harbour 1 is the closed search 0, harbour 2 the open search
    // 1, and 3 does not exist.
    EXPECT_TRUE(map->IsSearchClosed(u"harbour", 1));
    EXPECT_FALSE(map->IsSearchClosed(u"harbour", 2));
    EXPECT_FALSE(map->IsSearchClosed(u"harbour", 3));
    EXPECT_FALSE(map->IsSearchClosed(u"nowhere", 1));

    // Closing one of two keeps the button and its count until the next refresh.
    EXPECT_TRUE(b->SetSearchClosed(u"docks", 0));
    EXPECT_FALSE(b->SetSearchClosed(u"docks", 0));
    EXPECT_TRUE(b->GetEnabled());
    EXPECT_EQ(Trimmed(b->GetCluesText()->GetText()), "3");
    // The recount leaves the harbour's second search as the only open one. It has no cached
    // screen, so the text is empty rather than "0".
    b->RefreshCluesCount();
    EXPECT_EQ(Trimmed(b->GetCluesText()->GetText()), "");
    // Closing the last one disables it and clears the count.
    b->SetSearchOpen(u"harbour", 0);
    // Opening counts again: 4 from the harbour's first search and nothing from the second, which
    // has no cached screen.
    EXPECT_EQ(Trimmed(b->GetCluesText()->GetText()), "4");
    b->CloseAllSearches();
    EXPECT_FALSE(b->GetEnabled());
    EXPECT_FALSE(b->HasOpenSearches());
    EXPECT_EQ(Trimmed(b->GetCluesText()->GetText()), "");
    // A replayed game counts the replay's screens.
    Cache(u"harbour", 1, 9, true);
    state->StartLevel(1, true);
    EXPECT_TRUE(state->IsReplay());
    b->SetSearchOpen(u"harbour", 0);
    EXPECT_EQ(Trimmed(b->GetCluesText()->GetText()), "");
}

TEST_F(MapScreenTest, RefreshWithNothingOpenShowsTheFirstPageAndGreysEveryOtherTab)
{
    Build();
    map->Refresh();
    // Tab frames: 1 for the page shown, 0 for another page with open searches, 2 for a page
    // without any. Here the first tab has 1 although its page has nothing open either.
    EXPECT_EQ(TabFrames(), (std::vector<int>{1, 2}));
    EXPECT_EQ(PagesShown(), (std::vector<bool>{true, false}));
    // The buttons of the page shown are there, all disabled.
    EXPECT_EQ(ButtonsShown(), (std::vector<bool>{true, true, false}));
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(Button(i)->GetEnabled());
    EXPECT_EQ(map->GetSelectedButton(), -1);
}

TEST_F(MapScreenTest, RefreshOpensEachListedSearchOnceAndDropsWhatNoButtonOpens)
{
    Build();
    // The second park 1 is a duplicate, no button has nowhere, park has only searches 1 to 3, and
    // 0 lies below the first number. That leaves park 1, harbour 2 and docks 1.
    List({{u"park", 1}, {u"park", 1}, {u"nowhere", 1}, {u"park", 4}, {u"harbour", 2}, {u"docks", 1}, {u"forest", 0}});
    map->Refresh();
    EXPECT_EQ(Listed(), "park,1 harbour,2 docks,1");
    // List number 1 is search 0 of the set, so park 1 opens search 0 and harbour 2 opens search 1.
    EXPECT_TRUE(Button(0)->IsSearchOpen(0, 0));
    EXPECT_FALSE(Button(0)->IsSearchOpen(0, 1));
    EXPECT_TRUE(Button(1)->IsSearchOpen(0, 1));
    EXPECT_TRUE(Button(1)->IsSearchOpen(1, 0));
    EXPECT_FALSE(Button(2)->HasOpenSearches());
    // Nothing was selected before, so the first button with an open search is taken.
    EXPECT_EQ(map->GetSelectedButton(), 0);
    EXPECT_EQ(TabFrames(), (std::vector<int>{1, 2}));
    EXPECT_EQ(ButtonsShown(), (std::vector<bool>{true, true, false}));

    // A search opened on the map before is closed again unless the list still has it.
    List({{u"forest", 2}});
    map->Refresh();
    EXPECT_FALSE(Button(0)->HasOpenSearches());
    EXPECT_FALSE(Button(1)->HasOpenSearches());
    EXPECT_TRUE(Button(2)->IsSearchOpen(0, 1));
}

TEST_F(MapScreenTest, MapDebuggingOpensEverySearchAndLeavesTheListAlone)
{
    Build();
    script.mapDebugging = true;
    List({{u"park", 1}, {u"nowhere", 7}});
    map->Refresh();
    // In this mode the list is neither read nor filtered; even the entry that no button can open
    // stays in it.
    EXPECT_EQ(Listed(), "park,1 nowhere,7");
    for (int i = 0; i < 3; ++i)
        for (int s = 0; s < static_cast<int>(Button(i)->GetSearchSets().size()); ++s)
            for (int k = 0; k < Button(i)->GetSetSearchCount(s); ++k)
                EXPECT_TRUE(Button(i)->IsSearchOpen(s, k)) << i << " " << s << " " << k;
    // Both pages have open searches now, so the tab that is not shown gets frame 0 instead of 2.
    EXPECT_EQ(TabFrames(), (std::vector<int>{1, 0}));
}

TEST_F(MapScreenTest, TheSelectionStaysWhileItHasAnOpenSearchAndElseMovesToTheFirstThatHas)
{
    Build();
    // The forest is listed first, but the selection follows the map's own buttons, where the park
    // comes first.
    List({{u"forest", 1}, {u"park", 2}});
    map->Refresh();
    EXPECT_EQ(map->GetSelectedButton(), 0); // the first button in list order
    // A click on a location selects it and opens its first open search, given to the event with
    // its number from 1.
    map->ButtonClicked(602, 0);
    EXPECT_EQ(events.Joined(), "open forest,1");
    EXPECT_EQ(sounds, std::vector<std::string>{"AU_DIALOG_SELECT"});
    // Button 2 still has an open search, so the selection stays there, and the page shown follows
    // it to page 1.
    map->Refresh();
    EXPECT_EQ(map->GetSelectedButton(), 2);
    EXPECT_EQ(TabFrames(), (std::vector<int>{0, 1}));
    EXPECT_EQ(PagesShown(), (std::vector<bool>{false, true}));
    EXPECT_EQ(ButtonsShown(), (std::vector<bool>{false, false, true}));
    // The forest's search was played to the end.
    List({{u"park", 2}});
    map->Refresh();
    // The selected button has no open search left, so the choice falls to the park, and the map
    // turns back to page 0 with it.
    EXPECT_EQ(map->GetSelectedButton(), 0);
    EXPECT_EQ(TabFrames(), (std::vector<int>{1, 2}));
    EXPECT_EQ(PagesShown(), (std::vector<bool>{true, false}));
    // Nothing left: the selection stays as it was.
    List({});
    map->Refresh();
    EXPECT_EQ(map->GetSelectedButton(), 0);
}

TEST_F(MapScreenTest, TheStatusLineCountsLevelSearchesAndCluesWithASuperscriptOne)
{
    Build();
    state->SetLevel(3);
    List({{u"park", 1}, {u"harbour", 1}});
    Cache(u"park", 1, 2);
    Cache(u"harbour", 1, 3);
    map->Refresh();
    EXPECT_EQ(map->GetStatusLine()->GetText(), u"Level \u00B93. Searches remained: 2. Clues remained: 5.");
    EXPECT_EQ(map->GetCluesRemainingNumber()->GetText(), u"5");
    EXPECT_EQ(Trimmed(Button(0)->GetCluesText()->GetText()), "2");
    EXPECT_EQ(Trimmed(Button(1)->GetCluesText()->GetText()), "3");
}

TEST_F(MapScreenTest, SavedOpenSearchesComeBackWithTheNextRefresh)
{
    Build();
    List({{u"docks", 1}, {u"park", 3}, {u"park", 1}});
    map->Refresh();
    // The list is written anew from the open searches, so its order can change even when its
    // contents do not.
    map->SaveMapState();
    EXPECT_EQ(Listed(), "park,1 park,3 docks,1"); // button order, then set and row order
    // Closing the buttons leaves the list as it is, and the next Refresh can open the same
    // searches from it.
    map->CloseAllLocations();
    map->Refresh();
    EXPECT_TRUE(Button(0)->IsSearchOpen(0, 0));
    EXPECT_TRUE(Button(0)->IsSearchOpen(0, 2));
    EXPECT_TRUE(Button(1)->IsSearchOpen(1, 0));
    map->SaveMapState();
    EXPECT_EQ(Listed(), "park,1 park,3 docks,1");
}

TEST_F(MapScreenTest, PagesTurnOnTheirTabsButAnEmptyPageCannotBeChosen)
{
    Build();
    List({{u"park", 1}});
    map->Refresh();
    // An index below 0 is taken as page 0.
    EXPECT_EQ(map->ShowPage(-1), 0);
    // The index past the end comes back as given, but the page on show does not change.
    EXPECT_EQ(map->ShowPage(2), 2);
    EXPECT_EQ(PagesShown(), (std::vector<bool>{true, false}));
    // An empty page shows with its tab greyed.
    EXPECT_EQ(map->ShowPage(1), 1);
    EXPECT_EQ(PagesShown(), (std::vector<bool>{false, true}));
    EXPECT_EQ(TabFrames(), (std::vector<int>{0, 2}));
    EXPECT_EQ(ButtonsShown(), (std::vector<bool>{false, false, true}));
    map->ShowPage(0);
    EXPECT_EQ(TabFrames(), (std::vector<int>{1, 2}));
    // 501 is the second tab. Its page has no open search, so the click is ignored, although
    // ShowPage(1) above did show that page.
    map->ButtonClicked(501, 0);
    EXPECT_EQ(PagesShown(), (std::vector<bool>{true, false}));

    // Clicks by the mouse on the shown map: a tab, then a location on its page.
    List({{u"park", 1}, {u"forest", 2}});
    // The clicks below go through the framework, so the screen has to be active and stepped first.
    map->SetScreenActive(true);
    map->Refresh();
    Step();
    // Press and release are separate events with a step after each, so that both are handled in
    // turn.
    auto click = [&](int x, int y) {
        framework->OnLButtonDown(static_cast<Uint16>(x), static_cast<Uint16>(y));
        Step();
        framework->OnLButtonUp(static_cast<Uint16>(x), static_cast<Uint16>(y));
        Step();
    };
    // Drops the sounds made so far, so that the two clicks below account for exactly two entries.
    sounds.clear();
    // Inside the second tab, which starts at x = 320 and y = 0.
    click(330, 10);
    EXPECT_EQ(PagesShown(), (std::vector<bool>{false, true}));
    EXPECT_EQ(TabFrames(), (std::vector<int>{0, 1}));
    // 24 right and down from the forest button's corner at 400,250.
    click(424, 274);
    EXPECT_EQ(events.Joined(), "open forest,2");
    EXPECT_EQ(map->GetSelectedButton(), 2);
    EXPECT_EQ(sounds, (std::vector<std::string>{"AU_DIALOG_SELECT", "AU_DIALOG_SELECT"}));
    // A disabled location takes no click.
    map->ShowPage(0);
    Step();
    events.Clear();
    // The harbour button at 500,350 lies on the shown page but has no open search.
    click(524, 374);
    EXPECT_EQ(events.Joined(), "");
}

TEST_F(MapScreenTest, AMapWithoutPagesShowsNothing)
{
    // Without pages there are no buttons either, so Refresh drops the whole list, and the ids 500
    // and 600 name nothing and are ignored.
    WriteConfig("cfg/map.cfg", "[Pages]\nCount=0\n");
    Build();
    List({{u"park", 1}});
    map->Refresh();
    EXPECT_EQ(Listed(), "");
    EXPECT_EQ(map->ShowPage(0), 0);
    EXPECT_EQ(map->GetStatusLine(), nullptr);
    map->ButtonClicked(500, 0);
    map->ButtonClicked(600, 0);
    EXPECT_EQ(events.Joined(), "");
}

// Counts beyond the bound for lists (pages, locations, search sets and their searches) are held
// to it with a log line each, and the map is built and works: an unbounded count once looped
// with memory growing until the game was killed.
TEST_F(MapScreenTest, CountsBeyondTheBoundAreHeldToItWithALogLine)
{
    // The largest int is asked for in all four counts. Each must be held on its own, as the inner
    // ones size further lists inside the outer ones.
    WriteConfig("cfg/map.cfg", "[Pages]\nCount=2147483647\n"
                               "[Page0]\nTabImg=map_tab0\nMapImg=map_page0\nLocations=2147483647\n"
                               "[Page0_Loc0]\nImg=map_loc_park\nPos=300,200\nLocCount=2147483647\n"
                               "Loc0_Id=park\nLoc0_Sets=2147483647\n");
    Build();
    EXPECT_EQ(map->GetPageCount(), FileLimits::kMaxCount);
    ASSERT_EQ(map->GetLocationButtons().size(), static_cast<size_t>(FileLimits::kMaxCount));
    const auto& sets = Button(0)->GetSearchSets();
    ASSERT_EQ(sets.size(), static_cast<size_t>(FileLimits::kMaxCount));
    // The searches of a single set are bounded too, not just the number of sets.
    EXPECT_EQ(sets[0].open.size(), static_cast<size_t>(FileLimits::kMaxCount));
    // The shortened map still has to work: the park's first search is listed and the map
    // refreshed.
    List({{u"park", 1}});
    map->Refresh();
    EXPECT_EQ(map->ShowPage(0), 0);
    // The log is flushed before it is read, so that the newest lines are in it.
    Debug::DebugFlush();
    const std::string log = LogText();
    for (const char* what : {"[Pages] Count", "[Page0] Locations", "[Page0_Loc0] LocCount", "[Page0_Loc0] Loc0_Sets"})
        EXPECT_NE(log.find(std::string("asks for 2147483647 ") + what), std::string::npos) << what;
}

// Locations and search sets count against the bound on all pages together: a map of 1000 pages
// asking 1000 locations each (25 KB) made a million buttons and never finished building.
TEST_F(MapScreenTest, NestedCountsShareOneBoundForTheWholeMap)
{
    // Page 0 takes all 1000 locations the map may have, and page 1 is left with 0. In the same way
    // the first location takes 600 search sets and the second gets the 400 that remain of 1000.
    std::string text = "[Pages]\nCount=1000\n";
    for (int i = 0; i < 1000; ++i)
        text += "[Page" + std::to_string(i) + "]\nLocations=1000\n";
    text += "[Page0_Loc0]\nLocCount=600\n[Page0_Loc1]\nLocCount=600\n";
    WriteConfig("cfg/map.cfg", text);
    Build();
    EXPECT_EQ(map->GetPageCount(), 1000);
    ASSERT_EQ(map->GetLocationButtons().size(), static_cast<size_t>(FileLimits::kMaxCount));
    EXPECT_EQ(Button(0)->GetSearchSets().size(), 600u);
    EXPECT_EQ(Button(1)->GetSearchSets().size(), 400u);
    Debug::DebugFlush();
    const std::string log = LogText();
    EXPECT_NE(log.find("asks for 1000 [Page1] Locations; 0 is taken"), std::string::npos);
    EXPECT_NE(log.find("asks for 600 [Page0_Loc1] LocCount; 400 is taken"), std::string::npos);
}

// The largest map the bound allows is built whole, with no line about a bound.
TEST_F(MapScreenTest, TheLargestCountsWithinTheBoundAreBuiltWhole)
{
    // The number comes from the constant, so the test stays exactly at the bound if that changes.
    // Only page 0 and its first location have sections, so the shared totals are reached but not
    // passed.
    const std::string most = std::to_string(FileLimits::kMaxCount);
    WriteConfig("cfg/map.cfg", "[Pages]\nCount=" + most + "\n[Page0]\nTabImg=map_tab0\nMapImg=map_page0\nLocations=" +
                                   most + "\n[Page0_Loc0]\nImg=map_loc_park\nLocCount=" + most + "\nLoc0_Id=park\nLoc0_Sets=" +
                                   most + "\n");
    Build();
    EXPECT_EQ(map->GetPageCount(), FileLimits::kMaxCount);
    EXPECT_EQ(map->GetLocationButtons().size(), static_cast<size_t>(FileLimits::kMaxCount));
    Debug::DebugFlush();
    // "asks for" is part of each line written when a count is cut.
    EXPECT_EQ(LogText().find("asks for"), std::string::npos);
}

TEST_F(MapScreenTest, StatesShowTheMapGoToTheJournalOrToTheScriptedRun)
{
    WriteConfig("cfg/storyline.cfg", "[Main]\nLevelsCount=2\n[Level1]\nFinalCutscene=closing\nMiniGame=0\n");
    // The state is made again so that it reads the storyline just written, and before Build so
    // that the map works with the new state.
    MakeState();
    state->SetLevel(1);
    state->SetLevelState(1);
    List({{u"park", 1}});
    Cache(u"park", 1, 4);
    Build();
    script.loadingSplash = true;
    map->SetScreenActive(true);
    // Hidden first, so that the visibility checked below comes from entering state 1.
    map->GroupShow(false);
    map->ChangeState(1);
    Step();
    EXPECT_TRUE(map->IsVisible());
    EXPECT_FALSE(script.loadingSplash);
    EXPECT_TRUE(Button(0)->GetEnabled());
    EXPECT_EQ(state->GetLevelState(), 1); // clues left: the map stays

    // 101 is no tab or location but the script's interface button, which the map answers by going
    // to the journal.
    map->ButtonClicked(101, 0);
    Step();
    EXPECT_EQ(events.Joined(), "journal");
    EXPECT_EQ(sounds, (std::vector<std::string>{"AU_DIALOG_SELECT", "AU_GOTO"}));
    // State 3 starts the scripted search. Joined keeps the earlier event in front, separated by "
    // / ".
    map->ChangeState(3);
    Step();
    EXPECT_EQ(events.Joined(), "journal / scripted search");

    // Every clue found: entering the map moves the story on at once.
    events.Clear();
    // The park's first search is the only one listed, so setting its cached screen to 0 clues
    // leaves none on the map.
    static_cast<FakeSearch*>(script.FindSearchScreen(u"park", 1, false))->clues = 0;
    // Entering state 1 again finds no clues, moves the level from state 1 to 2 and plays the
    // cutscene named by FinalCutscene.
    map->ChangeState(1);
    Step();
    EXPECT_EQ(state->GetLevelState(), 2);
    EXPECT_EQ(events.Joined(), "cutscene closing");
}

TEST_F(MapScreenTest, ShowingTheMapShowsItsTextsAndWidgetsAndTheShelterButton)
{
    // Set before the build; the widget must pick up the value and write it as "$1,250".
    state->GetDonations()->SetValue(1250);
    Build();
    List({{u"park", 1}});
    map->Refresh();
    map->SetScreenActive(true);
    // The interface button comes and goes with the map's active state.
    EXPECT_TRUE(script.uiButtons[101]);
    for (CastMember* m : {static_cast<CastMember*>(map->GetClueText1()), static_cast<CastMember*>(map->GetClueText2()),
                          static_cast<CastMember*>(map->GetCluesRemainingCaption()),
                          static_cast<CastMember*>(map->GetCluesRemainingNumber()),
                          static_cast<CastMember*>(map->GetTimeWidget()),
                          static_cast<CastMember*>(map->GetDonationWidget())})
        EXPECT_TRUE(m->IsVisible());
    EXPECT_EQ(Narrow(map->GetDonationWidget()->GetText()), "$1,250");
    // The tabs run their animation: state 0 for a tab in use, state 6 for an empty one.
    map->GetTabs()[0]->SetAlpha(40);
    // The alpha of 40 set above is neither of the values expected below, so reaching 255 shows
    // that the tab's animation ran.
    map->SetScreenActive(false);
    map->SetScreenActive(true);
    map->ShowPage(0);
    Step();
    Step();
    EXPECT_EQ(map->GetTabs()[0]->GetAlpha(), 255);
    EXPECT_EQ(map->GetTabs()[1]->GetAlpha(), 150);

    // Leaving hides the members on the script's cast as well, where they would otherwise stay over
    // the next screen.
    map->SetScreenActive(false);
    EXPECT_FALSE(script.uiButtons[101]);
    EXPECT_FALSE(map->GetClueText1()->IsVisible());
    EXPECT_FALSE(map->GetTimeWidget()->IsVisible());
    EXPECT_FALSE(map->GetDonationWidget()->IsVisible());
}

// During a visit GetTimeLeft falls while GetValue keeps the time at the start. Leaving the map
// writes the difference into the value once.
TEST_F(MapScreenTest, TheTimeTheMapUsedIsTakenFromTheLevelOnceAndNeverTwice)
{
    CGameTime* time = state->GetTime();
    time->SetTime(60000);
    Build();
    CCommonGameTimer* timer = map->GetTimeWidget();
    EXPECT_EQ(time->GetTimeLeft(), 60000); // before the visit
    map->SetScreenActive(true);
    for (int i = 0; i < 5; ++i)
        Step(1000);
    const int during = time->GetTimeLeft();
    // Five steps of 1000 ms from 60000, which the timer shows as 00:55.
    EXPECT_EQ(during, 55000);
    EXPECT_EQ(time->GetValue(), 60000);
    EXPECT_EQ(Narrow(timer->GetText()), "00:55");

    map->SetScreenActive(false);
    EXPECT_EQ(time->GetValue(), during); // committed
    EXPECT_EQ(time->GetTimeLeft(), during);
    // The screen is already inactive. The time used was committed by the first call and must not
    // be subtracted a second time.
    map->SetScreenActive(false);
    Step(3000);
    EXPECT_EQ(time->GetTimeLeft(), during); // after the visit, the time stands

    // A second visit starts from what is left and takes only its own time.
    map->SetScreenActive(true);
    EXPECT_EQ(time->GetTimeLeft(), during);
    Step(2000);
    map->SetScreenActive(false);
    // 55000 - 2000 = 53000; the first visit's five seconds are not counted again.
    EXPECT_EQ(time->GetValue(), during - 2000);
    // Tearing down while shown keeps the time used.
    map->SetScreenActive(true);
    Step(1000);
    // Tearing down has to commit as well, since no SetScreenActive(false) comes before it: 53000 -
    // 1000 = 52000.
    map->DeleteScreenObjects();
    EXPECT_EQ(time->GetValue(), during - 3000);
    EXPECT_EQ(time->GetTimeLeft(), during - 3000);
}

TEST_F(MapScreenTest, TimeThatRunsOutOnTheMapStaysOut)
{
    CGameTime* time = state->GetTime();
    time->SetTime(2000);
    Build();
    map->SetScreenActive(true);
    map->ChangeState(1);
    Step();
    // Kept from before the time runs out, to compare with the state after it.
    const int screenState = map->GetState();
    // Three seconds pass with at most two left, so the time would go below zero if it were not
    // stopped there.
    for (int i = 0; i < 3; ++i)
        Step(1000);
    // The value is already 0 while the map is still shown, without waiting for the screen to be
    // left.
    EXPECT_EQ(time->GetValue(), 0);
    EXPECT_EQ(time->GetTimeLeft(), 0);
    EXPECT_EQ(map->GetState(), screenState); // the time cue does not move the screen on
    map->SetScreenActive(false);
    // Leaving after the time is out must not take the used time off again and make the value
    // negative.
    EXPECT_EQ(time->GetValue(), 0);
}

TEST_F(MapScreenTest, TearingDownTakesEveryMemberAwayAndTheMapBuildsAgain)
{
    // The script's cast has members that are not the map's, so its size is compared with this one
    // and not with 0.
    const int mainBefore = manager->GetCast()->Size();
    Build();
    EXPECT_GT(map->GetScreenCast()->Size(), 0);
    EXPECT_GT(manager->GetCast()->Size(), mainBefore);
    map->DeleteScreenObjects();
    EXPECT_FALSE(map->IsBuilt());
    EXPECT_EQ(map->GetScreenCast()->Size(), 0);
    EXPECT_EQ(manager->GetCast()->Size(), mainBefore);
    EXPECT_TRUE(map->GetLocationButtons().empty());
    EXPECT_EQ(map->GetTimeWidget(), nullptr);
    // The time and the donations keep lists of the widgets that show them. A widget left in such a
    // list would be used after it was removed.
    EXPECT_TRUE(state->GetTime()->GetWidgets().empty());
    EXPECT_TRUE(state->GetDonations()->GetWidgets().empty());
    map->DeleteScreenObjects(); // not built: nothing
    // Both casts get to finish their cycle after the removal, before new members are added.
    Step();
    map->GetScreenCast()->EndAnimationCycle();
    Build();
    // Numbering starts again at 600, so the third button has the id 602 as before.
    EXPECT_EQ(Button(2)->GetID(), 602);
}

TEST_F(MapScreenTest, ALevelStartOpensItsSearchesOnTheMapAndTheMapsSaveKeepsThem)
{
    // Two of the four searches cannot be opened: the forest has only searches 1 and 2, and no
    // button has nowhere.
    WriteConfig("cfg/storyline.cfg", "[Main]\nLevelsCount=1\n[Level1]\nMinTime=300\nSearchLocations=4\n"
                                   "SearchLocation0=park,1\nSearchLocation1=forest,5\nSearchLocation2=nowhere,1\n"
                                   "SearchLocation3=docks,1\nMiniGame=0\n");
    MakeState();
    Build();
    // The buttons are built before the level starts, so the start can open its searches on them
    // and filter the list.
    state->StartLevel(1, false);
    Cache(u"park", 1, 4);
    Cache(u"docks", 1, 3);
    EXPECT_EQ(Listed(), "park,1 docks,1");
    EXPECT_TRUE(Button(0)->IsSearchOpen(0, 0));
    EXPECT_TRUE(Button(1)->IsSearchOpen(1, 0));
    EXPECT_FALSE(Button(2)->HasOpenSearches());
    // The map was current: the next screen change saves its open searches.
    map->SaveMapState();
    EXPECT_EQ(Listed(), "park,1 docks,1");
    // Both listed searches have clues left, 4 and 3, so the level is not over.
    EXPECT_FALSE(state->IsLevelComplete());
    map->Refresh();
    EXPECT_TRUE(Button(0)->IsSearchOpen(0, 0));
    EXPECT_TRUE(Button(1)->IsSearchOpen(1, 0));
    EXPECT_EQ(Listed(), "park,1 docks,1");
}

// In a real window: the map as a player sees it, saved for a person to look at.
class MapScreenshotTest : public MapFixture {
protected:
    void SetUp() override
    {
        // A real display is asked for before the base's SetUp runs. Without one the skip returns
        // here, ready stays false and TearDown has nothing to undo.
        if (!orvex_test::UseRealDisplay())
            GTEST_SKIP() << "no display (run under xvfb-run)";
        ready = true; // the base's tear-down copes with a set-up cut short
        ASSERT_NO_FATAL_FAILURE(MapFixture::SetUp());
    }
    void TearDown() override
    {
        if (!ready)
            return;
        MapFixture::TearDown();
        // Puts the driver back for the tests that run after this one.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
    }
    bool ready = false;
};

TEST_F(MapScreenshotTest, TheMapWithTwoOpenPlaces)
{
    UseReadableDigits();
    WriteConfig("cfg/commonobjects.cfg", "[DonationBox]\nPos=80,470\n[GameTimer]\nPos=80,60\n");
    state->SetLevel(2);
    state->GetDonations()->SetValue(1250);
    // 754000 ms are 754 seconds, 12 minutes and 34 seconds on the timer.
    state->GetTime()->SetTime(754000);
    List({{u"park", 1}, {u"harbour", 2}});
    Cache(u"park", 1, 4);
    // Number 2, to match the harbour search in the list; a screen cached as 1 would not be counted
    // for it.
    Cache(u"harbour", 2, 3);
    Build();
    map->SetScreenActive(true);
    map->ChangeState(1);
    // Several steps let the state change and the drawing take place before the window's surface is
    // saved.
    for (int i = 0; i < 5; ++i)
        Step();
    SDL_Surface* screen = SDL_GetVideoSurface();
    ASSERT_NE(screen, nullptr);
    std::filesystem::create_directories(ORVEX_SCREENSHOT_DIR);
    // The lock is needed before pixels is read directly on surfaces that require one.
    EXPECT_EQ(SDL_SaveBMP(screen, (std::string(ORVEX_SCREENSHOT_DIR) + "/map-screen.bmp").c_str()), 0);
    // The page picture is on screen.
    SDL_LockSurface(screen);
    Uint8 r, g, b;
    // Reads the pixel at 180,100: 100 rows of pitch bytes, then 180 pixels of 4 bytes. That is 20
    // right and 60 down from the page's corner at 160,40. The cast assumes a 32-bit screen.
    SDL_GetRGB(*reinterpret_cast<Uint32*>(static_cast<Uint8*>(screen->pixels) + 100 * screen->pitch + 180 * 4),
               screen->format, &r, &g, &b);
    SDL_UnlockSurface(screen);
    EXPECT_EQ(r, 0xE8);
    EXPECT_EQ(g, 0xD8);
}

} // namespace

namespace {

// A location button at the end of the int range: its clue count is placed beside it without
// overflow (the sanitizer build stops at one), and the map builds.
TEST_F(MapScreenTest, AButtonAtTheEndOfTheIntRangePlacesItsClueCountWithoutOverflow)
{
    // The fixture's own map file is changed in one place, so the rest of the map stays as the
    // other tests have it.
    std::string text = ReadFile("cfg/map.cfg");
    const size_t at = text.find("Pos=300,200");
    // replace throws when the position is npos, so a changed fixture fails here with a clear
    // message.
    ASSERT_NE(at, std::string::npos);
    // "Pos=300,200" is 11 characters long. The new x is the largest int, and the count normally
    // lies 24 to the right of it, a sum that no int can hold; the y is the smallest int.
    text.replace(at, 11, "Pos=2147483647,-2147483648");
    WriteConfig("cfg/map.cfg", text);
    Build();
    ASSERT_FALSE(map->GetLocationButtons().empty());
    EXPECT_NE(Button(0)->GetCluesText(), nullptr);
}

} // namespace
