/*
 * Writes through a LogFile, lets it go out of scope, then reads debug.txt back to check the size
 * cap and the layout of lines below it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/LogFile.h"

namespace {

std::string Read(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A run that logs in a loop: the file stops near its cap with one line that says the rest was
// dropped, and nothing after it, lines or error blocks.
TEST(LogFileTest, ALoggingLoopStopsAtTheCapWithOneLineSayingSo) {
    const std::u16string line(1000, u'x');
    {
        LogFile log(u"debug.txt");
        // Twice the number of lines that would fit, so the cap is passed about halfway and the
        // remaining calls test that nothing more is written.
        const size_t lines = LogFile::kMaxBytes / line.size() * 2;
        for (size_t i = 0; i < lines; ++i) log.OutLine(line);
        EXPECT_TRUE(log.Full());
        log.OutLine(u"after the cap");
        log.ErrLine(-1, u"an error after the cap");
    }
    const std::string text = Read("debug.txt");
    // The 200 bytes leave room for the closing notice; the lower bound shows that logging did not
    // stop more than about two lines early.
    EXPECT_LE(text.size(), LogFile::kMaxBytes + 200);
    EXPECT_GT(text.size(), LogFile::kMaxBytes - 2000);
    const std::string dropped = "The log reached its size limit; the rest of this run's lines were dropped.\n";
    ASSERT_GE(text.size(), dropped.size());
    EXPECT_EQ(text.substr(text.size() - dropped.size()), dropped);
    // The first match is also the one at the very end, so the notice occurs once.
    EXPECT_EQ(text.find(dropped), text.size() - dropped.size()) << "said once";
    EXPECT_EQ(text.find("after the cap"), std::string::npos);
}

TEST(LogFileTest, BelowTheCapEveryLineIsKept) {
    {
        LogFile log(u"debug.txt");
        log.OutLine(u"first");
        log.ErrLine(-1, u"second");
        EXPECT_FALSE(log.Full());
    }
    const std::string text = Read("debug.txt");
    EXPECT_NE(text.find(": first\n"), std::string::npos);
    // An error's text is followed by a marker on a line of its own.
    EXPECT_NE(text.find("second\n***ERROR******\n"), std::string::npos);
    EXPECT_EQ(text.find("size limit"), std::string::npos);
}

} // namespace
