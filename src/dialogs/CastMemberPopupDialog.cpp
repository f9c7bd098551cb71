/*
 * Grows the dialog from a small start scale past full size and settles it back, one step per state
 * or cue. Show sets the start scale and a flag, the next Animate turns the flag into kPopState,
 * DoState lets the start delay pass and starts the growth, and Cue runs the optional hold and the
 * settling. InitScaleToOnShow has to come before Show for its start scale to count in that
 * showing.
 */
#include "dialogs/CastMemberPopupDialog.h"

#include <algorithm>

#include "sprites/CueNumbers.h"

namespace {

constexpr int kFadeMs = 200;
constexpr int kShadowOffset = 7;
constexpr int kShadowAlpha = 64;
constexpr int kMaxHoldMs = 1000;
constexpr int kMaxStartDelayMs = 500;

} // namespace

CastMemberPopupDialog::CastMemberPopupDialog(Cast* cast, int id, DialogListener* listener)
    : CastMemberDialogImage(cast, id, nullptr, listener)
{
    SetName(u"CastMemberPopupDialog");
    SetFadeInTime(kFadeMs);
    SetFadeOutTime(kFadeMs);
    _fadeInAlpha = 255;
    SetDropShadow(kShadowOffset, kShadowOffset, Color(0, 0, 0, 255), kShadowAlpha);
    AllowDragging(true);
}

void CastMemberPopupDialog::InitScaleToOnShow(float start, float peak, int growthMs, int holdMs, int settleMs,
                                              int startDelayMs)
{
    _startScale = start;
    _peakScale = peak;
    // Growth and settling last at least 1 ms and the delay stays within 1 to 500, so 0 becomes 1
    // and 800 becomes 500. The hold has only an upper bound, since Cue takes 1 or less as no hold.
    _growthTime = std::max(1, growthMs);
    _holdTime = std::min(kMaxHoldMs, holdMs);
    _settleTime = std::max(1, settleMs);
    _startDelay = std::min(kMaxStartDelayMs, std::max(1, startDelayMs));
}

void CastMemberPopupDialog::Show(int standardButtons, int autoCloseMs, int x, int y, bool child)
{
    CastMemberDialogImage::Show(standardButtons, autoCloseMs, x, y, child, kFadeMs);
    SetScale(_startScale, 0.0f);
    _scalePending = true;
}

void CastMemberPopupDialog::Animate(unsigned now)
{
    CastMemberDialog::Animate(now);
    if (_scalePending) {
        _scalePending = false;
        ChangeState(kPopState);
    }
}

void CastMemberPopupDialog::Paint(Canvas* canvas, Rectangle* clip)
{
    if (GetScaleX() >= kMinPaintScale && GetScaleY() >= kMinPaintScale)
        CastMemberDialog::Paint(canvas, clip);
}

void CastMemberPopupDialog::DoState(int state)
{
    CastMemberDialog::DoState(state);
    if (state == kPopState)
        ChangeState(kGrowState, _startDelay);
    else if (state == kGrowState)
        ScaleTo(_peakScale, _growthTime, this, 0.0f);
}

void CastMemberPopupDialog::Cue(CastMember* member, int type, int value)
{
    // A scale cue that arrives at full size starts nothing, so the end of the settling does not
    // begin another round.
    if (!ScaleIsFullSize()) {
        if (type == CUE_SCALE_ENDED) {
            if (_holdTime > 1) {
                SetTimeCue(_holdTime);
                SetCueListener(this);
            } else {
                ScaleTo(1.0f, _settleTime, nullptr, 0.0f);
            }
        } else if (type == CUE_TIME) {
            ScaleTo(1.0f, _settleTime, this, 0.0f);
        }
    }
    CastMemberDialog::Cue(member, type, value);
}
