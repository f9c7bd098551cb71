#include "core/Music.h"

#include <cctype>
#include <cstdio>

#include "core/Audio.h"
#include "core/AudioResampler.h"
#include "core/File.h"
#include "core/Sound.h"
#include "core/TextConvert.h"

namespace {

bool g_musicOff = false;
// The stream last started (main thread only).
Mix_Music* g_current = nullptr;

// The mixer's loop count: it plays a stream once more than it is told, except for -1 (for ever).
// SDL_mixer 1.2 also reads 1 as 0, so a count of 2 plays the stream once.
int MixerLoops(int loops) {
    return loops > 0 ? loops - 1 : loops;
}

// The file name's extension as the first guess of the type, as Mix_LoadMUS makes it.
Mix_MusicType TypeFromName(const std::string& path) {
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos || path.find('/', dot) != std::string::npos) return MUS_NONE;
    std::string ext = path.substr(dot + 1);
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext == "wav") return MUS_WAV;
    if (ext == "ogg") return MUS_OGG;
    if (ext == "flac") return MUS_FLAC;
    if (ext == "mid" || ext == "midi" || ext == "kar") return MUS_MID;
    if (ext == "mpg" || ext == "mpeg" || ext == "mp3" || ext == "mad") return MUS_MP3;
    return MUS_NONE;
}

} // namespace

Music::Music(const std::u16string& file) {
    SetName(u"Music" + file);
    if (g_musicOff) {
        return;
    }
    const std::string path = TextConvert::ToUtf8(TextConvert::NormalizeSeparators(file));
    std::FILE* stream = File::OpenRegularFile(path, "rb");
    if (!stream) {
        return;
    }
    // The mixer's music decoder converts rates only by doubling or halving: any other rate is
    // resampled here once and played from memory.
    const int deviceRate = Audio::GetFrequency();
    if (deviceRate != 0 && AudioResampler::ToDeviceRateWav(stream, deviceRate, _resampled)) {
        std::fclose(stream);
        _music = Mix_LoadMUSType_RW(SDL_RWFromConstMem(_resampled.data(), static_cast<int>(_resampled.size())),
                                    MUS_WAV, 1);
        return;
    }
    SDL_RWops* rw = SDL_RWFromFP(stream, 1);
    if (!rw) {
        std::fclose(stream);
        return;
    }
    _music = Mix_LoadMUSType_RW(rw, TypeFromName(path), 1);
}

Music::~Music() {
    if (_music && _music == g_current) {
        // The mixer frees a stream that fades out only once the fade has run, and a paused
        // stream never fades on: it is halted first.
        if (Mix_PausedMusic() && Mix_FadingMusic() == MIX_FADING_OUT) Mix_HaltMusic();
        g_current = nullptr;
    }
    if (_music) {
        Mix_FreeMusic(_music); // halts it first when it is the one playing
        _music = nullptr;
    }
}

Music* Music::LoadMusic(const std::u16string& file) {
    return new Music(file);
}

Mix_MusicType Music::GetType() const {
    return _music ? Mix_GetMusicType(_music) : MUS_NONE;
}

void Music::Play(Music* m, int loops) {
    if (g_musicOff || !m || !m->_music) {
        return;
    }
    const bool started = Mix_PlayMusic(m->_music, MixerLoops(loops)) == 0;
    if (started) g_current = m->_music;
    if (started && Sound::PreventNewSoundsFromPlaying()) {
        Mix_PauseMusic();
    }
}

void Music::FadeIn(Music* m, int ms, int loops, double position) {
    Stop();
    if (g_musicOff || !m || !m->_music) {
        return;
    }
    const bool started = Mix_FadeInMusicPos(m->_music, MixerLoops(loops), ms, position) == 0;
    if (started) g_current = m->_music;
    if (started && Sound::PreventNewSoundsFromPlaying()) {
        Mix_PauseMusic();
    }
}

void Music::Pause() {
    if (!g_musicOff) {
        Mix_PauseMusic();
    }
}

void Music::Resume() {
    if (!g_musicOff) {
        Mix_ResumeMusic();
    }
}

void Music::Rewind() {
    if (!g_musicOff) {
        Mix_RewindMusic();
    }
}

void Music::Stop() {
    if (!g_musicOff) {
        Mix_HaltMusic();
    }
}

void Music::FadeOut(int ms) {
    if (!g_musicOff) {
        Mix_FadeOutMusic(ms);
    }
}

void Music::SetVolume(int volume) {
    if (!g_musicOff) {
        Mix_VolumeMusic(volume);
    }
}

int Music::GetVolume() {
    return g_musicOff ? 0 : Mix_VolumeMusic(-1);
}

bool Music::IsPlaying() {
    return !g_musicOff && Mix_PlayingMusic() != 0;
}

bool Music::IsPaused() {
    return !g_musicOff && Mix_PausedMusic() != 0;
}

bool Music::IsFading() {
    return !g_musicOff && Mix_FadingMusic() != MIX_NO_FADING;
}

bool Music::IsFadingOut() {
    return !g_musicOff && Mix_FadingMusic() == MIX_FADING_OUT;
}

bool Music::IsFadingIn() {
    return !g_musicOff && Mix_FadingMusic() == MIX_FADING_IN;
}

void Music::MusicOff() {
    g_musicOff = true;
}

bool Music::IsMusicOn() {
    return !g_musicOff;
}

void Music::ResetForTest() {
    g_musicOff = false;
    g_current = nullptr;
}
