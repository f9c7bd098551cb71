/*
 * Flips a flag at each arrival of the given text and mirrors the picture to match before the base
 * item handles the same text.
 */
#include "game/search/CMirrorToggleItem.h"

CMirrorToggleItem::CMirrorToggleItem(CSearchScreen* screen, const std::u16string& imageName, int x, int y, int priority,
                                     const std::u16string& section, ConfigFile* itemsFile,
                                     const std::u16string& toggleText)
    : CSearchScreenItem(screen, imageName, x, y, priority, section, itemsFile),
      _toggleText(toggleText)
{
}

CMirrorToggleItem::~CMirrorToggleItem() = default;

void CMirrorToggleItem::OnItemBroadcast(CastMember* sender, const std::u16string& text, const BroadcastArgs& args)
{
    if (text == _toggleText) {
        _mirrored = !_mirrored;
        // Sets the side outright from the flag: true after the first arrival, false after the
        // second.
        MirrorHorizontal(_mirrored);
    }
    CSearchScreenItem::OnItemBroadcast(sender, text, args);
}
