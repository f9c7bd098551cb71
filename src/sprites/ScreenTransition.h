#pragma once
// A change of screen that rides on a forced fade-out of the screen manager: scheduled, begun in
// the next render, drawn rectangle by rectangle while the fade runs, ended when it reaches 0.
// The base draws nothing; the cross-fade blends the old screen into the next picture.
#include "sprites/TimeTransform.h"

class AnimationManager;
class Canvas;
class CueListener;
class Image;
class Rectangle;

class ScreenTransition {
public:
    ScreenTransition(AnimationManager* manager, Image* image, int timeMs, CueListener* listener);
    virtual ~ScreenTransition();

    ScreenTransition(const ScreenTransition&) = delete;
    ScreenTransition& operator=(const ScreenTransition&) = delete;

    // The cast's previous background is deleted when the next picture replaces it.
    virtual void DeletePrevBackgroundImage();
    virtual void SetBackgroundImage(Image* image);
    virtual void SetTimeTransform(TimeTransform transform, float factor);
    virtual void SetTime(int ms);
    virtual int GetTime();
    virtual void SetImage(Image* image);
    virtual Image* GetImage();
    // Records the transition in its manager; it begins in the manager's next render.
    virtual void Start();
    virtual void TransitionBegin();
    virtual void DoIt(Canvas* canvas, Rectangle* rect);
    virtual void TransitionEnded();
    virtual void SetListener(CueListener* listener);
    virtual CueListener* GetListener();

    TimeTransform GetTimeTransform() const { return _transform; }
    float GetTimeTransformFactor() const { return _factor; }

protected:
    virtual void DeletePrevBackgroundImageNow();

    AnimationManager* _manager; // not owned
    Image* _image;              // the next picture; not owned
    int _time;
    CueListener* _listener;     // not owned
    bool _deletePrevBackground = false;
    TimeTransform _transform = TimeTransform(0);
    float _factor = 1.0f;
    int _tableLength = 100;
};
