#pragma once
// A marker file that the process which wrote it holds (flock) for as long as it runs, so that
// another process can tell the marker of a live run from one left by a run that ended without
// removing it (killed, crashed). The kernel drops the hold when the process ends, however it
// ends; the descriptor is close-on-exec, so programs started from here do not inherit it.
#include <cstddef>
#include <string>

class HeldMarker {
public:
    enum class Found {
        Nothing, // there was no marker; this process's own is there now
        Left,    // a marker nobody held; replaced by this process's own
        Held,    // a live process holds the marker there; nothing was changed
        Failed,  // no marker could be written
    };

    HeldMarker() = default;
    ~HeldMarker(); // lets go of the marker and leaves the file
    HeldMarker(const HeldMarker&) = delete;
    HeldMarker& operator=(const HeldMarker&) = delete;

    // Looks at the marker at the path (UTF-8) and, unless a live process holds it, writes the
    // bytes there in one go and holds the new marker.
    Found Take(const std::string& path, const void* data, size_t size);
    bool IsTaken() const { return _fd >= 0; }
    const std::string& Path() const { return _path; }
    // Removes the marker this process holds, then lets go of it.
    void Remove();
    // Lets go of the marker and leaves the file, as a process that ends without removing it.
    void Release();

private:
    int _fd = -1;
    std::string _path;
};
