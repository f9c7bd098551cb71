#include "platform/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <mutex>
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

} // namespace

AtomicFile::AtomicFile(std::string target) : _target(std::move(target)) {}

AtomicFile::~AtomicFile() { Abandon(); }

bool AtomicFile::Begin() {
    Abandon();
    _failed = false;
    if (_target.empty() || _target.back() == '/') return false;
    std::string folder = FolderOf(_target);
    std::string base = BaseOf(_target);
    std::string pattern = (folder == "/" ? std::string() : folder) + "/." + base + ".tmp-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = mkostemp(name.data(), O_CLOEXEC);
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
    _stream = fdopen(fd, "wb");
    if (!_stream) {
        close(fd);
        unlink(name.data());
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
        return false;
    }
    _tempPath.clear();
    SyncFolder(FolderOf(_target));
    return true;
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
