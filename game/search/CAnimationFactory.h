#pragma once
// A decorative animation: an item whose "behavior" in items.cfg contains "animation". It shows
// an image-index picture and is not registered (no clue, no pet).
#include "game/search/CSearchItemFactory.h"

class CAnimationFactory : public CSearchItemFactory {
public:
    using CSearchItemFactory::CSearchItemFactory;
    void Create() override;
};
