/*
 * Sets up a decorative member in its constructor: input is turned off and its own animation starts
 * with the screen as the receiver of its reports, where an item passes nullptr.
 */
#include "game/search/CSearchScreenAnimation.h"

#include "core/Format.h"
#include "game/search/CSearchScreen.h"

CSearchScreenAnimation::CSearchScreenAnimation(CSearchScreen* screen, const std::u16string& imageName, int x, int y,
                                               int priority, const std::u16string& section, ConfigFile* itemsFile)
    : CSearchCastMemberBase(screen, imageName, x, y, priority, section, itemsFile)
{
    SetName(Fmt::Format(u"Search.Anim:{id:%s}", section));
    EnableInput(false);
    StartOwnAnimation(screen);
}

CSearchScreenAnimation::~CSearchScreenAnimation() = default;
