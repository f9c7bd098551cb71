#pragma once
// The mouse pointer drawn by the cast: kept outside the member list, painted last, following the
// mouse with a hot spot; up to four animated pointer pictures, optionally confined to a rectangle.
#include <memory>

#include <SDL/SDL.h>
#include "core/FrPoint.h"
#include "sprites/CastMemberImage.h"

class CastMemberCursor : public CastMemberImage {
public:
    static constexpr int kPriority = -99;

    // The cursor owns the three pictures.
    CastMemberCursor(Cast* cast, Image* normal, FrPoint normalHot, Image* second, FrPoint secondHot, Image* third,
                     FrPoint thirdHot, int normalN, int secondN, int thirdN);
    ~CastMemberCursor() override;

    int GetClassMemberType() override;
    void Move(int x, int y, bool notify = true) override;
    void SetPriority(int priority, bool allowBelowOne = false) override;
    void Animate(unsigned now) override;
    void UseTransparentBackground() override;
    using CastMemberImage::UseTransparentBackground;
    int GetScaledX() override;
    int GetScaledY() override;

    virtual void SetCursor(int kind);
    virtual int GetCursor();
    // The custom picture is not owned.
    virtual void InitCustomCursor(Image* picture, FrPoint hot, int unused);
    virtual void SetOriginToScale(FrPoint hot);
    // One factor: the cursor does not scale.
    virtual void SetScale(float factor);
    using CastMemberImage::SetScale;
    // r->w and r->h are the right and bottom limits; null removes the limit.
    virtual void SetCursorRect(SDL_Rect* r);

    const FrPoint& GetHotSpot() const { return _hot; }

private:
    struct Limits {
        short left, top, right, bottom;
    };
    Image* Picture(int kind) const;

    std::unique_ptr<Image> _normal, _second, _third;
    Image* _custom = nullptr;
    FrPoint _hots[4];
    FrPoint _hot;
    int _numbers[4] = {0, 0, 0, 0};
    int _kind = 1;
    std::unique_ptr<Limits> _limits;
};
