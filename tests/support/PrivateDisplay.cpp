/*
 * Starts Xvfb behind a random cookie and learns its display number through a pipe. The constructor
 * works in a fixed order: cookie, the server's authority file, the server, the number, then the
 * clients' authority file. The name is set only after all of these succeed, so Started() cannot be
 * true for a half-made display; an earlier failure leaves a text in _error and returns. The
 * destructor ends the server whenever it was spawned, even if a later step failed.
 */
#include "support/PrivateDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <vector>

extern char** environ;

namespace orvex_test {

namespace {

// Runs a program with these arguments (searched on PATH) and waits for it; true when it ended with 0.
bool Run(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    // A signal can interrupt the wait, which is then repeated; otherwise the status would be read
    // before the child had ended.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Sixteen random bytes become 32 hex digits, the high half of each byte first: 0xA7 gives "a7". An
// empty result means the read failed, and the constructor stops on it.
std::string NewCookie() {
    unsigned char bytes[16] = {};
    std::ifstream random("/dev/urandom", std::ios::binary);
    random.read(reinterpret_cast<char*>(bytes), sizeof bytes);
    if (!random) return std::string();
    static const char* hex = "0123456789abcdef";
    std::string cookie;
    for (unsigned char b : bytes) {
        cookie += hex[b >> 4];
        cookie += hex[b & 15];
    }
    return cookie;
}

} // namespace

PrivateDisplay::PrivateDisplay(const std::string& folder, int w, int h) {
    const std::string cookie = NewCookie();
    const std::string serverAuth = folder + "/xvfb-server.auth";
    const std::string clientAuth = folder + "/xvfb-client.auth";
    // Creates or empties both files, so no cookie of an earlier display in the same folder
    // remains.
    std::ofstream(serverAuth).close();
    std::ofstream(clientAuth).close();
    // The server takes every cookie of its file, whatever display the entry names.
    if (cookie.empty() || !Run({"xauth", "-q", "-f", serverAuth, "add", ":0", ".", cookie})) {
        _error = "no cookie for the server (xauth)";
        return;
    }
    int fds[2];
    // Both ends close by themselves in the started program; only the copy made as descriptor 3
    // stays open there, the one -displayfd names.
    if (pipe2(fds, O_CLOEXEC) != 0) {
        _error = "no pipe";
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> args{"Xvfb", "-displayfd", "3", "-screen", "0",
                                  std::to_string(w) + "x" + std::to_string(h) + "x24", "-noreset",
                                  "-nolisten", "tcp", "-auth", serverAuth};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawnp(&_server, "Xvfb", &actions, nullptr, argv.data(), environ) != 0) _server = -1;
    posix_spawn_file_actions_destroy(&actions);
    // With this process's write end closed, a server that dies early shows as end of file at once;
    // otherwise the loop would wait out its full minute.
    close(fds[1]);
    // The number comes once the server takes connections; a loaded machine may be slow to start it.
    std::string number;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Collects digits up to the newline, so "99\n" gives "99". Each poll is limited to 200 ms so
    // that the deadline is checked even while the server is silent.
    while (_server > 0 && std::chrono::steady_clock::now() < deadline) {
        pollfd p{fds[0], POLLIN, 0};
        if (poll(&p, 1, 200) <= 0) continue;
        char c;
        if (read(fds[0], &c, 1) != 1 || c == '\n') break;
        number += c;
    }
    close(fds[0]);
    if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) {
        _error = _server > 0 ? "Xvfb did not tell its display" : "Xvfb could not be started";
        return;
    }
    // Written only now because clients look up their cookie by display number, unlike the server's
    // entry.
    if (!Run({"xauth", "-q", "-f", clientAuth, "add", ":" + number, ".", cookie})) {
        _error = "no cookie for the clients (xauth)";
        return;
    }
    _name = ":" + number;
    _authFile = clientAuth;
}

PrivateDisplay::~PrivateDisplay() {
    if (_server <= 0) return;
    // SIGTERM lets the server shut down in order, and the wait keeps it from staying behind as a
    // zombie.
    kill(_server, SIGTERM);
    int status = 0;
    while (waitpid(_server, &status, 0) < 0 && errno == EINTR) {
    }
}

} // namespace orvex_test
