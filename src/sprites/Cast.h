#pragma once
// The sprites of one screen: kept sorted by priority (smaller is nearer the viewer), stepped
// once per frame, painted over the dirty rectangles, fed input front to back; owns the
// background, the cursor member and the dialogs on top, and deletes removed members only
// when the frame is over.
#include <memory>
#include <string>
#include <vector>

#include <SDL/SDL.h>
#include "core/Color.h"
#include "core/Debug.h"
#include "core/Rectangle.h"
#include "sprites/CastHost.h"
#include "sprites/CastMember.h"

class Canvas;
class CastMemberText;
class ConfigFileGame;
class DialogAttachListener;
class Font;
class Image;
class InputCatcher;
class Receiver;
class ScreenScript;

class Cast : public Debug {
public:
    typedef std::vector<std::unique_ptr<CastMember>> MemberList;
    typedef std::vector<std::unique_ptr<Rectangle>> RectList;

    // The host is the screen manager showing the cast; null for a cast on no screen.
    Cast(CastHost* host, Canvas* fadeCanvas);
    ~Cast() override;

    Cast(const Cast&) = delete;
    Cast& operator=(const Cast&) = delete;

    void DestroyCastMembers(ScreenScript* script);

    // --- membership
    // Takes ownership of a member that is in no cast's list; a member already listed is ignored.
    void Add(CastMember* member);
    void Remove(CastMember* member, bool quiet = false);
    // A listed member whose priority changed takes its new place, newest in front among equals.
    // It never leaves the cast, so it keeps its roles (hovered, dragged, pressed...).
    void Resort(CastMember* member);
    void RemoveAll();
    void SafeDelete(CastMember* member);
    void EndAnimationCycle();
    bool Contains(CastMember* member) const;
    bool RemovedMembersContains(CastMember* member) const;
    // Front (nearest the viewer) first.
    std::vector<CastMember*> GetCastMembers() const;
    int Size() const { return static_cast<int>(_members.size()); }
    // The member farthest back, or null when the cast is empty.
    CastMember* Back() const { return _members.empty() ? nullptr : _members.back().get(); }
    CastHost* GetAnimationManager() const { return _host; }
    // The host's current game time, or the time of the last frame step without a host.
    unsigned GetCurTime() const;
    int ScreenWidth() const;
    int ScreenHeight() const;
    SDL_PixelFormat* GetPaintFormat() const;
    // The cursor member is not owned (the framework owns it) and is kept outside the list.
    void SetCursor(CastMember* cursor);
    CastMember* GetCursor() const { return _cursor; }
    void HideVisible(int ms);
    void RestoreHidden(int ms);
    void BroadcastToMembers(CastMember* sender, const std::u16string& message,
                            const BroadcastArgs& args);
    template <class... A>
    void BroadcastToMembers(CastMember* sender, const std::u16string& message, A&&... args)
    {
        const BroadcastArgs list{std::any(args)...};
        BroadcastToMembers(sender, message, list);
    }

    // --- frame step
    void Start();
    void Stop();
    int Animate(unsigned now, bool paused, int averageFps);
    void SetTicksPerSecond(double perSecond) { _ticksPerMs = perSecond / 1000.0; }
    int GetFrameTicks() const { return _frameTicks; }
    void PauseVelocity() { _velocityPaused = true; }
    void UnpauseVelocity() { _velocityPaused = false; }
    bool VelocityPaused() const { return _velocityPaused; }
    bool IsMoving();
    void AdjustPauseTimes(unsigned ms);
    void OnPause();
    void OnResume();
    void ShowFPS(bool show, Font* font);
    void Dump();

    // --- dirty rectangles and painting
    void AddDirtyRect(short x, short y, short w, short h, bool force);
    bool AddDirtyRect(std::unique_ptr<Rectangle>& rect, bool force);
    void ClearDirtyRects(bool all);
    RectList& GetDirtyRects() { return _dirtyRects; }
    int MarkMoreDirty(Rectangle* rect);
    // The same for several areas at once.
    int MarkMoreDirty(const std::vector<Rectangle>& rects);
    void Paint(Canvas* canvas, bool force, int minPriority, int maxPriority);
    void PaintBackground(Canvas* canvas, Rectangle* clip);
    void AddCursorDirty();
    void PaintCursor(Canvas* canvas, bool doubleBuffered);
    // A cursor that looks as it was last painted needs no repaint of its own. When it moved or
    // changed, the area it was painted in is added and the answer is true.
    bool AddCursorChangedDirty();
    // Whether the cursor, shown as it is, lies under one of the rectangles; area is where it paints.
    bool CursorUnder(const std::vector<Rectangle>& rects, Rectangle* area);
    // The cast owns its background image; the one it replaces is deleted.
    void SetBackground(Image* image);
    // A background from the image index: the grid stays locked there until the background goes
    // (or the cast does); an unknown key leaves the cast without background.
    void SetBackground(const std::u16string& key);
    void SetBackground(const std::u16string& movie, int frame);
    void DeleteBackground();
    // Hands the background back without deleting it, repainting all; null when there is none
    // or the cast made it from a key (that one the cast deletes itself, unlocking its grid).
    Image* ReleaseBackground();
    Image* GetBackground() const { return _background.get(); }
    void SetBackgroundOffset(int y, Color fill);
    void ZoomBackground(float factor, int x, int y);
    void SetFadeCanvas(Canvas* canvas) { _fadeCanvas = canvas; }
    void SetFadeColor(Color color);
    void SetFadePriority(int priority);
    int GetFadePriority() const { return _fadePriority; }
    void AdjustAlpha(int alpha);
    int GetFadeAlpha() const { return _fadeAlpha; }
    bool FadeActive() const { return _fadeActive; }
    // The low-detail fade: pixelates the canvas in blocks and answers true when it applies.
    bool FadeSpecial(Canvas* canvas);
    // The block size of the low-detail fade for a fade alpha.
    static int SpecialFadeBlockSize(int fadeAlpha);

    // --- dialogs (dialog members are passed as their member)
    bool AttachDialog(CastMember* dialog, bool keepInput, bool child);
    CastMember* GetDialog() const { return _childDialog ? _childDialog : _mainDialog; }
    CastMember* GetMainDialog() const { return _mainDialog; }
    CastMember* GetChildDialog() const { return _childDialog; }
    bool IsModalDialogUp() const;
    bool ModalDialogUp() const;
    bool ForceDialogsDispose(bool notify);
    void SetDialogAttachListener(DialogAttachListener* listener) { _attachListener = listener; }

    // --- receivers
    void AddReceiver(Receiver* receiver);
    void RemoveReceiver(Receiver* receiver);
    void RemoveAllReceivers() { _receivers.clear(); }
    void SetRestrictionOn(Receiver* receiver);
    void LiftRestrictionOn(Receiver* receiver);
    void RemoveAllRestricted() { _restricted.clear(); }
    bool ReceiversContains(Receiver* receiver) const;
    bool RestrictedContains(Receiver* receiver) const;
    Receiver* DetermineReceiverOnDrag(CastMember* member);
    Receiver* DetermineReceiverOnClick(CastMember* member);

    // --- input
    void MouseDown(int x, int y, int button);
    void MouseUp(int x, int y, int button);
    void MouseDrag(int x, int y);
    void MouseMove(int x, int y);
    void MouseHover(int x, int y);
    bool MouseHoverEnded(int x, int y, bool checkOver);
    void JoystickButtonDown(int x, int y, int button);
    void JoystickButtonUp(int x, int y, int button);
    void JoystickTriggerMove(int x, int y, int a, int b);
    void JoystickMove(int x, int y, int a, int b, int c, int d);
    bool KeyDown(SDLKey key, SDLMod mod, unsigned short unicode, bool alphanumeric);
    bool KeyUp(SDLKey key, SDLMod mod, unsigned short unicode, bool alphanumeric);
    void SetInputCatcher(InputCatcher* catcher) { _inputCatcher = catcher; }
    void Dragging(CastMember* member) { _dragged = member; }
    CastMember* GetDragObj() const { return _dragged; }
    void Tracking(CastMember* member) { _tracked = member; }
    CastMember* GetTrackObj() const { return _tracked; }
    CastMember* GetMouseOverObj() const { return _mouseOver; }
    CastMember* GetHoverObj() const { return _hover; }
    void CancelDragging();
    void CancelTracking();
    void ResetMouseOverObj() { _mouseOver = nullptr; }
    void ForgetHover(CastMember* member);

    // Whether the last delivery of each kind was taken in this cast.
    enum InputKind {
        IN_MOUSE_DOWN, IN_MOUSE_UP, IN_MOUSE_DRAG, IN_MOUSE_MOVE,
        IN_JOY_DOWN, IN_JOY_UP, IN_JOY_TRIGGER, IN_JOY_MOVE, IN_KIND_COUNT
    };
    bool InputTaken(InputKind kind) const { return _taken[kind]; }
    void SetInputTaken(InputKind kind, bool taken) { _taken[kind] = taken; }

    // --- full-screen movie: the player copies the movie's frames into a frame image that the
    // background shows while it plays; a movie of a level other than 0 leaves its last frame in
    // the background.
    bool StartFullScreenFlashMovie(const std::u16string& movie, int level, bool keep, int startFrame, int stopFrame);
    void StopFullScreenFlashMovie();
    bool IsFullScreenFlashMoviePlaying();
    Image* GetFlashFrameImage();
    int GetFlashLevel() const { return _flashLevel; }
    bool FullScreenFlashMovieStarted() const { return _flashPlaying; }

private:
    // The front-most visible member under the point at pixel accuracy (moves and pointers).
    CastMember* MemberUnderPointer(int x, int y) const;
    // Offers a game-pad button to the members front to back; true when one took it.
    bool OfferJoystickButton(int x, int y, int button, bool (CastMember::*offer)(int, int, int));
    // Shell and settings services read by the cast.
    ConfigFileGame* Settings() const;
    bool UseAnimateTryCatch() const;
    int ScrollBackground() const;
    bool HighDetail() const;
    bool HasInputFocus() const;
    void OptionsRulesCheck(ScreenScript* script, CastMember* member);
    Image* LoadBackgroundImage(const std::u16string& key);
    void ReleaseBackgroundImage(const std::u16string& key);
    void SetFpsText(int fps, int averageFps);

    // Hands over a member queued in this cast's removed list, null when it is not there.
    std::unique_ptr<CastMember> TakeRemoved(CastMember* member);
    // Drops every input and dialog role the member holds here (it is about to be deleted).
    void ForgetMember(CastMember* member);
    CastMember* FirstContaining(int x, int y, bool needInput) const;
    std::vector<CastMember*> Snapshot() const;
    void RepaintAll();
    bool TransitionRunning() const;
    bool ScreenFadeFullRange() const;
    void BlitFadeOver(Canvas* canvas, const std::vector<Rectangle>& rects);
    bool AddMemberDirty(CastMember* member);

    CastHost* _host;
    MemberList _members;
    RectList _dirtyRects;
    RectList _keptRects;
    // Members taken out this frame; owned here until EndAnimationCycle.
    MemberList _removed;
    unsigned _membersLeft = 0; // counts members leaving either list: while it stands still, none left
    std::vector<Receiver*> _receivers;
    std::vector<Receiver*> _restricted;

    struct ImageFree {
        void operator()(Image* image) const;
    };
    std::unique_ptr<Image, ImageFree> _background;
    std::u16string _backgroundKey;
    struct SurfaceFree {
        void operator()(SDL_Surface* s) const { if (s) SDL_FreeSurface(s); }
    };
    std::unique_ptr<SDL_Surface, SurfaceFree> _zoomed;
    int _zoomX = 0, _zoomY = 0;
    int _backgroundOffset = 0;
    Color _fillColor;

    CastMember* _dragged = nullptr;
    CastMember* _tracked = nullptr;
    CastMember* _mouseOver = nullptr;
    CastMember* _hover = nullptr;
    CastMember* _joystickOver = nullptr;
    CastMember* _mainDialog = nullptr;
    CastMember* _childDialog = nullptr;
    CastMember* _pressDialog = nullptr;
    CastMember* _cursor = nullptr;
    struct CursorLook {
        bool shown = false;
        Rectangle area;
        const void* picture = nullptr;
        Rectangle source;
        int alpha = 0;
        bool operator==(const CursorLook& o) const
        {
            return shown == o.shown && area == o.area && picture == o.picture && source == o.source &&
                   alpha == o.alpha;
        }
    };
    CursorLook LookOfCursor();
    CursorLook _cursorPainted; // as the cursor was last painted

    InputCatcher* _inputCatcher = nullptr;
    DialogAttachListener* _attachListener = nullptr;
    unsigned _attachTime = 0;

    Canvas* _fadeCanvas;
    int _fadeAlpha = 255;
    bool _fadeActive = false;
    int _fadePriority = -2;
    bool _specialFade = true;

    bool _showFps = false;
    Font* _fpsFont = nullptr;
    CastMemberText* _fpsText = nullptr; // a member of this cast, made by ShowFPS
    unsigned _fpsStart = 0;
    bool _fpsStarted = false;
    int _fpsFrames = 0;
    int _fps = 0;

    unsigned _lastAnimate = 0;
    double _tickAccumulator = 0.0, _prevTickAccumulator = 0.0;
    double _ticksPerMs = 0.1;
    int _frameTicks = 0;

    bool _velocityPaused = false;
    bool _flashPlaying = false;
    int _flashLevel = 0;

    bool _taken[IN_KIND_COUNT] = {};
};
