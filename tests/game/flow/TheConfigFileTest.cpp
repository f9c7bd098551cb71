// The game's own settings file: the statistics text's place, colour, width and font.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/GameTestSupport.h"
#include "game/flow/TheConfigFile.h"
#include "graphics/Font.h"
#include "support/TestEnv.h"

using namespace game_test;

namespace {

TEST(TheConfigFile, TheStatisticsSectionGivesPlaceColourWidthAndFont)
{
    std::filesystem::create_directories("fonts");
    std::filesystem::create_directories("cfg");
    // The font has to lie at the relative path that the settings name. Overwriting lets the copy
    // succeed where an earlier run left one.
    std::filesystem::copy_file(orvex_test::DataPath("fonts/DejaVuSans.ttf"), "fonts/DejaVuSans.ttf",
                               std::filesystem::copy_options::overwrite_existing);
    WriteConfig("cfg/thegame.cfg", "[jqs]\nscreenfadetime=400\n[stats]\npos=160,578\ncol=82,52,32\nwidth=480\n"
                                   "font=fonts/DejaVuSans.ttf\nfontsize=12\nfontstyle=0\n");
    // Takes no path and reads cfg/thegame.cfg by itself, so the file must be complete before this
    // line.
    TheConfigFile config;
    EXPECT_EQ(config.screenFadeTime, 400);
    EXPECT_EQ(config.statsPos.x, 160);
    EXPECT_EQ(config.statsPos.y, 578);
    EXPECT_EQ(config.statsColor.GetR(), 82);
    EXPECT_EQ(config.statsWidth, 480);
    ASSERT_NE(config.statsFont, nullptr);
    // A range and not an exact height, since the pixel height of a 12-point font depends on its
    // metrics and the renderer.
    EXPECT_GT(config.statsFont->GetH(), 8);
    EXPECT_LT(config.statsFont->GetH(), 20);
}

} // namespace
