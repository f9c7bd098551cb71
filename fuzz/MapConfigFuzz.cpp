// Arbitrary bytes as the map configuration "cfg/map.cfg", built into the map screen (pages, tabs,
// location buttons and their clue counts), shown for a few frames with a click, taken down.
#include <cstdint>
#include <cstdio>

#include "game/map/CMapScreen.h"
#include "support/InputFile.h"
#include "support/RunLog.h"
#include "support/ScreenRun.h"

namespace {

void WriteFiles()
{
    std::error_code ec;
    std::filesystem::create_directories("cfg/animations/Map", ec);
    fuzz_support::WriteFile("cfg/animations/Map/tabs.cfg", "[State0]\nAlpha=255\n[State6]\nAlpha=150\n");
    fuzz_support::WriteImageIndex("map_tab0=strip.bmp,4,1\nmap_tab1=strip.bmp,4,1\ntabs_mask=pic.bmp\n"
                                  "map_page0=tiles.bmp\nmap_page1=pic.bmp\nmap_loc_park=strip.bmp,4,1\n"
                                  "map_loc_harbour=strip.bmp,4,1\n");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_support::Game& game = fuzz_support::SharedGame(WriteFiles);
    fuzz_support::TrimRunLog();
    std::remove("cfg/map.cfg");
    std::remove("cfg/map.cfge");
    if (!fuzz_support::WriteFile("cfg/map.cfg", data, size))
        return 0;
    {
        CMapScreen map(&game.script);
        game.script.mapScreen = &map;
        fuzz_support::RunScreen(game, map);
        game.script.mapScreen = nullptr;
    }
    game.screen->MainCast()->EndAnimationCycle();
    return 0;
}
