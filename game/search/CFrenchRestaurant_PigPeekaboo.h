#pragma once
// The peekaboo pig: it behaves as a plain animated item and passes every text on.
#include "game/search/CSearchScreenItem.h"

class CFrenchRestaurant_PigPeekaboo : public CSearchScreenItem {
public:
    CFrenchRestaurant_PigPeekaboo(CSearchScreen* screen, const std::u16string& imageName, int x, int y, int priority,
                                  const std::u16string& section, ConfigFile* itemsFile);
    ~CFrenchRestaurant_PigPeekaboo() override;

    using CSearchScreenItem::OnBroadcast;
    void OnBroadcast(CastMember* sender, const std::u16string& message, const BroadcastArgs& args) override;
};
