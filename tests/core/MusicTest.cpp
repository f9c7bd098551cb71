// Music: loop counts, fades, pause while new sounds are prevented, and music switched off.
//
// The number of times a stream played is read from the mixed output: a post-mix hook counts the
// frames that carry the tone, so the counts hold however fast the dummy driver runs.
#include "core/AudioFixture.h"

#include <atomic>
#include <cstdlib>

#include "core/Music.h"

using audio_test::AudioTest;
using audio_test::Fixture;
using audio_test::WaitUntil;

namespace {

constexpr long kTuneFrames = 5512; // tune.ogg: 0.25 s at 22050 Hz
std::atomic<long> g_loudFrames{0};
std::atomic<int> g_finished{0};
std::atomic<int> g_cycles{0};
// Touched by the mixer's thread only (read after the music ended): frames mixed so far, and
// the first and last frame that carried the tone.
bool g_low = false;
long g_mixed = 0, g_firstLoud = -1, g_lastLoud = -1;

void CountLoudFrames(void*, Uint8* stream, int len) {
    const auto* samples = reinterpret_cast<const Sint16*>(stream);
    const int frames = len / 4; // 16-bit stereo
    long loud = 0;
    for (int i = 0; i < frames; ++i) {
        if (std::abs(samples[2 * i]) > 500) {
            ++loud;
            if (g_firstLoud < 0) g_firstLoud = g_mixed + i;
            g_lastLoud = g_mixed + i;
        }
    }
    g_mixed += frames;
    g_loudFrames += loud;
    g_cycles += audio_test::CountCycles(samples, frames * 2, 2, g_low);
}

void OnMusicFinished() {
    ++g_finished;
}

class MusicTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        g_loudFrames = 0;
        g_finished = 0;
        g_cycles = 0;
        g_low = false;
        g_mixed = 0;
        g_firstLoud = g_lastLoud = -1;
        Mix_SetPostMix(&CountLoudFrames, nullptr);
        Mix_HookMusicFinished(&OnMusicFinished);
        tune.reset(Music::LoadMusic(Fixture("tune.ogg")));
        ASSERT_TRUE(tune->IsValid()) << Mix_GetError();
    }
    void TearDown() override {
        Music::Stop();
        Mix_HookMusicFinished(nullptr);
        Mix_SetPostMix(nullptr, nullptr);
        tune.reset();
        other.reset();
        AudioTest::TearDown();
    }

    // Plays of the tune heard until the music ended.
    double PlaysHeard() {
        EXPECT_TRUE(WaitUntil([] { return !Music::IsPlaying(); }, 15000));
        SDL_Delay(50); // the last mixed buffer reaches the hook
        return static_cast<double>(g_loudFrames.load()) / kTuneFrames;
    }

    std::unique_ptr<Music> tune;
    std::unique_ptr<Music> other;
};

TEST_F(MusicTest, LoadsAnOggStream) {
    EXPECT_EQ(tune->GetType(), MUS_OGG);
    EXPECT_EQ(tune->GetName(), u"Music" + Fixture("tune.ogg"));
    std::unique_ptr<Music> missing(Music::LoadMusic(Fixture("missing.ogg")));
    EXPECT_FALSE(missing->IsValid());
    EXPECT_EQ(missing->GetType(), MUS_NONE);
    Music::Play(missing.get(), 1); // nothing to play, nothing breaks
    Music::Play(nullptr, 1);
    EXPECT_FALSE(Music::IsPlaying());
}

struct LoopCase {
    int loops;
    int plays;
};

class MusicLoopTest : public MusicTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(MusicLoopTest, PositiveLoopCountPlaysThatManyTimes) {
    Music::Play(tune.get(), GetParam().loops);
    EXPECT_TRUE(Music::IsPlaying());
    const double plays = PlaysHeard();
    EXPECT_GT(plays, GetParam().plays - 0.4);
    EXPECT_LT(plays, GetParam().plays + 0.4);
    EXPECT_EQ(g_finished.load(), 1);
}

// 0 goes to the mixer unchanged, which plays the stream once. (2 becomes 1, which this mixer
// reads as 0: it plays once too.)
INSTANTIATE_TEST_SUITE_P(Counts, MusicLoopTest,
                         ::testing::Values(LoopCase{1, 1}, LoopCase{3, 3}, LoopCase{4, 4}, LoopCase{0, 1}),
                         [](const ::testing::TestParamInfo<LoopCase>& info) {
                             return "Loops" + std::to_string(info.param.loops);
                         });

// The mixer's music decoders convert rates only by doubling or halving, like its sound loader.
class MusicRateTest : public MusicTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(MusicRateTest, MusicAtARateTheMixerCannotReachKeepsItsLengthAndPitch) {
    other.reset(Music::LoadMusic(Fixture(GetParam())));
    ASSERT_TRUE(other->IsValid()) << Mix_GetError();
    Music::Play(other.get(), 1);
    ASSERT_TRUE(WaitUntil([] { return !Music::IsPlaying(); }, 15000));
    SDL_Delay(50); // the last mixed buffer reaches the hook
    ASSERT_GE(g_firstLoud, 0);
    EXPECT_NEAR(static_cast<double>(g_lastLoud - g_firstLoud + 1), audio_test::kToneSeconds * 22050, 10);
    EXPECT_NEAR(g_cycles.load(), audio_test::kToneCycles, 1.5);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, MusicRateTest, ::testing::ValuesIn(audio_test::kOtherRateFixtures),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             for (char& c : name)
                                 if (c == '.') c = '_';
                             return name;
                         });

TEST_F(MusicTest, MinusOneLoopsForEver) {
    Music::Play(tune.get(), -1);
    ASSERT_TRUE(WaitUntil([] { return g_loudFrames.load() > 4 * kTuneFrames; }, 15000));
    EXPECT_TRUE(Music::IsPlaying());
    EXPECT_EQ(g_finished.load(), 0);
    Music::Stop();
    EXPECT_FALSE(Music::IsPlaying());
}

TEST_F(MusicTest, FadeInAdjustsTheLoopCountLikePlay) {
    Music::FadeIn(tune.get(), 30, 3, 0.0);
    EXPECT_TRUE(Music::IsFadingIn());
    EXPECT_TRUE(Music::IsFading());
    EXPECT_FALSE(Music::IsFadingOut());
    const double plays = PlaysHeard();
    EXPECT_GT(plays, 2.6);
    EXPECT_LT(plays, 3.3);
}

TEST_F(MusicTest, FadeInStopsTheCurrentMusicFirst) {
    other.reset(Music::LoadMusic(Fixture("tune.ogg")));
    Music::Play(other.get(), -1);
    Music::FadeOut(5000); // the mixer would wait for this fade to end before starting another
    ASSERT_TRUE(Music::IsFadingOut());
    Music::FadeIn(tune.get(), 200, -1, 0.0);
    // Halted, not faded to its end (a fade that ends reports the music finished).
    EXPECT_EQ(g_finished.load(), 0);
    EXPECT_TRUE(Music::IsPlaying());
    EXPECT_TRUE(Music::IsFadingIn());
}

TEST_F(MusicTest, FadeOutEndsTheMusic) {
    Music::Play(tune.get(), -1);
    Music::FadeOut(60);
    EXPECT_TRUE(Music::IsFadingOut());
    EXPECT_TRUE(WaitUntil([] { return !Music::IsPlaying(); }));
    EXPECT_EQ(g_finished.load(), 1);
}

TEST_F(MusicTest, PauseResumeRewindAndVolume) {
    Music::Play(tune.get(), -1);
    Music::Pause();
    EXPECT_TRUE(Music::IsPaused());
    Music::Resume();
    EXPECT_FALSE(Music::IsPaused());
    Music::Rewind();
    EXPECT_TRUE(Music::IsPlaying());
    Music::SetVolume(33);
    EXPECT_EQ(Music::GetVolume(), 33);
}

TEST_F(MusicTest, MusicThatStartsWhileNewSoundsArePreventedIsPausedAtOnce) {
    Sound::UsePreventNewSoundsFromPlaying(true);
    Sound::Pause();
    Music::Play(tune.get(), -1);
    EXPECT_TRUE(Music::IsPaused());
    Music::Stop();
    Music::FadeIn(tune.get(), 100, -1, 0.0);
    EXPECT_TRUE(Music::IsPaused());

    Sound::Resume();
    EXPECT_TRUE(Music::IsPaused()); // music resumes on its own call
    Music::Resume();
    EXPECT_FALSE(Music::IsPaused());
    EXPECT_TRUE(Music::IsPlaying());
    const long before = g_loudFrames.load();
    EXPECT_TRUE(WaitUntil([&] { return g_loudFrames.load() > before + kTuneFrames; }, 15000));
}

TEST_F(MusicTest, MusicOffSilencesEveryMusicFunctionForGood) {
    Music::Play(tune.get(), -1);
    Music::SetVolume(100);
    Music::MusicOff();
    EXPECT_FALSE(Music::IsMusicOn());
    EXPECT_FALSE(Music::IsPlaying()); // whatever the mixer does
    EXPECT_EQ(Music::GetVolume(), 0);
    EXPECT_FALSE(Music::IsPaused());
    EXPECT_FALSE(Music::IsFading());
    Music::Stop(); // does nothing now
    EXPECT_TRUE(Mix_PlayingMusic());
    std::unique_ptr<Music> late(Music::LoadMusic(Fixture("tune.ogg")));
    EXPECT_FALSE(late->IsValid());
    Mix_HaltMusic();
}

} // namespace
