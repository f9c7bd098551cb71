/*
 * Keeps what a screen earns and spends in a pending sum beside the shared donations counter and
 * draws the total as digit frames. Adding and subtracting change only the pending sum, and a
 * commit hands it to the counter. The base class draws and animates, asking here for the value,
 * text and frames.
 */
#include "game/widgets/CCommonDonationBox.h"

#include "core/NumberConvert.h"
#include "core/StringUtils.h"
#include "game/state/CGameDonations.h"

CCommonDonationBox::CCommonDonationBox(CMZelmyScreen* screen, CGameDonations* counter)
    : CCounterWidget(screen, u"img_donation_font"), _counter(counter)
{
    _config = std::make_unique<CDonationBoxConfigFile>();
    _effectConfig = std::make_unique<ConfigFile>(u"cfg/animations/Common/donationbox_sfx.cfg");
    SetName(u"DonationBox");
    if (_counter)
        _counter->AddBox(this);
    const FrPoint pos = _config->GetPos();
    Move(pos.x, pos.y);
}

// A box deleted without DeleteObjects must not stay on its counter's list.
CCommonDonationBox::~CCommonDonationBox()
{
    if (_counter)
        _counter->RemoveBox(this);
}

void CCommonDonationBox::AddDonations(int n)
{
    PlayEffect(u"img_donations_sfx_inc", _effectConfig.get(), u"AU_PLAYER_SCORE");
    // Has to come before _pending changes, because it takes the old total as the number the
    // animation starts from.
    StartChangeAnimation();
    _pending = NumberConvert::SaturatingAdd(_pending, n);
    Redraw();
}

void CCommonDonationBox::SubtractDonations(int n)
{
    StartChangeAnimation();
    // The difference is taken in 64 bits, so it cannot overflow before the clamp. It goes negative
    // when more was spent than earned.
    _pending = NumberConvert::ClampToInt(static_cast<long long>(_pending) - n);
    Redraw();
}

int CCommonDonationBox::CommitDonations()
{
    int passed = 0;
    if (_counter)
        passed = _counter->Add(_pending);
    _pending = 0;
    return passed;
}

void CCommonDonationBox::ResetPending()
{
    _pending = 0;
    Redraw();
}

int CCommonDonationBox::GetDonations() const { return _counter ? _counter->GetTotal() : 0; }

std::u16string CCommonDonationBox::TextFor(int value) { return u"$" + StringUtils::FormatNum(value); }

int CCommonDonationBox::FrameFor(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    return c == u'$' ? 10 : 11;
}

// DeleteObjects drops _config, so a later call answers 0, which means no animation.
int CCommonDonationBox::AnimationTime() { return _config ? _config->GetAnimationTime() : 0; }

void CCommonDonationBox::DeleteObjects()
{
    if (_counter)
        _counter->RemoveBox(this);
    CCounterWidget::DeleteObjects();
    _config.reset();
    _effectConfig.reset();
}
