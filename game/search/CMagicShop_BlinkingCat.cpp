/*
 * Steers the cat's states from the clicks on two curtains and on the cat itself. Curtain clicks go
 * through CurtainClicked, which stores the state that the cat's first click uses later. Every text
 * is passed on to the base class afterwards.
 */
#include "game/search/CMagicShop_BlinkingCat.h"

CMagicShop_BlinkingCat::CMagicShop_BlinkingCat(CSearchScreen* screen, const std::u16string& imageName, int x, int y,
                                               int priority, const std::u16string& section, ConfigFile* itemsFile)
    : CSearchScreenItem(screen, imageName, x, y, priority, section, itemsFile)
{
}

CMagicShop_BlinkingCat::~CMagicShop_BlinkingCat() = default;

void CMagicShop_BlinkingCat::CurtainClicked(const char16_t* firstShowing, const char16_t* secondClick,
                                            const char16_t* isLast)
{
    // Both curtains share this flag: if red is clicked first, a following blue click already plays
    // StateBlueCurtain2ndClick, not the blue first showing.
    if (_firstShowingPending) {
        _firstShowingPending = false;
        ChangeState(GetDefine(firstShowing));
        return;
    }
    SetCollectable(false);
    ChangeState(GetDefine(secondClick));
    _lastState = GetDefine(isLast);
}

void CMagicShop_BlinkingCat::OnItemBroadcast(CastMember* sender, const std::u16string& text, const BroadcastArgs& args)
{
    // Curtain texts are accepted from any sender, while the cat's own must come from this item.
    if (text == u"event:item_121_clicked")
        CurtainClicked(u"StateRedCurtain1stShowing", u"StateRedCurtain2ndClick", u"StateRedCurtainIsLast");
    else if (text == u"event:item_117_clicked")
        CurtainClicked(u"StateBlueCurtain1stShowing", u"StateBlueCurtain2ndClick", u"StateBlueCurtainIsLast");
    else if (sender == this && text == u"event:item_124_click_1")
        ChangeState(_lastState);
    else if (sender == this && text == u"event:item_124_click_2")
        ChangeState(kCollectState);
    CSearchScreenItem::OnItemBroadcast(sender, text, args);
}
