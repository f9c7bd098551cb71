/*
 * Sets up what a map test runs on: configuration files and bitmaps are written first, then the
 * image table, the game state and last the screen, which takes the fake script and is handed back
 * to it. SetUp leaves the screen unbuilt, so a test can fill the map state and the cached searches
 * before it calls Build. The remaining helpers read back what the screen shows through its tabs,
 * pages and buttons.
 */
#pragma once
// The two-page map of tests/data/game/map with its pictures, a game state, and the map screen
// made on the fake script.
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "game/GameDataSupport.h"
#include "game/map/CMapLocationButton.h"
#include "game/map/CMapScreen.h"
#include "game/state/Map_GameStateData.h"
#include "sprites/AnimationManager.h"
#include "sprites/Cast.h"
#include "sprites/CastMemberTextImage.h"

namespace game_test {

// A map page: parchment with a grid and a band of the page's colour across it.
inline uint32_t Parchment(int x, int y, uint32_t band)
{
    // The band slants: its centre is x = 220 at the top and moves right by two pixels for every
    // three rows. At y = 300 the centre is 420, so x from 403 to 437 takes the band's colour.
    if (std::abs((x - 2 * y / 3) - 220) < 18)
        return band;
    // Grid lines are two pixels wide and 62 apart. The band is tested first, so it covers them.
    return x % 62 < 2 || y % 62 < 2 ? 0xC8B488u : 0xE8D8B0u;
}

class MapFixture : public GameDataFixture {
protected:
    void SetUp() override
    {
        // A fatal failure in the base SetUp returns only from that function. The wrapper makes
        // this one return too, instead of going on with a half-made fixture.
        ASSERT_NO_FATAL_FAILURE(GameDataFixture::SetUp());
        UseFixture("map/map.cfg", "cfg/map.cfg");
        UseFixture("map/tabs.cfg", "cfg/animations/Map/tabs.cfg");
        // Frames 0 normal, 1 selected, 2 nothing left.
        SaveFrames("images/map/tab0.bmp", 150, 36, {0xB88A48, 0xE8B868, 0x8A8478});
        SaveFrames("images/map/tab1.bmp", 150, 36, {0x5E9A5E, 0x88CC88, 0x8A8478});
        SavePicture("images/map/tabs_mask.bmp", 150, 36, [](int, int) { return 0xFFFFFFu; });
        SavePicture("images/map/page0.bmp", 620, 500, [](int x, int y) { return Parchment(x, y, 0x4878B8); });
        SavePicture("images/map/page1.bmp", 620, 500, [](int x, int y) { return Parchment(x, y, 0x3C7A3C); });
        // Normal, pressed, rollover, disabled.
        SaveBadges("images/map/loc_park.bmp", 48, {0x48A848, 0x307830, 0x70D070, 0x909090});
        SaveBadges("images/map/loc_harbour.bmp", 48, {0x4868C8, 0x304890, 0x7090F0, 0x909090});
        SaveBadges("images/map/loc_forest.bmp", 48, {0x2E7A3A, 0x1E5026, 0x48A858, 0x909090});
        // The 3,1 and 4,1 after a path match the number of colours saved into that strip above;
        // the mask and the pages are single pictures.
        AddImages("map_tab0=images/map/tab0.bmp,3,1\n"
                  "map_tab1=images/map/tab1.bmp,3,1\n"
                  "tabs_mask=images/map/tabs_mask.bmp\n"
                  "map_page0=images/map/page0.bmp\n"
                  "map_page1=images/map/page1.bmp\n"
                  "map_loc_park=images/map/loc_park.bmp,4,1\n"
                  "map_loc_harbour=images/map/loc_harbour.bmp,4,1\n"
                  "map_loc_forest=images/map/loc_forest.bmp,4,1\n");
        MakeState();
        map = std::make_unique<CMapScreen>(&script);
        script.mapScreen = map.get();
    }
    void TearDown() override
    {
        // TearDown also runs after a SetUp that failed early, when there is no map yet. The screen
        // is taken down before the base fixture, whose manager and cast are still used here.
        if (map) {
            map->DeleteScreenObjects();
            map->SetScreenActive(false);
            manager->GetCast()->EndAnimationCycle();
            map.reset();
        }
        GameDataFixture::TearDown();
    }
    void Build()
    {
        map->CreateScreenObjects();
        // A failure here returns from Build alone; the calling test runs on unless it checks for
        // fatal failures itself.
        ASSERT_TRUE(map->IsBuilt());
    }
    // The level's searches, as the storyline registers them.
    void List(const std::vector<std::pair<std::u16string, int>>& entries)
    {
        auto& list = state->GetMapState()->locations;
        list.clear();
        for (const auto& e : entries)
            list.push_back({e.first, e.second});
    }
    std::string Listed() const
    {
        // Entries keep their list order, joined by spaces, as in "park,1 forest,2"; an empty list
        // gives an empty string.
        std::string out;
        for (const auto& e : state->GetMapState()->locations)
            out += (out.empty() ? "" : " ") + Narrow(e.location) + "," + std::to_string(e.searchNumber);
        return out;
    }
    // A cached search screen with clues left.
    void Cache(const std::u16string& location, int number, int clues, bool replay = false)
    {
        // Called for its effect, so that the lookup below has a screen to find. The cast relies on
        // the fake script handing out FakeSearch objects.
        script.GetSearchScreen(location, number, replay);
        static_cast<FakeSearch*>(script.FindSearchScreen(location, number, replay))->clues = clues;
    }
    // The index is not checked, so the screen must be built and i must be below the number of
    // buttons.
    CMapLocationButton* Button(int i) { return map->GetLocationButtons()[static_cast<size_t>(i)]; }
    std::string CountText(int i) { return Narrow(Button(i)->GetCluesText()->GetText()); }
    std::vector<int> TabFrames()
    {
        std::vector<int> out;
        for (CastMemberImage* tab : map->GetTabs())
            out.push_back(tab->GetFrame());
        return out;
    }
    std::vector<bool> ButtonsShown()
    {
        std::vector<bool> out;
        for (CMapLocationButton* b : map->GetLocationButtons())
            out.push_back(b->IsVisible());
        return out;
    }
    std::vector<bool> PagesShown()
    {
        std::vector<bool> out;
        for (CastMemberImage* p : map->GetPages())
            out.push_back(p->IsVisible());
        return out;
    }

    std::unique_ptr<CMapScreen> map;
};

} // namespace game_test
