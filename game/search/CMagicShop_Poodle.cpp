/*
 * Moves the poodle to fixed states on three scene texts, whoever sends them, and then passes each
 * text on to CSearchScreenItem.
 */
#include "game/search/CMagicShop_Poodle.h"

CMagicShop_Poodle::CMagicShop_Poodle(CSearchScreen* screen, const std::u16string& imageName, int x, int y, int priority,
                                     const std::u16string& section, ConfigFile* itemsFile)
    : CSearchScreenItem(screen, imageName, x, y, priority, section, itemsFile)
{
}

CMagicShop_Poodle::~CMagicShop_Poodle() = default;

void CMagicShop_Poodle::OnItemBroadcast(CastMember* sender, const std::u16string& text, const BroadcastArgs& args)
{
    // Counted before the comparison: the first text makes the count 1 and gives 100, the second
    // makes it 2 and gives 200.
    if (text == u"event:FalconGone")
        ChangeState(++_falconGoneCount == 1 ? 100 : 200);
    else if (text == u"event:item_079_removed")
        ChangeState(300);
    else if (text == u"event:item_078_clicked")
        ChangeState(1);
    CSearchScreenItem::OnItemBroadcast(sender, text, args);
}
