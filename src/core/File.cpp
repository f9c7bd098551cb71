#include "core/File.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "core/FileLimits.h"
#include "core/TextConvert.h"
#include "platform/AtomicFile.h"
#include "platform/PlatformPaths.h"

namespace {

// "rw" and "wa" are no stdio modes: "rw" reads and writes an existing file, "wa" appends.
std::string StdioMode(const char* mode) {
    std::string m = mode ? mode : "r";
    if (m == "rw") return "r+";
    if (m == "wa") return "a";
    return m;
}

bool Probe(const std::string& path, const std::string& mode) {
    if (path.empty()) return false;
    std::FILE* f = File::OpenRegularFile(path, mode.c_str());
    if (!f) return false;
    std::fclose(f);
    return true;
}

bool ReadWhole(std::FILE* f, std::vector<char>& out, const std::string& path) {
    out.clear();
    struct stat st;
    if (fstat(fileno(f), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    if (std::fseek(f, 0, SEEK_END) != 0) return false;
    long length = std::ftell(f);
    if (length < 0 || std::fseek(f, 0, SEEK_SET) != 0) return false;
    if (!FileLimits::FileSize(length, FileLimits::kMaxFileBytes, TextConvert::FromUtf8(path))) return false;
    out.resize(static_cast<size_t>(length));
    if (length > 0 && std::fread(out.data(), 1, out.size(), f) != out.size()) return false;
    return true;
}

// Scrambler constants: part of the stored companion files, never to change.
constexpr unsigned kKeyStart = 0x5B;
constexpr unsigned kKeyStep = 0x1D;
constexpr unsigned kKeyEnd = 0xE7; // the key restarts once it passes this value

} // namespace

File::File(const std::u16string& name) : _fileName(PathFromName(name)), _plainName(_fileName) {}

File::~File() { Close(); }

std::string File::PathFromName(const std::u16string& name) {
    std::u16string cut = name.size() > kMaxNameLength ? name.substr(0, kMaxNameLength) : name;
    return TextConvert::ToUtf8(TextConvert::NormalizeSeparators(cut));
}

std::string File::ResolveWritePath(const std::u16string& name) {
    std::string plain = PathFromName(name);
    std::string folder = PlatformPaths::UserDataFolder();
    std::string candidate = folder.empty() ? std::string() : folder + plain;
    if (Probe(candidate, "r")) return candidate;
    AtomicFile probe(plain);
    if (probe.Begin() || candidate.empty()) return plain;
    PlatformPaths::CreateUserFoldersFor(plain);
    return candidate;
}

std::string File::CompanionToRead(const std::string& plain) {
    const std::string beside = plain + "e";
    struct stat companion;
    if (stat(beside.c_str(), &companion) == 0 && S_ISREG(companion.st_mode)) return beside;
    const std::string folder = PlatformPaths::UserDataFolder();
    if (folder.empty()) return std::string();
    const std::string user = folder + beside;
    if (stat(user.c_str(), &companion) != 0 || !S_ISREG(companion.st_mode)) return std::string();
    struct stat original;
    if (stat(plain.c_str(), &original) == 0) {
        const auto& a = companion.st_mtim;
        const auto& b = original.st_mtim;
        if (a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec)) return std::string();
    }
    return user;
}

bool File::WriteCompanion(const std::string& plain, const void* data, size_t size) {
    if (AtomicFile::WriteWhole(plain + "e", data, size)) return true;
    const std::string folder = PlatformPaths::UserDataFolder();
    return !folder.empty() && PlatformPaths::CreateUserFoldersFor(plain + "e") &&
           AtomicFile::WriteWhole(folder + plain + "e", data, size);
}

std::string File::ResolvePath(const std::u16string& name, const char* mode) {
    File probe(name);
    probe.ResolveInto(mode);
    return probe._fileName;
}

void File::ResolveInto(const char* mode) {
    std::string m = StdioMode(mode);
    std::string folder = PlatformPaths::UserDataFolder();
    std::string candidate = folder.empty() ? std::string() : folder + _plainName;
    if (Probe(candidate, "r")) {
        _fileName = candidate;
        _standardUser = true;
    } else if (Probe(_plainName, m)) {
        _fileName = _plainName;
        _standardUser = false;
    } else {
        // A new file in the per-user folder needs the folders its name gives.
        if (m[0] != 'r' && !candidate.empty()) PlatformPaths::CreateUserFoldersFor(_plainName);
        _standardUser = Probe(candidate, m);
        _fileName = _standardUser ? candidate : _plainName;
    }
}

bool File::Open(const char* mode) {
    Close();
    ResolveInto(mode);
    _stream = OpenRegularFile(_fileName, StdioMode(mode).c_str());
    _state = _stream ? kOpen : kOpenFailed;
    size_t dot = _fileName.rfind('.');
    size_t slash = _fileName.rfind('/');
    _extension = (dot != std::string::npos && (slash == std::string::npos || dot > slash))
                     ? _fileName.c_str() + dot + 1
                     : nullptr;
    return _stream != nullptr;
}

bool File::OpenR() { return Open("r"); }
bool File::OpenW() { return Open("w"); }
bool File::OpenA() { return Open("a"); }
bool File::OpenRW() { return Open("rw"); }
bool File::OpenWA() { return Open("wa"); }

int File::Read(char* data, int n) {
    if (!_stream || !data || n < 0) return 0;
    if (n == 0) return 1;
    return std::fread(data, static_cast<size_t>(n), 1, _stream) == 1 ? 1 : 0;
}

int File::Write(const char* data, int n) {
    if (!_stream || !data || n < 0) return 0;
    if (n == 0) return 1;
    return std::fwrite(data, static_cast<size_t>(n), 1, _stream) == 1 ? 1 : 0;
}

int File::Write(const std::u16string& text, int count) {
    if (!_stream || text.empty()) return 0;
    size_t n = text.size();
    if (count != -1 && count >= 1 && static_cast<size_t>(count) <= n) n = static_cast<size_t>(count);
    _conversionBuffer = TextConvert::NarrowLowByte(text.substr(0, n));
    return Write(_conversionBuffer.data(), static_cast<int>(_conversionBuffer.size()));
}

int File::Seek(int offset, int whence) {
    if (!_stream) return -1;
    if (std::fseek(_stream, offset, whence) != 0) return -2;
    long pos = std::ftell(_stream);
    return pos < 0 ? -2 : static_cast<int>(pos);
}

int File::Tell() {
    if (!_stream) return -1;
    long pos = std::ftell(_stream);
    return pos < 0 ? -1 : static_cast<int>(pos);
}

void File::Close() {
    if (_stream) {
        std::fclose(_stream);
        _stream = nullptr;
        _state = kClosed;
    }
}

void File::Flush() {
    Close();
    OpenA();
}

bool File::LoadData(char** data, int& size) {
    if (!data) return false;
    *data = nullptr;
    size = 0;
    if (!OpenR()) return false;
    std::vector<char> bytes;
    bool ok = ReadWhole(_stream, bytes, _fileName);
    Close();
    if (!ok || bytes.size() > 0x7FFFFFFF) return false;
    char* buffer = new (std::nothrow) char[bytes.size() + 1];
    if (!buffer) return false;
    if (!bytes.empty()) std::memcpy(buffer, bytes.data(), bytes.size());
    buffer[bytes.size()] = 0;
    *data = buffer;
    size = static_cast<int>(bytes.size());
    return true;
}

bool File::LoadData(std::u16string& out) {
    out.clear();
    char* data = nullptr;
    int size = 0;
    if (!LoadData(&data, size)) return false;
    out = TextConvert::WidenSigned(std::string(data, static_cast<size_t>(size)));
    delete[] data;
    return true;
}

bool File::SaveData(const char* data, int n) {
    if (n < 0 || (n > 0 && !data)) return false;
    Close();
    _extension = nullptr; // points into the name, which may change below
    // The same choice of copy as OpenW would make (the per-user copy when it exists, else the
    // plain name, else the per-user folder), but the file is replaced atomically. A folder
    // that takes no new file lets the next choice be tried; a failure after the new contents
    // were started is a failure.
    std::vector<std::pair<std::string, bool>> choices;
    std::string folder = PlatformPaths::UserDataFolder();
    std::string candidate = folder.empty() ? std::string() : folder + _plainName;
    if (Probe(candidate, "r")) {
        choices.push_back({candidate, true});
    } else {
        choices.push_back({_plainName, false});
        if (!candidate.empty()) choices.push_back({candidate, true});
    }
    for (const auto& choice : choices) {
        if (choice.second) PlatformPaths::CreateUserFoldersFor(_plainName);
        AtomicFile out(choice.first);
        if (!out.Begin()) continue;
        _fileName = choice.first;
        _standardUser = choice.second;
        bool ok = out.Write(data, static_cast<size_t>(n)) && out.Commit();
        _state = ok ? kClosed : kOpenFailed;
        return ok;
    }
    _state = kOpenFailed;
    return false;
}

bool File::SaveData(const std::u16string& text) {
    std::string narrow = TextConvert::NarrowLowByte(text);
    narrow.push_back('\0');
    return SaveData(narrow.data(), static_cast<int>(narrow.size()));
}

std::string File::GetFileName() const { return _fileName; }
int File::GetState() const { return _state; }
bool File::IsStandardUser() const { return _standardUser; }

bool File::Exists(const std::u16string& name) {
    File f(name);
    return f.Open("r");
}

int File::Delete(const char16_t* name) {
    if (!name) return -1;
    std::string path = ResolvePath(name, "r");
    return std::remove(path.c_str()) == 0 ? 0 : 1;
}

bool File::CreateFolder(const std::u16string& name) {
    return mkdir(PathFromName(name).c_str(), 0777) == 0;
}

std::u16string File::GetAppName() { return TextConvert::FromUtf8(PlatformPaths::ProgramName()); }

std::u16string File::GetAppDataFolder() { return TextConvert::FromUtf8(PlatformPaths::UserDataFolder()); }

std::string File::GetAppDataFolderAsString() { return PlatformPaths::UserDataFolder(); }

std::string File::CreateStandardUserPath() { return PlatformPaths::UserDataFolder(); }

void File::DecryptData(unsigned char* data, unsigned n) {
    if (!data) return;
    unsigned key = kKeyStart;
    for (unsigned i = 0; i < n; ++i) {
        data[i] = static_cast<unsigned char>(data[i] ^ key);
        key += kKeyStep;
        if (key > kKeyEnd) key = kKeyStart;
    }
}

bool File::LoadEncryptedFile(const std::u16string& name, void** data, int* size) {
    if (!data || !size) return false;
    *data = nullptr;
    *size = 0;
    std::string plain = PathFromName(name);
    std::string companion = CompanionToRead(plain);
    bool fromCompanion = true;
    std::FILE* f = companion.empty() ? nullptr : File::OpenRegularFile(companion, "rb");
    if (!f) {
        fromCompanion = false;
        f = File::OpenRegularFile(plain, "rb");
    }
    if (!f) return false;
    std::vector<char> bytes;
    bool ok = ReadWhole(f, bytes, fromCompanion ? companion : plain);
    std::fclose(f);
    if (!ok || bytes.size() > 0x7FFFFFFF) return false;
    char* buffer = new (std::nothrow) char[bytes.size() + 1];
    if (!buffer) return false;
    if (!bytes.empty()) std::memcpy(buffer, bytes.data(), bytes.size());
    buffer[bytes.size()] = 0;
    unsigned n = static_cast<unsigned>(bytes.size());
    if (fromCompanion) {
        DecryptData(reinterpret_cast<unsigned char*>(buffer), n);
    } else {
        std::vector<unsigned char> scrambled(bytes.begin(), bytes.end());
        DecryptData(scrambled.data(), n);
        // A companion that cannot be written is no error: the plain data is still returned.
        WriteCompanion(plain, scrambled.data(), scrambled.size());
    }
    *data = buffer;
    *size = static_cast<int>(n);
    return true;
}

std::FILE* File::OpenRegularFile(const std::string& path, const char* mode) {
    if (path.empty() || !mode) return nullptr;
    // The flags fopen would use for the mode, plus O_NONBLOCK: opening a named pipe (or a
    // device) must not wait for a writer. Only a regular file is kept; it is then switched back
    // to blocking reads and writes.
    int flags = 0;
    const bool update = std::strchr(mode, '+') != nullptr;
    switch (mode[0]) {
    case 'r': flags = update ? O_RDWR : O_RDONLY; break;
    case 'w': flags = (update ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC; break;
    case 'a': flags = (update ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND; break;
    default: return nullptr;
    }
    if (std::strchr(mode, 'x')) flags |= O_EXCL;
    const int fd = open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) return nullptr;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return nullptr;
    }
    const int status = fcntl(fd, F_GETFL);
    if (status == -1 || fcntl(fd, F_SETFL, status & ~O_NONBLOCK) == -1) {
        close(fd);
        return nullptr;
    }
    std::FILE* f = fdopen(fd, mode);
    if (!f) close(fd);
    return f;
}
