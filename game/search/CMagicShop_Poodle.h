#pragma once
// The poodle reacts to the falcon: its going ("event:FalconGone", 100 the first time, 200
// later), its collection (300) and the click on item_078 (1).
#include "game/search/CSearchScreenItem.h"

class CMagicShop_Poodle : public CSearchScreenItem {
public:
    CMagicShop_Poodle(CSearchScreen* screen, const std::u16string& imageName, int x, int y, int priority,
                      const std::u16string& section, ConfigFile* itemsFile);
    ~CMagicShop_Poodle() override;

    int GetFalconGoneCount() const { return _falconGoneCount; }

protected:
    void OnItemBroadcast(CastMember* sender, const std::u16string& message, const BroadcastArgs& args) override;

private:
    int _falconGoneCount = 0;
};
