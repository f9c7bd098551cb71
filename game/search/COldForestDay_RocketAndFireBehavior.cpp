/*
 * Builds an item that starts with input and clicks off and filters its incoming texts: two are
 * dropped, the rest go to CSearchScreenItem.
 */
#include "game/search/COldForestDay_RocketAndFireBehavior.h"

COldForestDay_RocketAndFireBehavior::COldForestDay_RocketAndFireBehavior(CSearchScreen* screen,
                                                                         const std::u16string& imageName, int x, int y,
                                                                         int priority, const std::u16string& section,
                                                                         ConfigFile* itemsFile)
    : CSearchScreenItem(screen, imageName, x, y, priority, section, itemsFile)
{
    EnableInput(false);
}

COldForestDay_RocketAndFireBehavior::~COldForestDay_RocketAndFireBehavior() = default;

void COldForestDay_RocketAndFireBehavior::OnBroadcast(CastMember* sender, const std::u16string& text,
                                                      const BroadcastArgs& args)
{
    // Returning before the base call keeps both texts from the built-in handling and from the
    // events table, so an entry for them there would have no effect.
    if (text == u"event:rocket_clicked" || text == u"event:fire_clicked")
        return;
    CSearchScreenItem::OnBroadcast(sender, text, args);
}
