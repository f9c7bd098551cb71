// The story's cut-scenes played on the real cut-scene screen with the SWF player kit and the
// data set's movies, texts and flyer pieces: every item list of cfg/storyline.cfg plays to its
// end by its next buttons alone, each movie page shows its text, each flyer page lets the
// player on once its tacks have landed. Skips when the build has no movies.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/ConfigFile.h"
#include "game/cutscenes/CutsceneTestSupport.h"

using namespace game_test;

namespace {

namespace fs = std::filesystem;

struct Cutscene {
    const char* section;
    const char* key;
};

const Cutscene kCutscenes[] = {
    {"Main", "IntroCutscene"},   {"Level1", "IntroCutscene"}, {"Level1", "FinalCutscene"},
    {"Level2", "IntroCutscene"}, {"Level2", "FinalCutscene"}, {"Level3", "IntroCutscene"},
    {"Level3", "FinalCutscene"}, {"Main", "FinalCutscene"},
};

class DataSetCutscenes : public CutsceneFixture, public testing::WithParamInterface<Cutscene> {
protected:
    void SetUp() override
    {
        // Set up first even when skipping: the fixture's TearDown runs either way.
        CutsceneFixture::SetUp();
        if (!fs::exists(std::string(ORVEX_PROGRAM_DIR) + "/images/cutscenes/flash/cutscene_001.swf"))
            GTEST_SKIP() << "no cut-scene movies in this build";
        const std::string bin = ORVEX_PROGRAM_DIR;
        for (const std::string& rel : {std::string("cfg/cutscenes.cfg"), std::string("cfg/cutscenescreen.cfg"),
                                       std::string("cfg/storyline.cfg"),
                                       std::string("cfg/animations/CutsceneScreen/stamp.cfg"),
                                       std::string("fonts"), std::string("images/cutscenes"),
                                       std::string("art/cutscene"), std::string("art/flyer"), std::string("art/pets")}) {
            if (fs::path(rel).has_parent_path())
                fs::create_directories(fs::path(rel).parent_path());
            fs::remove(rel + "e");
            fs::copy(bin + "/" + rel, rel, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        }
        // The game loads the group cutscenescreen with its resources: here its pictures join the
        // test's index.
        fs::copy_file(bin + "/cfg/images.cfg", "dataset_images.cfg", fs::copy_options::overwrite_existing);
        ConfigFile images(u"dataset_images.cfg");
        std::string lines;
        for (const std::u16string& key : images.GetKeysInSection(u"cutscenescreen"))
            lines += Narrow(key) + "=" + Narrow(images.Value(u"cutscenescreen", key, u"").Text()) + "\n";
        AddImages(lines);
    }

    std::u16string Items()
    {
        ConfigFile story(u"cfg/storyline.cfg");
        return story.Value(Wide(GetParam().section), Wide(GetParam().key), u"").Text();
    }

    // The movie's picture as the player drew it, for a person to look at.
    void SaveMoviePage(const std::string& name)
    {
        SDL_Surface* s = screen->GetMovie()->GetImage()->GetCanvas()->GetSurface();
        std::vector<uint32_t> pixels(static_cast<size_t>(s->w) * s->h);
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                Uint8 r, g, b;
                SDL_GetRGB(*reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4),
                           s->format, &r, &g, &b);
                pixels[static_cast<size_t>(y) * s->w + x] = static_cast<uint32_t>(r) << 16 | g << 8 | b;
            }
        orvex_test::SaveScreenshot(name, s->w, s->h, pixels);
    }

    // Pixels of the page's text box in the text's colour (the strip under it is pale paper).
    int TextInk()
    {
        SDL_Surface* s = screen->GetMovie()->GetImage()->GetCanvas()->GetSurface();
        int ink = 0;
        for (int y = 436; y < 586; ++y)
            for (int x = 150; x < 650; ++x) {
                Uint8 r, g, b;
                SDL_GetRGB(*reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4),
                           s->format, &r, &g, &b);
                ink += r < 140 && g < 110 && b < 90;
            }
        return ink;
    }
};

TEST_P(DataSetCutscenes, PlaysToItsEndByItsNextButtons)
{
    const std::u16string items = Items();
    ASSERT_FALSE(items.empty());
    Play(items);
    int pages = 0, flyers = 0;
    for (int step = 0; step < 20 && screen->IsBuilt(); ++step) {
        Steps(45); // a page asks for its text and shows its buttons; a flyer's tacks land
        if (screen->GetMovie()->IsVisible() && Shown(screen->GetNextButton())) {
            EXPECT_GT(TextInk(), 150) << "page " << pages << " shows its text";
            if (pages == 0)
                SaveMoviePage(std::string("dataset_cutscene_") + GetParam().section + GetParam().key);
            ++pages;
            screen->ButtonClicked(402, 0);
        } else if (!screen->GetFlyerPage().empty() && screen->GetFlyerNextButton()->IsVisible()) {
            ++flyers;
            screen->ButtonClicked(403, 0);
        } else {
            Steps(45); // the end of the list: the screen hands over to the story
        }
    }
    EXPECT_FALSE(screen->IsBuilt()) << "the cut-scene ended";
    EXPECT_GE(pages, 2);
    const bool hasFlyer = items.find(u"case_") != std::u16string::npos;
    EXPECT_EQ(flyers, hasFlyer ? 1 : 0);
}

std::string Name(const testing::TestParamInfo<Cutscene>& info)
{
    return std::string(info.param.section) + info.param.key;
}

INSTANTIATE_TEST_SUITE_P(Story, DataSetCutscenes, testing::ValuesIn(kCutscenes), Name);

} // namespace
