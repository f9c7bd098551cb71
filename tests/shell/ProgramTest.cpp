// The small program on the framework run as real processes: a second copy ends at once, the
// program opens its window under Xvfb and ends with 0, a missing font ends it with -4.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ShellTestSupport.h"
#include "support/TestEnv.h"

extern char** environ;

using namespace shell_test;

namespace {

// One run of the program in the current folder, its standard output on a pipe.
class Program {
public:
    explicit Program(const std::map<std::string, std::string>& env) {
        std::map<std::string, std::string> all;
        for (char** e = environ; *e; ++e) {
            const std::string kv = *e;
            const size_t eq = kv.find('=');
            if (eq != std::string::npos) all[kv.substr(0, eq)] = kv.substr(eq + 1);
        }
        all["SDL_AUDIODRIVER"] = "dummy";
        for (const auto& kv : env) all[kv.first] = kv.second;
        std::vector<std::string> flat;
        for (const auto& kv : all) flat.push_back(kv.first + "=" + kv.second);
        std::vector<char*> envp;
        for (std::string& s : flat) envp.push_back(s.data());
        envp.push_back(nullptr);

        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        std::string exe = ORVEX_MINIAPP;
        char* argv[] = {exe.data(), nullptr};
        if (posix_spawn(&_pid, exe.c_str(), &actions, nullptr, argv, envp.data()) != 0) _pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        _out = fds[0];
    }
    ~Program() {
        if (_pid > 0 && !_waited) {
            kill(_pid, SIGKILL);
            Wait(5000);
        }
        if (_out >= 0) close(_out);
    }
    bool Started() const { return _pid > 0; }

    // Reads until a line starting with the text arrives (true) or the time is up or the output ends.
    bool ReadUntil(const std::string& start, int ms, std::string* line = nullptr) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        for (;;) {
            size_t nl;
            while ((nl = _buffer.find('\n')) != std::string::npos) {
                const std::string l = _buffer.substr(0, nl);
                _buffer.erase(0, nl + 1);
                _lines.push_back(l);
                if (l.compare(0, start.size(), start) == 0) {
                    if (line) *line = l;
                    return true;
                }
            }
            const int left = static_cast<int>(
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count());
            if (left <= 0) return false;
            pollfd p{_out, POLLIN, 0};
            if (poll(&p, 1, left) <= 0) return false;
            char chunk[512];
            const ssize_t n = read(_out, chunk, sizeof chunk);
            if (n <= 0) return false;
            _buffer.append(chunk, static_cast<size_t>(n));
        }
    }
    // The exit status, or -1000 when it did not end in time.
    int Wait(int ms) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        for (;;) {
            int status = 0;
            const pid_t r = waitpid(_pid, &status, WNOHANG);
            if (r == _pid) {
                _waited = true;
                if (WIFEXITED(status)) return WEXITSTATUS(status);
                return WIFSIGNALED(status) ? 1000 + WTERMSIG(status) : -999;
            }
            if (std::chrono::steady_clock::now() > deadline) return -1000;
            usleep(10000);
        }
    }
    void Signal(int sig) { kill(_pid, sig); }
    std::string AllOutput() {
        ReadUntil("\x01never", 200);
        std::string all;
        for (const std::string& l : _lines) all += l + "\n";
        return all + _buffer;
    }

private:
    pid_t _pid = -1;
    int _out = -1;
    bool _waited = false;
    std::string _buffer;
    std::vector<std::string> _lines;
};

std::string ReadLog() {
    std::stringstream all;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(".")) {
        if (entry.path().filename() == "debug.txt") {
            std::ifstream in(entry.path());
            all << in.rdbuf();
        }
    }
    return all.str();
}

} // namespace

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
