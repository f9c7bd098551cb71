// The storyline: which screen each step opens, when the game is saved, and how a level starts.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/Debug.h"
#include "game/GameTestSupport.h"
#include "game/state/CGameHints.h"
#include "game/state/CGameTime.h"
#include "game/state/CZVGameStateData.h"
#include "game/state/Journal_GameStateData.h"
#include "game/state/Map_GameStateData.h"

using namespace game_test;

namespace {

// Two unlike levels: the first has every key and an empty second journal id, while the second
// leaves out hints, journal and both cutscenes, so steps through it also show what missing keys
// do.
const char* const kStoryline =
    "[Main]\nLevelsCount=2\nIntroCutscene=intro\nFinalCutscene=final\n"
    "[Level1]\nMinTime=60\nMinHints=3\nSearchLocations=2\nSearchLocation0=park,1\nSearchLocation1=harbour,2\n"
    "JournalRecordsCount=2\nJournalRecord0=rec_plain\nJournalRecord1=\n"
    "IntroCutscene=l1intro\nFinalCutscene=l1final\nMiniGame=0\n"
    "[Level2]\nMinTime=30\nSearchLocations=1\nSearchLocation0=park,2\nMiniGame=1\n";

// Puts a state at any point of a storyline and records, in order, the screens it opens and the
// saves it makes. Tests compare that record as one string joined by " / ".
class StorylineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories("cfg");
        WriteFile("cfg/journal.cfg", "[Records]\nrec_plain=Just a text\n");
        script.map.locations = {u"park", u"harbour"};
    }
    // A fresh game state over this storyline at (level, state).
    void Start(const std::string& storyline, int level, int levelState)
    {
        // The old watcher goes first, so nothing done during this set-up is recorded as a save.
        watcher.reset();
        // Reading a plain file leaves a scrambled companion that later reads prefer.
        std::filesystem::remove("cfg/storyline.cfge");
        std::filesystem::remove("player.cfg");
        std::filesystem::remove("player.cfge");
        WriteFile("cfg/storyline.cfg", storyline);
        // The state is built after the storyline file is in place, and with no save around Load
        // gives a new game. Level and state are then set directly, without running the steps that
        // lead there.
        state = std::make_unique<CZVGameStateData>(&script, u"player.cfg");
        state->Load(u"player.cfg");
        state->SetLevel(level);
        state->SetLevelState(levelState);
        // Load has logged its own map reset by now. Clearing the log and only then adding the
        // watcher leaves a record of the tested step alone.
        log.Clear();
        watcher = std::make_unique<SaveWatcher>(&log);
    }
    void TearDown() override { watcher.reset(); }

    EventLog log;
    FakeScript script{&log};
    std::unique_ptr<CZVGameStateData> state;
    std::unique_ptr<SaveWatcher> watcher;
};

// Takes out the first match together with its newline. The newline is part of the search, so
// "MinTime=6" would not match "MinTime=60". Text without the line comes back unchanged.
std::string Without(std::string text, const std::string& line)
{
    const size_t at = text.find(line + "\n");
    if (at != std::string::npos)
        text.erase(at, line.size() + 1);
    return text;
}

// Matches the same way but replaces only the line itself, so its newline stays.
std::string Replaced(std::string text, const std::string& line, const std::string& by)
{
    const size_t at = text.find(line + "\n");
    if (at != std::string::npos)
        text.replace(at, line.size(), by);
    return text;
}

// One row: where the story stands, what AdvanceStoryline should open and save from there, and
// where it should end.
struct StoryCase {
    const char* name;
    std::string storyline;
    int level, levelState;
    bool petsFound;
    int cluesPerSearch; // of the search screens made on the way
    const char* events;
    int endLevel, endState;
};

TEST_F(StorylineTest, EachStepOpensItsScreenAndThenSaves)
{
    const std::string s = kStoryline;
    // One call can pass through several steps. In the row without the map, (0, 3) starts level 1,
    // there is no intro to wait for, and with no clues the level is already complete, so the
    // closing scene opens at once and the row ends at (1, 2).
    const StoryCase cases[] = {
        {"new game plays the intro", s, 0, 1, false, 1, "cutscene intro / saved", 0, 3},
        {"new game without intro starts level 1", Without(s, "IntroCutscene=intro"), 0, 1, false, 1,
         "map reset / saved / cutscene l1intro", 1, 0},
        {"level 1 after its intro shows the map", s, 1, 0, false, 1, "map / saved", 1, 1},
        {"a level complete at its start goes to its closing scene without the map",
         Without(s, "IntroCutscene=l1intro"), 0, 3, false, 0, "map reset / saved / cutscene l1final / saved", 1, 2},
        {"searching goes on: the map again, not saved", s, 1, 1, false, 2, "map", 1, 1},
        {"match the flyer after the closing scene", s, 1, 2, true, 1, "match / saved", 1, 3},
        {"unshred the flyer", s, 2, 2, true, 1, "unshred / saved", 2, 3},
        {"a missing MiniGame reads 0", Without(s, "MiniGame=1"), 2, 2, true, 1, "match / saved", 2, 3},
        {"no pet found skips the mini-game and starts the next level", s, 1, 2, false, 1,
         "map reset / saved / map / saved", 2, 1},
        {"another MiniGame value has no mini-game", Replaced(s, "MiniGame=0", "MiniGame=5"), 1, 2, true, 1,
         "map reset / saved / map / saved", 2, 1},
        {"after the last level the final scene", s, 2, 3, false, 1, "map reset / cutscene final / saved", -1, 0},
        {"after the final scene the main menu", s, -1, 0, false, 1, "dialog 103 1 1 / saved", 0, 1},
        {"no final scene: straight to the main menu", Without(s, "FinalCutscene=final"), 2, 3, false, 1,
         "map reset / dialog 103 1 1 / saved", 0, 1},
        {"a missing LevelsCount ends the game after the intro", Without(s, "LevelsCount=2"), 0, 3, false, 1,
         "map reset / cutscene final / saved", -1, 0},
        {"an unknown LevelState does nothing", s, 1, 7, false, 1, "", 1, 7},
    };
    for (const StoryCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Screens left from the previous row would keep their old clue counts. The new count
        // applies to screens made from here on, so it is set before Start.
        script.cache.clear();
        script.newSearchClues = c.cluesPerSearch;
        Start(c.storyline, c.level, c.levelState);
        // Added after Start, whose Load would drop it. Whether a pet was found decides if the
        // mini-game runs after the closing scene.
        if (c.petsFound)
            state->AddFoundPet(u"rex");
        // Without a registered search the level would count as complete, and the row that goes on
        // searching would not see the map again.
        if (c.level > 0) {
            // The level's search, as its start registered it.
            state->GetMapState()->locations.push_back({u"park", 1});
            script.GetSearchScreen(u"park", 1, false);
        }
        state->AdvanceStoryline();
        EXPECT_EQ(log.Joined(), c.events);
        EXPECT_EQ(state->GetLevel(), c.endLevel);
        EXPECT_EQ(state->GetLevelState(), c.endState);
    }
}

TEST_F(StorylineTest, ASaveDuringTheIntroPlaysItAgainAfterLoading)
{
    Start(kStoryline, 0, 1);
    state->AdvanceStoryline(); // the intro runs at (0, 3), saved as (0, 1)
    // A second state reads the file, since the first one already stands at (0, 3) in memory.
    CZVGameStateData loaded(&script, u"player.cfg");
    loaded.Load(u"player.cfg");
    EXPECT_EQ(loaded.GetLevelState(), 1);
    log.Clear();
    loaded.ContinueStoryline();
    EXPECT_EQ(log.Joined(), "cutscene intro / saved");
}

TEST_F(StorylineTest, ContinuingASaveMadeDuringALevelsIntroAddsItsJournalRecordsOnce)
{
    Start(kStoryline, 0, 3);
    state->AdvanceStoryline(); // level 1 starts, its intro plays; saved at (1, 0)
    ASSERT_EQ(state->GetJournalState()->records.size(), 1u);
    // Each run loads the save, starts the level again and saves, so a record added twice would
    // show up and grow from run to run.
    for (int run = 0; run < 3; ++run) {
        CZVGameStateData loaded(&script, u"player.cfg");
        loaded.Load(u"player.cfg");
        ASSERT_EQ(loaded.GetLevel(), 1);
        ASSERT_EQ(loaded.GetLevelState(), 0);
        loaded.ContinueStoryline(); // the level starts again
        ASSERT_EQ(loaded.GetJournalState()->records.size(), 1u) << run;
        EXPECT_EQ(loaded.GetJournalState()->records[0].id, u"rec_plain");
    }
    EXPECT_EQ(ReadFile("player.cfg").find("Record1="), std::string::npos);
}

TEST_F(StorylineTest, ContinuingRunsTheCurrentStepAgain)
{
    // One clue for each new search keeps level 2 from being complete at its start, so the map is
    // opened.
    script.newSearchClues = 1;
    Start(kStoryline, 2, 0);
    // From (2, 0) the story steps back to the end of level 1 and starts level 2 again. It has no
    // intro, so it goes straight on to the map at (2, 1).
    state->ContinueStoryline(); // (1, 3): level 2 starts afresh
    EXPECT_EQ(log.Joined(), "map reset / saved / map / saved");
    EXPECT_EQ(state->GetLevel(), 2);
    EXPECT_EQ(state->GetLevelState(), 1);
    EXPECT_EQ(state->GetTime()->GetValue(), 30000);
}

TEST_F(StorylineTest, AForcedSearchIsOpenedInsteadOfTheStoryline)
{
    Start(kStoryline, 1, 1);
    script.GetSearchScreen(u"park", 1, false);
    // The forced search need not belong to the level: harbour,3 is in no part of the storyline. It
    // opens without a save, empties the cache and leaves LevelState as it was.
    script.forcedLocation = u"harbour";
    script.forcedNumber = 3;
    state->ContinueStoryline();
    EXPECT_EQ(log.Joined(), "open harbour,3");
    EXPECT_TRUE(script.cache.empty());
    EXPECT_EQ(state->GetLevelState(), 1);
}

TEST_F(StorylineTest, StartLevelSetsTimeAndRaisesHints)
{
    // MinTime is in seconds, and variant 2 doubles it: 60 gives 60000 ms or 120000 ms. MinHints
    // only raises the counter, so 1 becomes 3 and 5 stays 5.
    struct Case { int variant, hintsBefore, timeMs, hintsAfter; } cases[] = {
        {1, 5, 60000, 5}, {1, 1, 60000, 3}, {2, 0, 120000, 3},
    };
    for (const Case& c : cases) {
        Start(kStoryline, 0, 3);
        script.variant = c.variant;
        state->GetHints()->SetValue(c.hintsBefore);
        // The answer is the level's intro cutscene, which the caller has to play.
        EXPECT_EQ(state->StartLevel(1, false), u"l1intro");
        EXPECT_EQ(state->GetTime()->GetValue(), c.timeMs);
        EXPECT_EQ(state->GetHints()->GetValue(), c.hintsAfter);
    }
    Start(Replaced(kStoryline, "MinTime=60", "MinTime=2"), 0, 3);
    script.variant = 1;
    state->StartLevel(1, false);
    EXPECT_EQ(state->GetTime()->GetValue(), 2000);
}

TEST_F(StorylineTest, StartLevelRegistersTheSearchesTheMapTakes)
{
    Start(kStoryline, 0, 3);
    // A search the map refuses gets neither an entry nor a screen, so one of each is left for
    // park.
    script.map.refused = {u"harbour"};
    // Start has already updated the slots through Load, so only the difference counts: one update
    // for the whole level, not one for each search.
    const int updates = script.slotUpdates;
    state->StartLevel(1, false);
    ASSERT_EQ(state->GetMapState()->locations.size(), 1u);
    EXPECT_EQ(state->GetMapState()->locations[0].location, u"park");
    EXPECT_EQ(state->GetMapState()->locations[0].searchNumber, 1);
    EXPECT_EQ(script.cache.size(), 1u);
    EXPECT_EQ(script.slotUpdates, updates + 1);
    ASSERT_EQ(state->GetJournalState()->records.size(), 1u); // the empty id is left out
    EXPECT_EQ(state->GetJournalState()->records[0].text, u"Just a text");

    script.map.refused.clear();
    // A search whose screen can't be made is left out as well. The second start also replaces the
    // locations of the first, so harbour stands alone.
    script.unmakeable = {u"park"};
    state->StartLevel(1, false);
    ASSERT_EQ(state->GetMapState()->locations.size(), 1u);
    EXPECT_EQ(state->GetMapState()->locations[0].location, u"harbour");
}

TEST_F(StorylineTest, AMalformedSearchEntryEndsStartLevelAtOnce)
{
    // The entry lacks its number. Park was registered before it was reached and stays, but
    // everything after is skipped: no journal records, no slot update, no save and no intro to
    // play.
    Start(Replaced(kStoryline, "SearchLocation1=harbour,2", "SearchLocation1=harbour"), 0, 3);
    const int updates = script.slotUpdates;
    EXPECT_EQ(state->StartLevel(1, false), u"");
    EXPECT_EQ(log.Joined(), "map reset"); // no save
    EXPECT_EQ(state->GetMapState()->locations.size(), 1u);
    EXPECT_EQ(script.slotUpdates, updates);
    EXPECT_TRUE(state->GetJournalState()->records.empty());
}

TEST_F(StorylineTest, AReplayLetsThePetsOfItsSearchesBeFoundAgain)
{
    Start(kStoryline, 1, 2);
    for (const char16_t* id : {u"rex", u"kitty", u"bruno"})
        state->AddFoundPet(id);
    // Kitty can be found in the new searches and is therefore taken off the found list. The
    // stranger was never on it, and rex and bruno keep their order.
    script.newSearchPets = {u"kitty", u"stranger"};
    state->ReplayLevel();
    EXPECT_EQ(log.Joined(), "map reset / saved / map");
    EXPECT_EQ(state->GetFoundPets(), (std::vector<std::u16string>{u"rex", u"bruno"}));
    EXPECT_TRUE(state->IsReplay());
    // A replay leaves LevelState at 2 and adds no journal records, though level 1 lists one.
    EXPECT_EQ(state->GetLevelState(), 2);
    EXPECT_TRUE(state->GetJournalState()->records.empty());
    // The last argument tells replay screens from ordinary ones, so the same place and number can
    // be looked up separately.
    EXPECT_NE(script.FindSearchScreen(u"park", 1, true), nullptr);
    // Started as a replay, the level names no intro, where a first start answers l1intro.
    EXPECT_EQ(state->StartLevel(1, true), u"");
}


// A level that asks for more journal records than the bound for lists reads the bound's worth,
// with a log line, and starts (each missing record was looked up for two billion numbers).
TEST_F(StorylineTest, AJournalRecordCountBeyondTheBoundIsHeldToIt)
{
    Start(Replaced(kStoryline, "JournalRecordsCount=2", "JournalRecordsCount=2147483647"), 0, 3);
    Debug::ResetForTest();
    EXPECT_EQ(state->StartLevel(1, false), u"l1intro");
    // Indexes without an id add nothing, so rec_plain is the only record however far the loop
    // runs.
    ASSERT_EQ(state->GetJournalState()->records.size(), 1u);
    // Flushed before the log is read, so that the line is in the file by then.
    Debug::DebugFlush();
    EXPECT_NE(LogText().find("asks for 2147483647 [Level1] JournalRecordsCount"), std::string::npos);
}

} // namespace
