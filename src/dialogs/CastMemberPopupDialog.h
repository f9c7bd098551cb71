#pragma once
// An image-backed dialog that pops up: shown small, it grows past full size and settles back,
// and is not painted while it is still very small.
#include "dialogs/CastMemberDialogImage.h"

class CastMemberPopupDialog : public CastMemberDialogImage {
public:
    static constexpr int kPopState = 750;
    static constexpr int kGrowState = 751;
    // Below this scale in either direction nothing is painted.
    static constexpr float kMinPaintScale = 0.3f;

    CastMemberPopupDialog(Cast* cast, int id, DialogListener* listener);

    void InitScaleToOnShow(float start, float peak, int growthMs, int holdMs, int settleMs, int startDelayMs);

    void Show(int standardButtons, int autoCloseMs, int x, int y, bool child) override;
    using CastMemberDialogImage::Show;
    void Animate(unsigned now) override;
    void Paint(Canvas* canvas, Rectangle* clip) override;
    void DoState(int state) override;
    void Cue(CastMember* member, int type, int value) override;
    using CastMemberDialog::Cue;

    float GetStartScale() const { return _startScale; }
    float GetPeakScale() const { return _peakScale; }
    int GetGrowthTime() const { return _growthTime; }
    int GetHoldTime() const { return _holdTime; }
    int GetSettleTime() const { return _settleTime; }
    int GetStartDelay() const { return _startDelay; }

private:
    bool _scalePending = false;
    float _startScale = 0.1f;
    float _peakScale = 1.1f;
    int _growthTime = 200;
    int _holdTime = 0;
    int _settleTime = 150;
    int _startDelay = 1;
};
