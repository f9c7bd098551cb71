/*
 * Holds an ImageResource as a cache entry; GetResource can cast _data back because the constructor
 * takes no other type.
 */
#include "graphics/ImageResourceAsset.h"

#include "graphics/ImageResource.h"

ImageResourceAsset::ImageResourceAsset(ImageResource* resource) : Asset(resource, true) {}

ImageResourceAsset::~ImageResourceAsset() { _data.reset(); }

void ImageResourceAsset::Delete() { _data.reset(); }

ImageResource* ImageResourceAsset::GetResource() const { return static_cast<ImageResource*>(_data.get()); }
