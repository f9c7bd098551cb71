// Arbitrary bytes as a player's saved game, read into the game state, the storyline continued
// from what it says, saved and read again.
//
// The first byte picks the mode: bit 0 the extended variant (the "_ext" file of game variant 2),
// bit 1 the bytes are the scrambled companion, bit 2 the storyline is continued after the load.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "game/state/CZVGameStateData.h"
#include "support/FuzzScript.h"
#include "support/InputFile.h"
#include "support/RunLog.h"

namespace {

void WriteFixtures()
{
    std::error_code ec;
    std::filesystem::create_directories("cfg", ec);
    std::filesystem::create_directories("save", ec);
    fuzz_support::WriteFile("cfg/storyline.cfg",
                            "[Main]\nLevelsCount=2\nIntroCutscene=case_opened=a\nFinalCutscene=case_closed=b\n"
                            "[Level1]\nMinTime=90\nMinHints=3\nSearchLocations=2\nSearchLocation0=park,1\n"
                            "SearchLocation1=harbour,2\nJournalRecordsCount=1\nJournalRecord0=rec_two\n"
                            "IntroCutscene=case_opened=a\nFinalCutscene=case_closed=b\nMiniGame=0\n"
                            "[Level2]\nMinTime=60\nMinHints=1\nSearchLocations=1\nSearchLocation0=park,3\n"
                            "JournalRecordsCount=0\nIntroCutscene=\nFinalCutscene=case_closed=c\nMiniGame=1\n");
    fuzz_support::WriteFile("cfg/journal.cfg", "[Records]\nrec_two=The case|A dog is missing\nrec_plain=Just a text\n");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = (WriteFixtures(), true);
    (void)ready;
    if (size == 0)
        return 0;
    fuzz_support::TrimRunLog();
    const uint8_t mode = data[0];
    ++data;
    --size;
    const bool extended = mode & 1, scrambled = mode & 2, story = mode & 4;
    const char* path = extended ? "save/p_ext.cfg" : "save/p.cfg";
    const std::u16string name = extended ? u"save/p_ext.cfg" : u"save/p.cfg";
    // The saves, and those an earlier input left kept aside as unreadable (a folder of thousands
    // made each keep-aside slower).
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("save", ec))
        std::filesystem::remove(entry.path(), ec);
    if (scrambled)
        fuzz_support::WriteScrambled((std::string(path) + "e").c_str(), data, size);
    else
        fuzz_support::WriteFile(path, data, size);

    fuzz_support::QuietScript script;
    script.variant = extended ? 2 : 1;
    {
        CZVGameStateData state(&script, name);
        script.gameState = &state;
        state.Load(name);
        (void)state.CountRemainingClues();
        if (story && !state.LoadFailed())
            state.ContinueStoryline();
        if (state.Save()) {
            CZVGameStateData again(&script, name);
            again.Load(name);
            (void)again.GetFoundPetCount();
        }
        script.gameState = nullptr;
    }
    return 0;
}
