// Arbitrary bytes as a configuration file, read plain or as a scrambled companion, with or
// without the global files, then looked up, written back and read again.
//
// The first byte picks the mode: bit 0 the globals file, bit 1 the strings file, bit 2 the
// bytes are a scrambled companion, bit 3 key-only lines.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/ConfigFile.h"
#include "core/Rand15.h"
#include "support/InputFile.h"
#include "support/RunLog.h"

namespace {

class Probe : public ConfigFile {
public:
    using ConfigFile::ConfigFile;
    const ValueMap& Values() const { return _values; }
};

// Write-back splits a map key at its first "/", so a section name holding "/" does not come
// back as it was read (the format's own rule); such inputs skip the round-trip check.
bool SlashInSectionName(const uint8_t* data, size_t size, bool scrambled) {
    if (scrambled) {
        // Look at the lines as the parser sees them.
        std::u16string text;
        for (size_t i = 0; i < size; ++i)
            if (data[i] != 13) text.push_back(data[i]);
        if (size >= 2 && data[0] == 0xFF && data[1] == 0xFE) return true; // not worth decoding here
        size_t start = 0;
        int index = 0;
        while (start <= text.size()) {
            size_t end = text.find(u'\n', start);
            if (end == std::u16string::npos) end = text.size();
            std::u16string line = ConfigFile::DecryptLine(text.substr(start, end - start), index++);
            line = line.substr(0, line.find(u'#'));
            if (!line.empty() && line[0] == u'[' && line.substr(0, line.find(u']')).find(u'/') != std::u16string::npos)
                return true;
            start = end + 1;
        }
        return false;
    }
    size_t start = 0;
    while (start < size) {
        size_t end = start;
        while (end < size && data[end] != '\n') ++end;
        if (data[start] == '[') {
            for (size_t i = start + 1; i < end && data[i] != ']' && data[i] != '#'; ++i)
                if (data[i] == '/') return true;
        }
        start = end + 1;
    }
    return false;
}

void Check(bool ok) {
    if (!ok) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    fuzz_support::TrimRunLog();
    const uint8_t mode = data[0];
    ++data;
    --size;
    const bool globals = mode & 1, strings = mode & 2, scrambled = mode & 4, keyOnly = mode & 8;

    std::remove("f.cfg");
    std::remove("f.cfge");
    std::remove("cfg/globals.cfg");
    std::remove("cfg/strings.cfg");
    std::remove("cfg/oldstrings.cfg");
    ConfigFile::DeleteGlobalConfigs();
    ConfigFile::SetFastFailure(false);
    ConfigFile::TurnEncryption(false);
    if (globals || strings) {
        std::error_code ec;
        std::filesystem::create_directories("cfg", ec);
    }
    if (globals) fuzz_support::WriteFile("cfg/globals.cfg", "[globals]\ng=<D>[1,9]\n[Defines]\nD=(t)\n");
    if (strings) fuzz_support::WriteFile("cfg/strings.cfg", "[text]\nt=<D>\nu=x[2,1]\n");
    if (globals || strings) ConfigFile::LoadGlobals();

    ConfigFile::TurnEncryption(scrambled);
    fuzz_support::WriteFile(scrambled ? "f.cfge" : "f.cfg", data, size);
    Rand15::Seed(1);
    {
        Probe cfg(u"f.cfg", false, false, false, true, keyOnly);
        const ConfigFile::ValueMap values = cfg.Values();
        int n = 0;
        for (const auto& entry : values) {
            if (++n > 200) break;
            const std::u16string& k = entry.first;
            const size_t slash = k.find(u'/');
            const std::u16string section = k.substr(0, slash);
            const std::u16string key = k.substr(slash + 1);
            // Substitutions run in every lookup and are bounded per lookup, not per file: one
            // lookup of a value with markers covers them; the typed readers take the others.
            cfg.Find(section, key);
            if (entry.second.Text().find_first_of(u"(<>[") == std::u16string::npos) {
                cfg.Value(section, key, 1.0);
                cfg.ValueAsPoint(section, key, FrPoint());
                cfg.ValueAsColor(section, key, Color());
            }
            cfg.GetKeysInSection(section);
            cfg.GetSectionsThatStartWith(section);
        }
        cfg.Find(u"globals", u"g");
        cfg.Find(u"Defines", u"D");
        if (values.empty()) return 0;

        // Written back and read again, the map is the same (in the modes where reading
        // changes nothing: no trimming, no key-only lines).
        cfg.Write(u"zz", u"fuzz", 1);
        cfg.DeleteKey(u"zz", u"fuzz");
        cfg.Flush();
        if (!globals && !strings && !keyOnly && !SlashInSectionName(data, size, scrambled)) {
            Probe back(u"f.cfg", false, false, false, true, false);
            Check(back.Values().size() == values.size());
            auto a = back.Values().begin();
            for (auto b = values.begin(); b != values.end(); ++a, ++b) {
                Check(a->first == b->first);
                Check(a->second.Text() == b->second.Text());
            }
        }
    }
    ConfigFile::DeleteGlobalConfigs();
    return 0;
}
