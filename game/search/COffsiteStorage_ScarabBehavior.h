/*
 * Fixes the toggle text of CMirrorToggleItem, so its constructor takes the same arguments as a
 * plain item's.
 */
#pragma once
// The scarab: "event:flip_scarab" turns it over.
#include "game/search/CMirrorToggleItem.h"

class COffsiteStorage_ScarabBehavior : public CMirrorToggleItem {
public:
    COffsiteStorage_ScarabBehavior(CSearchScreen* screen, const std::u16string& imageName, int x, int y, int priority,
                                   const std::u16string& section, ConfigFile* itemsFile);
    ~COffsiteStorage_ScarabBehavior() override;
};
