// The small program on the framework run as real processes: a second copy ends at once, the
// program opens its window under Xvfb and ends with 0, a missing font ends it with -4.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>

#include "ShellTestSupport.h"
#include "support/TestEnv.h"

using namespace shell_test;

TEST(ProgramTest, ASecondCopyEndsAtOnceWithZero) {
    CopyStartupFixture();
    Program first({{"SDL_VIDEODRIVER", "dummy"}, {"ORVEX_MINIAPP_FRAMES", "0"}});
    ASSERT_TRUE(first.Started());
    ASSERT_TRUE(first.ReadUntil("first frame", 20000)) << first.AllOutput();

    const auto start = std::chrono::steady_clock::now();
    Program second({{"SDL_VIDEODRIVER", "dummy"}, {"ORVEX_MINIAPP_FRAMES", "1"}});
    ASSERT_TRUE(second.Started());
    EXPECT_EQ(second.Wait(10000), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(second.AllOutput(), ""); // it built nothing: no frame

    // Told to end, the first one closes as if its window were closed: code 0.
    first.Signal(SIGTERM);
    EXPECT_EQ(first.Wait(20000), 0);

    // With the first one gone, a new copy runs.
    Program third({{"SDL_VIDEODRIVER", "dummy"}, {"ORVEX_MINIAPP_FRAMES", "2"}});
    EXPECT_TRUE(third.ReadUntil("first frame", 20000));
    EXPECT_EQ(third.Wait(20000), 0);
}

TEST(ProgramTest, StartsInAnXWindowOf800x600AndEndsWithZero) {
    if (!orvex_test::UseRealDisplay()) GTEST_SKIP() << "no display (run under xvfb-run)";
    CopyStartupFixture();
    std::filesystem::create_directories(ORVEX_SCREENSHOT_DIR);
    const std::string shot = std::string(ORVEX_SCREENSHOT_DIR) + "/shell-startup.bmp";
    Program app({{"SDL_VIDEODRIVER", "x11"}, {"ORVEX_MINIAPP_FRAMES", "10"}, {"ORVEX_MINIAPP_SHOT", shot}});
    ASSERT_TRUE(app.Started());
    std::string line;
    ASSERT_TRUE(app.ReadUntil("first frame", 30000, &line)) << app.AllOutput();
    EXPECT_EQ(line.substr(0, std::strlen("first frame 800x600 window ")), "first frame 800x600 window ");
    EXPECT_NE(line, "first frame 800x600 window 0"); // a real X window
    EXPECT_EQ(app.Wait(30000), 0);
    const std::string log = ReadLog();
    EXPECT_NE(log.find("Exiting with code 0"), std::string::npos) << log;
    EXPECT_EQ(log.find("Could not"), std::string::npos) << log;
    EXPECT_TRUE(std::filesystem::exists(shot));
}

TEST(ProgramTest, AMissingFontFileEndsWithMinusFourAndALogLine) {
    CopyStartupFixture();
    std::filesystem::remove("fonts/DejaVuSans.ttf");
    Program app({{"SDL_VIDEODRIVER", "dummy"}, {"ORVEX_MINIAPP_FRAMES", "1"}});
    ASSERT_TRUE(app.Started());
    EXPECT_EQ(app.Wait(30000), 256 - 4); // -4 as the 8-bit exit status
    EXPECT_EQ(app.AllOutput(), "");
    EXPECT_NE(ReadLog().find("Could not open the default font \"fonts/DejaVuSans.ttf\""), std::string::npos);
}
