/*
 * Reads and writes registry values through a RegistryStore, relative to a root key and a current
 * path kept in the object. No handle stays open between calls: value and count methods reopen the
 * current path with OpenCurrent and let a KeyCloser close it on every exit. The path therefore has
 * to be chosen with SetKey or CreateKey before values are used. Only GetDataType and a failed
 * SetKey store a result in _lastError; the others report through their return value.
 */
#include "core/Registry.h"

#include <cstring>
#include <vector>

#include "core/Debug.h"
#include "core/TextConvert.h"

namespace {

std::string Narrow(const std::u16string& text) { return TextConvert::NarrowLowByte(text); }

// Closes the key it holds when it goes out of scope.
class KeyCloser {
public:
    // Build it only after the open or create succeeded, because the destructor closes the key
    // without a check.
    KeyCloser(RegistryStore* store, HKEY key) : _store(store), _key(key) {}
    ~KeyCloser() { _store->CloseKey(_key); }
    // A copy would close the same handle a second time.
    KeyCloser(const KeyCloser&) = delete;
    KeyCloser& operator=(const KeyCloser&) = delete;

private:
    RegistryStore* _store;
    HKEY _key;
};

} // namespace

Registry::Registry() : Registry(&RegistryStore::Default()) {}

Registry::Registry(RegistryStore* store) : _store(store) {}

// No handle is left to close here, and the store is not deleted.
Registry::~Registry() {
    _currentPath.clear();
    _rootKey = HKEY_LOCAL_MACHINE;
}

// Restores path, root and lazy writing to their initial values; _lastError keeps its old code.
bool Registry::ClearKey() {
    _currentPath.clear();
    _rootKey = HKEY_LOCAL_MACHINE;
    _lazyWrite = true;
    return true;
}

// A refused root leaves the old one in place. The current path is kept, so after a change the same
// path is looked up under the new root.
bool Registry::SetRootKey(HKEY root) {
    if (root != HKEY_CLASSES_ROOT && root != HKEY_CURRENT_USER && root != HKEY_LOCAL_MACHINE && root != HKEY_USERS) {
        return false;
    }
    _rootKey = root;
    return true;
}

long Registry::OpenCurrent(uint32_t access, HKEY* key) {
    return _store->OpenKey(_rootKey, Narrow(_currentPath), access, key);
}

bool Registry::CreateKey(const std::u16string& path) {
    HKEY key;
    if (_store->CreateKey(_rootKey, Narrow(path), KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) return false;
    KeyCloser closer(_store, key);
    // The flush needs the open handle, so it comes before the closer runs.
    if (!_lazyWrite) _store->FlushKey(key);
    // Reached only after success: a failed create leaves the previous path current.
    _currentPath = path;
    return true;
}

bool Registry::SetKey(const std::u16string& path, bool create) {
    // Tested before create, so an empty path only deselects the key and never creates one.
    if (path.empty()) {
        _currentPath.clear();
        return true;
    }
    if (create) return CreateKey(path);
    HKEY key;
    // A trial open proves the key can be used before it becomes current. Full access is requested,
    // so a key that refuses it is rejected as well.
    const long rc = _store->OpenKey(_rootKey, Narrow(path), KEY_ALL_ACCESS, &key);
    if (rc != ERROR_SUCCESS) {
        _lastError = rc;
        Debug log;
        log.DebugVar2(0, u"Error SK %d", static_cast<int>(rc));
        return false;
    }
    _store->CloseKey(key);
    _currentPath = path;
    return true;
}

// The path counts from the root, not from the current path, and neither that path nor _lastError
// is changed.
bool Registry::KeyExists(const std::u16string& path, HKEY root) {
    HKEY key;
    const long rc = _store->OpenKey(root.IsNull() ? _rootKey : root, Narrow(path), KEY_ALL_ACCESS, &key);
    if (rc != ERROR_SUCCESS) {
        Debug log;
        log.DebugVar2(0, u"Error KE %d", static_cast<int>(rc));
        return false;
    }
    _store->CloseKey(key);
    return true;
}

bool Registry::DeleteKey(const std::u16string& path) {
    // A key that cannot be opened counts as already gone, so deleting a missing path succeeds.
    if (!KeyExists(path)) return true;
    return _store->DeleteKey(_rootKey, Narrow(path)) == ERROR_SUCCESS;
}

bool Registry::ValueExists(const std::u16string& name) {
    HKEY key;
    if (OpenCurrent(KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) return false;
    KeyCloser closer(_store, key);
    return _store->QueryValue(key, Narrow(name), nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

// A value stored as REG_NONE also gives 0; GetLastError then tells it from a failure.
uint32_t Registry::GetDataType(const std::u16string& name) {
    HKEY key;
    _lastError = OpenCurrent(KEY_QUERY_VALUE, &key);
    if (_lastError != ERROR_SUCCESS) return 0;
    KeyCloser closer(_store, key);
    uint32_t type = 0;
    _lastError = _store->QueryValue(key, Narrow(name), &type, nullptr, nullptr);
    return _lastError == ERROR_SUCCESS ? type : 0;
}

int Registry::GetDataSize(const std::u16string& name) {
    HKEY key;
    if (OpenCurrent(KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return -1;
    KeyCloser closer(_store, key);
    uint32_t size = 0;
    // Without a data buffer the query only reports the size. For a string from WriteString this
    // includes the terminating zero: "abc" gives 4.
    if (_store->QueryValue(key, Narrow(name), nullptr, nullptr, &size) != ERROR_SUCCESS) return -1;
    return static_cast<int>(size);
}

int Registry::GetSubKeyCount() {
    HKEY key;
    if (OpenCurrent(KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) return -1;
    KeyCloser closer(_store, key);
    // -1 is kept for failure, so a key without subkeys is told apart by its 0.
    uint32_t count = 0;
    if (_store->QueryInfoKey(key, &count, nullptr) != ERROR_SUCCESS) return -1;
    return static_cast<int>(count);
}

int Registry::GetValueCount() {
    HKEY key;
    if (OpenCurrent(KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) return -1;
    KeyCloser closer(_store, key);
    uint32_t count = 0;
    if (_store->QueryInfoKey(key, nullptr, &count) != ERROR_SUCCESS) return -1;
    return static_cast<int>(count);
}

bool Registry::DeleteValue(const std::u16string& name) {
    HKEY key;
    if (OpenCurrent(KEY_SET_VALUE, &key) != ERROR_SUCCESS) return false;
    KeyCloser closer(_store, key);
    return _store->DeleteValue(key, Narrow(name)) == ERROR_SUCCESS;
}

std::string Registry::ReadString(const std::u16string& name, const std::string& defaultValue) {
    // This goes through GetDataType, so reading a string also updates _lastError.
    const uint32_t type = GetDataType(name);
    if (type != REG_SZ && type != REG_EXPAND_SZ) return defaultValue;
    HKEY key;
    if (OpenCurrent(KEY_READ, &key) != ERROR_SUCCESS) return defaultValue;
    KeyCloser closer(_store, key);
    uint8_t buffer[kStringBufferSize];
    // In: the buffer's capacity; out: the bytes stored, which bound the scan below.
    uint32_t size = sizeof(buffer);
    if (_store->QueryValue(key, Narrow(name), nullptr, buffer, &size) != ERROR_SUCCESS) return defaultValue;
    // The stored text ends at its terminating zero (or at the end of the data when it has none).
    const char* text = reinterpret_cast<const char*>(buffer);
    size_t length = 0;
    while (length < size && text[length] != '\0') ++length;
    return std::string(text, length);
}

int Registry::ReadInt(const std::u16string& name, int defaultValue) {
    HKEY key;
    if (OpenCurrent(KEY_READ, &key) != ERROR_SUCCESS) return defaultValue;
    KeyCloser closer(_store, key);
    uint8_t buffer[4];
    uint32_t size = sizeof(buffer);
    uint32_t type = REG_NONE;
    if (_store->QueryValue(key, Narrow(name), &type, buffer, &size) != ERROR_SUCCESS) return defaultValue;
    // A short value of another type (a string of up to three characters) would fit the buffer too.
    if (type != REG_DWORD || size != 4) return defaultValue;
    // The bytes are joined lowest first, whatever the host's byte order: 10 27 00 00 (hex) gives
    // 0x2710 = 10000. Widening to unsigned before the shift keeps the top byte out of a signed
    // sign bit.
    const uint32_t value = static_cast<uint32_t>(buffer[0]) | (static_cast<uint32_t>(buffer[1]) << 8) |
                           (static_cast<uint32_t>(buffer[2]) << 16) | (static_cast<uint32_t>(buffer[3]) << 24);
    return static_cast<int>(value);
}

bool Registry::WriteString(const std::u16string& name, const std::u16string& value) {
    // At most 254 characters pass, which with the terminating zero fill ReadString's buffer of 255
    // exactly.
    if (value.size() >= kStringBufferSize) return false;
    HKEY key;
    if (OpenCurrent(KEY_WRITE, &key) != ERROR_SUCCESS) return false;
    KeyCloser closer(_store, key);
    const std::string narrow = Narrow(value);
    const long rc = _store->SetValue(key, Narrow(name), REG_SZ, reinterpret_cast<const uint8_t*>(narrow.c_str()),
                                     static_cast<uint32_t>(narrow.size() + 1));
    if (rc != ERROR_SUCCESS) return false;
    if (!_lazyWrite) _store->FlushKey(key);
    return true;
}

bool Registry::WriteInt(const std::u16string& name, int value) {
    HKEY key;
    if (OpenCurrent(KEY_WRITE, &key) != ERROR_SUCCESS) return false;
    KeyCloser closer(_store, key);
    const uint32_t v = static_cast<uint32_t>(value);
    // Lowest byte first, the order ReadInt expects: -2 is stored as FE FF FF FF.
    const uint8_t bytes[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
                              static_cast<uint8_t>(v >> 24)};
    if (_store->SetValue(key, Narrow(name), REG_DWORD, bytes, 4) != ERROR_SUCCESS) return false;
    if (!_lazyWrite) _store->FlushKey(key);
    return true;
}
