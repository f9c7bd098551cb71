/*
 * Loads a pet's image group at most once and purges it on destruction only if it was loaded; one
 * flag guards both.
 */
#include "game/pets/CPetInfoRecord.h"

#include "graphics/ImageResources.h"

CPetInfoRecord::CPetInfoRecord(const std::u16string& groupName) : group(groupName) { SetName(u"CPetInfoRecord"); }

CPetInfoRecord::~CPetInfoRecord()
{
    if (imagesLoaded)
        ImageResources::Purge(group);
}

void CPetInfoRecord::LoadImages()
{
    if (imagesLoaded)
        return;
    ImageResources::Load(group);
    imagesLoaded = true;
}
