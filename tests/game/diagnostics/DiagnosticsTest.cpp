// The developer's scripted search order and its reports.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/Debug.h"
#include "core/File.h"
#include "game/GameTestSupport.h"
#include "game/diagnostics/CGameDiagnostics.h"
#include "game/pets/CPetsInfo.h"

using namespace game_test;

namespace {

class DiagnosticsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories("cfg");
        // The first order starts at entry 1, so Attic is listed but not played first. The second
        // section gives neither a starting number nor a repeat.
        WriteConfig("cfg/SearchScreen.cfg",
                    "[HackedSearchOrder]\nstarting_number=1\ncount=3\nrepeat=1\n"
                    "search_000=Attic,2\nsearch_001=Park,1\nsearch_002=3\n"
                    "[GameStateDiagnosticsOrder]\ncount=1\nsearch_000=Harbour,4\n");
        // One search is cached beforehand so that a test can see the cache being emptied.
        script.cache[FakeScript::Key(u"Old", 1, false)] = std::make_unique<FakeSearch>();
    }
    std::string Report(const char16_t* name) { return ReadFile(File::ResolveWritePath(name)); }

    // The script is given the address of the event log, so the log must be declared first.
    EventLog events;
    FakeScript script{&events};
};

TEST_F(DiagnosticsTest, EntriesNameALocationAndASearch)
{
    struct Case { const char16_t* text; const char16_t* location; int number; };
    // Spaces around both parts are dropped. A lone number is a search in the default location, a
    // lone name means search 1, and an empty location before the comma also falls back to the
    // default.
    const Case cases[] = {
        {u"Attic,2", u"Attic", 2}, {u" Park , 3 ", u"Park", 3}, {u"Park", u"Park", 1},
        {u"5", u"MagicShop", 5},    {u"", u"MagicShop", 1},      {u",7", u"MagicShop", 7},
    };
    for (const Case& c : cases) {
        const CGameDiagnostics::Entry e = CGameDiagnostics::ParseEntry(c.text);
        EXPECT_EQ(e.location, c.location) << Narrow(c.text);
        EXPECT_EQ(e.number, c.number) << Narrow(c.text);
    }
}

TEST_F(DiagnosticsTest, TheOrderStartsAtItsNumberAndRepeatsFromThereAfterTheLast)
{
    CGameDiagnostics d(&script);
    // Constructing the object does not read the order yet, so a test may still replace the
    // configuration before the first play.
    EXPECT_FALSE(d.OrderRead());
    for (int i = 0; i < 4; ++i)
        d.PlayNextScriptedSearch(1);
    // Play goes from entry 1 to entry 2, whose bare 3 becomes MagicShop,3, and then back to entry
    // 1 rather than 0, so Attic never opens.
    EXPECT_EQ(events.Joined(), "open Park,1 / open MagicShop,3 / open Park,1 / open MagicShop,3");
    EXPECT_TRUE(script.cache.empty()); // released before each one
    EXPECT_TRUE(std::filesystem::exists(File::ResolveWritePath(CGameDiagnostics::kFinalReport)));
}

TEST_F(DiagnosticsTest, Mode666TakesItsOwnSectionAndStopsWithoutRepeat)
{
    CGameDiagnostics d(&script);
    d.PlayNextScriptedSearch(666);
    d.PlayNextScriptedSearch(666);
    d.PlayNextScriptedSearch(666);
    // The section holds one entry and no repeat, so the second and third calls open nothing. The
    // final report is written even though no search was collected.
    EXPECT_EQ(events.Joined(), "open Harbour,4");
    EXPECT_NE(Report(CGameDiagnostics::kFinalReport).find("0 Pets found in 0 locations"), std::string::npos);
}

TEST_F(DiagnosticsTest, ThePetsReportListsEachPetWhereItWasFound)
{
    WriteConfig("cfg/Pets.cfg", "[Pets]\nCount=2\nPet0=rex\nPet1=tom\n"
                                "[Pet_rex]\nStoryPet=1\nFoundIn=the attic\n[Pet_tom]\n");
    CPetsInfo pets;
    pets.LoadFromFile(CPetsInfo::kFileName);
    script.pets = &pets;
    CGameDiagnostics d(&script);
    // The flags run parallel to the item names: the true in second place is what marks collar as a
    // clue in the report.
    d.CollectSearchDiagnostics({u"Attic", 2, {u"lamp", u"collar"}, {false, true}, {u"rex", u"tom"}});
    EXPECT_NE(Report(CGameDiagnostics::kWipReport).find("2 Pets found in 1 locations"), std::string::npos);
    d.CollectSearchDiagnostics({u"Park", 1, {u"bench"}, {false}, {u"rex", u"ghost"}});
    const std::string report = Report(CGameDiagnostics::kWipReport);
    // Rex was found twice but counts once, with both places on its line, so the total is rex, tom
    // and ghost. Ghost has no record in the configuration and still counts.
    EXPECT_EQ(report, "\n3 Pets found in 2 locations"
                      "\n01) Pet \"rex\" Attic:2, Park:1, STORY PET - should be found the attic"
                      "\n02) Pet \"tom\" Attic:2, "
                      "\n03) Pet \"ghost\" DOESN'T HAVE PET RECORD IN Pets.cfg?"
                      "\n"
                      "\nAttic:2\n    lamp\n    collar (clue)"
                      "\nPark:1\n    bench"
                      "\n");
    pets.Clear();
}


// A scripted order that asks for more entries than the bound for lists holds the bound's worth,
// with a log line, and plays.
TEST_F(DiagnosticsTest, AnOrderCountBeyondTheBoundIsHeldToIt)
{
    // The count is the largest 32-bit int, so a list sized from it unchecked would ask for over
    // two billion entries. This replaces the file from SetUp and has to come before the first
    // play.
    WriteConfig("cfg/SearchScreen.cfg", "[HackedSearchOrder]\ncount=2147483647\nsearch_000=Attic,2\n");
    Debug::ResetForTest();
    CGameDiagnostics d(&script);
    d.PlayNextScriptedSearch(1);
    EXPECT_EQ(events.Joined(), "open Attic,2");
    Debug::DebugFlush();
    EXPECT_NE(LogText().find("asks for 2147483647 [HackedSearchOrder] count"), std::string::npos);
}

} // namespace
