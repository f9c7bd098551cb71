// The high-score table in "scores.cfg" and the dialog layout read with it.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/Debug.h"
#include "core/FileLimits.h"
#include "game/GameTestSupport.h"
#include "game/scores/TheHighScoresConfigFile.h"

using namespace game_test;

namespace {

// Opens the file anew at each call, so it sees what is on disk and not what a table object holds
// in memory. The fallback "(missing)" tells an absent key from a stored empty text.
std::u16string Stored(const char* key)
{
    ConfigFile file(u"scores.cfg");
    return file.Value(u"games", Wide(key), u"(missing)").Text();
}

TEST(HighScoresFile, AMissingFileGivesTenEmptyRanks)
{
    TheHighScoresConfigFile scores;
    scores.Read();
    ASSERT_EQ(scores.GetEntries().size(), 10u);
    for (const auto& e : scores.GetEntries()) {
        EXPECT_EQ(e.score, 0);
        EXPECT_EQ(e.name, u"");
    }
}

// Ranks in the file count from 1 and entries from 0, so "sc10" lands in entry 9. Rank 3 has no
// keys and stays at score 0.
TEST(HighScoresFile, RanksAreReadFromOneToTen)
{
    WriteFile("scores.cfg", "[games]\nsc1=9000\npl1=Ann\nsc2=700\npl2=Bob\nsc10=5\npl10=Zed\nsc11=1\npl11=Nobody\n");
    TheHighScoresConfigFile scores;
    scores.Read();
    EXPECT_EQ(scores.GetEntries()[0].score, 9000);
    EXPECT_EQ(scores.GetEntries()[0].name, u"Ann");
    EXPECT_EQ(scores.GetEntries()[1].name, u"Bob");
    EXPECT_EQ(scores.GetEntries()[2].score, 0);
    EXPECT_EQ(scores.GetEntries()[9].score, 5);
    EXPECT_EQ(scores.GetEntries()[9].name, u"Zed");
}

TEST(HighScoresFile, ANameOnTwoRanksKeepsTheLaterRanksScore)
{
    {
        // The inner block ends the object's life before the file is read back.
        TheHighScoresConfigFile scores;
        scores.GetEntries()[0] = {500, u"Ann"};
        scores.GetEntries()[3] = {200, u"Ann"};
        scores.WriteScores();
    }
    EXPECT_EQ(Stored("sc1"), u"500");
    EXPECT_EQ(Stored("pl4"), u"Ann");
    // Besides the rank keys, each score is stored under "sc_" and the name. Ranks 1 and 4 share
    // "sc_Ann", so 500 is replaced by 200.
    EXPECT_EQ(Stored("sc_Ann"), u"200");
    EXPECT_EQ(Stored("sc_"), u"0"); // the empty ranks
}

TEST(HighScoresFile, ClearingLeavesZeroScoresAndEmptyNamesOnDisk)
{
    WriteFile("scores.cfg", "[games]\nsc1=9000\npl1=Ann\nsc_Ann=9000\n");
    TheHighScoresConfigFile scores;
    scores.Read();
    scores.Clear();
    EXPECT_EQ(scores.GetEntries()[0].score, 0);
    EXPECT_EQ(scores.GetEntries()[0].name, u"");
    // Written at once, not when the object goes.
    EXPECT_EQ(Stored("sc1"), u"0");
    EXPECT_EQ(Stored("pl1"), u"");
    // The key by name is removed altogether, while the rank keys stay with zero and an empty text.
    EXPECT_EQ(Stored("sc_Ann"), u"(missing)");
}

// Read is not called: the layout comes with the constructor, so the description must be on disk
// before the object is made. Score offset, rank width and the margins are left out of it and show
// their defaults.
TEST(HighScoresFile, TheLayoutHasItsDefaults)
{
    std::filesystem::create_directories("cfg");
    WriteFile("cfg/dhighscores.cfg",
              "[highscores]\ntitlepos=120,30\nclearpos=40,400\nclosepos=300,400\nrankoffset=0\nnameoffset=60\n"
              "scorecolor=10,20,30\nbackimg=images/hs.png\n");
    TheHighScoresConfigFile scores;
    const auto& l = scores.GetLayout();
    EXPECT_EQ(l.titlePos, FrPoint(120, 30));
    EXPECT_EQ(l.clearPos, FrPoint(40, 400));
    EXPECT_EQ(l.nameOffset, 60);
    EXPECT_EQ(l.scoreOffset, 250);
    EXPECT_EQ(l.scoreColor.GetG(), 20);
    EXPECT_EQ(l.rankWidth, 20);
    EXPECT_EQ(l.leftMargin, 20);
    EXPECT_EQ(l.topMargin, 20);
    EXPECT_EQ(l.backImg, u"images/hs.png");
}

// The layout's places, offsets and widths are sizes: the dialog adds and doubles them, so a
// description asking for the int limit is held to the bound, with a log line.
TEST(HighScoresFile, LayoutNumbersBeyondTheBoundAreHeldToIt)
{
    std::filesystem::create_directories("cfg");
    WriteFile("cfg/dhighscores.cfg",
              "[highscores]\ntitlepos=2147483647,-2147483648\nclearpos=40,400\nclosepos=300,2147483647\n"
              "rankoffset=2147483647\nnameoffset=60\nscorewidth=2147483647\ntopmargin=2147483647\n");
    TheHighScoresConfigFile scores;
    const auto& l = scores.GetLayout();
    EXPECT_EQ(l.titlePos, FrPoint(FileLimits::kMaxExtent, -FileLimits::kMaxExtent));
    EXPECT_EQ(l.clearPos, FrPoint(40, 400));
    EXPECT_EQ(l.closePos, FrPoint(300, FileLimits::kMaxExtent));
    EXPECT_EQ(l.rankOffset, FileLimits::kMaxExtent);
    EXPECT_EQ(l.nameOffset, 60);
    EXPECT_EQ(l.scoreWidth, FileLimits::kMaxExtent);
    EXPECT_EQ(l.topMargin, FileLimits::kMaxExtent);
    // The log is flushed first so that the line is in the file when it is read.
    Debug::DebugFlush();
    EXPECT_NE(ReadFile("debug.txt").find("asks for 2147483647 [highscores] topmargin; 4096 is taken"), std::string::npos);
}

} // namespace
