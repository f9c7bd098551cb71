// Arbitrary bytes as one of the cut-scene screen's files, played: the screen's layout
// "cfg/cutscenescreen.cfg", the items of a cut-scene (the storyline's "|"-separated value), or
// the stamp's animation "cfg/animations/CutsceneScreen/stamp.cfg". The screen plays the items
// for a number of frames with clicks on its buttons, and is taken down.
//
// The first byte picks which file the bytes are (0 the layout, 1 the items, 2 the stamp).
#include <cstdint>
#include <cstdio>
#include <string>

#include "core/TextConvert.h"
#include "game/cutscenes/CCutsceneScreen.h"
#include "support/InputFile.h"
#include "support/RunLog.h"
#include "support/ScreenRun.h"

namespace {

const char kLayout[] =
    "[options]\nbutton_fade_delay=200\ntack_drop_time=400\n[prev_button]\npos=20,540\n[next_button]\npos=720,540\n"
    "[case_open_closed_background]\npos=0,0\n[flyer_header]\npos=200,40\n[flyer_image]\npos=250,120\n"
    "[flyer_footer]\npos=200,440\n[found_footer]\npos=200,440\n[tack1]\npos=190,30\n[tack2]\npos=590,30\n"
    "[tack3]\npos=190,500\n[tack4]\npos=590,500\n[case_closed_stamp]\npos=420,330\n";
const char kStamp[] = "[State0]\nAlpha=255\n";
const char16_t kItems[] = u"case_opened=flyer_rex|swf=nothere.swf,story|case_closed";

void WriteFiles()
{
    std::error_code ec;
    std::filesystem::create_directories("cfg/animations/CutsceneScreen", ec);
    fuzz_support::WriteFile("cfg/cutscenes.cfg", "[dialog]\nintro=It was a quiet morning.\n");
    fuzz_support::WriteImageIndex("cs_prev_button=strip.bmp,4,1\ncs_next_button=strip.bmp,4,1\n"
                                  "case_open_closed_background=tiles.bmp\nmissing_header=pic.bmp\n"
                                  "found_header=pic.bmp\nflyer_image=tiles.bmp\nflyer_rex=grid.bmp\n"
                                  "flyer_footer=pic.bmp\nfound_footer=pic.bmp\ntack01=pic.bmp\ntack02=pic.bmp\n"
                                  "tack03=pic.bmp\ntack04=pic.bmp\ncase_closed_stamp=pic.bmp\n");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_support::Game& game = fuzz_support::SharedGame(WriteFiles);
    if (size == 0)
        return 0;
    fuzz_support::TrimRunLog();
    const int which = data[0] % 3;
    ++data;
    --size;
    for (const char* f : {"cfg/cutscenescreen.cfg", "cfg/cutscenescreen.cfge", "cfg/animations/CutsceneScreen/stamp.cfg",
                          "cfg/animations/CutsceneScreen/stamp.cfge"})
        std::remove(f);
    fuzz_support::WriteFile("cfg/cutscenescreen.cfg", kLayout);
    fuzz_support::WriteFile("cfg/animations/CutsceneScreen/stamp.cfg", kStamp);
    std::u16string items = kItems;
    if (which == 0)
        fuzz_support::WriteFile("cfg/cutscenescreen.cfg", data, size);
    else if (which == 2)
        fuzz_support::WriteFile("cfg/animations/CutsceneScreen/stamp.cfg", data, size);
    else
        items = TextConvert::FromUtf8(std::string(reinterpret_cast<const char*>(data), size));
    {
        CCutsceneScreen screen(&game.script);
        screen.SetCutscene(items);
        screen.SetScreenActive(true);
        screen.ChangeState(1);
        for (int i = 0; i < 12; ++i) {
            // The page buttons: next, then previous, then next again.
            const int x = i % 6 == 3 ? 20 : fuzz_support::kWidth - 20;
            if (i % 3 == 1)
                game.screen->framework->OnLButtonDown(static_cast<Uint16>(x), fuzz_support::kHeight - 20);
            if (i % 3 == 2)
                game.screen->framework->OnLButtonUp(static_cast<Uint16>(x), fuzz_support::kHeight - 20);
            game.Step(i < 6 ? 16 : 500);
        }
        screen.DeleteScreenObjects();
        screen.ClearScreenCast();
        screen.SetScreenActive(false);
        game.Step();
        game.screen->MainCast()->EndAnimationCycle();
    }
    return 0;
}
