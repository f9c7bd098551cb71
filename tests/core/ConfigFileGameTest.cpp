// The framework settings file "game.cfg".
#include <gtest/gtest.h>

#include "core/ConfigFileGame.h"
#include "core/ConfigTestHelpers.h"

using namespace orvex_test;

namespace {

// Checks how ConfigFileGame turns a settings file into typed fields, and how its setters turn
// fields back into file text. Most tests put a file in place first and then construct the object,
// because construction reads the keys. They go on to compare fields, the error count or files on
// disk. The setter tests run the other way and compare exact bytes, so key order, line ends and
// encoding are part of what is checked. The debug switch is shared by all Debug objects, so the
// test that uses it resets it between rounds.
class GameSettings : public ConfigTest {};

TEST_F(GameSettings, DefaultsWithoutAFileAndNothingLogged) {
    ConfigFileGame g(u"game.cfg");
    EXPECT_EQ(g._musicVolume, 64);
    EXPECT_EQ(g._soundsVolume, 64);
    EXPECT_EQ(g._voiceVolume, 64);
    EXPECT_TRUE(g._highDetail);
    EXPECT_TRUE(g._fullScreen);
    EXPECT_FALSE(g._betaTracker);
    EXPECT_FALSE(g._showFrameRate);
    EXPECT_TRUE(g._checkProcessor);
    EXPECT_EQ(g._processorThreshold, 400);
    EXPECT_EQ(g._processorThresholdSecond, 800);
    EXPECT_EQ(g._videoMemoryThreshold, 4096);
    EXPECT_EQ(g._bytesPerPixel, 32);
    EXPECT_EQ(g._width, 800);
    EXPECT_EQ(g._height, 600);
    EXPECT_EQ(g._testSlow, 0);
    EXPECT_EQ(g._audioChannels, 0);
    EXPECT_TRUE(g._allowLoadingThread);
    EXPECT_TRUE(g._allowDoubleBuffered);
    EXPECT_EQ(g._audioBufferSize, 1024);
    EXPECT_FALSE(g._allowWebUpdater);
    EXPECT_EQ(g._scrollBackground, 0);
    EXPECT_EQ(g._paintAll, 0);
    EXPECT_EQ(g._windowsDelay, 1);
    EXPECT_EQ(g._useNewSetFrame, 0);
    EXPECT_EQ(g._castAnimateTryCatch, 1);
    EXPECT_EQ(g._stretchWideScreen, 1);
    // The missing file still counts as one error, although nothing with "ERROR" is logged for it.
    // The same count is 0 when the file is there.
    EXPECT_EQ(g.NumErrors(), 1);
    EXPECT_FALSE(LogHas("ERROR"));
    EXPECT_FALSE(PathExists("game.cfg"));
    EXPECT_FALSE(PathExists("game.cfge"));
    EXPECT_FALSE(PathExists("YesSaveCrash.txt"));
}

// Each value here differs from its default in the test above, so a key that is not read shows up
// as a failure. The paintall value 4 survives because scrollbackground is 3; a scrollbackground of
// 1 would replace a paintall of 0 with 1.
TEST_F(GameSettings, EveryKeyIsRead) {
    Put("game.cfg",
        "[game]\nmusicvol=1\nsoundsvol=2\nvoicevol=3\nhighdetail=0\nfullscreen=0\nbetatracker=1\nfps=1\n"
        "checkcpu=0\ncputhreshold=5\ncpusbthreshold=6\nvideomemthreshold=7\nappbytesperpixel=16\n"
        "appwidth=1024\nappheight=768\ntestslow=2\naudiochannels=12\nallowloadingthread=0\n"
        "allowdoublebuffered=0\naudiobuffersize=2048\nallowwebupdater=1\nscrollbackground=3\npaintall=4\n"
        "windowsdelay=9\nusenewsetframe=1\nusecastanimatetrycatch=0\nstretchwidescreen=0\n");
    ConfigFileGame g(u"game.cfg");
    EXPECT_EQ(g._musicVolume, 1);
    EXPECT_EQ(g._soundsVolume, 2);
    EXPECT_EQ(g._voiceVolume, 3);
    EXPECT_FALSE(g._highDetail);
    EXPECT_FALSE(g._fullScreen);
    EXPECT_TRUE(g._betaTracker);
    EXPECT_TRUE(g._showFrameRate);
    EXPECT_FALSE(g._checkProcessor);
    EXPECT_EQ(g._processorThreshold, 5);
    EXPECT_EQ(g._processorThresholdSecond, 6);
    EXPECT_EQ(g._videoMemoryThreshold, 7);
    EXPECT_EQ(g._bytesPerPixel, 16);
    EXPECT_EQ(g._width, 1024);
    EXPECT_EQ(g._height, 768);
    EXPECT_EQ(g._testSlow, 2);
    EXPECT_EQ(g._audioChannels, 12);
    EXPECT_FALSE(g._allowLoadingThread);
    EXPECT_FALSE(g._allowDoubleBuffered);
    EXPECT_EQ(g._audioBufferSize, 2048);
    EXPECT_TRUE(g._allowWebUpdater);
    EXPECT_EQ(g._scrollBackground, 3);
    EXPECT_EQ(g._paintAll, 4);
    EXPECT_EQ(g._windowsDelay, 9);
    EXPECT_EQ(g._useNewSetFrame, 1);
    EXPECT_EQ(g._castAnimateTryCatch, 0);
    EXPECT_EQ(g._stretchWideScreen, 0);
    EXPECT_EQ(g.NumErrors(), 0);
}

TEST_F(GameSettings, ClampsTruncationAndSwitches) {
    struct Case {
        const char* line;
        // A pointer to member lets each row name the field it checks; the loop reads it with
        // g.*(c.field).
        int ConfigFileGame::*field;
        int expected;
    } ints[] = {
        {"musicvol=200", &ConfigFileGame::_musicVolume, 127},
        {"musicvol=-5", &ConfigFileGame::_musicVolume, 0},
        {"soundsvol=300", &ConfigFileGame::_soundsVolume, 127},
        {"voicevol=-1", &ConfigFileGame::_voiceVolume, 0},
        {"musicvol = 50", &ConfigFileGame::_musicVolume, 64}, // the key is "musicvol ", not musicvol
        {"audiobuffersize=100", &ConfigFileGame::_audioBufferSize, 256},
        {"audiobuffersize=5000", &ConfigFileGame::_audioBufferSize, 4096},
        {"audiobuffersize=1023", &ConfigFileGame::_audioBufferSize, 1020},
        {"audiobuffersize=2050", &ConfigFileGame::_audioBufferSize, 2048},
        {"appwidth=1023.9", &ConfigFileGame::_width, 1023},
        {"appwidth=-2.7", &ConfigFileGame::_width, -2},
        {"appwidth=1e300", &ConfigFileGame::_width, 2147483647},
        {"scrollbackground=1\npaintall=0", &ConfigFileGame::_paintAll, 1},
        {"scrollbackground=2\npaintall=0", &ConfigFileGame::_paintAll, 0},
        {"scrollbackground=2\npaintall=5", &ConfigFileGame::_paintAll, 5},
        {"scrollbackground=1.5\npaintall=0", &ConfigFileGame::_paintAll, 1},
    };
    int n = 0;
    for (const Case& c : ints) {
        // A fresh name for each row keeps one row's file from affecting the next.
        std::string name = "g" + std::to_string(n++) + ".cfg";
        Put(name, std::string("[game]\n") + c.line + "\n");
        ConfigFileGame g(W(name));
        EXPECT_EQ(g.*(c.field), c.expected) << c.line;
    }
    // Switches are tested against zero before any truncation: 0.5 and -0.1 are on, though as
    // integers both would be 0.
    struct SwitchCase {
        const char* line;
        bool ConfigFileGame::*field;
        bool expected;
    } switches[] = {
        {"highdetail=0.5", &ConfigFileGame::_highDetail, true},
        {"highdetail=0", &ConfigFileGame::_highDetail, false},
        {"fullscreen=-0.1", &ConfigFileGame::_fullScreen, true},
        {"fps=abc", &ConfigFileGame::_showFrameRate, false},
    };
    for (const SwitchCase& c : switches) {
        std::string name = "s" + std::to_string(n++) + ".cfg";
        Put(name, std::string("[game]\n") + c.line + "\n");
        ConfigFileGame g(W(name));
        EXPECT_EQ(g.*(c.field), c.expected) << c.line;
    }
}

TEST_F(GameSettings, TraceSwitchOnlyForExactlyOne) {
    // The number read must be exactly 1: 1.5 and 0.999 are not, 1.0 is.
    for (const char* v : {"2", "0", "1.5", "0.999", "1.0", "1"}) {
        // Cleared each round, or a switch set by "1.0" would still be on and the round for "1"
        // would prove nothing.
        Debug::UseDebugVar(false);
        Put("game.cfg", std::string("[game]\nusedebugvar=") + v + "\n");
        ConfigFileGame g(u"game.cfg");
        // Deriving from Debug gives the test access to _useDebugVar, the copy an object takes of
        // the shared switch when it is made.
        struct Later : Debug {
            Later() : Debug(u"Later") {}
            bool Trace() const { return _useDebugVar; }
        } later; // objects made afterwards copy the switch
        EXPECT_EQ(later.Trace(), std::string(v) == "1" || std::string(v) == "1.0") << v;
    }
}

TEST_F(GameSettings, SaveCrashesCreatesOrRemovesTheMarker) {
    Put("game.cfg", "[game]\nsavecrashes=1\n");
    { ConfigFileGame g(u"game.cfg"); }
    EXPECT_TRUE(PathExists("YesSaveCrash.txt"));
    // The marker from the first half is still on disk here, so the check below shows a real
    // removal.
    Put("game.cfg", "[game]\nsavecrashes=0\n");
    { ConfigFileGame g(u"game.cfg"); }
    EXPECT_FALSE(PathExists("YesSaveCrash.txt"));
}

// A setter's second argument decides whether the file is written at once. With false the value is
// only kept in memory, and the next call with true writes all values held so far.
TEST_F(GameSettings, SettersClampWriteAndFlushWhenAsked) {
    {
        ConfigFileGame g(u"game.cfg");
        g.SetMusicVolume(300, false);
        EXPECT_EQ(g._musicVolume, 127);
        EXPECT_FALSE(PathExists("game.cfg"));
        g.SetSoundsVolume(-3, true);
        EXPECT_EQ(g._soundsVolume, 0);
        // The flush asked for by the sounds volume also carries the music volume set earlier
        // without one. Both are written as clamped: 300 became 127 and -3 became 0.
        EXPECT_EQ(ReadBytes("game.cfg"), "\n[game]\r\nmusicvol=127\r\nsoundsvol=0\r\n");
        g.SetHighDetail(false, false);
        EXPECT_FALSE(g._highDetail);
        // Turning high detail off also stores checkcpu=0, but the field in this object keeps its
        // old value. The change is seen only by an object that reads the file afterwards, as
        // "back" does below.
        EXPECT_TRUE(g._checkProcessor) << "only the file's processor check goes off";
        g.SetFullScreen(false, false);
        g.SetAllowDoubleBuffered(false, false);
        g.SetVoiceVolume(5, true);
    }
    // Keys come out in alphabetical order, not in the order they were set.
    EXPECT_EQ(ReadBytes("game.cfg"),
              "\n[game]\r\nallowdoublebuffered=0\r\ncheckcpu=0\r\nfullscreen=0\r\nhighdetail=0\r\n"
              "musicvol=127\r\nsoundsvol=0\r\nvoicevol=5\r\n");
    EXPECT_FALSE(PathExists("game.cfge"));
    ConfigFileGame back(u"game.cfg");
    EXPECT_EQ(back._voiceVolume, 5);
    EXPECT_FALSE(back._checkProcessor);
}

// A setter writes the file back in the encoding it was read in: a UTF-16 file keeps its texts
// ("Łódź" once came back as "Aódz" in an 8-bit rewrite).
TEST_F(GameSettings, WrittenBackInTheEncodingItWasReadIn) {
    // Builds little-endian UTF-16 with its byte order mark: the low byte of each unit goes first.
    auto utf16 = [](const std::u16string& text) {
        std::string bytes = "\xFF\xFE";
        for (char16_t c : text) {
            bytes.push_back(static_cast<char>(c & 0xFF));
            bytes.push_back(static_cast<char>(c >> 8));
        }
        return bytes;
    };
    // U+0141 and U+017A do not fit in 8 bits. Keeping only their low bytes, 0x41 and 0x7A, would
    // turn them into "A" and "z".
    Put("game.cfg", utf16(u"[game]\r\nfps=1\r\ncity=\u0141\u00f3d\u017a\r\n"));
    {
        ConfigFileGame g(u"game.cfg");
        EXPECT_TRUE(g._showFrameRate);
        g.SetFullScreen(true, true);
    }
    EXPECT_EQ(ReadBytes("game.cfg"), utf16(u"\n[game]\r\ncity=\u0141\u00f3d\u017a\r\nfps=1\r\nfullscreen=1\r\n"));

    Put("game.cfg", "[game]\r\nname=Zo\xEB\r\n"); // 8-bit stays 8-bit
    ConfigFileGame(u"game.cfg").SetFullScreen(false, true);
    EXPECT_EQ(ReadBytes("game.cfg"), "\n[game]\r\nfullscreen=0\r\nname=Zo\xEB\r\n");

    // Without this the object would find the 8-bit file from the step before and could take the
    // encoding from it.
    std::filesystem::remove("game.cfg"); // a new file is 8-bit
    ConfigFileGame(u"game.cfg").SetFullScreen(true, true);
    EXPECT_EQ(ReadBytes("game.cfg"), "\n[game]\r\nfullscreen=1\r\n");
}

} // namespace
