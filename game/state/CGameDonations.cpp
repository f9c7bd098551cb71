/*
 * Keeps the stored donations total and, on request, adds what the attached boxes still hold.
 */
#include "game/state/CGameDonations.h"

#include "core/NumberConvert.h"
#include "game/widgets/CCommonDonationBox.h"

int CGameDonations::Add(int n) { return SetValue(NumberConvert::SaturatingAdd(_value, n)); }

int CGameDonations::GetTotal() const
{
    // Pending amounts may be negative: 50 with boxes at -80 and 10 sums to -20 and reads as 0.
    const long long total = _value + SumOf([](const CCommonDonationBox& box) { return box.GetPending(); });
    return total <= 0 ? 0 : NumberConvert::ClampToInt(total);
}

CGameDonations::CGameDonations() = default;
CGameDonations::~CGameDonations() = default;
bool CGameDonations::AddBox(CCommonDonationBox* box) { return Attach(box); }
bool CGameDonations::RemoveBox(CCommonDonationBox* box) { return Detach(box); }
