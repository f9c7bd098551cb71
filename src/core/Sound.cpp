/*
 * Finds sounds by name in registered tables, loads their samples with SDL_mixer and starts them on
 * a Channel. The static play calls resolve a name with GetSound or a group with GetOneOf, then
 * pass it to PlayOn, which loads the sample, takes a channel and starts it with the cue. The
 * tables hold plain pointers and own no Sound, so a table must be unregistered before its sounds
 * are deleted. Pause and Resume drive a flag that makes the play calls return -1 at once.
 */
#include "core/Sound.h"

#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>

#include "core/Audio.h"
#include "core/AudioResampler.h"
#include "core/Channel.h"
#include "core/File.h"
#include "core/Rand15.h"
#include "core/TextConvert.h"

namespace {

// The registry is changed from whichever thread builds a configuration file (the loader thread
// among them) while the main thread looks sounds up: every use holds this lock. Nothing else is
// done under it. The rest of the state is touched on the main thread only.
std::mutex g_registryLock;

// Built on first use, so it exists however early a table is registered. The reference may be used
// only while g_registryLock is held.
std::vector<Sound::SoundMap>& Registry() {
    static std::vector<Sound::SoundMap> registry;
    return registry;
}

std::unique_ptr<std::map<std::u16string, int>> g_lastPicks; // created on first use
int g_systemVolume = Sound::kMaxVolume;
bool g_usePrevent = false;
bool g_prevented = false;

// Also builds a fresh map when called after DeleteGlobals.
std::map<std::u16string, int>& LastPicks() {
    if (!g_lastPicks) {
        g_lastPicks = std::make_unique<std::map<std::u16string, int>>();
    }
    return *g_lastPicks;
}

// Index in 0..count-1 from the 15-bit generator, as floor(r * count / 32768).
int RandomIndex(int count) {
    // Dividing by kMax + 1 keeps the result below count. With count 3, r = 10922 gives 32766 /
    // 32768 = 0, r = 10923 gives 1 and r = 32767 gives 2.
    return static_cast<int>(static_cast<long long>(Rand15::Next()) * count / (Rand15::kMax + 1));
}

void LogNotFound(const std::u16string& name) {
    Debug temporary; // written only when forced
    temporary.DebugVar2(2, u"Sound not found - %s", name);
}

} // namespace

Sound::Sound(const std::u16string& file, bool delayLoad) : _fileName(file) {
    SetName(u"Sound: " + file);
    if (!delayLoad) {
        Init();
    }
}

Sound::~Sound() {
    if (_sample) {
        // The mixer drops a freed sample from its channels without reporting them finished, which
        // would leave our channels busy for ever: halt them first, so the report comes.
        const int mixerChannels = Audio::GetFrequency() != 0 ? Mix_AllocateChannels(-1) : 0;
        // Passing -1 above only asks for the number of channels; with the device closed it is
        // taken as 0 and nothing is halted.
        for (int n = 0; n < mixerChannels; ++n) {
            // A channel can still name its last chunk after it has finished, hence the second
            // test.
            if (Mix_GetChunk(n) == _sample && Mix_Playing(n)) {
                Mix_HaltChannel(n);
            }
        }
        Mix_FreeChunk(_sample);
        _sample = nullptr;
    }
}

Sound* Sound::LoadSound(const std::u16string& file, bool delayLoad) {
    return new Sound(file, delayLoad);
}

void Sound::Init() {
    // Makes repeated calls cheap. After a failed load _sample is still null, so the next call
    // tries the file again.
    if (_sample) {
        return;
    }
    const std::string path = TextConvert::ToUtf8(TextConvert::NormalizeSeparators(_fileName));
    std::FILE* file = File::OpenRegularFile(path, "rb");
    if (!file) {
        return;
    }
    // A rate the mixer cannot convert by itself is resampled first, so the sound keeps its speed.
    std::vector<uint8_t> resampled;
    const int deviceRate = Audio::GetFrequency();
    if (deviceRate != 0 && AudioResampler::ToDeviceRateWav(file, deviceRate, resampled)) {
        std::fclose(file);
        // The loader copies the samples into its own chunk, so the buffer may go when this method
        // returns. The final 1 frees the stream.
        _sample = Mix_LoadWAV_RW(SDL_RWFromConstMem(resampled.data(), static_cast<int>(resampled.size())), 1);
    } else {
        // The 1 hands the file to the stream, and the load below closes both. Only when no stream
        // was made must the file be closed here.
        SDL_RWops* stream = SDL_RWFromFP(file, 1);
        if (!stream) {
            std::fclose(file);
            return;
        }
        _sample = Mix_LoadWAV_RW(stream, 1);
    }
    if (_sample) {
        // Applies a volume that was set before the sample existed.
        Mix_VolumeChunk(_sample, _volume);
    }
}

void Sound::SetVolume(int volume) {
    _volume = volume;
    if (_sample) {
        Mix_VolumeChunk(_sample, volume);
    }
}

void Sound::SetMyVolume(int volume) {
    _volume = volume;
}

int Sound::GetVolume() const {
    // A volume of -1 asks without changing anything. A value stored by SetMyVolume after loading
    // does not show here.
    return _sample ? Mix_VolumeChunk(_sample, -1) : 0;
}

int Sound::Play(int loops, CueListener* listener) {
    if (g_prevented) {
        return -1;
    }
    Init();
    Channel* channel = Channel::GetChannel(-1);
    // When no channel is free the object is still called, and its number -1 becomes the result.
    channel->Play(this, loops, -1, listener, _fileName, -1, 1);
    return channel->GetChannelNum();
}

// ---------------------------------------------------------------------------------------------
// The registry

void Sound::RegisterSounds(const SoundMap& table) {
    std::lock_guard<std::mutex> lock(g_registryLock);
    // The table is copied but the Sound objects are shared: later changes to the caller's map are
    // not seen here.
    Registry().push_back(table);
}

void Sound::UnRegisterSounds(const SoundMap& table) {
    std::lock_guard<std::mutex> lock(g_registryLock);
    auto& registry = Registry();
    // Tables are compared by names and pointers, so pass the same entries that were registered. A
    // table registered twice needs two calls; an unknown one is ignored.
    auto it = std::find(registry.begin(), registry.end(), table);
    if (it != registry.end()) {
        registry.erase(it);
    }
}

// The lock covers the search only, not the use of the returned pointer.
Sound* Sound::GetSound(const std::u16string& name) {
    std::lock_guard<std::mutex> lock(g_registryLock);
    for (const SoundMap& table : Registry()) {
        auto it = table.find(name);
        if (it != table.end()) {
            return it->second;
        }
    }
    return nullptr;
}

void Sound::Init(const std::u16string& name) {
    if (Sound* sound = GetSound(name)) {
        sound->Init();
    }
}

std::vector<std::u16string> Sound::Variants(const std::u16string& base) {
    std::vector<std::u16string> names;
    std::lock_guard<std::mutex> lock(g_registryLock);
    for (const SoundMap& table : Registry()) {
        // Gaps are allowed: with hit1 and hit3 present, the list is hit1, hit3.
        for (int i = 1; i <= kMaxVariants; ++i) {
            std::u16string name = Fmt::Format(u"%s%d", base, i);
            if (table.count(name)) {
                names.push_back(std::move(name));
            }
        }
        // Tables are not merged: one variant in an earlier table hides the whole group in later
        // ones.
        if (!names.empty()) {
            break;
        }
    }
    return names;
}

// Chooses the table as Variants does, but collects the pointers in the same pass, under one lock.
void Sound::InitGroup(const std::u16string& base) {
    std::vector<Sound*> members;
    {
        std::lock_guard<std::mutex> lock(g_registryLock);
        for (const SoundMap& table : Registry()) {
            for (int i = 1; i <= kMaxVariants; ++i) {
                auto it = table.find(Fmt::Format(u"%s%d", base, i));
                if (it != table.end()) {
                    members.push_back(it->second);
                }
            }
            if (!members.empty()) {
                break;
            }
        }
    }
    for (Sound* member : members) {
        member->Init(); // loaded outside the lock
    }
}

std::u16string Sound::GetOneOf(const std::u16string& base, bool inOrder, bool noMemory, bool startAtFirst) {
    const std::vector<std::u16string> names = Variants(base);
    const int count = static_cast<int>(names.size());
    if (count == 0) {
        return std::u16string();
    }
    // This is a position in the list of existing variants, not the number in the name: with hit1
    // and hit3, index 1 means hit3.
    int index = 0;
    if (!inOrder) {
        index = RandomIndex(count);
        if (!noMemory && count > 1) {
            auto& picks = LastPicks();
            auto last = picks.find(base);
            if (last != picks.end() && last->second == index) {
                // A repeat moves on to the next variant and wraps: of three, drawing 2 after 2
                // gives 0. A single variant skips this, as it can only repeat.
                index = (index + 1) % count;
            }
            picks[base] = index;
        }
    } else {
        auto& picks = LastPicks();
        if (noMemory) {
            // Starts the sequence over. The 0 is still remembered below, so the next call with
            // memory gives the second variant.
            index = 0;
        } else {
            auto last = picks.find(base);
            if (last != picks.end()) {
                // The modulo also keeps the index valid when the group has shrunk: last pick 4
                // with 3 variants left gives 5 % 3 = 2.
                index = (last->second + 1) % count;
            } else {
                index = startAtFirst ? 0 : RandomIndex(count);
            }
        }
        // Random picks with memory use the same entry, so both ways of playing a base influence
        // each other.
        picks[base] = index;
    }
    return names[static_cast<size_t>(index)];
}

// ---------------------------------------------------------------------------------------------
// Playing by name

int Sound::PlayOn(const std::u16string& soundName, const std::u16string& cueName, int loops, int fadeMs,
                  CueListener* listener, int state, int delay, bool systemVolume) {
    Sound* sound = GetSound(soundName);
    if (!sound) {
        return -1;
    }
    sound->Init();
    Channel* channel = Channel::GetChannel(-1);
    // Taking the channel may have delivered a cue whose listener changed the tables.
    sound = GetSound(soundName);
    if (!sound) {
        return -1;
    }
    // The second lookup may have found another Sound; for the same loaded one this does nothing.
    sound->Init();
    const int number = channel->GetChannelNum();
    if (systemVolume) {
        // Must come before Mix_Volume, which takes channel -1 to mean all channels.
        if (number == -1) {
            return -1;
        }
        if (Audio::GetFrequency() != 0) {
            Mix_Volume(number, g_systemVolume);
        }
    }
    // A negative time means no fade; 0 still goes through FadeIn.
    if (fadeMs >= 0) {
        channel->FadeIn(sound, loops, fadeMs, -1, listener, cueName, state, delay);
    } else {
        channel->Play(sound, loops, -1, listener, cueName, state, delay);
    }
    return number;
}

int Sound::Play(const std::u16string& name, int loops, CueListener* listener, int state, int delay) {
    if (g_prevented) {
        return -1;
    }
    // Checked here so that an unknown name is logged; PlayOn fails without a message.
    if (!GetSound(name)) {
        LogNotFound(name);
        return -1;
    }
    return PlayOn(name, name, loops, -1, listener, state, delay, true);
}

int Sound::Play(const std::u16string& name, CueListener* listener, int state, int delay) {
    return Play(name, 0, listener, state, delay);
}

int Sound::PlayOneOf(const std::u16string& base, int loops, CueListener* listener, int state, int delay,
                     bool allowRepeat) {
    if (g_prevented) {
        return -1;
    }
    const std::u16string pick = GetOneOf(base, false, allowRepeat, true);
    if (pick.empty()) {
        return -1;
    }
    // The cue carries the base name, so the listener is not told which variant was picked.
    return PlayOn(pick, base, loops, -1, listener, state, delay, true);
}

int Sound::PlayOneOf(const std::u16string& base, CueListener* listener, int state, int delay, bool allowRepeat) {
    return PlayOneOf(base, 0, listener, state, delay, allowRepeat);
}

int Sound::PlayInOrder(const std::u16string& base, int loops, CueListener* listener, int state, int delay,
                       bool restart, bool startAtFirst) {
    if (g_prevented) {
        return -1;
    }
    const std::u16string pick = GetOneOf(base, true, restart, startAtFirst);
    if (pick.empty()) {
        return -1;
    }
    // The system volume is not applied here, unlike in PlayOneOf.
    return PlayOn(pick, base, loops, -1, listener, state, delay, false);
}

int Sound::PlayInOrder(const std::u16string& base, CueListener* listener, int state, int delay, bool restart,
                       bool startAtFirst) {
    return PlayInOrder(base, 0, listener, state, delay, restart, startAtFirst);
}

int Sound::FadeIn(const std::u16string& name, int loops, int ms, CueListener* listener, int state, int delay) {
    if (g_prevented) {
        return -1;
    }
    if (!GetSound(name)) {
        LogNotFound(name);
        return -1;
    }
    // Clamping keeps a negative time from being read by PlayOn as no fade.
    return PlayOn(name, name, loops, std::max(ms, 0), listener, state, delay, false);
}

int Sound::FadeIn(const std::u16string& name, int ms, CueListener* listener, int state, int delay) {
    return FadeIn(name, 0, ms, listener, state, delay);
}

void Sound::Pause() {
    if (g_usePrevent) {
        g_prevented = true;
    }
    Channel::PauseAll();
}

void Sound::Resume() {
    // Cleared whatever the switch says, so a refusal ends here even if the switch was turned off
    // during the pause.
    g_prevented = false;
    Channel::ResumeAll();
}

void Sound::UsePreventNewSoundsFromPlaying(bool use) {
    // Takes effect at the next Pause; a refusal already in force stays.
    g_usePrevent = use;
}

bool Sound::PreventNewSoundsFromPlaying() {
    return g_prevented;
}

void Sound::SetSystemVolume(int volume) {
    // Sounds already playing keep their volume; the new one is set when PlayOn next starts a sound
    // with systemVolume on.
    g_systemVolume = volume;
}

void Sound::DeleteGlobals() {
    // Forgets only the last picks, so sequences start afresh; the registered tables and flags
    // stay.
    g_lastPicks.reset();
}
