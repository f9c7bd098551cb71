// Arbitrary bytes as the high-score table "scores.cfg", or as the dialog's description
// "cfg/dhighscores.cfg": read, shown as the high-score dialog with its rows and buttons for a
// few frames, cleared, written back and read again.
//
// The first byte picks the mode: bit 0 the bytes are the description (the table is a small
// sane one), bit 1 the table is cleared from the dialog.
#include <cstdint>
#include <cstdio>
#include <string>

#include "game/scores/TheHighScoresConfigFile.h"
#include "game/scores/TheHighScoresDialog.h"
#include "support/FuzzScreen.h"
#include "support/InputFile.h"
#include "support/RunLog.h"

namespace {

const char kDescription[] =
    "[highscores]\ntitlepos=140,12\nbackimg=tiles.bmp\nclearimg=strip.bmp\ncloseimg=strip.bmp\n"
    "clearpos=60,320\nclosepos=280,320\nrankoffset=0\nnameoffset=40\nscoreoffset=200\n"
    "scorecolor=60,30,10\nrankwidth=30\nnamewidth=150\nscorewidth=120\nleftmargin=30\ntopmargin=70\n"
    "[highscorestitle]\nfont=font.ttf\nfontsize=22\n[highscores]\nfont=font.ttf\nfontsize=14\n";
const char kTable[] = "[games]\nsc1=1234567\npl1=Ann\nsc2=900\npl2=Bob\nsc_Ann=1234567\n";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_support::Screen& screen = fuzz_support::SharedScreen();
    if (size == 0)
        return 0;
    fuzz_support::TrimRunLog();
    const uint8_t mode = data[0];
    ++data;
    --size;
    for (const char* f : {"scores.cfg", "scores.cfge", "cfg/dhighscores.cfg", "cfg/dhighscores.cfge"})
        std::remove(f);
    if (mode & 1) {
        fuzz_support::WriteFile("cfg/dhighscores.cfg", data, size);
        fuzz_support::WriteFile("scores.cfg", kTable);
    } else {
        fuzz_support::WriteFile("scores.cfg", data, size);
        fuzz_support::WriteFile("cfg/dhighscores.cfg", kDescription);
    }
    {
        TheHighScoresConfigFile scores;
        scores.Read();
        Cast* cast = screen.MainCast();
        auto* dialog = new TheHighScoresDialog(&scores, cast, 9, nullptr, nullptr, 11);
        dialog->Show(0, 0, -1, -1, false, 0);
        for (int i = 0; i < 3; ++i)
            screen.Frame();
        if (mode & 2)
            dialog->ClearScores();
        dialog->DrawTable();
        screen.Frame();
        if (cast->Contains(dialog))
            cast->Remove(dialog, false);
        cast->EndAnimationCycle();
        delete dialog;
        scores.WriteScores();
    }
    TheHighScoresConfigFile again;
    again.Read();
    return 0;
}
