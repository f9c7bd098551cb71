#include "graphics/ImageResources.h"

#include "core/ConfigFile.h"
#include "graphics/ImageResource.h"
#include "graphics/ImageResourceAsset.h"

ImageResources* ImageResources::_self = nullptr;

ImageResources::ImageResources() : ImageResources(u"cfg/images.cfg", u"images", true) {}

ImageResources::ImageResources(const std::u16string& indexFile, const std::u16string& defaultSection, bool quiet)
    : AssetManager(indexFile, defaultSection, quiet) {
    SetName(u"ImageResources");
    _self = this;
}

ImageResources::~ImageResources() {
    DeleteAll();
    if (_self == this) _self = nullptr;
}

Asset* ImageResources::LoadAsset(ConfigFile* file, const std::u16string& section, const std::u16string& key) {
    Asset* cached = GetAsset(key);
    // A name cached without data by an early lookup in the default section gets its real entry
    // when its own section loads.
    if (cached && (cached->GetData() || section == _defaultSection)) return cached;
    if (!file) return cached;
    ImageResource* resource = file->NewImageResource(section, key);
    if (cached && !resource) return cached;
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
    Asset* asset = _self->LoadOneAsset(section, key);
    return asset ? static_cast<ImageResource*>(asset->GetData()) : nullptr;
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
