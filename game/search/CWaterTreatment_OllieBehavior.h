/*
 * Declares a mirror-toggle item whose own part is just its constructor and destructor.
 */
#pragma once
// Ollie's skateboard: "event:flip_skateboard" turns it over.
#include "game/search/CMirrorToggleItem.h"

class CWaterTreatment_OllieBehavior : public CMirrorToggleItem {
public:
    // CSimpleItemFactory's Make calls it with these seven arguments.
    CWaterTreatment_OllieBehavior(CSearchScreen* screen, const std::u16string& imageName, int x, int y, int priority,
                                  const std::u16string& section, ConfigFile* itemsFile);
    ~CWaterTreatment_OllieBehavior() override;
};
