#include "core/Debug.h"

#include <ctime>
#include <memory>
#include <mutex>
#include <vector>

#include "core/File.h"
#include "core/LogFile.h"
#include "core/TextConvert.h"
#include "platform/AtomicFile.h"

namespace {

constexpr int kTableSize = 100000;
constexpr int kLastNumber = 99998;
constexpr int kWrapTo = 999;
constexpr size_t kMaxLogText = 99999; // the format buffer holds 100,000 characters with its terminator

struct DebugState {
    std::recursive_mutex lock;
    std::unique_ptr<LogFile> log;
    std::atomic<bool> logExists{false};
    std::vector<std::u16string> table = std::vector<std::u16string>(kTableSize);
    int counter = 0;
    std::atomic<bool> loggingEnabled{true};
    bool crashCheckDone = false;
    std::atomic<bool> trace{false};
    bool forcePending = false;
    std::atomic<bool> fastFailure{false};
    bool closed = false; // CloseDebugFile ran: no log is opened again
    bool moduleObjectsMade = false;
    Debug* moduleObjects[2] = {nullptr, nullptr};
    std::string crashMarkerPath; // where this run's "crash.txt" was written
    std::u16string frameworkVersion = u"1.323";
    std::u16string productName = u"Unknown";
    std::u16string productNameShort = u"Unknown";
    std::u16string productVersion = u"Unknown";
    std::u16string productDistributor = u"Orvex";
};

// Created on first use and never destroyed, so objects that outlive static destruction
// still find it.
DebugState& S() {
    static DebugState* state = new DebugState;
    return *state;
}

std::string FolderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Writes "1" at the path a whole-file save chooses; answers that path, or "" on failure.
std::string WriteMarker(const std::u16string& name) {
    File f(name);
    if (!f.SaveData("1", 1)) return std::string();
    return f.GetFileName();
}

} // namespace

Debug::Debug() { Init(std::u16string()); }

Debug::Debug(const std::u16string& name) { Init(name); }

Debug::Debug(const Debug& other)
    : _narrowBuffer(other._narrowBuffer),
      _wideBuffer(other._wideBuffer),
      _name(other._name),
      _pos(other._pos),
      _size(other._size),
      _id(other._id),
      _sourceFile(other._sourceFile),
      _shortName(other._shortName),
      _sourceLine(other._sourceLine),
      _objectNumber(other._objectNumber),
      _debugOn(other._debugOn.load()),
      _logLevel(other._logLevel.load()),
      _forceLog(other._forceLog),
      _useDebugVar(other._useDebugVar) {}

Debug& Debug::operator=(const Debug& other) {
    if (this == &other) return *this;
    std::lock_guard<std::recursive_mutex> guard(S().lock);
    _narrowBuffer = other._narrowBuffer;
    _wideBuffer = other._wideBuffer;
    _name = other._name;
    _pos = other._pos;
    _size = other._size;
    _id = other._id;
    _sourceFile = other._sourceFile;
    _shortName = other._shortName;
    _sourceLine = other._sourceLine;
    _objectNumber = other._objectNumber;
    _debugOn = other._debugOn.load();
    _logLevel = other._logLevel.load();
    _forceLog = other._forceLog;
    _useDebugVar = other._useDebugVar;
    return *this;
}

Debug::~Debug() {
    DebugState& s = S();
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    // The name's storage goes with the object: the table holds only what is alive.
    if (_objectNumber >= 0 && _objectNumber < kTableSize) std::u16string().swap(s.table[_objectNumber]);
}

void Debug::Init(const std::u16string& name) {
    DebugState& s = S();
    bool openedLog = false;
    {
        std::lock_guard<std::recursive_mutex> guard(s.lock);
        // The module's own two objects come first, as they did when they were statics: they
        // run the crash check, open the log and hold numbers 0 and 1.
        if (!s.moduleObjectsMade) {
            s.moduleObjectsMade = true;
            bool pending = s.forcePending;
            s.forcePending = false;
            s.moduleObjects[0] = new Debug();
            s.moduleObjects[1] = new Debug();
            s.forcePending = pending;
        }
        _useDebugVar = s.trace.load();
        if (!s.crashCheckDone) CheckAndSaveDebugFileIfPriorCrash();
        if (!s.log && !s.closed) {
            s.log = std::make_unique<LogFile>(u"debug.txt");
            s.logExists = true;
            openedLog = true;
        }
        _name = name;
        _pos.clear();
        _size.clear();
        _id.clear();
        _shortName.clear();
        _sourceLine = 0;
        _forceLog = s.forcePending;
        s.forcePending = false;
        if (s.counter > kLastNumber) s.counter = kWrapTo;
        _objectNumber = s.counter++;
        s.table[_objectNumber] = name.empty() ? std::u16string(u"noname") : name;
        _id = Fmt::Format(u"%d", _objectNumber);
        _logLevel = 0;
        _debugOn = true;
    }
    if (openedLog) {
        std::string path = s.log->GetFileName();
        bool open = s.log->GetState() == File::kOpen;
        DebugVar2(0, u"%S %sopened.", path, open ? u"" : u"not ");
    }
}

std::u16string Debug::GetCopyright() { return u"Orvex 2D framework. Copyright (c) Orvex. All rights reserved."; }

void Debug::SetName(const std::u16string& name) {
    DebugState& s = S();
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    _name = name;
    if (_objectNumber >= 0 && _objectNumber < kTableSize)
        s.table[_objectNumber] = name.empty() ? std::u16string(u"noname") : name;
}

std::u16string Debug::GetFullName() const {
    if (!_shortName.empty()) return u"(" + _shortName + u")";
    return u"(" + _name + u":" + _pos + u":" + _size + u":" + _id + u")";
}

void Debug::DebugSet(const char* file, int line) {
    std::lock_guard<std::recursive_mutex> guard(S().lock);
    _sourceFile = TextConvert::WidenSigned(file);
    _sourceLine = line;
}

void Debug::SetLogLevel(int level) {
    std::lock_guard<std::recursive_mutex> guard(S().lock);
    _logLevel = level;
}

int Debug::GetLogLevel() const {
    std::lock_guard<std::recursive_mutex> guard(S().lock);
    return _logLevel;
}

void Debug::SetDebugFlag(bool on) {
    std::lock_guard<std::recursive_mutex> guard(S().lock);
    _debugOn = on;
}

bool Debug::GetDebugFlag() const {
    std::lock_guard<std::recursive_mutex> guard(S().lock);
    return _debugOn;
}

void Debug::DebugOn(bool all) {
    std::lock_guard<std::recursive_mutex> guard(S().lock);
    _debugOn = true;
    if (all) S().loggingEnabled = true;
}

void Debug::DebugOff(bool all) {
    std::lock_guard<std::recursive_mutex> guard(S().lock);
    _debugOn = false;
    if (all) S().loggingEnabled = false;
}

void Debug::ForceDebugOn() {
    std::lock_guard<std::recursive_mutex> guard(S().lock);
    S().forcePending = true;
}

void Debug::UseDebugVar(bool on) { S().trace = on; }

bool Debug::ShowFastFailure(bool on) { return S().fastFailure.exchange(on); }

bool Debug::IsFastFailure() { return S().fastFailure.load(); }

bool Debug::WouldLog(int level) const {
    const DebugState& s = S();
    if (_forceLog) return s.logExists.load(std::memory_order_acquire);
    if (level > 0 && level >= _logLevel.load(std::memory_order_relaxed)) return false;
    return s.loggingEnabled.load(std::memory_order_relaxed) && _debugOn.load(std::memory_order_relaxed) &&
           s.logExists.load(std::memory_order_acquire);
}

void Debug::DebugVarArgs(int level, const char16_t* format, size_t formatLength, const Fmt::Arg* args,
                         size_t count) {
    DebugState& s = S();
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    if (!s.log) return;
    std::u16string text;
    if (level < 0 && _sourceLine != 0) {
        text = Fmt::Format(u"\n\n----> Code: %d   File: %s   Line: %d\n\n***Error***", level, _sourceFile,
                           _sourceLine);
        text += u"      ";
        _sourceLine = 0;
    }
    Fmt::detail::AppendFormatArgs(text, format, formatLength, args, count);
    if (text.size() > kMaxLogText) text.resize(kMaxLogText);
    WriteLine(level, text);
}

void Debug::WriteLine(int level, const std::u16string& text) {
    DebugState& s = S();
    if (level < 0) {
        s.fastFailure = false;
        s.log->ErrLine(level, GetFullName() + u": " + text);
    } else {
        s.log->OutLine(GetFullName() + u": " + text);
    }
}

void Debug::DebugOut(const std::u16string& text) {
    DebugState& s = S();
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    if (!s.loggingEnabled || !_debugOn || !s.log) return;
    s.log->OutLine(GetFullName() + u": " + text);
}

void Debug::DebugOut(const std::u16string& text, int n) { DebugOut(Fmt::Format(u"%s %d", text, n)); }

void Debug::DebugOut(const std::u16string& text1, const std::u16string& text2) { DebugOut(text1 + u" " + text2); }

void Debug::DebugRaw(const std::u16string& text) {
    DebugState& s = S();
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    if (!s.log) return;
    s.log->OutLine(text.size() > kMaxLogText ? text.substr(0, kMaxLogText) : text);
}

void Debug::DebugRectValues(int level, const std::u16string& text, int x, int y, int width, int height) {
    if (!_useDebugVar) return;
    // The result is logged as text, never used as a format.
    DebugVar2(level, u"%s", Fmt::Format(u"%s - %d, %d, %d, %d", text, x, y, width, height));
}

void Debug::DebugCatch(const std::u16string& text) {
    Debug temp;
    temp.DebugVar2(-2, u"%s", text);
}

void Debug::DebugFlush() {
    DebugState& s = S();
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    if (s.log) s.log->Flush();
}

void Debug::DebugInit() {
    DebugState& s = S();
    std::u16string version, name, productVersion, distributor;
    {
        std::lock_guard<std::recursive_mutex> guard(s.lock);
        version = s.frameworkVersion;
        name = s.productName;
        productVersion = s.productVersion;
        distributor = s.productDistributor;
    }
    DebugRaw(std::u16string(50, u'-'));
    DebugRaw(GetCopyright());
    DebugRaw(Fmt::Format(u"Framework version: %s", version));
    DebugRaw(Fmt::Format(u"%s Version: %s (%s)", name, productVersion, distributor));
    DebugRaw(std::u16string(49, u'-'));
}

void Debug::CloseDebugFile() {
    DebugState& s = S();
    {
        Debug temp;
        std::lock_guard<std::recursive_mutex> guard(s.lock);
        int counter = s.counter;
        int count = 0;
        for (int n = 4; n <= counter - 2 && n < kTableSize; ++n) {
            if (s.table[n].empty()) continue;
            temp.DebugVar2(0, u"Object Not Cleaned UP: %d-%s", n, s.table[n]);
            ++count;
        }
        if (count > 0) {
            temp.DebugVar2(0, u"You Left %d objects not cleaned up - out of %d objects used", count, counter - 3);
        } else {
            temp.DebugVar2(0, u"Total objects used - %d", counter - 3);
        }
        s.logExists = false;
        s.log.reset();
        s.closed = true;
    }
    // The marker is removed where it was written, so a clean exit is seen as one even when
    // the program folder is read-only.
    std::string marker;
    {
        std::lock_guard<std::recursive_mutex> guard(s.lock);
        marker = s.crashMarkerPath;
        s.crashMarkerPath.clear();
    }
    if (marker.empty()) marker = File::ResolvePath(u"crash.txt", "r");
    std::remove(marker.c_str());
}

void Debug::CheckAndSaveDebugFileIfPriorCrash() {
    DebugState& s = S();
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    if (s.crashCheckDone) return;
    s.crashCheckDone = true;
    // One path for the marker: tested, written and (at exit) deleted there.
    std::string marker = File::ResolveWritePath(u"crash.txt");
    std::FILE* probe = File::OpenRegularFile(marker, "r");
    bool crashed = probe != nullptr;
    if (probe) std::fclose(probe);
    if (crashed) {
        // The old log sits where the lookup finds it; its crash copy goes beside it and never
        // replaces an older one.
        std::string log = File::ResolvePath(u"debug.txt", "r");
        std::string target;
        if (FileExists(u"YesSaveCrash.txt")) {
            std::time_t now = std::time(nullptr);
            std::tm local{};
            localtime_r(&now, &local);
            target = Fmt::FormatNarrow("crash_%02d_%02d_%02d_%02d%02d.txt", local.tm_mon + 1, local.tm_mday,
                                       local.tm_year + 1900, local.tm_hour, local.tm_min);
        } else {
            target = "LastCrash.txt";
        }
        AtomicFile::RenameNoReplace(log, FolderOf(log) + target);
    }
    if (AtomicFile::WriteWhole(marker, "1", 1)) {
        s.crashMarkerPath = marker;
    } else {
        s.crashMarkerPath = WriteMarker(u"crash.txt");
    }
}

void Debug::SaveCrashCheck(int save) {
    if (save != 0) {
        if (!FileExists(u"YesSaveCrash.txt")) WriteSemaphoreFile(u"YesSaveCrash.txt");
    } else if (FileExists(u"YesSaveCrash.txt")) {
        File::Delete(u"YesSaveCrash.txt"); // the same copy FileExists found
    }
}

void Debug::WriteSemaphoreFile(const std::u16string& name) { WriteMarker(name); }

bool Debug::FileExists(const std::u16string& name) {
    File f(name);
    return f.OpenR();
}

void Debug::SetProductName(const std::u16string& text) {
    std::lock_guard<std::recursive_mutex> guard(S().lock);
    S().productName = text;
}
void Debug::SetProductNameShort(const std::u16string& text) {
    std::lock_guard<std::recursive_mutex> guard(S().lock);
    S().productNameShort = text;
}
void Debug::SetProductVersion(const std::u16string& text) {
    std::lock_guard<std::recursive_mutex> guard(S().lock);
    S().productVersion = text;
}
void Debug::SetProductDistributor(const std::u16string& text) {
    std::lock_guard<std::recursive_mutex> guard(S().lock);
    S().productDistributor = text;
}
std::u16string Debug::GetProductName() {
    std::lock_guard<std::recursive_mutex> guard(S().lock);
    return S().productName;
}
std::u16string Debug::GetProductNameShort() {
    std::lock_guard<std::recursive_mutex> guard(S().lock);
    return S().productNameShort;
}
std::u16string Debug::GetProductVersion() {
    std::lock_guard<std::recursive_mutex> guard(S().lock);
    return S().productVersion;
}
std::u16string Debug::GetProductDistributor() {
    std::lock_guard<std::recursive_mutex> guard(S().lock);
    return S().productDistributor;
}

const char16_t* Debug::C2W(const char* text) {
    if (!text) return nullptr;
    _wideBuffer = TextConvert::WidenSigned(text);
    return _wideBuffer.c_str();
}

const char* Debug::W2C(const char16_t* text) {
    if (!text) return nullptr;
    _narrowBuffer = TextConvert::NarrowLowByte(text);
    return _narrowBuffer.c_str();
}

std::string Debug::WS2S(const std::u16string& text) { return TextConvert::NarrowLowByte(text); }

std::u16string Debug::S2WS(const std::string& text) { return TextConvert::WidenSigned(text); }

void Debug::LockLog() { S().lock.lock(); }

void Debug::UnlockLog() { S().lock.unlock(); }

void Debug::ResetForTest() {
    DebugState& s = S();
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    for (Debug*& object : s.moduleObjects) {
        delete object;
        object = nullptr;
    }
    s.logExists = false;
    s.log.reset();
    for (auto& slot : s.table) slot.clear();
    s.counter = 0;
    s.loggingEnabled = true;
    s.crashCheckDone = false;
    s.trace = false;
    s.forcePending = false;
    s.fastFailure = false;
    s.closed = false;
    s.moduleObjectsMade = false;
    s.crashMarkerPath.clear();
    s.productName = s.productNameShort = s.productVersion = u"Unknown";
    s.productDistributor = u"Orvex";
}

int Debug::NextObjectNumberForTest() {
    std::lock_guard<std::recursive_mutex> guard(S().lock);
    return S().counter;
}

void Debug::SetNextObjectNumberForTest(int n) {
    std::lock_guard<std::recursive_mutex> guard(S().lock);
    S().counter = n;
}

std::u16string Debug::TableNameForTest(int n) {
    std::lock_guard<std::recursive_mutex> guard(S().lock);
    return n >= 0 && n < kTableSize ? S().table[n] : std::u16string();
}
