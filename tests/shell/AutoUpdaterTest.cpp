#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "core/TextConvert.h"
#include "platform/ProgramLauncher.h"
#include "shell/AutoUpdater.h"
#include "support/TestEnv.h"

namespace {

// Writes an executable script into the test's folder that records its arguments.
void WriteScript(const std::string& name, const std::string& marker) {
    std::ofstream(name) << "#!/bin/sh\necho \"$PWD|$#|$*\" > " << marker << ".tmp && mv " << marker << ".tmp "
                        << marker << "\n";
    chmod(name.c_str(), 0755);
}

// The marker's text once the script wrote it; empty when 5 s passed first.
std::string WaitForMarker(const std::string& marker) {
    const auto start = std::chrono::steady_clock::now();
    while (!std::filesystem::exists(marker) && std::chrono::steady_clock::now() - start < std::chrono::seconds(5))
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::ifstream in(marker);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class AutoUpdaterTest : public ::testing::Test {
protected:
    void SetUp() override {
        ProgramLauncher::SetWebPageHook([this](const std::string& url) {
            opened_.push_back(url);
            return true;
        });
        settings_.updateHost = u"up.example";
        folder_ = TextConvert::FromUtf8(orvex_test::CurrentTestFolder());
    }
    void TearDown() override { ProgramLauncher::SetWebPageHook(nullptr); }

    WebSettings settings_;
    std::u16string folder_;
    std::vector<std::string> opened_;
};

} // namespace

TEST_F(AutoUpdaterTest, TheInformationFileIsNamedAfterTheVersion) {
    EXPECT_EQ(AutoUpdater::InfoFileName(u"1.2.3"), u"updater123.ini");
    EXPECT_EQ(AutoUpdater::InfoFileName(u""), u"updater.ini");
}

TEST_F(AutoUpdaterTest, OnlyWebPagesOnTheUpdateHostCount) {
    AutoUpdater updater(settings_);
    const char16_t* yes[] = {u"http://up.example/get", u"https://UP.example:8443/x?y=1", u"  http://up.example  ",
                             u"HTTP://up.example", u"http://up.example?x", u"http://up.example#top"};
    const char16_t* no[] = {u"ftp://up.example/x",       u"file:///etc/passwd",
                            u"http://evil.example/",     u"http://up.example.evil.example/",
                            u"http://up.example@evil/",  u"http://up.example:80@evil/",
                            u"javascript:alert(1)",      u"http://up.example/a b",
                            u"/usr/bin/xterm",           u"up.example/get",
                            u"http://up.example:x/",     u"http://up.example:/",
                            u"http://up.example/\r\nx", u"http://up.\u00e9xample/",
                            u""};
    for (const char16_t* link : yes) EXPECT_TRUE(updater.IsUpdatePage(link)) << TextConvert::ToUtf8(link);
    for (const char16_t* link : no) EXPECT_FALSE(updater.IsUpdatePage(link)) << TextConvert::ToUtf8(link);
    settings_.updateHost.clear();
    EXPECT_FALSE(AutoUpdater(settings_).IsUpdatePage(u"http://up.example/get"));
}

TEST_F(AutoUpdaterTest, WithoutAnUpdaterTheUpdateOpensItsPageAndTheGameGoesOn) {
    AutoUpdater updater(settings_);
    bool quit = false;
    EXPECT_FALSE(updater.UpdaterExists(folder_));
    EXPECT_FALSE(updater.StartUpdate(folder_, u"http://up.example/get", u"2.0.1", [&] { quit = true; }));
    EXPECT_FALSE(quit);
    EXPECT_EQ(opened_, std::vector<std::string>{"http://up.example/get"});
    // A link elsewhere is never opened.
    EXPECT_FALSE(updater.StartUpdate(folder_, u"http://evil.example/get.exe", u"2.0.1", [&] { quit = true; }));
    EXPECT_FALSE(updater.StartUpdate(folder_, u"file:///bin/sh", u"2.0.1", [&] { quit = true; }));
    EXPECT_FALSE(quit);
    EXPECT_EQ(opened_.size(), 1u);
}

TEST_F(AutoUpdaterTest, TheConfiguredUpdaterTakesOverAfterTheQuitFlag) {
    WriteScript("updater.sh", "started.txt");
    settings_.updaterProgram = u"updater.sh";
    AutoUpdater updater(settings_);
    bool quit = false;
    EXPECT_TRUE(updater.UpdaterExists(folder_));
    EXPECT_TRUE(updater.StartUpdate(folder_, u"http://up.example/get", u"2.0.1", [&] {
        quit = true;
        EXPECT_FALSE(std::filesystem::exists("started.txt")); // set before the updater is tried
    }));
    EXPECT_TRUE(quit);
    // In the program's folder, with the information file as its one argument; not the link.
    EXPECT_EQ(WaitForMarker("started.txt"), orvex_test::CurrentTestFolder() + "|1|updater201.ini\n");
    EXPECT_TRUE(opened_.empty());
}

TEST_F(AutoUpdaterTest, AnUpdaterThatDoesNotStartFallsBackToThePage) {
    std::ofstream("broken") << "not a program\n";
    chmod("broken", 0755);
    settings_.updaterProgram = u"broken";
    AutoUpdater updater(settings_);
    bool quit = false;
    EXPECT_FALSE(updater.StartUpdate(folder_, u"http://up.example/get", u"2.0", [&] { quit = true; }));
    EXPECT_TRUE(quit); // as the menu does: the flag was set before the updater was tried
    EXPECT_EQ(opened_, std::vector<std::string>{"http://up.example/get"});
}

TEST_F(AutoUpdaterTest, OnlyPlainExecutableFilesOfTheFolderAreStarted) {
    WriteScript("updater.sh", "started.txt");
    std::ofstream("plain.sh") << "#!/bin/sh\ntouch started.txt\n"; // not executable
    std::filesystem::create_directory("sub");
    WriteScript("sub/inner.sh", "started.txt");
    for (const char16_t* name : {u"", u"plain.sh", u"sub", u"sub/inner.sh", u"../updater.sh", u"/bin/sh",
                                 u".hidden", u"missing"}) {
        settings_.updaterProgram = name;
        AutoUpdater updater(settings_);
        EXPECT_FALSE(updater.UpdaterExists(folder_)) << TextConvert::ToUtf8(name);
        EXPECT_FALSE(updater.HandleUpdateNew(folder_, u"updater1.ini")) << TextConvert::ToUtf8(name);
    }
    EXPECT_FALSE(std::filesystem::exists("started.txt"));
}

TEST_F(AutoUpdaterTest, TheServiceProgramStartsWithoutArguments) {
    WriteScript("service.sh", "service.txt");
    settings_.updaterService = u"service.sh";
    AutoUpdater updater(settings_);
    EXPECT_TRUE(updater.HandleUpdate(folder_));
    EXPECT_EQ(WaitForMarker("service.txt"), orvex_test::CurrentTestFolder() + "|0|\n");
}
