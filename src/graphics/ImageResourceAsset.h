#pragma once
// A cached frame grid of the image index.
#include "graphics/Asset.h"

class ImageResource;

class ImageResourceAsset : public Asset {
public:
    explicit ImageResourceAsset(ImageResource* resource);
    ~ImageResourceAsset() override;

    void Delete() override;
    ImageResource* GetResource() const;
};
