#pragma once
// The falcon: its first two clicks play state 200, the third collects it.
#include "game/search/CSearchScreenItem.h"

class CMagicShop_Falcon : public CSearchScreenItem {
public:
    CMagicShop_Falcon(CSearchScreen* screen, const std::u16string& imageName, int x, int y, int priority,
                      const std::u16string& section, ConfigFile* itemsFile);
    ~CMagicShop_Falcon() override;

protected:
    void OnItemBroadcast(CastMember* sender, const std::u16string& message, const BroadcastArgs& args) override;
};
