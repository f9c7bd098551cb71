/*
 * Tests which addresses the launcher hands to the browser and when starting a program counts as
 * failed. A hook stands in for the browser and records each address, so the list shows both what
 * got through and that it arrived unchanged.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ProgramLauncher.h"

TEST(ProgramLauncherTest, OnlyWebAddressesReachTheBrowser) {
    std::vector<std::string> opened;
    ProgramLauncher::SetWebPageHook([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    for (const char* url : {"http://a.example/", "HTTPS://a.example/x?y=1"}) EXPECT_TRUE(ProgramLauncher::OpenWebPage(url));
    for (const char* url : {"file:///etc/passwd", "/usr/bin/xterm", "-help", "http://a.example/ b", "http://a\n",
                            "javascript:x", "", "http://\xC3\xA9.example/"}) {
        EXPECT_FALSE(ProgramLauncher::OpenWebPage(url)) << url;
    }
    // The hook refers to the local vector, so it must be gone before the test returns.
    ProgramLauncher::SetWebPageHook(nullptr);
    EXPECT_EQ(opened, (std::vector<std::string>{"http://a.example/", "HTTPS://a.example/x?y=1"}));
}

TEST(ProgramLauncherTest, AProgramThatIsNotThereDoesNotStart) {
    EXPECT_FALSE(ProgramLauncher::Start("", {}, ""));
    EXPECT_FALSE(ProgramLauncher::Start("./no-such-program", {"x"}, ""));
    EXPECT_FALSE(ProgramLauncher::Start("/bin/true", {}, "/no/such/folder"));
    // The same program starts here, so the failure above came from the missing folder alone.
    EXPECT_TRUE(ProgramLauncher::Start("/bin/true", {}, "/"));
}
