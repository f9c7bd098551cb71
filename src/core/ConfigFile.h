#pragma once
// One configuration file parsed into memory: sections of key=value lines in one ordered map
// keyed by section + "/" + key, typed lookups with defaults and fall-backs, substitutions,
// write-back, its own sounds and the hooks that turn values into images and fonts.
//
// Lookups never fail and never throw: a missing file is an empty file, a missing key gives
// the default ("NoDefault" marks a required value, read as "0").
#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Color.h"
#include "core/Debug.h"
#include "core/Dimension.h"
#include "core/FrPoint.h"
#include "core/MultiType.h"

class Sound;
class Image;
class ImageResource;
class Font;

// Orders map keys by plain comparison of UTF-16 code units, and lets a lookup compare a
// (section, key) pair against the stored "section/key" without building that text.
struct ConfigKeyLess {
    using is_transparent = void;
    struct Pair {
        std::u16string_view section;
        std::u16string_view key;
    };
    bool operator()(const std::u16string& a, const std::u16string& b) const { return a < b; }
    bool operator()(const std::u16string& a, const Pair& b) const { return Compare(a, b) < 0; }
    bool operator()(const Pair& a, const std::u16string& b) const { return Compare(b, a) > 0; }
    // <0, 0, >0 as stored compares with section + "/" + key.
    static int Compare(std::u16string_view stored, const Pair& p);
};

class ConfigFile : public Debug {
public:
    using ValueMap = std::map<std::u16string, MultiType, ConfigKeyLess>;
    using SoundMap = std::map<std::u16string, Sound*>;
    using FontMap = std::map<std::u16string, Font*>;
    // The sounds of _soundList are ours; released through the sound module.
    struct SoundDeleter {
        void operator()(Sound* sound) const;
    };

    ConfigFile(const std::u16string& name, ConfigFile* parent, bool yield = false, bool exempt = false,
               bool scrambledRequired = false, bool quiet = false, bool keyOnlyLines = false);
    explicit ConfigFile(const std::u16string& name, bool yield = false, bool exempt = false,
                        bool scrambledRequired = false, bool quiet = false, bool keyOnlyLines = false);
    // A copy holds the same values and settings but none of the sounds (they stay with the
    // original, which registered and deletes them).
    ConfigFile(const ConfigFile& other);
    ConfigFile& operator=(const ConfigFile& other);
    ~ConfigFile() override;

    // Resource hooks: sounds here, images and fonts in graphics/ConfigFileGraphics.cpp.
    virtual void HandleSounds(bool yield);
    virtual ImageResource* NewImageResource(const std::u16string& section, const std::u16string& key);
    virtual Image* NewImage(const std::u16string& section, const std::u16string& key, bool perPixel, int frames,
                            int rows);
    virtual Image* SmartNewImage(const std::u16string& section, const std::u16string& resourceKey,
                                 const std::u16string& fileKey, bool perPixel, int frames, int rows);
    virtual Font* GetFont(const std::u16string& section);
    virtual Font* NewFont(const std::u16string& section, const std::u16string& fontKey,
                          const std::u16string& sizeKey, const std::u16string& styleKey);
    virtual Font* RegisteredFont(const std::u16string& section);
    // True when this file itself holds the key (no fall-back, no substitution).
    virtual bool ValueExists(const std::u16string& section, const std::u16string& key) const;
    virtual void AllowFlushes(bool allow);

    int NumErrors() const { return _numErrors; }
    const std::u16string& GetFileName() const { return _fileName; }

    // Scrambled companions on or off for every file loaded or written from now on.
    static void TurnEncryption(bool on);
    static bool EncryptionOn() { return _encryption.load(std::memory_order_acquire); }
    // Looks for the file (its companion when scrambling applies) in the per-user folder.
    bool StandardUserOpen();
    // Writes the scrambled companion of a plain file; false when the plain file is missing or
    // the companion cannot be written.
    bool Encrypt(const std::u16string& plainName, const std::u16string& companionName);
    // The line scrambler and its inverse (see ConfigFile.cpp for the transformation).
    static std::u16string EncryptLine(const std::u16string& line, int index);
    static std::u16string DecryptLine(const std::u16string& line, int index);

    // Lookups.
    MultiType Find(const std::u16string& section, const std::u16string& key);
    MultiType Value(const std::u16string& section, const std::u16string& key, const std::u16string& def);
    MultiType Value(const std::u16string& section, const std::u16string& key, double def);
    FrPoint ValueAsPoint(const std::u16string& section, const std::u16string& key, const FrPoint& def);
    Dimension ValueAsDimension(const std::u16string& section, const std::u16string& key, const Dimension& def);
    Color ValueAsColor(const std::u16string& section, const std::u16string& key, const Color& def);

    // True when the file, written back in its encoding, reads this value back exactly: no line
    // break or "#" anywhere, no "]" or "/" in the section, no "=" in the key, a key that does
    // not begin like a comment or a section, and in an 8-bit file no character above U+00FF.
    bool CanStore(std::u16string_view section, std::u16string_view key, std::u16string_view value) const;
    // Changes in memory; Flush writes them. A change that CanStore refuses is not made (and
    // logged): the file's structure and its texts stay as they are.
    void Write(const std::u16string& section, const std::u16string& key, int value);
    void Write(const std::u16string& section, const std::u16string& key, float value);
    void Write(const std::u16string& section, const std::u16string& key, double value);
    void Write(const std::u16string& section, const std::u16string& key, const FrPoint& value);
    void Write(const std::u16string& section, const std::u16string& key, const Color& value);
    void Write(const std::u16string& section, const std::u16string& key, const Dimension& value);
    void Write(const std::u16string& section, const std::u16string& key, const std::u16string& value);
    void DeleteKey(const std::u16string& section, const std::u16string& key);
    void DeleteSection(const std::u16string& section);

    // Listings, in map order.
    std::vector<std::u16string> GetKeysInSection(const std::u16string& section) const;
    std::vector<std::u16string> GetSectionsThatStartWith(const std::u16string& prefix) const;

    // Writes the map when it changed and flushes are allowed. False only when writing failed
    // (the changes stay for a later try); LastFlushError then tells why (an errno value).
    bool Flush();
    int LastFlushError() const { return _flushError; }

    // The process-wide files.
    static void LoadGlobals();
    static std::unique_ptr<ConfigFile> GetGlobalConfig(const std::u16string& name);
    static std::u16string GetString(const std::u16string& key);
    static void SetFastFailure(bool on);
    static bool FastFailure() { return _fastFailure.load(std::memory_order_acquire); }
    static void DeleteGlobalConfigs();
    static ConfigFile* GlobalConfig() { return _globalCfg; }
    static ConfigFile* StringsConfig() { return _stringsCfg; }
    static ConfigFile* OldStringsConfig() { return _oldStringsCfg; }

    // The registry of named fonts.
    static void RegisterFont(Font* font, const std::u16string& name);
    static Font* GetRegisteredFont(const std::u16string& name);
    static void RemoveRegisteredFont(const std::u16string& name);
    static bool SafeFontDelete(Font* font);
    static void DestroyRegisteredFonts();

    // Special texts of the lookups.
    static constexpr std::u16string_view kDoesNotExist = u"DoesNotExist";
    static constexpr std::u16string_view kNoDefault = u"NoDefault";
    static constexpr double kUndefinedDefine = -92573.0;
    // Limits on substitutions (a define that refers to itself, a cycle of parents).
    static constexpr int kMaxDefineDepth = 16;
    static constexpr int kMaxDefineExpansions = 256;
    static constexpr int kMaxParentChain = 32;

protected:
    // _wtoi: leading white space, optional sign, digits up to the first other character;
    // 0 when there are none; clamped to the int range.
    static int Wtoi(std::u16string_view text);
    // Scrambling applies to this file: the switch is on and the file is not exempt.
    bool Scrambled() const { return EncryptionOn() && !_exempt; }

    std::u16string _typeName;
    int _numErrors = 0;
    std::u16string _fileName;
    ValueMap _values;
    bool _dirty = false;
    bool _yield = false;
    bool _reportMissing = false;
    int _encoding = 0;
    SoundMap _sounds;
    std::vector<std::unique_ptr<Sound, SoundDeleter>> _soundList; // creation order; owned
    bool _exempt = false;
    bool _inUserFolder = false;
    ConfigFile* _parent = nullptr; // not owned
    bool _allowFlushes = true;
    int _flushError = 0;

    static std::atomic<bool> _encryption;
    static std::atomic<bool> _fastFailure;
    // Owned by the class; released only by DeleteGlobalConfigs (never by static destruction,
    // because a file's destructor writes and logs).
    static ConfigFile* _globalCfg;
    static ConfigFile* _stringsCfg;
    static ConfigFile* _oldStringsCfg;
    static std::unique_ptr<FontMap> _registeredFonts;

private:
    void Construct(ConfigFile* parent, bool yield, bool exempt, bool scrambledRequired, bool quiet,
                   bool keyOnlyLines);
    void ParseLine(std::u16string& line, std::u16string& section, bool keyOnlyLines);
    const MultiType* Lookup(std::u16string_view section, std::u16string_view key) const;
    MultiType FindIn(const std::u16string& section, const std::u16string& key, int hops);
    void Substitute(std::u16string& text);
    MultiType DefinedValue(const std::u16string& name);
    MultiType RandomNumber(const std::u16string& text);
    void Store(const std::u16string& section, const std::u16string& key, std::u16string value);
    void ReleaseSounds();
    static FontMap& _GetRegisteredFontsMap();
    static void DeleteFont(Font* font);
};
