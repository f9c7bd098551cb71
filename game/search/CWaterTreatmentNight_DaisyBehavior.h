/*
 * Declares an item that adds only a constructor and a destructor to CMirrorToggleItem.
 */
#pragma once
// Daisy's skateboard at night: "event:flip_skateboard" turns it over.
#include "game/search/CMirrorToggleItem.h"

class CWaterTreatmentNight_DaisyBehavior : public CMirrorToggleItem {
public:
    // The parameters must match the call in CSimpleItemFactory's Make.
    CWaterTreatmentNight_DaisyBehavior(CSearchScreen* screen, const std::u16string& imageName, int x, int y,
                                       int priority, const std::u16string& section, ConfigFile* itemsFile);
    ~CWaterTreatmentNight_DaisyBehavior() override;
};
