#pragma once
// The game screens' music: each screen's playlist from "cfg/music.cfg" (the keys "music1",
// "music2", ... of the screen's section up to the first gap, each track played once in turn,
// wrapping), or the section's single "music" track looped for ever.
//
// The mixer reports the end of a track on its own thread: the report only sets an atomic flag.
// The main thread takes it in the next frame (the music controller's step), drops the finished
// track and cues the script, which has the controller start the next one.
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "core/Debug.h"

class Cast;
class CMusicContoller;
class ConfigFile;
class CueListener;

class CGameMusic : public Debug {
public:
    // What plays the tracks: the mixer's music stream by default, a fake in tests.
    class Backend {
    public:
        virtual ~Backend() = default;
        // Replaces the current track by the file and plays it with the loop count (-1: for ever).
        virtual void Play(const std::u16string& track, int loops) = 0;
        // Stops and drops the current track.
        virtual void Stop() = 0;
        virtual bool HasTrack() = 0;
        virtual bool IsPlaying() = 0;
        // From now on the end of a track reaches NotifyFinished, on whatever thread.
        virtual void HookFinished() = 0;
    };

    static constexpr int kMusicCue = 14;

    // The cast the controller is made in, the listener it cues (the script); the backend is the
    // mixer's when none is given.
    CGameMusic(Cast* cast, CueListener* script, std::unique_ptr<Backend> backend = nullptr);
    ~CGameMusic() override;

    void SetConfig(ConfigFile* config) { _config = config; }
    ConfigFile* GetConfig() const { return _config; }

    // The section's playlist through the controller, else its "music" track looped for ever.
    void PlayScreenMusic(const std::u16string& section);
    // Nothing when that track is current and playing; otherwise it replaces the current one.
    void PlayMusic(const std::u16string& track, int loops);
    void StopMusic();
    void StopScreenMusic();
    // Plays the playlist's entry at the index once and moves on, wrapping after the last.
    void PlaylistStep();
    // The script's answer to the controller's cue: the next track when none plays.
    void OnMusicCue();
    // Main thread: true once after the mixer reported the end of the track; the track is dropped.
    bool TakeFinished();

    bool HasPlaylist() const { return !_playlist.empty(); }
    const std::vector<std::u16string>& GetPlaylist() const { return _playlist; }
    int GetPlaylistIndex() const { return _index; }
    const std::u16string& GetTrack() const { return _track; }
    bool IsPlaying();
    CMusicContoller* GetController() const { return _controller; }
    CueListener* GetScript() const { return _script; }
    // The controller is going away with its cast.
    void ForgetController() { _controller = nullptr; }

    // The mixer's report (any thread): only records it.
    static void NotifyFinished();

private:
    Cast* _cast;          // not owned
    CueListener* _script; // not owned
    std::unique_ptr<Backend> _backend;
    ConfigFile* _config = nullptr; // not owned
    std::u16string _track;
    std::vector<std::u16string> _playlist;
    int _index = -1;
    CMusicContoller* _controller = nullptr; // its cast owns it

    static std::atomic<bool> _finished;
};
