/*
 * Gives the shell tests fake game pads, hand-made SDL events and a child program to talk to.
 * Program starts the executable with its input and output on pipes; a test then alternates Send
 * and ReadUntil, and ends with Wait or lets the destructor kill it. The fixture and log helpers
 * work on the current directory, so that must be the test's own folder before they are called.
 */
#include "ShellTestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/TestEnv.h"

extern char** environ;

namespace shell_test {

// The reader captures this object and looks at its arrays on every read, so a test can change a
// pad's state at any time. The button masks are static and are cleared here so that no earlier
// test's mappings carry over.
FakePads::FakePads() {
    GamePadDevice::SetReaderForTest([this](int pad, PadState* out) {
        if (pad < 0 || pad > 3 || !connected[pad]) return GamePadDevice::kNotConnected;
        *out = states[pad];
        return GamePadDevice::kSuccess;
    });
    JoystickXInput::_updateMappings = true;
    for (auto& pad : JoystickXInput::_btnUnMap)
        for (bool& off : pad) off = false;
}

// The installed reader holds this object's address, so it must be removed before the object goes.
FakePads::~FakePads() {
    GamePadDevice::Unload();
    GamePadDevice::SetReaderForTest(nullptr);
    JoystickXInput::_updateMappings = true;
    for (auto& pad : JoystickXInput::_btnUnMap)
        for (bool& off : pad) off = false;
}

void CopyStartupFixture() {
    namespace fs = std::filesystem;
    fs::copy(orvex_test::DataPath("shell"), ".", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::create_directories("fonts");
    fs::copy_file(orvex_test::DataPath("fonts/DejaVuSans.ttf"), "fonts/DejaVuSans.ttf",
                  fs::copy_options::overwrite_existing);
}

namespace {
void Push(SDL_Event& e) { SDL_PushEvent(&e); }
} // namespace

// Fields not set here stay zero, including the relative motion. Coordinates are cast to 16
// unsigned bits, so -1 would arrive as 65535.
void PushMouseMotion(int x, int y, Uint8 buttons) {
    SDL_Event e;
    SDL_memset(&e, 0, sizeof e);
    e.type = SDL_MOUSEMOTION;
    e.motion.x = static_cast<Uint16>(x);
    e.motion.y = static_cast<Uint16>(y);
    e.motion.state = buttons;
    Push(e);
}

void PushMouseButton(bool down, Uint8 button, int x, int y) {
    SDL_Event e;
    SDL_memset(&e, 0, sizeof e);
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.x = static_cast<Uint16>(x);
    e.button.y = static_cast<Uint16>(y);
    Push(e);
}

void PushKey(bool down, SDLKey key, SDLMod mod) {
    SDL_Event e;
    SDL_memset(&e, 0, sizeof e);
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    Push(e);
}

void PushActive(Uint8 gain, Uint8 state) {
    SDL_Event e;
    SDL_memset(&e, 0, sizeof e);
    e.type = SDL_ACTIVEEVENT;
    e.active.gain = gain;
    e.active.state = state;
    Push(e);
}

void PushQuit() {
    SDL_Event e;
    SDL_memset(&e, 0, sizeof e);
    e.type = SDL_QUIT;
    Push(e);
}

void DrainQueue() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
}

// Later entries win: the inherited environment, then the dummy audio driver, then the caller's
// values. The display settings come last, because they must name the private server just started.
Program::Program(const std::map<std::string, std::string>& env) {
    std::map<std::string, std::string> all;
    for (char** e = environ; *e; ++e) {
        const std::string kv = *e;
        const size_t eq = kv.find('=');
        if (eq != std::string::npos) all[kv.substr(0, eq)] = kv.substr(eq + 1);
    }
    all["SDL_AUDIODRIVER"] = "dummy";
    for (const auto& kv : env) all[kv.first] = kv.second;
    if (all["SDL_VIDEODRIVER"] == "x11") {
        _display = std::make_unique<orvex_test::PrivateDisplay>(orvex_test::CurrentTestFolder());
        if (!_display->Started()) {
            ADD_FAILURE() << "no X server for the program: " << _display->Error();
            return;
        }
        all["DISPLAY"] = _display->Name();
        all["XAUTHORITY"] = _display->AuthFile();
    }
    std::vector<std::string> flat;
    for (const auto& kv : all) flat.push_back(kv.first + "=" + kv.second);
    std::vector<char*> envp;
    // These pointers lead into the strings of flat, so flat must be complete first and must live
    // until the spawn.
    for (std::string& s : flat) envp.push_back(s.data());
    envp.push_back(nullptr);

    int out[2], in[2];
    // Close-on-exec keeps the original pipe ends out of the child; the copies made by dup2 lose
    // the flag and stay open. Otherwise the child would hold a write end of its own input and
    // never see it end.
    if (pipe2(out, O_CLOEXEC) != 0) return;
    if (pipe2(in, O_CLOEXEC) != 0) {
        close(out[0]);
        close(out[1]);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    std::string exe = ORVEX_MINIAPP;
    char* argv[] = {exe.data(), nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv, envp.data()) != 0) pid = -1;
    _pid = pid;
    posix_spawn_file_actions_destroy(&actions);
    // With the child's ends closed here, reading its output reports the end once the child has
    // gone.
    close(out[1]);
    close(in[0]);
    _out = out[0];
    _in = in[1];
}

Program::~Program() {
    if (_in >= 0) close(_in);
    // A process already waited for is not signalled, since its id may belong to another by then.
    if (_pid > 0 && !_waited) {
        kill(_pid, SIGKILL);
        Wait(5000);
    }
    if (_out >= 0) close(_out);
    _display.reset(); // after the program
}

// Matches the beginning of a line and consumes everything up to and including the match, so the
// next call looks only at later lines. Consumed lines are kept for AllOutput, and an unfinished
// line waits in the buffer. Returns false on timeout, end of output or a read error.
bool Program::ReadUntil(const std::string& start, int ms, std::string* line) {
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
        // Recomputed each round, so a program that keeps printing cannot stretch the time limit.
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

void Program::Send(const std::string& line) {
    if (_in < 0) return;
    const std::string text = line + "\n";
    // A short write counts as failure too; the input is then closed and later calls do nothing.
    if (write(_in, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
        close(_in);
        _in = -1;
    }
}

// Polls every 10 ms and encodes the result: exit code 3 gives 3, death by signal 9 gives 1009, and
// a timeout gives -1000.
int Program::Wait(int ms) {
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

void Program::Signal(int sig) { kill(_pid, sig); }

std::string Program::AllOutput() {
    // No line is expected to start like this, so the call just gathers output for 200 ms or until
    // it ends.
    ReadUntil("\x01never", 200);
    std::string all;
    for (const std::string& l : _lines) all += l + "\n";
    return all + _buffer;
}

// Joins every debug.txt below the current directory, in no fixed order; the result is empty if
// there is none.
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

} // namespace shell_test
