#include "platform/HeldMarker.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/AtomicFile.h"

namespace {

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

} // namespace

HeldMarker::~HeldMarker() { Release(); }

HeldMarker::Found HeldMarker::Take(const std::string& path, const void* data, size_t size) {
    Release();
    // A few rounds: another process may put its marker there or replace it in between.
    for (int attempt = 0; attempt < 8; ++attempt) {
        Found found = Found::Nothing;
        int old = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (old >= 0) {
            struct stat held, now;
            if (fstat(old, &held) != 0 || !S_ISREG(held.st_mode)) {
                close(old);
                return Found::Failed;
            }
            int rc;
            do {
                rc = flock(old, LOCK_EX | LOCK_NB);
            } while (rc != 0 && errno == EINTR);
            if (rc != 0 && errno == EWOULDBLOCK) {
                close(old);
                return Found::Held;
            }
            // Without locks on this file system every marker found is taken for a left one.
            if (lstat(path.c_str(), &now) != 0 || !SameFile(held, now)) {
                close(old); // replaced or removed meanwhile: look again
                continue;
            }
            found = Found::Left;
        } else if (errno != ENOENT) {
            return Found::Failed;
        }
        // The new marker is written beside the path and locked before it is put there, so no
        // other process sees it unheld. The left one stays held until it is replaced.
        AtomicFile file(path);
        int fd = -1;
        if (file.Begin() && file.Write(data, size)) fd = file.CommitHoldingLock(found == Found::Nothing);
        if (old >= 0) close(old);
        if (fd >= 0) {
            _fd = fd;
            _path = path;
            return found;
        }
        if (found == Found::Left) return Found::Failed;
        struct stat st;
        if (lstat(path.c_str(), &st) != 0) return Found::Failed; // not written, and not because one came
    }
    return Found::Failed;
}

void HeldMarker::Remove() {
    if (_fd < 0) return;
    // Removed while still held: a process waiting for the hold then finds the file gone.
    struct stat mine, named;
    if (fstat(_fd, &mine) == 0 && lstat(_path.c_str(), &named) == 0 && SameFile(mine, named)) unlink(_path.c_str());
    Release();
}

void HeldMarker::Release() {
    if (_fd >= 0) close(_fd);
    _fd = -1;
    _path.clear();
}
