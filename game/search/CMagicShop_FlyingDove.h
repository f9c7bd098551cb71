#pragma once
// The dove that flies across the shop once its own "event:StartFlying" arrives: every frame it
// covers three quarters of its way to a target sliding along a sine, bobbing around the height
// it started at, and shows its second picture row while it flies left. Its own click stops the
// flight and collects it.
#include "game/search/CSearchScreenItem.h"

class CMagicShop_FlyingDove : public CSearchScreenItem {
public:
    CMagicShop_FlyingDove(CSearchScreen* screen, const std::u16string& imageName, int x, int y, int priority,
                          const std::u16string& section, ConfigFile* itemsFile);
    ~CMagicShop_FlyingDove() override;

    void Animate(unsigned now) override;

    struct Step {
        bool moves;
        int x, y, row;
    };
    // One flight step: t ms into the flight, from x, around base y.
    static Step FlightStep(unsigned t, int x, int baseY);

    bool IsFlying() const { return _flying; }
    unsigned GetFlightStart() const { return _flightStart; }
    int GetBaseY() const { return _baseY; }

protected:
    void OnItemBroadcast(CastMember* sender, const std::u16string& message, const BroadcastArgs& args) override;

private:
    int _baseY;
    bool _flying = false;
    unsigned _flightStart = 0;
};
