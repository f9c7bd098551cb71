// The [sounds] section of configuration files: plain, delayed and group entries, volumes, the
// registry, and the sounds' lifetime with their file.
#include <gtest/gtest.h>

#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>

#include <filesystem>
#include <memory>

#include "core/Audio.h"
#include "core/AudioFixture.h"
#include "core/Channel.h"
#include "core/ConfigTestHelpers.h"
#include "core/Sound.h"

using namespace orvex_test;
using audio_test::DeliverUntil;
using audio_test::Recorder;

namespace {

// Fixture that gives each test a snd folder of short recordings and an open mixer, so entries can
// really load and play.
class ConfigSounds : public ConfigTest {
protected:
    // The base SetUp turns encryption on, so the switch to plain files must come after it. A
    // failed ASSERT here keeps the test body from running, but TearDown still runs.
    void SetUp() override {
        ConfigTest::SetUp();
        ConfigFile::TurnEncryption(false);
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_TRUE(Audio::Open(512, 22050, AUDIO_S16SYS, 2));
        std::filesystem::create_directories("snd");
        // The numbers skip step2 on purpose: the group test needs a gap. All five files are copies
        // of one recording, so tests tell sounds apart by file name, volume or loaded state, not
        // by what they play.
        for (const char* name : {"click.ogg", "step1.ogg", "step3.ogg", "theme.ogg", "x.ogg"}) {
            std::filesystem::copy_file(DataPath("audio/chirp.ogg"), std::string("snd/") + name);
        }
        std::filesystem::copy_file(DataPath("audio/blip.wav"), "snd/blip.wav");
    }
    // Playback stops and the listener is detached while the mixer is still open; the global
    // objects go only after it closes. Configuration files held in a test's locals are already
    // destroyed by then, and their sounds with them.
    void TearDown() override {
        Channel::StopAll();
        Channel::DetachCueListener(nullptr);
        Channel::Allocate(0);
        Audio::Close();
        Channel::DeleteGlobals();
        Sound::DeleteGlobals();
        SDL_Quit();
        ConfigTest::TearDown();
    }
    // Writes the text and loads it at once. The caller must keep the returned pointer even if it
    // never uses it, because the sounds leave the registry when the file object is destroyed.
    std::unique_ptr<TestConfig> Make(const std::string& path, const std::string& text) {
        Put(path, text);
        return std::make_unique<TestConfig>(W(path));
    }
};

// Click has its own 40, which beats the 100 of its file's [base]; Plain names no volume and takes
// that 100. Odd shows that a leading space and trailing letters do not matter: " 7x" gives 7. Bare
// is in a file without [base], so it gets 128, and the other file's 100 does not reach it.
TEST_F(ConfigSounds, VolumeComesFromTheEntryElseFromBaseSoundVolumeElse128) {
    auto withBase = Make("a.cfg",
                         "[base]\nsoundvolume=100\n[sounds]\nClick=snd/click.ogg,40\nPlain=snd/click.ogg\n"
                         "Odd=snd/blip.wav, 7x\n");
    auto without = Make("b.cfg", "[sounds]\nBare=snd/blip.wav\n");
    struct Case {
        const char16_t* name;
        int volume;
    } cases[] = {{u"Click", 40}, {u"Plain", 100}, {u"Odd", 7}, {u"Bare", 128}};
    for (const auto& c : cases) {
        Sound* sound = Sound::GetSound(c.name);
        ASSERT_NE(sound, nullptr) << U8(c.name);
        EXPECT_TRUE(sound->IsLoaded()) << U8(c.name);
        EXPECT_EQ(sound->GetVolume(), c.volume) << U8(c.name);
    }
    // The stored name ends before the comma; the volume is not part of it.
    EXPECT_EQ(Sound::GetSound(u"Click")->GetFileName(), u"snd/click.ogg");
}

// The prefix is dropped, and a number is added both to the name and to the path: snd/step with 1
// finds step1.ogg and registers Step1. The gap at 2 does not end the search, and the bare name
// Step is not registered.
TEST_F(ConfigSounds, GroupRegistersTheFilesThatExistUnderNumberedNamesAndDelaysThem) {
    auto file = Make("g.cfg", "[sounds]\nGROUP_Step=snd/step,60\n");
    Sound* one = Sound::GetSound(u"Step1");
    Sound* three = Sound::GetSound(u"Step3");
    ASSERT_NE(one, nullptr);
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(Sound::GetSound(u"Step2"), nullptr);
    EXPECT_EQ(Sound::GetSound(u"Step"), nullptr);
    EXPECT_EQ(one->GetFileName(), u"snd/step1.ogg");
    EXPECT_FALSE(one->IsLoaded());
    EXPECT_FALSE(three->IsLoaded());
    // A gap inside a group is not reported; only a group that finds no file at all is.
    EXPECT_FALSE(LogHas("Missing"));

    Sound::InitGroup(u"Step");
    EXPECT_EQ(one->GetVolume(), 60); // the entry's volume, applied on load
    EXPECT_EQ(three->GetVolume(), 60);
    // Two identical calls give successive members and pass over the missing Step2.
    EXPECT_EQ(Sound::GetOneOf(u"Step", true, false, true), u"Step1");
    EXPECT_EQ(Sound::GetOneOf(u"Step", true, false, true), u"Step3");
}

// Only the first prefix is taken off, so DELAY_GROUP_x becomes one delayed sound named GROUP_x
// with its path used as written. No numbered x1 is looked for.
TEST_F(ConfigSounds, DelayedEntriesLoadOnFirstUseAndDelayIsTestedBeforeGroup) {
    auto file = Make("d.cfg", "[base]\nsoundvolume=90\n[sounds]\nDELAY_Music=snd/theme.ogg\nDELAY_GROUP_x=snd/x.ogg,20\n");
    Sound* music = Sound::GetSound(u"Music");
    ASSERT_NE(music, nullptr);
    EXPECT_FALSE(music->IsLoaded());
    Sound* single = Sound::GetSound(u"GROUP_x");
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->GetFileName(), u"snd/x.ogg");
    EXPECT_EQ(Sound::GetSound(u"x1"), nullptr);

    Recorder listener;
    ASSERT_GE(Sound::Play(u"Music", &listener, -1, 1), 0);
    EXPECT_TRUE(music->IsLoaded());
    // The entry has no volume of its own, so loading applies the 90 from [base].
    EXPECT_EQ(music->GetVolume(), 90);
    ASSERT_TRUE(DeliverUntil([&] { return !listener.heard.empty(); }));
    EXPECT_EQ(listener.heard[0].text, u"Music");
    // Init loads a delayed sound without playing it, and the entry's 20 wins over the 90.
    single->Init();
    EXPECT_EQ(single->GetVolume(), 20);
}

TEST_F(ConfigSounds, MissingFilesAreLoggedAndCreateNothing) {
    auto file = Make("m.cfg", "[sounds]\nGone=snd/gone.ogg\nDELAY_Later=snd/later.ogg\nGROUP_None=snd/none\nClick=snd/click.ogg\n");
    EXPECT_EQ(Sound::GetSound(u"Gone"), nullptr);
    EXPECT_EQ(Sound::GetSound(u"Later"), nullptr);
    EXPECT_EQ(Sound::GetSound(u"None1"), nullptr);
    EXPECT_NE(Sound::GetSound(u"Click"), nullptr);
    EXPECT_TRUE(LogHas("Missing Sound file snd/gone.ogg"));
    EXPECT_TRUE(LogHas("Missing Sound file snd/later.ogg"));
    EXPECT_TRUE(LogHas("Missing 'Group' Sound file(s) snd/none"));
    // A missing sound file is logged but does not count as an error of the configuration file.
    EXPECT_EQ(file->NumErrors(), 0);
}

// [Sounds] is simply another section, so Upper is never registered. A lower-case prefix is not
// recognized and stays part of the sound's name.
TEST_F(ConfigSounds, PrefixesAndTheSectionNameAreCaseSensitive) {
    auto file = Make("c.cfg", "[Sounds]\nUpper=snd/click.ogg\n[sounds]\ndelay_Low=snd/click.ogg\ngroup_g=snd/click.ogg\n");
    EXPECT_EQ(Sound::GetSound(u"Upper"), nullptr);
    ASSERT_NE(Sound::GetSound(u"delay_Low"), nullptr);
    EXPECT_TRUE(Sound::GetSound(u"delay_Low")->IsLoaded()); // a plain sound, loaded at once
    EXPECT_NE(Sound::GetSound(u"group_g"), nullptr);
}

TEST_F(ConfigSounds, AFileWithoutSoundsRegistersNothing) {
    auto file = Make("n.cfg", "[base]\nsoundvolume=3\n");
    auto other = Make("o.cfg", "[sounds]\nClick=snd/click.ogg\n");
    file.reset(); // unregisters nothing of the other file
    EXPECT_NE(Sound::GetSound(u"Click"), nullptr);
}

TEST_F(ConfigSounds, DestroyingAFileUnregistersAndDeletesItsSounds) {
    auto first = Make("1.cfg", "[sounds]\nAU_HINT=snd/click.ogg\nAU_WIN=snd/blip.wav\n");
    auto second = Make("2.cfg", "[sounds]\nAU_HINT=snd/blip.wav\n");
    // Both files register AU_HINT, and the lookup finds the one from the file loaded first.
    Sound* firstHint = Sound::GetSound(u"AU_HINT");
    EXPECT_EQ(firstHint->GetFileName(), u"snd/click.ogg");

    // A sound of the first file still playing when the file goes.
    Recorder listener;
    ASSERT_EQ(Sound::Play(u"AU_WIN", -1, &listener, -1, 1), 0);
    first.reset();
    EXPECT_EQ(Sound::GetSound(u"AU_WIN"), nullptr);
    // Looked up again because firstHint was deleted with its file. The second file's entry of the
    // same name now answers, so removal goes by the sound, not by its name.
    ASSERT_NE(Sound::GetSound(u"AU_HINT"), nullptr);
    EXPECT_EQ(Sound::GetSound(u"AU_HINT")->GetFileName(), u"snd/blip.wav");
    // Its channel came free (the sample was stopped before it was freed).
    ASSERT_TRUE(DeliverUntil([&] { return !listener.heard.empty(); }));
    EXPECT_TRUE(Channel::AllStopped());

    second.reset();
    EXPECT_EQ(Sound::GetSound(u"AU_HINT"), nullptr);
}

TEST_F(ConfigSounds, LaterKeyWithTheSameNameReplacesTheEntryAndBothAreOwned) {
    // Two keys that name the same sound: a plain one and a delayed one.
    auto file = Make("r.cfg", "[sounds]\nDELAY_Click=snd/blip.wav\nClick=snd/click.ogg\n");
    Sound* click = Sound::GetSound(u"Click");
    ASSERT_NE(click, nullptr);
    // Map order: "Click" sorts before "DELAY_Click", so the delayed one is made last and wins.
    EXPECT_EQ(click->GetFileName(), u"snd/blip.wav");
    // Not loaded confirms that the delayed entry is the one found, as the plain one loads at once.
    EXPECT_FALSE(click->IsLoaded());
    file.reset(); // both sounds are freed (the sanitizers would report the one left behind)
    EXPECT_EQ(Sound::GetSound(u"Click"), nullptr);
}

} // namespace
