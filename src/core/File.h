#pragma once
// One file opened by wide name, with whole-file load and save and a lookup that prefers the
// copy in the per-user data folder when there is one.
//
// Names are UTF-16; the file system sees them as UTF-8, with "\\" read as "/". The path in
// use (GetFileName) is that UTF-8 text: the name as given, or the full per-user path once the
// per-user copy was chosen.
#include <cstdio>
#include <string>

class File {
public:
    // Names longer than this are cut by PathFromName.
    static constexpr size_t kMaxNameLength = 1998;

    explicit File(const std::u16string& name);
    virtual ~File();
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    // Wide text narrowed to its low bytes: all of it, or its first count characters when
    // count lies between 1 and the length. 1 when written.
    virtual int Write(const std::u16string& text, int count = -1);
    virtual int Write(const char* data, int n);
    // Whole-file load: every byte widened as a signed byte into one character.
    virtual bool LoadData(std::u16string& out);
    // Whole-file load into a new buffer owned by the caller (release with delete[]).
    virtual bool LoadData(char** data, int& size);
    // Whole-file save of the text narrowed to its low bytes plus a terminating zero byte.
    virtual bool SaveData(const std::u16string& text);
    // Whole-file save, replacing the file atomically.
    virtual bool SaveData(const char* data, int n);
    // Opens the resolved path with a standard mode text; true when open.
    virtual bool Open(const char* mode);
    virtual bool OpenR();
    virtual bool OpenW();
    virtual bool OpenA();
    virtual bool OpenRW(); // read and write an existing file
    virtual bool OpenWA(); // write at the end, creating the file when missing
    virtual int Read(char* data, int n);
    virtual int Seek(int offset, int whence);
    virtual int Tell();
    virtual void Close();
    virtual void Flush(); // Close, then reopen for appending
    virtual std::string GetFileName() const;
    virtual int GetState() const;
    virtual bool IsStandardUser() const;

    // States.
    enum { kNeverOpened = 0, kClosed = 1, kOpen = 2, kOpenFailed = 3 };

    static bool Exists(const std::u16string& name);
    // Removes the copy the lookup finds (the per-user one first). 0 on success.
    static int Delete(const char16_t* name);
    static int Delete(const std::u16string& name) { return Delete(name.c_str()); }
    static bool CreateFolder(const std::u16string& name);
    static std::u16string GetAppName();
    static std::u16string GetAppDataFolder();
    static std::string GetAppDataFolderAsString();
    static std::string CreateStandardUserPath();
    // Loads a data file whole, preferring its scrambled companion "<name>e" and writing that
    // companion on the first plain load. Plain paths only. The buffer is the caller's
    // (release with delete[] static_cast<char*>(data)).
    static bool LoadEncryptedFile(const std::u16string& name, void** data, int* size);
    // The byte scrambler; the same call scrambles and descrambles.
    static void DecryptData(unsigned char* data, unsigned n);

    // The path the per-user lookup resolves for this name and mode, without keeping anything
    // open. Used wherever a file is written, tested, renamed and deleted, so all of these act
    // on the same copy.
    static std::string ResolvePath(const std::u16string& name, const char* mode);
    // The path a whole-file save would replace: the per-user copy when it exists, else the
    // plain name when its folder takes new files, else the per-user folder.
    static std::string ResolveWritePath(const std::u16string& name);
    // The scrambled companion "<plain>e" of a data file to read: the one beside it, else the
    // per-user copy unless it is older than the plain file (a data set installed anew).
    // Empty when there is none.
    static std::string CompanionToRead(const std::string& plain);
    // Writes the companion of a data file beside it, or in the per-user folder when that
    // folder takes no new file (an installed, read-only data set). False when neither did.
    static bool WriteCompanion(const std::string& plain, const void* data, size_t size);
    // Opens a regular file by its file-system path with a stdio mode; null for anything else (a
    // folder, a named pipe, a device), which is never waited for: every reader opens through it.
    static std::FILE* OpenRegularFile(const std::string& path, const char* mode);
    // UTF-8 file-system form of a wide name ("\\" read as "/", at most 1,998 characters).
    static std::string PathFromName(const std::u16string& name);

protected:
    // Chooses the path for the mode (see ResolvePath) and updates the per-user flag.
    void ResolveInto(const char* mode);

    std::string _fileName;  // the path in use
    std::string _plainName; // the name as given
    std::string _conversionBuffer;
    const char* _extension = nullptr;
    std::FILE* _stream = nullptr;
    int _state = kNeverOpened;
    bool _standardUser = false;
};
