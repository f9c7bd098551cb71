/*
 * Takes an exclusive, non-blocking lock on a file named after the program and keeps its descriptor
 * open, so the lock lasts as long as the process. Acquire works out the path, opens the file and
 * records the descriptor in a map that the whole process shares under one mutex.
 */
#include "platform/SingleInstance.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <sys/file.h>
#include <unistd.h>

#include "platform/PlatformPaths.h"

namespace {

struct LockState {
    std::mutex mutex;
    std::map<std::string, int> held; // lock file path -> descriptor, kept open for the run
};

LockState& State() {
    static LockState* state = new LockState; // never destroyed: the locks last until the process ends
    return *state;
}

// An empty name becomes "program", and "../a" becomes "_._a", so the result stays one name inside
// the folder.
std::string SafeFileName(const std::string& name) {
    std::string out = name.empty() ? std::string("program") : name;
    for (char& c : out) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || u < 0x20 || u == 0x7f) c = '_';
    }
    if (out[0] == '.') out[0] = '_';
    return out;
}

} // namespace

std::string SingleInstance::LockFilePath(const std::string& name) {
    std::string folder;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime == '/') {
        folder = runtime;
        if (folder.back() != '/') folder.push_back('/');
    } else {
        folder = PlatformPaths::UserDataFolder();
    }
    return folder + SafeFileName(name) + ".lock";
}

SingleInstance::Result SingleInstance::Acquire(const std::string& name) {
    const std::string path = LockFilePath(name);
    LockState& state = State();
    std::lock_guard<std::mutex> guard(state.mutex);
    // flock conflicts even within one process when the file is opened twice, so a repeated call
    // must be answered from the map.
    if (state.held.count(path)) return Result::Taken;
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return Result::Unavailable;
    int rc;
    do {
        rc = flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        // errno is read first because close may change it.
        const bool busy = errno == EWOULDBLOCK;
        close(fd);
        return busy ? Result::HeldElsewhere : Result::Unavailable;
    }
    state.held[path] = fd;
    return Result::Taken;
}

void SingleInstance::ReleaseAllForTest() {
    LockState& state = State();
    std::lock_guard<std::mutex> guard(state.mutex);
    for (auto& entry : state.held) close(entry.second);
    state.held.clear();
}
