// Arbitrary bytes as the data files of a search scene, built into the search screen: the layout
// (props and layout items), the items with their behaviours (plain, selection, animations with
// their events), the searches (required items, groups, exclusions, replays), the clue names,
// and a behaviour's animation script. The screen registers its clues and pets and is taken
// down again; its pictures are not loaded (that is the JPEG 2000 target's).
//
// The bytes are split at each line "%%" into layout.cfg, items.cfg, searches.cfg, names.cfg and
// anim.cfg (missing parts are empty files). The first byte picks the mode: bit 0 a replay,
// bit 1 search number 2.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "game/search/CSearchScreen.h"
#include "support/InputFile.h"
#include "support/RunLog.h"
#include "support/FuzzGame.h"

namespace {

const char* const kParts[] = {"layout.cfg", "items.cfg", "searches.cfg", "names.cfg", "anim.cfg"};
const std::string kFolder = "cfg/animations/SearchScreen/fz/";

void WriteFiles()
{
    std::error_code ec;
    std::filesystem::create_directories(kFolder, ec);
    fuzz_support::WriteFile("cfg/searchscreen.cfg",
    "[SearchScreen]\n"
    "searchoffset=160,0\n"
    "TimeRestriction=300\n"
    "DonationsPerSecond=2\n"
    "DelayBeforeCollectionCanResume=500\n"
    "\n"
    "[Hints]\n"
    "ButtonsBasePos=20,500\n"
    "HintTextPos=20,540\n"
    "SparklesCount=6\n"
    "Radius=40\n"
    "Lifetime=600\n"
    "\n"
    "[HintTextFont]\n"
    "font=fonts/DejaVuSans.ttf\n"
    "fontsize=12\n"
    "\n"
    "[ClueList]\n"
    "font=fonts/DejaVuSans.ttf\n"
    "fontsize=12\n"
    "TextColor=20,20,20,255\n"
    "BasePos=20,120\n"
    "LineSpacing=20\n"
    "ClueLines=3\n"
    "ClickCluesPos=20,90\n"
    "ClickCluesText=Find these\n"
    "CluesRemainingPos=20,400\n"
    "CluesRemainingText=Clues left\n"
    "CluesRemainingNumPos=20,420\n"
    "MoveUpInitialDelay=1000\n"
    "MoveUpDeltaDelay=50\n"
    "MoveUpTime=300\n"
    "\n"
    "[ClueHeader]\n"
    "font=fonts/DejaVuSans.ttf\n"
    "fontsize=14\n"
    "TextColor=60,30,10,255\n"
    "");
    fuzz_support::WriteFile("cfg/dsscomp.cfg",
    "[dialog]\n"
    "text=All found!\n"
    "");
    fuzz_support::WriteFile("cfg/dssfail.cfg",
    "[dialog]\n"
    "text=Out of time\n"
    "");
    fuzz_support::WriteFile("cfg/penalty.cfg",
    "[Main]\n"
    "AcceptableWrongClickPeriod=2\n"
    "AcceptableWrongClicksCount=5\n"
    "PenaltyTimeValue=60\n"
    "");
    fuzz_support::WriteFile("cfg/animations/SearchScreen/ClickAndGoAway.cfg",
    "[State0]\n"
    "ScaleTo=1.5\n"
    "ScaleToTime=100\n"
    "ChangeNextState=100\n"
    "\n"
    "[State1]\n"
    "FadeTo=0\n"
    "FadeToTime=100\n"
    "ChangeNextState=120\n"
    "\n"
    "[State2]\n"
    "Done=1\n"
    "");
    fuzz_support::WriteFile("cfg/animations/SearchScreen/ClueTextAnimations.cfg",
    "[State200]\n"
    "FadeTo=0\n"
    "FadeToTime=200\n"
    "ChangeNextState=220\n"
    "\n"
    "[State201]\n"
    "Hide=1\n"
    "Done=1\n"
    "");
    fuzz_support::WriteImageIndex("[fz]\nfz_fly=grid.bmp,8,2\n");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_support::Game& game = fuzz_support::SharedGame(WriteFiles);
    if (size == 0)
        return 0;
    fuzz_support::TrimRunLog();
    const uint8_t mode = data[0];
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    size_t start = 0;
    for (const char* part : kParts) {
        const std::string path = kFolder + part;
        std::remove(path.c_str());
        std::remove((path + "e").c_str());
        size_t end = bytes.find("\n%%\n", start);
        if (start > bytes.size()) {
            fuzz_support::WriteFile(path.c_str(), "");
            continue;
        }
        const std::string text = bytes.substr(start, end == std::string::npos ? std::string::npos : end - start);
        fuzz_support::WriteFile(path.c_str(), text);
        start = end == std::string::npos ? bytes.size() + 1 : end + 4;
    }
    const bool replay = mode & 1;
    const int number = mode & 2 ? 2 : 1;
    {
        CSearchScreen screen(&game.script);
        screen.SetSearch(u"fz", number, replay);
        screen.LoadLocationImages();
        screen.LoadSearch(replay);
        (void)screen.CountRemainingClues();
        (void)screen.GetPetIds();
        game.Step();
        screen.SetScreenActive(false);
        screen.DeleteScreenObjects();
        screen.ClearScreenCast();
        game.screen->MainCast()->EndAnimationCycle();
    }
    game.screen->MainCast()->EndAnimationCycle();
    return 0;
}
