// Named sounds: the registry, loading, volumes and the choice of variants.
#include "core/AudioFixture.h"

#include <atomic>
#include <set>
#include <thread>

#include "core/AudioResampler.h"
#include "core/Rand15.h"

using audio_test::AudioTest;
using audio_test::DeliverUntil;
using audio_test::Fixture;
using audio_test::Recorder;

namespace {

class SoundTest : public AudioTest {};

// SDL_mixer alone converts 48 kHz to 24 kHz and 8 kHz to 16 kHz and plays them as 22,050 Hz:
// the loaded sample must hold the sound's own length and pitch at the device's rate.
class SoundRateTest : public AudioTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SoundRateTest, ASoundAtARateTheMixerCannotReachKeepsItsLengthAndPitch) {
    Sound* sound = Make(GetParam());
    ASSERT_TRUE(sound->IsLoaded()) << Mix_GetError();
    const Mix_Chunk* chunk = sound->GetSample();
    const int frames = static_cast<int>(chunk->alen / 4); // the device: 16-bit stereo at 22050 Hz
    EXPECT_NEAR(frames, audio_test::kToneSeconds * 22050, 3);
    bool low = false;
    // Length and pitch are checked apart: a sample with the right number of frames can still hold
    // the tone at the wrong speed.
    const int cycles = audio_test::CountCycles(reinterpret_cast<const Sint16*>(chunk->abuf), frames * 2, 2, low);
    EXPECT_NEAR(cycles, audio_test::kToneCycles, 1.5);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, SoundRateTest, ::testing::ValuesIn(audio_test::kOtherRateFixtures),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             // googletest allows only letters, digits and underscores in test
                             // names, so the dot of the file name has to go. The parameter is a
                             // const char*, hence the copy.
                             std::string name = info.param;
                             for (char& c : name)
                                 if (c == '.') c = '_';
                             return name;
                         });

TEST_F(SoundTest, ASoundAtTheDeviceRateOrTwiceItIsLoadedAsBefore) {
    // 22050 Hz fixtures: the mixer's own loader; the length is the file's.
    Sound* beep = Make("beep.wav");
    ASSERT_TRUE(beep->IsLoaded());
    // 0.12 s at 22050 Hz is 2646 frames of four bytes each.
    EXPECT_NEAR(static_cast<double>(beep->GetSample()->alen / 4), 0.12 * 22050, 3);
    // 44100 is twice and 11025 half of 22050, steps the mixer can take by itself. 48000 / 22050 is
    // about 2.18 and 8000 / 22050 about 0.36, which no doubling or halving reaches.
    EXPECT_FALSE(AudioResampler::NeedsResampling(44100, 22050));
    EXPECT_FALSE(AudioResampler::NeedsResampling(11025, 22050));
    EXPECT_FALSE(AudioResampler::NeedsResampling(22050, 22050));
    EXPECT_TRUE(AudioResampler::NeedsResampling(48000, 22050));
    EXPECT_TRUE(AudioResampler::NeedsResampling(8000, 22050));
    EXPECT_TRUE(AudioResampler::NeedsResampling(66150, 22050)); // three times: no power of two
}

TEST_F(SoundTest, FirstRegisteredTableWinsUntilItIsUnregistered) {
    const Sound::SoundMap first = Register({{u"AU_HINT", "blip.wav"}});
    const Sound::SoundMap second = Register({{u"AU_HINT", "beep.wav"}, {u"AU_WIN", "blip.wav"}});
    // Both tables hold AU_HINT. The earlier one hides the later entry without replacing it, so
    // that entry comes to light once the first table is unregistered.
    EXPECT_EQ(Sound::GetSound(u"AU_HINT"), first.at(u"AU_HINT"));
    EXPECT_EQ(Sound::GetSound(u"AU_WIN"), second.at(u"AU_WIN"));
    EXPECT_EQ(Sound::GetSound(u"AU_LOSE"), nullptr);

    Sound::UnRegisterSounds(first);
    EXPECT_EQ(Sound::GetSound(u"AU_HINT"), second.at(u"AU_HINT"));
    Sound::UnRegisterSounds(second);
    EXPECT_EQ(Sound::GetSound(u"AU_HINT"), nullptr);
}

TEST_F(SoundTest, UnregisterRemovesOnlyTheFirstEqualTable) {
    Sound* hint = Make("blip.wav");
    const Sound::SoundMap table{{u"AU_HINT", hint}};
    Sound::RegisterSounds(table);
    Sound::RegisterSounds(table);
    tables.push_back(table);
    // The same table was registered twice and counts twice, so one removal leaves one copy and the
    // sound is still found.
    Sound::UnRegisterSounds(table);
    EXPECT_EQ(Sound::GetSound(u"AU_HINT"), hint);
    // The key is the same but the sound differs. Tables are matched by their whole content, so a
    // removal by name alone would break the next line.
    Sound::UnRegisterSounds(Sound::SoundMap{{u"AU_HINT", nullptr}}); // different entries: no match
    EXPECT_EQ(Sound::GetSound(u"AU_HINT"), hint);
    Sound::UnRegisterSounds(table);
    EXPECT_EQ(Sound::GetSound(u"AU_HINT"), nullptr);
}

TEST_F(SoundTest, DelayedSoundLoadsOnFirstUseWithItsOwnVolume) {
    Sound* delayed = Make("chirp.ogg", true);
    EXPECT_FALSE(delayed->IsLoaded());
    EXPECT_EQ(delayed->GetVolume(), 0);
    // With no sample loaded the volume is only remembered, and GetVolume goes on answering 0. Init
    // then applies the 40.
    delayed->SetMyVolume(40);
    EXPECT_EQ(delayed->GetVolume(), 0);
    delayed->Init();
    ASSERT_TRUE(delayed->IsLoaded());
    EXPECT_EQ(delayed->GetVolume(), 40);
    delayed->SetVolume(90);
    EXPECT_EQ(delayed->GetVolume(), 90);

    Sound* now = Make("blip.wav", false);
    EXPECT_TRUE(now->IsLoaded());
    EXPECT_EQ(now->GetVolume(), Sound::kMaxVolume);
    EXPECT_EQ(now->GetName(), u"Sound: " + Fixture("blip.wav"));
}

TEST_F(SoundTest, FilesThatCannotBeLoadedLeaveTheSoundSilentlyEmpty) {
    for (const std::u16string& file : {Fixture("broken.ogg"), Fixture("missing.ogg"), std::u16string()}) {
        // A failed load still gives an object that can be asked: not loaded, volume 0. The last
        // pass of the loop uses an empty file name.
        Sound sound(file, false);
        EXPECT_FALSE(sound.IsLoaded());
        EXPECT_EQ(sound.GetVolume(), 0);
    }
}

TEST_F(SoundTest, StaticPlayLoadsADelayedSoundAndCuesWithItsName) {
    const Sound::SoundMap table = Register({{u"AU_CHIRP", "chirp.ogg"}}, true);
    Recorder listener;
    EXPECT_FALSE(table.at(u"AU_CHIRP")->IsLoaded());
    // Nothing else is playing, so the sound gets the first channel, 0. If it did not start, no cue
    // would follow and the wait below would be pointless, hence ASSERT.
    ASSERT_EQ(Sound::Play(u"AU_CHIRP", &listener, -1, 1), 0);
    EXPECT_TRUE(table.at(u"AU_CHIRP")->IsLoaded());
    // This must be an ASSERT, because heard[0] is read next and does not exist while the list is
    // empty.
    ASSERT_TRUE(DeliverUntil([&] { return !listener.heard.empty(); }));
    EXPECT_EQ(listener.heard[0].text, u"AU_CHIRP");
}

TEST_F(SoundTest, MemberPlayCuesWithTheFileName) {
    Sound* sound = Make("blip.wav", true);
    Recorder listener;
    ASSERT_EQ(sound->Play(0, &listener), 0);
    ASSERT_TRUE(DeliverUntil([&] { return !listener.heard.empty(); }));
    // Called on the object, Play puts the file name in the cue. The static Play above puts the
    // registered name there.
    EXPECT_EQ(listener.heard[0].text, Fixture("blip.wav"));
    // No type is passed to Play here, so 11 is the one it fills in.
    EXPECT_EQ(listener.heard[0].type, 11);
}

TEST_F(SoundTest, InitByNameAndInitGroupLoadFromTheFirstTableThatHasThem) {
    const Sound::SoundMap first = Register({{u"Step1", "blip.wav"}, {u"Step3", "blip.wav"}, {u"Other", "blip.wav"}});
    const Sound::SoundMap second = Register({{u"Step2", "blip.wav"}, {u"Lone", "blip.wav"}});
    // A group is the base name followed by a number. The first table has no Step2, and the gap
    // does not end the search: Step3 is loaded as well.
    Sound::InitGroup(u"Step");
    EXPECT_TRUE(first.at(u"Step1")->IsLoaded());
    EXPECT_TRUE(first.at(u"Step3")->IsLoaded());
    EXPECT_FALSE(first.at(u"Other")->IsLoaded());
    EXPECT_FALSE(second.at(u"Step2")->IsLoaded()); // only the first table with any member
    // Lone is in the second table only, so the lookup of a single name goes on past the first
    // table.
    Sound::Init(u"Lone");
    EXPECT_TRUE(second.at(u"Lone")->IsLoaded());
    Sound::Init(u"Nobody"); // nothing to do, nothing breaks
}

TEST_F(SoundTest, GetOneOfTakesVariantsFromTheFirstTableWithAnyInNumberOrder) {
    Register({{u"Click2", "blip.wav"}, {u"Click20", "blip.wav"}, {u"Click21", "blip.wav"}, {u"Click", "blip.wav"}});
    // Click1 is not merged into the group, because the earlier table already has variants of
    // Click.
    Register({{u"Click1", "blip.wav"}});
    std::set<std::u16string> seen;
    // The flags after the name choose picks in turn over random ones, then allow repeats (for
    // picks in turn: drop the memory of the last one), then start at the first variant. Four picks
    // over two variants go round twice, so a third member would show up. Click21 and the bare
    // Click do not count as variants, while Click20 does.
    for (int i = 0; i < 4; ++i) seen.insert(Sound::GetOneOf(u"Click", true, false, true));
    EXPECT_EQ(seen, (std::set<std::u16string>{u"Click2", u"Click20"}));
    // With no variant at all the result is an empty name, whether picking at random or in turn.
    EXPECT_EQ(Sound::GetOneOf(u"Nothing", false, false, true), u"");
    EXPECT_EQ(Sound::GetOneOf(u"Nothing", true, false, true), u"");
}

TEST_F(SoundTest, RandomPickNeverRepeatsUnlessAllowed) {
    Register({{u"Hit1", "blip.wav"}, {u"Hit2", "blip.wav"}, {u"Hit3", "blip.wav"}, {u"Solo1", "blip.wav"}});
    Rand15::Seed(7);
    std::set<std::u16string> seen;
    // Starts empty, which equals no variant's name, so the first pick passes the comparison.
    std::u16string last;
    for (int i = 0; i < 300; ++i) {
        const std::u16string pick = Sound::GetOneOf(u"Hit", false, false, true);
        ASSERT_NE(pick, last) << "pick " << i;
        seen.insert(pick);
        last = pick;
    }
    // Ruling out repeats must not shut a variant out: all three have to come up.
    EXPECT_EQ(seen.size(), 3u);

    // With repeats allowed some pick repeats the one before it.
    int repeats = 0;
    last.clear();
    for (int i = 0; i < 300; ++i) {
        const std::u16string pick = Sound::GetOneOf(u"Hit", false, true, true);
        // Adds 1 when the pick equals the one before it. With three variants that is about one
        // pick in three, so 300 picks without any repeat are next to impossible.
        repeats += pick == last;
        last = pick;
    }
    EXPECT_GT(repeats, 0);

    // A group of one has to repeat itself even though repeats are not allowed. Drawing again until
    // the pick differs would never end here.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Sound::GetOneOf(u"Solo", false, false, true), u"Solo1");
}

TEST_F(SoundTest, RandomPickFollowsTheFifteenBitGenerator) {
    Register({{u"Hit1", "blip.wav"}, {u"Hit2", "blip.wav"}, {u"Hit3", "blip.wav"}, {u"Hit4", "blip.wav"}});
    Rand15::Seed(12345);
    std::vector<int> expected;
    // Scales a draw of 0 to 32767 to a variant from 1 to 4: 8191 * 4 / 32768 is 0, so variant 1,
    // and 8192 gives variant 2. The product has to come first, since a draw divided by 32768 is 0
    // in integers.
    for (int i = 0; i < 50; ++i) expected.push_back(Rand15::Next() * 4 / 32768 + 1);
    // The same seed again: the names match only if GetOneOf takes exactly one draw for each pick
    // and nothing else draws in between. Repeats are allowed in the calls below, so no pick has to
    // be avoided.
    Rand15::Seed(12345);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(Sound::GetOneOf(u"Hit", false, true, true), Fmt::Format(u"Hit%d", expected[i])) << i;
    }
}

TEST_F(SoundTest, InTurnPicksCycleAndRestartWithoutMemory) {
    Register({{u"Tick1", "blip.wav"}, {u"Tick2", "blip.wav"}, {u"Tick3", "blip.wav"}});
    const std::vector<std::u16string> cycle{u"Tick1", u"Tick2", u"Tick3", u"Tick1", u"Tick2"};
    for (const auto& want : cycle) EXPECT_EQ(Sound::GetOneOf(u"Tick", true, false, true), want);
    // Without memory: always the first, and it becomes the remembered pick.
    EXPECT_EQ(Sound::GetOneOf(u"Tick", true, true, true), u"Tick1");
    EXPECT_EQ(Sound::GetOneOf(u"Tick", true, true, false), u"Tick1");
    // The cycle above stopped at Tick2. Had the two picks without memory not been remembered as
    // Tick1, the next one would be Tick3.
    EXPECT_EQ(Sound::GetOneOf(u"Tick", true, false, false), u"Tick2");

    // Forgetting the picks makes a group without a start-at-first begin anywhere, then go on in turn.
    Sound::DeleteGlobals();
    Rand15::Seed(99);
    const std::u16string start = Sound::GetOneOf(u"Tick", true, false, false);
    // The start is random, so the expected order is worked out from the digit at the end of the
    // first name.
    const int first = start.back() - u'0';
    for (int i = 1; i <= 4; ++i) {
        // first - 1 makes the number zero-based for the remainder: from Tick3, i = 1 gives (2 + 1)
        // % 3 + 1 = 1.
        EXPECT_EQ(Sound::GetOneOf(u"Tick", true, false, false), Fmt::Format(u"Tick%d", (first - 1 + i) % 3 + 1));
    }
}

TEST_F(SoundTest, PlayInOrderPlaysVariantsInTurnWithTheBaseNameAsCue) {
    const Sound::SoundMap table = Register({{u"Tick1", "blip.wav"}, {u"Tick2", "beep.wav"}, {u"Tick3", "chirp.ogg"}});
    Recorder listener;
    // Four plays of three variants, so the step from the last back to the first is covered.
    const std::vector<std::u16string> order{u"Tick1", u"Tick2", u"Tick3", u"Tick1"};
    for (const auto& name : order) {
        const int channel = Sound::PlayInOrder(u"Tick", &listener, -1, 1, false, true);
        ASSERT_GE(channel, 0);
        // The cue carries only the base name, so the sample on the channel is what tells which
        // variant plays.
        EXPECT_EQ(Mix_GetChunk(channel), table.at(name)->GetSample()) << TextConvert::ToUtf8(name);
    }
    // The sounds overlap and differ in length, so their cues need not come in the order of the
    // plays. The loop below therefore checks only the text, which is the same for all.
    ASSERT_TRUE(DeliverUntil([&] { return listener.heard.size() >= order.size(); }));
    for (const auto& cue : listener.heard) EXPECT_EQ(cue.text, u"Tick");
}

TEST_F(SoundTest, PlayOneOfPlaysAVariantWithTheBaseNameAsCue) {
    const Sound::SoundMap table = Register({{u"Hit1", "blip.wav"}, {u"Hit2", "blip.wav"}});
    Recorder listener;
    // The 3 and the 4 are the type and the value expected back in the cue below.
    const int channel = Sound::PlayOneOf(u"Hit", &listener, 3, 4, false);
    ASSERT_EQ(channel, 0);
    EXPECT_TRUE(Mix_GetChunk(0) == table.at(u"Hit1")->GetSample() || Mix_GetChunk(0) == table.at(u"Hit2")->GetSample());
    ASSERT_TRUE(DeliverUntil([&] { return !listener.heard.empty(); }));
    EXPECT_EQ(listener.heard[0].kind, audio_test::Heard::kState);
    EXPECT_EQ(listener.heard[0].type, 3);
    EXPECT_EQ(listener.heard[0].value, 4);
}

TEST_F(SoundTest, FadeInStartsAFadeOnAFreeChannel) {
    Register({{u"AU_LOOP", "blip.wav"}});
    Recorder listener;
    // Loops without end and fades in over 500 ms, so the channel is still fading when it is asked
    // below.
    const int channel = Sound::FadeIn(u"AU_LOOP", -1, 500, &listener, -1, 1);
    ASSERT_EQ(channel, 0);
    EXPECT_TRUE(Channel::GetChannel(0)->IsFadingIn());
    // An endless loop ends only when it is stopped. Its cue is ready as soon as StopAll returns,
    // so one check right after it delivers the cue without waiting.
    Channel::StopAll();
    Channel::CheckSoundEndCues();
    ASSERT_EQ(listener.heard.size(), 1u);
    EXPECT_EQ(listener.heard[0].text, u"AU_LOOP");
}

TEST_F(SoundTest, DestroyingAPlayingSoundFreesItsChannel) {
    Sound* loop = Make("blip.wav");
    Recorder listener;
    ASSERT_EQ(loop->Play(-1, &listener), 0);
    sounds.clear(); // the mixer must not keep mixing a freed sample, and channel 0 must come free
    // The pointer loop is dead from here on, but the listener still gets its cue: destroying the
    // sound halts its channel, and that counts as the end of the sound.
    ASSERT_TRUE(DeliverUntil([&] { return !listener.heard.empty(); }));
    EXPECT_TRUE(Channel::AllStopped());
}

TEST_F(SoundTest, AfterTheDeviceClosesSoundsAndChannelsGoQuietlyAsAtShutDown) {
    Register({{u"AU_LOOP", "blip.wav"}});
    Recorder listener;
    // Two endless loops on channels 0 and 1 give the closing device something to halt.
    ASSERT_EQ(Sound::Play(u"AU_LOOP", -1, &listener, -1, 1), 0);
    ASSERT_EQ(Sound::Play(u"AU_LOOP", -1, &listener, -1, 1), 1);
    // The framework's order: channels first, then the device, then the files with their sounds.
    Audio::Close();
    EXPECT_EQ(Audio::GetFrequency(), 0);
    // There is no device any more, and the calls from here to FadeAll must simply return.
    Sound::Pause();
    Sound::Resume();
    Channel::StopAll();
    Channel::FadeAll(10);
    EXPECT_FALSE(Channel::GetChannel(0)->IsPlaying());
    // Closing halted everything; a play now takes a channel but cannot start.
    EXPECT_EQ(Sound::Play(u"AU_LOOP", &listener, -1, 1), 0);
    EXPECT_FALSE(Channel::GetChannel(0)->IsPlaying());
    Channel::CheckSoundEndCues();
    EXPECT_EQ(listener.heard.size(), 3u); // the two halted sounds and the play that failed
    // Channels go first, while the sounds still exist. The tables leave the registry before the
    // sounds are destroyed, so it never holds pointers to dead sounds. Clearing both lists leaves
    // nothing to be released a second time.
    Channel::Allocate(0);
    for (auto& table : tables) Sound::UnRegisterSounds(table);
    tables.clear();
    sounds.clear();
}

TEST_F(SoundTest, TablesMayBeRegisteredFromALoaderThreadWhileTheMainThreadLooksUp) {
    // A configuration file built on a loader thread registers its sounds there.
    Register({{u"AU_HINT", "blip.wav"}, {u"Tick1", "blip.wav"}});
    // Made before the thread starts and left unloaded, so the loader thread touches only the
    // registry of tables. All of its tables share this one sound.
    Sound* other = Make("beep.wav", true);
    // Written by the loader thread and polled by the main thread, so it has to be atomic.
    std::atomic<bool> done{false};
    std::thread loader([&] {
        for (int i = 0; i < 1000; ++i) {
            Sound::SoundMap table{{Fmt::Format(u"AU_LOADED%d", i), other}};
            Sound::RegisterSounds(table);
            // Tables with an odd number go again at once and the even ones stay. That leaves 500,
            // of which AU_LOADED998 is the last.
            if (i % 2) Sound::UnRegisterSounds(table);
        }
        done = true;
    });
    int lookups = 0;
    while (!done) {
        // This table was registered before the thread started and the loader never removes it, so
        // each lookup must find it whatever the loader is doing at that moment.
        EXPECT_NE(Sound::GetSound(u"AU_HINT"), nullptr);
        EXPECT_EQ(Sound::GetOneOf(u"Tick", true, true, true), u"Tick1");
        Sound::InitGroup(u"Tick");
        ++lookups;
    }
    loader.join();
    // Shows that lookups really ran while the loader was busy. With none the test would prove
    // nothing about the two threads.
    EXPECT_GT(lookups, 0);
    EXPECT_EQ(Sound::GetSound(u"AU_LOADED998"), other);
    EXPECT_EQ(Sound::GetSound(u"AU_LOADED999"), nullptr);
    // Removal goes by equal content, so each table is rebuilt here with the same name and the same
    // sound.
    for (int i = 0; i < 1000; i += 2) Sound::UnRegisterSounds({{Fmt::Format(u"AU_LOADED%d", i), other}});
    EXPECT_EQ(Sound::GetSound(u"AU_LOADED998"), nullptr);
}

} // namespace
