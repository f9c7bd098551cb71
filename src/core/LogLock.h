#pragma once
// Holds the log lock for a scope (the lock is recursive).
#include "core/Debug.h"

class LogLock {
public:
    LogLock() { Debug::LockLog(); }
    ~LogLock() { Debug::UnlockLog(); }
    LogLock(const LogLock&) = delete;
    LogLock& operator=(const LogLock&) = delete;
};
