#pragma once
// The one cache of named frame grids, over the image index "cfg/images.cfg" (default section
// "images"), with a static facade used everywhere.
#include <string>

#include "graphics/AssetManager.h"

class ImageResource;

class ImageResources : public AssetManager {
public:
    // The application's instance: the index "cfg/images.cfg", section "images", opened quietly.
    ImageResources();
    ImageResources(const std::u16string& indexFile, const std::u16string& defaultSection, bool quiet);
    ~ImageResources() override;

    Asset* LoadAsset(ConfigFile* file, const std::u16string& section, const std::u16string& key) override;

    // The facade; each acts on _self and does nothing (null, 0) without it.
    static ImageResource* Get(const std::u16string& key);
    static void Load(const std::u16string& section);
    static ImageResource* LoadOne(const std::u16string& section, const std::u16string& key);
    static void Lock(const std::u16string& key);
    static void Unlock(const std::u16string& key);
    static void Purge(const std::u16string& section);
    static int ReferenceCount(const std::u16string& key);
    static void DebugDump();

    static ImageResources* _self;
};
