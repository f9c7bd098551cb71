#pragma once
// One pet of the catalogue: its texts, its image names in four sizes and the image group
// "Pet_<id>" that holds its pictures, loaded the first time the pet is shown.
#include <string>

#include "core/Debug.h"

class CPetInfoRecord : public Debug {
public:
    // group: the pet's section in the file and the name of its image group.
    explicit CPetInfoRecord(const std::u16string& group);
    ~CPetInfoRecord() override;

    // Loads the image group the first time; later calls do nothing.
    void LoadImages();
    bool ImagesLoaded() const { return imagesLoaded; }
    const std::u16string& GetGroup() const { return group; }

    std::u16string id = u"unnamed_pet";
    std::u16string Name = u"Unnamed";
    std::u16string FullImage, NormalImage, SmallImage, ThumbImage;
    std::u16string Kind = u"N/A";
    std::u16string Age = u"N/A";
    std::u16string Description = u"N/A";
    std::u16string FoundIn;
    bool StoryPet = false;

private:
    std::u16string group;
    bool imagesLoaded = false;
};
