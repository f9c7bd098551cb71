#pragma once
// One SDL_mixer mixing channel and the sound-end cue of the sound playing on it.
//
// A process-wide pool holds the channels (index = channel number). It grows one channel at a
// time up to kMaxChannels when every channel is busy; beyond that the null channel (number -1)
// stands in and plays nothing.
//
// Threads: SDL_mixer reports a finished channel on its audio thread, while SDL holds the audio
// lock. That report only clears the channel's two atomic flags: it never logs, never allocates
// and never calls a listener. Everything else, and every cue delivery, runs on the main thread
// (CheckSoundEndCues once per frame). The pool's structure changes only under the audio lock,
// so the report never sees a channel being deleted.
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "core/Debug.h"

class CueListener;
class Sound;

class Channel : public Debug {
public:
    static constexpr int kMaxChannels = 50;
    static constexpr int kNullChannel = -1;
    static constexpr int kSoundEndedCue = 11;

    explicit Channel(int number);
    ~Channel() override;

    Channel(const Channel&) = delete;
    Channel& operator=(const Channel&) = delete;

    // Records the cue (listener, name, target state, delay) and plays the sound's sample with the
    // loop count and time limit (-1 = none). True when the mixer started it. A failed play keeps
    // the cue, so the listener hears of it at the next check.
    bool Play(Sound* sound, int loops, int ticks, CueListener* listener, const std::u16string& cueName,
              int state, int delay);
    // The same with a fade-in over ms milliseconds.
    bool FadeIn(Sound* sound, int loops, int ms, int ticks, CueListener* listener,
                const std::u16string& cueName, int state, int delay);

    bool Pause();
    bool Resume();
    // Halts the sound and drops the listener: no cue follows.
    bool Stop();
    bool FadeOut(int ms);
    bool Expire(int ms);
    bool Pan(int left, int right);

    // The mixer's own state of the channel.
    bool IsPlaying() const;
    bool IsPaused() const;
    bool IsFading() const; // either direction
    bool IsFadingIn() const;
    bool IsFadingOut() const;

    int GetChannelNum() const { return _channelNum; }

    // --- the pool ---
    static bool Allocate(int count);
    static int ChannelCount();
    // -1: a free channel (or the null channel); 0..count-1: that channel; else the null channel.
    static Channel* GetChannel(int n);
    static bool StopChannel(int n);
    static bool FadeOutChannel(int n, int ms);
    // Halts every channel; the listeners stay, so each stopped sound cues at the next check.
    static void StopAll();
    static void PauseAll();
    static void ResumeAll();
    static void FadeAll(int ms);
    // Drops the listener l from every channel (every listener when l is null).
    static void DetachCueListener(CueListener* l);
    static bool AllStopped();
    // Main thread, once per frame: cue 11 or the listener's state change for every ended sound.
    static void CheckSoundEndCues();
    static void DeleteGlobals();

private:
    using Pool = std::vector<std::unique_ptr<Channel>>;

    // A real channel and an open device: only then may the mixer be asked about it.
    bool Live() const;
    // Neither playing nor paused by our own flags (the mixer's view does not count).
    bool IsFree() const;
    bool Start(Sound* sound, int loops, int fadeMs, int ticks, CueListener* listener,
               const std::u16string& cueName, int state, int delay);
    // Copies and clears the pending cue, then tells the listener. True when one was delivered.
    // The listener may play sounds, grow or shrink the pool: the caller must not touch this
    // channel afterwards except by re-reading the pool.
    bool DeliverCue();

    static Pool& ThePool();
    static Channel* NullChannel();
    static void OnChannelFinished(int channel); // audio thread

    std::atomic<bool> _paused{false};
    std::atomic<bool> _playing{false};
    std::atomic<bool> _doneReported{false};
    const int _channelNum;
    CueListener* _listener = nullptr; // not owned
    std::u16string _cueName;
    int _targetState = -1;
    int _delay = 1;

    // Plain pointers on purpose: freed by DeleteGlobals, never by static destruction, which
    // could run after the log and the audio thread are gone.
    static Pool* _channelList;
    static Channel* _nullChannel;
};
