// Arbitrary bytes as the journal "cfg/journal.cfg", its records added to the game state by id,
// built into the journal screen (pages, records, buttons), shown for a few frames with a click
// and paged, taken down.
#include <cstdint>
#include <cstdio>

#include "game/journal/CJournalScreen.h"
#include "game/state/Journal_GameStateData.h"
#include "support/InputFile.h"
#include "support/RunLog.h"
#include "support/ScreenRun.h"

namespace {

void WriteFiles()
{
    fuzz_support::WriteImageIndex("journalscreen_bg=tiles.bmp\njournal_prev=strip.bmp,4,1\n"
                                  "journal_next=strip.bmp,4,1\njournal_close=strip.bmp,4,1\n");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_support::Game& game = fuzz_support::SharedGame(WriteFiles);
    fuzz_support::TrimRunLog();
    std::remove("cfg/journal.cfg");
    std::remove("cfg/journal.cfge");
    if (!fuzz_support::WriteFile("cfg/journal.cfg", data, size))
        return 0;
    Journal_GameStateData* records = game.state->GetJournalState();
    records->records.clear();
    for (const char16_t* id : {u"rec_start", u"rec_park", u"rec_missing", u"rec_note", u"rec_harbour"})
        records->AddRecord(id);
    {
        CJournalScreen journal(&game.script);
        fuzz_support::RunScreen(game, journal, 6);
    }
    records->records.clear();
    game.screen->MainCast()->EndAnimationCycle();
    return 0;
}
