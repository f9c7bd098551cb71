#include "platform/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

std::mutex& HookMutex() {
    static std::mutex* m = new std::mutex;
    return *m;
}

AtomicFile::BeforeRenameHook& Hook() {
    static AtomicFile::BeforeRenameHook* hook = new AtomicFile::BeforeRenameHook;
    return *hook;
}

std::string FolderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void SyncFolder(const std::string& folder) {
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd); // best effort: some file systems refuse to sync folders
    close(fd);
}

// The process's file-creation mask, read without changing it: umask() can only be read by
// setting it, and for that moment every file another thread creates would get mode 0666.
mode_t CurrentUmask() {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (status) {
        char line[256];
        unsigned mask = 0;
        bool found = false;
        while (!found && std::fgets(line, sizeof line, status)) {
            found = std::sscanf(line, "Umask: %o", &mask) == 1;
        }
        std::fclose(status);
        if (found) return static_cast<mode_t>(mask & 0777);
    }
    // No /proc: read it once, the way that briefly changes it.
    static const mode_t fallback = [] {
        mode_t mask = umask(0);
        umask(mask);
        return mask;
    }();
    return fallback;
}

constexpr const char* kTempInfix = ".tmp-";
constexpr size_t kTempSuffixLength = 6; // the XXXXXX of mkostemp

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Temporary files of this target that no writer holds: a writer keeps its temporary file locked
// (flock) until it is renamed or removed, so one that can be locked was left by a writer that
// died (killed, crashed, power lost) and is removed.
void RemoveStaleTemporaries(const std::string& folder, const std::string& base) {
    DIR* dir = opendir(folder.c_str());
    if (!dir) return;
    const std::string prefix = "." + base + kTempInfix;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.size() != prefix.size() + kTempSuffixLength || name.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string path = (folder == "/" ? std::string() : folder) + "/" + name;
        const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat held, now;
        if (fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            lstat(path.c_str(), &now) == 0 && SameFile(held, now)) {
            unlink(path.c_str());
        }
        close(fd);
    }
    closedir(dir);
}

} // namespace

AtomicFile::AtomicFile(std::string target) : _target(std::move(target)) {}

AtomicFile::~AtomicFile() { Abandon(); }

bool AtomicFile::Begin() {
    Abandon();
    _failed = false;
    if (_target.empty() || _target.back() == '/') return false;
    std::string folder = FolderOf(_target);
    std::string base = BaseOf(_target);
    RemoveStaleTemporaries(folder, base);
    std::string pattern = (folder == "/" ? std::string() : folder) + "/." + base + kTempInfix + "XXXXXX";
    std::vector<char> name;
    int fd = -1;
    for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
        name.assign(pattern.begin(), pattern.end());
        name.push_back('\0');
        fd = mkostemp(name.data(), O_CLOEXEC);
        if (fd < 0) return false;
        // Held for the life of the temporary file, so no other writer takes it for a stale one.
        // One may have removed it in the moment before the lock (it holds the lock while it
        // does): then it is made again. A file system without locks keeps its temporaries.
        const bool locked = flock(fd, LOCK_EX | LOCK_NB) == 0;
        if (!locked && errno != EWOULDBLOCK) break;
        struct stat mine, named;
        if (!locked || fstat(fd, &mine) != 0 || lstat(name.data(), &named) != 0 || !SameFile(mine, named)) {
            close(fd);
            fd = -1;
        }
    }
    if (fd < 0) return false;
    // The new file keeps the old file's permissions, or gets the usual ones for a new file.
    struct stat st;
    mode_t mode;
    if (stat(_target.c_str(), &st) == 0) {
        mode = st.st_mode & 07777;
    } else {
        mode = 0666 & ~CurrentUmask();
    }
    fchmod(fd, mode);
    // The lock goes with the last descriptor: this one keeps it while the stream is closed
    // before the rename.
    _lockFd = dup(fd);
    _stream = _lockFd >= 0 ? fdopen(fd, "wb") : nullptr;
    if (!_stream) {
        close(fd);
        unlink(name.data());
        ReleaseLock();
        return false;
    }
    _tempPath.assign(name.data());
    return true;
}

bool AtomicFile::Write(const void* data, size_t size) {
    if (!_stream) return false;
    if (size == 0) return !_failed;
    if (std::fwrite(data, 1, size, _stream) != size) _failed = true;
    return !_failed;
}

bool AtomicFile::Commit() {
    if (!_stream) return false;
    bool ok = !_failed && std::ferror(_stream) == 0;
    ok = ok && std::fflush(_stream) == 0;
    ok = ok && fsync(fileno(_stream)) == 0;
    if (std::fclose(_stream) != 0) ok = false;
    _stream = nullptr;
    if (ok) {
        BeforeRenameHook hook;
        {
            std::lock_guard<std::mutex> lock(HookMutex());
            hook = Hook();
        }
        if (hook && !hook(_target)) ok = false;
    }
    if (ok && std::rename(_tempPath.c_str(), _target.c_str()) != 0) ok = false;
    if (!ok) {
        unlink(_tempPath.c_str());
        _tempPath.clear();
        ReleaseLock();
        return false;
    }
    _tempPath.clear();
    ReleaseLock();
    SyncFolder(FolderOf(_target));
    return true;
}

void AtomicFile::ReleaseLock() {
    if (_lockFd >= 0) {
        close(_lockFd);
        _lockFd = -1;
    }
}

void AtomicFile::Abandon() {
    if (_stream) {
        std::fclose(_stream);
        _stream = nullptr;
    }
    if (!_tempPath.empty()) {
        unlink(_tempPath.c_str());
        _tempPath.clear();
    }
    ReleaseLock();
}

bool AtomicFile::WriteWhole(const std::string& target, const void* data, size_t size) {
    AtomicFile file(target);
    if (!file.Begin()) return false;
    if (!file.Write(data, size)) return false;
    return file.Commit();
}

bool AtomicFile::RenameNoReplace(const std::string& from, const std::string& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return false;
    // The file system cannot rename without replacing: a hard link fails when the target exists.
    if (link(from.c_str(), to.c_str()) != 0) return false;
    unlink(from.c_str());
    return true;
}

void AtomicFile::SetBeforeRenameHookForTest(BeforeRenameHook hook) {
    std::lock_guard<std::mutex> lock(HookMutex());
    Hook() = std::move(hook);
}
