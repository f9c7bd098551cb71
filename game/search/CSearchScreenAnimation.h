#pragma once
// A decorative animation of a search scene, named "Search.Anim:{id:<id>}": it takes no input,
// runs its animation from the start and answers the scene's event texts like every search
// member. It is not a clue and holds no pet.
#include "game/search/CSearchCastMemberBase.h"

class CSearchScreenAnimation : public CSearchCastMemberBase {
public:
    CSearchScreenAnimation(CSearchScreen* screen, const std::u16string& imageName, int x, int y, int priority,
                           const std::u16string& section, ConfigFile* itemsFile);
    ~CSearchScreenAnimation() override;
};
