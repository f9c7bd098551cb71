/*
 * Keeps an ordered list of images that it owns. FindImage compares addresses, and adding, testing
 * and removing all rest on it.
 */
#include "graphics/ImageSet.h"

#include "graphics/Image.h"

ImageSet::ImageSet() : Debug(u"Image Set") {}

ImageSet::~ImageSet() = default;

void ImageSet::AddImage(Image* image) {
    if (!image || HasImage(image)) return;
    _images.emplace_back(image);
}

bool ImageSet::HasImage(Image* image) const { return FindImage(image) >= 0; }

int ImageSet::FindImage(Image* image) const {
    for (size_t i = 0; i < _images.size(); ++i)
        if (_images[i].get() == image) return static_cast<int>(i);
    return -1;
}

void ImageSet::RemoveImage(Image* image) {
    int index = FindImage(image);
    if (index < 0) return;
    // Ownership is given up first, since erase alone would delete the image. Images behind it then
    // move down one index.
    _images[static_cast<size_t>(index)].release();
    _images.erase(_images.begin() + index);
}

Image* ImageSet::GetImage(int index) const {
    if (index < 0 || index >= static_cast<int>(_images.size())) return nullptr;
    return _images[static_cast<size_t>(index)].get();
}
