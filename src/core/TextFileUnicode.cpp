/*
 * Reads text files line by line from memory and writes them through an AtomicFile. An object is
 * closed, reading or writing, and it must be closed before it can be opened again. OpenIn loads
 * and decodes the whole file, and GetLine then walks through the decoded text. OpenOut picks a
 * place that can be written, WriteLine encodes and passes on each line, and Close commits the
 * result or abandons it. The first construction also probes whether the working folder is writable
 * and keeps the answer for the whole process.
 */
#include "core/TextFileUnicode.h"

#include <cerrno>

#include <atomic>
#include <mutex>
#include <sys/stat.h>

#include "core/File.h"
#include "core/FileLimits.h"
#include "core/TextConvert.h"
#include "platform/AtomicFile.h"
#include "platform/PlatformPaths.h"

namespace {

// Being local to the function, the flag is initialized on first use, so even an object constructed
// during static initialization finds it ready.
std::atomic<int>& WritableFlag() {
    static std::atomic<int> flag{0};
    return flag;
}

// The mutex is never deleted, so it can still be locked while static objects are destroyed at
// exit.
std::mutex& ProbeMutex() {
    static std::mutex* m = new std::mutex;
    return *m;
}

void ProbeWritableFolder() {
    std::lock_guard<std::mutex> lock(ProbeMutex());
    // Checked under the lock, so that threads constructing their first objects together probe only
    // once; the later ones find the answer here.
    if (WritableFlag().load() != 0) return;
    std::FILE* f = File::OpenRegularFile("existcheck", "wb");
    if (f) {
        std::fclose(f); // left in place, as a sign for whoever looks at the folder
        WritableFlag() = 1;
    } else {
        WritableFlag() = 2;
    }
}

} // namespace

TextFileUnicode::TextFileUnicode(const std::u16string& name) : Debug(name), _fileName(name) {
    // Both flag values open files by their UTF-8 names here; the probe still leaves its file.
    ProbeWritableFolder();
}

// The result of Close is lost here. A caller who must know whether the file was replaced has to
// call Close itself.
TextFileUnicode::~TextFileUnicode() { Close(); }

std::u16string TextFileUnicode::GetCopyright() { return Debug::GetCopyright(); }

int TextFileUnicode::WritableFolderFlag() { return WritableFlag().load(); }

void TextFileUnicode::ResetForTest() { WritableFlag() = 0; }

bool TextFileUnicode::OpenIn(bool quiet) {
    if (_state != kClosed) {
        if (!quiet) DebugVar2(-1, u"OpenIn failed - already open");
        return false;
    }
    std::string plain = File::PathFromName(_fileName);
    std::string folder = PlatformPaths::UserDataFolder();
    std::FILE* f = nullptr;
    if (!folder.empty()) {
        std::string user = folder + plain;
        f = File::OpenRegularFile(user, "rb");
        if (f) {
            // From here on GetFileName reports the per-user copy that was opened.
            _fileName = TextConvert::FromUtf8(user);
            _standardUser = true;
        }
    }
    if (!f) f = File::OpenRegularFile(plain, "rb");
    if (!f) {
        if (!quiet) DebugVar2(-1, u"OpenIn failed - fopen returned NULL");
        return false;
    }
    _raw.clear();
    struct stat st;
    // Asking the open file rather than its path makes sure that the size belongs to the file being
    // read. An oversized file is refused before anything is loaded.
    if (fstat(fileno(f), &st) != 0 || !FileLimits::FileSize(st.st_size, FileLimits::kMaxTextBytes, _fileName)) {
        std::fclose(f);
        if (!quiet) DebugVar2(-1, u"OpenIn failed - not read");
        return false;
    }
    uint8_t chunk[65536];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, f)) > 0) {
        _raw.insert(_raw.end(), chunk, chunk + got);
        // It may grow while read.
        if (!FileLimits::FileSize(static_cast<int64_t>(_raw.size()), FileLimits::kMaxTextBytes, _fileName)) break;
    }
    // fread returns 0 both at the end and on an error, so only ferror tells them apart. The size
    // is compared again because the loop may have stopped at the limit.
    if (std::ferror(f) || static_cast<int64_t>(_raw.size()) > FileLimits::kMaxTextBytes) {
        // A file read only in part is no text to hand out as the whole file.
        std::fclose(f);
        _raw.clear();
        if (!quiet) DebugVar2(-1, u"OpenIn failed - read error");
        return false;
    }
    _stream = f;
    _length = static_cast<int>(_raw.size());
    _text.clear();
    // Only the mark FF FE selects UTF-16; a file without it is read as 8-bit text.
    if (_raw.size() >= 2 && _raw[0] == 0xFF && _raw[1] == 0xFE) {
        _encoding = kUtf16;
        _text.reserve(_raw.size() / 2);
        // Starts behind the mark and takes the low byte first, so 41 00 gives "A". An odd last
        // byte is ignored.
        for (size_t i = 2; i + 1 < _raw.size(); i += 2) {
            char16_t c = static_cast<char16_t>(_raw[i] | (_raw[i + 1] << 8));
            // With carriage returns gone, GetLine needs to look only for the line feed.
            if (c != 13) _text.push_back(c);
        }
    } else {
        _encoding = kEightBit;
        _text.reserve(_raw.size());
        for (uint8_t b : _raw) {
            // Each byte becomes the character of the same number, without the sign extension of
            // WidenSigned. WriteLine's narrowing turns it back into the same byte.
            if (b != 13) _text.push_back(static_cast<char16_t>(b));
        }
    }
    // Counted in decoded characters, as _position is; the byte count would be too large for UTF-16
    // text.
    _length = static_cast<int>(_text.size());
    _position = 0;
    _state = kReading;
    return true;
}

// An encoding other than kUtf16 means 8-bit. The path made from the name is tried first and the
// per-user folder only if that fails. The old file is replaced in Close, not here.
bool TextFileUnicode::OpenOut(int encoding) {
    if (_state != kClosed) {
        DebugVar2(-1, u"OpenOut failed - already open");
        return false;
    }
    _encoding = encoding == kUtf16 ? kUtf16 : kEightBit;
    std::string plain = File::PathFromName(_fileName);
    auto out = std::make_unique<AtomicFile>(plain);
    _error = 0;
    if (!out->Begin()) {
        // errno is read at once, before the calls below can change it.
        _error = errno;
        std::string folder = PlatformPaths::UserDataFolder();
        // Leaves the pointer null unless the second attempt succeeds, which is what the check
        // after this block relies on.
        out.reset();
        if (!folder.empty()) {
            // A file of a program subfolder ("cfg/menu.cfge") needs that subfolder per user too.
            PlatformPaths::CreateUserFoldersFor(plain);
            out = std::make_unique<AtomicFile>(folder + plain);
            if (out->Begin()) {
                _fileName = TextConvert::FromUtf8(folder + plain);
                _standardUser = true;
            } else {
                // A per-user folder that could not be made is the reason, not the file missing in it.
                _error = errno;
                if (_error == ENOENT) {
                    // Only a nonzero folder error takes the place of ENOENT.
                    if (const int why = PlatformPaths::UserFolderError()) _error = why;
                }
                out.reset();
            }
        }
    }
    if (!out) {
        DebugVar2(-1, u"OpenOut failed - fopen returned NULL");
        return false;
    }
    _out = std::move(out);
    _state = kWriting;
    _bytesWritten = 0;
    _writeFailed = false;
    return true;
}

// A line feed at the very end starts no further line: "a\n" gives one line, while "a\n\nb" gives
// "a", "" and "b". An empty line still returns true, and on false the caller's string is
// untouched.
bool TextFileUnicode::GetLine(std::u16string& out) {
    if (_useDebugVar) DebugVar2(2, u"TextFileUnicode - GetLine");
    if (_state != kReading || _position >= _length) return false;
    size_t end = _text.find(u'\n', static_cast<size_t>(_position));
    if (end == std::u16string::npos) {
        out.assign(_text, static_cast<size_t>(_position), std::u16string::npos);
        _position = _length;
    } else {
        out.assign(_text, static_cast<size_t>(_position), end - static_cast<size_t>(_position));
        // Moves past the line feed, so that the next search does not find it again.
        _position = static_cast<int>(end) + 1;
    }
    return true;
}

bool TextFileUnicode::WriteLine(const std::u16string& text) {
    if (_state != kWriting || !_out) return false;
    std::string bytes;
    if (_encoding == kUtf16) {
        // The six extra bytes are two for the mark and four for CR LF in UTF-16.
        bytes.reserve(text.size() * 2 + 6);
        // The mark goes in front of the first line only: "A" as first line gives FF FE 41 00 0D 00
        // 0A 00. A file closed without any line gets no mark.
        if (_bytesWritten == 0) {
            bytes.push_back(static_cast<char>(0xFF));
            bytes.push_back(static_cast<char>(0xFE));
        }
        for (char16_t c : text + u"\r\n") {
            bytes.push_back(static_cast<char>(c & 0xFF));
            bytes.push_back(static_cast<char>(c >> 8));
        }
    } else {
        bytes = TextConvert::NarrowLowByte(text);
        bytes += "\r\n";
    }
    // A text file is never written larger than it may be read back.
    if (static_cast<int64_t>(_bytesWritten) + static_cast<int64_t>(bytes.size()) > FileLimits::kMaxTextBytes) {
        // No system call failed here, so the error number is set by hand. Only the first failure
        // is recorded, as later ones may just follow from it.
        if (!_writeFailed) _error = EFBIG;
        _writeFailed = true;
        return false;
    }
    if (!_out->Write(bytes.data(), bytes.size())) {
        if (!_writeFailed) _error = errno;
        _writeFailed = true;
        return false;
    }
    _bytesWritten += static_cast<int>(bytes.size());
    return true;
}

// Calling this on a closed object does no harm and returns true.
bool TextFileUnicode::Close() {
    bool ok = true;
    if (_out) {
        // After a failed write Commit is not even tried, so a text with missing lines never
        // replaces the old file.
        ok = !_writeFailed && _out->Commit();
        if (!ok) {
            // errno belongs to Commit only if no write had failed before; otherwise the earlier
            // reason stays.
            if (!_writeFailed) _error = errno;
            _out->Abandon();
            DebugVar2(-1, u"Close failed - %s was not replaced", _fileName);
        }
        _out.reset();
    }
    if (_stream) {
        std::fclose(_stream);
        _stream = nullptr;
    }
    _raw.clear();
    // clear alone keeps the memory, which for a large file would stay with the object until its
    // end.
    _raw.shrink_to_fit();
    _text.clear();
    _text.shrink_to_fit();
    _position = 0;
    _length = 0;
    _state = kClosed;
    return ok;
}

// The encoding of the last opening, still available after Close; 8-bit before the first one.
int TextFileUnicode::Unicode() { return _encoding; }
