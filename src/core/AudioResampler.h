#pragma once
// Brings sound files to the mixer's rate before SDL_mixer sees them.
//
// SDL_mixer 1.2 converts rates only by doubling or halving, so a file whose rate is not the
// device's rate times a power of two plays at the wrong speed and pitch (48 kHz at 22,050 Hz
// about 8.8 % slow). Such WAV and Ogg Vorbis files are decoded here, resampled with libsoxr and
// handed over as 16-bit PCM WAV at the device's rate. Everything else (other rates, other
// formats) is left to SDL_mixer as it is.
#include <cstdint>
#include <cstdio>
#include <vector>

class AudioResampler {
public:
    // Resampled output larger than this is not made (the file then plays as SDL_mixer loads it).
    static constexpr size_t kMaxOutputBytes = 256u * 1024u * 1024u;

    // True when SDL_mixer alone would play a file of fileRate at the wrong speed on a device
    // running at deviceRate.
    static bool NeedsResampling(int fileRate, int deviceRate);

    // The rate a WAV or Ogg Vorbis file declares in its header, 0 for anything else. Reads from
    // the start of the file and leaves it at the start again.
    static int PeekRate(std::FILE* file);

    // When the file needs resampling for deviceRate: decodes it, resamples it and answers true
    // with a complete WAV file image in wav. Otherwise (and on any failure) answers false and
    // leaves the file at its start for the usual loader.
    static bool ToDeviceRateWav(std::FILE* file, int deviceRate, std::vector<uint8_t>& wav);
};
