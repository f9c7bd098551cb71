#pragma once
// Values of the registry under one root key and one current key path. Key paths, value names
// and string values are narrowed to 8 bits (the low byte of each character). Every key an
// operation opens is closed again within it.
#include <cstdint>
#include <string>

#include "platform/RegistryStore.h"

class Registry {
public:
    Registry();
    // A registry over another store (tests); the default is the user's store.
    explicit Registry(RegistryStore* store);
    ~Registry();
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    bool ClearKey();
    // Accepts only the four predefined roots.
    bool SetRootKey(HKEY root);
    HKEY GetRootKey() const { return _rootKey; }
    const std::u16string& GetCurrentPath() const { return _currentPath; }
    bool PathIsValid() const { return !_currentPath.empty(); }

    // When off, every write flushes its key before closing it.
    void SetLazyWrite(bool lazy) { _lazyWrite = lazy; }
    bool GetLazyWrite() const { return _lazyWrite; }
    // The last result code an operation stored.
    long GetLastError() const { return _lastError; }

    bool CreateKey(const std::u16string& path);
    bool SetKey(const std::u16string& path, bool create);
    // Under root, or under this object's root when root is null.
    bool KeyExists(const std::u16string& path, HKEY root = nullptr);
    bool DeleteKey(const std::u16string& path);

    bool ValueExists(const std::u16string& name);
    // REG_SZ (1), REG_DWORD (4), ...; 0 when the key or the value is missing.
    uint32_t GetDataType(const std::u16string& name);
    // Size in bytes, -1 when missing.
    int GetDataSize(const std::u16string& name);
    int GetSubKeyCount();
    int GetValueCount();
    bool DeleteValue(const std::u16string& name);

    // The 8-bit value of a string value of at most 255 bytes; else the default.
    std::string ReadString(const std::u16string& name, const std::string& defaultValue);
    int ReadInt(const std::u16string& name, int defaultValue);
    // Only values of fewer than 255 characters are stored.
    bool WriteString(const std::u16string& name, const std::u16string& value);
    bool WriteInt(const std::u16string& name, int value);

    static constexpr size_t kStringBufferSize = 255;

private:
    // Opens the current path with the given access; the handle is closed by the caller.
    long OpenCurrent(uint32_t access, HKEY* key);

    RegistryStore* _store; // not owned
    long _lastError = ERROR_SUCCESS;
    HKEY _rootKey = HKEY_LOCAL_MACHINE;
    bool _lazyWrite = true;
    std::u16string _currentPath;
};
