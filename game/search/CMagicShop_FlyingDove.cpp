/*
 * Flies the dove along a sine path from its start text until it is clicked. OnItemBroadcast
 * switches the flight on and off and notes its start time; Animate asks FlightStep for the next
 * position and applies it. These two texts from the dove itself stop here, and others go to the
 * base class.
 */
#include "game/search/CMagicShop_FlyingDove.h"

#include <cmath>

CMagicShop_FlyingDove::CMagicShop_FlyingDove(CSearchScreen* screen, const std::u16string& imageName, int x, int y,
                                             int priority, const std::u16string& section, ConfigFile* itemsFile)
    : CSearchScreenItem(screen, imageName, x, y, priority, section, itemsFile),
      _baseY(y)
{
}

CMagicShop_FlyingDove::~CMagicShop_FlyingDove() = default;

void CMagicShop_FlyingDove::OnItemBroadcast(CastMember* sender, const std::u16string& text, const BroadcastArgs& args)
{
    if (sender == this) {
        if (text == u"event:StartFlying") {
            _flying = true;
            _flightStart = GetCurTime();
            return;
        }
        if (text == u"event:item_125_clicked") {
            _flying = false;
            ChangeState(kCollectState);
            return;
        }
    }
    CSearchScreenItem::OnItemBroadcast(sender, text, args);
}

// Single-precision intermediates and these constants exactly: the path is part of the scene.
CMagicShop_FlyingDove::Step CMagicShop_FlyingDove::FlightStep(unsigned t, int x, int baseY)
{
    const float phase = static_cast<float>(t / 10000.0 * 6.28);
    const float wave = std::sin(static_cast<float>(phase * 1.25));
    // The target swings around 379 by 445 either way, from -66 to 824.
    const float targetX = static_cast<float>(wave * 445.0 + 400.0 - 21.0);
    const float away = static_cast<float>(x - static_cast<double>(targetX));
    // A quarter of the distance remains after each step: at t 0 and x 100 the target is 379, and
    // the new x is 309.
    const int newX = static_cast<int>(targetX + away * 0.25 + 0.5);
    if (newX == x)
        return Step{false, x, 0, 0};
    const float bob1 = std::sin(static_cast<float>(phase * 0.123));
    const float bob2 = std::sin(static_cast<float>(phase * 4.0));
    // The two sines sum to between -2 and 2, which keeps y within 32 of baseY.
    const int newY = static_cast<int>(baseY - 16.0 * (static_cast<double>(bob1) + bob2));
    return Step{true, newX, newY, newX < x ? 1 : 0};
}

void CMagicShop_FlyingDove::Animate(unsigned now)
{
    CastMemberImage::Animate(now);
    if (!_flying)
        return;
    // Unsigned subtraction gives the right elapsed time even if the clock wraps around.
    const Step step = FlightStep(now - _flightStart, GetX(), _baseY);
    if (!step.moves)
        return;
    Move(step.x, step.y, true);
    SetFrame(GetFrame(), step.row);
}
