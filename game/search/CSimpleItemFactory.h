#pragma once
// A findable item: a plain one whose picture is a file of the location (the data section's
// "img"), or, when items.cfg gives it an "animation", an animated one showing the image-index
// picture items.cfg names, built as the behaviour class its "special" names. The item is then
// registered with the screen.
#include "game/search/CSearchItemFactory.h"

class CSearchScreenItem;
class Image;

class CSimpleItemFactory : public CSearchItemFactory {
public:
    using CSearchItemFactory::CSearchItemFactory;
    void Create() override;

    // The animated item of a behaviour class by its exact name ("" a plain animated item); null
    // for a name that is no class.
    static CSearchScreenItem* MakeAnimatedItem(const std::u16string& special, CSearchScreen* screen,
                                               const std::u16string& imageName, int x, int y, int priority,
                                               const std::u16string& id, ConfigFile* items);
};
