/*
 * Keeps loaded assets in a map by key and fills it from the sections of an index file. GetData
 * looks a key up and calls the virtual LoadAsset on a miss; a loader can hand its result to
 * StoreAsset, which settles the case of two threads loading the same key. Lock counts decide what
 * PurgeAssets may remove. The mutex covers map access but not loading or the destruction of
 * removed assets, so slow work does not hold up other threads.
 */
#include "graphics/AssetManager.h"

#include <SDL/SDL.h>

#include <vector>

#include "core/ConfigFile.h"
#include "core/LogLock.h"

AssetManager::AssetManager(const std::u16string& indexFile, const std::u16string& defaultSection, bool quiet)
    : Debug(u"AssetManager"), _defaultSection(defaultSection) {
    _index = std::make_unique<ConfigFile>(indexFile, false, false, false, quiet);
}

AssetManager::~AssetManager() { DeleteAll(); }

void AssetManager::DeleteAll() {
    // The map is emptied by a swap under the mutex, and the assets are destroyed after it is
    // released. Their destructors therefore run without blocking other users of the cache.
    std::map<std::u16string, std::unique_ptr<Asset>> gone;
    {
        std::lock_guard<std::recursive_mutex> guard(_mutex);
        gone.swap(_assets);
    }
    gone.clear();
}

int AssetManager::GetAssetCount() {
    std::lock_guard<std::recursive_mutex> guard(_mutex);
    return static_cast<int>(_assets.size());
}

Asset* AssetManager::GetAsset(const std::u16string& key) {
    std::lock_guard<std::recursive_mutex> guard(_mutex);
    auto it = _assets.find(key);
    return it == _assets.end() ? nullptr : it->second.get();
}

Debug* AssetManager::GetData(const std::u16string& key) {
    {
        std::lock_guard<std::recursive_mutex> guard(_mutex);
        auto it = _assets.find(key);
        if (it != _assets.end()) return it->second->GetData();
    }
    // The load runs without the mutex, so another thread may store the same key in the meantime.
    // The second lookup prefers the cached entry; the returned asset counts only when nothing was
    // cached under the key.
    Asset* asset = LoadAsset(_index.get(), _defaultSection, key);
    // Read back under the lock: the loader thread may fill the entry meanwhile.
    std::lock_guard<std::recursive_mutex> guard(_mutex);
    auto it = _assets.find(key);
    if (it != _assets.end()) return it->second->GetData();
    return asset ? asset->GetData() : nullptr;
}

Debug* AssetManager::CachedData(const std::u16string& key) {
    std::lock_guard<std::recursive_mutex> guard(_mutex);
    auto it = _assets.find(key);
    return it == _assets.end() ? nullptr : it->second->GetData();
}

bool AssetManager::IsCachedWithData(const std::u16string& key) {
    std::lock_guard<std::recursive_mutex> guard(_mutex);
    auto it = _assets.find(key);
    return it != _assets.end() && it->second->GetData();
}

Asset* AssetManager::StoreAsset(const std::u16string& key, std::unique_ptr<Asset> asset) {
    // Declared before the guard, so it is destroyed after the guard: locals go in reverse order.
    std::unique_ptr<Asset> loser; // freed outside the lock
    std::lock_guard<std::recursive_mutex> guard(_mutex);
    auto it = _assets.find(key);
    if (it == _assets.end()) {
        Asset* stored = asset.get();
        _assets.emplace(key, std::move(asset));
        return stored;
    }
    // The entry itself stays (another thread may hold it); only its data is filled in.
    if (!it->second->GetData() && asset && asset->GetData()) it->second->SwapData(*asset);
    // After a swap this holds the entry's former null data; otherwise it holds the duplicate that
    // lost.
    loser = std::move(asset);
    return it->second.get();
}

// The base loads nothing, so GetData answers null for an uncached key until a derived class
// overrides this.
Asset* AssetManager::LoadAsset(ConfigFile*, const std::u16string&, const std::u16string&) { return nullptr; }

void AssetManager::LoadAssets(const std::u16string& section) { LoadAssets(_index.get(), section); }

void AssetManager::LoadAssets(ConfigFile* file, const std::u16string& section) {
    if (!file) return;
    std::vector<std::u16string> keys = file->GetKeysInSection(section);
    for (const auto& key : keys) {
        if (IsCachedWithData(key)) continue;
        LoadAsset(file, section, key);
        // Lets the main thread run between images when a loader thread calls this.
        SDL_Delay(1);
    }
}

Asset* AssetManager::LoadOneAsset(const std::u16string& section, const std::u16string& key) {
    Asset* asset = LoadAsset(_index.get(), section, key);
    // The purge below covers the section the key may belong to. The extra lock count keeps the
    // asset just loaded from being removed with the rest.
    LockAsset(key);
    PurgeAssets(section);
    UnlockAsset(key);
    return asset;
}

void AssetManager::LockAsset(const std::u16string& key) {
    {
        std::lock_guard<std::recursive_mutex> guard(_mutex);
        auto it = _assets.find(key);
        if (it != _assets.end()) {
            it->second->SetLockCount(it->second->GetLockCount() + 1);
            return;
        }
    }
    DebugVar2(0, u"Attempt to lock asset that has not been loaded, %s", key);
}

void AssetManager::UnlockAsset(const std::u16string& key) {
    if (key.empty()) return;
    {
        std::lock_guard<std::recursive_mutex> guard(_mutex);
        auto it = _assets.find(key);
        // An unknown key is ignored without a log line, unlike in LockAsset.
        if (it == _assets.end()) return;
        if (it->second->GetLockCount() > 0) {
            it->second->SetLockCount(it->second->GetLockCount() - 1);
            return;
        }
    }
    // A stray unlock must not let a later lock count for nothing.
    DebugVar2(0, u"Attempt to unlock asset that is not locked, %s", key);
}

int AssetManager::ReferenceCountAsset(const std::u16string& key) {
    std::lock_guard<std::recursive_mutex> guard(_mutex);
    auto it = _assets.find(key);
    return it == _assets.end() ? 0 : it->second->GetLockCount();
}

void AssetManager::PurgeAssets(const std::u16string& section) {
    DebugVar2(0, u"Number of assets before purge = %d", GetAssetCount());
    std::vector<std::u16string> keys;
    if (_index) keys = _index->GetKeysInSection(section);
    // Counts each key of the section that was not removed, including keys that were not cached.
    // With 5 keys, 2 of them cached and 1 of those locked, one is purged and 4 are counted.
    int failed = 0;
    for (const auto& key : keys) {
        std::unique_ptr<Asset> gone;
        {
            std::lock_guard<std::recursive_mutex> guard(_mutex);
            auto it = _assets.find(key);
            if (it != _assets.end() && it->second->IsPurgeable() && it->second->GetLockCount() < 1) {
                // Ownership moves out under the mutex, so no lookup can find the entry any more
                // when Delete runs on it below.
                gone = std::move(it->second);
                _assets.erase(it);
            }
        }
        if (!gone) {
            ++failed;
            continue;
        }
        gone->Delete();
        gone.reset();
        SDL_Delay(1);
    }
    if (failed) DebugVar2(0, u"Number of assets that failed to purge = %d", failed);
    DebugVar2(0, u"Number of assets after purge = %d", GetAssetCount());
}

void AssetManager::DebugDumpAssets() {
    LogLock lock;
    DebugVar2(0, u"List of loaded assets: ");
    {
        std::lock_guard<std::recursive_mutex> guard(_mutex);
        for (const auto& entry : _assets) DebugVar2(0, u"--%s--", entry.first);
    }
    DebugVar2(0, u"End list of loaded assets.");
    Debug::DebugFlush();
}
