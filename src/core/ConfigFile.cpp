/*
 * Reads a sectioned key=value text file into a sorted map, answers lookups from it and writes it
 * back when it was changed. Construct picks the per-user copy or the given file, reads it plain or
 * through its scrambled companion, feeds each line to ParseLine and then loads the listed sounds.
 * A lookup goes from Value to Find to FindIn, which searches this file, then its parent or the
 * global file, and expands references in the text it finds. The process-wide globals and strings
 * files also change how later files are parsed and expanded, so LoadGlobals should run before
 * those files are built. Changes stay in memory until Flush, which the destructor also calls.
 */
#include "core/ConfigFile.h"

#include <cerrno>

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdint>
#include <set>

#include "core/File.h"
#include "core/Format.h"
#include "core/NumberConvert.h"
#include "core/Rand15.h"
#include "core/Sound.h"
#include "core/StringUtils.h"
#include "core/TextConvert.h"
#include "core/TextFileUnicode.h"
#include "platform/PlatformPaths.h"

std::atomic<bool> ConfigFile::_encryption{true};
std::atomic<bool> ConfigFile::_fastFailure{false};
// These three own their files through plain pointers: LoadGlobals fills them and
// DeleteGlobalConfigs deletes them. A null pointer means the file is not loaded, and parsing and
// expansion test for that.
ConfigFile* ConfigFile::_globalCfg = nullptr;
ConfigFile* ConfigFile::_stringsCfg = nullptr;
ConfigFile* ConfigFile::_oldStringsCfg = nullptr;
std::unique_ptr<ConfigFile::FontMap> ConfigFile::_registeredFonts;

namespace {

constexpr const char* kModule = "src/ConfigFile";

// Per thread: how deep defines are nested and how many were expanded in the current
// top-level lookup, so that a define that refers to itself (directly, through other defines
// or through texts of the strings file) ends.
struct SubstitutionBudget {
    // Counts the Find calls now running on this thread; the outermost one starts a new budget.
    int lookupNesting = 0;
    int defineDepth = 0;
    int expansions = 0;
    bool cutLogged = false;
};
// One per thread, so lookups on different threads do not use up each other's budget.
thread_local SubstitutionBudget t_budget;

// Wraps one Find call. Only the outermost scope resets the expansion count and the log flag; a
// Find made while expanding a define keeps using the running budget. defineDepth is not reset here
// because DefinedValue lowers it again itself.
class LookupScope {
public:
    LookupScope() {
        if (t_budget.lookupNesting++ == 0) {
            t_budget.expansions = 0;
            t_budget.cutLogged = false;
        }
    }
    ~LookupScope() { --t_budget.lookupNesting; }
    LookupScope(const LookupScope&) = delete;
    LookupScope& operator=(const LookupScope&) = delete;
};

bool IsNameChar(char16_t c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_';
}

// Opens and closes the file to learn whether it can really be read, not merely whether the name
// exists.
bool CanOpenForReading(const std::u16string& name) {
    std::FILE* f = File::OpenRegularFile(File::PathFromName(name), "rb");
    if (!f) return false;
    std::fclose(f);
    return true;
}

// The plain file as the text reader finds it: the per-user copy first, then the program's.
bool PlainFileExists(const std::u16string& name) {
    const std::string folder = PlatformPaths::UserDataFolder();
    return (!folder.empty() && CanOpenForReading(TextConvert::FromUtf8(folder) + name)) || CanOpenForReading(name);
}

// The section part of a map key: the text before its first "/".
std::u16string_view SectionPart(std::u16string_view mapKey) {
    size_t slash = mapKey.find(u'/');
    return slash == std::u16string_view::npos ? mapKey : mapKey.substr(0, slash);
}

// The key may itself hold slashes: "a/b/c" is section "a" and key "b/c". A map key without a slash
// has an empty key part.
std::u16string_view KeyPart(std::u16string_view mapKey) {
    size_t slash = mapKey.find(u'/');
    return slash == std::u16string_view::npos ? std::u16string_view() : mapKey.substr(slash + 1);
}

bool StartsWith(std::u16string_view text, std::u16string_view prefix) {
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

// ---------------------------------------------------------------------------------------------
// The line scrambler of configuration companions.
//
// Every character c of line n (0-based, empty lines counted) at position i (0-based, counted
// in plain characters) is split into its low byte b and its high byte h:
//   - b is shifted: t = (b + K(i, n)) mod 256;
//   - h stays 0 when it is 0 (so text of an 8-bit file stays within one byte), otherwise it
//     becomes h' = 1 + (h - 1 + H(i, n)) mod 255 (never 0, so a wide character never turns
//     into one of the low control characters).
// The shifted byte t is written as the character (h' << 8) | t, except for five values of t
// that never appear as a written low byte: 0, LF, CR, 0xFF and the escape byte 0x7F itself.
// Such a t is written as two characters: (h' << 8) | 0x7F, then the letter 'A' + its index
// in kEscaped. So a scrambled line holds no zero, line feed or carriage return in any
// encoding (also when an 8-bit writer keeps only the low bytes), and an 8-bit companion
// never begins with FF FE, the mark of a UTF-16 file.
// Unscrambling reads the characters back the same way; an escape byte not followed by one of
// the five letters is taken as a plain shifted byte.
//
// The constants belong to the companion files on disk: changing them makes every existing
// companion unreadable.
constexpr char16_t kEscape = 0x7F;
// The order is part of the file format, because the index is what gets written: LF is stored as
// the letter 'B'.
constexpr char16_t kEscaped[5] = {0x00, 0x0A, 0x0D, 0xFF, kEscape};

// The shift depends on both position and line, so equal characters rarely look alike. At i = 0, n
// = 0 it is 0x6B; at i = 8, n = 1 it is (107 + 248 + 53 + 2) mod 256 = 154.
unsigned ShiftLow(unsigned i, unsigned n) { return (0x6Bu + 0x1Fu * i + 0x35u * n + ((i >> 3) ^ (n * 3u))) & 0xFFu; }

// The range is 0 to 254, matching the 255 possible nonzero high bytes.
unsigned ShiftHigh(unsigned i, unsigned n) { return (0x25u + 0x0Du * i + 0x47u * n) % 255u; }

int EscapeIndex(unsigned t) {
    for (int k = 0; k < 5; ++k)
        if (kEscaped[k] == t) return k;
    return -1;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Map keys

int ConfigKeyLess::Compare(std::u16string_view stored, const Pair& p) {
    // Orders a stored "section/key" string against a separate section and key as if these were
    // joined by "/", so a lookup needs no temporary string. The result must agree with the order
    // of the joined strings, or searches in the sorted map would miss entries.
    const size_t n = std::min(stored.size(), p.section.size());
    int c = std::char_traits<char16_t>::compare(stored.data(), p.section.data(), n);
    if (c != 0) return c;
    // The stored key ended inside the section name, so it is a proper prefix and sorts first.
    if (stored.size() < p.section.size()) return -1;
    stored.remove_prefix(p.section.size());
    if (stored.empty()) return -1;
    // The stored section is longer than the one asked for. For stored "base2/x" and section
    // "base", '2' is compared with '/' and the stored key sorts after.
    if (stored[0] != u'/') return stored[0] < u'/' ? -1 : 1;
    stored.remove_prefix(1);
    c = stored.compare(p.key);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// ---------------------------------------------------------------------------------------------
// Construction

ConfigFile::ConfigFile(const std::u16string& name, ConfigFile* parent, bool yield, bool exempt,
                       bool scrambledRequired, bool quiet, bool keyOnlyLines)
    : Debug(name), _fileName(name) {
    Construct(parent, yield, exempt, scrambledRequired, quiet, keyOnlyLines);
}

// The same without a parent: lookups that fail here go straight to the global file, if one is
// loaded.
ConfigFile::ConfigFile(const std::u16string& name, bool yield, bool exempt, bool scrambledRequired, bool quiet,
                       bool keyOnlyLines)
    : Debug(name), _fileName(name) {
    Construct(nullptr, yield, exempt, scrambledRequired, quiet, keyOnlyLines);
}

// Copies the settings and values but not the sounds, which belong to the object that loaded them.
// The dirty flag and file name are copied too, so a copy of a changed file writes to the same file
// when it is flushed or destroyed.
ConfigFile::ConfigFile(const ConfigFile& other)
    : Debug(other),
      _typeName(other._typeName),
      _numErrors(other._numErrors),
      _fileName(other._fileName),
      _values(other._values),
      _dirty(other._dirty),
      _yield(other._yield),
      _reportMissing(other._reportMissing),
      _encoding(other._encoding),
      _exempt(other._exempt),
      _inUserFolder(other._inUserFolder),
      _parent(other._parent),
      _allowFlushes(other._allowFlushes) {}

// As in the copy constructor, sounds are left out: the target keeps those it already has. Its own
// unsaved values are replaced without being written.
ConfigFile& ConfigFile::operator=(const ConfigFile& other) {
    if (this == &other) return *this;
    Debug::operator=(other);
    _typeName = other._typeName;
    _numErrors = other._numErrors;
    _fileName = other._fileName;
    _values = other._values;
    _dirty = other._dirty;
    _yield = other._yield;
    _reportMissing = other._reportMissing;
    _encoding = other._encoding;
    _exempt = other._exempt;
    _inUserFolder = other._inUserFolder;
    _parent = other._parent;
    _allowFlushes = other._allowFlushes;
    return *this;
}

// Shared body of the constructors. Failure does not throw: it raises _numErrors and leaves the map
// empty, so lookups then fall through to the parent or the global file. quiet silences the
// messages for a missing file but not the error count.
void ConfigFile::Construct(ConfigFile* parent, bool yield, bool exempt, bool scrambledRequired, bool quiet,
                           bool keyOnlyLines) {
    _allowFlushes = true;
    // Taken at construction. The globals file is built before LoadGlobals turns the flag on, which
    // is why LoadGlobals sets this member on it by hand.
    _reportMissing = _fastFailure.load(std::memory_order_acquire);
    _typeName = u"Config File";
    _yield = yield;
    _numErrors = 0;
    _dirty = false;
    _parent = parent;
    _encoding = 0;
    _inUserFolder = false;
    _exempt = exempt;

    // Must come before the companion name is formed, because it may replace _fileName with the
    // path of the per-user copy.
    StandardUserOpen();

    bool scrambled = Scrambled();
    std::u16string source = _fileName;
    if (scrambled) {
        // The companion's name is the file name with an "e" added: "cfg/globals.cfg" becomes
        // "cfg/globals.cfge".
        const std::u16string companion = _fileName + u"e";
        if (!CanOpenForReading(companion)) {
            // The caller accepts nothing but the companion here, so it is not created from the
            // plain file.
            if (scrambledRequired) {
                ++_numErrors;
                if (!quiet) {
                    DebugSet(kModule, 101);
                    DebugVar2(-1, u"FILE NOT FOUND!(required encrypt)! - %s", _fileName);
                }
                return;
            }
            if (_useDebugVar) DebugVar2(1, u"ENCRYPTED FILE NOT FOUND! ENCRYPTING...%s", companion);
            if (!Encrypt(_fileName, companion)) {
                // Encrypt fails both when the plain file is missing and when the companion cannot
                // be written. This test tells them apart, and only a missing plain file is an
                // error.
                if (!PlainFileExists(_fileName)) {
                    if (!quiet) {
                        DebugSet(kModule, 110);
                        DebugVar2(-1, u"FILE NOT FOUND! - %s", _fileName);
                    }
                    ++_numErrors;
                    return;
                }
                // Nowhere to write the companion (a read-only install without a per-user
                // folder): the plain file is read instead, as images are.
                DebugVar2(0, u"Scrambled copy of %s cannot be written; reading the plain file", _fileName);
                // Without this the plain lines below would be run through DecryptLine and turned
                // into garbage.
                scrambled = false;
            }
        }
        if (scrambled) {
            if (_useDebugVar) DebugVar2(1, u"READING FROM ENCRYPTED FILE %s", companion);
            source = companion;
        }
    }

    TextFileUnicode reader(source);
    if (!reader.OpenIn(true)) {
        ++_numErrors;
        if (!quiet) {
            DebugSet(kModule, 130);
            DebugVar2(-1, u"FILE NOT FOUND! - %s", _fileName);
        }
        _encoding = reader.Unicode();
        return;
    }
    _encoding = reader.Unicode();
    std::u16string line;
    std::u16string section;
    int index = 0;
    while (reader.GetLine(line)) {
        // The index must advance on every line, including empty ones and comments, because the
        // shifts depend on the line number used when the line was scrambled.
        if (scrambled) line = DecryptLine(line, index);
        ++index;
        ParseLine(line, section, keyOnlyLines);
    }
    reader.Close();
    // Runs after the whole file is read, since the base volume may stand below the [sounds]
    // section.
    HandleSounds(yield);
}

// Handles one line and may shorten it. The current section travels from call to call in the
// section argument; entries before the first header get an empty section and a map key such as
// "/name". Lines are tested in a fixed order: comment, section header, key=value, then bare key.
void ConfigFile::ParseLine(std::u16string& line, std::u16string& section, bool keyOnlyLines) {
    if (line.empty() || line[0] == u'#' || line[0] == u';') return;
    size_t hash = line.find(u'#');
    // The first character is not '#', so at least one character remains and line[0] below is
    // valid. A '#' cuts the line wherever it stands, also inside a value.
    if (hash != std::u16string::npos) line.resize(hash);
    if (line[0] == u'[') {
        size_t close = line.find(u']', 1);
        // With no closing bracket the rest of the line is the section name. For "[base]" close is
        // 5, so 4 characters are taken.
        section.assign(line, 1, close == std::u16string::npos ? std::u16string::npos : close - 1);
        return;
    }
    size_t eq = line.find(u'=');
    if (eq != std::u16string::npos) {
        size_t keyEnd = eq;
        // With the globals loaded, "a =1" gives the key "a"; without them the key keeps its space.
        // LoadGlobals builds the globals file while this pointer is null, so its own keys keep
        // such spaces.
        if (_globalCfg) {
            while (keyEnd > 0 && line[keyEnd - 1] == u' ') --keyEnd;
        }
        std::u16string mapKey;
        mapKey.reserve(section.size() + 1 + keyEnd);
        mapKey.append(section).push_back(u'/');
        mapKey.append(line, 0, keyEnd);
        std::u16string value(line, eq + 1);
        // Values lose their outer spaces once a strings file is loaded. While LoadGlobals builds
        // the strings file itself the pointer is still null, so its texts keep theirs.
        if (_stringsCfg && _stringsCfg != this) value = StringUtils::Trim(value);
        // A repeated key replaces the earlier value, so the last line in the file wins.
        _values.insert_or_assign(std::move(mapKey), MultiType(value));
        return;
    }
    if (keyOnlyLines) {
        std::u16string mapKey;
        mapKey.reserve(section.size() + 1 + line.size());
        mapKey.append(section).push_back(u'/');
        mapKey.append(line);
        // A bare line is both key and value, so it can be listed by GetKeysInSection or looked up
        // by its own text.
        _values.insert_or_assign(std::move(mapKey), MultiType(line));
        return;
    }
    if (_useDebugVar) DebugVar2(-1, u"Bad line: %s in %s", line, _fileName);
}

// Sounds are unregistered while their pointers are still valid, and only then deleted. The final
// Flush has no caller to report to, so code that needs to know whether saving worked must call
// Flush beforehand.
ConfigFile::~ConfigFile() {
    if (!_sounds.empty()) {
        ReleaseSounds();
        for (auto& sound : _soundList) sound.reset(); // front first
    }
    _soundList.clear();
    Flush();
}

// While flushes are off, Flush returns true without writing and the changes stay pending.
void ConfigFile::AllowFlushes(bool allow) { _allowFlushes = allow; }

void ConfigFile::TurnEncryption(bool on) { _encryption.store(on, std::memory_order_release); }

// Switches to the per-user copy if it can be read, looking for its companion when this file is
// scrambled. On false _fileName is unchanged. Once _inUserFolder is set the name already holds the
// folder, so it is not put in front a second time.
bool ConfigFile::StandardUserOpen() {
    std::u16string candidate;
    if (_inUserFolder) {
        candidate = _fileName;
    } else {
        const std::string folder = PlatformPaths::UserDataFolder();
        if (folder.empty()) return false;
        candidate = TextConvert::FromUtf8(folder) + _fileName;
    }
    if (!CanOpenForReading(Scrambled() ? candidate + u"e" : candidate)) return false;
    _fileName = candidate;
    _inUserFolder = true;
    return true;
}

// Writes the scrambled copy in the encoding of the plain file. It goes on after a failed line, and
// the result is true only if each write and the close succeeded.
bool ConfigFile::Encrypt(const std::u16string& plainName, const std::u16string& companionName) {
    TextFileUnicode in(plainName);
    if (!in.OpenIn(true)) return false;
    TextFileUnicode out(companionName);
    if (!out.OpenOut(in.Unicode())) return false;
    std::u16string line;
    int index = 0;
    bool ok = true;
    while (in.GetLine(line)) ok = out.WriteLine(EncryptLine(line, index++)) && ok;
    return out.Close() && ok;
}

std::u16string ConfigFile::EncryptLine(const std::u16string& line, int index) {
    std::u16string out;
    out.reserve(line.size() + line.size() / 16 + 2);
    const unsigned n = static_cast<unsigned>(index);
    for (size_t pos = 0; pos < line.size(); ++pos) {
        // The position in the plain text, not in the output, which runs ahead after each escape.
        const unsigned i = static_cast<unsigned>(pos);
        const unsigned c = line[pos];
        const unsigned t = ((c & 0xFFu) + ShiftLow(i, n)) & 0xFFu;
        const unsigned h = c >> 8;
        const unsigned hs = h == 0 ? 0 : 1 + (h - 1 + ShiftHigh(i, n)) % 255u;
        const int esc = EscapeIndex(t);
        if (esc < 0) {
            out.push_back(static_cast<char16_t>((hs << 8) | t));
        } else {
            out.push_back(static_cast<char16_t>((hs << 8) | kEscape));
            out.push_back(static_cast<char16_t>(u'A' + esc));
        }
    }
    return out;
}

// Reverses EncryptLine and must be given the same line index. i counts decoded characters while
// pos may move by two, so the shifts stay in step after an escape.
std::u16string ConfigFile::DecryptLine(const std::u16string& line, int index) {
    std::u16string out;
    out.reserve(line.size());
    const unsigned n = static_cast<unsigned>(index);
    unsigned i = 0;
    for (size_t pos = 0; pos < line.size(); ++i) {
        const unsigned c = line[pos++];
        unsigned t = c & 0xFFu;
        // The bounds test comes first: an escape byte at the end of the line has no letter and is
        // taken as a shifted byte.
        if (t == kEscape && pos < line.size() && line[pos] >= u'A' && line[pos] < u'A' + 5) {
            t = kEscaped[line[pos] - u'A'];
            ++pos;
        }
        const unsigned hs = c >> 8;
        // The added 255 here, and 256 below, keep the unsigned differences from going below zero.
        // At i = 0, n = 0 a high byte of 1 was written as 38 and comes back as 1 + 255 % 255 = 1.
        const unsigned h = hs == 0 ? 0 : 1 + (hs - 1 + 255u - ShiftHigh(i, n)) % 255u;
        const unsigned b = (t + 256u - ShiftLow(i, n)) & 0xFFu;
        out.push_back(static_cast<char16_t>((h << 8) | b));
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// Lookups

const MultiType* ConfigFile::Lookup(std::u16string_view section, std::u16string_view key) const {
    // Searches this file's own map and expands nothing. The result points into _values, so it must
    // not be kept across a change to the map; null means not found.
    auto it = _values.find(ConfigKeyLess::Pair{section, key});
    return it == _values.end() ? nullptr : &it->second;
}

// Looks at this file alone, so it can be false for a key that Find still gets from a parent or the
// global file.
bool ConfigFile::ValueExists(const std::u16string& section, const std::u16string& key) const {
    return Lookup(section, key) != nullptr;
}

// Returns the expanded value, or the text kDoesNotExist when no file in the chain has the key. The
// scope gives the outermost call a fresh expansion budget.
MultiType ConfigFile::Find(const std::u16string& section, const std::u16string& key) {
    LookupScope scope;
    return FindIn(section, key, 0);
}

// Searches one file and passes the question on if it fails. The order is the section asked for,
// then this file's own [globals] section if the global file is loaded, then the parent, or the
// global file when there is no parent. hops counts the files already passed.
MultiType ConfigFile::FindIn(const std::u16string& section, const std::u16string& key, int hops) {
    const MultiType* found = Lookup(section, key);
    // The strings file answers only for itself, and its texts are returned without expansion.
    if (this == _stringsCfg) {
        if (found) return *found;
        if (_useDebugVar) DebugVar2(0, u"Looking for Strings %s, %s", section, key);
        return MultiType(std::u16string(kDoesNotExist));
    }
    if (!found && _globalCfg) found = Lookup(u"globals", key);
    if (!found) {
        ConfigFile* next = nullptr;
        if (_parent && _parent != this) {
            next = _parent;
        } else if (_globalCfg && _globalCfg != this) {
            next = _globalCfg;
        }
        if (next) {
            // Ends the search when parents form a loop, such as two files naming each other.
            if (hops >= kMaxParentChain) {
                DebugVar2(-1, u"Parent chain cut after %d files looking for %s/%s in ConfigFile: %s", hops, section,
                          key, _fileName);
                return MultiType(std::u16string(kDoesNotExist));
            }
            // The file that holds the value also expands it, so its defines are looked up starting
            // from that file. A define in a child does not change a value inherited from its
            // parent.
            return next->FindIn(section, key, hops + 1);
        }
        return MultiType(std::u16string(kDoesNotExist));
    }
    const std::u16string& stored = found->Text();
    // Most values hold no marker at all: hand them back as they are.
    if (stored.find_first_of(u"(<>[") == std::u16string::npos) return *found;
    std::u16string text = stored;
    Substitute(text);
    return MultiType(std::move(text));
}

// Expands references in place. A string reference replaces the whole value and ends the work;
// otherwise defines come before ranges, so a define may supply the bounds of a range, as in
// "[<Low>,<High>]". Which marker style applies depends on whether the global file is loaded.
void ConfigFile::Substitute(std::u16string& text) {
    constexpr size_t npos = std::u16string::npos;
    // String reference: "(" at the start of a value without "=", or right after its first "=".
    if (_stringsCfg) {
        const size_t open = text.find(u'(');
        if (open != npos) {
            const size_t eq = text.find(u'=');
            // "(hello)" and "label=(hello)" are references; "a (b)" is ordinary text.
            if ((open == 0 && eq == npos) || (eq != npos && open == eq + 1)) {
                const size_t close = text.find(u')', open + 1);
                std::u16string name = text.substr(open + 1, close == npos ? npos : close - open - 1);
                // The result replaces everything, including what stood before the bracket. A
                // missing name gives "0", which is what Value returns for kNoDefault.
                text = _stringsCfg->Value(u"text", name, std::u16string(kNoDefault)).Text();
                return;
            }
        }
    }
    if (_globalCfg) {
        // <Name> defines, then [a,b] ranges. An opening marker with no closing marker after
        // it stays as plain text (and so does every later one). Each pass looks again from
        // the start of the value; the text before the marker just replaced holds no marker,
        // so the search starts there (the same result without scanning that prefix again).
        for (size_t from = 0;;) {
            const size_t p = text.find(u'<', from);
            if (p == npos) break;
            const size_t q = text.find(u'>', p + 1);
            if (q == npos) break;
            const std::u16string value = DefinedValue(text.substr(p + 1, q - p - 1)).Text();
            text.replace(p, q - p + 1, value);
            // The search resumes at the start of the inserted text, so markers inside it are
            // expanded as well. This ends because DefinedValue returns a plain number once the
            // budget is used up.
            from = p;
        }
        for (size_t from = 0;;) {
            const size_t p = text.find(u'[', from);
            if (p == npos) break;
            const size_t q = text.find(u']', p + 1);
            if (q == npos) break;
            // Passes all the text after the bracket; RandomNumber finds the closing one itself.
            const std::u16string value = RandomNumber(text.substr(p + 1)).Text();
            text.replace(p, q - p + 1, value);
            from = p;
        }
    } else {
        // >>Name defines, then [[a/b]] ranges (the character before a first ">>" or "[[" is
        // not ">" or "[", so again no marker can begin before it).
        for (size_t from = 0;;) {
            const size_t p = text.find(u">>", from);
            if (p == npos) break;
            // This style has no closing marker: the name runs to the first character that is not a
            // letter, digit or underscore. With W defined as 5, ">>W,10" becomes "5,10".
            size_t end = p + 2;
            while (end < text.size() && IsNameChar(text[end])) ++end;
            const std::u16string value = DefinedValue(text.substr(p + 2, end - p - 2)).Text();
            text.replace(p, end - p, value);
            from = p;
        }
        for (size_t from = 0;;) {
            const size_t p = text.find(u"[[", from);
            if (p == npos) break;
            const size_t q = text.find(u"]]", p + 2);
            if (q == npos) break;
            const std::u16string value = RandomNumber(text.substr(p + 2)).Text();
            text.replace(p, q - p + 2, value);
            from = p;
        }
    }
}

namespace {

// What a define that exists nowhere reads as: the number written with "%f".
const MultiType& UndefinedDefine() {
    // Formatted once, on first use, and shared by later calls.
    static const MultiType text(Fmt::Format(u"%f", ConfigFile::kUndefinedDefine));
    return text;
}

} // namespace

// Looks the name up in the "Defines" section through Find, so parents and the global file are
// searched and nested defines arrive expanded. Two limits apply: nesting depth stops a define that
// contains itself, and the total count stops defines that multiply without nesting deeply.
MultiType ConfigFile::DefinedValue(const std::u16string& name) {
    SubstitutionBudget& b = t_budget;
    if (b.defineDepth >= kMaxDefineDepth || b.expansions >= kMaxDefineExpansions) {
        // One message per top-level lookup, since a runaway define would otherwise log at each
        // further marker.
        if (!b.cutLogged) {
            b.cutLogged = true;
            DebugVar2(-1, u"Defined Value: %s not expanded in ConfigFile: %s (defines nested too deep or too many)",
                      name, _fileName);
        }
        return UndefinedDefine();
    }
    // The count only grows during a top-level lookup, while the depth is taken back after the
    // nested Find.
    ++b.expansions;
    ++b.defineDepth;
    // Value ("Defines", name, -92573), without formatting the default on every miss.
    MultiType answer = Find(u"Defines", name);
    if (answer.Text() == kDoesNotExist) answer = UndefinedDefine();
    --b.defineDepth;
    // Compares the number, so a define deliberately set to this value is logged as missing too.
    if (_useDebugVar && static_cast<double>(answer) == kUndefinedDefine) {
        DebugVar2(1, u"Defined Value: %s was not found in ConfigFile: %s", name, _fileName);
    }
    return answer;
}

// Takes text such as "1,6]" and returns a random number within the two bounds, given in either
// order. The separator is a comma with the global file loaded and a slash without it.
MultiType ConfigFile::RandomNumber(const std::u16string& text) {
    constexpr size_t npos = std::u16string::npos;
    const size_t sep = text.find(_globalCfg ? u',' : u'/');
    const size_t end = text.find(u']');
    std::u16string low, high;
    // A separator after the closing bracket belongs to later text. Without one the second bound
    // stays empty and reads as 0, so "5]" gives 0 to 5.
    if (sep != npos && (end == npos || sep < end)) {
        low = text.substr(0, sep);
        high = text.substr(sep + 1, end == npos ? npos : end - sep - 1);
    } else {
        low = text.substr(0, end);
    }
    // A decimal point in the passed text selects the float branch.
    if (text.find(u'.') == npos) {
        const int a = Wtoi(low);
        const int b = Wtoi(high);
        const int64_t lo = std::min(a, b);
        const int64_t hi = std::max(a, b);
        const int64_t r = Rand15::Next();
        // Both ends are included. For 1 and 6, r = 16384 gives 1 + 16384 * 6 / 32768 = 4, and r =
        // 32767 gives 6. The 64-bit type keeps the width and the product from overflowing for
        // extreme bounds.
        return MultiType(static_cast<double>(lo + r * (hi - lo + 1) / 32768));
    }
    const float a = static_cast<float>(MultiType::ParseDecimal(TextConvert::NarrowLowByte(low)));
    const float b = static_cast<float>(MultiType::ParseDecimal(TextConvert::NarrowLowByte(high)));
    return MultiType(static_cast<double>(Rand15::Float(a, b)));
}

// Returns the found value or def. Passing kNoDefault marks the value as required: when missing it
// reads as "0", and it is reported if this file and the process-wide flag both ask for that.
MultiType ConfigFile::Value(const std::u16string& section, const std::u16string& key, const std::u16string& def) {
    MultiType result = Find(section, key);
    if (result.Text() == kDoesNotExist) {
        const bool required = def == kNoDefault;
        if (required && _reportMissing && _fastFailure.load(std::memory_order_acquire)) {
            DebugSet(kModule, 457);
            DebugVar2(-1, u"Missing Value for %s::[%s]%s - Default Used - %s", _fileName, section, key, def);
        }
        result = required ? std::u16string(u"0") : def;
    }
    return result;
}

// The default goes through "%f", so 128.0 comes back as the text "128.000000" and keeps six
// decimals.
MultiType ConfigFile::Value(const std::u16string& section, const std::u16string& key, double def) {
    MultiType result = Find(section, key);
    if (result.Text() == kDoesNotExist) result = Fmt::Format(u"%f", def);
    return result;
}

// Accepts text with exactly one comma. "3, 4" works because Wtoi skips leading spaces, while
// "1,2,3" raises _numErrors and gives def. A missing key gives def without counting as an error.
FrPoint ConfigFile::ValueAsPoint(const std::u16string& section, const std::u16string& key, const FrPoint& def) {
    MultiType found = Find(section, key);
    const std::u16string& text = found.Text();
    if (text == kDoesNotExist) return def;
    const size_t comma = text.find(u',');
    if (comma != std::u16string::npos && text.find(u',', comma + 1) == std::u16string::npos) {
        std::u16string_view view(text);
        return FrPoint(Wtoi(view.substr(0, comma)), Wtoi(view.substr(comma + 1)));
    }
    ++_numErrors;
    if (_useDebugVar) {
        DebugVar2(1, u"%s", u"INFO: " + _typeName + u" " + section + u"/" + key + u" does not represent a FrPoint");
    }
    return def;
}

// Reads the pair as a point, with x as width and y as height, so the same format and error rules
// apply.
Dimension ConfigFile::ValueAsDimension(const std::u16string& section, const std::u16string& key,
                                       const Dimension& def) {
    FrPoint p = ValueAsPoint(section, key, FrPoint(def.width, def.height));
    return Dimension(p.x, p.y);
}

// Needs at least two commas. The blue part runs to the end of the text but Wtoi stops at the first
// non-digit, so a fourth number is ignored.
Color ConfigFile::ValueAsColor(const std::u16string& section, const std::u16string& key, const Color& def) {
    MultiType found = Find(section, key);
    const std::u16string& text = found.Text();
    if (text == kDoesNotExist) return def;
    const size_t first = text.find(u',');
    // Searching from npos + 1 would wrap round to the start, so a missing first comma is passed on
    // as it is.
    const size_t second = first == std::u16string::npos ? first : text.find(u',', first + 1);
    if (second != std::u16string::npos) {
        std::u16string_view view(text);
        const int r = Wtoi(view.substr(0, first));
        const int g = Wtoi(view.substr(first + 1, second - first - 1));
        const int b = Wtoi(view.substr(second + 1));
        auto inByte = [](int v) { return v >= 0 && v <= 255; };
        // An out-of-range part makes the colour fully transparent instead of failing: "-1,-1,-1"
        // gives 255,255,255 with alpha 0.
        const unsigned char alpha = (inByte(r) && inByte(g) && inByte(b)) ? 255 : 0;
        return Color(static_cast<unsigned char>(r & 0xFF), static_cast<unsigned char>(g & 0xFF),
                     static_cast<unsigned char>(b & 0xFF), alpha);
    }
    ++_numErrors;
    if (_useDebugVar) {
        DebugVar2(1, u"%s", u"INFO: " + _typeName + u" " + section + u"/" + key + u" does not represent a Color");
    }
    return def;
}

// Reads a leading integer: blanks, an optional sign, then digits up to the first other character.
// " -7x" gives -7, and text without digits gives 0. Values that are too large stop at the int
// limits.
int ConfigFile::Wtoi(std::u16string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == u' ' || (text[i] >= u'\t' && text[i] <= u'\r'))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
    int64_t value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        value = value * 10 + (text[i] - u'0');
        // Holding the value at INT_MAX + 1 prevents overflow on long digit runs and still lets
        // "-2147483648" reach INT_MIN; the clamp below trims the positive case.
        if (value > static_cast<int64_t>(INT_MAX) + 1) value = static_cast<int64_t>(INT_MAX) + 1;
    }
    if (negative) value = -value;
    return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX));
}

// ---------------------------------------------------------------------------------------------
// Changes

bool ConfigFile::CanStore(std::u16string_view section, std::u16string_view key, std::u16string_view value) const {
    // Any encoding other than UTF-16 counts as 8-bit, the same choice Flush makes when it writes.
    const bool eightBit = _encoding != TextFileUnicode::kUtf16;
    // Every character must come back as written: no line end, no comment mark, and in an
    // 8-bit file nothing above one byte (its low byte alone would be written).
    auto plain = [eightBit](std::u16string_view text) {
        for (char16_t c : text) {
            if (c == u'\n' || c == u'\r' || c == u'#' || (eightBit && c > 0xFF)) return false;
        }
        return true;
    };
    if (!plain(section) || !plain(key) || !plain(value)) return false;
    // The section ends at its "]" and at the first "/" of a map key; the key at its "=".
    if (section.find_first_of(u"]/") != std::u16string_view::npos) return false;
    if (key.find(u'=') != std::u16string_view::npos) return false;
    // A line that starts like a comment or a section header is no value.
    return key.empty() || (key[0] != u';' && key[0] != u'[');
}

// Shared end of the Write overloads. A refused value leaves the old one and the dirty flag
// untouched; an accepted one is in memory only until Flush.
void ConfigFile::Store(const std::u16string& section, const std::u16string& key, std::u16string value) {
    if (!CanStore(section, key, value)) {
        DebugVar2(0, u"Not written: [%s] %s would not read back from %s as written", section, key, _fileName);
        return;
    }
    std::u16string mapKey;
    mapKey.reserve(section.size() + 1 + key.size());
    mapKey.append(section).push_back(u'/');
    mapKey.append(key);
    _values.insert_or_assign(std::move(mapKey), MultiType(value));
    _dirty = true;
}

void ConfigFile::Write(const std::u16string& section, const std::u16string& key, int value) {
    Store(section, key, Fmt::Format(u"%d", value));
}

void ConfigFile::Write(const std::u16string& section, const std::u16string& key, float value) {
    Store(section, key, Fmt::Format(u"%f", value));
}

// Six decimals are kept, so 0.0000001 is stored as "0.000000".
void ConfigFile::Write(const std::u16string& section, const std::u16string& key, double value) {
    Store(section, key, Fmt::Format(u"%f", value));
}

void ConfigFile::Write(const std::u16string& section, const std::u16string& key, const FrPoint& value) {
    Store(section, key, Fmt::Format(u"%d,%d", value.x, value.y));
}

// Alpha is not stored; ValueAsColor reads the result back as opaque.
void ConfigFile::Write(const std::u16string& section, const std::u16string& key, const Color& value) {
    Store(section, key, Fmt::Format(u"%d,%d,%d", value.GetR(), value.GetG(), value.GetB()));
}

void ConfigFile::Write(const std::u16string& section, const std::u16string& key, const Dimension& value) {
    Store(section, key, Fmt::Format(u"%d,%d", value.width, value.height));
}

void ConfigFile::Write(const std::u16string& section, const std::u16string& key, const std::u16string& value) {
    Store(section, key, value);
}

// Marks the file dirty even when the key was not there. After the removal a lookup may still find
// the key in a parent or the global file.
void ConfigFile::DeleteKey(const std::u16string& section, const std::u16string& key) {
    auto it = _values.find(ConfigKeyLess::Pair{section, key});
    if (it != _values.end()) _values.erase(it);
    _dirty = true;
}

void ConfigFile::DeleteSection(const std::u16string& section) {
    if (_values.empty()) return;
    _dirty = true;
    for (auto it = _values.begin(); it != _values.end();) {
        if (SectionPart(it->first) == section) {
            // Erasing returns the next entry, so the iterator is advanced by hand only for entries
            // that stay.
            it = _values.erase(it);
        } else {
            ++it;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Listings

std::vector<std::u16string> ConfigFile::GetKeysInSection(const std::u16string& section) const {
    std::vector<std::u16string> keys;
    // A section part never holds "/", so such a section has no keys.
    if (section.find(u'/') != std::u16string::npos) return keys;
    // The slash keeps "base" from matching "base2/x". The map is sorted, so the matching entries
    // are neighbours and come out in key order, not file order.
    const std::u16string prefix = section + u"/";
    for (auto it = _values.lower_bound(prefix); it != _values.end() && StartsWith(it->first, prefix); ++it) {
        keys.emplace_back(KeyPart(it->first));
    }
    return keys;
}

// Adds one element per key, so a section with two keys appears twice in the result.
std::vector<std::u16string> ConfigFile::GetSectionsThatStartWith(const std::u16string& prefix) const {
    std::vector<std::u16string> sections;
    for (auto it = _values.lower_bound(prefix); it != _values.end() && StartsWith(it->first, prefix); ++it) {
        sections.emplace_back(SectionPart(it->first));
    }
    return sections;
}

// ---------------------------------------------------------------------------------------------
// Write-back

bool ConfigFile::Flush() {
    // Rewrites the whole file from the map, so entries come out sorted and comments are not kept.
    // True also means there was nothing to write or flushes are off.
    if (!_dirty || !_allowFlushes) return true;
    const bool scrambled = Scrambled();
    TextFileUnicode out(scrambled ? _fileName + u"e" : _fileName);
    const bool utf16 = _encoding == TextFileUnicode::kUtf16;
    if (!out.OpenOut(utf16 ? TextFileUnicode::kUtf16 : TextFileUnicode::kEightBit)) {
        // Falls back to EIO so that _flushError is nonzero after a failure even if the writer
        // gives no code.
        _flushError = out.LastError() ? out.LastError() : EIO;
        return false; // still dirty: a later Flush (or the destructor) tries again
    }
    // Starts as the empty section, so entries without a section at the head of the file need no
    // header.
    std::u16string_view current;
    int index = 0;
    bool ok = true;
    std::u16string line;
    for (const auto& entry : _values) {
        const std::u16string_view mapKey(entry.first);
        const size_t slash = mapKey.find(u'/');
        const std::u16string_view section = mapKey.substr(0, slash);
        const std::u16string_view key = slash == std::u16string_view::npos ? std::u16string_view() : mapKey.substr(slash + 1);
        if (section != current) {
            current = section;
            line.assign(u"[").append(section).append(u"]");
            if (scrambled) {
                // The blank line is written by itself and counted, because the header must be
                // scrambled with the line number a reader will give it. An empty line scrambles to
                // an empty line.
                ok = out.WriteLine(std::u16string()) && ok;
                ++index;
                ok = out.WriteLine(EncryptLine(line, index++)) && ok;
            } else {
                ok = out.WriteLine(u"\n" + line) && ok;
                // The text just written holds a line break, so it makes two lines.
                index += 2;
            }
        }
        // Writes the stored text, not an expanded one, so references to defines, ranges and
        // strings survive a save.
        line.assign(key).append(u"=").append(entry.second.Text());
        if (index == 0 && !scrambled && !utf16 && line.size() >= 2 && (line[0] & 0xFF) == 0xFF &&
            (line[1] & 0xFF) == 0xFE) {
            // An 8-bit file must not begin with FF FE, the mark of a UTF-16 file: an empty
            // line first keeps it readable.
            ok = out.WriteLine(std::u16string()) && ok;
        }
        ok = out.WriteLine(scrambled ? EncryptLine(line, index++) : line) && ok;
        if (!scrambled) ++index;
    }
    // Closes even after a failed line, and its result counts too. On failure the file stays dirty.
    const bool closed = out.Close();
    if (!closed || !ok) {
        _flushError = out.LastError() ? out.LastError() : EIO;
        return false;
    }
    _dirty = false;
    _flushError = 0;
    return true;
}

// ---------------------------------------------------------------------------------------------
// The process-wide files

std::unique_ptr<ConfigFile> ConfigFile::GetGlobalConfig(const std::u16string& name) {
    // Returns null when neither the companion nor the plain file opens, so a missing global file
    // is no error. The companion is tried first and only while scrambling is on.
    bool exists = false;
    if (EncryptionOn()) {
        File companion(name + u"e");
        exists = companion.OpenR();
        companion.Close();
    }
    if (!exists) {
        File plain(name);
        exists = plain.OpenR();
        plain.Close();
    }
    if (!exists) return nullptr;
    return std::make_unique<ConfigFile>(name);
}

void ConfigFile::LoadGlobals() {
    // Clears the old files first, so the new globals file is parsed without influence from the
    // previous set.
    DeleteGlobalConfigs();
    _globalCfg = GetGlobalConfig(u"cfg/globals.cfg").release();
    if (_globalCfg) {
        // Set before the strings file is built, so that file takes over the reporting flag in its
        // constructor.
        _fastFailure.store(true, std::memory_order_release);
        _globalCfg->_reportMissing = true;
        Debug::ShowFastFailure(true);
    }
    _stringsCfg = GetGlobalConfig(u"cfg/strings.cfg").release();
    if (!_stringsCfg) _oldStringsCfg = GetGlobalConfig(u"cfg/oldstrings.cfg").release();
}

// Gives an empty text when no strings file is loaded or the key is missing.
std::u16string ConfigFile::GetString(const std::u16string& key) {
    ConfigFile* strings = _stringsCfg ? _stringsCfg : _oldStringsCfg;
    if (!strings) return std::u16string();
    return strings->Value(u"text", key, std::u16string()).Text();
}

// Files already built keep their own _reportMissing; Value needs both flags before it reports.
void ConfigFile::SetFastFailure(bool on) {
    _fastFailure.store(on, std::memory_order_release);
    Debug::ShowFastFailure(false);
}

void ConfigFile::DeleteGlobalConfigs() {
    // Each pointer is cleared before its file goes, so the file's own write-back already
    // runs without it.
    ConfigFile* old = _oldStringsCfg;
    _oldStringsCfg = nullptr;
    delete old;
    ConfigFile* strings = _stringsCfg;
    _stringsCfg = nullptr;
    delete strings;
    ConfigFile* globals = _globalCfg;
    _globalCfg = nullptr;
    delete globals;
}

// ---------------------------------------------------------------------------------------------
// Sounds. The image and font hooks are defined with the graphics, in
// graphics/ConfigFileGraphics.cpp.

void ConfigFile::SoundDeleter::operator()(Sound* sound) const {
    delete sound;
}

void ConfigFile::ReleaseSounds() {
    Sound::UnRegisterSounds(_sounds);
}

// [sounds]: name=file[,volume]. "DELAY_" names a sound loaded on first use; "GROUP_" names the
// files <file>1.ogg to <file>20.ogg that exist, as <name>1 to <name>20, all loaded on first use.
void ConfigFile::HandleSounds(bool yield) {
    // Read through Value, so a parent or the global file can supply the volume for entries that
    // give none.
    const int baseVolume = NumberConvert::TruncateToInt(Value(u"base", u"soundvolume", 128.0));
    static constexpr std::u16string_view kDelay = u"DELAY_";
    static constexpr std::u16string_view kGroup = u"GROUP_";

    // Creates one sound, sets its volume and files it twice: _soundList owns it and _sounds finds
    // it by name. If two entries end up with the same name, the later one takes the name and the
    // earlier stays owned until destruction.
    auto add = [&](const std::u16string& name, const std::u16string& path, bool delayed, int volume) {
        std::unique_ptr<Sound, SoundDeleter> sound(Sound::LoadSound(path, delayed));
        if (delayed) {
            sound->SetMyVolume(volume);
        } else {
            sound->SetVolume(volume);
        }
        _sounds[name] = sound.get();
        // Must be read before the move below, which leaves the local pointer null.
        const bool loaded = sound->IsLoaded();
        _soundList.push_back(std::move(sound));
        if (_useDebugVar) DebugVar2(1, u"Prepared Sound: %s", name);
        // Gives other threads a moment after each sound that was really loaded; delayed ones that
        // are not loaded skip the wait.
        if (loaded && yield) SDL_Delay(1);
    };
    auto exists = [](const std::u16string& path) {
        File file(path);
        const bool open = file.OpenR();
        file.Close();
        return open;
    };

    const std::u16string prefix = u"sounds/";
    // Walks this file's own entries directly, so sounds of a parent are not loaded again and the
    // values are used as stored, without expansion.
    for (auto it = _values.lower_bound(prefix); it != _values.end() && StartsWith(it->first, prefix); ++it) {
        const std::u16string key(KeyPart(it->first));
        const std::u16string& value = it->second.Text();
        const size_t comma = value.find(u',');
        const std::u16string file = value.substr(0, comma);
        const int volume = comma == std::u16string::npos ? baseVolume : Wtoi(std::u16string_view(value).substr(comma + 1));

        if (StartsWith(key, kDelay)) {
            if (exists(file)) {
                add(key.substr(kDelay.size()), file, true, volume);
            } else {
                DebugSet(kModule, 376);
                DebugVar2(-1, u"Missing Sound file %s", file);
            }
        } else if (StartsWith(key, kGroup)) {
            const std::u16string name = key.substr(kGroup.size());
            bool any = false;
            // Tries each number, so gaps are allowed: with files 1 and 3 present, "GROUP_hit"
            // yields "hit1" and "hit3".
            for (int i = 1; i <= Sound::kMaxVariants; ++i) {
                const std::u16string path = Fmt::Format(u"%s%d.ogg", file, i);
                if (exists(path)) {
                    any = true;
                    add(Fmt::Format(u"%s%d", name, i), path, true, volume);
                }
            }
            if (!any) {
                DebugSet(kModule, 370);
                DebugVar2(-1, u"Missing 'Group' Sound file(s) %s", file);
            }
        } else if (exists(file)) {
            add(key, file, false, volume);
        } else {
            DebugSet(kModule, 376);
            DebugVar2(-1, u"Missing Sound file %s", file);
        }
    }
    // Registers the finished map in one call, under the same condition the destructor uses to
    // unregister it.
    if (!_sounds.empty()) Sound::RegisterSounds(_sounds);
}

// Creates the map on first use, also after DestroyRegisteredFonts has removed it.
ConfigFile::FontMap& ConfigFile::_GetRegisteredFontsMap() {
    if (!_registeredFonts) _registeredFonts = std::make_unique<FontMap>();
    return *_registeredFonts;
}

// Registering a name again replaces the pointer without deleting the font it held before.
void ConfigFile::RegisterFont(Font* font, const std::u16string& name) { _GetRegisteredFontsMap()[name] = font; }

Font* ConfigFile::GetRegisteredFont(const std::u16string& name) {
    FontMap& fonts = _GetRegisteredFontsMap();
    auto it = fonts.find(name);
    return it == fonts.end() ? nullptr : it->second;
}

// Only forgets the name; the font itself is not deleted.
void ConfigFile::RemoveRegisteredFont(const std::u16string& name) { _GetRegisteredFontsMap().erase(name); }

// Deletes the font unless some name still refers to it. False means it is still registered and was
// kept; a null font gives true and nothing happens.
bool ConfigFile::SafeFontDelete(Font* font) {
    for (const auto& entry : _GetRegisteredFontsMap()) {
        if (entry.second == font && font != nullptr) return false;
    }
    if (font) DeleteFont(font);
    return true;
}

void ConfigFile::DestroyRegisteredFonts() {
    if (!_registeredFonts) return;
    // Takes the map out first, so the registry already holds none of these fonts while they are
    // being deleted.
    std::unique_ptr<FontMap> fonts = std::move(_registeredFonts);
    // A font registered under several names is deleted once.
    std::set<Font*> distinct;
    for (const auto& entry : *fonts)
        if (entry.second) distinct.insert(entry.second);
    for (Font* font : distinct) DeleteFont(font);
}
