/*
 * Writes stamped lines and framed error blocks under a size cap. Both kinds of line first reserve
 * their length through Room and write nothing if it refuses.
 */
#include "core/LogFile.h"

#include <SDL.h>
#include <time.h>

#include "core/Format.h"

LogFile::LogFile(const std::u16string& name) : File(name) {
    OpenW();
    Close();
    OpenA();
}

LogFile::~LogFile() { Close(); }

namespace {

// SDL's tick count; before SDL is started its count has no base yet, so the time since the
// machine started stands in (as the tick count of other systems does).
uint32_t Ticks() {
    if (SDL_WasInit(SDL_INIT_EVERYTHING) != 0) return SDL_GetTicks();
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    // Whole milliseconds, cut to 32 bits: 12 s and 345678901 ns give 12345.
    return static_cast<uint32_t>(static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_nsec) / 1000000u);
}

} // namespace

namespace {
constexpr size_t kStampBytes = 12; // "%10d: "
// The parts follow ErrLine's writes and come to 128. The first 86 are the banner written at level
// -2 alone, so other levels reserve more than they write.
constexpr size_t kErrorFrameBytes = 5 * 17 + 1 + 15 + 11 + 1 + 15;
const char16_t kDropped[] = u"The log reached its size limit; the rest of this run's lines were dropped.";
} // namespace

// Filling the cap exactly is allowed. After one refusal every later line is refused too, even one
// short enough to fit. The closing line bypasses the count.
bool LogFile::Room(size_t bytes) {
    if (_full) return false;
    if (_written + bytes <= kMaxBytes) {
        _written += bytes;
        return true;
    }
    _full = true;
    TimeStamp();
    Write(kDropped);
    Write(u"\n");
    Flush();
    return false;
}

void LogFile::TimeStamp() {
    Write(Fmt::Format(u"%10d: ", static_cast<int>(Ticks())));
}

void LogFile::OutLine(const std::u16string& text) {
    if (!Room(kStampBytes + text.size() + 1)) return;
    TimeStamp();
    Write(text);
    Write(u"\n");
}

void LogFile::ErrLine(int level, const std::u16string& text) {
    if (!Room(kErrorFrameBytes + kStampBytes + text.size())) return;
    if (level == -2) {
        for (int i = 0; i < 5; ++i) Write(u"***CATCH-ERROR***");
        Write(u"\n");
    }
    Write(u"***ERROR******");
    Write(u"\n");
    Write(u"***ERROR***");
    TimeStamp();
    Write(text);
    Write(u"\n");
    Write(u"***ERROR******");
    Write(u"\n");
    Flush();
}
