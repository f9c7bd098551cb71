/*
 * Picks the mutt's next state from _clickCount when its own click or poof text arrives, then hands
 * each text, whoever sent it, to CSearchScreenItem.
 */
#include "game/search/CMagicShop_Mutt.h"

CMagicShop_Mutt::CMagicShop_Mutt(CSearchScreen* screen, const std::u16string& imageName, int x, int y, int priority,
                                 const std::u16string& section, ConfigFile* itemsFile)
    : CSearchScreenItem(screen, imageName, x, y, priority, section, itemsFile)
{
}

CMagicShop_Mutt::~CMagicShop_Mutt() = default;

void CMagicShop_Mutt::OnItemBroadcast(CastMember* sender, const std::u16string& text, const BroadcastArgs& args)
{
    // Counts other than 1 and 2 take the last choice: a click at 3 leads to 400.
    if (sender == this && text == u"event:item_007_clicked")
        ChangeState(_clickCount == 1 ? 30 : _clickCount == 2 ? 40 : 400);
    else if (sender == this && text == u"event:mutt_poofed")
        ChangeState(_clickCount == 1 ? 20 : 300);
    CSearchScreenItem::OnItemBroadcast(sender, text, args);
}
