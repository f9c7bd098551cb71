#pragma once
// Our stand-in for the Windows registry: a per-user file store that keeps a tree of keys
// under the four predefined roots, with typed values, sizes, counts and the Windows result
// codes. Names are 8-bit texts; key paths use "\\" between keys; key and value names are
// compared without regard to ASCII case, as Windows does. Every change is written to the
// store's file at once (atomically), so the store survives a restart of the process.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// A key handle: one of the four predefined roots or a key opened by the store; null is 0.
class HKEY {
public:
    constexpr HKEY() = default;
    constexpr HKEY(std::nullptr_t) {}
    constexpr explicit HKEY(uint32_t value) : _value(value) {}
    constexpr uint32_t Value() const { return _value; }
    constexpr bool IsNull() const { return _value == 0; }
    friend constexpr bool operator==(HKEY a, HKEY b) { return a._value == b._value; }
    friend constexpr bool operator!=(HKEY a, HKEY b) { return a._value != b._value; }

private:
    uint32_t _value = 0;
};

inline constexpr HKEY HKEY_CLASSES_ROOT{0x80000000u};
inline constexpr HKEY HKEY_CURRENT_USER{0x80000001u};
inline constexpr HKEY HKEY_LOCAL_MACHINE{0x80000002u};
inline constexpr HKEY HKEY_USERS{0x80000003u};

// Result codes (the Windows values).
inline constexpr long ERROR_SUCCESS = 0;
inline constexpr long ERROR_FILE_NOT_FOUND = 2;
inline constexpr long ERROR_ACCESS_DENIED = 5;
inline constexpr long ERROR_INVALID_HANDLE = 6;
inline constexpr long ERROR_WRITE_FAULT = 29;
inline constexpr long ERROR_INVALID_PARAMETER = 87;
inline constexpr long ERROR_MORE_DATA = 234;
inline constexpr long ERROR_KEY_DELETED = 1018;

// Value types.
inline constexpr uint32_t REG_NONE = 0;
inline constexpr uint32_t REG_SZ = 1;
inline constexpr uint32_t REG_EXPAND_SZ = 2;
inline constexpr uint32_t REG_BINARY = 3;
inline constexpr uint32_t REG_DWORD = 4;

// Access rights.
inline constexpr uint32_t KEY_QUERY_VALUE = 0x0001;
inline constexpr uint32_t KEY_SET_VALUE = 0x0002;
inline constexpr uint32_t KEY_CREATE_SUB_KEY = 0x0004;
inline constexpr uint32_t KEY_ENUMERATE_SUB_KEYS = 0x0008;
inline constexpr uint32_t KEY_NOTIFY = 0x0010;
inline constexpr uint32_t KEY_CREATE_LINK = 0x0020;
inline constexpr uint32_t KEY_READ = 0x20019;
inline constexpr uint32_t KEY_WRITE = 0x20006;
inline constexpr uint32_t KEY_ALL_ACCESS = 0xF003F;

class RegistryStore {
public:
    // The file of the per-user store.
    static constexpr const char* kFileName = "registry.dat";

    // A store kept in this file (UTF-8 path); what the file holds is loaded now.
    explicit RegistryStore(std::string filePath);
    RegistryStore(const RegistryStore&) = delete;
    RegistryStore& operator=(const RegistryStore&) = delete;

    // The one store of the running user, in the per-user data folder (created on first use).
    static RegistryStore& Default();

    // Creates the key (and the keys above it) or opens it when it exists.
    long CreateKey(HKEY parent, const std::string& subKey, uint32_t access, HKEY* result);
    long OpenKey(HKEY parent, const std::string& subKey, uint32_t access, HKEY* result);
    long CloseKey(HKEY key);
    long FlushKey(HKEY key);
    // Deletes a key without subkeys (ERROR_ACCESS_DENIED when it has some, or is a root).
    long DeleteKey(HKEY parent, const std::string& subKey);
    // Windows conventions: with data null only the type and size are answered; a buffer that
    // is too small gives ERROR_MORE_DATA with the size needed. type and size may be null.
    long QueryValue(HKEY key, const std::string& name, uint32_t* type, uint8_t* data, uint32_t* size);
    long SetValue(HKEY key, const std::string& name, uint32_t type, const uint8_t* data, uint32_t size);
    long DeleteValue(HKEY key, const std::string& name);
    long QueryInfoKey(HKEY key, uint32_t* subKeys, uint32_t* values);

    const std::string& FilePath() const { return _filePath; }
    // Number of keys opened and not closed yet (for leak checks).
    size_t OpenHandleCount() const;

private:
    struct Node;
    struct OpenKeyEntry {
        std::shared_ptr<Node> node;
        uint32_t access;
    };

    // The node a handle stands for, checking the access it was opened with.
    long Resolve(HKEY key, uint32_t needed, std::shared_ptr<Node>* node) const;
    HKEY NewHandle(std::shared_ptr<Node> node, uint32_t access);
    long Save();
    void Load();
    std::string Serialize() const;
    bool Parse(const std::string& text);

    std::string _filePath;
    mutable std::mutex _mutex;
    std::shared_ptr<Node> _roots[4];
    std::map<uint32_t, OpenKeyEntry> _open;
    uint32_t _nextHandle = 1;
};
