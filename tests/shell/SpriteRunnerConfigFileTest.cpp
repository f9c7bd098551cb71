// The splash animation's file: the sprite entries it keeps and how many it reads at most.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "core/Debug.h"
#include "core/FileLimits.h"
#include "shell/SpriteRunnerConfigFile.h"

namespace {

std::string Log()
{
    Debug::DebugFlush();
    std::ifstream in("debug.txt");
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A count of two thousand million entries read one by one took half a minute and 400 MB; the
// entries there are read, the rest of the count is cut with a log line.
TEST(SpriteRunnerConfigFileTest, AHugeEntryCountIsCutWithALogLine)
{
    Debug::ResetForTest();
    std::ofstream("splash.cfg") << "[main]\nbackground=b.bmp\n[animations]\nnum=2000000000\n"
                                   "anim0img=a.bmp\nanim1img=\nanim2img=c.bmp\nanim999img=d.bmp\nanim1000img=e.bmp\n";
    SpriteRunnerConfigFile file(u"splash.cfg");
    // Entries 0 to 999 are read; entry 1, with an empty picture, is dropped.
    ASSERT_EQ(file.GetAnimations().size(), 999u);
    EXPECT_EQ(file.GetAnimations().back()->img, u"d.bmp");
    EXPECT_EQ(file._num, FileLimits::kMaxCount);
    EXPECT_NE(Log().find("asks for 2000000000 [animations] num; 1000 is taken"), std::string::npos);
    Debug::ResetForTest();
}

TEST(SpriteRunnerConfigFileTest, EntriesUpToTheCountAreKeptWithoutALogLine)
{
    Debug::ResetForTest();
    std::ofstream("splash.cfg") << "[main]\nbackground=b.bmp\n[animations]\nnum=2\nanim0img=a.bmp\nanim1img=c.bmp\n"
                                   "anim2img=beyond.bmp\n";
    SpriteRunnerConfigFile file(u"splash.cfg");
    ASSERT_EQ(file.GetAnimations().size(), 2u);
    EXPECT_EQ(file.GetAnimations()[1]->img, u"c.bmp");
    EXPECT_EQ(Log().find("cut to"), std::string::npos);
    Debug::ResetForTest();
}

} // namespace
