#pragma once
// Shared set-up of the audio tests: the device open on SDL's dummy driver (which mixes in real
// time on its own thread), an empty channel pool, and a listener that records its cues.
#include <gtest/gtest.h>

#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/Audio.h"
#include "core/Channel.h"
#include "core/CueListener.h"
#include "core/Sound.h"
#include "core/TextConvert.h"
#include "support/TestEnv.h"

namespace audio_test {

inline std::u16string Fixture(const char* name) {
    return TextConvert::FromUtf8(orvex_test::DataPath(std::string("audio/") + name));
}

struct Heard {
    enum Kind { kTextCue, kValueCue, kCuePoint, kState } kind;
    int type = 0;     // cue number, or the target state
    int value = 0;    // cue value, or the delay
    std::u16string text;
    bool member = false; // a member was passed
    std::thread::id thread;
};

class Recorder : public CueListener {
public:
    void Cue(CastMember* member, int type, const std::u16string& text) override {
        heard.push_back({Heard::kTextCue, type, 0, text, member != nullptr, std::this_thread::get_id()});
        if (onCue) onCue(text);
    }
    void Cue(CastMember* member, int type, int value) override {
        heard.push_back({Heard::kValueCue, type, value, u"", member != nullptr, std::this_thread::get_id()});
    }
    void ChangeStateSound(int state, int delay) override {
        heard.push_back({Heard::kState, state, delay, u"", false, std::this_thread::get_id()});
    }
    std::vector<Heard> heard;
    std::function<void(const std::u16string&)> onCue;
};

// Polls the per-frame delivery until the condition holds; the bound is generous on purpose
// (the dummy driver mixes in real time, and a loaded machine may be slow).
inline bool DeliverUntil(const std::function<bool()>& done, Uint32 boundMs = 8000) {
    const Uint32 start = SDL_GetTicks();
    for (;;) {
        Channel::CheckSoundEndCues();
        if (done()) return true;
        if (SDL_GetTicks() - start > boundMs) return false;
        SDL_Delay(5);
    }
}

// Waits without delivering anything.
inline bool WaitUntil(const std::function<bool()>& done, Uint32 boundMs = 8000) {
    const Uint32 start = SDL_GetTicks();
    while (!done()) {
        if (SDL_GetTicks() - start > boundMs) return false;
        SDL_Delay(5);
    }
    return true;
}

// Counts the cycles of a tone in 16-bit samples (one channel, every stride-th sample): a cycle is
// a swing from below -threshold to above +threshold. `low` carries the state between buffers.
inline int CountCycles(const Sint16* samples, int count, int stride, bool& low, int threshold = 2000) {
    int cycles = 0;
    for (int i = 0; i < count; i += stride) {
        if (samples[i] < -threshold) {
            low = true;
        } else if (samples[i] > threshold && low) {
            low = false;
            ++cycles;
        }
    }
    return cycles;
}

// Fixtures of 0.3 s of a 441 Hz tone at rates the mixer cannot reach by doubling or halving.
inline constexpr const char* kOtherRateFixtures[] = {"tone48k.wav", "tone8k.wav", "tone48k.ogg", "tone8k.ogg"};
constexpr double kToneSeconds = 0.3;
constexpr double kToneCycles = 441 * 0.3;

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_TRUE(Audio::Open(512, 22050, AUDIO_S16SYS, 2)) << Mix_GetError();
        mainThread = std::this_thread::get_id();
    }
    void TearDown() override {
        Channel::StopAll();
        Channel::DetachCueListener(nullptr);
        for (auto& table : tables) Sound::UnRegisterSounds(table);
        sounds.clear();
        Channel::Allocate(0);
        Audio::Close();
        Channel::DeleteGlobals();
        Sound::DeleteGlobals();
        Sound::UsePreventNewSoundsFromPlaying(false);
        Sound::Resume();
        Sound::SetSystemVolume(Sound::kMaxVolume);
        SDL_Quit();
    }

    // A sound owned by the test.
    Sound* Make(const char* fixture, bool delayLoad = false) {
        sounds.push_back(std::make_unique<Sound>(Fixture(fixture), delayLoad));
        return sounds.back().get();
    }
    // Registers a table of names to fixtures, as a configuration file would.
    Sound::SoundMap Register(const std::vector<std::pair<std::u16string, const char*>>& entries,
                             bool delayLoad = true) {
        Sound::SoundMap table;
        for (const auto& [name, fixture] : entries) table[name] = Make(fixture, delayLoad);
        Sound::RegisterSounds(table);
        tables.push_back(table);
        return table;
    }

    std::thread::id mainThread;
    std::vector<std::unique_ptr<Sound>> sounds;
    std::vector<Sound::SoundMap> tables;
};

} // namespace audio_test
