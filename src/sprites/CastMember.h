/*
 * Gives sprite classes one base to derive from, with nearly all behaviour in virtual methods that
 * subclasses replace and the state behind them in protected fields. Timed effects are kept as
 * data: move, fade, blink, scale and rotation each have their own time stamp and settings, so one
 * can be in progress without using another's fields. Move, time and blink cues share a single
 * listener, while fade, scale and rotation each hold their own. Members refer to their cast,
 * tooltip, group and listeners by raw pointer, so these links have to be cut before either end
 * goes away.
 */
#pragma once
// The base of every sprite: placement, priority, visibility and dirty areas, the numbered
// state script, cues, pause and removal, timed motion and visual effects, and input.
#include <any>
#include <memory>
#include <string>
#include <vector>

#include <SDL/SDL.h>
#include "core/Color.h"
#include "core/Debug.h"
#include "core/FrPoint.h"
#include "core/Rectangle.h"
#include "sprites/TimeTransform.h"

// Declarations are enough here because these types appear only as pointers. Code that calls into
// one of them, or deletes it, must include its full definition.
class CastHost;
class Canvas;
class Cast;
class ConfigFile;
class CueListener;
class DraggingListener;
class Receiver;
class RemoveListener;

// Arguments of a broadcast; receivers take them back with std::any_cast.
typedef std::vector<std::any> BroadcastArgs;

// Many names are overloaded, and a subclass that overrides one overload hides the others of that
// name on its own type. A class overriding only Show(bool), for example, needs "using
// CastMember::Show" before Show() can be called on it directly.
class CastMember : public Debug {
public:
    // How a member reaches the tooltip member that shows its hover text: the tooltip member's
    // own hooks, fetched on first use, unless others were set (empty ones turn tooltips off).
    struct TooltipHooks {
        // The hooks deal in CastMember pointers and plain values, so this class needs no tooltip
        // type of its own. Each pointer starts null, and a struct filled in by hand keeps null for
        // whatever it does not assign.
        CastMember* (*create)(Cast* cast, int x, int y, int priority, ConfigFile* cfg) = nullptr;
        void (*moveWithOffsets)(CastMember* tooltip, int x, int y) = nullptr;
        int (*fadeAlphaMax)(CastMember* tooltip) = nullptr;
        int (*fadeInSpeed)(CastMember* tooltip) = nullptr;
        int (*fadeOutSpeed)(CastMember* tooltip) = nullptr;
    };
    // Static, so one call concerns the tooltips of all members and not those of a single sprite.
    // The hooks are plain function pointers, which means a lambda can serve as one only if it
    // captures nothing.
    static void SetTooltipHooks(const TooltipHooks& hooks);

    CastMember();
    CastMember(Cast* cast, int x, int y, int priority);
    // Virtual through the base, so deleting a sprite by a CastMember pointer also runs the
    // destructors of its subclasses.
    ~CastMember() override;

    // A copy would hold the same raw tooltip, owner, group and listener pointers as its source,
    // with nothing on the other side knowing about it. It would also need second copies of the
    // surface and configuration held by unique_ptr.
    CastMember(const CastMember&) = delete;
    CastMember& operator=(const CastMember&) = delete;

    // --- blinking
    virtual void DoBlinkState(int state);
    // Blinking has a small state machine of its own, with separate current, next and previous
    // states, delay and time stamp. Changing the blink state therefore has no need to touch _state
    // or _delay of the main script.
    virtual void ChangeBlinkState(int state, int delay);
    virtual void ChangeBlinkState(int state);
    virtual void DoBlinkScript();

    virtual int MoveToPrev();
    virtual void FreeTooltip(bool alsoMember);
    virtual int GetClassMemberType();
    virtual void SetID(int id);
    virtual int GetID();
    virtual Cast* GetCast();
    virtual void SetCast(Cast* cast);
    virtual void OnPause();
    virtual void OnResume();
    virtual Cast* GetDefaultCast();
    virtual CastHost* GetDefaultAnimationManager();

    // --- input
    virtual void SetDragPriority(int priority);
    virtual void CancelDragging();
    virtual void CancelTracking();
    virtual bool PreventInput();
    virtual bool MouseDown(int x, int y, int button);
    virtual bool MouseUp(int x, int y, int button);
    virtual bool MouseDrag(int x, int y);
    virtual bool MouseMove(int x, int y, bool over);
    virtual void OnMouseEnter(int x, int y);
    virtual void OnMouseExit(int x, int y);
    virtual void OnMouseDown(int x, int y, int button);
    virtual void OnMouseUp(int x, int y, int button);
    virtual void OnMouseDrag(int x, int y);
    virtual void OnMouseOver(int x, int y, bool over);
    virtual void OnMouseHover(int x, int y);
    virtual void OnMouseHoverEnded();
    virtual bool JoystickButtonDown(int x, int y, int button);
    virtual bool JoystickButtonUp(int x, int y, int button);
    virtual bool JoystickTriggerMove(int x, int y);
    virtual bool JoystickMove(int a, int b, int c, int d, bool entering);
    virtual bool OnJoystickButtonDown(int x, int y, int button);
    virtual bool OnJoystickButtonUp(int x, int y, int button);
    virtual bool OnJoystickTriggerMove(int x, int y);
    virtual bool OnJoystickMove(int a, int b, int c, int d);
    // SDL translates unicode only after SDL_EnableUNICODE has turned it on, and only for key-down
    // events. A value taken straight from the SDL event can thus be used here but not relied on in
    // KeyUp, where key and mod are the dependable arguments.
    virtual bool KeyDown(SDLKey key, SDLMod mod, unsigned short unicode, bool alphanumeric);
    virtual bool KeyUp(SDLKey key, SDLMod mod, unsigned short unicode, bool alphanumeric);
    virtual void StartDragging();
    virtual void StartMoving();
    virtual bool Dragged(Receiver* receiver);
    virtual bool Clicked(Receiver* receiver, int button);
    virtual Receiver* GetReceiver();
    virtual void SetReceiver(Receiver* receiver);

    // --- display
    virtual void Paint(Canvas* canvas, Rectangle* clip);
    virtual void Update(Canvas* canvas, Rectangle* clip);
    virtual void Show();
    virtual void Show(bool show);
    virtual void Hide();
    virtual void Repaint();
    virtual bool IsDirty();
    virtual bool IsVisible();
    virtual bool HasVelocity();
    virtual FrPoint PredictNextLocation();
    // These rectangles come back as mutable references, so a caller writing through one changes
    // the rectangle without passing through Move or SetDimensions. GetDirtyRect differs: it
    // returns a copy, and editing that copy has no effect on the member.
    virtual Rectangle& GetRect();
    virtual Rectangle& GetScaledRect();
    virtual Rectangle& GetShadowRect();
    virtual Rectangle& GetTotalScreenRect();
    virtual void SetTotalScreenRect();
    virtual Rectangle& GetFromRect();
    virtual int GetX();
    virtual int GetY();
    virtual int GetW();
    virtual int GetH();
    virtual float GetVelX();
    virtual float GetVelY();
    virtual void SetVelX(float vx);
    virtual void SetVelY(float vy);
    virtual float GetCurVelX();
    virtual float GetCurVelY();
    virtual float GetVelocitySquared();
    virtual bool IsMovingDown();
    // Default arguments on a virtual method come from the static type of the call, not from the
    // override that runs. An override should repeat the same default, or the same call would pass
    // different values depending on the pointer type it is made through.
    virtual void CenterAt(int x, int y, bool notify = true);
    virtual void Move(int x, int y, bool notify = true);
    virtual void MoveRel(int dx, int dy);
    virtual void SetDimensions(int w, int h);
    virtual void SetDirtyRect();
    virtual Rectangle GetDirtyRect();
    virtual void ResetDirty();
    virtual int GetPriority();
    virtual void SetPriority(int priority, bool allowBelowOne = false);
    virtual void SetHighestPriorityOnDrag(bool raise);
    // The Allow names come in pairs: without an argument the call asks, with a bool it sets. An
    // int or a pointer passed by mistake still converts to bool and selects the setter.
    virtual bool AllowNegativePriority();
    virtual void AllowNegativePriority(bool allow);
    virtual bool AllowMouseMoves();
    virtual void AllowMouseMoves(bool allow);
    virtual bool AllowInput();
    virtual void AllowInput(bool allow);
    virtual bool AllowDragging();
    virtual void AllowDragging(bool allow);
    virtual bool AllowTracking();
    virtual void AllowTracking(bool allow);
    virtual bool AllowClicks();
    virtual void AllowClicks(bool allow);
    virtual bool AllowKeystrokes();
    virtual void AllowKeystrokes(bool allow);

    // --- motion
    virtual void MoveTo(int x, int y, unsigned ms, TimeTransform tt, float amplitude = 1.0f);
    // The table form needs all six arguments. With the amplitude and landing index left out, a
    // pointer in fourth place converts to bool and the call lands on the bySpeed overload below
    // instead.
    virtual void MoveTo(int x, int y, unsigned ms, const double* table, float amplitude,
                        int landingIndex);
    virtual void MoveTo(int x, int y, unsigned ms, bool bySpeed = false, float speed = 0.0f);
    // Velocity motion is stored apart from timed moves, in _velX and _velY with their own time
    // stamps, and has no target or duration. Leaving out gravity is the same call as passing -1,
    // so the method cannot tell the two apart.
    virtual void SetVelocity(float vx, float vy, bool unused = false, int gravity = -1,
                             int braking = 0);
    virtual void ResetVelocity();
    virtual void HandleSpriteVelocityMove();
    virtual void HandleMove();
    virtual void OnMove(int x, int y, bool stepped);
    virtual void HandleScaleAndRotate();
    virtual void HandleCycle();
    virtual bool CanMove(int x, int y);
    virtual void SetPrevPri(int priority);
    virtual int GetPrevPri();
    virtual bool Contains(int x, int y);
    virtual void SetPrevPosition(int x, int y);
    virtual void SetMouseDownAdjustment(int dx, int dy);
    virtual int GetMouseDownAdjustmentX();
    virtual int GetMouseDownAdjustmentY();
    virtual int GetPrevX();
    virtual int GetPrevY();
    virtual void MoveEnded();

    // --- cues
    virtual void SetCueListener(CueListener* listener);
    virtual void SetMoveCue();
    virtual void SetTimeCue(int ms);
    virtual void SetBlinkCue();
    virtual void CancelAllCues();
    virtual bool IsMoving();
    virtual void Animate(unsigned now);
    virtual void DoTimeCue();

    virtual void SetTooltipCfg(const std::u16string& fileName);
    virtual void SetTooltipCfg(ConfigFile* cfg);
    virtual ConfigFile* GetTooltipCfg();

    virtual void SetBlinkRate(int shownMs, int hiddenMs);
    virtual void SetBlinkRate(int ms);
    virtual void HideAfterBlink(bool hide);
    virtual void Flash(int times, int ms);
    virtual void Flash(int times);
    virtual void Flash();
    virtual void StopFlashing();
    virtual void Blink(int times, int ms);
    virtual void Blink(int times);
    virtual void Blink();
    virtual void StopBlinking();

    // --- state script
    virtual void DoScript();
    virtual void DoState(int state);
    virtual void SameState(int delay);
    virtual void SameState();
    virtual void ChangeState(int state, int delay);
    virtual void ChangeState(int state);
    virtual void ChangeState();
    virtual void ChangeStateLock(bool lock);
    virtual void SetState(int state);
    virtual int GetState();
    virtual int GetPrevState();
    virtual int GetNextState();
    virtual void ResetScript();
    virtual bool CheckInputOverride();
    virtual CastHost* GetAnimationManager();
    virtual void UseTransparentBackground(const Color& color);
    virtual void UseTransparentBackground();

    // --- alpha
    virtual void DoAlpha();
    virtual void OnAlpha(int alpha);
    virtual void SetAlpha(int alpha);
    virtual int GetAlpha();
    virtual void FadeIn(int alpha, unsigned ms, CueListener* listener);
    virtual void FadeOut(int alpha, unsigned ms, CueListener* listener);
    virtual void FadeStop();
    virtual bool Fading();
    virtual bool FadingIn();
    virtual bool FadingOut();
    virtual int LimitAlpha(int alpha);
    virtual void SetDropShadow(int dx, int dy, Color color, int alpha);
    virtual FrPoint GetShadowPos();
    virtual SDL_PixelFormat* GetSWPixelFormat();
    virtual bool OnPixel(int x, int y);

    // --- scale, rotation, skew
    virtual float GetScale();
    virtual float GetScaleX();
    virtual float GetScaleY();
    virtual void SetScale(float sx, float sy);
    virtual void SetUnscaled();
    virtual int GetScaledX();
    virtual int GetScaledY();
    virtual int GetScaledWidth();
    virtual int GetScaledHeight();
    virtual bool ScaleIsFullSize();
    virtual float GetRotation();
    virtual int GetRotatingMills();
    virtual float GetRotatingIncrement();
    virtual void ScaleTo(float target, int ms, CueListener* listener, TimeTransform tt,
                         float amplitude, float targetY = 0.0f);
    // Unlike MoveTo, the curve forms of ScaleTo and RotateTo give amplitude no default, so it has
    // to be written out whenever a curve or table is passed.
    virtual void ScaleTo(float target, int ms, CueListener* listener, const double* table,
                         float amplitude, int landingIndex, float targetY = 0.0f);
    // An omitted targetY arrives as 0, exactly as an explicit 0 does: ScaleTo(2.0f, 300, l) and
    // ScaleTo(2.0f, 300, l, 0.0f) are the same call.
    virtual void ScaleTo(float target, int ms, CueListener* listener, float targetY = 0.0f);
    virtual void OnScale();
    virtual void RotateTo(float degrees, int ms, CueListener* listener, TimeTransform tt,
                          float amplitude);
    virtual void RotateTo(float degrees, int ms, CueListener* listener, const double* table,
                          float amplitude, int landingIndex);
    virtual void RotateTo(float degrees, int ms, CueListener* listener);
    virtual void SetRotation(float degrees);
    virtual void UseSmoothing(bool smooth);
    virtual void Rotate(float increment, int ms);
    virtual void StopRotating(bool atZero);
    virtual SDL_Surface* CreateScaledSurface(float angle, float sx, float sy, bool smooth);
    virtual void RefactorDropShadow();
    virtual int GetSkew();
    virtual void SetSkew(double percent, bool towardTop);
    virtual bool SkewTowardTop();
    virtual void UsePerPixelAccuracy(bool perPixel);
    virtual bool IsADialog();

    // --- removal and pause
    virtual void RemovedFromCast();
    // Deletion on removal suits only members created with new. Whoever turns it on must drop its
    // own pointers to the member, since the object can be gone once the frame of its removal ends.
    virtual void DeleteOnRemovedFromCast(bool deleteIt);
    virtual void SetRemoveListener(RemoveListener* listener);
    virtual void SetPauseable(bool pauseable);
    virtual bool Pauseable();
    virtual void HideOnPause(bool hide);
    virtual void AdjustPauseTimes(unsigned ms);
    virtual unsigned GetCurTime();
    virtual int GetNumber();
    virtual void SetNumber(int number);
    virtual void SetDraggingListener(DraggingListener* listener);
    virtual void MoveBackOnNoReceiver(bool moveBack);
    virtual int GetSnapDistance();
    virtual int GetClickDistance();
    virtual unsigned GetClickTime();
    virtual bool ForceOnScreen(bool force);
    virtual void SetScaleOriginCentered(bool centered);

    // --- groups and broadcasts
    virtual void AddToGroup(CastMember* member);
    virtual void RemoveFromGroup(CastMember* member);
    virtual void GroupSafeDelete();
    virtual void GroupHide();
    virtual void GroupShow(bool show);
    virtual bool HandleMouseCanceled();
    virtual int GetPrevDistance();
    virtual void HandleMoveToForMoveToPrev();
    virtual void SetHotRect(int x, int y, int w, int h);
    virtual void ClearHotRect();
    virtual void BroadcastToSiblings(CastMember* sender, const std::u16string& message,
                                     const BroadcastArgs& args);
    template <class... A>
    void BroadcastToSiblings(CastMember* sender, const std::u16string& message, A&&... args)
    {
        // The list must be const. For a non-const one the template itself would be the better
        // match in the next line, with A deduced as BroadcastArgs&, and the call would wrap the
        // list again and recurse without end. Callers are bound by the same rule: a ready-made
        // list has to be const to reach the virtual overload, otherwise it is packed as a single
        // element.
        const BroadcastArgs list{std::any(args)...};
        BroadcastToSiblings(sender, message, list);
    }
    // A template cannot be virtual, so this list form is the one that subclasses override. The
    // variadic form only packs its arguments and forwards here, and a call without extra arguments
    // delivers an empty list.
    virtual void OnBroadcast(CastMember* sender, const std::u16string& message,
                             const BroadcastArgs& args);
    template <class... A>
    void OnBroadcast(CastMember* sender, const std::u16string& message, A&&... args)
    {
        // Each argument is copied with its decayed type, and std::any_cast must name exactly that
        // type. A 5 is stored as int, so std::any_cast<unsigned> on it throws std::bad_any_cast; a
        // u"..." literal is stored as const char16_t*, not as std::u16string, and the text it
        // points to is not copied.
        const BroadcastArgs list{std::any(args)...};
        OnBroadcast(sender, message, list);
    }
    virtual bool ShowDropShadow();

    // --- dialog side: answered by dialog members, which the cast keeps apart.
    virtual bool IsModeless();
    virtual int GetDialogID();
    virtual void MouseDownOutsideOfDialog(int x, int y, int button);
    virtual void Detach();
    virtual void DetachDialog();
    virtual void SetMembersDirty();

    // --- non-virtual
    bool UpdateIfNeeded(Canvas* canvas, Rectangle* clip, bool force);
    // Being non-virtual, these cannot be overridden: a method of the same name in a subclass
    // merely hides this one, and calls through a CastMember pointer still come here. Subclasses
    // change the behaviour through the virtual methods instead.
    void FadeShow(int alpha, unsigned ms, CueListener* listener);
    void FadeHide(unsigned ms, CueListener* listener);
    bool GetDeleteOnRemoved() const { return _deleteOnRemoved; }
    bool IsDragging() const { return _dragging; }
    bool IsTracking() const { return _tracking; }
    bool IsHiddenByPause() const { return _hiddenByPause; }
    void SetHiddenByPause(bool hidden) { _hiddenByPause = hidden; }
    bool GetHideOnPause() const { return _hideOnPause; }
    bool IsHiddenByCast() const { return _hiddenByCast; }
    // The alpha is stored whichever way the flag goes. Code that clears the flag and still needs
    // the remembered value must read GetHiddenAlpha() first or pass that value back in.
    void SetHiddenByCast(bool hidden, int alpha) { _hiddenByCast = hidden; _hiddenAlpha = alpha; }
    int GetHiddenAlpha() const { return _hiddenAlpha; }
    bool DirtyCollected() const { return _dirtyCollected; }
    void SetDirtyCollected(bool collected) { _dirtyCollected = collected; }
    // Sets the flag alone and leaves the dirty rectangle as it was. SetDirtyRect and ResetDirty
    // are the separate virtual calls for the area.
    void SetDirty(bool dirty) { _dirty = dirty; }
    double GetProgress() const { return _progress; }
    CastMember* GetTooltip() const { return _tooltip; }
    // Hands out the live vector, not a copy. Adding or removing a member while looping over it can
    // invalidate the iterators, so a loop that may change the group should run over a copy.
    const std::vector<CastMember*>& GetGroup() const { return _group; }

    // Static and fed entirely by arguments, so it depends on no particular effect. Move, scale and
    // rotation each keep their own transform, table, amplitude and landing index, and the same
    // function can evaluate any of the three.
    static double GetTimeTransformValue(double t, TimeTransform tt, const double* table,
                                        double amplitude, int landingIndex);
    static void SetSystemGravity(int gravity);
    static int GetSystemGravity();

protected:
    // Cast can read and write all protected and private state here directly. A change to the
    // meaning of a field has to be checked against that class as well as against the subclasses.
    friend class Cast;

    // SDL surfaces must be released with SDL_FreeSurface, not with delete. That call drops one
    // reference, and the pixels go away only with the last one.
    struct SurfaceFree {
        void operator()(SDL_Surface* s) const { if (s) SDL_FreeSurface(s); }
    };

    // Identity and placement
    int _id = 0;
    int _number = 0;
    Cast* _cast = nullptr;
    // The cast whose end of frame still has to hand this member back (or delete it).
    Cast* _removedFrom = nullptr;
    CastHost* _animationManager = nullptr;
    Rectangle _rect;
    // Floats can carry part of a pixel between steps: four steps of 0.25 add up to 1, whereas an
    // int position would drop each of them and stay put.
    float _exactX = 0.0f, _exactY = 0.0f;
    int _priority = 1;
    int _prevPriority = 1;
    int _prevX = 0, _prevY = 0;
    // Null means that no hot rectangle is set, which keeps that case apart from a rectangle of
    // zero size. Test the pointer before using it.
    std::unique_ptr<Rectangle> _hotRect;
    unsigned _curTime = 0;

    // Display state
    bool _visible = false;
    // Starts true while _visible starts false, so a new member begins hidden and already marked as
    // needing a draw.
    bool _dirty = true;
    bool _dirtyCollected = false;
    Rectangle _scaledRect, _shadowRect, _totalScreenRect, _dirtyRect, _sourceRect;
    bool _transparentBackground = false;
    std::unique_ptr<Color> _transparentColor;
    bool _drawsScaled = false;

    // State script
    int _state = 0, _nextState = 0, _prevState = 0;
    int _delay = 1;
    // Time stamps are unsigned, so elapsed time should be taken as now - start and compared with
    // the delay. That difference stays right when the clock wraps: a start of 4294967290 and a now
    // of 5 give 11. Comparing now with start + delay would fail there.
    unsigned _delayStart = 0;
    bool _changeLock = false;

    // Cues
    CueListener* _cueListener = nullptr;
    // The move, time and blink cues each have their own flag or delay but share _cueListener.
    // Replacing the listener while several are pending changes the receiver for all of them.
    bool _moveCue = false;
    int _timeCue = 0;
    unsigned _timeCueStart = 0;
    bool _blinkCue = false;

    // Pause and removal
    bool _pauseable = true;
    bool _hideOnPause = false;
    bool _hiddenByPause = false;
    bool _hiddenByCast = false;
    int _hiddenAlpha = 255;
    RemoveListener* _removeListener = nullptr;
    bool _deleteOnRemoved = false;

    // Timed move
    bool _moving = false;
    bool _moveEnded = false;
    int _steps = 0;
    int _moveStartX = 0, _moveStartY = 0, _moveToX = 0, _moveToY = 0;
    // Starts at 1 and not 0, so elapsed time divided by it is defined even before a move has been
    // set up.
    unsigned _moveDuration = 1;
    unsigned _moveStartTime = 0;
    double _moveDistance = 0.0;
    bool _speedMode = false;
    float _speed = 0.0f;
    TimeTransform _timeTransform = TT_LINEAR;
    // A raw pointer with no length stored beside it. The array must stay alive for as long as the
    // curve is in use, and must be long enough for the lookups made in it.
    const double* _table = nullptr;
    double _amplitude = 1.0;
    int _landingIndex = 100;
    double _progress = 0.0;

    // Velocity
    float _velX = 0.0f, _velY = 0.0f;
    // The one plain numeric field without an initializer, so construction has to give it a value
    // before anything reads it. It belongs to this member, while SetSystemGravity and
    // GetSystemGravity are static and shared.
    int _gravity;
    int _braking = 0;
    bool _stopBrakingAtRest = true;
    unsigned _velStart = 0;
    unsigned _velLastStep = 0;
    int _nextX = 0, _nextY = 0;

    // Alpha
    int _alpha = 255;
    int _fadeStartAlpha = 0, _fadeTarget = 0;
    unsigned _fadeStart = 0, _fadeDuration = 1;
    bool _fadingIn = false, _fadingOut = false, _hideAfterFade = false;
    CueListener* _fadeListener = nullptr;

    // Blink
    int _blinkState = 0, _nextBlinkState = 0, _prevBlinkState = 0;
    int _blinkDelay = 0;
    unsigned _blinkStart = 0;
    int _blinkCount = 0;
    int _blinkTimes = 1;
    int _shownTime = 100, _hiddenTime = 100;
    bool _hideAfterBlink = false;

    // Scale
    float _scaleX = 1.0f, _scaleY = 1.0f;
    bool _scaling = false;
    // With both ends stored, a value in between can be worked out from progress alone: from 1.0 to
    // 2.0 at progress 0.25 gives 1.25, however many frames have passed. Adding a little each frame
    // would let rounding errors build up.
    float _scaleTargetX = 1.0f, _scaleTargetY = 1.0f, _scaleStartX = 1.0f, _scaleStartY = 1.0f;
    int _scaleDuration = 0;
    unsigned _scaleStart = 0;
    CueListener* _scaleListener = nullptr;
    TimeTransform _scaleTT = TT_LINEAR;
    const double* _scaleTable = nullptr;
    double _scaleAmplitude = 1.0;
    int _scaleLandingIndex = 100;
    // Assigning a new surface frees the one held before, so a raw pointer taken with get() must
    // not be kept across a rebuild.
    std::unique_ptr<SDL_Surface, SurfaceFree> _scaledSurface;
    bool _rebuildScaled = false;
    bool _scaleOriginCentered = true;
    bool _smoothing = true;

    // Rotation
    float _angle = 0.0f;
    bool _rotating = false;
    bool _continuous = false;
    // Rotation has two modes under the one _rotating flag. Turning by steps uses an increment, a
    // period and the time of the last step; turning to a target uses a start angle, a target and a
    // duration.
    float _rotIncrement = 0.0f;
    int _rotPeriod = 0;
    unsigned _rotLast = 0;
    float _rotTarget = 0.0f, _rotStartAngle = 0.0f;
    unsigned _rotDuration = 1;
    bool _stopAtZero = false;
    CueListener* _rotListener = nullptr;
    TimeTransform _rotTT = TT_LINEAR;
    const double* _rotTable = nullptr;
    double _rotAmplitude = 1.0;
    int _rotLandingIndex = 100;

    // Skew and shadow
    int _skew = 0;
    bool _skewTowardTop = true;
    int _shadowDX = 0, _shadowDY = 0;
    Color _shadowColor;
    int _shadowAlpha = 128;

    // Input
    bool _allowInput = false, _allowDragging = false, _allowTracking = true;
    bool _allowClicks = false, _allowKeystrokes = false, _allowNegativePriority = false;
    unsigned _pressTime = 0;
    int _pressX = 0, _pressY = 0;
    int _grabX = 0, _grabY = 0;
    int _downAdjustX = 0, _downAdjustY = 0;
    bool _dragging = false, _tracking = false;
    int _inside = 1;
    bool _raiseOnDrag = true;
    bool _restorePriorityAfterGlide = false;
    // Kept apart from _prevPriority, so that a drag and a use of SetPrevPri cannot overwrite each
    // other's saved value.
    int _priorityBeforeDrag = 1;
    Receiver* _receiver = nullptr;
    DraggingListener* _draggingListener = nullptr;
    bool _moveBackOnNoReceiver = false;
    bool _perPixelAccuracy = true;
    // The call operator is only declared here, which lets the unique_ptr below hold a type this
    // header merely forward-declares. Its body has to be compiled where ConfigFile is complete, so
    // that deleting it runs the real destructor.
    struct ConfigFree {
        void operator()(ConfigFile* cfg) const;
    };
    std::unique_ptr<ConfigFile, ConfigFree> _tooltipCfg;
    // Not owned through a smart pointer, so destroying this field frees nothing. The tooltip is
    // released explicitly through EndTooltip, and _tooltipOwner is the link back that must be
    // cleared along with it.
    CastMember* _tooltip = nullptr;
    // On a tooltip member: the member whose tooltip it is (either one's end unlinks the other).
    CastMember* _tooltipOwner = nullptr;
    bool _tooltipFadingOut = false;
    std::vector<CastMember*> _group;

private:
    void Init();
    // Unlinks the tooltip and has it deleted (with the frame when a cast still holds it).
    void EndTooltip();
    // Takes only the target and the time. The curve, table and speed settings are not among its
    // arguments, so the MoveTo overloads have to store them separately.
    void StartTimedMove(int x, int y, unsigned ms);
    void StartScale(float target, int ms, CueListener* listener, float targetY);
    void StartRotation(float degrees, int ms, CueListener* listener);
    // Receives just a point. The press it is measured against has to come from the member's own
    // fields, so _pressTime, _pressX and _pressY must still describe the current press when this
    // runs.
    bool PassesClickTest(int x, int y);
};
