#include "sprites/CastMember.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

#include "core/AppServices.h"
#include "core/ConfigFile.h"
#include "core/CueListener.h"
#include "core/NumberConvert.h"
#include "core/Ticks.h"
#include "graphics/Canvas.h"
#include "sprites/AnimationManager.h"
#include "sprites/Cast.h"
#include "sprites/CastMemberTooltip.h"
#include "sprites/CueNumbers.h"
#include "sprites/DraggingListener.h"
#include "sprites/Receiver.h"
#include "sprites/RemoveListener.h"

namespace {

int g_systemGravity = 600;
CastMember::TooltipHooks g_tooltipHooks;
bool g_tooltipHooksSet = false;

// The tooltip member's hooks, unless some were set explicitly. Asked for here rather than left
// to the tooltip's own static registration, which runs only when its object file is linked in.
const CastMember::TooltipHooks& TooltipHooksInUse()
{
    if (!g_tooltipHooksSet)
        CastMemberTooltip::RegisterHooks();
    return g_tooltipHooks;
}

// A synthetic release at this x ends a press without a click, a drop or a tracked click.
constexpr int kSyntheticReleaseX = 10000;

bool OutOfField(double v) { return v < -1000.0 || v > 5000.0; }

} // namespace

void CastMember::SetTooltipHooks(const TooltipHooks& hooks)
{
    g_tooltipHooks = hooks;
    g_tooltipHooksSet = true;
}
void CastMember::SetSystemGravity(int gravity) { g_systemGravity = gravity; }
int CastMember::GetSystemGravity() { return g_systemGravity; }

double CastMember::GetTimeTransformValue(double t, TimeTransform tt, const double* table,
                                         double amplitude, int landingIndex)
{
    return TimeTransformValue(t, tt, table, amplitude, landingIndex);
}

// ---------------------------------------------------------------- construction

CastMember::CastMember() : _gravity(g_systemGravity)
{
    SetName(u"CastMember 1");
    Init();
}

CastMember::CastMember(Cast* cast, int x, int y, int priority) : _gravity(g_systemGravity)
{
    SetName(u"CastMember 2");
    Init();
    _rect.x = static_cast<short>(x);
    _rect.y = static_cast<short>(y);
    _priority = priority;
    _prevPriority = priority;
    if (cast)
        SetCast(cast);
}

CastMember::~CastMember()
{
    // A tooltip going first leaves its owner without one; an owner going ends its tooltip,
    // which would otherwise stay on screen for good.
    if (_tooltipOwner && _tooltipOwner->_tooltip == this) {
        _tooltipOwner->_tooltip = nullptr;
        _tooltipOwner->_tooltipFadingOut = false;
    }
    _tooltipOwner = nullptr;
    EndTooltip();
}

void CastMember::Init()
{
    _rect = Rectangle(0, 0, 0, 0);
    _sourceRect = Rectangle(0, 0, 0, 0);
    _shadowColor = Color(0, 0, 0, 255);
}

// ---------------------------------------------------------------- membership

int CastMember::GetClassMemberType() { return 0; }
void CastMember::SetID(int id) { _id = id; }
int CastMember::GetID() { return _id; }
Cast* CastMember::GetCast() { return _cast; }
CastHost* CastMember::GetAnimationManager() { return _animationManager; }
unsigned CastMember::GetCurTime() { return _curTime; }
int CastMember::GetNumber() { return _number; }
void CastMember::SetNumber(int number) { _number = number; }
void CastMember::OnPause() {}
void CastMember::OnResume() {}

// The main screen manager and its cast; none until the screen manager exists.
CastHost* CastMember::GetDefaultAnimationManager()
{
    AppServices* app = AppServices::Get();
    return app ? app->GetMainAnimationManager() : nullptr;
}

Cast* CastMember::GetDefaultCast()
{
    AppServices* app = AppServices::Get();
    AnimationManager* manager = app ? app->GetMainAnimationManager() : nullptr;
    return manager ? manager->GetCast() : nullptr;
}

void CastMember::SetCast(Cast* cast)
{
    if (_cast)
        _cast->Remove(this, cast != nullptr);
    _cast = cast;
    if (!cast)
        return;
    _animationManager = cast->GetAnimationManager();
    _curTime = cast->GetCurTime();
    cast->Add(this);
    Show();
    // Joining marks the member visible even when Show refused a zero size.
    _visible = true;
}

// ---------------------------------------------------------------- visibility

void CastMember::Show()
{
    if (_visible || _rect.width <= 0 || _rect.height <= 0 || !_cast)
        return;
    _visible = true;
    Repaint();
}

void CastMember::Show(bool show)
{
    if (show)
        Show();
    else
        Hide();
}

void CastMember::Hide()
{
    if (!_visible)
        return;
    SetDirtyRect();
    Repaint();
    _visible = false;
}

void CastMember::Repaint()
{
    if (_visible)
        SetDirtyRect();
}

void CastMember::SetDirtyRect()
{
    if (!_visible)
        return;
    // The whole drawn area counts: a drop shadow may be on screen while the rectangle is not.
    auto rect = std::make_unique<Rectangle>(GetTotalScreenRect());
    if (_cast && rect->OnScreen()) {
        rect->tag = 2;
        _cast->AddDirtyRect(rect, true);
    }
}

bool CastMember::IsDirty() { return _dirty; }
void CastMember::ResetDirty() { _dirty = false; }
bool CastMember::IsVisible() { return _visible; }

Rectangle CastMember::GetDirtyRect()
{
    if (_dirty)
        return GetTotalScreenRect();
    return Rectangle(0, 0, 0, 0);
}

void CastMember::Paint(Canvas* canvas, Rectangle* clip)
{
    (void)canvas;
    (void)clip;
}

void CastMember::Update(Canvas* canvas, Rectangle* clip)
{
    if (_visible)
        Paint(canvas, clip);
}

bool CastMember::UpdateIfNeeded(Canvas* canvas, Rectangle* clip, bool force)
{
    if (force) {
        Update(canvas, clip);
        return false;
    }
    if (_dirty && clip && GetTotalScreenRect().QuickIntersects(*clip)) {
        Update(canvas, clip);
        return false;
    }
    // What is drawn decides, not the rectangle alone: a drop shadow or a scaled picture may
    // reach the screen from a rectangle beside it.
    if (GetTotalScreenRect().OnScreen())
        return false;
    _dirty = false;
    return true;
}

// ---------------------------------------------------------------- geometry

int CastMember::GetX() { return _rect.x; }
int CastMember::GetY() { return _rect.y; }
int CastMember::GetW() { return _rect.width; }
int CastMember::GetH() { return _rect.height; }
Rectangle& CastMember::GetRect() { return _rect; }

Rectangle& CastMember::GetFromRect()
{
    _sourceRect.Set(0, 0, _rect.width, _rect.height);
    return _sourceRect;
}

Rectangle& CastMember::GetScaledRect()
{
    if (_drawsScaled && !ScaleIsFullSize()) {
        _scaledRect.Set(static_cast<short>(GetScaledX()), static_cast<short>(GetScaledY()),
                        static_cast<short>(GetScaledWidth()), static_cast<short>(GetScaledHeight()));
        return _scaledRect;
    }
    return _rect;
}

Rectangle& CastMember::GetShadowRect()
{
    _shadowRect = GetScaledRect();
    _shadowRect.Offset(_shadowDX, _shadowDY);
    return _shadowRect;
}

void CastMember::SetTotalScreenRect()
{
    _totalScreenRect = GetScaledRect();
    const int growX = std::abs(static_cast<int>(_shadowDX * _scaleX));
    const int growY = std::abs(static_cast<int>(_shadowDY * _scaleY));
    _totalScreenRect.width = static_cast<short>(_totalScreenRect.width + growX);
    _totalScreenRect.height = static_cast<short>(_totalScreenRect.height + growY);
    if (_shadowDX < 0)
        _totalScreenRect.x = static_cast<short>(_totalScreenRect.x - growX);
    if (_shadowDY < 0)
        _totalScreenRect.y = static_cast<short>(_totalScreenRect.y - growY);
}

Rectangle& CastMember::GetTotalScreenRect()
{
    SetTotalScreenRect();
    return _totalScreenRect;
}

void CastMember::Move(int x, int y, bool notify)
{
    // To the place it has (a slow glide between two whole pixels, a follower that stays): the
    // picture on screen is already right there.
    if (static_cast<short>(x) != _rect.x || static_cast<short>(y) != _rect.y) {
        SetDirtyRect();
        _rect.x = static_cast<short>(x);
        _rect.y = static_cast<short>(y);
        Repaint();
    }
    if (notify)
        OnMove(x, y, false);
    if (_draggingListener && _cast && _cast->GetDragObj())
        _draggingListener->OnDrag(this);
}

void CastMember::MoveRel(int dx, int dy) { Move(_rect.x + dx, _rect.y + dy, true); }

void CastMember::CenterAt(int x, int y, bool notify)
{
    // A centre from a file may lie at the edge of the int range.
    Move(NumberConvert::SaturatingAdd(x, -(_rect.width / 2)), NumberConvert::SaturatingAdd(y, -(_rect.height / 2)),
         notify);
}

void CastMember::SetDimensions(int w, int h)
{
    SetDirtyRect();
    _rect.width = static_cast<short>(w);
    _rect.height = static_cast<short>(h);
    SetDirtyRect();
}

bool CastMember::ForceOnScreen(bool force)
{
    if (!force)
        return false;
    const int W = _cast ? _cast->ScreenWidth() : Rectangle::GetScreenW();
    const int H = _cast ? _cast->ScreenHeight() : Rectangle::GetScreenH();
    bool corrected = false;
    Rectangle scaled = GetScaledRect();
    int x = _rect.x, y = _rect.y;
    if (scaled.x < 0) {
        x -= scaled.x;
        corrected = true;
    } else if (scaled.x + scaled.width >= W) {
        x -= scaled.x + scaled.width - W;
        corrected = true;
    }
    if (scaled.y < 0) {
        y -= scaled.y;
        corrected = true;
    } else if (scaled.y + scaled.height >= H) {
        y -= scaled.y + scaled.height - H;
        corrected = true;
    }
    if (corrected) {
        SetDirtyRect();
        _rect.x = static_cast<short>(x);
        _rect.y = static_cast<short>(y);
        SetPrevPosition(x, y);
        Repaint();
    }
    return corrected;
}

// ---------------------------------------------------------------- priority

int CastMember::GetPriority() { return _priority; }
void CastMember::SetPrevPri(int priority) { _prevPriority = priority; }
int CastMember::GetPrevPri() { return _prevPriority; }
bool CastMember::AllowNegativePriority() { return _allowNegativePriority; }
void CastMember::AllowNegativePriority(bool allow) { _allowNegativePriority = allow; }

void CastMember::SetPriority(int priority, bool allowBelowOne)
{
    _prevPriority = _priority;
    if (priority < 1 && !_allowNegativePriority && !allowBelowOne)
        priority = 1;
    _priority = priority;
    if (_cast && _cast->Contains(this))
        _cast->Resort(this);
}

// ---------------------------------------------------------------- state script

void CastMember::ChangeState(int state, int delay)
{
    if (_changeLock)
        return;
    _state = state;
    _nextState = state;
    _delay = delay;
    _delayStart = _curTime;
}

void CastMember::ChangeState(int state) { ChangeState(state, 1); }
void CastMember::ChangeState() { ChangeState(_state + 1, 1); }
void CastMember::SameState(int delay) { ChangeState(_state, delay); }
void CastMember::SameState() { SameState(1); }
void CastMember::ChangeStateLock(bool lock) { _changeLock = lock; }
void CastMember::SetState(int state) { _state = state; }
int CastMember::GetState() { return _state; }
int CastMember::GetPrevState() { return _prevState; }
int CastMember::GetNextState() { return _nextState; }

void CastMember::ResetScript()
{
    _state = 0;
    _nextState = 0;
    _prevState = 0;
    _delay = 1;
}

void CastMember::DoState(int state) { (void)state; }

void CastMember::DoScript()
{
    if (!_cast)
        return;
    if (_delay > 0 && _curTime - _delayStart >= static_cast<unsigned>(_delay)) {
        _changeLock = false;
        _delay = 0;
        _prevState = _state;
        _state = _nextState;
        _nextState = -1;
        DoState(_state);
    }
}

// ---------------------------------------------------------------- cues

void CastMember::SetCueListener(CueListener* listener) { _cueListener = listener; }
void CastMember::SetMoveCue() { _moveCue = true; }
void CastMember::SetBlinkCue() { _blinkCue = true; }

void CastMember::SetTimeCue(int ms)
{
    _timeCue = ms;
    _timeCueStart = _curTime;
}

void CastMember::CancelAllCues()
{
    _moveCue = false;
    _blinkCue = false;
    _timeCue = 0;
}

void CastMember::DoTimeCue()
{
    if (!_cueListener || _timeCue <= 0)
        return;
    if (_curTime - _timeCueStart >= static_cast<unsigned>(_timeCue)) {
        _timeCue = 0;
        _cueListener->Cue(this, CUE_TIME, 0);
    }
}

void CastMember::MoveEnded()
{
    if (_cueListener && _moveCue) {
        _moveCue = false;
        _cueListener->Cue(this, CUE_MOVE_ENDED, 0);
    }
}

// ---------------------------------------------------------------- frame step

void CastMember::Animate(unsigned now)
{
    _curTime = now;
    _dirtyCollected = false;
    if (_moving)
        HandleMove();
    HandleCycle();
    if (_timeCue > 0 && _cueListener)
        DoTimeCue();
    if (_blinkDelay > 0)
        DoBlinkScript();
    if (_fadingIn || _fadingOut)
        DoAlpha();
    if (_tooltip && _tooltipFadingOut && _tooltip->GetAlpha() <= 0) {
        _tooltip->Hide();
        _tooltipFadingOut = false;
    }
    DoScript();
    HandleScaleAndRotate();
}

void CastMember::HandleCycle() {}

// ---------------------------------------------------------------- pause and removal

void CastMember::SetPauseable(bool pauseable) { _pauseable = pauseable; }
bool CastMember::Pauseable() { return _pauseable; }
void CastMember::HideOnPause(bool hide) { _hideOnPause = hide; }

void CastMember::AdjustPauseTimes(unsigned ms)
{
    if (!_pauseable)
        return;
    if (_timeCue > 0 && _cueListener)
        _timeCue += static_cast<int>(ms);
    _blinkStart += ms;
    if (_delay > 0 && _cast)
        _delayStart += ms;
    _fadeStart += ms;
    _rotLast += ms;
    _scaleStart += ms;
    _moveStartTime += ms;
}

void CastMember::SetRemoveListener(RemoveListener* listener) { _removeListener = listener; }
void CastMember::DeleteOnRemovedFromCast(bool deleteIt) { _deleteOnRemoved = deleteIt; }

// The cast deletes the member after this call when the delete flag is set.
void CastMember::RemovedFromCast()
{
    if (!_removeListener)
        return;
    try {
        _removeListener->Remove(this, _deleteOnRemoved);
    } catch (...) {
        DebugVar2(0, u"WARNING: Exception during RemovedFromCast - 0x%x, 0x%x",
                  reinterpret_cast<uintptr_t>(this), reinterpret_cast<uintptr_t>(_removeListener));
        DebugFlush();
        _removeListener = nullptr;
    }
}

// ---------------------------------------------------------------- misc

bool CastMember::CheckInputOverride() { return false; }
bool CastMember::IsADialog() { return false; }
bool CastMember::IsModeless() { return true; }
int CastMember::GetDialogID() { return GetID(); }
void CastMember::MouseDownOutsideOfDialog(int x, int y, int button) { (void)x; (void)y; (void)button; }
void CastMember::Detach() {}
void CastMember::DetachDialog() {}
void CastMember::SetMembersDirty() {}

void CastMember::UseTransparentBackground() { _transparentBackground = true; }

void CastMember::UseTransparentBackground(const Color& color)
{
    _transparentBackground = true;
    _transparentColor = std::make_unique<Color>(color);
}

SDL_PixelFormat* CastMember::GetSWPixelFormat()
{
    if (_cast) {
        if (SDL_PixelFormat* format = _cast->GetPaintFormat())
            return format;
    }
    const SDL_VideoInfo* info = SDL_GetVideoInfo();
    return info ? info->vfmt : nullptr;
}

// ---------------------------------------------------------------- timed moves

void CastMember::StartTimedMove(int x, int y, unsigned ms)
{
    // A timed move replaces a velocity motion in progress as it replaces another move.
    _velX = 0.0f;
    _velY = 0.0f;
    _moveStartTime = _curTime;
    _moveStartX = _rect.x;
    _moveStartY = _rect.y;
    _moveToX = x;
    _moveToY = y;
    // A zero duration would divide by zero; it lands on the next step instead.
    _moveDuration = ms == 0 ? 1 : ms;
    _timeTransform = TT_LINEAR;
    _moveDistance = std::hypot(static_cast<double>(x) - _moveStartX, static_cast<double>(y) - _moveStartY);
    _steps = 0;
    _moveEnded = false;
    _exactX = _moveStartX;
    _exactY = _moveStartY;
}

void CastMember::MoveTo(int x, int y, unsigned ms, bool bySpeed, float speed)
{
    StartTimedMove(x, y, ms);
    _speed = bySpeed ? speed : 0.0f;
    _speedMode = bySpeed;
    _moving = true;
    StartMoving();
}

void CastMember::MoveTo(int x, int y, unsigned ms, TimeTransform tt, float amplitude)
{
    MoveTo(x, y, ms, false, 0.0f);
    _amplitude = amplitude;
    _timeTransform = tt;
    _table = TimeTransformTable(tt);
    _landingIndex = TimeTransformLandingIndex(tt);
}

void CastMember::MoveTo(int x, int y, unsigned ms, const double* table, float amplitude,
                        int landingIndex)
{
    MoveTo(x, y, ms, TT_CALLER_TABLE, amplitude);
    _table = table;
    _landingIndex = landingIndex;
}

void CastMember::StartMoving() {}
void CastMember::OnMove(int x, int y, bool stepped) { (void)x; (void)y; (void)stepped; }
bool CastMember::CanMove(int x, int y) { (void)x; (void)y; return true; }
bool CastMember::IsMoving() { return _moving; }

void CastMember::HandleMove()
{
    if (_moveEnded) {
        ++_steps;
        _moving = false;
        if (_restorePriorityAfterGlide) {
            _restorePriorityAfterGlide = false;
            SetPriority(_prevPriority, false);
        }
        MoveEnded();
        if (_receiver)
            _receiver->ReceiverMoveEnded(this);
        return;
    }
    if (HasVelocity()) {
        HandleSpriteVelocityMove();
        return;
    }
    bool moved = false;
    if (_speedMode) {
        ++_steps;
        const double dx = _moveToX - _exactX, dy = _moveToY - _exactY;
        const double remaining = std::hypot(dx, dy);
        double f = remaining > 0.0 ? _speed / remaining : 1.0;
        if (f >= 1.0 || _steps > 10000 || (std::fabs(dx) < 1.0 && std::fabs(dy) < 1.0)) {
            _moveEnded = true;
            _exactX = _moveToX;
            _exactY = _moveToY;
            Move(_moveToX, _moveToY, false);
        } else {
            _exactX = static_cast<float>(_exactX + f * dx);
            _exactY = static_cast<float>(_exactY + f * dy);
            Move(NumberConvert::TruncateToInt(_exactX), NumberConvert::TruncateToInt(_exactY), false);
        }
        moved = true;
    } else {
        double t;
        if (_curTime < _moveStartTime) {
            DebugVar2(-1, u"ERROR: _curTime is < _moveToStartTime - THIS SHOULD NEVER HAPPEN");
            DebugFlush();
            t = 0.0;
        } else {
            t = static_cast<double>(_curTime - _moveStartTime) / _moveDuration;
        }
        if (t >= 1.0) {
            t = 1.0;
            _moveEnded = true;
        }
        _progress = t;
        const double v = GetTimeTransformValue(t, _timeTransform, _table, _amplitude, _landingIndex);
        if (_moveEnded) {
            _exactX = _moveToX;
            _exactY = _moveToY;
            Move(_moveToX, _moveToY, false);
            moved = true;
        } else {
            const double nx = _moveStartX + v * (static_cast<double>(_moveToX) - _moveStartX);
            const double ny = _moveStartY + v * (static_cast<double>(_moveToY) - _moveStartY);
            _exactX = static_cast<float>(nx);
            _exactY = static_cast<float>(ny);
            if (NumberConvert::TruncateToInt(_exactX) == _rect.x && NumberConvert::TruncateToInt(_exactY) == _rect.y)
                return;
            if (OutOfField(_exactX) || OutOfField(_exactY)) {
                _moveEnded = true;
                _exactX = _moveToX;
                _exactY = _moveToY;
            }
            Move(NumberConvert::TruncateToInt(_exactX), NumberConvert::TruncateToInt(_exactY), false);
            moved = true;
        }
    }
    if (moved)
        OnMove(_rect.x, _rect.y, true);
}

// ---------------------------------------------------------------- velocity

void CastMember::SetVelocity(float vx, float vy, bool unused, int gravity, int braking)
{
    (void)unused;
    _velX = vx;
    _velY = vy;
    _exactX = _rect.x;
    _exactY = _rect.y;
    _gravity = gravity == -1 ? g_systemGravity : gravity;
    _braking = braking == -1 ? g_systemGravity : braking;
    // Braking always works against the motion.
    if (braking == -1 && vx > 0.0f)
        _braking = -_braking;
    _velStart = _curTime;
    _velLastStep = _curTime;
    _moving = true;
    _moveEnded = false;
}

void CastMember::ResetVelocity()
{
    _velX = 0.0f;
    _velY = 0.0f;
    _braking = 0;
    _stopBrakingAtRest = true;
    _moveEnded = true;
    _moving = false;
}

bool CastMember::HasVelocity() { return _velX != 0.0f || _velY != 0.0f; }
float CastMember::GetVelX() { return _velX; }
float CastMember::GetVelY() { return _velY; }
void CastMember::SetVelX(float vx) { _velX = vx; }
void CastMember::SetVelY(float vy) { _velY = vy; }

float CastMember::GetCurVelX()
{
    if (_braking != 0 && _velX != 0.0f) {
        const long long t = static_cast<long long>(_curTime - _velStart);
        return _velX + static_cast<float>((t * _braking) / 1000);
    }
    return _velX;
}

float CastMember::GetCurVelY()
{
    // Signed and wide: a negative gravity lifts, and a long flight does not wrap.
    const long long t = static_cast<long long>(_curTime - _velStart);
    return _velY + static_cast<float>((t * _gravity) / 1000);
}

float CastMember::GetVelocitySquared()
{
    const float vx = GetCurVelX(), vy = GetCurVelY();
    return vx * vx + vy * vy;
}

bool CastMember::IsMovingDown() { return GetCurVelY() > 0.0f; }

FrPoint CastMember::PredictNextLocation()
{
    return FrPoint(NumberConvert::TruncateToInt(_exactX + 0.5f), NumberConvert::TruncateToInt(_exactY + 0.5f));
}

void CastMember::HandleSpriteVelocityMove()
{
    if (_cast && _cast->VelocityPaused())
        return;
    const unsigned now = _curTime;
    const unsigned gap = now - _velLastStep;
    // A long stall counts as 50 ms.
    if (gap > 100)
        _velStart += gap - 50;
    _velLastStep = now;
    double t = static_cast<double>(now - _velStart);
    const int x0 = static_cast<int>(_exactX + _velX * t / 1000.0);
    const int y0 = static_cast<int>(_exactY + _velY * t / 1000.0);
    const int y = static_cast<int>(y0 + _gravity * (t / 1000.0) * (t / 1000.0) / 2.0);
    bool limited = false;
    if (_braking != 0 && _stopBrakingAtRest) {
        const double tStop = static_cast<int>(_velX * -1000.0 / _braking);
        if (t > tStop) {
            t = tStop;
            limited = true;
        }
    }
    const int x = static_cast<int>(x0 + _braking * (t / 1000.0) * (t / 1000.0) / 2.0);
    _nextX = x;
    _nextY = y;
    if (CanMove(x, y)) {
        if (OutOfField(x) || OutOfField(y)) {
            _moveEnded = true;
        } else {
            Move(x, y, false);
            OnMove(x, y, true);
        }
    }
    if (_stopBrakingAtRest &&
        (limited || (_braking != 0 && std::abs(static_cast<int>(GetCurVelX())) < 100))) {
        const float vx = GetCurVelX(), vy = GetCurVelY();
        const bool ended = _moveEnded;
        SetVelocity(vx, vy, false, -1, 0);
        _moveEnded = ended;
    }
}

// ---------------------------------------------------------------- alpha and fades

int CastMember::LimitAlpha(int alpha) { return std::min(255, std::max(0, alpha)); }
int CastMember::GetAlpha() { return _alpha; }
void CastMember::OnAlpha(int alpha) { (void)alpha; }
bool CastMember::Fading() { return _fadingIn || _fadingOut; }
bool CastMember::FadingIn() { return _fadingIn; }
bool CastMember::FadingOut() { return _fadingOut; }

void CastMember::SetAlpha(int alpha)
{
    // The alpha it has: what is drawn stays as it is.
    if (alpha < 0 || LimitAlpha(alpha) == _alpha)
        return;
    _alpha = LimitAlpha(alpha);
    OnAlpha(alpha);
}

void CastMember::FadeIn(int alpha, unsigned ms, CueListener* listener)
{
    if (_visible) {
        _fadeStartAlpha = _alpha;
        _fadeStart = _curTime;
        _fadeDuration = ms == 0 ? 1 : ms;
        _fadeTarget = LimitAlpha(alpha);
        _fadeListener = listener;
        _fadingIn = true;
        _fadingOut = false;
    }
    _hideAfterFade = false;
}

void CastMember::FadeOut(int alpha, unsigned ms, CueListener* listener)
{
    if (!_visible)
        return;
    _fadeStartAlpha = _alpha;
    _fadeStart = _curTime;
    _fadeDuration = ms == 0 ? 1 : ms;
    _fadeTarget = LimitAlpha(alpha);
    _fadeListener = listener;
    _fadingOut = true;
    _fadingIn = false;
}

void CastMember::FadeStop()
{
    _fadingIn = false;
    _fadingOut = false;
}

void CastMember::FadeShow(int alpha, unsigned ms, CueListener* listener)
{
    if (!_visible) {
        SetAlpha(0);
        Show();
    }
    FadeIn(alpha, ms, listener);
}

void CastMember::FadeHide(unsigned ms, CueListener* listener)
{
    if (!_visible)
        return;
    FadeIn(0, ms, listener);
    _hideAfterFade = true;
    _fadingIn = false;
    _fadingOut = true;
}

void CastMember::DoAlpha()
{
    double f = _curTime < _fadeStart ? 0.0 : static_cast<double>(_curTime - _fadeStart) / _fadeDuration;
    if (f > 1.0)
        f = 1.0;
    const int change = static_cast<int>(f * std::abs(_fadeTarget - _fadeStartAlpha));
    int alpha = _fadingIn ? _fadeStartAlpha + change : _fadeStartAlpha - change;
    alpha = LimitAlpha(alpha);
    if (alpha != _alpha)
        SetAlpha(alpha);
    if (_alpha == _fadeTarget) {
        _fadingIn = false;
        _fadingOut = false;
        if (_hideAfterFade) {
            Hide();
            _hideAfterFade = false;
        }
        if (_fadeListener)
            _fadeListener->Cue(this, CUE_FADE_ENDED, 0);
    }
}

// ---------------------------------------------------------------- blinking

void CastMember::SetBlinkRate(int shownMs, int hiddenMs)
{
    _shownTime = shownMs;
    _hiddenTime = hiddenMs;
}

void CastMember::SetBlinkRate(int ms) { SetBlinkRate(ms, ms); }
void CastMember::HideAfterBlink(bool hide) { _hideAfterBlink = hide; }

void CastMember::Blink(int times)
{
    _blinkTimes = times;
    ChangeBlinkState(1);
}

void CastMember::Blink() { Blink(1); }

void CastMember::Blink(int times, int ms)
{
    _shownTime = ms;
    Blink(times);
}

void CastMember::StopBlinking()
{
    _blinkTimes = 0;
    _blinkCount = 0;
}

void CastMember::Flash(int times, int ms) { Blink(times, ms); }
void CastMember::Flash(int times) { Blink(times); }
void CastMember::Flash() { Blink(); }
void CastMember::StopFlashing() { StopBlinking(); }

void CastMember::ChangeBlinkState(int state, int delay)
{
    _blinkState = state;
    _nextBlinkState = state;
    _blinkDelay = delay;
    _blinkStart = _curTime;
}

void CastMember::ChangeBlinkState(int state) { ChangeBlinkState(state, 1); }

void CastMember::DoBlinkScript()
{
    if (_blinkDelay > 0 && _curTime - _blinkStart >= static_cast<unsigned>(_blinkDelay)) {
        _prevBlinkState = _blinkState;
        _blinkState = _nextBlinkState;
        _nextBlinkState = -1;
        _blinkDelay = 0;
        DoBlinkState(_blinkState);
    }
}

void CastMember::DoBlinkState(int state)
{
    switch (state) {
    case 1:
        _blinkCount = 0;
        ChangeBlinkState(2);
        break;
    case 2:
        Hide();
        ChangeBlinkState(3, _hiddenTime);
        break;
    case 3:
        Show();
        ++_blinkCount;
        if (_blinkCount < _blinkTimes) {
            ChangeBlinkState(2, _shownTime);
        } else {
            if (_hideAfterBlink)
                Hide();
            if (_cueListener && _blinkCue) {
                _blinkCue = false;
                _cueListener->Cue(this, CUE_BLINK_ENDED, 0);
            }
            ChangeBlinkState(0);
        }
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------- scale and rotation

float CastMember::GetScale() { return _scaleX; }
float CastMember::GetScaleX() { return _scaleX; }
float CastMember::GetScaleY() { return _scaleY; }
int CastMember::GetScaledX() { return 0; }
int CastMember::GetScaledY() { return 0; }
int CastMember::GetScaledWidth() { return 0; }
int CastMember::GetScaledHeight() { return 0; }
bool CastMember::ScaleIsFullSize() { return _scaleX == 1.0f && _scaleY == 1.0f && _angle == 0.0f; }
float CastMember::GetRotation() { return _angle; }
int CastMember::GetRotatingMills() { return _rotPeriod; }
float CastMember::GetRotatingIncrement() { return _rotIncrement; }
void CastMember::OnScale() {}
void CastMember::RefactorDropShadow() {}
void CastMember::UseSmoothing(bool smooth) { _smoothing = smooth; }
void CastMember::SetScaleOriginCentered(bool centered) { _scaleOriginCentered = centered; }

SDL_Surface* CastMember::CreateScaledSurface(float angle, float sx, float sy, bool smooth)
{
    (void)angle; (void)sx; (void)sy; (void)smooth;
    return nullptr;
}

void CastMember::SetUnscaled()
{
    _scaleX = 1.0f;
    _scaleY = 1.0f;
}

void CastMember::SetScale(float sx, float sy)
{
    SetDirtyRect();
    _rebuildScaled = false;
    const float argX = sx;
    sx = std::min(10.0f, std::max(0.1f, sx));
    sy = sy == 0.0f ? argX : std::min(10.0f, std::max(0.1f, sy));
    _scaleX = sx;
    _scaleY = sy;
    if (_scaledSurface) {
        _scaledSurface.reset();
        RefactorDropShadow();
    }
    if (sx != 1.0f || sy != 1.0f || _angle != 0.0f)
        _scaledSurface.reset(CreateScaledSurface(_angle, sx, sy, _smoothing));
    _scaledRect.width = static_cast<short>(GetScaledWidth());
    _scaledRect.height = static_cast<short>(GetScaledHeight());
    if (ShowDropShadow())
        RefactorDropShadow();
    Repaint();
    OnScale();
}

void CastMember::StartScale(float target, int ms, CueListener* listener, float targetY)
{
    _scaleStartX = _scaleX;
    _scaleStartY = _scaleY;
    _scaleTargetX = target;
    _scaleTargetY = targetY == 0.0f ? target : targetY;
    _scaleDuration = ms;
    _scaleStart = _curTime;
    _scaleListener = listener;
    _scaling = true;
}

void CastMember::ScaleTo(float target, int ms, CueListener* listener, float targetY)
{
    ScaleTo(target, ms, listener, TT_LINEAR, 1.0f, targetY);
}

void CastMember::ScaleTo(float target, int ms, CueListener* listener, TimeTransform tt,
                         float amplitude, float targetY)
{
    StartScale(target, ms, listener, targetY);
    _scaleTT = tt;
    _scaleTable = TimeTransformTable(tt);
    _scaleLandingIndex = TimeTransformLandingIndex(tt);
    _scaleAmplitude = amplitude;
}

void CastMember::ScaleTo(float target, int ms, CueListener* listener, const double* table,
                         float amplitude, int landingIndex, float targetY)
{
    StartScale(target, ms, listener, targetY);
    _scaleTT = TT_CALLER_TABLE;
    _scaleTable = table;
    _scaleLandingIndex = landingIndex;
    _scaleAmplitude = amplitude;
}

void CastMember::SetRotation(float degrees)
{
    _angle = degrees;
    SetScale(_scaleX, _scaleY);
}

void CastMember::Rotate(float increment, int ms)
{
    _rotIncrement = std::min(360.0f, std::max(-360.0f, increment));
    _rotPeriod = ms;
    _rotLast = _curTime;
    _continuous = true;
    _rotating = true;
    _stopAtZero = false;
}

void CastMember::StopRotating(bool atZero)
{
    if (atZero && _rotating && _continuous) {
        _stopAtZero = true;
        return;
    }
    _rotating = false;
    _stopAtZero = false;
}

void CastMember::StartRotation(float degrees, int ms, CueListener* listener)
{
    _rotStartAngle = _angle;
    // The stored angle has the opposite sign of the argument.
    _rotTarget = -degrees;
    // A zero duration would divide by zero; it lands on the next step instead.
    _rotDuration = ms <= 0 ? 1u : static_cast<unsigned>(ms);
    _rotLast = _curTime;
    _rotListener = listener;
    _continuous = false;
    _rotating = true;
}

void CastMember::RotateTo(float degrees, int ms, CueListener* listener)
{
    RotateTo(degrees, ms, listener, TT_LINEAR, 1.0f);
}

void CastMember::RotateTo(float degrees, int ms, CueListener* listener, TimeTransform tt,
                          float amplitude)
{
    StartRotation(degrees, ms, listener);
    _rotTT = tt;
    _rotTable = TimeTransformTable(tt);
    _rotLandingIndex = TimeTransformLandingIndex(tt);
    _rotAmplitude = amplitude;
}

void CastMember::RotateTo(float degrees, int ms, CueListener* listener, const double* table,
                          float amplitude, int landingIndex)
{
    StartRotation(degrees, ms, listener);
    _rotTT = TT_CALLER_TABLE;
    _rotTable = table;
    _rotLandingIndex = landingIndex;
    _rotAmplitude = amplitude;
}

void CastMember::HandleScaleAndRotate()
{
    if (!_visible)
        return;
    const unsigned now = _curTime;
    bool rotationChanged = false;
    if (_rotating) {
        Repaint();
        if (_continuous) {
            if (now >= _rotLast + static_cast<unsigned>(_rotPeriod)) {
                _rotLast = now;
                _angle += _rotIncrement;
                if (_angle < 0.0f)
                    _angle += 360.0f;
                else if (_angle > 360.0f)
                    _angle -= 360.0f;
                if (_stopAtZero && std::fabs(_rotIncrement) >= _angle) {
                    _angle = 0.0f;
                    _rotating = false;
                    _stopAtZero = false;
                }
                rotationChanged = true;
            }
        } else {
            double t = static_cast<double>(now - _rotLast) / _rotDuration;
            if (t > 1.0)
                t = 1.0;
            const double v = GetTimeTransformValue(t, _rotTT, _rotTable, _rotAmplitude, _rotLandingIndex);
            const float last = _angle;
            _angle = static_cast<float>(_rotStartAngle + v * (_rotTarget - _rotStartAngle));
            if (t >= 1.0) {
                _angle = _rotTarget;
                _rotating = false;
                rotationChanged = true;
                if (_rotListener)
                    _rotListener->Cue(this, CUE_ROTATION_ENDED, 0);
            } else {
                rotationChanged = _angle != last;
            }
        }
    }
    bool scaled = false;
    if (_scaling) {
        double t = _scaleDuration <= 0
                       ? 1.0
                       : static_cast<double>(now - _scaleStart) / static_cast<double>(_scaleDuration);
        if (t > 1.0)
            t = 1.0;
        const double v = GetTimeTransformValue(t, _scaleTT, _scaleTable, _scaleAmplitude, _scaleLandingIndex);
        const float sx = static_cast<float>(_scaleStartX + v * (_scaleTargetX - _scaleStartX));
        const float sy = static_cast<float>(_scaleStartY + v * (_scaleTargetY - _scaleStartY));
        if (sx != _scaleX || sy != _scaleY) {
            SetScale(sx, sy);
            scaled = true;
        }
        if (t >= 1.0) {
            if (!scaled) {
                SetScale(_scaleTargetX, _scaleTargetY);
                scaled = true;
            }
            _scaling = false;
            if (_scaleListener)
                _scaleListener->Cue(this, CUE_SCALE_ENDED, 0);
        }
    }
    if (rotationChanged || (_rebuildScaled && _scaledSurface && !scaled))
        SetScale(_scaleX, _scaleY);
}

// ---------------------------------------------------------------- skew and shadow

int CastMember::GetSkew() { return _skew; }
bool CastMember::SkewTowardTop() { return _skewTowardTop; }
void CastMember::UsePerPixelAccuracy(bool perPixel) { _perPixelAccuracy = perPixel; }

void CastMember::SetSkew(double percent, bool towardTop)
{
    if (!(percent >= 0.0 && percent <= 100.0))
        return;
    _skew = static_cast<int>(percent);
    _skewTowardTop = towardTop;
    SetScale(_scaleX, _scaleY);
}

void CastMember::SetDropShadow(int dx, int dy, Color color, int alpha)
{
    // A shadow farther away than the largest picture is on no screen; nearer, its offsets and
    // the areas grown by them stay far inside the int range.
    _shadowDX = std::clamp(dx, -Canvas::kMaxImageSide, Canvas::kMaxImageSide);
    _shadowDY = std::clamp(dy, -Canvas::kMaxImageSide, Canvas::kMaxImageSide);
    _shadowColor = color;
    _shadowAlpha = std::clamp(alpha, 0, 255);
    if (!ScaleIsFullSize())
        SetScale(_scaleX, _scaleY);
    Repaint();
}

FrPoint CastMember::GetShadowPos() { return FrPoint(_shadowDX, _shadowDY); }

bool CastMember::ShowDropShadow()
{
    return (_shadowDX != 0 || _shadowDY != 0) && AppServices::DropShadowsOn();
}

// ---------------------------------------------------------------- input tests

bool CastMember::PreventInput()
{
    return !_visible || !_allowInput || IsMoving() || CheckInputOverride();
}

bool CastMember::OnPixel(int x, int y)
{
    if (!_hotRect)
        return true;
    const short dx = static_cast<short>(x - _rect.x - _hotRect->x);
    const short dy = static_cast<short>(y - _rect.y - _hotRect->y);
    return dx >= 0 && dx < _hotRect->width && dy >= 0 && dy < _hotRect->height;
}

bool CastMember::Contains(int px, int py)
{
    int x, y, w, h;
    if (ScaleIsFullSize()) {
        x = _rect.x; y = _rect.y; w = _rect.width; h = _rect.height;
    } else {
        x = GetScaledX(); y = GetScaledY(); w = GetScaledWidth(); h = GetScaledHeight();
    }
    if (py < y || py >= y + h)
        return false;
    if (_skew == 0 || h <= 1)
        return px >= x && px < x + w;
    const int d = _skewTowardTop ? (y + h - py - 1) : (py - y);
    const int rowWidth =
        static_cast<int>(w - (static_cast<double>(_skew) / (h - 1)) * d * w / 100.0);
    const int start = x + (w - rowWidth) / 2;
    return px >= start && px < start + rowWidth;
}

void CastMember::SetHotRect(int x, int y, int w, int h)
{
    _hotRect = std::make_unique<Rectangle>(static_cast<short>(x), static_cast<short>(y),
                                           static_cast<short>(w), static_cast<short>(h));
}

void CastMember::ClearHotRect() { _hotRect.reset(); }

// ---------------------------------------------------------------- permissions

bool CastMember::AllowMouseMoves() { return true; }
void CastMember::AllowMouseMoves(bool allow) { (void)allow; }
bool CastMember::AllowInput() { return _allowInput; }
void CastMember::AllowInput(bool allow) { _allowInput = allow; }
bool CastMember::AllowDragging() { return _allowDragging; }
void CastMember::AllowDragging(bool allow) { _allowDragging = allow; }
bool CastMember::AllowTracking() { return _allowTracking; }
void CastMember::AllowTracking(bool allow) { _allowTracking = allow; }
bool CastMember::AllowClicks() { return _allowClicks; }
void CastMember::AllowClicks(bool allow) { _allowClicks = allow; }
bool CastMember::AllowKeystrokes() { return _allowKeystrokes; }
void CastMember::AllowKeystrokes(bool allow) { _allowKeystrokes = allow; }
void CastMember::SetHighestPriorityOnDrag(bool raise) { _raiseOnDrag = raise; }
void CastMember::SetMouseDownAdjustment(int dx, int dy) { _downAdjustX = dx; _downAdjustY = dy; }
int CastMember::GetMouseDownAdjustmentX() { return _downAdjustX; }
int CastMember::GetMouseDownAdjustmentY() { return _downAdjustY; }
void CastMember::SetPrevPosition(int x, int y) { _prevX = x; _prevY = y; }
int CastMember::GetPrevX() { return _prevX; }
int CastMember::GetPrevY() { return _prevY; }
void CastMember::SetDraggingListener(DraggingListener* listener) { _draggingListener = listener; }
void CastMember::MoveBackOnNoReceiver(bool moveBack) { _moveBackOnNoReceiver = moveBack; }
Receiver* CastMember::GetReceiver() { return _receiver; }
void CastMember::SetReceiver(Receiver* receiver) { _receiver = receiver; }
int CastMember::GetSnapDistance() { return 30; }
int CastMember::GetClickDistance() { return 10; }
unsigned CastMember::GetClickTime() { return 1000; }

int CastMember::GetPrevDistance()
{
    return std::max(std::abs(_rect.x - _prevX), std::abs(_rect.y - _prevY));
}

void CastMember::SetDragPriority(int priority)
{
    if (_cast) {
        const int before = _priority;
        _priorityBeforeDrag = before;
        if (_raiseOnDrag) {
            _priority = priority;
            // Re-sorted in place: it stays in the cast with its roles (pressed, under the pointer).
            _cast->Resort(this);
            Repaint();
        }
        _prevPriority = before;
    }
    _dragging = true;
}

// ---------------------------------------------------------------- mouse

bool CastMember::MouseDown(int x, int y, int button)
{
    if (PreventInput() || !OnPixel(x, y))
        return false;
    _pressTime = Ticks::Now();
    _pressX = x;
    _pressY = y;
    _prevX = _rect.x;
    _prevY = _rect.y;
    if (_downAdjustX != 0 || _downAdjustY != 0)
        Move(_rect.x + _downAdjustX, _rect.y + _downAdjustY, true);
    if (_allowDragging) {
        _grabX = x - _rect.x;
        _grabY = y - _rect.y;
        SetDragPriority(0);
        if (_cast)
            _cast->Dragging(this);
        StartDragging();
        if (_draggingListener)
            _draggingListener->StartDragging(this);
    } else if (_allowTracking) {
        _tracking = true;
        if (_cast)
            _cast->Tracking(this);
        _inside = 1;
    }
    OnMouseDown(x, y, button);
    return true;
}

bool CastMember::PassesClickTest(int x, int y)
{
    if (!_allowClicks)
        return false;
    const int d = GetClickDistance();
    return std::abs(x - _pressX) <= d && std::abs(y - _pressY) <= d &&
           Ticks::Now() - _pressTime <= GetClickTime();
}

bool CastMember::MouseUp(int x, int y, int button)
{
    if (PreventInput())
        return false;
    if (x != kSyntheticReleaseX && PassesClickTest(x, y)) {
        MoveToPrev();
        const bool clicked = _cast ? Clicked(_cast->DetermineReceiverOnClick(this), button) : false;
        OnMouseUp(x, y, button);
        _dragging = false;
        _tracking = false;
        if (_cast)
            _cast->Dragging(nullptr);
        _pressTime = 0;
        if (_allowDragging && _draggingListener)
            _draggingListener->EndDragging(this, !clicked);
        return true;
    }
    if (_tracking) {
        MoveToPrev();
        if (x != kSyntheticReleaseX && _inside == 1 && _cast)
            Clicked(_cast->DetermineReceiverOnClick(this), button);
    } else if (_allowDragging && _cast) {
        const bool accepted = Dragged(_cast->DetermineReceiverOnDrag(this));
        const int d = GetPrevDistance();
        bool gliding = false;
        if (x != kSyntheticReleaseX && accepted) {
            if (_cueListener)
                _cueListener->Cue(this, CUE_DROP_ACCEPTED, 0);
        } else {
            gliding = !HandleMouseCanceled();
        }
        (void)d;
        // Back to the priority from before the drag at the release, whatever the distance; a
        // glide must not restore the drag priority again when it lands.
        if (_raiseOnDrag && _priority != _priorityBeforeDrag)
            SetPriority(_priorityBeforeDrag, true);
        if (gliding)
            _restorePriorityAfterGlide = false;
        if (_draggingListener)
            _draggingListener->EndDragging(this, !accepted || x == kSyntheticReleaseX);
    }
    OnMouseUp(x, y, button);
    if (_cast) {
        _cast->Dragging(nullptr);
        _cast->Tracking(nullptr);
    }
    _dragging = false;
    _tracking = false;
    _pressTime = 0;
    return true;
}

bool CastMember::MouseDrag(int x, int y)
{
    if (_dragging) {
        Move(x - _grabX, y - _grabY, true);
        OnMouseDrag(x, y);
        return true;
    }
    if (_cast && _cast->ModalDialogUp())
        return true;
    if (_inside == 1) {
        if (!OnPixel(x, y)) {
            _inside = 2;
            OnMouseExit(x, y);
        }
    } else if (_inside == 2) {
        if (OnPixel(x, y)) {
            _inside = 1;
            OnMouseEnter(x, y);
        }
    }
    return true;
}

bool CastMember::MouseMove(int x, int y, bool over)
{
    if (over && !OnPixel(x, y))
        return false;
    OnMouseOver(x, y, over);
    return true;
}

int CastMember::MoveToPrev()
{
    const int d = GetPrevDistance();
    if (d <= GetSnapDistance()) {
        HandleMoveToForMoveToPrev();
        if (_raiseOnDrag && _dragging)
            SetPriority(_prevPriority, false);
    }
    return d;
}

void CastMember::HandleMoveToForMoveToPrev() { Move(_prevX, _prevY, true); }

bool CastMember::HandleMouseCanceled()
{
    const int d = MoveToPrev();
    if (d <= GetSnapDistance())
        return true;
    MoveTo(_prevX, _prevY, 300, TT_EASE_IN_OUT, 1.0f);
    _restorePriorityAfterGlide = _raiseOnDrag;
    return false;
}

void CastMember::CancelDragging() { MouseUp(kSyntheticReleaseX, 0, 1); }
void CastMember::CancelTracking() { MouseUp(kSyntheticReleaseX, 0, 1); }

bool CastMember::Clicked(Receiver* receiver, int button)
{
    (void)button;
    SetReceiver(receiver);
    return false;
}

bool CastMember::Dragged(Receiver* receiver)
{
    SetReceiver(receiver);
    return false;
}

void CastMember::OnMouseEnter(int x, int y) { (void)x; (void)y; }
void CastMember::OnMouseExit(int x, int y) { (void)x; (void)y; }
void CastMember::OnMouseDown(int x, int y, int button) { (void)x; (void)y; (void)button; }
void CastMember::OnMouseUp(int x, int y, int button) { (void)x; (void)y; (void)button; }
void CastMember::OnMouseDrag(int x, int y) { (void)x; (void)y; }
void CastMember::OnMouseOver(int x, int y, bool over) { (void)x; (void)y; (void)over; }
void CastMember::StartDragging() {}

// ---------------------------------------------------------------- hover tooltips

void CastMember::ConfigFree::operator()(ConfigFile* cfg) const { delete cfg; }

void CastMember::SetTooltipCfg(const std::u16string& fileName)
{
    if (fileName.empty())
        return;
    SetTooltipCfg(new ConfigFile(fileName));
}

void CastMember::SetTooltipCfg(ConfigFile* cfg)
{
    if (cfg)
        _tooltipCfg.reset(cfg);
    else
        FreeTooltip(true);
}

ConfigFile* CastMember::GetTooltipCfg() { return _tooltipCfg.get(); }

void CastMember::FreeTooltip(bool alsoMember)
{
    _tooltipCfg.reset();
    if (alsoMember)
        EndTooltip();
}

void CastMember::EndTooltip()
{
    CastMember* tooltip = _tooltip;
    _tooltip = nullptr;
    _tooltipFadingOut = false;
    if (!tooltip)
        return;
    tooltip->_tooltipOwner = nullptr;
    if (Cast* cast = tooltip->GetCast())
        cast->SafeDelete(tooltip);
    else if (tooltip->_removedFrom)
        tooltip->DeleteOnRemovedFromCast(true); // queued: deleted with the frame
    else
        delete tooltip;
}

void CastMember::OnMouseHover(int x, int y)
{
    if (!_tooltipCfg)
        return;
    const TooltipHooks& hooks = TooltipHooksInUse();
    if (!_tooltip) {
        if (hooks.create)
            _tooltip = hooks.create(_cast, x, y, 1, _tooltipCfg.get());
        if (_tooltip)
            _tooltip->_tooltipOwner = this;
        return;
    }
    if (hooks.moveWithOffsets)
        hooks.moveWithOffsets(_tooltip, x, y);
    _tooltip->SetPriority(1);
    _tooltip->Show();
    _tooltipFadingOut = false;
    const int alphaMax = hooks.fadeAlphaMax ? hooks.fadeAlphaMax(_tooltip) : 255;
    const int fadeIn = hooks.fadeInSpeed ? hooks.fadeInSpeed(_tooltip) : 250;
    _tooltip->FadeIn(alphaMax, static_cast<unsigned>(fadeIn), nullptr);
}

void CastMember::OnMouseHoverEnded()
{
    if (!_tooltip)
        return;
    const TooltipHooks& hooks = TooltipHooksInUse();
    const int fadeOut = hooks.fadeOutSpeed ? hooks.fadeOutSpeed(_tooltip) : 250;
    _tooltip->FadeOut(0, static_cast<unsigned>(fadeOut), nullptr);
    _tooltipFadingOut = true;
}

// ---------------------------------------------------------------- joystick and keys

bool CastMember::JoystickButtonDown(int x, int y, int button)
{
    return !PreventInput() && OnJoystickButtonDown(x, y, button);
}

bool CastMember::JoystickButtonUp(int x, int y, int button)
{
    return !PreventInput() && OnJoystickButtonUp(x, y, button);
}

bool CastMember::JoystickTriggerMove(int x, int y)
{
    return !PreventInput() && OnJoystickTriggerMove(x, y);
}

bool CastMember::JoystickMove(int a, int b, int c, int d, bool entering)
{
    if (entering)
        return false;
    return OnJoystickMove(a, b, c, d);
}

bool CastMember::OnJoystickButtonDown(int x, int y, int button) { (void)x; (void)y; (void)button; return false; }
bool CastMember::OnJoystickButtonUp(int x, int y, int button) { (void)x; (void)y; (void)button; return false; }
bool CastMember::OnJoystickTriggerMove(int x, int y) { (void)x; (void)y; return false; }
bool CastMember::OnJoystickMove(int a, int b, int c, int d) { (void)a; (void)b; (void)c; (void)d; return false; }

bool CastMember::KeyDown(SDLKey key, SDLMod mod, unsigned short unicode, bool alphanumeric)
{
    (void)key; (void)mod; (void)unicode; (void)alphanumeric;
    return false;
}

bool CastMember::KeyUp(SDLKey key, SDLMod mod, unsigned short unicode, bool alphanumeric)
{
    (void)key; (void)mod; (void)unicode; (void)alphanumeric;
    return false;
}

// ---------------------------------------------------------------- groups and broadcasts

void CastMember::AddToGroup(CastMember* member)
{
    if (member)
        _group.push_back(member);
}

void CastMember::RemoveFromGroup(CastMember* member)
{
    auto it = std::find(_group.begin(), _group.end(), member);
    if (it != _group.end())
        _group.erase(it);
}

void CastMember::GroupHide()
{
    for (CastMember* m : _group)
        m->Hide();
}

void CastMember::GroupShow(bool show)
{
    for (CastMember* m : _group)
        m->Show(show);
}

void CastMember::GroupSafeDelete()
{
    if (!_cast)
        return;
    // Groups may hold each other: the members of the walk under way are visited once.
    static std::set<CastMember*>* walk = nullptr;
    std::set<CastMember*> visited;
    struct Outermost {
        std::set<CastMember*>*& walk;
        bool owner;
        ~Outermost() { if (owner) walk = nullptr; }
    } outermost{walk, walk == nullptr};
    if (outermost.owner)
        walk = &visited;
    walk->insert(this);
    while (!_group.empty()) {
        CastMember* first = _group.front();
        _group.erase(_group.begin());
        if (!walk->count(first) && first->GetCast())
            first->GroupSafeDelete();
    }
    if (_cast)
        _cast->SafeDelete(this);
}

void CastMember::BroadcastToSiblings(CastMember* sender, const std::u16string& message,
                                     const BroadcastArgs& args)
{
    if (_cast)
        _cast->BroadcastToMembers(sender, message, args);
}

void CastMember::OnBroadcast(CastMember* sender, const std::u16string& message,
                             const BroadcastArgs& args)
{
    (void)sender; (void)message; (void)args;
}
