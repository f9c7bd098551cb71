/*
 * Shows one piece of the flyer picture and hands its clicks to the screen.
 */
#include "game/minigames/CFlyerStrip.h"

#include "game/minigames/CUnshredFlyerScreen.h"

CFlyerStrip::CFlyerStrip(CUnshredFlyerScreen* screen, const std::u16string& image)
    : CastMemberImage(screen->GetScreenCast(), image, 0, 0, kPriority, false), _screen(screen)
{
}

CFlyerStrip::~CFlyerStrip() = default;

bool CFlyerStrip::Clicked(Receiver* receiver, int button)
{
    const bool result = CastMemberImage::Clicked(receiver, button);
    // The screen gets the id, not the strip number: strip 3 reports as 603.
    _screen->StripClicked(GetID());
    return result;
}

void CFlyerStrip::SetStrip(int k)
{
    _strip = k;
    SetFrame(k, 0);
    SetName(u"FlyerStrip");
    AllowInput(true);
    AllowClicks(true);
    SetID(kFirstId + k);
}
