#pragma once
// A cache of named assets read from the sections of an index file, with lock counts that protect
// an asset from purging. The loader thread fills the cache while the main thread reads and purges
// it: every lookup, insertion and removal holds the cache's mutex.
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "core/Debug.h"
#include "graphics/Asset.h"

class ConfigFile;

class AssetManager : public Debug {
public:
    // The index is opened quietly when asked (a missing index is not reported).
    AssetManager(const std::u16string& indexFile, const std::u16string& defaultSection, bool quiet);
    ~AssetManager() override;

    virtual void DeleteAll();
    // The cached asset's data, loading it from the default section on first use.
    virtual Debug* GetData(const std::u16string& key);
    virtual void LoadAssets(const std::u16string& section);
    virtual void LoadAssets(ConfigFile* file, const std::u16string& section);
    virtual Asset* GetAsset(const std::u16string& key);
    virtual Asset* LoadAsset(ConfigFile* file, const std::u16string& section, const std::u16string& key);
    virtual Asset* LoadOneAsset(const std::u16string& section, const std::u16string& key);

    void LockAsset(const std::u16string& key);
    void UnlockAsset(const std::u16string& key);
    int ReferenceCountAsset(const std::u16string& key);
    void PurgeAssets(const std::u16string& section);
    void DebugDumpAssets();

    ConfigFile* GetIndex() const { return _index.get(); }
    const std::u16string& GetDefaultSection() const { return _defaultSection; }
    int GetAssetCount();

protected:
    // Stores a freshly made asset under key and answers the one cached afterwards: an entry that
    // already holds data wins; an entry cached without data gets the new data (the entry, and so
    // its lock count, stays).
    Asset* StoreAsset(const std::u16string& key, std::unique_ptr<Asset> asset);
    // True when key is cached and holds data.
    bool IsCachedWithData(const std::u16string& key);
    // The data of the cached entry, read under the lock; null when not cached or empty.
    Debug* CachedData(const std::u16string& key);

    std::map<std::u16string, std::unique_ptr<Asset>> _assets;
    std::unique_ptr<ConfigFile> _index;
    std::u16string _defaultSection;
    std::recursive_mutex _mutex;
};
