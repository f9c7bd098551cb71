// The story's search scenes as the game reads them: every scene picture decodes with the game's
// JPEG 2000 loader, the background at the scene's size, and every item is opaque at the click
// point the play-through's answers give for it (the generator writes those points beside the
// data set, in the build folder). Skips when the build makes no data set.
#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/GameTestSupport.h"
#include "game/images/J2KLoader.h"

using namespace game_test;

namespace {

const std::vector<std::string> kLocations = {"Bakery", "Garden", "Library", "ToyShop", "Attic", "Harbour"};

struct Click {
    std::string item, picture;
    int x = 0, y = 0;
};

std::vector<Click> ReadClicks(const std::string& path)
{
    std::vector<Click> out;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        Click c;
        if (fields >> c.item >> c.picture >> c.x >> c.y)
            out.push_back(c);
    }
    return out;
}

// Loaded from a copy in the test's folder: loading may write a scrambled companion beside it.
SDL_Surface* LoadCopy(const std::string& programFile)
{
    const std::string name = std::filesystem::path(programFile).filename().string();
    std::filesystem::copy_file(std::string(ORVEX_PROGRAM_DIR) + "/" + programFile, name,
                               std::filesystem::copy_options::overwrite_existing);
    return LoadJ2KSurface(Wide("j2k://" + name));
}

int AlphaAt(SDL_Surface* s, int x, int y)
{
    const Uint32 p = static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
    return static_cast<int>((p & s->format->Amask) >> 24);
}

class DataSetScenes : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override
    {
        if (!std::filesystem::exists(std::string(ORVEX_CLICKS_DIR) + "/" + GetParam() + ".txt"))
            GTEST_SKIP() << "no data set in this build";
    }
};

TEST_P(DataSetScenes, BackgroundDecodesAtTheSceneSize)
{
    SDL_Surface* bg = LoadCopy("images/SearchScreen/" + GetParam() + "/bg.jp2");
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->w, 650);
    EXPECT_EQ(bg->h, 600);
    SDL_FreeSurface(bg);
}

TEST_P(DataSetScenes, EveryItemIsOpaqueWhereTheAnswersClick)
{
    const std::vector<Click> clicks = ReadClicks(std::string(ORVEX_CLICKS_DIR) + "/" + GetParam() + ".txt");
    ASSERT_GE(clicks.size(), 25u);
    for (const Click& c : clicks) {
        SCOPED_TRACE(c.item);
        SDL_Surface* s = LoadCopy(c.picture);
        ASSERT_NE(s, nullptr);
        ASSERT_TRUE(c.x >= 0 && c.y >= 0 && c.x < s->w && c.y < s->h);
        EXPECT_GE(AlphaAt(s, c.x, c.y), 250);
        SDL_FreeSurface(s);
    }
}

INSTANTIATE_TEST_SUITE_P(Locations, DataSetScenes, testing::ValuesIn(kLocations));

} // namespace
