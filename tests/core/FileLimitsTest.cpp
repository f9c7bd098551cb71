// The one bound on counts and extents that files ask for: the largest within it passes without a
// word, anything beyond is held to it with a log line naming the file and what it asked for.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "core/Debug.h"
#include "core/FileLimits.h"

namespace {

std::string Log() {
    Debug::DebugFlush();
    std::ifstream in("debug.txt");
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(FileLimitsTest, CountsAndExtentsAreHeldToTheBoundWithALogLine) {
    struct Case {
        bool count; // else an extent
        int64_t asked;
        int taken;
        bool logged;
    };
    const Case cases[] = {
        {true, 0, 0, false},
        {true, FileLimits::kMaxCount, FileLimits::kMaxCount, false},
        {true, FileLimits::kMaxCount + 1, FileLimits::kMaxCount, true},
        {true, INT_MAX, FileLimits::kMaxCount, true},
        {true, INT64_MAX, FileLimits::kMaxCount, true},
        {true, -5, 0, false}, // no count: none
        {false, FileLimits::kMaxExtent, FileLimits::kMaxExtent, false},
        {false, -FileLimits::kMaxExtent, -FileLimits::kMaxExtent, false},
        {false, FileLimits::kMaxExtent + 1, FileLimits::kMaxExtent, true},
        {false, INT_MIN, -FileLimits::kMaxExtent, true},
    };
    for (const Case& c : cases) {
        Debug::ResetForTest();
        std::remove("debug.txt");
        const int taken = c.count ? FileLimits::Count(c.asked, u"cfg/x.cfg", u"[s] k")
                                  : FileLimits::Extent(c.asked, u"cfg/x.cfg", u"[s] k");
        EXPECT_EQ(taken, c.taken) << c.asked;
        const std::string line = "cfg/x.cfg asks for " + std::to_string(c.asked) + " [s] k; " +
                                 std::to_string(c.taken) + " is taken";
        EXPECT_EQ(Log().find(line) != std::string::npos, c.logged) << c.asked << "\n" << Log();
    }
    Debug::ResetForTest();
}

} // namespace
