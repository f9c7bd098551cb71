/*
 * Hands construction and every broadcast to CSearchScreenItem unchanged.
 */
#include "game/search/CFrenchRestaurant_PigPeekaboo.h"

CFrenchRestaurant_PigPeekaboo::CFrenchRestaurant_PigPeekaboo(CSearchScreen* screen, const std::u16string& imageName,
                                                             int x, int y, int priority, const std::u16string& section,
                                                             ConfigFile* itemsFile)
    : CSearchScreenItem(screen, imageName, x, y, priority, section, itemsFile)
{
}

CFrenchRestaurant_PigPeekaboo::~CFrenchRestaurant_PigPeekaboo() = default;

// The call to the base class must stay if handling is added here, because this override would
// otherwise keep the texts from the item's normal reactions.
void CFrenchRestaurant_PigPeekaboo::OnBroadcast(CastMember* sender, const std::u16string& text,
                                                const BroadcastArgs& args)
{
    CSearchScreenItem::OnBroadcast(sender, text, args);
}
