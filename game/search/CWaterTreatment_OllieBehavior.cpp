/*
 * Binds CMirrorToggleItem to the skateboard event and adds no behaviour of its own.
 */
#include "game/search/CWaterTreatment_OllieBehavior.h"

// The event name is the same one that CWaterTreatmentNight_DaisyBehavior passes.
CWaterTreatment_OllieBehavior::CWaterTreatment_OllieBehavior(CSearchScreen* screen, const std::u16string& imageName,
                                                             int x, int y, int priority, const std::u16string& section,
                                                             ConfigFile* itemsFile)
    : CMirrorToggleItem(screen, imageName, x, y, priority, section, itemsFile, u"event:flip_skateboard")
{
}

CWaterTreatment_OllieBehavior::~CWaterTreatment_OllieBehavior() = default;
