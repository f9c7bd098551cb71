#pragma once
// The donations total. The donation boxes of the open screens keep what their screen earned
// or spent; GetTotal counts it in, CommitDonations moves it into the total.
#include "game/state/GameCounter.h"

class CCommonDonationBox;

class CGameDonations : public GameCounter<CCommonDonationBox> {
public:
    CGameDonations();
    ~CGameDonations() override;
    // SetValue(value + n); answers the sum passed.
    int Add(int n);
    // The value plus every attached box's pending amount; 0 when that is 0 or less.
    int GetTotal() const;
    bool AddBox(CCommonDonationBox* box);
    bool RemoveBox(CCommonDonationBox* box);
};
