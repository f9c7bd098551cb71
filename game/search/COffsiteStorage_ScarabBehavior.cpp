/*
 * Supplies only the text that flips the scarab; the comparison, the flag and the mirroring are
 * those of CMirrorToggleItem, which gets the text through its constructor.
 */
#include "game/search/COffsiteStorage_ScarabBehavior.h"

COffsiteStorage_ScarabBehavior::COffsiteStorage_ScarabBehavior(CSearchScreen* screen, const std::u16string& imageName,
                                                               int x, int y, int priority,
                                                               const std::u16string& section, ConfigFile* itemsFile)
    : CMirrorToggleItem(screen, imageName, x, y, priority, section, itemsFile, u"event:flip_scarab")
{
}

COffsiteStorage_ScarabBehavior::~COffsiteStorage_ScarabBehavior() = default;
