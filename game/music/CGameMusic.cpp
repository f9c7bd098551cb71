/*
 * Starts, stops and steps a screen's music through a replaceable backend. PlayScreenMusic fills
 * the playlist and sends the controller to state 1, whose handler calls PlaylistStep, and that
 * hands one entry to PlayMusic. When a track ends, the mixer's callback sets the static flag,
 * TakeFinished consumes it on the main thread, and OnMusicCue sends the controller to state 2 for
 * the next entry. The flag is static because the mixer takes a plain function with no object to go
 * with it.
 */
#include "game/music/CGameMusic.h"

#include <SDL/SDL_mixer.h>

#include "core/ConfigFile.h"
#include "core/Format.h"
#include "core/Music.h"
#include "game/music/CMusicContoller.h"
#include "sprites/Cast.h"

std::atomic<bool> CGameMusic::_finished{false};

namespace {

void OnMixerMusicFinished() { CGameMusic::NotifyFinished(); }

class MixerBackend : public CGameMusic::Backend {
public:
    void Play(const std::u16string& track, int loops) override
    {
        // The old track is stopped and freed before the new one is made, so at most one Music is
        // held at a time.
        Stop();
        _music = std::make_unique<Music>(track);
        Music::Play(_music.get(), loops);
    }
    void Stop() override
    {
        if (!_music)
            return;
        // Playback stops before the object is freed; the other order would leave the mixer
        // streaming from deleted memory.
        Music::Stop();
        _music.reset();
    }
    bool HasTrack() override { return _music != nullptr; }
    bool IsPlaying() override { return _music && Music::IsPlaying(); }
    void HookFinished() override { Mix_HookMusicFinished(&OnMixerMusicFinished); }

private:
    std::unique_ptr<Music> _music;
};

} // namespace

CGameMusic::CGameMusic(Cast* cast, CueListener* script, std::unique_ptr<Backend> backend)
    : _cast(cast), _script(script), _backend(backend ? std::move(backend) : std::make_unique<MixerBackend>())
{
    SetName(u"CGameMusic");
}

CGameMusic::~CGameMusic()
{
    if (_controller) {
        // The cast may delete the controller only later, so its pointer back to this object is cut
        // first. Its destructor then sees null and makes no call into a dead CGameMusic.
        _controller->ForgetMusic();
        if (Cast* cast = _controller->GetCast())
            cast->SafeDelete(_controller);
        else
            delete _controller;
    }
    StopMusic();
}

void CGameMusic::NotifyFinished() { _finished.store(true, std::memory_order_release); }

bool CGameMusic::TakeFinished()
{
    // The exchange reads and clears the flag in one step, so a report arriving from the mixer's
    // thread is neither lost in between nor taken twice.
    if (!_finished.exchange(false, std::memory_order_acq_rel))
        return false;
    StopMusic();
    return true;
}

bool CGameMusic::IsPlaying() { return _backend->IsPlaying(); }

void CGameMusic::PlayScreenMusic(const std::u16string& section)
{
    _playlist.clear();
    _index = -1;
    // Without a config the old playlist is gone, but a track already playing goes on.
    if (!_config)
        return;
    // With music1, music2 and music4 in the section, the loop ends at n = 3 and the playlist holds
    // two entries.
    for (int n = 1;; ++n) {
        const std::u16string key = Fmt::Format(u"music%d", n);
        if (!_config->ValueExists(section, key))
            break;
        _playlist.push_back(_config->Value(section, key, u"").Text());
    }
    if (!_playlist.empty()) {
        // The index is set before the state change, because the state's step reads it to choose
        // the entry.
        _index = 0;
        if (!_controller && _cast)
            _controller = new CMusicContoller(_cast, this);
        if (_controller)
            _controller->ChangeState(1);
        return;
    }
    const std::u16string track = _config->Value(section, u"music", u"").Text();
    if (!track.empty())
        PlayMusic(track, -1);
}

void CGameMusic::PlayMusic(const std::u16string& track, int loops)
{
    if (track == _track && _backend->IsPlaying())
        return;
    StopMusic();
    _track = track;
    _backend->Play(track, loops);
    // A track looped for ever has no end to report, so only counted plays need the hook.
    if (loops != -1)
        _backend->HookFinished();
}

void CGameMusic::StopMusic()
{
    _track.clear();
    if (_backend->HasTrack()) {
        _backend->Stop();
        // The mixer reports our own stop as an end: it is not one.
        _finished.store(false, std::memory_order_release);
    }
}

void CGameMusic::StopScreenMusic()
{
    _playlist.clear();
    _index = -1;
    StopMusic();
}

void CGameMusic::PlaylistStep()
{
    if (_playlist.empty())
        return;
    if (_index < 0 || _index >= static_cast<int>(_playlist.size()))
        _index = 0;
    const std::u16string track = _playlist[static_cast<size_t>(_index)];
    // The index moves on before the track starts. With three entries it runs 0, 1, 2, 0; with one
    // it stays 0 and the same track is played again.
    _index = (_index + 1) % static_cast<int>(_playlist.size());
    PlayMusic(track, 0);
}

void CGameMusic::OnMusicCue()
{
    if (!_controller)
        return;
    // The cue keeps coming while a playlist is set, so this test is what stops a running track
    // from being cut off.
    if (!_backend->HasTrack() || !_backend->IsPlaying())
        _controller->ChangeState(2);
}
