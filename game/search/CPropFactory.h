#pragma once
// A background prop of the layout: a picture of the location, loaded in the background.
#include "game/search/CSearchItemFactory.h"

class CPropFactory : public CSearchItemFactory {
public:
    CPropFactory(CSearchScreen* screen, const std::u16string& section, ConfigFile* names, ConfigFile* data);
    void Create() override;
};
