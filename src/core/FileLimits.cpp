/*
 * Clamps numbers read from a file to fixed bounds and logs what was asked for beside what was
 * taken. Count, Extent and Take each give the caller a usable number, while FileSize answers yes
 * or no and leaves the refusal to the caller.
 */
#include "core/FileLimits.h"

#include "core/Debug.h"

namespace {

void Report(const std::u16string& file, const std::u16string& what, int64_t asked, int64_t taken) {
    Debug log(u"FileLimits");
    log.DebugVar2(0, u"%s asks for %S %s; %S is taken", file, std::to_string(asked), what, std::to_string(taken));
}

} // namespace

int FileLimits::Count(int64_t value, const std::u16string& file, const std::u16string& what) {
    if (value < 0) return 0;
    if (value <= kMaxCount) return static_cast<int>(value);
    Report(file, what, value, kMaxCount);
    return kMaxCount;
}

int FileLimits::Extent(int64_t value, const std::u16string& file, const std::u16string& what) {
    if (value >= -kMaxExtent && value <= kMaxExtent) return static_cast<int>(value);
    const int taken = value < 0 ? -kMaxExtent : kMaxExtent;
    Report(file, what, value, taken);
    return taken;
}

// Count bounds the single list first, then the running total bounds it again. Lists of 600 and 700
// get 600 and 400; after that a positive count gets 0 and a log line.
int FileLimits::Total::Take(int64_t value, const std::u16string& what) {
    const int count = Count(value, _file, what);
    if (count <= _left) {
        _left -= count;
        return count;
    }
    const int taken = _left;
    Report(_file, what, value, taken);
    _left = 0;
    return taken;
}

bool FileLimits::FileSize(int64_t bytes, int64_t most, const std::u16string& file) {
    if (bytes <= most) return true;
    Debug log(u"FileLimits");
    log.DebugVar2(0, u"%s has %S bytes, more than the %S a file may have; it is not read", file,
                  std::to_string(bytes), std::to_string(most));
    return false;
}
