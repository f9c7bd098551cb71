// Arbitrary bytes as one of the two mini-game configurations, built into its screen: "match the
// flyer" ("cfg/matchtheflyer.cfg": the cages, flyers and bubble) or "unshred the flyer"
// ("cfg/unshredflyer.cfg": the strips and their groups) over a small pets catalogue with found
// pets, shown for a number of frames with clicks, taken down.
//
// The first byte picks the game (bit 0: unshred) and whether the level's pets were found (bit 1).
#include <cstdint>
#include <cstdio>
#include <memory>

#include "core/ConfigFile.h"
#include "game/minigames/CMatchFlyerScreen.h"
#include "game/minigames/CUnshredFlyerScreen.h"
#include "game/pets/CPetsInfo.h"
#include "support/InputFile.h"
#include "support/RunLog.h"
#include "support/ScreenRun.h"

namespace {

void WriteFiles()
{
    std::string images = "img_gameback=tiles.bmp\nimg_flyer=pic.bmp\nimg_cage=strip.bmp,4,1\n"
                         "img_match_flyer_bubble=pic.bmp\nimg_unshred_flyer_bubble=pic.bmp\nimg_match_right=pic.bmp\n"
                         "img_match_wrong=pic.bmp\nimg_pin=pic.bmp\nunshredflyer_bg=tiles.bmp\n"
                         "flyer_image_found=pic.bmp\nflyer_image_footer=pic.bmp\n";
    std::string pets = "[Pets]\nCount=4\n";
    std::string sections;
    const char* ids[] = {"dog", "cat", "hero", "owl"};
    for (int i = 0; i < 4; ++i) {
        const std::string id = ids[i];
        images += "pet_" + id + "_normal=pic.bmp\npet_" + id + "_full=grid.bmp,8,2\n";
        pets += "Pet" + std::to_string(i) + "=" + id + "\n";
        sections += "[Pet_" + id + "]\nName=" + id + "\nNormalImage=pet_" + id + "_normal\nFullImage=pet_" + id +
                    "_full\nKind=Dog\nAge=2 years\nDescription=Last seen near the park.\nStoryPet=" +
                    (id == "hero" ? "1" : "0") + "\n";
    }
    fuzz_support::WriteImageIndex(images);
    fuzz_support::WriteFile("cfg/Pets.cfg", pets + sections);
    fuzz_support::WriteFile("cfg/popup.cfg", "[popup]\nfont=font.ttf\nfontsize=14\n");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_support::Game& game = fuzz_support::SharedGame(WriteFiles);
    static CPetsInfo* pets = [] {
        auto* p = new CPetsInfo;
        p->LoadFromFile(u"cfg/Pets.cfg");
        return p;
    }();
    static ConfigFile* popup = new ConfigFile(u"cfg/popup.cfg");
    if (size == 0)
        return 0;
    fuzz_support::TrimRunLog();
    const uint8_t mode = data[0];
    ++data;
    --size;
    const bool unshred = mode & 1;
    const char* path = unshred ? "cfg/unshredflyer.cfg" : "cfg/matchtheflyer.cfg";
    std::remove(path);
    std::remove((std::string(path) + "e").c_str());
    if (!fuzz_support::WriteFile(path, data, size))
        return 0;
    game.script.pets = pets;
    game.script.popup = popup;
    game.state->SetLevel(1);
    game.state->SetLevelState(3);
    while (game.state->GetFoundPetCount() > 0)
        game.state->RemoveFoundPet(game.state->GetFoundPet(0));
    if (mode & 2) {
        game.state->AddFoundPet(u"dog");
        game.state->AddFoundPet(u"owl");
    }
    if (unshred) {
        CUnshredFlyerScreen screen(&game.script);
        game.script.screenType = GameScriptLink::kUnshredFlyerScreen;
        fuzz_support::RunScreen(game, screen, 8);
    } else {
        CMatchFlyerScreen screen(&game.script);
        game.script.screenType = GameScriptLink::kMatchFlyerScreen;
        fuzz_support::RunScreen(game, screen, 8);
    }
    game.script.screenType = 0;
    game.screen->MainCast()->EndAnimationCycle();
    return 0;
}
