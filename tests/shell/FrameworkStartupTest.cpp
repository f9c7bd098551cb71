// The framework's start-up, shut-down and exit checks in this process, on the dummy drivers,
// from the start-up fixture (tests/data/shell).
#include <gtest/gtest.h>

#include <SDL/SDL_ttf.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ShellTestSupport.h"
#include "core/Channel.h"
#include "core/ConfigFile.h"
#include "core/ConfigFileGame.h"
#include "core/Debug.h"
#include "core/TextConvert.h"
#include "core/Thread.h"
#include "graphics/Canvas.h"
#include "graphics/Font.h"
#include "platform/FlashKit.h"
#include "platform/MessageBox.h"
#include "platform/PlatformPaths.h"
#include "shell/Framework.h"
#include "sprites/AnimationManager.h"
#include "sprites/WideScreenMode.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestEnv.h"

using namespace shell_test;

namespace {

// Lets a test make the TrueType step fail and see which arguments reach ParseOPParams. The
// overrides cannot take part while the base constructor runs, so they serve only the steps that
// come later, in OnInit.
class StartupFramework : public Framework {
public:
    bool trueTypeFails = false;
    std::vector<int> opIndexes;

    bool StartTrueType() override { return trueTypeFails ? false : Framework::StartTrueType(); }
    // The base version is not called; the index is only noted.
    void ParseOPParams(int index) override { opIndexes.push_back(index); }
};

// Gives each test a fresh copy of the start-up files and a bare command line, and collects message
// boxes instead of showing them. Much of what it sets is static and outlives any one framework, so
// TearDown has to put it back.
class StartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        ConfigFile::TurnEncryption(true);
        CopyStartupFixture();
        // A saved game on the command line makes the program's folder the working one.
        PlatformPaths::SetProgramFolderForTest(orvex_test::CurrentTestFolder());
        // Must come before a framework is built, because the constructor already reads the command
        // line. Without it the test runner's own arguments would be parsed.
        Framework::SetCommandLineForTest({u"orvex"});
        WideScreenMode::Reset();
        // The hook keeps a pointer to this fixture, so TearDown must restore the previous one
        // before the fixture is destroyed. Each box is stored as "title: text", the form the tests
        // compare.
        previousHook = MessageBox::SetHook([this](const std::u16string& title, const std::u16string& text) {
            boxes.push_back(title + u": " + text);
        });
    }
    void TearDown() override {
        MessageBox::SetHook(previousHook);
        Framework::SetCommandLineForTest({});
        PlatformPaths::SetProgramFolderForTest("");
        WideScreenMode::Reset();
        // Both are static: a code left by a failing start would otherwise greet the next test's
        // framework.
        Application::quit = false;
        Application::quitCode = 0;
    }
    static void Write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }
    static std::string LogText() {
        std::stringstream all;
        for (const std::string& p : {std::string("debug.txt"), PlatformPaths::UserDataFolder() + "debug.txt"}) {
            std::ifstream in(p);
            all << in.rdbuf();
        }
        return all.str();
    }

    FakePads pads;
    std::vector<std::u16string> boxes;
    MessageBox::Hook previousHook;
};

} // namespace

TEST_F(StartupTest, OpensTheWindowAudioAndFontsFromTheFixture) {
    {
        // The inner block ends the framework's life early, so the checks after it see what the
        // destructor has released.
        StartupFramework app;
        ASSERT_TRUE(app.OnInit(0, nullptr));
        AnimationManager* screen = app.GetMainAnimationManager();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(SDL_GetVideoSurface()->w, 800);
        EXPECT_EQ(SDL_GetVideoSurface()->h, 600);
        EXPECT_FALSE(screen->IsFullScreen()); // the fixture asks for a window
        EXPECT_FALSE(screen->MasterInput());  // input starts off
        // Surfaces made without a format of their own take the screen's, so this pointer is good
        // only as long as the screen is.
        EXPECT_EQ(Canvas::GetDefaultPixelFormat(), app.GetSWPixelFormat());
        EXPECT_EQ(Channel::ChannelCount(), 8);
        ASSERT_NE(app.GetDefaultFont(), nullptr);
        EXPECT_TRUE(app.GetDefaultFont()->IsOpen());
        EXPECT_TRUE(app.GetSmallFont()->IsOpen());
        EXPECT_EQ(app.GetDefaultFontName(), u"fonts/DejaVuSans.ttf");
        EXPECT_EQ(app.GetDefaultSmallFontSize(), 12);
        ASSERT_NE(ConfigFile::GetRegisteredFont(u"Title"), nullptr);
        EXPECT_TRUE(ConfigFile::GetRegisteredFont(u"Title")->IsOpen());
        EXPECT_EQ(Debug::GetProductDistributor(), u"orvex");
        EXPECT_TRUE(app.IsFlashAvailable()); // the default movie kit
        EXPECT_TRUE(FlashKit::IsLoaded());
        // SDL_QUERY reads the state without changing it; 0 means that the system pointer is
        // hidden.
        EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), 0);
        // Every step of the start has its time.
        std::vector<std::string> names;
        for (const auto& step : app.GetStartupSteps()) names.push_back(step.name);
        // The whole list is compared, order included, so a step added, renamed or moved in the
        // start has to be changed here as well.
        EXPECT_EQ(names, (std::vector<std::string>{"command line", "game.cfg", "cfg/vendor.cfg", "image index",
                                                   "registry and random", "globals", "log and pads", "movie kit",
                                                   "video mode and screen manager", "audio", "TrueType", "fonts"}));
        app.OnExit();
    }
    // The destructor released the fonts, the channels, SDL and the movie kit; new surfaces no
    // longer take the format of the screen SDL freed.
    EXPECT_EQ(Canvas::GetDefaultPixelFormat(), nullptr);
    EXPECT_EQ(ConfigFile::GetRegisteredFont(u"Title"), nullptr);
    EXPECT_FALSE(FlashKit::IsLoaded());
    EXPECT_EQ(Channel::ChannelCount(), 0);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(StartupTest, WithTheUpdateCheckAllowedTheScreenOpensInAWindow) {
    struct Row {
        const char* settings;
        bool fullScreen;
    };
    // The first two rows differ only in the update setting: with the check allowed, fullscreen=1
    // is overruled and a window opens. The third shows that turning the check off does not force
    // full screen.
    for (const Row& row : {Row{"fullscreen=1\nallowwebupdater=1\n", false}, Row{"fullscreen=1\nallowwebupdater=0\n", true},
                           Row{"fullscreen=0\nallowwebupdater=0\n", false}}) {
        // Written before the framework is built, since its constructor reads the settings.
        Write("game.cfg", std::string("[game]\n") + row.settings);
        StartupFramework app;
        ASSERT_TRUE(app.OnInit(0, nullptr));
        EXPECT_EQ(app.GetMainAnimationManager()->IsFullScreen(), row.fullScreen) << row.settings;
        app.OnExit();
        WideScreenMode::Reset();
    }
}

TEST_F(StartupTest, TheUpdateCheckGoesOutWhenAllowedAndTheDistributorMayConnect) {
    // With a proxy set, the request could go there instead of to the loopback server, and the
    // first row would wait in vain.
    for (const char* name : {"http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY"}) unsetenv(name);
    struct Row {
        const char* allow;
        const char* canConnect;
        bool sent;
    };
    // Both settings have to agree: the last two rows turn off one each, and either is enough to
    // stop the request.
    for (const Row& row : {Row{"1", "1", true}, Row{"1", "0", false}, Row{"0", "1", false}}) {
        orvex_test::LoopbackHttpServer server(orvex_test::LoopbackHttpServer::Behaviour::Answer,
                                              orvex_test::LoopbackHttpServer::Response("UPQ*news*Hi*"));
        // Each round has its own server, so the port is taken from it and the file is written
        // anew.
        Write("game.cfg", std::string("[game]\nallowwebupdater=") + row.allow +
                              "\nupdatehost=127.0.0.1\nupdateport=" + std::to_string(server.Port()) + "\n");
        Write("cfg/vendor.cfg", std::string("[vendor]\nname=orvex\ncanConnect=") + row.canConnect + "\n");
        // The scrambled companion of the last round would be read in its place.
        std::filesystem::remove("cfg/vendor.cfge");
        std::filesystem::remove(PlatformPaths::UserDataFolder() + "cfg/vendor.cfge");
        StartupFramework app;
        ASSERT_TRUE(app.OnInit(0, nullptr));
        // For the rows where nothing is sent, the absent updater is the proof; there is no wait
        // for a request that should not come.
        EXPECT_EQ(app.GetWebUpdater() != nullptr, row.sent);
        if (row.sent) {
            // The request runs on its own thread and may not have arrived when OnInit returns.
            EXPECT_TRUE(server.WaitForRequests(1, 5000));
            // rfind with position 0 can match only at the very start, so this is a prefix check
            // that leaves the version and the rest open.
            EXPECT_EQ(server.Requests()[0].rfind("GET /upq?ver=", 0), 0u);
        }
        app.OnExit();
        WideScreenMode::Reset();
    }
}

TEST_F(StartupTest, AudioChannelsAndBufferSize) {
    struct Row {
        const char* settings;
        int channels;
        int buffer;
    };
    // Channel counts of 0 and -3 both fall back to 16, while 24 is taken as it stands. A missing
    // buffer size gives 1024, and a 0 in the file is raised to 256.
    for (const Row& row : {Row{"audiochannels=0\n", 16, 1024}, Row{"audiochannels=24\naudiobuffersize=512\n", 24, 512},
                           Row{"audiochannels=-3\naudiobuffersize=0\n", 16, 256}}) { // the file's value is clamped
        Write("game.cfg", std::string("[game]\nfullscreen=0\n") + row.settings);
        StartupFramework app;
        // Asked before OnInit on purpose: the size is known as soon as the framework is built.
        EXPECT_EQ(app.GetAudioBufferSize(), row.buffer) << row.settings;
        ASSERT_TRUE(app.OnInit(0, nullptr));
        EXPECT_EQ(Channel::ChannelCount(), row.channels) << row.settings;
        app.OnExit();
    }
    // A size set in the program that is 0 or less never reaches the mixer.
    StartupFramework app;
    for (int size : {0, -1}) {
        // This bypasses the clamping done on reading, so the getter has its own guard: 0 and -1
        // give 4096 here, not the 256 that a 0 in the file leads to.
        app.GetGameConfig()->_audioBufferSize = size;
        EXPECT_EQ(app.GetAudioBufferSize(), 4096);
    }
}

TEST_F(StartupTest, AMissingDistributorIdEndsWithMinusSixAndItsMessage) {
    // The file is there and can be read; an empty name is enough to count as a missing
    // distributor.
    Write("cfg/vendor.cfg", "[vendor]\nname=\n");
    {
        StartupFramework app;
        // Two numbers come out of one failure: Execute returns -4 for a start that did not
        // succeed, while the quit code holds the cause, -6. ExitChecks picks its message by the
        // quit code.
        EXPECT_EQ(Application::Execute(0, nullptr), -4);
        EXPECT_EQ(Application::GetQuitCode(), -6);
        EXPECT_EQ(app.GetMainAnimationManager(), nullptr); // nothing after the check was built
    }
    // Static, and called after the framework is gone, so the message cannot depend on a live
    // object.
    Framework::ExitChecks();
    Debug::ResetForTest();
    EXPECT_EQ(boxes, (std::vector<std::u16string>{u"Application: Vendor.cfge could not be found."}));
}

TEST_F(StartupTest, AVideoThatCannotStartEndsWithMinusOneAndItsMessageAndIsNeverTouched) {
    std::filesystem::copy_file(orvex_test::DataPath("graphics/grid4x2.png"), "icon.png");
    const char* old = std::getenv("SDL_VIDEODRIVER");
    // Copied at once, because the setenv below may invalidate the pointer that getenv returned.
    const std::string driver = old ? old : "";
    setenv("SDL_VIDEODRIVER", "bogus", 1);
    {
        StartupFramework app;
        // Already set before Execute, which shows that the video is started in the constructor. A
        // caller can therefore hold a framework whose video never came up.
        EXPECT_EQ(Application::GetQuitCode(), -1);
        // The game names its window and gives it an icon while it is built.
        app.SetTitle(u"Orvex", u"icon.png");
        // Here the result is -1 as well, not the -4 of the other failing starts.
        EXPECT_EQ(Application::Execute(0, nullptr), -1);
        EXPECT_EQ(app.GetMainAnimationManager(), nullptr);
    }
    setenv("SDL_VIDEODRIVER", driver.c_str(), 1);
    Framework::ExitChecks();
    Debug::ResetForTest();
    EXPECT_EQ(boxes, (std::vector<std::u16string>{u"Application: SDL initialization failed."}));
}

TEST_F(StartupTest, TrueTypeFailingEndsWithMinusFourAndNoMessage) {
    {
        StartupFramework app;
        app.trueTypeFails = true;
        EXPECT_EQ(Application::Execute(0, nullptr), -4);
        // Unlike the distributor failure, this one leaves the quit code at 0, so ExitChecks has
        // nothing to show and the log line is the only trace.
        EXPECT_EQ(Application::GetQuitCode(), 0);
    }
    Framework::ExitChecks();
    Debug::ResetForTest();
    EXPECT_TRUE(boxes.empty());
    EXPECT_NE(LogText().find("Could not initialize TTF system"), std::string::npos);
}

TEST_F(StartupTest, AMissingDefaultFontEndsTheStartWithALogLine) {
    // The default font is required: without it the whole start fails, although TrueType itself
    // came up.
    std::filesystem::remove("fonts/DejaVuSans.ttf");
    {
        StartupFramework app;
        EXPECT_EQ(Application::Execute(0, nullptr), -4);
    }
    Framework::ExitChecks();
    EXPECT_TRUE(boxes.empty());
    EXPECT_NE(LogText().find("Could not open the default font \"fonts/DejaVuSans.ttf\""), std::string::npos);
    Debug::ResetForTest();
}

TEST_F(StartupTest, TheCommandLineKeepsTenArgumentsAndFindsTheSwitches) {
    std::vector<std::u16string> args = {u"orvex", u"-MCL", u"-op", u"a.sav", u"b.sav"};
    // Five arguments plus eight make thirteen, of which ten are kept. Indexes 5 to 9 hold x0 to
    // x4, so the last one kept is x4.
    for (int i = 0; i < 8; ++i) args.push_back(u"x" + std::u16string(1, static_cast<char16_t>(u'0' + i)));
    Framework::SetCommandLineForTest(args);
    StartupFramework app;
    EXPECT_EQ(Framework::_cmdLineNumArgs, 10);
    EXPECT_EQ(Framework::_cmdLineArgList[9], u"x4");
    // Checked before OnInit: the constructor has already sorted the arguments.
    EXPECT_TRUE(app.WasLaunchedFromSaveGame());
    // "-op" takes the argument after it; the next one is the saved game, made absolute.
    EXPECT_EQ(Framework::_saveGameToLaunch,
              TextConvert::FromUtf8(orvex_test::CurrentTestFolder()) + u"/b.sav");
    ASSERT_TRUE(app.OnInit(0, nullptr));
    EXPECT_TRUE(app.LaunchedFromMediaCenter());
    // "-op" stands at index 2, and the index handed over is that of its value, a.sav, at 3.
    EXPECT_EQ(app.opIndexes, std::vector<int>{3});
    app.OnExit();
}

TEST_F(StartupTest, LongOptionsAndSwitchesAreNoSavedGame) {
    // "only" looks like a file name but belongs to "-op", and the rest start with a hyphen, so no
    // candidate for a saved game is left.
    Framework::SetCommandLineForTest({u"orvex", u"--gtest_filter=x", u"-mcl", u"-op", u"only"});
    // A static that an earlier test in the same process may have filled, so it is emptied before
    // the constructor parses.
    Framework::_saveGameToLaunch.clear();
    StartupFramework app;
    EXPECT_FALSE(app.WasLaunchedFromSaveGame());
    EXPECT_TRUE(Framework::_saveGameToLaunch.empty());
}

TEST_F(StartupTest, ExitChecksShowTheTextOfANegativeQuitCode) {
    struct Row {
        int code;
        const char16_t* text; // null: no message at all
    };
    // Zero and positive codes show nothing. Each negative code listed brings up a box, even where
    // the text is empty: -7 gives "Application: " and no more, which is not the same as the null
    // of the first two rows.
    const Row rows[] = {{0, nullptr},
                        {3, nullptr},
                        {-1, u"SDL initialization failed."},
                        {-2, u"Only one copy of the game can run."},
                        {-3, u"Internal error."},
                        {-4, u"Initialization failed."},
                        {-5, u"Internal error."},
                        {-6, u"Vendor.cfge could not be found."},
                        {-7, u""},
                        {-8, u""},
                        {-9, u""},
                        {-10, u"Internal error."},
                        {-11, u""},
                        {-12, u""},
                        {-250, u""}};
    for (const Row& row : rows) {
        // The rounds share one list, so boxes from the round before must go first.
        boxes.clear();
        Application::quitCode = row.code;
        Framework::ExitChecks();
        Debug::ResetForTest();
        if (!row.text) {
            EXPECT_TRUE(boxes.empty()) << row.code;
        } else {
            EXPECT_EQ(boxes, std::vector<std::u16string>{u"Application: " + std::u16string(row.text)}) << row.code;
        }
    }
}

TEST_F(StartupTest, ExitLineShowsTheStatusTheShellSees) {
    {
        StartupFramework app;
        ASSERT_TRUE(app.OnInit(0, nullptr));
        Application::quitCode = -6;
        app.OnExit();
    }
    // A process passes only the low eight bits of its code to the shell, so -6 becomes 256 - 6 =
    // 250. The line shows both numbers.
    EXPECT_NE(LogText().find("Exiting (Possibly Abnormally) with code -6 (exit status 250)"), std::string::npos);
    Debug::ResetForTest();
}

namespace {

// A web request that ignores being told to stop until the test lets it go.
class StuckRequest : public Thread {
public:
    // Atomic, because the test's thread sets it while the request's thread polls it.
    std::atomic<bool> letGo{false};
    // A plain bool, so it has to be set before Start, while no other thread reads it.
    bool honoursCancel = false;
    // The thread runs OnExecute on members of this class, so it has to be stopped here; by the
    // time the base destructor ran they would be gone. letGo comes first so that the loop can end
    // by itself.
    ~StuckRequest() override {
        letGo = true;
        Kill();
    }
    // Polls once a millisecond. A cancel shows as IsRunning turning false, but it ends the loop
    // only when honoursCancel is set; otherwise only letGo does.
    int OnExecute() override {
        while (!letGo && !(honoursCancel && !IsRunning())) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return 0;
    }
};

} // namespace

TEST_F(StartupTest, ShutDownNeverWaitsLongerThanItsBoundForAWebRequest) {
    // The raw pointer is kept because the framework gives up ownership of a request that does not
    // stop. Deleting an object whose thread still runs would pull its members from under it.
    auto* stuck = new StuckRequest;
    stuck->Start();
    const auto start = std::chrono::steady_clock::now();
    {
        StartupFramework app;
        app.SetWebRequestWaitForTest(40);
        app.SetWebRequest(std::unique_ptr<Thread>(stuck));
    }
    // Taken after the block, so it covers the destructor, where the waiting happens. The extra
    // 1000 ms in the limit leaves room for a slow machine.
    const auto waited = std::chrono::steady_clock::now() - start;
    // The bound plus the grace of the cancel, not the request's own time.
    EXPECT_LT(waited, std::chrono::milliseconds(40 + Framework::kWebRequestCancelMs + 1000));
    delete stuck; // left behind by the framework; ours to end now
}

TEST_F(StartupTest, ACancelledRequestThatEndsIsDeleted) {
    auto* request = new StuckRequest;
    request->honoursCancel = true;
    request->Start();
    StartupFramework app;
    app.SetWebRequestWaitForTest(10);
    app.SetWebRequest(std::unique_ptr<Thread>(request));
    ASSERT_EQ(app.GetWebRequest(), request);
    // The old request heeds the cancel, so it is deleted in this call, and the pointer named
    // request must not be used afterwards.
    app.CreateNewWebUpdater(0, u"", u""); // drops the running one, cancelled
    EXPECT_NE(app.GetWebUpdater(), nullptr); // the new request took its place
    app.DeleteWebUpdater();
    EXPECT_EQ(app.GetWebRequest(), nullptr);
}
