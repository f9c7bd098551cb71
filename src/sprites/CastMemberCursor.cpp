/*
 * Keeps the pointer's pictures, hot spots and pause numbers in four slots, where slot kind - 1
 * belongs to kinds 1 to 4. SetCursor picks the slot and starts its endless animation, Move places
 * the pointer within the optional limits, and Animate keeps the hot spot in step with the scale.
 * The fourth slot stays without a picture until InitCustomCursor fills it.
 */
#include "sprites/CastMemberCursor.h"

#include <algorithm>

#include "graphics/Image.h"
#include "sprites/Cast.h"

// Each picture goes into its own unique_ptr, so the same Image must not be passed twice. The x of
// -100 marks a cursor not yet placed, which Move tests for.
CastMemberCursor::CastMemberCursor(Cast* cast, Image* normal, FrPoint normalHot, Image* second, FrPoint secondHot,
                                   Image* third, FrPoint thirdHot, int normalN, int secondN, int thirdN)
    : CastMemberImage(nullptr, normal, -100, -100, 1, false)
{
    SetName(u"CastMemberCursor");
    _normal.reset(normal);
    _second.reset(second);
    _third.reset(third);
    _hots[0] = normalHot;
    _hots[1] = secondHot;
    _hots[2] = thirdHot;
    _hots[3] = FrPoint(0, 0);
    _numbers[0] = normalN;
    _numbers[1] = secondN;
    _numbers[2] = thirdN;
    _numbers[3] = 0;
    _kind = 1;
    _hot = normalHot;
    SetPriority(kPriority);
    AllowInput(false);
    AllowDragging(false);
    SetHighestPriorityOnDrag(false);
    // Joined only now, as a cursor: the cast keeps it apart from its members.
    if (cast) {
        _cast = cast;
        _animationManager = cast->GetAnimationManager();
        _curTime = cast->GetCurTime();
        cast->Add(this);
        if (_rect.width > 0 && _rect.height > 0)
            _visible = true;
    }
}

CastMemberCursor::~CastMemberCursor()
{
    if (_cast && _cast->GetCursor() == this)
        _cast->SetCursor(nullptr);
    // Cleared before DeleteImage and the base destructor, so neither finds a cast to work with.
    _cast = nullptr;
    DeleteImage();
    _limits.reset();
}

int CastMemberCursor::GetClassMemberType() { return 5; }

Image* CastMemberCursor::Picture(int kind) const
{
    switch (kind) {
    case 2: return _second.get();
    case 3: return _third.get();
    case 4: return _custom;
    default: return _normal.get();
    }
}

void CastMemberCursor::SetCursor(int kind)
{
    // An unknown kind such as 7, or kind 4 before a custom picture is set, becomes 1. This also
    // keeps the index kind - 1 within 0 to 3.
    if (kind != 2 && kind != 3 && !(kind == 4 && _custom))
        kind = 1;
    // A pointer without a picture of its own shows the normal one.
    if (!Picture(kind))
        kind = 1;
    _kind = kind;
    _hot = _hots[kind - 1];
    SetImage(Picture(kind));
    // Endless: the pointer keeps animating, the number is the pause after each pass.
    Loop(32, -1, 0, _numbers[kind - 1]);
}

int CastMemberCursor::GetCursor() { return _kind; }

// Only fills the fourth slot; SetCursor(4) has to follow to show it. The picture must stay alive
// as long as it can be shown.
void CastMemberCursor::InitCustomCursor(Image* picture, FrPoint hot, int unused)
{
    (void)unused;
    _custom = picture;
    _hots[3] = hot;
    _numbers[3] = 0;
}

void CastMemberCursor::SetCursorRect(SDL_Rect* r)
{
    if (!r) {
        _limits.reset();
        return;
    }
    _limits = std::make_unique<Limits>();
    _limits->left = r->x;
    _limits->top = r->y;
    // Uses the hot spot of the moment: a limit of 640 with a hot spot at 10 gives 630. A later
    // SetCursor does not work the limits out again.
    _limits->right = static_cast<short>(r->w - _hot.x);
    _limits->bottom = static_cast<short>(r->h - _hot.y);
}

// Both arguments are ignored, so no caller can move the cursor from its fixed priority.
void CastMemberCursor::SetPriority(int, bool)
{
    _priority = kPriority;
    _prevPriority = kPriority;
    Repaint();
}

void CastMemberCursor::SetOriginToScale(FrPoint hot)
{
    _hot = FrPoint(static_cast<int>(hot.x * _scaleX), static_cast<int>(hot.y * _scaleY));
}

void CastMemberCursor::SetScale(float factor) { (void)factor; }

int CastMemberCursor::GetScaledX() { return GetX() - _hot.x; }
int CastMemberCursor::GetScaledY() { return GetY() - _hot.y; }

void CastMemberCursor::Move(int x, int y, bool notify)
{
    if (_rect.x == -100) {
        // First placement: no dirty area off screen.
        _rect.x = static_cast<short>(x);
        _rect.y = static_cast<short>(y);
    }
    if (_limits) {
        x = std::min<int>(std::max<int>(x, _limits->left), _limits->right);
        y = std::min<int>(std::max<int>(y, _limits->top), _limits->bottom);
    }
    // The hot spot is taken off without going below zero: with a hot spot at 5, an x of 20 gives
    // 15 and an x of 3 gives 0.
    CastMember::Move(std::max(x, _hot.x) - _hot.x, std::max(y, _hot.y) - _hot.y, notify);
}

void CastMemberCursor::Animate(unsigned now)
{
    CastMemberImage::Animate(now);
    // Starts from the stored, unscaled hot spot each time; scaling _hot itself would shrink or
    // grow it again on every call.
    const FrPoint& hot = _hots[_kind - 1];
    _hot = FrPoint(static_cast<int>(hot.x * _scaleX), static_cast<int>(hot.y * _scaleY));
    // No repaint of its own: the cast compares how the cursor looks with how it was painted.
}

void CastMemberCursor::UseTransparentBackground()
{
    _transparentBackground = true;
    // Reaches only the pictures present now; a custom picture set later is not included.
    for (Image* image : {_normal.get(), _second.get(), _third.get(), _custom, _image})
        if (image)
            image->UseTransparency(true, false);
}
