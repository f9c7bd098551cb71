/*
 * Keeps named frame grids in one cache and lets callers reach it through static functions that
 * forward to the instance in _self. LoadAsset returns a cached entry or has the index file make
 * the grid, then hands it to StoreAsset.
 */
#include "graphics/ImageResources.h"

#include "core/ConfigFile.h"
#include "graphics/ImageResource.h"
#include "graphics/ImageResourceAsset.h"

ImageResources* ImageResources::_self = nullptr;

ImageResources::ImageResources() : ImageResources(u"cfg/images.cfg", u"images", true) {}

ImageResources::ImageResources(const std::u16string& indexFile, const std::u16string& defaultSection, bool quiet)
    : AssetManager(indexFile, defaultSection, quiet) {
    SetName(u"ImageResources");
    // The instance built last takes over the static functions.
    _self = this;
}

ImageResources::~ImageResources() {
    DeleteAll();
    // A newer instance may have taken over _self, and destroying an older one must not cut it off.
    if (_self == this) _self = nullptr;
}

Asset* ImageResources::LoadAsset(ConfigFile* file, const std::u16string& section, const std::u16string& key) {
    {
        std::lock_guard<std::recursive_mutex> guard(_mutex);
        // Only an entry without data, asked for with a file and from a section other than the
        // default, goes on to be loaded again.
        auto it = _assets.find(key);
        // A name cached without data by an early lookup in the default section gets its data
        // when its own section loads.
        if (it != _assets.end() && (it->second->GetData() || section == _defaultSection || !file))
            return it->second.get();
    }
    if (!file) return nullptr;
    // Made outside the lock: loading a picture takes long. StoreAsset keeps whichever entry
    // holds data.
    ImageResource* resource = file->NewImageResource(section, key);
    // Two threads can arrive here with the same key, so the entry that StoreAsset settles on is
    // returned, not the one made here.
    return StoreAsset(key, std::make_unique<ImageResourceAsset>(resource));
}

ImageResource* ImageResources::Get(const std::u16string& key) {
    if (!_self) return nullptr;
    return static_cast<ImageResource*>(_self->GetData(key));
}

void ImageResources::Load(const std::u16string& section) {
    if (_self) _self->LoadAssets(section);
}

ImageResource* ImageResources::LoadOne(const std::u16string& section, const std::u16string& key) {
    if (!_self) return nullptr;
    if (!_self->LoadOneAsset(section, key)) return nullptr;
    return static_cast<ImageResource*>(_self->CachedData(key));
}

void ImageResources::Lock(const std::u16string& key) {
    if (_self) _self->LockAsset(key);
}

void ImageResources::Unlock(const std::u16string& key) {
    if (_self) _self->UnlockAsset(key);
}

void ImageResources::Purge(const std::u16string& section) {
    if (_self) _self->PurgeAssets(section);
}

int ImageResources::ReferenceCount(const std::u16string& key) {
    return _self ? _self->ReferenceCountAsset(key) : 0;
}

void ImageResources::DebugDump() {
    if (_self) _self->DebugDumpAssets();
}
