/*
 * Turns a WAV or Ogg Vorbis file into a 16-bit WAV image at the device's rate. ToDeviceRateWav
 * peeks at the header first, so a file that needs no resampling is not decoded. Otherwise the
 * whole file is decoded into a Pcm, its rate is checked again, and the samples are resampled in
 * one call and written out behind a new header. The file stays the caller's: it is rewound between
 * stages and not closed here.
 */
#include "core/AudioResampler.h"

#include <SDL/SDL.h>
#include <soxr.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// PeekRate looks no further than this, so a format header lying beyond it counts as rate 0.
constexpr size_t kPeekBytes = 4096;
constexpr int kMaxChannels = 8;

// The top byte is made unsigned before its shift, because a value of 128 or more would not fit a
// signed int.
unsigned Le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<unsigned>(p[3]) << 24); }

void Rewind(std::FILE* file) {
    // fseek drops the end-of-file mark but not a recorded read error, so that is cleared
    // separately.
    std::clearerr(file);
    std::fseek(file, 0, SEEK_SET);
}

struct Pcm {
    int rate = 0;
    int channels = 0;
    std::vector<int16_t> samples; // interleaved, native byte order
};

// The decoded size must stay within the cap; so must the resampled size at the device's rate.
bool WithinCap(size_t samples, int rate, int deviceRate) {
    // samples counts 16-bit values over all channels, hence the factor 2. Going from 48000 to
    // 22050 Hz, 1,000,000 samples are 2,000,000 bytes before and 918,750 after. The rate must not
    // be 0; both decoders check that first.
    const double out = static_cast<double>(samples) * 2.0 * deviceRate / rate;
    return samples * 2 <= AudioResampler::kMaxOutputBytes && out <= AudioResampler::kMaxOutputBytes;
}

bool DecodeWav(std::FILE* file, int deviceRate, Pcm& pcm) {
    // The 0 keeps SDL from closing the caller's file. The 1 passed to SDL_LoadWAV_RW releases only
    // the SDL_RWops, also when loading fails.
    SDL_RWops* rw = SDL_RWFromFP(file, 0);
    if (!rw) return false;
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &length)) return false;
    bool ok = spec.freq > 0 && spec.channels > 0 && spec.channels <= kMaxChannels;
    if (ok) {
        // Only the sample format changes here: same rate and channels, so SDL's converter is exact.
        SDL_AudioCVT cvt;
        ok = SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, spec.channels,
                               spec.freq) >= 0;
        // SDL converts in place, so the buffer needs room for the largest stage: 1000 bytes with a
        // len_mult of 2 take 2000.
        const size_t bytes = static_cast<size_t>(length) * static_cast<size_t>(ok ? cvt.len_mult : 1);
        ok = ok && WithinCap(bytes / 2, spec.freq, deviceRate);
        if (ok) {
            std::vector<uint8_t> work(bytes);
            if (length > 0) std::memcpy(work.data(), buffer, length);
            cvt.buf = work.data();
            cvt.len = static_cast<int>(length);
            ok = cvt.needed == 0 || SDL_ConvertAudio(&cvt) == 0;
            // SDL_ConvertAudio is what fills len_cvt, so without a conversion the input length
            // counts.
            const size_t converted = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : length;
            if (ok) {
                pcm.rate = spec.freq;
                pcm.channels = spec.channels;
                pcm.samples.resize(converted / 2);
                if (!pcm.samples.empty()) std::memcpy(pcm.samples.data(), work.data(), pcm.samples.size() * 2);
            }
        }
    }
    SDL_FreeWAV(buffer);
    return ok;
}

bool DecodeVorbis(std::FILE* file, int deviceRate, Pcm& pcm) {
    OggVorbis_File vf;
    // With the NOCLOSE callbacks ov_clear frees the decoder but leaves the file open for the final
    // rewind.
    if (ov_open_callbacks(file, &vf, nullptr, 0, OV_CALLBACKS_NOCLOSE) != 0) return false;
    const vorbis_info* info = ov_info(&vf, -1);
    bool ok = info && info->rate > 0 && info->channels > 0 && info->channels <= kMaxChannels;
    if (ok) {
        pcm.rate = static_cast<int>(info->rate);
        pcm.channels = info->channels;
    }
    const int bigEndian = SDL_BYTEORDER == SDL_BIG_ENDIAN ? 1 : 0;
    char chunk[16384];
    int section = 0;
    int firstSection = -1;
    while (ok) {
        const long got = ov_read(&vf, chunk, sizeof chunk, bigEndian, 2, 1, &section);
        if (got == 0) break;
        if (got < 0) {
            // A damaged page: skip it, as the mixer's own decoder does.
            if (got == OV_HOLE) continue;
            ok = false;
            break;
        }
        if (firstSection < 0) firstSection = section;
        if (section != firstSection) {
            // A chained stream may change its rate or channels: leave it to SDL_mixer.
            const vorbis_info* now = ov_info(&vf, section);
            if (!now || now->rate != pcm.rate || now->channels != pcm.channels) {
                ok = false;
                break;
            }
        }
        const size_t old = pcm.samples.size();
        // Checked before growing, so a small file that decodes to a huge length is given up early.
        if (!WithinCap(old + static_cast<size_t>(got) / 2, pcm.rate, deviceRate)) {
            ok = false;
            break;
        }
        pcm.samples.resize(old + static_cast<size_t>(got) / 2);
        std::memcpy(pcm.samples.data() + old, chunk, static_cast<size_t>(got) / 2 * 2);
    }
    ov_clear(&vf);
    return ok;
}

void PutLe16(std::vector<uint8_t>& out, unsigned v) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

void PutLe32(std::vector<uint8_t>& out, unsigned v) {
    PutLe16(out, v & 0xFFFF);
    PutLe16(out, v >> 16);
}

void PutTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

} // namespace

bool AudioResampler::NeedsResampling(int fileRate, int deviceRate) {
    // A rate of 0, PeekRate's answer for an unknown file, ends here and leaves the file to the
    // usual loader.
    if (fileRate <= 0 || deviceRate <= 0) return false;
    const int hi = std::max(fileRate, deviceRate);
    const int lo = std::min(fileRate, deviceRate);
    if (hi % lo != 0) return true;
    const int ratio = hi / lo;
    // A power of two has a single bit set. 44100 against 11025 gives 4, and 4 & 3 is 0: no
    // resampling. 33075 against 11025 gives 3, and 3 & 2 is 2: resample.
    return (ratio & (ratio - 1)) != 0;
}

int AudioResampler::PeekRate(std::FILE* file) {
    uint8_t head[kPeekBytes];
    Rewind(file);
    const size_t got = std::fread(head, 1, sizeof head, file);
    Rewind(file);
    if (got >= 12 && std::memcmp(head, "RIFF", 4) == 0 && std::memcmp(head + 8, "WAVE", 4) == 0) {
        size_t pos = 12;
        while (pos + 8 <= got) {
            const unsigned size = Le32(head + pos + 4);
            if (std::memcmp(head + pos, "fmt ", 4) == 0) {
                // The rate follows the 8-byte chunk header, the format tag and the channel count,
                // hence pos + 12. The mask keeps the int from going negative.
                return size >= 16 && pos + 16 <= got ? static_cast<int>(Le32(head + pos + 12) & 0x7FFFFFFF) : 0;
            }
            // Stopping at an oversized chunk also keeps the sum below from wrapping around.
            if (size > got) break;
            // Chunk bodies are padded to an even length: a size of 5 moves pos on by 14.
            pos += 8 + size + (size & 1);
        }
        return 0;
    }
    if (got >= 4 && std::memcmp(head, "OggS", 4) == 0) {
        // The identification header: packet type 1, "vorbis", version (4), channels (1), rate (4).
        static const uint8_t kId[7] = {1, 'v', 'o', 'r', 'b', 'i', 's'};
        // The id is searched for because an Ogg page header varies in length. The bound pos + 16
        // keeps the rate's last byte inside what was read.
        for (size_t pos = 0; pos + 16 <= got; ++pos) {
            if (std::memcmp(head + pos, kId, sizeof kId) == 0) {
                return static_cast<int>(Le32(head + pos + 12) & 0x7FFFFFFF);
            }
        }
    }
    return 0;
}

bool AudioResampler::ToDeviceRateWav(std::FILE* file, int deviceRate, std::vector<uint8_t>& wav) {
    wav.clear();
    if (!file || !NeedsResampling(PeekRate(file), deviceRate)) return false;
    uint8_t magic[4] = {0, 0, 0, 0};
    const bool isWav = std::fread(magic, 1, 4, file) == 4 && std::memcmp(magic, "RIFF", 4) == 0;
    Rewind(file);

    Pcm pcm;
    const bool decoded = isWav ? DecodeWav(file, deviceRate, pcm) : DecodeVorbis(file, deviceRate, pcm);
    Rewind(file);
    // The decoder's rate decides, since it may differ from the one peeked at.
    if (!decoded || !NeedsResampling(pcm.rate, deviceRate)) return false;

    const size_t framesIn = pcm.samples.size() / static_cast<size_t>(pcm.channels);
    // Rounded up with one spare frame: 48000 frames going from 48000 to 22050 Hz get room for
    // 22051. How many were really written comes back in done.
    const size_t framesOut =
        static_cast<size_t>(std::ceil(static_cast<double>(framesIn) * deviceRate / pcm.rate)) + 1;
    std::vector<int16_t> out(framesOut * static_cast<size_t>(pcm.channels));
    size_t done = 0;
    if (framesIn > 0) {
        const soxr_io_spec_t io = soxr_io_spec(SOXR_INT16_I, SOXR_INT16_I);
        const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
        const soxr_error_t error = soxr_oneshot(pcm.rate, deviceRate, static_cast<unsigned>(pcm.channels),
                                                pcm.samples.data(), framesIn, nullptr, out.data(), framesOut,
                                                &done, &io, &quality, nullptr);
        if (error) return false;
    }
    pcm.samples = std::vector<int16_t>(); // the decoded copy is no longer needed

    const unsigned dataBytes = static_cast<unsigned>(done * static_cast<size_t>(pcm.channels) * 2);
    wav.reserve(44 + dataBytes);
    PutTag(wav, "RIFF");
    // The RIFF size leaves out its own first 8 bytes, so the 44-byte header counts as 36.
    PutLe32(wav, 36 + dataBytes);
    PutTag(wav, "WAVE");
    PutTag(wav, "fmt ");
    PutLe32(wav, 16);
    PutLe16(wav, 1); // PCM
    PutLe16(wav, static_cast<unsigned>(pcm.channels));
    PutLe32(wav, static_cast<unsigned>(deviceRate));
    // Bytes per second, then bytes per frame: 88200 and 4 for stereo at 22050 Hz.
    PutLe32(wav, static_cast<unsigned>(deviceRate * pcm.channels * 2));
    PutLe16(wav, static_cast<unsigned>(pcm.channels * 2));
    PutLe16(wav, 16);
    PutTag(wav, "data");
    PutLe32(wav, dataBytes);
    for (size_t i = 0; i < done * static_cast<size_t>(pcm.channels); ++i) {
        // Written byte by byte so the image is little-endian on any machine; the cast keeps the
        // bits, so -2 becomes 0xFFFE.
        PutLe16(wav, static_cast<uint16_t>(out[i]));
    }
    return true;
}
