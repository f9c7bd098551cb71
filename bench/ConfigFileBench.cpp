// Configuration files: parsing a 20,000-line file and a million Value lookups, each also as a
// ratio against reading the same bytes from disk in the same run ("x_read").
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Baseline.h"
#include "core/ConfigFile.h"
#include "core/TextConvert.h"

namespace {

constexpr int kSections = 200;
constexpr int kKeysPerSection = 100; // with the headers: 20,200 lines

struct BenchFile {
    std::string folder;
    std::string path;
    size_t bytes = 0;
    // The names are converted once here, so that the lookup loop does not time text conversion.
    std::vector<std::u16string> sections, keys;
};

// Built on the first call and shared by both benchmarks. The object is never deleted, so the
// returned reference holds until the process ends.
const BenchFile& File20k() {
    static BenchFile* file = [] {
        auto* f = new BenchFile;
        char tmpl[] = "/tmp/orvex-bench-config-XXXXXX";
        const char* dir = mkdtemp(tmpl);
        // Without a folder of its own the file goes straight into /tmp.
        f->folder = dir ? dir : "/tmp";
        setenv("XDG_DATA_HOME", (f->folder + "/xdg").c_str(), 1);
        f->path = f->folder + "/bench.cfg";
        std::string text;
        for (int s = 0; s < kSections; ++s) {
            text += "[section" + std::to_string(s) + "]\n";
            for (int k = 0; k < kKeysPerSection; ++k) {
                // Section 3, key 7 becomes "key7=value 3007,12,34". Key names repeat in every
                // section, but the number is different for each pair because k stays below 1000.
                text += "key" + std::to_string(k) + "=value " + std::to_string(s * 1000 + k) + ",12,34\n";
            }
            f->sections.push_back(TextConvert::FromUtf8("section" + std::to_string(s)));
        }
        for (int k = 0; k < kKeysPerSection; ++k) f->keys.push_back(TextConvert::FromUtf8("key" + std::to_string(k)));
        std::FILE* out = std::fopen(f->path.c_str(), "wb");
        if (out) {
            std::fwrite(text.data(), 1, text.size(), out);
            std::fclose(out);
        }
        f->bytes = text.size();
        // The file is written as plain text, so encryption is turned off before a ConfigFile opens
        // it.
        ConfigFile::TurnEncryption(false);
        return f;
    }();
    return *file;
}

// Seconds to read the file's bytes from disk (best of several reads).
double ReadSeconds() {
    static const double seconds = [] {
        const BenchFile& f = File20k();
        // One byte more than the file holds, so a single fread asks past its end.
        std::vector<char> buffer(f.bytes + 1);
        double best = 1e30;
        // The file is read over and over, so the best time is normally that of a read served from
        // the system's file cache.
        for (int i = 0; i < 50; ++i) {
            auto start = std::chrono::steady_clock::now();
            std::FILE* in = std::fopen(f.path.c_str(), "rb");
            size_t got = in ? std::fread(buffer.data(), 1, buffer.size(), in) : 0;
            if (in) std::fclose(in);
            benchmark::DoNotOptimize(got);
            benchmark::DoNotOptimize(buffer.data());
            double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (s < best) best = s;
        }
        return best;
    }();
    return seconds;
}

void ReportReadRatio(benchmark::State& state, double loopSeconds) {
    if (state.iterations() == 0) return;
    // With 10 iterations in 2 s and a read of 0.0005 s, this is 0.2 / 0.0005 = 400.
    state.counters["x_read"] = loopSeconds / static_cast<double>(state.iterations()) / ReadSeconds();
    orvex_bench::ReportRatio(state, loopSeconds);
}

void BM_ConfigParse20kLines(benchmark::State& state) {
    const BenchFile& f = File20k();
    const std::u16string name = TextConvert::FromUtf8(f.path);
    // The result is dropped: the call has the read baseline measured before the parses start, and
    // later calls return the kept figure.
    ReadSeconds();
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // The object lives for one iteration, so its destruction is timed along with the parse.
        ConfigFile cfg(name, false, true);
        benchmark::DoNotOptimize(cfg.NumErrors());
    }
    ReportReadRatio(state, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
}
BENCHMARK(BM_ConfigParse20kLines)->Unit(benchmark::kMillisecond);

void BM_ConfigMillionValueLookups(benchmark::State& state) {
    const BenchFile& f = File20k();
    ConfigFile cfg(TextConvert::FromUtf8(f.path), false, true);
    const std::u16string def = u"none";
    ReadSeconds();
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        size_t total = 0;
        // Both indexes repeat after 200 steps, so the loop visits 200 pairs, one key in each
        // section, 5000 times each. At i = 150 the section is 1050 % 200 = 50 and the key is 50.
        // The largest product, 6,999,993, fits an int.
        for (int i = 0; i < 1000000; ++i) {
            const std::u16string& section = f.sections[static_cast<size_t>(i * 7) % f.sections.size()];
            const std::u16string& key = f.keys[static_cast<size_t>(i) % f.keys.size()];
            total += cfg.Value(section, key, def).Text().size();
        }
        benchmark::DoNotOptimize(total);
    }
    // One iteration is the whole million lookups, so the ratios are for the million and not for a
    // single lookup.
    ReportReadRatio(state, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
}
BENCHMARK(BM_ConfigMillionValueLookups)->Unit(benchmark::kMillisecond);

} // namespace
