// The framework's services: random numbers, rating titles, the single-instance name, saved
// games, the rich saved-game file, the resource hooks, the cursor set-up and the clock probe.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <vector>

#include "ShellTestSupport.h"
#include "core/ConfigFile.h"
#include "core/ConfigFileGame.h"
#include "core/Rand15.h"
#include "core/TextConvert.h"
#include "platform/CpuClock.h"
#include "platform/SingleInstance.h"
#include "shell/Framework.h"
#include "shell/RichSavedGame.h"
#include "shell/Script.h"
#include "sprites/AnimationManager.h"
#include "sprites/Cast.h"
#include "sprites/CastMemberCursor.h"
#include "sprites/WideScreenMode.h"
#include "support/TestEnv.h"

using namespace shell_test;

// The bounds go in high first, so RandInt has to order them itself. With a fixed seed the 2000
// draws repeat from run to run, and five distinct values in the set mean that both ends of the
// range are reached.
TEST(RandomTest, RandIntDrawsEveryValueOfItsRangeInEitherOrder) {
    Framework::SetSeed(11);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = Framework::RandInt(5, 1);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 5);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(Framework::RandInt(7, 7), 7);
    // The formula on the 15-bit generator: lo + r * (hi - lo + 1) / 32768.
    Framework::SetSeed(99);
    // Seeding twice with 99 puts the generator in the same state for the raw draw and for RandInt,
    // so both use the same r. The largest r, 32767, gives 327670 / 32768 = 9, so the result tops
    // out at 19 and never reaches 20.
    const int r = Rand15::Next();
    Framework::SetSeed(99);
    EXPECT_EQ(Framework::RandInt(10, 19), 10 + r * 10 / 32768);
}

TEST(RandomTest, TheWidestRangesStayInRange) {
    Framework::SetSeed(3);
    for (int i = 0; i < 500; ++i) {
        // The span hi - lo + 1 is 2^32 here, which no 32-bit int holds, so the formula needs wider
        // arithmetic.
        const int v = Framework::RandInt(INT_MIN, INT_MAX);
        (void)v; // any int is in range; the point is that nothing overflows (UBSan checks)
        const int w = Framework::RandInt(INT_MAX - 3, INT_MAX);
        // Only the lower end is checked, because no int can exceed INT_MAX; a sum that wrapped
        // round would show up as a value below the bound.
        ASSERT_GE(w, INT_MAX - 3);
    }
}

TEST(RatingTitleTest, TheTitleIsTheOneWhoseRangeHoldsTheRating) {
    Framework app;
    app.SetPlayerTitle(0, u"Novice");
    app.SetPlayerTitleRange(0, 0, 1499);
    app.SetPlayerTitle(1, u"Scout");
    app.SetPlayerTitleRange(1, 1500, 1999);
    // Title 2 gets a range but no text. The lookup goes by range alone, so 2500 still finds index
    // 2.
    app.SetPlayerTitleRange(2, 2000, 9999);
    // A new framework starts at 1500, exactly the lower end of range 1, so the next check also
    // shows that the ends of a range belong to it.
    EXPECT_EQ(app.GetPlayerRating(), 1500);
    EXPECT_EQ(app.GetTitleIndexWithRating(app.GetPlayerRating()), 1);
    EXPECT_EQ(app.GetTitleIndexWithRating(0), 0);
    EXPECT_EQ(app.GetTitleIndexWithRating(2500), 2);
    // One past the last upper end, 9999: no range holds it, and the answer is -1 rather than the
    // nearest title.
    EXPECT_EQ(app.GetTitleIndexWithRating(10000), -1);
    EXPECT_EQ(app.GetPlayerTitle(1), u"Scout");
    EXPECT_EQ(app.GetPlayerTitle(7), u"");
    EXPECT_EQ(app.GetPlayerTitleRange(1), std::make_pair(1500, 1999));
    app.SetPlayerRating(1234);
    EXPECT_EQ(app.GetPlayerRating(), 1234);
    app.SetPlayerLocation(u"Tallbarn");
    EXPECT_EQ(app.GetPlayerLocation(), u"Tallbarn");
}

TEST(SingleInstanceTest, TheNameIsPerUserAndTheLockPerName) {
    const std::u16string name = Framework::createExclusionName(u"game.bin", 3);
    EXPECT_EQ(name.compare(0, 9, u"game.bin-"), 0);
    // Twelve characters is the least possible: eight for the file name, two hyphens, and at least
    // one character each for domain and user.
    EXPECT_GT(name.size(), 11u); // "-domain-user"
    EXPECT_EQ(Framework::createExclusionName(u"game.bin", 0), u"game.bin");
    // Mode 2 adds a suffix of fixed length, 8 + 17 = 25 characters in all, whereas mode 0 leaves
    // the name bare.
    EXPECT_EQ(Framework::createExclusionName(u"game.bin", 2).size(), std::u16string(u"game.bin").size() + 17);
    // The name becomes a single file name: the slash and the newline turn into underscores and an
    // inner dot stays, but a leading dot is replaced too. XDG_RUNTIME_DIR must be set, since a
    // std::string cannot be built from a null pointer.
    EXPECT_EQ(SingleInstance::LockFilePath("a/b\n.c"), std::string(getenv("XDG_RUNTIME_DIR")) + "/a_b_.c.lock");
    EXPECT_EQ(SingleInstance::LockFilePath(".hidden"), std::string(getenv("XDG_RUNTIME_DIR")) + "/_hidden.lock");

    EXPECT_TRUE(Framework::OkToRun(-1, u"", true));
    EXPECT_EQ(Framework::ApplicationName, u"test_shell");
    EXPECT_TRUE(Framework::OkToRun(-1, u"", true)); // this process holds it already
    EXPECT_TRUE(Framework::OkToRun(1, u"", false)); // no lock asked: nothing taken
    EXPECT_TRUE(std::filesystem::exists(SingleInstance::LockFilePath(TextConvert::ToUtf8(Framework::MutexName))));
    EXPECT_EQ(Framework::_OSVersionNum, OS_VISTA);
    // The locks belong to the process, not to a framework object, so they would otherwise still be
    // held when the next test runs.
    SingleInstance::ReleaseAllForTest();
}

TEST(SavedGamesTest, ThePathIsMadeUnderTheDataHomeAndNeverCut) {
    const std::string home = std::string(getenv("XDG_DATA_HOME"));
    const std::u16string expected = TextConvert::FromUtf8(home + "/Orvex/Saved Games/Pet Rescue");
    std::u16string path = u"unchanged";
    EXPECT_EQ(Framework::GetSavedGamesPath(path, 260, u"Pet Rescue"), 1);
    EXPECT_EQ(path, expected);
    EXPECT_TRUE(std::filesystem::is_directory(TextConvert::ToUtf8(path)));

    // One character too few for the path and its end: a failure, nothing made, nothing cut.
    const size_t otherLength = expected.size() - std::u16string(u"Pet Rescue").size() + 5;
    std::u16string shorter = u"unchanged";
    // "Pet Rescue" has ten characters and "Other" five, so otherLength is the exact length of the
    // second path without its terminator.
    EXPECT_EQ(Framework::GetSavedGamesPath(shorter, otherLength, u"Other"), 0);
    EXPECT_EQ(shorter, u"unchanged");
    EXPECT_FALSE(std::filesystem::exists(home + "/Orvex/Saved Games/Other"));
    // Each of these names is refused before the output string is written, so the caller's value
    // survives the failure.
    for (const char16_t* bad : {u"", u"..", u".hidden", u"a/b", u"a\\b", u"tab\there"}) {
        std::u16string p = u"unchanged";
        EXPECT_EQ(Framework::GetSavedGamesPath(p, 260, bad), 0) << TextConvert::ToUtf8(bad);
        EXPECT_EQ(p, u"unchanged");
    }
}

TEST(RichSavedGameTest, TheHeaderStartsWithItsTagAndTheParsedIdentifier) {
    const RichSavedGame::GameId id = RichSavedGame::ParseGameId(u"{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}");
    EXPECT_EQ(id.data1, 0x0A1B2C3Du);
    EXPECT_EQ(id.data2, 0x4E5F);
    EXPECT_EQ(id.data3, 0x6071);
    const uint8_t tail[8] = {0x82, 0x93, 0xA4, 0xB5, 0xC6, 0xD7, 0xE8, 0xF9};
    // The last eight bytes keep the order of the text, while data1 to data3 are numbers. That is
    // why only the first three groups appear reversed in the file bytes further down.
    EXPECT_TRUE(std::equal(std::begin(tail), std::end(tail), id.data4));
    // Empty, two digits short, without braces, and not hexadecimal: each gives an all-zero
    // identifier instead of a partly filled one.
    for (const char16_t* bad : {u"", u"{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8}", u"0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9",
                                u"{zz}"}) {
        const RichSavedGame::GameId zero = RichSavedGame::ParseGameId(bad);
        EXPECT_EQ(zero.data1, 0u);
        EXPECT_EQ(zero.data2, 0);
        EXPECT_EQ(zero.data4[7], 0);
    }

    ASSERT_TRUE(Framework::WriteRichSavedGame(u".", u"slot1", u"rgm", u"Level 3", u"{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}",
                                              u"Two pets found", {1, 2, 3}));
    std::ifstream in("slot1.rgm", std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes, RichSavedGame::Build(id, u"Level 3", u"Two pets found", {1, 2, 3}));
    // A fatal check, because the comparisons below read from the start of the vector and would run
    // past the end of a shorter one.
    ASSERT_GE(bytes.size(), 28u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RGMH");
    // The identifier, little-endian, right after the tag.
    const uint8_t idBytes[16] = {0x3D, 0x2C, 0x1B, 0x0A, 0x5F, 0x4E, 0x71, 0x60,
                                 0x82, 0x93, 0xA4, 0xB5, 0xC6, 0xD7, 0xE8, 0xF9};
    EXPECT_TRUE(std::equal(std::begin(idBytes), std::end(idBytes), bytes.begin() + 4));
    // Texts take two bytes a character with no terminator: 7 characters make 14 bytes and 14 make
    // 28. With the tag, the identifier, three four-byte fields and three data bytes the file is 77
    // bytes long.
    EXPECT_EQ(bytes.size(), 4 + 16 + 4 + 7 * 2 + 4 + 14 * 2 + 4 + 3u);
    // No temporary file is left beside it; unsafe names are refused.
    for (const auto& entry : std::filesystem::directory_iterator("."))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
    EXPECT_FALSE(Framework::WriteRichSavedGame(u".", u"../up", u"rgm", u"", u"", u"", {}));
    EXPECT_FALSE(Framework::WriteRichSavedGame(u".", u"x", u"a/b", u"", u"", u"", {}));
}

namespace {

// Records the flag of each call and answers 7, a value the framework does not give by itself, so
// the tests can tell that the script was asked.
class MenuScript : public Script {
public:
    MenuScript() : Script(nullptr) {}
    int LoadMenuResources(bool threaded) override {
        asked.push_back(threaded);
        return 7;
    }
    std::vector<bool> asked;
};

} // namespace

TEST(ResourceHookTest, MenuResourcesComeFromTheScriptThreadedOnlyWhenAllowed) {
    Framework app;
    EXPECT_EQ(app.LoadMenuResources(true), 0); // no script
    MenuScript script;
    app.SetScript(&script);
    EXPECT_EQ(app.LoadMenuResources(true), 7);
    // This setting overrides the caller: the next call passes true, yet the script sees false. The
    // very first call had no script, so three entries are recorded, not four.
    app.GetGameConfig()->_allowLoadingThread = false;
    EXPECT_EQ(app.LoadMenuResources(true), 7);
    EXPECT_EQ(app.LoadMenuResources(false), 7);
    EXPECT_EQ(script.asked, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(app.LoadGameResources(true), 0);
    EXPECT_EQ(app.LoadOtherResources(120, true), 0);
    // The script is declared after the framework and so is destroyed first; the framework must not
    // keep its address.
    app.SetScript(nullptr);
}

TEST(CursorTest, TheCursorComesFromTheSplashSettingsIntoTheCast) {
    ConfigFile::TurnEncryption(false);
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, 24, 8, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    SDL_SaveBMP(s, "arrow.bmp");
    SDL_FreeSurface(s);
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before ConfigFile reads it.
    std::ofstream("splash.cfg") << "[background]\ncursorshadow=3,2\n"
                                << "[arrowcursor]\nimg=arrow.bmp\nframes=3\nhotspot=1,2\nloopdelay=40\n"
                                << "[handcursor]\nimg=arrow.bmp\nframes=1\n"
                                << "[waitcursor]\nimg=arrow.bmp\nframes=1\n";
    Framework app;
    WideScreenMode::Reset();
    SDL_Surface* screen = WideScreenSetVideoMode(800, 600, 32, 0, false);
    ASSERT_NE(screen, nullptr);
    AnimationManager main(&app, screen, false, true);
    app._animationManager = &main;
    ConfigFile splash(u"splash.cfg");
    app.CreateCursors(&splash, main.GetCast());
    CastMemberCursor* cursor = app.GetCursorSprite();
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(main.GetCast()->GetCursor(), cursor);
    EXPECT_EQ(cursor->GetHotSpot().x, 1);
    EXPECT_EQ(cursor->GetHotSpot().y, 2);
    // The image is 24 pixels wide and holds three frames side by side, so one frame is 24 / 3 = 8.
    EXPECT_EQ(cursor->GetW(), 8); // one of three frames
    app.HideCursor();
    EXPECT_FALSE(cursor->IsVisible());
    app.ShowCursor();
    EXPECT_TRUE(cursor->IsVisible());
    app.CreateCursors(&splash, main.GetCast()); // a second set replaces the first
    EXPECT_EQ(main.GetCast()->GetCursor(), app.GetCursorSprite());
    // The screen goes before the framework here: the cursor leaves it first.
    main.GetCast()->SetCursor(nullptr);
    // The cursor sprite stays with the framework, which outlives the manager and its cast, so the
    // links are cut in both directions before either goes.
    app.GetCursorSprite()->SetCast(nullptr);
    app._animationManager = nullptr;
    WideScreenMode::Reset();
}

TEST(CpuClockTest, TheProbeGivesAPlausibleClock) {
    if (!CpuClock::HasTimeStampCounter()) GTEST_SKIP() << "no time-stamp counter";
    const int mhz = CpuClock::MeasureMHz(2, 5);
    // Wide limits, because the true speed depends on the machine; they catch a zero or a wrong
    // unit, not a small error.
    EXPECT_GT(mhz, 50);
    EXPECT_LT(mhz, 100000);
}
