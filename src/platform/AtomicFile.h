#pragma once
// The one way the program replaces a file: the new contents go to a temporary file in the
// same folder, which is flushed, synced and renamed over the target, and the folder is synced.
// A crash or a failure at any point leaves either the old file or the new one, never a torn
// one; on failure the temporary file is removed and the old file is left as it was.
//
// The temporary file (".<name>.tmp-XXXXXX") is locked (flock) while it exists; Begin removes the
// target's temporary files that nobody holds, which writers that died left behind.
#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>

class AtomicFile {
public:
    // target: UTF-8 path of the file to replace (or create).
    explicit AtomicFile(std::string target);
    ~AtomicFile(); // an uncommitted file is abandoned: the temporary file is removed
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Creates the temporary file beside the target (removing stale ones first); false when the
    // folder is not writable.
    bool Begin();
    bool IsOpen() const { return _stream != nullptr; }
    // Appends bytes to the temporary file; false (and the whole write fails) on an error.
    bool Write(const void* data, size_t size);
    // The temporary file's stream, for writers that seek; null when not open.
    std::FILE* Stream() const { return _stream; }
    // Flush, fsync, rename over the target, fsync the folder. False on any failure (the
    // temporary file is then gone and the target untouched).
    bool Commit();
    // Drops the temporary file; the target stays as it was.
    void Abandon();

    const std::string& Target() const { return _target; }

    // Replaces the target with these bytes in one go.
    static bool WriteWhole(const std::string& target, const void* data, size_t size);

    // Renames from to to unless to exists already (Linux rename would replace it).
    // False when to exists or the rename fails.
    static bool RenameNoReplace(const std::string& from, const std::string& to);

    // Test seam: called with the target path just before the rename; answering false makes
    // the commit fail there, as if the process had died before the rename.
    using BeforeRenameHook = std::function<bool(const std::string& target)>;
    static void SetBeforeRenameHookForTest(BeforeRenameHook hook);

private:
    void ReleaseLock();

    std::string _target;
    std::string _tempPath;
    std::FILE* _stream = nullptr;
    int _lockFd = -1; // a second descriptor of the temporary file, holding its lock
    bool _failed = false;
};
