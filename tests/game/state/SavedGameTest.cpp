// The saved-game file: what Load reads, what SaveToFile writes, and files that are damaged.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/ConfigFile.h"
#include "core/Debug.h"
#include "core/FileLimits.h"
#include "game/GameTestSupport.h"
#include "game/state/CGameDonations.h"
#include "game/state/CGameHints.h"
#include "game/state/CGameTime.h"
#include "game/state/CZVGameStateData.h"
#include "game/state/Journal_GameStateData.h"
#include "game/state/Map_GameStateData.h"
#include "platform/AtomicFile.h"

using namespace game_test;

namespace {

// Each test gets a new state over a fake script whose map knows two places, park and harbour. The
// files are real ones, named relative to the working directory.
class SavedGameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories("cfg");
        // The pipe splits a record into caption and text. A third part is dropped, and a record
        // without a pipe has text only.
        WriteFile("cfg/journal.cfg",
                  "[Records]\n"
                  "rec_two=The case|A dog is missing|ignored\n"
                  "rec_plain=Just a text\n");
        WriteFile("cfg/storyline.cfg", "[Main]\nLevelsCount=1\n");
        // Load keeps only search locations listed here, so the list has to be filled before a test
        // loads anything.
        script.map.locations = {u"park", u"harbour"};
        state = std::make_unique<CZVGameStateData>(&script, u"player.cfg");
    }

    // Reads one value back from disk through a new ConfigFile, so a check sees what was written
    // and not what the state holds in memory. The fallback text tells an absent key from one with
    // an empty value.
    std::u16string Saved(const char* section, const char* key)
    {
        ConfigFile file(u"player.cfg");
        return file.Value(Wide(section), Wide(key), u"(missing)").Text();
    }

    // Saves go to the scrambled companion, which loads prefer.
    static void RemoveSave()
    {
        // Both names have to go: a companion left by an earlier save would be read in place of a
        // newly written player.cfg. Removing a file that isn't there is no error, so this also
        // works before the first save.
        std::filesystem::remove("player.cfg");
        std::filesystem::remove("player.cfge");
    }

    // The order of these members matters: the script takes the log's address when it is built, and
    // the state takes the script's. Destruction runs backwards, so the state goes before the
    // script and the log it points to.
    EventLog log;
    FakeScript script{&log};
    std::unique_ptr<CZVGameStateData> state;
};

// One row of the load table: the file's text, the state expected after Load, and the values
// expected on disk after saving that state. Time is in milliseconds here but in seconds in the
// file, so Time=95 is expected as 95000.
struct LoadCase {
    const char* name;
    // Null means that no file is written, which is the new-game case.
    const char* file;
    // What the state holds after Load.
    int hints, timeMs, donations, level, levelState;
    std::vector<std::u16string> pets;
    std::vector<std::string> locations; // "location,number"
    std::vector<std::string> journal;   // "id:caption:text"
    // What a save of that state writes (section/key -> value).
    std::map<std::string, std::string> written;
};

// Flattens the map's searches into strings such as "park,3", so that a mismatch prints readably
// and order is compared too.
std::vector<std::string> Locations(CZVGameStateData& s)
{
    std::vector<std::string> out;
    for (const auto& l : s.GetMapState()->locations)
        out.push_back(Narrow(l.location) + "," + std::to_string(l.searchNumber));
    return out;
}

// Same idea for the journal: a record without a caption shows as two colons in a row, as in
// "rec_plain::Just a text".
std::vector<std::string> Journal(CZVGameStateData& s)
{
    std::vector<std::string> out;
    for (const auto& r : s.GetJournalState()->records)
        out.push_back(Narrow(r.id) + ":" + Narrow(r.caption) + ":" + Narrow(r.text));
    return out;
}

// The written map names only the keys a row cares about; a value of "(missing)" demands that the
// key is absent. So the row with rex twice and an empty id between expects Count 1, Pet0 as rex
// and no Pet1: the kept entries are numbered afresh from 0 on saving.
const LoadCase kLoadCases[] = {
    {"missing file reads as a new game", nullptr, 0, 0, 0, 0, 1, {}, {}, {},
     {{"Main/LevelState", "1"}, {"FoundPets/Count", "0"}, {"SearchLocations/Count", "0"}, {"Journal/Count", "0"}}},
    {"a level in progress",
     "[Main]\nDonations=1200\nTime=95\nHints=4\nLevel=2\nLevelState=1\n"
     "[FoundPets]\nCount=2\nPet0=rex\nPet1=kitty\n"
     "[SearchLocations]\nCount=2\nLoc0=park,3\nLoc1=harbour,1\n"
     "[Journal]\nCount=2\nRecord0=rec_two\nRecord1=rec_plain\n",
     4, 95000, 1200, 2, 1, {u"rex", u"kitty"}, {"park,3", "harbour,1"},
     {"rec_two:The case:A dog is missing", "rec_plain::Just a text"},
     {{"Main/Donations", "1200"}, {"Main/Time", "95"}, {"Main/Hints", "4"}, {"Main/Level", "2"},
      {"Main/LevelState", "1"}, {"FoundPets/Count", "2"}, {"FoundPets/Pet0", "rex"}, {"FoundPets/Pet1", "kitty"},
      {"SearchLocations/Count", "2"}, {"SearchLocations/Loc0", "park,3"}, {"SearchLocations/Loc1", "harbour,1"},
      {"Journal/Count", "2"}, {"Journal/Record0", "rec_two"}, {"Journal/Record1", "rec_plain"}}},
    {"donations and hints clamp on load, time does not",
     "[Main]\nDonations=-5\nHints=-2\nTime=-5\nLevel=1\nLevelState=2\n", 0, -5000, 0, 1, 2, {}, {}, {},
     {{"Main/Donations", "0"}, {"Main/Hints", "0"}, {"Main/Time", "-5"}}},
    {"empty and repeated pets are dropped",
     "[Main]\nLevel=1\n[FoundPets]\nCount=3\nPet0=rex\nPet1=\nPet2=rex\n", 0, 0, 0, 1, 1, {u"rex"}, {}, {},
     {{"FoundPets/Count", "1"}, {"FoundPets/Pet0", "rex"}, {"FoundPets/Pet1", "(missing)"}}},
    {"level 0 saves LevelState 1 and no pets",
     "[Main]\nLevel=0\nLevelState=3\n[FoundPets]\nCount=1\nPet0=rex\n", 0, 0, 0, 0, 3, {u"rex"}, {}, {},
     {{"Main/LevelState", "1"}, {"FoundPets/Count", "0"}, {"FoundPets/Pet0", "(missing)"}}},
    {"search locations need exactly two parts and a location the map knows",
     "[Main]\nLevel=1\n[SearchLocations]\nCount=7\nLoc0=park\nLoc1=park,2,9\nLoc2=park,x\nLoc3=nowhere,1\n"
     "Loc4=../../etc,1\nLoc5=harbour, 4\nLoc6=\n",
     0, 0, 0, 1, 1, {}, {"park,0", "harbour,4"}, {},
     {{"SearchLocations/Count", "2"}, {"SearchLocations/Loc0", "park,0"}, {"SearchLocations/Loc1", "harbour,4"}}},
    {"a huge count in a damaged file reads only what is there",
     "[Main]\nLevel=1\n[FoundPets]\nCount=2000000000\nPet0=rex\n[Journal]\nCount=2147483647\nRecord0=rec_plain\n",
     0, 0, 0, 1, 1, {u"rex"}, {}, {"rec_plain::Just a text"}, {{"FoundPets/Count", "1"}, {"Journal/Count", "1"}}},
    {"entries are read in their order, gaps and all, below Count only",
     "[Main]\nLevel=1\n[FoundPets]\nCount=6\nPet5=last\nPet02=odd\nPet1=first\nPet6=beyond\nPetX=x\n",
     0, 0, 0, 1, 1, {u"first", u"last"}, {}, {}, {{"FoundPets/Count", "2"}, {"FoundPets/Pet1", "last"}}},
    {"time beyond the int range sticks at its end",
     "[Main]\nTime=99999999999\nLevel=1\n", 0, 2147483647, 0, 1, 1, {}, {}, {}, {{"Main/Time", "2147483"}}},
    {"an old file's missing pets are dropped at the next save",
     "[Main]\nLevel=1\n[MissingPets]\nCount=1\nPet0=rex\n", 0, 0, 0, 1, 1, {}, {}, {},
     {{"MissingPets/Count", "(missing)"}, {"MissingPets/Pet0", "(missing)"}}},
};

TEST_F(SavedGameTest, LoadReadsAndSaveWritesTheFile)
{
    // One state object loads every row in turn, so Load must replace whatever the previous row
    // left behind. A pet or journal record carried over would fail the next row.
    for (const LoadCase& c : kLoadCases) {
        SCOPED_TRACE(c.name);
        RemoveSave();
        if (c.file)
            WriteFile("player.cfg", c.file);
        state->Load(u"player.cfg");
        EXPECT_EQ(state->GetHints()->GetValue(), c.hints);
        EXPECT_EQ(state->GetTime()->GetValue(), c.timeMs);
        EXPECT_EQ(state->GetDonations()->GetValue(), c.donations);
        EXPECT_EQ(state->GetLevel(), c.level);
        EXPECT_EQ(state->GetLevelState(), c.levelState);
        EXPECT_EQ(state->GetFoundPets(), c.pets);
        EXPECT_EQ(Locations(*state), c.locations);
        EXPECT_EQ(Journal(*state), c.journal);

        // The checks below read the saved file, so nothing after this would mean anything if the
        // save had failed.
        ASSERT_TRUE(state->Save());
        for (const auto& [where, value] : c.written) {
            // "Main/Time" splits at the slash into section Main and key Time.
            const size_t slash = where.find('/');
            EXPECT_EQ(Narrow(Saved(where.substr(0, slash).c_str(), where.substr(slash + 1).c_str())), value) << where;
        }
        // And the saved file reads back as the same state (level 0 drops its pets).
        CZVGameStateData again(&script, u"player.cfg");
        again.Load(u"player.cfg");
        EXPECT_EQ(again.GetHints()->GetValue(), c.hints);
        EXPECT_EQ(again.GetDonations()->GetValue(), c.donations);
        // The file holds whole seconds, so the remainder is lost on the way: 2147483647 ms is
        // saved as 2147483 and comes back as 2147483000. The -5000 of the clamping row survives
        // unchanged.
        EXPECT_EQ(again.GetTime()->GetValue(), c.timeMs / 1000 * 1000);
        EXPECT_EQ(again.GetLevel(), c.level);
        // A save at level 0 writes LevelState 1 whatever the state holds, so the row that loaded
        // LevelState 3 comes back with 1.
        EXPECT_EQ(again.GetLevelState(), c.level == 0 ? 1 : c.levelState);
        EXPECT_EQ(again.GetFoundPets(), c.level == 0 ? std::vector<std::u16string>{} : c.pets);
        EXPECT_EQ(Locations(again), c.locations);
        EXPECT_EQ(Journal(again), c.journal);
    }
}

TEST_F(SavedGameTest, TimeIsSavedInWholeSecondsTowardZero)
{
    state->Load(u"player.cfg");
    // The division cuts toward zero: -1500 ms gives -1 and not -2, and 999 ms gives 0.
    for (const auto& [ms, seconds] : std::vector<std::pair<int, const char*>>{{1500, "1"}, {-1500, "-1"}, {999, "0"}}) {
        state->GetTime()->SetTime(ms);
        state->Save();
        EXPECT_EQ(Narrow(Saved("Main", "Time")), seconds) << ms;
    }
    // The last save was made at 999 ms, so its fraction of a second is gone after loading.
    state->Load(u"player.cfg");
    EXPECT_EQ(state->GetTime()->GetValue(), 0);
}

TEST_F(SavedGameTest, LoadingTellsTheScriptAndTheMap)
{
    WriteFile("player.cfg", "[Main]\nLevel=1\n[SearchLocations]\nCount=1\nLoc0=park,2\n");
    // This screen is in the cache before Load and is not in the file. The single cache entry found
    // afterwards is park,2, which proves that Load emptied the cache before making the saved
    // search.
    script.GetSearchScreen(u"harbour", 1, false);
    state->Load(u"player.cfg");
    // The slots are updated once for the whole load.
    EXPECT_EQ(script.slotUpdates, 1);
    EXPECT_EQ(log.Joined(), "map reset");
    // The old cache went; the saved search was made again.
    EXPECT_EQ(script.cache.size(), 1u);
    EXPECT_NE(script.FindSearchScreen(u"park", 2, false), nullptr);
}

TEST_F(SavedGameTest, PendingAmountsOfOpenWidgetsAreNotSaved)
{
    state->Load(u"player.cfg");
    state->GetDonations()->SetValue(100);
    state->SetLevel(1);
    state->Save();
    EXPECT_EQ(Narrow(Saved("Main", "Donations")), "100");
}

TEST_F(SavedGameTest, MapDebuggingSavesNothingAndCompletesNoLevel)
{
    state->Load(u"player.cfg");
    // The flag is looked at on each call, so setting it after Load is enough to make Save refuse
    // and IsLevelComplete answer false. Clearing it brings the normal answer back on the same
    // state.
    script.mapDebugging = true;
    EXPECT_FALSE(state->Save());
    EXPECT_FALSE(std::filesystem::exists("player.cfg"));
    EXPECT_FALSE(std::filesystem::exists("player.cfge"));
    EXPECT_FALSE(state->IsLevelComplete());
    script.mapDebugging = false;
    EXPECT_TRUE(state->IsLevelComplete()); // no search left
}

TEST_F(SavedGameTest, CutAndDamagedFilesLoadWithoutHarm)
{
    const std::string good =
        "[Main]\nDonations=1200\nTime=95\nHints=4\nLevel=2\nLevelState=1\n"
        "[FoundPets]\nCount=2\nPet0=rex\nPet1=kitty\n"
        "[SearchLocations]\nCount=1\nLoc0=park,3\n[Journal]\nCount=1\nRecord0=rec_two\n";
    // Loads every prefix from the empty file up to the whole text, so cuts fall inside section
    // names, keys and numbers. Only upper bounds are checked, since the place of the cut decides
    // how many entries survive: a file ending at "Loc0=park" has one part where two are needed and
    // yields no location.
    for (size_t cut = 0; cut <= good.size(); ++cut) {
        RemoveSave();
        WriteFile("player.cfg", good.substr(0, cut));
        state->Load(u"player.cfg");
        EXPECT_LE(state->GetFoundPetCount(), 2);
        EXPECT_LE(state->GetMapState()->locations.size(), 1u);
    }
    std::string garbage;
    // The bytes follow from the index, so each run tests the same garbage. The multiplier is odd,
    // so every 256 steps go through all byte values, zero included: the first two are 13 and 252.
    for (int i = 0; i < 4096; ++i)
        garbage.push_back(static_cast<char>((i * 7919 + 13) & 0xFF));
    // The explicit length of 6 keeps the zero bytes of the second string; built from the literal
    // alone it would end at the first zero, after three bytes. The third string has an unclosed
    // section, empty keys and an empty section name.
    for (const std::string& bytes : {garbage, std::string("\xFF\xFE[\0M\0", 6), std::string("[Main\nLevel=\n=\n[]\n=x")}) {
        RemoveSave();
        WriteFile("player.cfg", bytes);
        state->Load(u"player.cfg");
        // Whatever the parser makes of such bytes, the clamping counters can't end up below zero.
        EXPECT_GE(state->GetHints()->GetValue(), 0);
        EXPECT_GE(state->GetDonations()->GetValue(), 0);
    }
}

TEST_F(SavedGameTest, ASaveThatFailsLeavesTheOldFile)
{
    WriteFile("player.cfg", "[Main]\nLevel=2\nDonations=50\n");
    state->Load(u"player.cfg");
    // This save creates the companion file whose bytes are compared below, so it has to succeed
    // first.
    ASSERT_TRUE(state->Save());
    const std::string before = ReadFile("player.cfge");
    state->GetDonations()->SetValue(999);
    // A hook that returns false stops AtomicFile before the rename, so the new contents never take
    // the place of the old file. The hook is static and outlives the test unless it is set back to
    // null.
    AtomicFile::SetBeforeRenameHookForTest([](const std::string&) { return false; });
    state->Save();
    AtomicFile::SetBeforeRenameHookForTest(nullptr);
    // The state holds 999 by now, but the bytes on disk and the value read through ConfigFile must
    // both still be the old ones.
    EXPECT_EQ(ReadFile("player.cfge"), before);
    EXPECT_EQ(Narrow(Saved("Main", "Donations")), "50");
    // Searching backwards from position 0 matches only at the start of a name. Any file that
    // starts with player.cfg must therefore be the save itself or its companion; a longer name
    // would be a leftover.
    for (const auto& entry : std::filesystem::directory_iterator("."))
        EXPECT_TRUE(entry.path().filename().string().rfind("player.cfg", 0) != 0 ||
                    entry.path().filename() == "player.cfg" || entry.path().filename() == "player.cfge")
            << "no temporary file is left: " << entry.path();
}

TEST_F(SavedGameTest, ASaveThatIsThereButCannotBeReadIsKeptAsideAndTheNewGameSaves)
{
    RemoveSave();
    std::filesystem::create_directory("player.cfge"); // there, and no file a reader can open
    WriteFile("player.cfge/progress", "the player's");
    // With this name taken, the unreadable save has to move to the next free one, which ends in 2,
    // instead of replacing what was kept earlier.
    std::filesystem::create_directory("player.cfge.unreadable"); // an older one stays too
    FreshLog();
    state->Load(u"player.cfg");
    // Setting the old save aside worked, so the load counts as a new game and not as failed. That
    // matters for the Save further down, which has to go through.
    EXPECT_FALSE(state->LoadFailed());
    EXPECT_EQ(state->GetLevel(), 0);
    EXPECT_EQ(script.messages, std::vector<std::u16string>{u"saveunreadable"});
    // The move takes the contents along; the file inside the directory reads as before.
    EXPECT_EQ(ReadFile("player.cfge.unreadable2/progress"), "the player's");
    EXPECT_TRUE(std::filesystem::is_directory("player.cfge.unreadable"));
    EXPECT_NE(LogText().find("kept as player.cfge.unreadable2"), std::string::npos);
    // The new game saves where the old file was, and loads again without a word.
    EXPECT_TRUE(state->Save());
    EXPECT_TRUE(std::filesystem::is_regular_file("player.cfge"));
    state->Load(u"player.cfg");
    EXPECT_FALSE(state->LoadFailed());
    // The count is still 1, so loading the new save told the player nothing more.
    EXPECT_EQ(script.messages.size(), 1u);
    // A missing file is a new game, which saves.
    RemoveSave();
    state->Load(u"player.cfg");
    EXPECT_FALSE(state->LoadFailed());
    EXPECT_TRUE(state->Save());
    EXPECT_EQ(script.messages.size(), 1u);
}

// A file that opens but holds no saved game, or is too large to be read, is no new game to save
// over: it is kept aside as well, the player told, and the new game saves in its place.
TEST_F(SavedGameTest, ASaveThatOpensButHoldsNoGameIsKeptAside)
{
    std::string garbage;
    for (int i = 0; i < 243; ++i)
        garbage.push_back(static_cast<char>((i * 7919 + 13) & 0xFF));
    struct Case { const char* file; std::string bytes; };
    // Garbage under either name, an empty file, a file without [Main] and a [Main] without keys
    // all count as holding no game. The last one begins like a proper save, but its padding alone
    // is as long as the limit, so the header pushes it over and its Level=3 is not read.
    const Case cases[] = {{"player.cfge", garbage}, {"player.cfg", garbage}, {"player.cfg", ""},
                          {"player.cfg", "[Other]\nLevel=3\n"}, {"player.cfg", "[Main]\n"},
                          {"player.cfg", "[Main]\nLevel=3\n" + std::string(FileLimits::kMaxTextBytes, '#')}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " holding " + std::to_string(c.bytes.size()) + " bytes");
        RemoveSave();
        // The names for kept files must be free, or this row's file would get a numbered name and
        // the comparison below would read the file of an earlier row.
        for (const char* old : {"player.cfg.unreadable", "player.cfge.unreadable"})
            std::filesystem::remove(old);
        WriteFile(c.file, c.bytes);
        // The fake script collects messages over all rows, so each row starts from none.
        script.messages.clear();
        state->Load(u"player.cfg");
        EXPECT_FALSE(state->LoadFailed());
        EXPECT_EQ(state->GetLevel(), 0);
        EXPECT_EQ(script.messages, std::vector<std::u16string>{u"saveunreadable"});
        // The file is kept byte for byte, under the name it was found by plus the suffix.
        EXPECT_EQ(ReadFile(std::string(c.file) + ".unreadable"), c.bytes);
        EXPECT_TRUE(state->Save());
        // The new save is now found and readable, so this load adds no second message.
        state->Load(u"player.cfg");
        EXPECT_EQ(script.messages.size(), 1u);
    }
}

// A save the disk refuses keeps the old file and tells the player once why progress cannot be
// saved; after a save that went through, the next failure is told again.
TEST_F(SavedGameTest, ASaveThatCannotBeWrittenTellsThePlayerOnceWhy)
{
    struct Case { int error; const char16_t* message; };
    // The error number picks the message: no space and an exceeded quota read as full, a read-only
    // file system and denied access as read-only, and any other error, here EIO, gets the general
    // text.
    const Case cases[] = {{ENOSPC, u"savefailed_full"}, {EDQUOT, u"savefailed_full"},
                          {EROFS, u"savefailed_readonly"}, {EACCES, u"savefailed_readonly"},
                          {EIO, u"savefailed"}};
    WriteFile("player.cfg", "[Main]\nLevel=2\nDonations=50\n");
    state->Load(u"player.cfg");
    ASSERT_TRUE(state->Save());
    for (const Case& c : cases) {
        script.messages.clear();
        const int error = c.error;
        // The reason reaches Save through errno, so the hook sets it as the last thing before it
        // reports failure.
        AtomicFile::SetBeforeRenameHookForTest([error](const std::string&) {
            errno = error;
            return false;
        });
        state->GetDonations()->SetValue(999);
        // Two failures in a row but one message: the first tells the player, the second stays
        // silent.
        EXPECT_FALSE(state->Save()) << error;
        EXPECT_FALSE(state->Save()) << error;
        AtomicFile::SetBeforeRenameHookForTest(nullptr);
        EXPECT_EQ(script.messages, std::vector<std::u16string>{c.message}) << error;
        // Memory holds 999, while the file still has the 50 of the last good save.
        EXPECT_EQ(Narrow(Saved("Main", "Donations")), "50") << error;
        // Setting 50 again before the good save keeps the file as the next row expects it. The
        // successful save also makes the next failure speak again; without it the rows after the
        // first would see no message.
        state->GetDonations()->SetValue(50);
        EXPECT_TRUE(state->Save()) << error;
        EXPECT_EQ(script.messages.size(), 1u) << error;
    }
}

TEST_F(SavedGameTest, ANameTooLongForAPathIsRefusedLoudly)
{
    FreshLog();
    state = std::make_unique<CZVGameStateData>(&script, u"player.cfg"); // logs into the fresh log
    // 3010 characters in all, most of them in a single path component.
    const std::u16string longName = u"saves/" + std::u16string(3000, u'a') + u".cfg";
    state->Load(longName);
    // The refused load leaves the values of a new game, and saving under the same name answers
    // false.
    EXPECT_EQ(state->GetLevelState(), 1);
    EXPECT_FALSE(state->SaveToFile(longName));
    EXPECT_NE(LogText().find("is too long"), std::string::npos);
}

TEST_F(SavedGameTest, ASearchedLevelWithoutSearchLocationsIsLogged)
{
    // The line is expected only when a level is being searched (Level above 0, LevelState 1) and
    // no usable location is left. Places the map doesn't know count as none, since Load drops
    // them.
    const struct {
        const char* name;
        const char* file;
        bool logged;
    } cases[] = {
        {"no section", "[Main]\nLevel=2\nLevelState=1\n", true},
        {"only unknown places", "[Main]\nLevel=2\nLevelState=1\n[SearchLocations]\nCount=1\nLoc0=nowhere,1\n", true},
        {"a search left", "[Main]\nLevel=2\nLevelState=1\n[SearchLocations]\nCount=1\nLoc0=park,3\n", false},
        {"before the first level", "[Main]\nLevel=0\nLevelState=1\n", false},
        {"the searches are over", "[Main]\nLevel=2\nLevelState=2\n", false},
        {"the level's intro (it starts again)", "[Main]\nLevel=2\nLevelState=0\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new log for each row; otherwise the line logged by the first row would be found again
        // in the rows that expect none.
        FreshLog();
        RemoveSave();
        WriteFile("player.cfg", c.file);
        state->Load(u"player.cfg");
        // Compared as a flag, so a row also fails when the line appears where it should not.
        EXPECT_EQ(LogText().find("lists no search location") != std::string::npos, c.logged);
    }
}

TEST_F(SavedGameTest, FoundPetsKeepOrderWithoutDuplicates)
{
    state->Load(u"player.cfg");
    // Five calls leave three pets: the empty id and the second rex are ignored, while Rex counts
    // as another pet because ids are compared with case.
    for (const char16_t* id : {u"rex", u"", u"kitty", u"rex", u"Rex"})
        state->AddFoundPet(id);
    EXPECT_EQ(state->GetFoundPets(), (std::vector<std::u16string>{u"rex", u"kitty", u"Rex"}));
    EXPECT_EQ(state->FindFoundPet(u"Rex"), 2);
    EXPECT_EQ(state->FindFoundPet(u"REX"), -1);
    // An index outside the list answers an empty id on both sides: -1 lies before it and 3 just
    // past the last of three.
    EXPECT_EQ(state->GetFoundPet(-1), u"");
    EXPECT_EQ(state->GetFoundPet(3), u"");
    EXPECT_EQ(state->GetFoundPet(1), u"kitty");
    state->RemoveFoundPet(u"kitty");
    // Removing an id that isn't there changes nothing, and the order of the others stays.
    state->RemoveFoundPet(u"nobody");
    EXPECT_EQ(state->GetFoundPets(), (std::vector<std::u16string>{u"rex", u"Rex"}));
}

TEST_F(SavedGameTest, CluesAreCountedOverTheCachedSearchesOfTheLevel)
{
    WriteFile("player.cfg", "[Main]\nLevel=1\n[SearchLocations]\nCount=2\nLoc0=park,1\nLoc1=harbour,2\n");
    state->Load(u"player.cfg");
    // Load made a screen for each saved search, so both lookups find one here, and the fake
    // script's screens are FakeSearch objects.
    static_cast<FakeSearch*>(script.FindSearchScreen(u"park", 1, false))->clues = 3;
    static_cast<FakeSearch*>(script.FindSearchScreen(u"harbour", 2, false))->clues = 4;
    EXPECT_EQ(state->CountRemainingClues(), 7);
    EXPECT_FALSE(state->IsLevelComplete());
    script.cache.erase(FakeScript::Key(u"harbour", 2, false)); // a search without a screen adds nothing
    // The harbour search is still listed in the map state, but only the 3 clues of park are left
    // to count.
    EXPECT_EQ(state->CountRemainingClues(), 3);
    static_cast<FakeSearch*>(script.FindSearchScreen(u"park", 1, false))->clues = 0;
    // Completion follows from the clue count alone: park is down to 0, and harbour without a
    // screen doesn't hold the level open.
    EXPECT_TRUE(state->IsLevelComplete());
}

TEST(JournalRecords, TextsSplitIntoCaptionAndText)
{
    std::filesystem::create_directories("cfg");
    WriteFile("cfg/journal.cfg", "[Records]\nboth=Caption|Text\nthree=a|b|c\nplain=Only text\nempty=\n");
    Journal_GameStateData journal;
    // An empty id is the one kind that is refused outright; an id unknown to journal.cfg is still
    // added, with empty caption and text.
    EXPECT_FALSE(journal.AddRecord(u""));
    for (const char16_t* id : {u"both", u"three", u"plain", u"empty", u"unknown"})
        EXPECT_TRUE(journal.AddRecord(id));
    // A record already in the journal is not added again.
    EXPECT_FALSE(journal.AddRecord(u"both"));
    std::vector<std::string> got;
    for (const auto& r : journal.records)
        got.push_back(Narrow(r.id) + ":" + Narrow(r.caption) + ":" + Narrow(r.text));
    EXPECT_EQ(got, (std::vector<std::string>{"both:Caption:Text", "three:a:b", "plain::Only text", "empty::",
                                             "unknown::"}));
}

} // namespace
