#pragma once
// Whole-line reader and writer of text files, 8-bit (bytes read as Latin-1) or UTF-16LE
// with the byte-order mark FF FE. Carriage returns are dropped on reading; lines are written
// with CR LF. Reading loads the whole file; writing replaces the file atomically on Close.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/Debug.h"

class AtomicFile;

class TextFileUnicode : public Debug {
public:
    enum { kEightBit = 1, kUtf16 = 2 };
    enum { kClosed = 0, kReading = 1, kWriting = 2 };

    explicit TextFileUnicode(const std::u16string& name);
    ~TextFileUnicode() override;
    TextFileUnicode(const TextFileUnicode&) = delete;
    TextFileUnicode& operator=(const TextFileUnicode&) = delete;

    std::u16string GetCopyright() override;
    // Reads the whole file (the per-user copy first); errors are logged unless quiet.
    virtual bool OpenIn(bool quiet = false);
    // Opens for writing (the program folder's copy, else the per-user one): 1 = 8-bit, 2 = UTF-16LE.
    virtual bool OpenOut(int encoding);
    // The next line without its line end; false at the end or when not open for reading.
    virtual bool GetLine(std::u16string& out);
    // Appends the text and a line end; false when not open for writing.
    virtual bool WriteLine(const std::u16string& text);
    // Closes; a file open for writing replaces the old one now. False only when that fails.
    virtual bool Close();
    virtual int Unicode();

    const std::u16string& GetFileName() const { return _fileName; }
    bool IsStandardUser() const { return _standardUser; }
    int GetState() const { return _state; }
    // Why the last write failed (an errno value; 0 when none did or the system gave none).
    int LastError() const { return _error; }

    // 0 not probed, 1 the working folder is writable, 2 it is not.
    static int WritableFolderFlag();
    // Test seam: forget the probe so the next construction probes again.
    static void ResetForTest();

private:
    std::u16string _fileName;
    std::FILE* _stream = nullptr;
    std::unique_ptr<AtomicFile> _out;
    int _encoding = kEightBit;
    int _state = kClosed;
    std::vector<uint8_t> _raw;
    std::u16string _text;
    int _position = 0;
    int _length = 0;
    int _bytesWritten = 0;
    bool _standardUser = false;
    bool _writeFailed = false;
    int _error = 0;
};
