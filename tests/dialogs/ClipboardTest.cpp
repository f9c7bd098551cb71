// The clipboard: a buffer of the process on the dummy driver, the X11 CLIPBOARD selection in a
// real window (shared with other programs: copied there by xclip, pasted into an input here,
// and the other way round).
#include "DialogTestSupport.h"


#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

using namespace dialog_test;

namespace {

TEST(ClipboardTest, WithoutADisplayTheProcessKeepsTheText)
{
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
    ASSERT_NE(SDL_SetVideoMode(64, 64, 32, 0), nullptr);
    EXPECT_FALSE(Clipboard::UsesX11());
    EXPECT_TRUE(Clipboard::SetText("user@example.com"));
    EXPECT_EQ(Clipboard::GetText(), "user@example.com");
    EXPECT_TRUE(Clipboard::SetText("\xC5\x81\xC3\xB3""d\xC5\xBA"));
    EXPECT_EQ(Clipboard::GetText(), "\xC5\x81\xC3\xB3""d\xC5\xBA");
    SDL_Event event{};
    event.type = SDL_SYSWMEVENT;
    EXPECT_FALSE(Clipboard::HandleEvent(event));
    SDL_Quit();
}

// A child process of ours; stopped by its id when the test ends.
class Child {
public:
    bool Start(std::vector<std::string> args, int stdoutFd = -1)
    {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (stdoutFd >= 0)
            posix_spawn_file_actions_adddup2(&actions, stdoutFd, 1);
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        const int rc = posix_spawnp(&_pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (rc != 0)
            _pid = -1;
        return _pid > 0;
    }
    // True once the child ended (reaped).
    bool Ended()
    {
        if (_pid <= 0)
            return true;
        int status = 0;
        if (waitpid(_pid, &status, WNOHANG) == _pid) {
            _pid = -1;
            return true;
        }
        return false;
    }
    ~Child()
    {
        if (_pid > 0) {
            kill(_pid, SIGTERM);
            waitpid(_pid, nullptr, 0);
        }
    }

private:
    pid_t _pid = -1;
};

bool HaveXclip() { return std::system("command -v xclip > /dev/null 2>&1") == 0; }

class ClipboardX11Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!orvex_test::UseRealDisplay())
            GTEST_SKIP() << "no display";
        if (!HaveXclip())
            GTEST_SKIP() << "xclip is not installed";
        ASSERT_TRUE(InitRealVideo()) << SDL_GetError();
        ASSERT_NE(SDL_SetVideoMode(320, 200, 32, 0), nullptr) << SDL_GetError();
        started = true;
    }
    void TearDown() override
    {
        if (!started)
            return;
        SDL_Quit();
        // The other tests of this program use the dummy driver.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
    }
    // Hands SDL's events to the clipboard for a while, as the shell's event loop does.
    void Pump(unsigned ms)
    {
        const Uint32 start = SDL_GetTicks();
        while (SDL_GetTicks() - start < ms) {
            SDL_Event event;
            while (SDL_PollEvent(&event))
                Clipboard::HandleEvent(event);
            SDL_Delay(5);
        }
    }
    bool started = false;
};

// One test for both ways: the CLIPBOARD selection is one for the whole display, so two tests
// running side by side would take it from each other.
TEST_F(ClipboardX11Test, TextGoesBothWaysBetweenTheGameAndOtherPrograms)
{
    {
        SCOPED_TRACE("copied elsewhere, pasted into an input");
        ASSERT_TRUE(Clipboard::UsesX11());
        std::ofstream("copied.txt") << "friend@example.org";
        Child xclip;
        ASSERT_TRUE(xclip.Start({"xclip", "-quiet", "-selection", "clipboard", "-i", "copied.txt"}));
        // xclip takes the selection a moment after it starts.
        std::string text;
        for (int i = 0; i < 200 && text != "friend@example.org"; ++i) {
            text = Clipboard::GetText();
            if (text != "friend@example.org")
                SDL_Delay(10);
        }
        ASSERT_EQ(text, "friend@example.org");

        Cast cast(nullptr, nullptr);
        auto* dialog = new CastMemberDialog(&cast, 5, nullptr, nullptr);
        Font font(FontPath(), 14);
        DialogItem* input = dialog->AddTextInput(u"", 10, 10, 300, 24, 6, &font, Color(), Color(), 40, false, 0);
        ASSERT_NE(input, nullptr);
        dialog->Show(0, 0, 0, 0, false);
        EXPECT_TRUE(dialog->KeyDown(SDLK_v, KMOD_LCTRL, 22, false));
        EXPECT_EQ(input->GetText(), u"friend@example.org");
        cast.DestroyCastMembers(nullptr);
    }
    {
        SCOPED_TRACE("copied from the game, pasted elsewhere");
        ASSERT_TRUE(Clipboard::SetText("player@example.net"));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        Child xclip;
        ASSERT_TRUE(xclip.Start({"xclip", "-selection", "clipboard", "-o"}, fds[1]));
        close(fds[1]);
        fcntl(fds[0], F_SETFL, O_NONBLOCK);
        std::string out;
        for (int i = 0; i < 300 && !xclip.Ended(); ++i)
            Pump(10);
        char buffer[256];
        ssize_t n;
        while ((n = read(fds[0], buffer, sizeof buffer)) > 0)
            out.append(buffer, static_cast<size_t>(n));
        close(fds[0]);
        EXPECT_EQ(out, "player@example.net");
    }
}

} // namespace
