/*
 * Tests where the program finds itself and where its per-user data folder goes. PlatformPaths
 * keeps its answers in static state, so the fixture resets it around each test, and the tests that
 * check the folder set a program name before they ask for it. Some tests also change XDG_DATA_HOME
 * or HOME, which belong to the whole process, and put them back at the end. XDG_DATA_HOME must
 * already be set when these tests start.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/TextFileUnicode.h"
#include "platform/PlatformPaths.h"

namespace {

class Paths : public ::testing::Test {
protected:
    void SetUp() override { PlatformPaths::ResetForTest(); }
    void TearDown() override {
        // The overrides are static and outlive a test; left in place, a name such as "pets" would
        // hide the executable's own name from the first test.
        PlatformPaths::SetProgramFileNameForTest("");
        PlatformPaths::SetProgramFolderForTest("");
        PlatformPaths::ResetForTest();
    }
};

TEST_F(Paths, ProgramFolderAndNameComeFromTheExecutable) {
    std::string folder = PlatformPaths::ProgramFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    EXPECT_EQ(PlatformPaths::ProgramFileName(), "test_platform");
    EXPECT_TRUE(std::filesystem::exists(folder + PlatformPaths::ProgramFileName()));
    PlatformPaths::SetProgramFolderForTest("/opt/game");
    EXPECT_EQ(PlatformPaths::ProgramFolder(), "/opt/game/");
}

TEST_F(Paths, UserFolderUnderXdgDataHomeCutAtTheFirstDot) {
    PlatformPaths::SetProgramFileNameForTest("pets.game.x86");
    EXPECT_EQ(PlatformPaths::ProgramName(), "pets");
    std::string expected = std::string(std::getenv("XDG_DATA_HOME")) + "/Orvex/pets/";
    EXPECT_EQ(PlatformPaths::UserDataFolder(), expected);
    EXPECT_TRUE(std::filesystem::is_directory(expected));
    // Computed once.
    PlatformPaths::SetProgramFileNameForTest("other");
    EXPECT_EQ(PlatformPaths::UserDataFolder(), expected);
}

TEST_F(Paths, AnXdgDataHomeNotMadeYetIsMadeWithItsParents) {
    // A copy, because the pointer from getenv may no longer lead to the old value after setenv.
    std::string savedXdg = std::getenv("XDG_DATA_HOME");
    const std::string fresh = std::filesystem::current_path().string() + "/new/home/.local/share";
    setenv("XDG_DATA_HOME", fresh.c_str(), 1);
    PlatformPaths::SetProgramFileNameForTest("pets");
    EXPECT_EQ(PlatformPaths::UserDataFolder(), fresh + "/Orvex/pets/");
    EXPECT_TRUE(std::filesystem::is_directory(fresh + "/Orvex/pets"));
    setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
}

// A per-user folder that cannot be made tells why (on a read-only disk EROFS; here the data
// home lies below a file), and a text file written there reports that reason rather than the
// file missing in a folder that is not there.
TEST_F(Paths, AUserFolderThatCannotBeMadeTellsWhy) {
    std::string savedXdg = std::getenv("XDG_DATA_HOME");
    EXPECT_EQ(PlatformPaths::UserFolderError(), 0);
    // The check above has already settled the folder, so that answer must be dropped before the
    // new XDG_DATA_HOME can count.
    PlatformPaths::ResetForTest();
    { std::ofstream("plainfile") << "x"; }
    // A path through a regular file cannot be created even by root, whom permission bits would not
    // stop.
    const std::string below = std::filesystem::current_path().string() + "/plainfile/share";
    setenv("XDG_DATA_HOME", below.c_str(), 1);
    PlatformPaths::SetProgramFileNameForTest("pets");
    EXPECT_EQ(PlatformPaths::UserFolderError(), ENOTDIR);
    TextFileUnicode out(u"nosuchfolder/progress.cfg");
    EXPECT_FALSE(out.OpenOut(TextFileUnicode::kEightBit));
    EXPECT_EQ(out.LastError(), ENOTDIR);
    setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
}

TEST_F(Paths, WithoutXdgDataHomeTheHomeFolderIsUsed) {
    std::string here = std::filesystem::current_path().string();
    // HOME may be unset, and a null pointer must not reach std::string; the empty text stands for
    // unset when HOME is restored below.
    std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    std::string savedXdg = std::getenv("XDG_DATA_HOME");
    setenv("HOME", here.c_str(), 1);
    struct Case {
        const char* xdg; // null: unset
    };
    for (Case c : {Case{nullptr}, Case{""}, Case{"relative/path"}}) {
        if (c.xdg) setenv("XDG_DATA_HOME", c.xdg, 1); else unsetenv("XDG_DATA_HOME");
        // The folder is computed once, so without this reset the second and third cases would only
        // repeat the first answer.
        PlatformPaths::ResetForTest();
        PlatformPaths::SetProgramFileNameForTest("pets");
        std::string expected = here + "/.local/share/Orvex/pets/";
        EXPECT_EQ(PlatformPaths::UserDataFolder(), expected) << (c.xdg ? c.xdg : "(unset)");
        EXPECT_TRUE(std::filesystem::is_directory(expected));
    }
    setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    if (savedHome.empty()) unsetenv("HOME"); else setenv("HOME", savedHome.c_str(), 1);
}

} // namespace
