#pragma once
// A sprite that shows a whole inner screen: it owns a secondary screen manager that renders into
// an off-screen surface, shows that surface as its picture, keeps the inner screen's offset at
// its own position, passes the inner dirty areas up and stays out of input the inner cast took.
#include <memory>
#include <string>

#include "core/Color.h"
#include "core/Dimension.h"
#include "sprites/CastMemberImage.h"
#include "sprites/SceneRenderedListener.h"

class AnimationManager;
class AppServices;
class Canvas;

class CastMemberAnimationManager : public CastMemberImage, public SceneRenderedListener {
public:
    CastMemberAnimationManager(AppServices* framework, Cast* cast, const std::u16string& imageKey, int x, int y,
                               int priority, bool start);
    // The picture is not owned.
    CastMemberAnimationManager(AppServices* framework, Cast* cast, Image* picture, int x, int y, int priority,
                               bool start);
    CastMemberAnimationManager(AppServices* framework, Cast* cast, Dimension size, int x, int y, int priority,
                               bool start);
    ~CastMemberAnimationManager() override;

    int GetClassMemberType() override;
    void OnPause() override;
    void OnResume() override;
    bool MouseDown(int x, int y, int button) override;
    bool MouseUp(int x, int y, int button) override;
    bool MouseDrag(int x, int y) override;
    bool MouseMove(int x, int y, bool over) override;
    void Paint(Canvas* target, Rectangle* clip) override;
    void Move(int x, int y, bool notify = true) override;
    void Animate(unsigned now) override;
    bool ForceOnScreen(bool force) override;
    void SetImage(Image* image) override;

    virtual void StartAnimationManager();
    virtual void StopAnimationManager();
    virtual Color GetBackgroundColor();
    virtual SDL_Surface* CreateSurface(int w, int h);
    virtual AnimationManager* GetSecondaryAnim();
    virtual Cast* GetTopmostCast();
    void SceneRendered() override;
    virtual bool Active();
    virtual void Init();
    using CastMemberImage::Init;

private:
    void ReleaseInnerScreen();

    AppServices* _framework; // not owned
    std::unique_ptr<AnimationManager> _inner;
    std::u16string _startKey;
    Dimension _size;
    Image* _startPicture = nullptr;
    bool _ownsStartPicture = false;
    // The start picture came from the image index, whose entry is locked while it is shown.
    bool _startKeyLocked = false;
    bool _startOnCreation = false;
    bool _pictureSet = false;
    // The second canvas over the inner screen's surface; the inner manager owns the surface.
    std::unique_ptr<Canvas> _view;
};
