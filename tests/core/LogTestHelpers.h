#pragma once
// Shared by the diagnostics and file tests: fresh module state, reading files back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/Debug.h"
#include "core/TextFileUnicode.h"
#include "platform/AtomicFile.h"
#include "platform/PlatformPaths.h"

namespace orvex_test {

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline bool PathExists(const std::string& path) { return std::filesystem::exists(path); }

// Every process-wide state of the diagnostics and file modules back to process start, so a
// test may set up its files before "the first Debug object" even when tests share a process.
class FreshModules : public ::testing::Test {
protected:
    void SetUp() override { ResetAll(); }
    void TearDown() override {
        AtomicFile::SetBeforeRenameHookForTest(nullptr);
        ResetAll();
        if (!originalFolder_.empty() && chdir(originalFolder_.c_str()) != 0) ADD_FAILURE() << "chdir back";
    }
    static void ResetAll() {
        Debug::ResetForTest();
        PlatformPaths::ResetForTest();
        TextFileUnicode::ResetForTest();
    }
    // Runs the rest of the test in a working folder that takes no new files (it is removed
    // while it is the working folder; this holds even for root, unlike permission bits).
    void EnterUnwritableFolder() {
        originalFolder_ = std::filesystem::current_path().string();
        std::string gone = originalFolder_ + "/gone";
        std::filesystem::create_directory(gone);
        ASSERT_EQ(chdir(gone.c_str()), 0);
        ASSERT_EQ(rmdir(gone.c_str()), 0);
    }
    static std::string UserFolder() { return PlatformPaths::UserDataFolder(); }

    std::string originalFolder_;
};

// The log lines with their "%10d: " time stamps checked and removed.
inline std::vector<std::string> LogLines(const std::string& path = "debug.txt") {
    Debug::DebugFlush();
    std::string text = ReadBytes(path);
    std::vector<std::string> lines;
    size_t start = 0;
    static const std::regex stamp("^(\\*\\*\\*ERROR\\*\\*\\*)? *-?[0-9]+: ");
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        std::smatch m;
        if (std::regex_search(line, m, stamp)) {
            size_t stampWidth = m.length(0) - m.length(1);
            EXPECT_GE(stampWidth, 12u) << "time stamp not in ten columns: " << line;
            line = m.str(1) + line.substr(static_cast<size_t>(m.length(0)));
        }
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

inline bool HasLine(const std::vector<std::string>& lines, const std::string& wanted) {
    for (const auto& l : lines)
        if (l == wanted) return true;
    return false;
}

} // namespace orvex_test
