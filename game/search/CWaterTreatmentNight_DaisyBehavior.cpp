/*
 * Passes the arguments on to CMirrorToggleItem together with the event name this item uses; the
 * rest of its behaviour is inherited.
 */
#include "game/search/CWaterTreatmentNight_DaisyBehavior.h"

// The event name is fixed here, not read from the items file.
CWaterTreatmentNight_DaisyBehavior::CWaterTreatmentNight_DaisyBehavior(CSearchScreen* screen,
                                                                       const std::u16string& imageName, int x, int y,
                                                                       int priority, const std::u16string& section,
                                                                       ConfigFile* itemsFile)
    : CMirrorToggleItem(screen, imageName, x, y, priority, section, itemsFile, u"event:flip_skateboard")
{
}

CWaterTreatmentNight_DaisyBehavior::~CWaterTreatmentNight_DaisyBehavior() = default;
