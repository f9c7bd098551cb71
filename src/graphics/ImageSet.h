#pragma once
// A small ordered list of owned images.
#include <memory>
#include <vector>

#include "core/Debug.h"

class Image;

class ImageSet : public Debug {
public:
    ImageSet();
    ~ImageSet() override; // deletes every image still in the set

    // Takes ownership; an image already in the set is not added a second time.
    void AddImage(Image* image);
    bool HasImage(Image* image) const;
    // The index of the image, -1 when not in the set.
    int FindImage(Image* image) const;
    // Takes the first occurrence out without deleting it (the caller owns it again).
    void RemoveImage(Image* image);
    // Null when the index is out of range.
    Image* GetImage(int index) const;
    int GetCount() const { return static_cast<int>(_images.size()); }

private:
    std::vector<std::unique_ptr<Image>> _images;
};
