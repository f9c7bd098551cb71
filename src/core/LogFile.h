#pragma once
// The log "debug.txt": a File truncated once and then kept open for appending; its text is
// written 8-bit (each character's low byte). A run that logs in a loop must not fill the disk:
// past kMaxBytes one line says so and the rest of the run's lines are dropped.
#include <cstddef>
#include <string>

#include "core/File.h"

class LogFile : public File {
public:
    static constexpr size_t kMaxBytes = 4 * 1024 * 1024;

    explicit LogFile(const std::u16string& name);
    ~LogFile() override;

    // Time stamp, text, line feed.
    void OutLine(const std::u16string& text);
    // The framed error block; flushed at once.
    void ErrLine(int level, const std::u16string& text);

    // True once the cap was reached and lines are being dropped.
    bool Full() const { return _full; }

private:
    void TimeStamp();
    // False when `bytes` more would pass the cap; the first time, the closing line is written.
    bool Room(size_t bytes);

    size_t _written = 0;
    bool _full = false;
};
