#pragma once
// Shared by the configuration-file tests: fresh process-wide state, files written in place,
// and a view of a file's map.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "core/ConfigFile.h"
#include "core/LogTestHelpers.h"
#include "core/TextConvert.h"

namespace orvex_test {

// Opens the protected parts of a file to the tests.
class TestConfig : public ConfigFile {
public:
    using ConfigFile::ConfigFile;
    std::map<std::u16string, std::u16string> Entries() const {
        std::map<std::u16string, std::u16string> out;
        for (const auto& e : _values) out[e.first] = e.second.Text();
        return out;
    }
    int Encoding() const { return _encoding; }
    bool Dirty() const { return _dirty; }
    bool InUser() const { return _inUserFolder; }
    void SetParent(ConfigFile* parent) { _parent = parent; }
};

class ConfigTest : public FreshModules {
protected:
    void SetUp() override {
        FreshModules::SetUp();
        ResetConfig();
    }
    void TearDown() override {
        ResetConfig();
        FreshModules::TearDown();
    }
    static void ResetConfig() {
        ConfigFile::DeleteGlobalConfigs();
        ConfigFile::SetFastFailure(false);
        ConfigFile::TurnEncryption(true);
        Debug::UseDebugVar(false);
    }
    // Writes bytes at a path below the working folder, creating its folders.
    static void Put(const std::string& path, const std::string& bytes) {
        std::filesystem::path p(path);
        if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
        WriteBytes(path, bytes);
    }
    // The globals file (and optionally the strings file), loaded.
    static void LoadGlobals(const std::string& globals, const std::string* strings = nullptr) {
        Put("cfg/globals.cfg", globals);
        if (strings) Put("cfg/strings.cfg", *strings);
        ConfigFile::LoadGlobals();
    }
    static std::string U8(const std::u16string& s) { return TextConvert::ToUtf8(s); }
    static std::u16string W(const std::string& s) { return TextConvert::FromUtf8(s); }
};

inline bool LogHas(const std::string& fragment) {
    for (const auto& l : LogLines())
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

} // namespace orvex_test
