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
    return static_cast<uint32_t>(static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_nsec) / 1000000u);
}

} // namespace

void LogFile::TimeStamp() {
    Write(Fmt::Format(u"%10d: ", static_cast<int>(Ticks())));
}

void LogFile::OutLine(const std::u16string& text) {
    TimeStamp();
    Write(text);
    Write(u"\n");
}

void LogFile::ErrLine(int level, const std::u16string& text) {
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
