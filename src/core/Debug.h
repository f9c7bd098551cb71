#pragma once
// The root base class of nearly every class: a number in the process-wide name table, a
// name that prefixes the object's log lines, a per-object log level and switch, and logging
// into the one shared log file "debug.txt".
//
// Logging:  DebugVar2(level, u"literal format %s %d", args...)
//   Level 0 and below always pass the level test; a positive level only when it is below the
//   object's log level (0 by default, so positive levels are silent). Below 0 is an error,
//   written as a framed block and flushed at once. The level and the switches are tested
//   before anything is formatted. The format must be a literal: log outside text through u"%s".
//
// The log lock is one process-wide recursive mutex (Debug::LockLog / UnlockLog, or the
// LogLock guard); it guards the log file, every write and the per-object switches.
#include <atomic>
#include <cstddef>
#include <string>

#include "core/Format.h"

class LogFile;

class Debug {
public:
    Debug();
    explicit Debug(const std::u16string& name);
    Debug(const Debug& other);
    Debug& operator=(const Debug& other);
    virtual ~Debug();

    // The one-line notice of the banner; the application overrides it.
    virtual std::u16string GetCopyright();

    // Naming.
    void SetName(const std::u16string& name);
    void SetPos(const std::u16string& pos) { _pos = pos; }
    void SetSize(const std::u16string& size) { _size = size; }
    void SetId(const std::u16string& id) { _id = id; }
    void SetShortName(const std::u16string& name) { _shortName = name; }
    const std::u16string& GetName() const { return _name; }
    const std::u16string& GetShortName() const { return _shortName; }
    // "(" short name ")" when there is a short name, else "(" name ":" pos ":" size ":" id ")".
    std::u16string GetFullName() const;
    int GetObjectNumber() const { return _objectNumber; }
    // Source file and line for the header of this object's next error line.
    void DebugSet(const char* file, int line);

    // Levels and switches.
    void SetLogLevel(int level);
    int GetLogLevel() const;
    void SetDebugFlag(bool on);
    bool GetDebugFlag() const;
    void DebugOn(bool all);
    void DebugOff(bool all);
    static void ForceDebugOn();           // the next object constructed logs whatever the switches
    static void UseDebugVar(bool on);     // trace switch copied into each new object
    static bool ShowFastFailure(bool on); // answers the previous value
    static bool IsFastFailure();

    // Writing.
    template <size_t N, class... A>
    void DebugVar2(int level, const char16_t (&format)[N], const A&... args) {
        if (!WouldLog(level)) return;
        const Fmt::Arg list[] = {Fmt::Arg(args)..., Fmt::Arg()};
        DebugVarArgs(level, format, N - 1, list, sizeof...(A));
    }
    void DebugOut(const std::u16string& text);
    void DebugOut(const std::u16string& text, int n);
    void DebugOut(const std::u16string& text1, const std::u16string& text2);
    // One log line with the time stamp and no prefix, whatever the switches.
    void DebugRaw(const std::u16string& text);
    // Trace of a rectangle (anything with x, y, width and height).
    template <class R>
    void DebugRect(int level, const std::u16string& text, const R& rect) {
        DebugRectValues(level, text, rect.x, rect.y, rect.width, rect.height);
    }
    void DebugRectValues(int level, const std::u16string& text, int x, int y, int width, int height);
    // Logs a caught exception (level -2) through a temporary unnamed object.
    static void DebugCatch(const std::u16string& text);
    static void DebugFlush();
    // The banner, once at start-up.
    void DebugInit();
    // The exit report; closes the log and removes the crash marker.
    static void CloseDebugFile();

    // Crash files.
    void CheckAndSaveDebugFileIfPriorCrash();
    static void SaveCrashCheck(int save);
    static void WriteSemaphoreFile(const std::u16string& name);
    static bool FileExists(const std::u16string& name);

    // Product strings.
    static void SetProductName(const std::u16string& text);
    static void SetProductNameShort(const std::u16string& text);
    static void SetProductVersion(const std::u16string& text);
    static void SetProductDistributor(const std::u16string& text);
    static std::u16string GetProductName();
    static std::u16string GetProductNameShort();
    static std::u16string GetProductVersion();
    static std::u16string GetProductDistributor();

    // Text conversion: signed widening of bytes, low byte of characters. The pointers stay
    // valid until the next call on the same object; null gives null.
    const char16_t* C2W(const char* text);
    const char* W2C(const char16_t* text);
    static std::string WS2S(const std::u16string& text);
    static std::u16string S2WS(const std::string& text);

    // The log lock (recursive).
    static void LockLog();
    static void UnlockLog();

    // Test seam: closes the log and forgets all process-wide state of the module (name table,
    // counter, crash check, switches), as at process start.
    static void ResetForTest();
    // Number the next object will take.
    static int NextObjectNumberForTest();
    static void SetNextObjectNumberForTest(int n);
    // Name in a slot of the name table.
    static std::u16string TableNameForTest(int n);

protected:
    std::string _narrowBuffer;
    std::u16string _wideBuffer;
    std::u16string _name;
    std::u16string _pos;
    std::u16string _size;
    std::u16string _id;
    std::u16string _sourceFile;
    std::u16string _shortName;
    int _sourceLine = 0;
    int _objectNumber = 0;
    std::atomic<bool> _debugOn{true};
    std::atomic<int> _logLevel{0};
    bool _forceLog = false;
    bool _useDebugVar = false;

private:
    void Init(const std::u16string& name);
    bool WouldLog(int level) const;
    void DebugVarArgs(int level, const char16_t* format, size_t formatLength, const Fmt::Arg* args,
                      size_t count);
    void WriteLine(int level, const std::u16string& text);
};
