#pragma once
// The one music stream (an Ogg file decoded by SDL_mixer). Only one stream plays at a time, so
// playing, fading, pausing and the queries are static functions over the mixer's music channel.
// Once music is switched off (MusicOff) every music function does nothing, for the whole run.
#include <cstdint>
#include <string>
#include <vector>

#include <SDL/SDL_mixer.h>

#include "core/Debug.h"

class Music : public Debug {
public:
    explicit Music(const std::u16string& file);
    ~Music() override;

    Music(const Music&) = delete;
    Music& operator=(const Music&) = delete;

    // A new music of the file; the caller owns it.
    static Music* LoadMusic(const std::u16string& file);

    bool IsValid() const { return _music != nullptr; }
    Mix_MusicType GetType() const;

    // loops > 0 plays the stream that many times, -1 for ever, 0 as the mixer takes 0.
    static void Play(Music* m, int loops);
    // Stops the current music, then fades m in over ms from position seconds.
    static void FadeIn(Music* m, int ms, int loops, double position);
    static void Pause();
    static void Resume();
    static void Rewind();
    static void Stop();
    static void FadeOut(int ms);
    static void SetVolume(int volume);
    static int GetVolume();
    static bool IsPlaying();
    static bool IsPaused();
    static bool IsFading();
    static bool IsFadingOut();
    static bool IsFadingIn();
    static void MusicOff();
    static bool IsMusicOn();
    // Music on again and no stream current, as at the start of a run (for tests sharing a process).
    static void ResetForTest();

private:
    Mix_Music* _music = nullptr;
    // The stream resampled to the device's rate, when the file needed it; read by _music.
    std::vector<uint8_t> _resampled;
};
