#pragma once
// Cross-fade from the screen as it was to the next picture, linear with the fade-out it rides.
#include "sprites/ScreenTransition.h"

class ScreenTransitionCrossFade : public ScreenTransition {
public:
    ScreenTransitionCrossFade(AnimationManager* manager, Image* image, int timeMs, CueListener* listener);
    ~ScreenTransitionCrossFade() override;

    void TransitionBegin() override;
    void DoIt(Canvas* canvas, Rectangle* rect) override;
    void TransitionEnded() override;
};
