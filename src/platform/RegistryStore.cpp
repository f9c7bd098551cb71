/*
 * Keeps a registry-like tree of keys and values in memory and mirrors it to one text file. Callers
 * work through handles: CreateKey and OpenKey give one out, and the other calls turn it back into
 * a node with Resolve, which also checks rights. Each change is followed by Save, which writes the
 * whole tree again through Serialize; the constructor reads it back through Load and Parse. One
 * mutex per store covers the tree and the handle table.
 */
#include "platform/RegistryStore.h"

#include <cstdio>
#include <sstream>

#include "core/Debug.h"
#include "core/File.h"
#include "platform/AtomicFile.h"
#include "platform/PlatformPaths.h"

namespace {

// The four root handles are consecutive from here, and kRootNames follows the same order:
// 0x80000001 is index 1, HKEY_CURRENT_USER.
constexpr uint32_t kRootBase = 0x80000000u;
constexpr const char* kRootNames[4] = {"HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE", "HKEY_USERS"};
constexpr const char* kHeader = "OrvexRegistry 1";

// Names are compared as Windows compares them: ASCII letters without regard to case.
std::string Fold(const std::string& name) {
    std::string out = name;
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

// Empty parts are dropped, so "\\A\\\\B\\" (written as in C) gives A and B, and an empty path
// gives no parts, which callers take as the key itself.
std::vector<std::string> SplitPath(const std::string& path) {
    std::vector<std::string> parts;
    std::string current;
    for (char c : path) {
        if (c == '\\') {
            if (!current.empty()) parts.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty()) parts.push_back(current);
    return parts;
}

bool IsRootHandle(HKEY key) { return key.Value() >= kRootBase && key.Value() < kRootBase + 4; }

// File encoding of one name: printable ASCII stays, everything else (and "%", "\\") is %XX.
std::string Escape(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (char ch : text) {
        const unsigned char c = static_cast<unsigned char>(ch);
        // A blank would end the field when Parse reads it, and a backslash would split the path,
        // so both must be escaped. "My Key" becomes "My%20Key".
        if (c <= 0x20 || c >= 0x7F || c == '%' || c == '\\') {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0xF];
        } else {
            out += ch;
        }
    }
    return out;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Undoes Escape and refuses a damaged sequence. On failure the output holds what was decoded up to
// that point.
bool Unescape(const std::string& text, std::string* out) {
    out->clear();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            *out += text[i];
            continue;
        }
        // Both digits must be there: "%41" has size 3 and passes, "%4" has size 2 and fails.
        if (i + 2 >= text.size()) return false;
        const int hi = HexDigit(text[i + 1]);
        const int lo = HexDigit(text[i + 2]);
        if (hi < 0 || lo < 0) return false;
        *out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return true;
}

// Two digits per byte, high half first: 1F A0 becomes "1FA0". No data gives an empty string.
std::string ToHex(const std::vector<uint8_t>& data) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (uint8_t b : data) {
        out += hex[b >> 4];
        out += hex[b & 0xF];
    }
    return out;
}

bool FromHex(const std::string& text, std::vector<uint8_t>* out) {
    // An odd length means a digit is missing; this check also keeps text[i + 1] within the string
    // below.
    if (text.size() % 2 != 0) return false;
    out->clear();
    for (size_t i = 0; i < text.size(); i += 2) {
        const int hi = HexDigit(text[i]);
        const int lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return false;
        out->push_back(static_cast<uint8_t>(hi * 16 + lo));
    }
    return true;
}

} // namespace

// One key. The maps are indexed by folded name, while name keeps the spelling for the file. Nodes
// are shared between the parent and the open handles, so a deleted key lives on until its last
// handle is closed.
struct RegistryStore::Node {
    struct Value {
        std::string name;
        uint32_t type = REG_NONE;
        std::vector<uint8_t> data;
    };

    std::string name;
    std::map<std::string, std::shared_ptr<Node>> children; // by folded name
    std::map<std::string, Value> values;                   // by folded name
    // Set when the key is taken out of its parent, so that handles still open on it get
    // ERROR_KEY_DELETED from Resolve.
    bool deleted = false;

    Node* Child(const std::string& childName) const {
        auto it = children.find(Fold(childName));
        return it == children.end() ? nullptr : it->second.get();
    }
    std::shared_ptr<Node> ChildShared(const std::string& childName) const {
        auto it = children.find(Fold(childName));
        return it == children.end() ? nullptr : it->second;
    }
    // Returns the existing child or makes it; an existing one keeps its first spelling.
    std::shared_ptr<Node> MakeChild(const std::string& childName) {
        std::shared_ptr<Node>& slot = children[Fold(childName)];
        if (!slot) {
            slot = std::make_shared<Node>();
            slot->name = childName;
        }
        return slot;
    }
};

RegistryStore::RegistryStore(std::string filePath) : _filePath(std::move(filePath)) {
    for (int i = 0; i < 4; ++i) {
        _roots[i] = std::make_shared<Node>();
        _roots[i]->name = kRootNames[i];
    }
    // The roots must exist before this, as Parse hangs the keys it reads below them.
    Load();
}

RegistryStore& RegistryStore::Default() {
    // The store follows the per-user folder: made on first use, and made again should the folder
    // change (a new user folder in a process that runs many tests). A store once handed out
    // stays valid for the whole run.
    static std::mutex mutex;
    // Held by pointer, so growing the vector moves no store and references given out earlier stay
    // good.
    static std::vector<std::unique_ptr<RegistryStore>>* stores = new std::vector<std::unique_ptr<RegistryStore>>;
    const std::string folder = PlatformPaths::UserDataFolder();
    const std::string path = folder.empty() ? std::string() : folder + kFileName;
    std::lock_guard<std::mutex> lock(mutex);
    // Only the newest store is compared. Going back to an earlier folder makes a new store, which
    // reads the file again.
    if (stores->empty() || stores->back()->FilePath() != path) stores->push_back(std::make_unique<RegistryStore>(path));
    return *stores->back();
}

// Turns a handle into its node; the caller must hold _mutex. All bits in needed must have been
// granted when the handle was opened, and 0 asks for none. Root handles are not in the table and
// pass with any rights.
long RegistryStore::Resolve(HKEY key, uint32_t needed, std::shared_ptr<Node>* node) const {
    if (IsRootHandle(key)) {
        *node = _roots[key.Value() - kRootBase];
        return ERROR_SUCCESS;
    }
    auto it = _open.find(key.Value());
    if (it == _open.end()) return ERROR_INVALID_HANDLE;
    if (it->second.node->deleted) return ERROR_KEY_DELETED;
    if ((it->second.access & needed) != needed) return ERROR_ACCESS_DENIED;
    *node = it->second.node;
    return ERROR_SUCCESS;
}

HKEY RegistryStore::NewHandle(std::shared_ptr<Node> node, uint32_t access) {
    // Handles never take the values of the roots or of a key still open.
    while (_nextHandle == 0 || _nextHandle >= kRootBase || _open.count(_nextHandle)) {
        // Numbers run from 1 to 0x7FFFFFFF. After the last one the counter stands at 0x80000000,
        // the first root, and goes back to 1; from there values still in use are stepped over.
        _nextHandle = (_nextHandle == 0 || _nextHandle >= kRootBase) ? 1 : _nextHandle + 1;
    }
    const uint32_t value = _nextHandle++;
    _open[value] = OpenKeyEntry{std::move(node), access};
    return HKEY(value);
}

// Walks the path and makes each key that is missing, then opens the last one. A non-empty path
// needs KEY_CREATE_SUB_KEY on the parent even if all of its keys exist. The result is written only
// on success.
long RegistryStore::CreateKey(HKEY parent, const std::string& subKey, uint32_t access, HKEY* result) {
    if (!result) return ERROR_INVALID_PARAMETER;
    std::lock_guard<std::mutex> lock(_mutex);
    std::shared_ptr<Node> node;
    const std::vector<std::string> parts = SplitPath(subKey);
    long rc = Resolve(parent, parts.empty() ? 0 : KEY_CREATE_SUB_KEY, &node);
    if (rc != ERROR_SUCCESS) return rc;
    bool created = false;
    for (const std::string& part : parts) {
        std::shared_ptr<Node> next = node->ChildShared(part);
        if (!next) {
            next = node->MakeChild(part);
            created = true;
        }
        node = next;
    }
    // Opening keys that all exist writes nothing, so it works even where the file cannot be
    // written.
    if (created) {
        rc = Save();
        if (rc != ERROR_SUCCESS) return rc;
    }
    *result = NewHandle(node, access);
    return ERROR_SUCCESS;
}

// Makes nothing: the first missing part ends the walk with ERROR_FILE_NOT_FOUND. An empty path
// gives another handle to the same key, with its own access rights.
long RegistryStore::OpenKey(HKEY parent, const std::string& subKey, uint32_t access, HKEY* result) {
    if (!result) return ERROR_INVALID_PARAMETER;
    std::lock_guard<std::mutex> lock(_mutex);
    std::shared_ptr<Node> node;
    const long rc = Resolve(parent, 0, &node);
    if (rc != ERROR_SUCCESS) return rc;
    for (const std::string& part : SplitPath(subKey)) {
        node = node->ChildShared(part);
        if (!node) return ERROR_FILE_NOT_FOUND;
    }
    *result = NewHandle(node, access);
    return ERROR_SUCCESS;
}

long RegistryStore::CloseKey(HKEY key) {
    std::lock_guard<std::mutex> lock(_mutex);
    if (IsRootHandle(key)) return ERROR_SUCCESS;
    // Closing a handle twice gives ERROR_INVALID_HANDLE, unless its number has been given out
    // again.
    return _open.erase(key.Value()) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

long RegistryStore::FlushKey(HKEY key) {
    std::lock_guard<std::mutex> lock(_mutex);
    std::shared_ptr<Node> node;
    const long rc = Resolve(key, 0, &node);
    if (rc != ERROR_SUCCESS) return rc;
    // Changes are written as they are made; this writes again only what a failed write left.
    return Save();
}

long RegistryStore::DeleteKey(HKEY parent, const std::string& subKey) {
    std::lock_guard<std::mutex> lock(_mutex);
    std::shared_ptr<Node> node;
    long rc = Resolve(parent, 0, &node);
    if (rc != ERROR_SUCCESS) return rc;
    const std::vector<std::string> parts = SplitPath(subKey);
    if (parts.empty()) return ERROR_ACCESS_DENIED; // a key cannot delete itself, nor a root
    // Stops one part short, so node ends as the parent of the key to delete.
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        node = node->ChildShared(parts[i]);
        if (!node) return ERROR_FILE_NOT_FOUND;
    }
    std::shared_ptr<Node> target = node->ChildShared(parts.back());
    if (!target) return ERROR_FILE_NOT_FOUND;
    // Only a key without subkeys can go, so a branch is removed from its leaves upwards. Values do
    // not prevent it and go with the key.
    if (!target->children.empty()) return ERROR_ACCESS_DENIED;
    target->deleted = true;
    node->children.erase(Fold(parts.back()));
    return Save();
}

// Called with null data it reports only type and size, so a caller can ask for the size, allocate
// and call again. Null type and size are accepted where they are not needed.
long RegistryStore::QueryValue(HKEY key, const std::string& name, uint32_t* type, uint8_t* data, uint32_t* size) {
    std::lock_guard<std::mutex> lock(_mutex);
    std::shared_ptr<Node> node;
    const long rc = Resolve(key, KEY_QUERY_VALUE, &node);
    if (rc != ERROR_SUCCESS) return rc;
    if (data && !size) return ERROR_INVALID_PARAMETER;
    auto it = node->values.find(Fold(name));
    if (it == node->values.end()) return ERROR_FILE_NOT_FOUND;
    const Node::Value& value = it->second;
    const uint32_t needed = static_cast<uint32_t>(value.data.size());
    if (type) *type = value.type;
    if (data) {
        // Nothing is copied in part: for 4 stored bytes and a size of 2, size becomes 4 and the
        // buffer is left as it was. The type has been filled in by then.
        if (*size < needed) {
            *size = needed;
            return ERROR_MORE_DATA;
        }
        std::copy(value.data.begin(), value.data.end(), data);
    }
    if (size) *size = needed;
    return ERROR_SUCCESS;
}

long RegistryStore::SetValue(HKEY key, const std::string& name, uint32_t type, const uint8_t* data, uint32_t size) {
    if (!data && size > 0) return ERROR_INVALID_PARAMETER;
    std::lock_guard<std::mutex> lock(_mutex);
    std::shared_ptr<Node> node;
    const long rc = Resolve(key, KEY_SET_VALUE, &node);
    if (rc != ERROR_SUCCESS) return rc;
    // Makes the value or replaces the one whose name differs only in case; the spelling given last
    // is the one kept.
    Node::Value& value = node->values[Fold(name)];
    value.name = name;
    value.type = type;
    value.data.assign(data, data + size);
    return Save();
}

long RegistryStore::DeleteValue(HKEY key, const std::string& name) {
    std::lock_guard<std::mutex> lock(_mutex);
    std::shared_ptr<Node> node;
    const long rc = Resolve(key, KEY_SET_VALUE, &node);
    if (rc != ERROR_SUCCESS) return rc;
    if (node->values.erase(Fold(name)) == 0) return ERROR_FILE_NOT_FOUND;
    return Save();
}

// Counts direct subkeys and values only; either pointer may be null.
long RegistryStore::QueryInfoKey(HKEY key, uint32_t* subKeys, uint32_t* values) {
    std::lock_guard<std::mutex> lock(_mutex);
    std::shared_ptr<Node> node;
    const long rc = Resolve(key, KEY_QUERY_VALUE, &node);
    if (rc != ERROR_SUCCESS) return rc;
    if (subKeys) *subKeys = static_cast<uint32_t>(node->children.size());
    if (values) *values = static_cast<uint32_t>(node->values.size());
    return ERROR_SUCCESS;
}

// Root handles are never entered in the table and so do not count.
size_t RegistryStore::OpenHandleCount() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _open.size();
}

// Writes a "K" line per key and a "V" line per value. Value "Vol" of type 4 in key "My Key" gives
// "V HKEY_CURRENT_USER\My%20Key :Vol 4 :05000000". The colons keep a field present when the name
// or the data is empty. The maps are sorted, so the order does not depend on when entries were
// made.
std::string RegistryStore::Serialize() const {
    std::string out = std::string(kHeader) + "\n";
    // Depth first; each key is written as its full path, then its values.
    struct Walker {
        std::string* out;
        void Walk(const Node& node, const std::string& path) const {
            *out += "K " + path + "\n";
            for (const auto& entry : node.values) {
                const Node::Value& v = entry.second;
                *out += "V " + path + " :" + Escape(v.name) + " " + std::to_string(v.type) + " :" + ToHex(v.data) +
                        "\n";
            }
            for (const auto& child : node.children) Walk(*child.second, path + "\\" + Escape(child.second->name));
        }
    };
    Walker walker{&out};
    for (const auto& root : _roots) walker.Walk(*root, root->name);
    return out;
}

// Reads the text of Serialize straight into the live tree and stops at the first bad line. What
// came before it stays in the tree, so Load must replace the roots after a failure.
bool RegistryStore::Parse(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || line != kHeader) return false;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        std::istringstream fields(line);
        std::string kind, path;
        if (!(fields >> kind >> path)) return false;
        // The path: a root name, then escaped key names.
        std::vector<std::string> parts;
        size_t start = 0;
        while (true) {
            const size_t end = path.find('\\', start);
            // Unlike SplitPath this keeps empty parts, so that a doubled backslash is refused
            // below as damage.
            parts.push_back(path.substr(start, end == std::string::npos ? std::string::npos : end - start));
            if (end == std::string::npos) break;
            start = end + 1;
        }
        int root = -1;
        for (int i = 0; i < 4; ++i) {
            if (parts[0] == kRootNames[i]) root = i;
        }
        if (root < 0) return false;
        std::shared_ptr<Node> node = _roots[root];
        for (size_t i = 1; i < parts.size(); ++i) {
            std::string name;
            if (parts[i].empty() || !Unescape(parts[i], &name)) return false;
            // Missing parents are made on the way, so a line does not depend on its parent's line
            // coming first.
            node = node->MakeChild(name);
        }
        if (kind == "K") continue;
        if (kind != "V") return false;
        std::string nameField, dataField;
        uint32_t type = 0;
        if (!(fields >> nameField >> type >> dataField)) return false;
        if (nameField.empty() || nameField[0] != ':' || dataField.empty() || dataField[0] != ':') return false;
        Node::Value value;
        if (!Unescape(nameField.substr(1), &value.name) || !FromHex(dataField.substr(1), &value.data)) return false;
        value.type = type;
        // The name is folded before the value is moved in. If a value appears twice, the later
        // line wins.
        node->values[Fold(value.name)] = std::move(value);
    }
    return true;
}

// Called from the constructor, before another thread can know the store, so it takes no lock.
// Without a path or a file the tree stays empty.
void RegistryStore::Load() {
    if (_filePath.empty()) return;
    std::FILE* in = File::OpenRegularFile(_filePath, "rb");
    if (!in) return; // no store yet
    std::string text;
    char chunk[65536];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, in)) > 0) text.append(chunk, got);
    std::fclose(in);
    // An empty file fails as well, since it lacks the header line.
    if (Parse(text)) return;
    // Start empty, but keep the unreadable file beside the new one rather than overwrite it.
    for (auto& root : _roots) {
        root = std::make_shared<Node>();
    }
    // The new roots need their names again, because Serialize begins each path with them.
    for (int i = 0; i < 4; ++i) _roots[i]->name = kRootNames[i];
    const std::string kept = _filePath + ".bad";
    // On Linux this replaces a file kept earlier under the same name, so only the latest
    // unreadable one remains.
    std::rename(_filePath.c_str(), kept.c_str());
    Debug log;
    log.DebugVar2(0, u"Registry store %S could not be read; kept as %S", _filePath, kept);
}

// The caller must hold _mutex, as the whole tree is read here. A failed write does not undo the
// change in memory; the next successful Save includes it. A store without a path reports
// ERROR_WRITE_FAULT on each change but still holds its values for the run.
long RegistryStore::Save() {
    if (_filePath.empty()) return ERROR_WRITE_FAULT;
    const std::string text = Serialize();
    return AtomicFile::WriteWhole(_filePath, text.data(), text.size()) ? ERROR_SUCCESS : ERROR_WRITE_FAULT;
}
