// The crash check runs when the first Debug object is made: each test sets up its files first.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "core/Debug.h"
#include "core/LogTestHelpers.h"

using namespace orvex_test;

namespace {

// A crash.txt found at start means that the run before did not close its log. Each test lays out
// that file and the old log, then makes a Debug object and looks at what became of them.
class CrashCheck : public FreshModules {
protected:
    // Lists the names made of month, day, year, and hour with minute, all in digits. The whole
    // name must match, so LastCrash.txt and crash.txt itself are not counted.
    static std::vector<std::string> DatedCrashLogs(const std::string& folder) {
        static const std::regex dated("crash_(0[1-9]|1[0-2])_[0-3][0-9]_20[0-9]{2}_[0-2][0-9][0-5][0-9]\\.txt");
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            std::string name = entry.path().filename().string();
            if (std::regex_match(name, dated)) found.push_back(name);
        }
        return found;
    }
};

// Without a marker the old log counts as finished and is overwritten, not kept. The new marker
// holds "1" while the log is in use and is gone after CloseDebugFile.
TEST_F(CrashCheck, CleanStartMovesNothingAndWritesTheMarker) {
    WriteBytes("debug.txt", "log of a clean run\n");
    {
        Debug first;
        EXPECT_EQ(ReadBytes("crash.txt"), "1");
        EXPECT_FALSE(PathExists("LastCrash.txt"));
        auto lines = LogLines();
        ASSERT_EQ(lines.size(), 1u); // truncated, then only the opened line
        EXPECT_EQ(lines[0], "(:::0): debug.txt opened.");
    }
    Debug::CloseDebugFile();
    EXPECT_FALSE(PathExists("crash.txt"));
}

// Runs killed while writing the marker left its temporary files; the next start removes them.
TEST_F(CrashCheck, StartRemovesTheMarkersStaleTemporaries) {
    // One leftover is empty and the other complete; both go, whatever they contain.
    WriteBytes(".crash.txt.tmp-Qw3rTy", "");
    WriteBytes(".crash.txt.tmp-0pL9kM", "1");
    {
        Debug first;
        EXPECT_EQ(ReadBytes("crash.txt"), "1");
    }
    EXPECT_FALSE(PathExists(".crash.txt.tmp-Qw3rTy"));
    EXPECT_FALSE(PathExists(".crash.txt.tmp-0pL9kM"));
}

// The marker makes the start move the old log aside before it opens a new one. Marker and log then
// exist afresh for the current run.
TEST_F(CrashCheck, CrashedRunLogIsKeptAsLastCrash) {
    WriteBytes("crash.txt", "1");
    WriteBytes("debug.txt", "the crashed run\n");
    Debug first;
    EXPECT_EQ(ReadBytes("LastCrash.txt"), "the crashed run\n");
    EXPECT_EQ(ReadBytes("crash.txt"), "1");
    EXPECT_EQ(LogLines().size(), 1u);
    // The dated name is used only when the switch file YesSaveCrash.txt exists.
    EXPECT_TRUE(DatedCrashLogs(".").empty());
}

// The earliest kept crash wins: with LastCrash.txt already there, the newer crashed log is not
// saved under any name.
TEST_F(CrashCheck, ExistingLastCrashIsNeverReplaced) {
    WriteBytes("crash.txt", "1");
    WriteBytes("debug.txt", "newer crash\n");
    WriteBytes("LastCrash.txt", "older crash\n");
    Debug first;
    EXPECT_EQ(ReadBytes("LastCrash.txt"), "older crash\n");
    auto lines = LogLines(); // the new log overwrote the newer crash's log
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "(:::0): debug.txt opened.");
}

TEST_F(CrashCheck, WithSaveCrashesTheLogGetsTheDatedName) {
    WriteBytes("crash.txt", "1");
    WriteBytes("YesSaveCrash.txt", "1");
    WriteBytes("debug.txt", "dated crash\n");
    Debug first;
    auto dated = DatedCrashLogs(".");
    ASSERT_EQ(dated.size(), 1u);
    EXPECT_EQ(ReadBytes(dated[0]), "dated crash\n");
    EXPECT_FALSE(PathExists("LastCrash.txt"));
    // The switch file stays, so it applies to later crashes too.
    EXPECT_TRUE(PathExists("YesSaveCrash.txt"));
}

// The switch is nothing but the presence of a file, and setting it to the state it already has is
// harmless in both directions.
TEST_F(CrashCheck, SaveCrashCheckCreatesAndRemovesTheSwitchFile) {
    Debug first;
    Debug::SaveCrashCheck(1);
    EXPECT_EQ(ReadBytes("YesSaveCrash.txt"), "1");
    EXPECT_TRUE(Debug::FileExists(u"YesSaveCrash.txt"));
    Debug::SaveCrashCheck(1); // already there: left alone
    EXPECT_TRUE(PathExists("YesSaveCrash.txt"));
    Debug::SaveCrashCheck(0);
    EXPECT_FALSE(PathExists("YesSaveCrash.txt"));
    EXPECT_FALSE(Debug::FileExists(u"YesSaveCrash.txt"));
    Debug::SaveCrashCheck(0); // not there: nothing to do
}

// The switch file is found in the per-user folder as well, and turning it off removes it from
// where it lies.
TEST_F(CrashCheck, SaveCrashSwitchInThePerUserFolderIsRemovedThere) {
    WriteBytes(UserFolder() + "YesSaveCrash.txt", "1");
    Debug first;
    EXPECT_TRUE(Debug::FileExists(u"YesSaveCrash.txt"));
    Debug::SaveCrashCheck(0);
    EXPECT_FALSE(PathExists(UserFolder() + "YesSaveCrash.txt"));
}

// Marker and log must both move to the per-user folder, and the close must remove the marker
// there. If it stayed behind, the next start would take a normal exit for a crash.
TEST_F(CrashCheck, UnwritableProgramFolderDoesNotTurnEveryRunIntoACrash) {
    EnterUnwritableFolder();
    std::string user = UserFolder();
    {
        Debug first;
        EXPECT_EQ(ReadBytes(user + "crash.txt"), "1");
        auto lines = LogLines(user + "debug.txt");
        ASSERT_FALSE(lines.empty());
        // The opening line names the full path when the log is not in the program folder.
        EXPECT_EQ(lines[0], "(:::0): " + user + "debug.txt opened.");
    }
    Debug::CloseDebugFile();
    EXPECT_FALSE(PathExists(user + "crash.txt"));

    // The next run starts clean.
    ResetAll();
    { Debug second; }
    // Had the first run left its marker, this second start would have saved that run's log here.
    EXPECT_FALSE(PathExists(user + "LastCrash.txt"));
    Debug::CloseDebugFile();
    EXPECT_FALSE(PathExists(user + "crash.txt"));
}

// Everything about a crash stays in the folder where its marker was found: the kept log and also
// the new marker, even though the program folder has neither.
TEST_F(CrashCheck, CrashInThePerUserFolderKeepsItsLogThere) {
    std::string user = UserFolder();
    WriteBytes(user + "crash.txt", "1");
    WriteBytes(user + "debug.txt", "per-user crash\n");
    Debug first;
    EXPECT_EQ(ReadBytes(user + "LastCrash.txt"), "per-user crash\n");
    EXPECT_FALSE(PathExists("LastCrash.txt"));
    EXPECT_EQ(ReadBytes(user + "crash.txt"), "1");
    EXPECT_FALSE(PathExists("crash.txt"));
    Debug::CloseDebugFile();
    EXPECT_FALSE(PathExists(user + "crash.txt"));
}

} // namespace
