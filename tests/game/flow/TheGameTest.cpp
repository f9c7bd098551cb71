// The game object: product texts and settings, the hidden keys, focus and pause, the registry
// values, the one-picture pointer, pictures by scheme, and its end: every member once.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "core/ConfigFile.h"
#include "core/Debug.h"
#include "core/Registry.h"
#include "game/flow/ScriptTestSupport.h"
#include "game/flow/TheGame.h"
#include "sprites/CastMemberCursor.h"
#include "sprites/CastMemberImage.h"

using namespace script_test;

namespace {

// Adds nothing of its own; it gives these tests their suite name on top of the script fixture.
class TheGameTest : public ScriptTest {};

TEST_F(TheGameTest, ProductTextsAndSettings)
{
    Build();
    EXPECT_EQ(Debug::GetProductVersion(), u"1.3");
    EXPECT_EQ(Debug::GetProductNameShort(), u"ZVTK");
    EXPECT_EQ(framework->GetGameName(), u"Paws & Clues");
    EXPECT_EQ(framework->GetCPUThreshold(), 800);
    EXPECT_EQ(TheGame::GetGame(), framework.get());
}

TEST_F(TheGameTest, AnAudioBufferOfZeroOrLessIsTheDefault)
{
    struct Case { const char* line; int size; };
    // An absent, zero or negative size falls back to 4096. A positive one is taken as it is: 1000
    // stays 1000 and is not rounded to a power of two.
    const Case cases[] = {{"", 4096}, {"audiobuffersize=-1\n", 4096}, {"audiobuffersize=0\n", 4096},
                          {"audiobuffersize=-300\n", 4096}, {"audiobuffersize=2048\n", 2048},
                          {"audiobuffersize=1000\n", 1000}};
    for (const Case& c : cases) {
        // The framework reads its settings when built, so each case needs a new one. The first
        // TearDown undoes the SetUp done by the test runner, and the runner's own TearDown ends
        // the last case.
        TearDown();
        SetUp();
        Build(c.line);
        EXPECT_EQ(framework->GetAudioBufferSize(), c.size) << c.line;
    }
}

TEST_F(TheGameTest, TheCheatTakesTheLeftModifiersOfTheEventItself)
{
    struct Key { SDLKey key; int mod; };
    struct Case { const char* name; std::vector<Key> keys; int sounds; bool cheat; };
    const int left = KMOD_LCTRL | KMOD_LSHIFT | KMOD_LALT;
    const int right = KMOD_RCTRL | KMOD_RSHIFT | KMOD_RALT;
    // The sound count shows what the keys did, the flag how they left the cheat. The last row
    // sends six presses and expects three sounds with the cheat on at the end, while a digit
    // pressed before the cheat is on makes none.
    const Case cases[] = {
        {"left keys", {{SDLK_z, left}}, 1, true},
        {"right keys", {{SDLK_z, right}}, 0, false},
        {"two of three", {{SDLK_z, KMOD_LCTRL | KMOD_LSHIFT}}, 0, false},
        {"another letter", {{SDLK_x, left}}, 0, false},
        {"digits before", {{SDLK_1, KMOD_LCTRL}}, 0, false},
        {"digits after", {{SDLK_z, left}, {SDLK_1, KMOD_LCTRL}, {SDLK_4, KMOD_RCTRL}, {SDLK_5, KMOD_LCTRL},
                          {SDLK_2, KMOD_NONE}, {SDLK_z, left}},
         3, true},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        Build();
        // No modifier key is ever pressed by itself here, so the left keys can be known only from
        // the modifiers that come with the event.
        for (const Key& k : c.keys)
            framework->OnKeyDown(k.key, static_cast<SDLMod>(k.mod), 0);
        EXPECT_EQ(static_cast<int>(sounds.size()), c.sounds) << c.name;
        for (const std::string& s : sounds)
            EXPECT_EQ(s, "AU_CHEAT_SOUND") << c.name;
        EXPECT_EQ(framework->CheatActive(), c.cheat) << c.name;
    }
}

TEST_F(TheGameTest, TheLeftModifierKeysAreKeptUntilReleased)
{
    Build();
    framework->OnKeyDown(SDLK_LCTRL, KMOD_LCTRL, 0);
    framework->OnKeyDown(SDLK_LSHIFT, KMOD_LSHIFT, 0);
    // The right Alt must not pass for the left one, as the check of LeftAltHeld shows.
    framework->OnKeyDown(SDLK_RALT, KMOD_RALT, 0);
    EXPECT_TRUE(framework->LeftCtrlHeld());
    EXPECT_TRUE(framework->LeftShiftHeld());
    EXPECT_FALSE(framework->LeftAltHeld());
    // Releasing Ctrl must leave Shift held, even though the modifiers passed with the release are
    // empty: the key that went up decides.
    framework->OnKeyUp(SDLK_LCTRL, KMOD_NONE, 0);
    EXPECT_FALSE(framework->LeftCtrlHeld());
    EXPECT_TRUE(framework->LeftShiftHeld());
}

TEST_F(TheGameTest, LosingTheFocusPausesAndGettingItBackResumesUnlessThePlayerPaused)
{
    Build();
    framework->OnInputBlur();
    EXPECT_TRUE(manager->PauseMode());
    framework->OnInputFocus();
    EXPECT_FALSE(manager->PauseMode());
    // The second argument marks the pause as the player's. Without that mark the game could not
    // tell it from the pause made by losing the focus, and getting the focus back would wrongly
    // resume.
    manager->PauseMode(true, true); // the player's own pause
    framework->OnInputBlur();
    framework->OnInputFocus();
    EXPECT_TRUE(manager->PauseMode());
    EXPECT_TRUE(manager->PauseButtonPressed());
}

TEST_F(TheGameTest, TheRegistryValuesAreWrittenOnceForTheInstallation)
{
    Build();
    RegistryStore store("registry-test.dat");
    framework->UseRegistryStore(&store);
    framework->WriteRegistryValues();
    Registry* registry = framework->GetRegistry();
    ASSERT_TRUE(registry->SetKey(TheGame::kRegistryKey, false));
    EXPECT_EQ(registry->ReadString(u"InstallDir", "?"), std::filesystem::current_path().string());
    const int seed = registry->ReadInt(u"RandomSeed", 0);
    // The default of 0 given to ReadInt lies outside the range, so a seed that was never written
    // fails here.
    EXPECT_GE(seed, 1);
    EXPECT_LE(seed, 32768);
    // A value of our own makes a second writing visible: if the values were written again, the
    // current folder would come back in its place. The seed is compared for the same reason.
    registry->WriteString(u"InstallDir", u"/elsewhere");
    framework->WriteRegistryValues();
    ASSERT_TRUE(registry->SetKey(TheGame::kRegistryKey, false));
    EXPECT_EQ(registry->ReadString(u"InstallDir", "?"), "/elsewhere");
    EXPECT_EQ(registry->ReadInt(u"RandomSeed", 0), seed);
}

TEST_F(TheGameTest, AKeyThatCannotBeMadeSkipsTheValues)
{
    Build();
    RegistryStore store("no-such-folder/registry.dat"); // every change fails to be written
    framework->UseRegistryStore(&store);
    framework->WriteRegistryValues();
    Registry* registry = framework->GetRegistry();
    EXPECT_FALSE(registry->PathIsValid());
    // Goes back to the root before looking, so that values written there by mistake, after the key
    // could not be made, would be found.
    registry->SetKey(u"", false);
    EXPECT_FALSE(registry->ValueExists(u"InstallDir"));
    EXPECT_FALSE(registry->ValueExists(u"RandomSeed"));
}

TEST_F(TheGameTest, ThePointerShowsTheArrowForEveryKind)
{
    Build();
    game_test::SaveStrip("images/arrow.bmp", 3, 16, 16);
    // Of the three pictures named, only the arrow exists on disk. The hand and wait kinds can
    // therefore pass only by showing the arrow.
    WriteConfig("cfg/splash.cfg", "[arrowcursor]\nimg=images/arrow.bmp\nframes=3\nhotspot=2,3\nloopdelay=40\n"
                                  "[handcursor]\nimg=images/hand.bmp\n[waitcursor]\nimg=images/wait.bmp\n");
    ConfigFile splash(u"cfg/splash.cfg");
    framework->CreateCursors(&splash, GameCast());
    CastMemberCursor* cursor = framework->GetCursorSprite();
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(cursor->GetName(), u"cursor");
    EXPECT_EQ(cursor->GetNumFrames(), 3);
    for (int kind : {1, 2, 3}) {
        cursor->SetCursor(kind);
        // Whatever kind was asked for, the pointer reports 1 and keeps the arrow's hot spot.
        EXPECT_EQ(cursor->GetCursor(), 1) << kind;
        EXPECT_NE(cursor->GetImage(), nullptr) << kind;
        EXPECT_EQ(cursor->GetHotSpot().x, 2) << kind;
    }
}

TEST_F(TheGameTest, AMissingJ2kPictureShowsTheIndicator)
{
    Build();
    game_test::SaveStrip("images/no_file_indicator.bmp", 1, 7, 5);
    // The picture keeps its contents and changes just its name, so the loader must tell the format
    // from the data and not from the ending.
    std::filesystem::rename("images/no_file_indicator.bmp", "images/no_file_indicator.png");
    SDL_Surface* surface = framework->LoadURIAsSDLSurface(u"j2k://images/missing.jp2");
    ASSERT_NE(surface, nullptr);
    // The width of 7 is the indicator's own, which proves that the fallback was loaded. The
    // surface belongs to the caller, who frees it.
    EXPECT_EQ(surface->w, 7);
    SDL_FreeSurface(surface);
}

// A member that writes down that it goes; the test fails when one goes twice or never.
struct MemberCounts {
    int made = 0;
    int deleted = 0;
    // Holds the addresses of living members. A new member may reuse the address of a deleted one,
    // which works because the address was erased in between.
    std::set<const void*> alive;
    bool twice = false;
};

class CountedMember : public CastMember {
public:
    CountedMember(Cast* cast, MemberCounts* counts) : CastMember(cast, 0, 0, 50), _counts(counts)
    {
        ++_counts->made;
        _counts->alive.insert(this);
    }
    ~CountedMember() override
    {
        // Erasing an address that is not in the set returns 0, which means this object was already
        // counted as gone.
        if (!_counts->alive.erase(this))
            _counts->twice = true;
        ++_counts->deleted;
    }

private:
    MemberCounts* _counts;
};

TEST_F(TheGameTest, TheGameObjectDeletesEveryMemberOnce)
{
    Build();
    // Must outlive the members, whose destructors write to it. That is why the framework is reset
    // inside the test and not left to TearDown.
    MemberCounts members;
    for (int i = 0; i < 3; ++i) {
        // The cast given to the constructor takes the member over, so no pointer is kept. Three go
        // into each cast and one more follows during play, seven in all.
        new CountedMember(script->GetGameCast(), &members);
        new CountedMember(script->GetMenuCast(), &members);
    }
    StartGame();
    script->ShowJournalScreen(true);
    // The journal and the search add screens beyond those the start of the game made, so the count
    // below covers screens opened later as well.
    script->OpenSearch(u"park", 1, false);
    Run(50);
    new CountedMember(script->GetGameCast(), &members);
    // The game object goes as the entry deletes it: its script, then the main screen with its casts.
    script = nullptr;
    manager = nullptr;
    // The TearDown that follows finds the pointers already empty and has nothing left to delete.
    framework.reset();
    EXPECT_EQ(members.deleted, members.made);
    EXPECT_FALSE(members.twice);
    // Compares by tag, so a failure names the screen. A tag that was never deleted reads as 0 from
    // the map and so fails against its count of made screens.
    for (const auto& made : counts.made)
        EXPECT_EQ(counts.deleted[made.first], made.second) << made.first;
    EXPECT_FALSE(counts.deletedTwice);
}

} // namespace
