#pragma once
// The donations total on screen. It keeps what its screen earned or spent (pending) apart from
// the counter until the screen commits it, and shows the counter's total with it counted in.
#include <memory>

#include "game/widgets/CCounterWidget.h"
#include "game/widgets/CDonationBoxConfigFile.h"

class CGameDonations;

class CCommonDonationBox : public CCounterWidget {
public:
    CCommonDonationBox(CMZelmyScreen* screen, CGameDonations* counter);
    ~CCommonDonationBox() override;

    // With the effect and "AU_PLAYER_SCORE".
    void AddDonations(int n);
    // Without effect or sound.
    void SubtractDonations(int n);
    // The counter takes the pending amount (clamped at 0); answers the sum passed, 0 without
    // a counter. Pending starts again from 0.
    int CommitDonations();
    int GetDonations() const;
    int GetPending() const { return _pending; }
    // Drops what the screen earned or spent so far, without committing it.
    void ResetPending();
    CGameDonations* GetCounter() const { return _counter; }
    void ForgetCounter() { _counter = nullptr; }
    // Also detaches from the counter and deletes the two configurations.
    void DeleteObjects() override;

protected:
    int CurrentValue() override { return GetDonations(); }
    std::u16string TextFor(int value) override;
    int FrameFor(char16_t c) override;
    int AnimationTime() override;
    void ChangeAnimationEnded() override { _resync = true; }

private:
    CGameDonations* _counter; // not owned, may be null
    int _pending = 0;
    std::unique_ptr<CDonationBoxConfigFile> _config;
    std::unique_ptr<ConfigFile> _effectConfig;
};
