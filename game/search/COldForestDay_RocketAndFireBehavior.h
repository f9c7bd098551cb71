#pragma once
// The rocket and the fire: they take no input, and the two click texts of their parts never
// reach the item; only texts lead it to collection.
#include "game/search/CSearchScreenItem.h"

class COldForestDay_RocketAndFireBehavior : public CSearchScreenItem {
public:
    COldForestDay_RocketAndFireBehavior(CSearchScreen* screen, const std::u16string& imageName, int x, int y,
                                        int priority, const std::u16string& section, ConfigFile* itemsFile);
    ~COldForestDay_RocketAndFireBehavior() override;

    using CSearchScreenItem::OnBroadcast;
    void OnBroadcast(CastMember* sender, const std::u16string& message, const BroadcastArgs& args) override;
};
