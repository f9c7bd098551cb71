#pragma once
// The log "debug.txt": a File truncated once and then kept open for appending; its text is
// written 8-bit (each character's low byte).
#include <string>

#include "core/File.h"

class LogFile : public File {
public:
    explicit LogFile(const std::u16string& name);
    ~LogFile() override;

    // Time stamp, text, line feed.
    void OutLine(const std::u16string& text);
    // The framed error block; flushed at once.
    void ErrLine(int level, const std::u16string& text);

private:
    void TimeStamp();
};
