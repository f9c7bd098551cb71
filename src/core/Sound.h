#pragma once
// Sound effects played by name from anywhere.
//
// Every configuration file with a [sounds] section registers its table of names here; a lookup
// searches the tables in the order they were registered and takes the first hit. A Sound holds one
// sample file, loaded at once or on first use, and its own volume. Variants named <base>1 to
// <base>20 can be played one at random or in turn. Tables may be registered and unregistered
// from any thread (a file built on the loader thread registers its sounds there); everything
// else runs on the main thread.
#include <map>
#include <string>
#include <vector>

#include "core/Debug.h"

struct Mix_Chunk;
class CueListener;

class Sound : public Debug {
public:
    using SoundMap = std::map<std::u16string, Sound*>;

    static constexpr int kMaxVolume = 128;
    static constexpr int kMaxVariants = 20;

    Sound(const std::u16string& file, bool delayLoad);
    ~Sound() override;

    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    // A new sound of the file; the caller owns it.
    static Sound* LoadSound(const std::u16string& file, bool delayLoad);

    // Loads the sample when it is not loaded yet and applies the volume. A file that cannot be
    // loaded leaves the sound without a sample, silently.
    void Init();
    // Stores the volume and applies it to a loaded sample.
    void SetVolume(int volume);
    // Stores the volume only; it is applied when the sample loads.
    void SetMyVolume(int volume);
    // The sample's current volume, 0 when not loaded.
    int GetVolume() const;

    // Plays this sound on a free channel, cue name = the file name, no target state. Does not
    // apply the system volume. The channel number, or -1 when prevented or no channel is free.
    int Play(int loops, CueListener* listener);

    const std::u16string& GetFileName() const { return _fileName; }
    Mix_Chunk* GetSample() const { return _sample; }
    bool IsLoaded() const { return _sample != nullptr; }

    // --- the registry ---
    static void RegisterSounds(const SoundMap& table);
    // Removes the first registered table with the same entries.
    static void UnRegisterSounds(const SoundMap& table);
    static Sound* GetSound(const std::u16string& name);
    static void Init(const std::u16string& name);
    static void InitGroup(const std::u16string& base);
    // One existing variant of base, or u"" when no table has one.
    static std::u16string GetOneOf(const std::u16string& base, bool inOrder, bool noMemory,
                                   bool startAtFirst);

    // --- playing by name ---
    // Each answers the channel number, or -1 while new sounds are prevented, when no channel is
    // free, or when the name (or the group) is unknown.
    static int Play(const std::u16string& name, int loops, CueListener* listener, int state, int delay);
    static int Play(const std::u16string& name, CueListener* listener, int state, int delay);
    static int PlayOneOf(const std::u16string& base, int loops, CueListener* listener, int state,
                         int delay, bool allowRepeat);
    static int PlayOneOf(const std::u16string& base, CueListener* listener, int state, int delay,
                         bool allowRepeat);
    static int PlayInOrder(const std::u16string& base, int loops, CueListener* listener, int state,
                           int delay, bool restart, bool startAtFirst);
    static int PlayInOrder(const std::u16string& base, CueListener* listener, int state, int delay,
                           bool restart, bool startAtFirst);
    static int FadeIn(const std::u16string& name, int loops, int ms, CueListener* listener, int state,
                      int delay);
    static int FadeIn(const std::u16string& name, int ms, CueListener* listener, int state, int delay);

    // Focus loss and regain: pause every channel (and, with the switch on, refuse new sounds).
    static void Pause();
    static void Resume();
    static void UsePreventNewSoundsFromPlaying(bool use);
    static bool PreventNewSoundsFromPlaying();
    static void SetSystemVolume(int volume);
    static void DeleteGlobals();

private:
    // The variant names of base in the first table that has any, in increasing number.
    static std::vector<std::u16string> Variants(const std::u16string& base);
    // Plays a resolved sound on a free channel.
    static int PlayOn(const std::u16string& soundName, const std::u16string& cueName, int loops,
                      int fadeMs, CueListener* listener, int state, int delay, bool systemVolume);

    Mix_Chunk* _sample = nullptr;
    std::u16string _fileName;
    int _volume = kMaxVolume;
};
