// Every search of the story played on the real search screen with the data set's files and
// pictures, by the clicks of the play-through's answers (the generator writes them beside
// the data set, in the build folder): each search, fresh and as a replay, is won by those
// clicks alone, with the clue list the answers expect. Skips when the build makes no data set.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "game/search/SearchTestSupport.h"

using namespace search_test;

namespace {

namespace fs = std::filesystem;

struct Search {
    const char* location;
    int number;
    bool replay;
};

// The searches of cfg/storyline.cfg, fresh and replayed.
const Search kSearches[] = {
    {"Bakery", 1, false}, {"Bakery", 1, true},   {"Garden", 1, false}, {"Garden", 1, true},
    {"Library", 1, false}, {"Library", 1, true}, {"ToyShop", 1, false}, {"ToyShop", 1, true},
    {"Bakery", 2, false}, {"Bakery", 2, true},   {"Attic", 1, false},  {"Attic", 1, true},
    {"Harbour", 1, false}, {"Harbour", 1, true}, {"Garden", 2, false}, {"Garden", 2, true},
};

std::string ActionsFile(const Search& s)
{
    return std::string(ORVEX_PLAYTHROUGH_DIR) + "/actions/" + s.location + "_" + std::to_string(s.number) + "_" +
           (s.replay ? "replay" : "required") + ".txt";
}

struct Action {
    int x = 0, y = 0, waitMs = 0;
};

std::vector<Action> ReadActions(const std::string& path, int* clues)
{
    std::vector<Action> out;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("#", 0) == 0) {
            const size_t colon = line.rfind(": ");
            if (colon != std::string::npos)
                *clues = std::stoi(line.substr(colon + 2));
            continue;
        }
        std::istringstream fields(line);
        std::string word;
        Action a;
        if (fields >> word >> a.x >> a.y >> a.waitMs && word == "click")
            out.push_back(a);
    }
    return out;
}

class DataSetSearchPlay : public SearchFixture, public testing::WithParamInterface<Search> {
protected:
    void SetUp() override
    {
        // Set up first even when skipping: the fixture's TearDown runs either way.
        SearchFixture::SetUp();
        if (!fs::exists(ActionsFile(GetParam())))
            GTEST_SKIP() << "no data set in this build";
        // The game loads these groups with its resources, before any search.
        for (const char16_t* group : {u"common_images", u"gameimages", u"searchscreen"})
            ImageResources::Load(group);
    }

    // The data set's files that a search reads, copied into the test's folder.
    void WriteScene() override
    {
        const std::string bin = ORVEX_PROGRAM_DIR;
        const std::string loc = GetParam().location;
        auto copy = [&](const std::string& rel) {
            if (fs::path(rel).has_parent_path())
                fs::create_directories(fs::path(rel).parent_path());
            fs::copy(bin + "/" + rel, rel, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        };
        for (const std::string& rel : std::vector<std::string>{"cfg", "fonts", "art/game", "images/SearchScreen/" + loc,
                                                               "art/scenes/" + loc})
            copy(rel);
        // The fixture's stand-ins for the search interface's buttons take a picture of the panel.
        std::ofstream(std::string("cfg/images.cfg"), std::ios::app)
            << "\n[images]\nsearchui_button=art/game/btn_panel_hint.png,4,1,perpixel\n";
    }
};

TEST_P(DataSetSearchPlay, TheAnswersClicksWinTheSearch)
{
    const Search s = GetParam();
    int clues = -1;
    const std::vector<Action> actions = ReadActions(ActionsFile(s), &clues);
    ASSERT_FALSE(actions.empty());
    Make(Wide(s.location), s.number, s.replay);
    ASSERT_NO_FATAL_FAILURE(EnterAndPlay());
    EXPECT_EQ(screen->CountRemainingClues(), clues);
    for (size_t i = 0; i < actions.size() && screen->GetState() != CSearchScreen::kStateWon; ++i) {
        SCOPED_TRACE("click " + std::to_string(i) + " at " + std::to_string(actions[i].x) + "," +
                     std::to_string(actions[i].y));
        const int before = screen->CountRemainingClues();
        Click(actions[i].x, actions[i].y);
        StepFor(static_cast<unsigned>(actions[i].waitMs));
        for (int k = 0; k < 200 && screen->GetState() != CSearchScreen::kStatePlay &&
                        screen->GetState() != CSearchScreen::kStateWon; ++k)
            Step();
        EXPECT_LE(screen->CountRemainingClues(), before);
    }
    // The last item's take-away animation ends the search.
    for (int k = 0; k < 300 && screen->GetState() != CSearchScreen::kStateWon; ++k)
        Step();
    EXPECT_EQ(screen->CountRemainingClues(), 0);
    EXPECT_EQ(screen->GetState(), CSearchScreen::kStateWon);
}

std::string Name(const testing::TestParamInfo<Search>& info)
{
    return std::string(info.param.location) + std::to_string(info.param.number) +
           (info.param.replay ? "Replay" : "");
}

INSTANTIATE_TEST_SUITE_P(Story, DataSetSearchPlay, testing::ValuesIn(kSearches), Name);

} // namespace
