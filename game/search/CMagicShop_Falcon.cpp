/*
 * Picks the falcon's state when its own click text arrives, then passes every text to the base
 * class.
 */
#include "game/search/CMagicShop_Falcon.h"

CMagicShop_Falcon::CMagicShop_Falcon(CSearchScreen* screen, const std::u16string& imageName, int x, int y, int priority,
                                     const std::u16string& section, ConfigFile* itemsFile)
    : CSearchScreenItem(screen, imageName, x, y, priority, section, itemsFile)
{
}

CMagicShop_Falcon::~CMagicShop_Falcon() = default;

void CMagicShop_Falcon::OnItemBroadcast(CastMember* sender, const std::u16string& text, const BroadcastArgs& args)
{
    // Counts 1 and 2 give state 200; from 3 on the item goes to kCollectState.
    if (sender == this && text == u"event:item_079_clicked")
        ChangeState(_clickCount < 3 ? 200 : kCollectState);
    CSearchScreenItem::OnItemBroadcast(sender, text, args);
}
