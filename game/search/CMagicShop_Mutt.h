#pragma once
// The mutt: its own clicks and poofs lead to states by its click count at that moment.
#include "game/search/CSearchScreenItem.h"

class CMagicShop_Mutt : public CSearchScreenItem {
public:
    CMagicShop_Mutt(CSearchScreen* screen, const std::u16string& imageName, int x, int y, int priority,
                    const std::u16string& section, ConfigFile* itemsFile);
    ~CMagicShop_Mutt() override;

protected:
    void OnItemBroadcast(CastMember* sender, const std::u16string& message, const BroadcastArgs& args) override;
};
