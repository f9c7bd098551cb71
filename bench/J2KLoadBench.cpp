// Loading one 800x600 scene picture stored as JPEG 2000, as ratios against the one-frame memcpy:
// the decode alone from memory, and the whole "j2k://" load (file, decode, conversion to the
// game's surface). The picture is encoded once, in the run, the way the data set's scenes are
// (lossy, irreversible wavelet, one quality layer).
#include <SDL/SDL.h>
#include <openjpeg.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "Baseline.h"
#include "core/File.h"
#include "core/TextConvert.h"
#include "game/images/J2KDecoder.h"
#include "game/images/J2KLoader.h"

namespace {

constexpr int kW = 800, kH = 600;

// The encoder's output in memory. The position is kept apart from the size because the encoder may
// seek back and rewrite bytes already stored.
struct Output {
    std::vector<unsigned char> bytes;
    size_t at = 0;
};

OPJ_SIZE_T Write(void* buffer, OPJ_SIZE_T n, void* user)
{
    auto* out = static_cast<Output*>(user);
    // Grows only when the write ends past the stored bytes. With 100 bytes stored and at = 40,
    // writing 20 replaces bytes 40 to 59 and the size stays 100; cutting it to 60 would lose the
    // tail.
    if (out->bytes.size() < out->at + n)
        out->bytes.resize(out->at + n);
    std::memcpy(out->bytes.data() + out->at, buffer, n);
    out->at += n;
    return n;
}
OPJ_OFF_T Skip(OPJ_OFF_T n, void* user)
{
    // Moves the position only. If that leaves it past the end, the next Write fills the gap with
    // zeros through resize.
    static_cast<Output*>(user)->at += static_cast<size_t>(n);
    return n;
}
OPJ_BOOL Seek(OPJ_OFF_T at, void* user)
{
    static_cast<Output*>(user)->at = static_cast<size_t>(at);
    return OPJ_TRUE;
}

// Sky, ground and a few objects, with fine noise so the coder has detail to keep.
std::vector<unsigned char> EncodeScene()
{
    opj_image_cmptparm_t parameters[3];
    // The fields not set below have to be zero: the offsets, and the sign flag, which makes the
    // samples unsigned.
    std::memset(parameters, 0, sizeof parameters);
    for (auto& p : parameters) {
        p.dx = p.dy = 1;
        p.w = kW;
        p.h = kH;
        p.prec = 8;
    }
    opj_image_t* image = opj_image_create(3, parameters, OPJ_CLRSPC_SRGB);
    // opj_image_create sizes the components only; the extent of the image is the caller's to set.
    image->x1 = kW;
    image->y1 = kH;
    unsigned seed = 12345;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            // A fixed seed and unsigned wrap-around give the same picture in each run. Four bits
            // of the state, 0 to 15, less 8 make noise from -8 to 7.
            seed = seed * 1103515245u + 12345u;
            const int noise = static_cast<int>((seed >> 16) & 15) - 8;
            int r = y < 250 ? 90 + y / 4 : 60 + (x + y) % 40;
            int g = y < 250 ? 140 + y / 5 : 120 + (x * 3 + y) % 50;
            int b = y < 250 ? 220 : 40 + x % 30;
            const int dx = x - 500, dy = y - 380;
            // A disc of radius 90 about (500, 380), over the ground: (560, 440) gives 3600 + 3600
            // = 7200, below 8100, so it is inside.
            if (dx * dx + dy * dy < 90 * 90) {
                r = 180;
                g = 70;
                b = 30;
            }
            if (x > 120 && x < 260 && y > 300 && y < 520) {
                r = 200 - (y - 300) / 3;
                g = 190;
                b = 150;
            }
            const size_t i = static_cast<size_t>(y) * kW + static_cast<size_t>(x);
            image->comps[0].data[i] = std::clamp(r + noise, 0, 255);
            image->comps[1].data[i] = std::clamp(g + noise, 0, 255);
            image->comps[2].data[i] = std::clamp(b + noise, 0, 255);
        }
    }
    opj_cparameters_t cp;
    opj_set_default_encoder_parameters(&cp);
    cp.tcp_numlayers = 1;
    // The rate is a compression ratio: 800 * 600 * 3 = 1,440,000 bytes at 20 to 1 come to about
    // 72,000. It takes effect through cp_disto_alloc.
    cp.tcp_rates[0] = 20.0f;
    cp.cp_disto_alloc = 1;
    cp.irreversible = 1;
    opj_codec_t* codec = opj_create_compress(OPJ_CODEC_JP2);
    opj_setup_encoder(codec, &cp, image);
    Output out;
    opj_stream_t* stream = opj_stream_create(OPJ_J2K_STREAM_CHUNK_SIZE, OPJ_FALSE);
    opj_stream_set_write_function(stream, Write);
    opj_stream_set_skip_function(stream, Skip);
    opj_stream_set_seek_function(stream, Seek);
    // No free function is given, because out is a local that the stream must not release.
    opj_stream_set_user_data(stream, &out, nullptr);
    // The three steps must run in this order, and the first failure stops the rest.
    const bool ok = opj_start_compress(codec, image, stream) && opj_encode(codec, stream) &&
                    opj_end_compress(codec, stream);
    opj_stream_destroy(stream);
    opj_destroy_codec(codec);
    opj_image_destroy(image);
    // An empty result is the sign of failure that both benchmarks test for.
    if (!ok)
        out.bytes.clear();
    return out.bytes;
}

const std::vector<unsigned char>& Scene()
{
    // Encoded on the first call and shared after that. Both benchmarks call this before RunTimed,
    // so the encoding is not in the measured time.
    static const std::vector<unsigned char> bytes = EncodeScene();
    return bytes;
}

void BM_J2KDecodeScene800x600(benchmark::State& state)
{
    const auto& bytes = Scene();
    if (bytes.empty()) {
        state.SkipWithError("the scene did not encode");
        return;
    }
    orvex_bench::RunTimed(state, [&] {
        // A fresh decoder in each pass, so its construction and release are measured too.
        J2KDecoder decoder;
        if (decoder.Open(bytes.data(), bytes.size()) != 0 || decoder.Decode("") != 0)
            state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(decoder.pixels);
    });
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_J2KDecodeScene800x600)->Unit(benchmark::kMillisecond);

void BM_J2KLoadScene800x600(benchmark::State& state)
{
    // A copy, because DecryptData works in place and the plain bytes belong to both benchmarks.
    std::vector<unsigned char> scrambled = Scene();
    if (scrambled.empty()) {
        state.SkipWithError("the scene did not encode");
        return;
    }
    char folder[] = "/tmp/orvex-bench-XXXXXX";
    if (!mkdtemp(folder)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string path = std::string(folder) + "/scene.jp2";
    File::DecryptData(scrambled.data(), static_cast<unsigned>(scrambled.size()));
    // The scrambled bytes go to "scene.jp2e" while the address below names "scene.jp2". If the
    // file cannot be opened, the load fails and the benchmark reports that.
    if (std::FILE* f = std::fopen((path + "e").c_str(), "wb")) {
        std::fwrite(scrambled.data(), 1, scrambled.size(), f);
        std::fclose(f);
    }
    const std::u16string uri = u"j2k://" + TextConvert::FromUtf8(path);
    orvex_bench::RunTimed(state, [&] {
        SDL_Surface* s = LoadJ2KSurface(uri);
        if (!s)
            state.SkipWithError("load failed");
        else
            SDL_FreeSurface(s);
    });
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_J2KLoadScene800x600)->Unit(benchmark::kMillisecond);

} // namespace
