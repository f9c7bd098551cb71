#pragma once
// One running copy per user: an exclusive flock on a lock file, held until the process ends.
//
// The lock file is "<name>.lock" in $XDG_RUNTIME_DIR (else in the per-user data folder). The
// descriptor is close-on-exec, so programs started by the game do not inherit the lock, and the
// kernel drops the lock when the process ends, however it ends.
#include <string>

class SingleInstance {
public:
    enum class Result {
        Taken,         // this process holds the lock now (or held it already)
        HeldElsewhere, // another process holds it
        Unavailable,   // no lock file could be made; nothing is known about other copies
    };

    static Result Acquire(const std::string& name);
    // Where the lock file for the name lives. Characters that cannot be part of a file name
    // ("/", control characters, a leading ".") are replaced by "_".
    static std::string LockFilePath(const std::string& name);

    // Test seam: drops every lock this process holds.
    static void ReleaseAllForTest();
};
