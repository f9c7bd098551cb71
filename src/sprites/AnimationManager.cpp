/*
 * Runs one screen: DoIt advances it by a step and Render paints and shows it. A step brings in a
 * waiting cast, then runs timers, script, fades and queued input before the cast animates.
 * Rendering gathers changed areas from the cast and its members, evens and merges them, paints
 * them on the screen surface or a back buffer and presents them. A secondary screen lives inside a
 * member of another screen's cast and waits until that screen has run some steps. SetScreenMode
 * only notes a change, which is carried out at the end of Render.
 */
#include "sprites/AnimationManager.h"
#include "graphics/SurfaceBlit.h"

#include <algorithm>
#include <cstdlib>

#include "core/AppServices.h"
#include "core/Channel.h"
#include "core/ConfigFileGame.h"
#include "core/CueListener.h"
#include "core/GameTime.h"
#include "core/Rectangle.h"
#include "core/Ticks.h"
#include "sprites/Cast.h"
#include "sprites/CastMember.h"
#include "sprites/CastMemberCursor.h"
#include "sprites/CueNumbers.h"
#include "sprites/Event.h"
#include "sprites/MouseMoveListener.h"
#include "sprites/SceneRenderedListener.h"
#include "sprites/ScreenScript.h"
#include "sprites/ScreenTransition.h"
#include "sprites/Timer.h"
#include "sprites/WideScreenMode.h"

namespace {

// Event types of the queues.
enum {
    kMouseDown = 1, kMouseUp = 2, kMouseMove = 3, kMouseDrag = 4,
    kJoyTrigger = 12, kJoyButtonUp = 13, kJoyButtonDown = 14, kJoyMove = 15
};

// The two int limits serve as open ends for paint priorities. The smallest is written as a sum
// because 2147483648 does not fit an int before the minus sign is applied.
constexpr int kSmallestInt = -2147483647 - 1;
constexpr int kLargestInt = 2147483647;

// One switch for the whole program: SetEvenDirtyRects changes it for main and secondary screens
// alike.
bool evenDirtyRects = true;

} // namespace

// ---------------------------------------------------------------- construction

AnimationManager::AnimationManager(AppServices* framework, SDL_Surface* screen, bool fullScreen, bool main)
    : Canvas(screen), _isMain(main), _fullScreen(fullScreen), _framework(framework)
{
    SetName(main ? u"AnimationManager" : u"SecondaryAnimationManager");
    const int testSlow = framework && framework->GetGameConfig() ? framework->GetGameConfig()->_testSlow : 0;
    _gameTime = std::make_unique<GameTime>(testSlow);
    _gameTime->SetPausable(true);
    // The order matters from here on: CreateFadeCanvas takes its size from _dimension, and the
    // cast is given the finished fade canvas.
    _dimension = std::make_unique<Dimension>(screen ? screen->w : 0, screen ? screen->h : 0);
    CreateFadeCanvas(255);
    _ownCast = std::make_unique<Cast>(this, _fadeCanvas.get());
    _ownCast->SetName(main ? u"GameCast" : u"SecondaryGameCast");
    _cast = _ownCast.get();
    RepaintAll();
    _curTime = static_cast<unsigned>(_gameTime->Time());
}

AnimationManager::~AnimationManager()
{
    DropQueues();
    // Members of the own cast may still ask their screen things while they go.
    _cast = nullptr;
    _nextCast = nullptr;
    // The cast goes before the fade canvas, to which it was given a plain pointer.
    _ownCast.reset();
    // New surfaces must not go on taking the format of a buffer that is gone.
    SDL_PixelFormat* ownFormat = _screenBuffer && _screenBuffer->GetSurface() ? _screenBuffer->GetSurface()->format : nullptr;
    if (Canvas::GetDefaultPixelFormat() && Canvas::GetDefaultPixelFormat() == ownFormat)
        Canvas::SetDefaultPixelFormat(nullptr);
    _dimension.reset();
    _fadeCanvas.reset();
    _screenBuffer.reset();
    // Timers still listed outlive us: they must neither call back nor read our clock.
    for (Timer* timer : _timers) {
        if (timer)
            timer->ForgetHost(this, _gameTime.get());
    }
    _timers.clear();
    // The clock goes last, since the timers above are told to let go of it by its address.
    _gameTime.reset();
}

// ---------------------------------------------------------------- shell services

bool AnimationManager::HasInputFocus() { return !_framework || _framework->HasInputFocus(); }
bool AnimationManager::HighDetail() { return !_framework || _framework->GetHighDetail(); }

int AnimationManager::PaintAllSetting()
{
    return _framework && _framework->GetGameConfig() ? _framework->GetGameConfig()->_paintAll : 0;
}

int AnimationManager::WindowsDelaySetting()
{
    // Milliseconds to sleep after a frame is shown. Without a configuration it is 1, so the loop
    // still gives up some processor time.
    return _framework && _framework->GetGameConfig() ? _framework->GetGameConfig()->_windowsDelay : 1;
}

int AnimationManager::AppWidth() { return _framework ? _framework->GetAppWidth() : _dimension->width; }
int AnimationManager::AppHeight() { return _framework ? _framework->GetAppHeight() : _dimension->height; }

// ---------------------------------------------------------------- the frame

AnimationManager* AnimationManager::HostManager()
{
    if (!_hostMember || !_hostMember->GetCast())
        return nullptr;
    // Null has three causes: no host member, a host member that is in no cast, or a cast run by
    // some other kind of manager. Callers treat all three as having no outer screen.
    return dynamic_cast<AnimationManager*>(_hostMember->GetCast()->GetAnimationManager());
}

bool AnimationManager::AllowedToRun()
{
    AnimationManager* host = HostManager();
    // A screen without a host always runs. A nested one starts once its host has counted
    // kHostWaitFrames steps; as a held-back screen does not count its own steps, deeper levels
    // start one after the other.
    return !(host && host->_frameCount < kHostWaitFrames);
}

void AnimationManager::DropQueues()
{
    _mouseEvents.clear();
    for (EventQueue& q : _joystickEvents)
        q.clear();
}

void AnimationManager::DoIt()
{
    if (!AllowedToRun())
        return;
    ++_frameCount;
    _curTime = static_cast<unsigned>(_gameTime->Time());

    if (_warpFrames > 0 && --_warpFrames == 0) {
        // -1 marks "no forced position" for both coordinates, and the input code tests for exactly
        // that value.
        _warpX = -1;
        _warpY = -1;
    }

    // Called for its side effect: it creates or drops the back buffer to suit the current mode
    // before anything in this step asks for it.
    GetPaintCanvas();

    // Casts are exchanged only here, at the start of a step, so that no cast is replaced in the
    // middle of its own input or animation. The old one stops before the new one starts, and
    // queued input is dropped because it was aimed at the old scene.
    if (_nextCast && _nextCast != _cast) {
        if (_cast)
            _cast->Stop();
        _hovering = false;
        _cast = _nextCast;
        _nextCast = nullptr;
        _cast->Start();
        RepaintAll();
        DropQueues();
    } else {
        // The waiting cast is the running one, or there is none: the request is forgotten without
        // a restart.
        _nextCast = nullptr;
    }

    DoTimers(static_cast<int>(_curTime));

    if (_script)
        _script->DoScript(_curTime);

    if (!_cast)
        return;

    // Fades come before input and animation, so that both already see this step's alpha, and a
    // listener's cue has been handled by then.
    DoFades();

    ProcessJoystickEvents();
    ProcessMouseEvents();

    if (_isMain && _framework)
        _cast->ShowFPS(_framework->ShowFPS(), _framework->GetDefaultFont());

    // Animate may hand back a frame rate to set. Zero or less leaves the rate alone, and the wish
    // of a secondary screen is ignored.
    const int fps = _cast->Animate(_curTime, _paused, _framework ? _framework->GetMovingAverageFPS() : 0);
    if (_isMain && fps > 0 && _framework)
        _framework->SetFPS(fps);
}

// ---------------------------------------------------------------- input

bool AnimationManager::Queue(EventQueue& queue, std::unique_ptr<Event> event)
{
    // While master input is off the event is destroyed here, yet the caller is still told that it
    // was handled. The same goes for input from a pad number out of range.
    if (_masterInput)
        queue.push_back(std::move(event));
    return true;
}

bool AnimationManager::MouseDown(int x, int y, int button)
{
    return Queue(_mouseEvents, std::make_unique<Event>(kMouseDown, x, y, button));
}

bool AnimationManager::MouseUp(int x, int y, int button)
{
    return Queue(_mouseEvents, std::make_unique<Event>(kMouseUp, x, y, button));
}

bool AnimationManager::MouseMove(int x, int y)
{
    return Queue(_mouseEvents, std::make_unique<Event>(kMouseMove, x, y, 0));
}

bool AnimationManager::MouseDrag(int x, int y)
{
    return Queue(_mouseEvents, std::make_unique<Event>(kMouseDrag, x, y, 0));
}

bool AnimationManager::JoystickButtonDown(int pad, int button)
{
    // The pad number indexes _joystickEvents, so it has to be within 0 and kPads - 1.
    if (pad < 0 || pad >= kPads)
        return true;
    return Queue(_joystickEvents[pad], std::make_unique<Event>(kJoyButtonDown, 0, 0, button));
}

bool AnimationManager::JoystickButtonUp(int pad, int button)
{
    if (pad < 0 || pad >= kPads)
        return true;
    return Queue(_joystickEvents[pad], std::make_unique<Event>(kJoyButtonUp, 0, 0, button));
}

bool AnimationManager::JoystickTriggerMove(int pad, int a, int b, int c)
{
    if (pad < 0 || pad >= kPads)
        return true;
    return Queue(_joystickEvents[pad], std::make_unique<Event>(kJoyTrigger, a, b, c));
}

bool AnimationManager::JoystickMove(int pad, int a, int b, int c, int d)
{
    if (pad < 0 || pad >= kPads)
        return true;
    // The axis values travel in the event's place and button fields; ProcessJoystickEvents takes
    // them out again in the order the cast expects.
    return Queue(_joystickEvents[pad], std::make_unique<Event>(kJoyMove, a, b, c, d));
}

void AnimationManager::IgnoreMouseWhileFadedOut()
{
    // Worked out again only when the mouse queue is empty or was just thrown away. A click queued
    // together with the returning focus therefore still meets the old flag and is dropped; after
    // that the flag is cleared.
    _ignoreMouse = false;
    AnimationManager* mainManager = _framework ? _framework->GetMainAnimationManager() : (_isMain ? this : nullptr);
    if (!HasInputFocus() && mainManager && mainManager->GetMasterAlpha() < 255)
        _ignoreMouse = true;
}

void AnimationManager::ProcessMouseEvents()
{
    if (_mouseEvents.empty()) {
        IgnoreMouseWhileFadedOut();
        const unsigned now = Ticks::Now();
        // Zero means that no mouse time was taken yet: the hover delay then starts with the first
        // idle step and not at tick zero.
        if (_lastMouseTime == 0)
            _lastMouseTime = now;
        // The unsigned difference stays right when the tick counter wraps round. _hovering keeps
        // the call to one per rest of the mouse; it is reset when the cast says the hover ended or
        // another cast takes over.
        if (!_hovering && _cast && now - _lastMouseTime >= kHoverMs) {
            _hovering = true;
            _cast->MouseHover(_lastMouseX, _lastMouseY);
        }
        return;
    }
    // Input that cannot be delivered is dropped and not kept, or old clicks would all arrive at
    // once when the focus comes back.
    if (!_cast || !HasInputFocus() || _ignoreMouse) {
        _mouseEvents.clear();
        IgnoreMouseWhileFadedOut();
        return;
    }
    // Handlers may queue more input; what arrives now waits for the next step.
    EventQueue events;
    events.swap(_mouseEvents);
    for (auto& event : events) {
        // Tested for each event, because the handler of the one before may have changed the cast.
        if (!_cast)
            break;
        // Cleared for each event, so that a press taken during one event does not count as taken
        // for the next.
        _cast->SetInputTaken(Cast::IN_MOUSE_DOWN, false);
        _cast->SetInputTaken(Cast::IN_MOUSE_UP, false);
        // While a warp is in force, events still on their way carry the old pointer position, so
        // the forced one replaces it.
        const int rawX = _warpX != -1 ? _warpX : event->GetX();
        const int rawY = _warpY != -1 ? _warpY : event->GetY();
        _lastMouseX = TranslateX(rawX);
        _lastMouseY = TranslateY(rawY);
        _lastMouseTime = Ticks::Now();
        const int type = event->GetType();
        bool isMove = false;
        if (type == kMouseDown) {
            _cast->MouseDown(_lastMouseX, _lastMouseY, event->GetButtonNum());
        } else if (type == kMouseUp) {
            _cast->MouseUp(_lastMouseX, _lastMouseY, event->GetButtonNum());
        } else if (type == kMouseMove || type == kMouseDrag) {
            isMove = true;
            // A plain move is reported at the event's own position even during a warp; the cast
            // gets a drag at the position worked out above.
            const int ex = TranslateX(event->GetX());
            const int ey = TranslateY(event->GetY());
            bool consumed = false;
            // The listener comes before the cast and can keep the event from it. A drag is
            // reported to it twice, as a move and as a drag; the second call stands left of the
            // "||" so that it runs even when the first already consumed the event.
            if (_mouseMoveListener) {
                consumed = _mouseMoveListener->MouseMoved(ex, ey);
                if (type == kMouseDrag)
                    consumed = _mouseMoveListener->MouseDragged(ex, ey) || consumed;
            }
            if (!consumed) {
                if (type == kMouseMove)
                    _cast->MouseMove(ex, ey);
                else
                    _cast->MouseDrag(_lastMouseX, _lastMouseY);
            }
        }
        // The cast decides whether this event ends the hover. If it answers true the hover goes
        // on, and MouseHover is not called again.
        if (_hovering && _cast)
            _hovering = _cast->MouseHoverEnded(_lastMouseX, _lastMouseY, isMove);
        if (_script)
            _script->UserActivity(_lastMouseX, _lastMouseY, _lastMouseTime);
    }
}

void AnimationManager::ProcessJoystickEvents()
{
    // The queues are emptied pad by pad: the order of events is kept within one pad, but not
    // between two. As with the mouse, input queued by a handler waits, here because the queue is
    // swapped out first.
    for (EventQueue& queue : _joystickEvents) {
        if (queue.empty())
            continue;
        EventQueue events;
        events.swap(queue);
        for (auto& event : events) {
            if (!_cast)
                continue;
            _cast->SetInputTaken(Cast::IN_JOY_DOWN, false);
            _cast->SetInputTaken(Cast::IN_JOY_UP, false);
            int px = 0, py = 0;
            if (CastMemberCursor* cursor = _framework ? _framework->GetCursorSprite() : nullptr) {
                px = cursor->GetX();
                py = cursor->GetY();
            }
            const int ex = _warpX != -1 ? _warpX : event->GetX();
            const int ey = _warpY != -1 ? _warpY : event->GetY();
            // Pad values are thousandths of a pixel here, cut towards zero. Without a warp, a
            // value of 2500 moves the position 2 to the right of the cursor and 900 does not move
            // it. The vertical value is subtracted, so a positive one moves up.
            px += ex / 1000;
            py -= ey / 1000;
            _lastJoystickX = TranslateX(px);
            _lastJoystickY = TranslateY(py);
            _lastJoystickTime = Ticks::Now();
            switch (event->GetType()) {
            case kJoyTrigger:
                _cast->JoystickTriggerMove(px, py, event->GetX(), event->GetY());
                break;
            case kJoyButtonUp:
                _cast->JoystickButtonUp(px, py, event->GetButtonNum());
                break;
            case kJoyButtonDown:
                _cast->JoystickButtonDown(px, py, event->GetButtonNum());
                break;
            case kJoyMove:
                _cast->JoystickMove(px, py, event->GetX(), event->GetY(), event->GetJoyData(),
                                    event->GetButtonNum());
                break;
            default:
                break;
            }
            if (_script)
                _script->UserActivity(_lastJoystickX, _lastJoystickY, _lastJoystickTime);
        }
    }
}

// Codes from 128 up all become 127: 'A' (65) stays 65, while 233 turns into 127. The alphanumeric
// test is made on the untranslated code.
char16_t AnimationManager::TranslateKey(Uint16 unicode) { return unicode < 128 ? unicode : 127; }

bool AnimationManager::AlphaNumeric(SDLKey key, SDLMod mod, Uint16 unicode)
{
    (void)key;
    if (unicode == ' ' || unicode == '_' || (unicode >= 'A' && unicode <= 'Z') || (unicode >= 'a' && unicode <= 'z'))
        return true;
    // A digit fails only when shift is the sole modifier. With no modifier the second test holds;
    // with shift and control together the first one does; with shift alone neither does.
    if (unicode >= '0' && unicode <= '9')
        return (mod & ~KMOD_SHIFT) != 0 || (mod & KMOD_SHIFT) == 0;
    return false;
}

bool AnimationManager::KeyDown(SDLKey key, SDLMod mod, Uint16 unicode)
{
    const char16_t c = TranslateKey(unicode);
    const bool alpha = AlphaNumeric(key, mod, unicode);
    // The cast is asked first, and the script gets what the cast did not use. With master input
    // off the cast is passed over, but the script still hears the key.
    if (_masterInput && _cast && _cast->KeyDown(key, mod, c, alpha))
        return true;
    return _script ? _script->KeyDown(key, mod, c, alpha) : false;
}

bool AnimationManager::KeyUp(SDLKey key, SDLMod mod, Uint16 unicode)
{
    const char16_t c = TranslateKey(unicode);
    const bool alpha = AlphaNumeric(key, mod, unicode);
    if (_masterInput && _cast && _cast->KeyUp(key, mod, c, alpha))
        return true;
    return _script ? _script->KeyUp(key, mod, c, alpha) : false;
}

void AnimationManager::MouseWarped(int x, int y)
{
    // The last known positions move along, so that a hover after the warp is reported at the new
    // place even if no event follows.
    _lastMouseX = _lastJoystickX = _warpX = x;
    _lastMouseY = _lastJoystickY = _warpY = y;
    // Counted down at the start of each step, before that step's input: one more so that
    // the next kWarpSteps steps all see the forced position.
    _warpFrames = kWarpSteps + 1;
}

int AnimationManager::TranslateX(int x)
{
    // The main screen, and one without a host, already has its coordinates in screen pixels.
    if (_isMain || !_hostMember)
        return x;
    const float scale = _hostMember->GetScaleX();
    // Distance from the host member's left edge, then divided by its scale: with the member at 100
    // and scale 2, a screen x of 150 becomes 50 and then 25.
    float local = static_cast<float>(x - _hostMember->GetScaledX());
    if (scale != 0.0f)
        local /= scale;
    int result = static_cast<int>(local);
    AnimationManager* outer = HostManager();
    // A host that is itself nested adds its own shift, which is what its translation of 0 gives.
    // With scale 1 throughout, members at 100 and 30 turn 150 into 50 and then into 50 - 30 = 20.
    // The main screen has no shift to add, so the chain ends there.
    if (outer && !outer->_isMain)
        result += outer->TranslateX(0);
    return result;
}

int AnimationManager::TranslateY(int y)
{
    // Works as TranslateX does, with the host member's vertical place and scale; a scale of 0
    // leaves the distance undivided.
    if (_isMain || !_hostMember)
        return y;
    const float scale = _hostMember->GetScaleY();
    float local = static_cast<float>(y - _hostMember->GetScaledY());
    if (scale != 0.0f)
        local /= scale;
    int result = static_cast<int>(local);
    AnimationManager* outer = HostManager();
    if (outer && !outer->_isMain)
        result += outer->TranslateY(0);
    return result;
}

// ---------------------------------------------------------------- timers

void AnimationManager::AttachTimer(Timer* timer)
{
    // The list does not own its timers, so one that is destroyed has to be taken out with
    // ForgetTimer first. A second attach of the same timer is ignored, or it would run twice in a
    // step.
    if (timer && std::find(_timers.begin(), _timers.end(), timer) == _timers.end())
        _timers.push_back(timer);
}

void AnimationManager::ForgetTimer(Timer* timer)
{
    auto it = std::find(_timers.begin(), _timers.end(), timer);
    if (it != _timers.end())
        *it = nullptr; // the walk in DoTimers may be on it; compacted there
}

void AnimationManager::DoTimers(int now)
{
    (void)now; // timers read their own clock
    // Entries emptied by ForgetTimer go first, because the loop below uses each entry without a
    // test for null.
    _timers.erase(std::remove(_timers.begin(), _timers.end(), nullptr), _timers.end());
    for (auto it = _timers.begin(); it != _timers.end(); ++it) {
        if ((*it)->CanDetach()) {
            Timer* timer = *it;
            // Taken off the list before it is told, so that Detached may attach it again. At most
            // one timer leaves per step: the erase ends the use of the iterator, and Detached may
            // change the list itself.
            _timers.erase(it);
            timer->Detached();
            break;
        }
    }
    // By index: a listener may attach or forget timers while we walk.
    for (size_t i = 0; i < _timers.size(); ++i) {
        if (_timers[i])
            _timers[i]->DoIt();
    }
    _timers.erase(std::remove(_timers.begin(), _timers.end(), nullptr), _timers.end());
}

// ---------------------------------------------------------------- dirty rectangles

bool AnimationManager::AddDirtyRect(Rectangle* rect, bool noScreenTest)
{
    // False means the rectangle was not taken and still belongs to the caller, who has to delete
    // it. While the whole canvas is marked, single areas add nothing.
    if (_allDirty)
        return false;
    Canvas* paint = GetPaintCanvas();
    // The base class is named here because a plain call on this canvas would come back to this
    // method without end.
    if (paint == this)
        return Canvas::AddDirtyRect(rect, noScreenTest);
    return paint->AddDirtyRect(rect, noScreenTest);
}

void AnimationManager::ClearDirtyRects()
{
    Canvas* paint = GetPaintCanvas();
    if (paint == this)
        Canvas::ClearDirtyRects();
    else
        paint->ClearDirtyRects();
}

void AnimationManager::RepaintAll()
{
    // In full screen the picture is repainted for some further frames, since more than one video
    // buffer may still hold the old one. Render counts this down.
    if (_fullScreen)
        _repaintAllFrames = 2;
    Canvas* paint = GetPaintCanvas();
    // The whole area is listed once at most; later calls before the next Render only renew the
    // frame count and the bars.
    if (!_allDirty) {
        try {
            ClearDirtyRects();
            auto* whole = new Rectangle(0, 0, static_cast<short>(paint->GetW()), static_cast<short>(paint->GetH()));
            whole->tag = 2;
            if (!(paint == this ? Canvas::AddDirtyRect(whole, true) : paint->AddDirtyRect(whole, true)))
                delete whole;
        } catch (...) {
            DebugVar2(0, u"WARNING: Exception caught in AnimationManager::RepaintAll");
            Debug::DebugFlush();
            auto* fallback = new Rectangle(0, 0, static_cast<short>(AppWidth()), static_cast<short>(AppHeight()));
            if (!(paint == this ? Canvas::AddDirtyRect(fallback, true) : paint->AddDirtyRect(fallback, true)))
                delete fallback;
        }
        _allDirty = true;
    }
    // The bars lie outside the picture, on the screen surface only: a back buffer holds the
    // picture alone, and bars in mode coordinates would black out part of it.
    if (_isMain)
        WideScreenPaintBars(GetSurface());
}

void AnimationManager::SetEvenDirtyRects(bool on) { evenDirtyRects = on; }

void AnimationManager::WidenDirtyRects(Canvas* canvas)
{
    // SDL copies rows of 32-bit pixels much faster when they start and end on 8-byte bounds:
    // an odd x or width costs several times an even one. Painting and presenting a column more
    // is always correct, so every area starts at an even x and has an even width, within the canvas.
    if (!evenDirtyRects)
        return;
    const int canvasW = canvas->GetW();
    for (auto& r : canvas->GetDirtyRects()) {
        // An area at x 5 with width 4 ends at 9; it becomes x 4, end 10, width 6. On a canvas 9
        // wide the end stays at 9 and the width is 5, so an area at the right edge may keep an odd
        // width.
        const int left = r->x & ~1;
        const int right = std::min((r->x + r->width + 1) & ~1, std::max(canvasW, r->x + r->width));
        r->x = static_cast<short>(left);
        r->width = static_cast<short>(right - left);
    }
}

void AnimationManager::MergeDirtyRects(Canvas* canvas)
{
    // Overlapping areas are joined so that no pixel is painted twice. A joined area can reach one
    // that was already passed over: with spans 0-10, 20-30 and 8-22, the first pass makes 0-22 of
    // the first and third, and only the second pass takes in 20-30. Hence the passes go on until
    // one changes nothing.
    auto& list = canvas->GetDirtyRects();
    if (list.size() < 2)
        return;
    bool merged = true;
    while (merged) {
        merged = false;
        for (auto a = list.begin(); a != list.end(); ++a) {
            for (auto b = std::next(a); b != list.end();) {
                if ((*a)->QuickIntersects(**b)) {
                    **a = **a + **b;
                    b = list.erase(b);
                    merged = true;
                } else {
                    ++b;
                }
            }
        }
    }
}

void AnimationManager::ProcessDirtyRects(bool doubleBuffered)
{
    // A letterboxed main screen is always double-buffered; the areas are carried into the next
    // frame only when a back buffer is painted, so that a window repaints each area once.
    if (_isMain)
        GetDoubleBuffered();
    Canvas* paint = GetPaintCanvas();
    if (!_cast)
        return;

    // Once the whole canvas is marked, the areas already listed by the cast need no copying; the
    // members below still have to be visited.
    if (!_allDirty) {
        const int appW = AppWidth(), appH = AppHeight();
        // Copies first: adding may merge into what is already listed.
        std::vector<Rectangle> carried;
        for (auto& r : _cast->GetDirtyRects())
            carried.push_back(*r);
        for (const Rectangle& r : carried) {
            if (_isMain) {
                if (!r.OnScreen())
                    continue;
                auto* copy = new Rectangle(r);
                if (!AddDirtyRect(copy, false))
                    delete copy;
            } else {
                // A secondary screen tests an area twice: against its own size, then shifted by
                // its offset against the application's. With an offset of 700 in an application
                // 800 wide, an area at x 120 lands at 820 and is skipped. The area is listed
                // unshifted, as the canvas uses its own coordinates.
                if (r.IsEmpty() || r.x >= _dimension->width || r.y >= _dimension->height)
                    continue;
                const int sx = r.x + _offsetX, sy = r.y + _offsetY;
                if (sx >= appW || sy >= appH || sx + r.width <= 0 || sy + r.height <= 0)
                    continue;
                auto* copy = new Rectangle(r);
                if (!AddDirtyRect(copy, true))
                    delete copy;
            }
        }
    }

    for (CastMember* m : _cast->GetCastMembers()) {
        if (m->DirtyCollected() || !m->IsDirty())
            continue;
        // Set even when the area turns out empty or off screen, so that the member is not looked
        // at again while the mark stands.
        m->SetDirtyCollected(true);
        Rectangle r = m->GetDirtyRect();
        r.tag = 2;
        if (r.IsEmpty() || !r.OnScreen())
            continue;
        // The area goes back into the cast's list, to be painted next frame too, when the other
        // video buffer is drawn on. This is needed even if the whole canvas is marked now, because
        // the next frame may not be.
        if (doubleBuffered) {
            auto carry = std::make_unique<Rectangle>(r);
            _cast->AddDirtyRect(carry, false);
        }
        if (!_allDirty) {
            auto* copy = new Rectangle(r);
            if (!AddDirtyRect(copy, false))
                delete copy;
        }
    }

    // The cast's list may be cleared only now: the first loop reads it and the second adds to it.
    _cast->ClearDirtyRects(!doubleBuffered);
    // Widening comes before merging, since widened neighbours may overlap and can then be joined.
    WidenDirtyRects(paint);
    MergeDirtyRects(paint);
}

// ---------------------------------------------------------------- rendering

bool AnimationManager::GetDoubleBuffered()
{
    // More than a getter: a letterboxed mode turns the flag on for good here, until the next mode
    // set works it out again. Some callers want only this effect and ignore the result.
    if (WideScreenMode::Letterboxed())
        _doubleBuffered = true;
    return _doubleBuffered;
}

Canvas* AnimationManager::GetPaintCanvas()
{
    if (_isMain && WideScreenMode::Letterboxed())
        _doubleBuffered = true;
    // Only a full screen main manager paints on a back buffer. A window and a secondary screen
    // paint straight on their own surface, whatever the flag says.
    if (_isMain && _fullScreen && _doubleBuffered && GetSurface()) {
        if (!_screenBuffer) {
            // The buffer takes the screen's pixel format, so that presenting needs no conversion,
            // and the size of the picture without its bars.
            SDL_PixelFormat* f = GetSurface()->format;
            const WideScreenState& ws = WideScreenGetState();
            const int w = ws.requestedW > 0 ? ws.requestedW : AppWidth();
            const int h = ws.requestedH > 0 ? ws.requestedH : AppHeight();
            SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, f->BitsPerPixel, f->Rmask, f->Gmask,
                                                  f->Bmask, f->Amask);
            _screenBuffer = std::make_unique<Canvas>(s);
            _screenBuffer->SetName(u"_screenBuffer");
        }
        return _screenBuffer.get();
    }
    // The buffer is freed as soon as it is not wanted, so a pointer from an earlier call must not
    // be kept across a change of mode or surface.
    _screenBuffer.reset();
    return this;
}

SDL_PixelFormat* AnimationManager::SoftwarePixelFormat()
{
    // The application's answer is this screen's paint format; without one, ask the canvas itself.
    SDL_PixelFormat* format = _framework ? _framework->GetSWPixelFormat() : nullptr;
    return format ? format : GetPaintFormat();
}

SDL_PixelFormat* AnimationManager::GetPaintFormat()
{
    Canvas* paint = GetPaintCanvas();
    return paint && paint->GetSurface() ? paint->GetSurface()->format : nullptr;
}

void AnimationManager::Present(Canvas* paint, bool doubleBuffered)
{
    if (doubleBuffered) {
        SDL_Surface* screen = GetSurface();
        const int ox = WideScreenMode::OffsetX(), oy = WideScreenMode::OffsetY();
        for (auto& r : paint->GetDirtyRects()) {
            SDL_Rect src{r->x, r->y, static_cast<Uint16>(r->width), static_cast<Uint16>(r->height)};
            // Picture coordinates are shifted past the bars: with offsets 0 and 60, an area at
            // (10, 20) lands at (10, 80) on the screen.
            SDL_Rect dst{static_cast<Sint16>(r->x + ox), static_cast<Sint16>(r->y + oy), 0, 0};
            if (screen)
                SurfaceBlit(paint->GetSurface(), &src, screen, &dst);
        }
        // The flip has to follow the copying of all areas, and the list is emptied only after
        // both.
        Flip();
        paint->ClearDirtyRects();
        // Only a flip of real video buffers waits for the display; a software screen "flips" at
        // once, and is paced like a window so that a still full screen does not spin.
        SDL_Surface* shown = GetSurface();
        const Uint32 realFlip = SDL_HWSURFACE | SDL_DOUBLEBUF;
        // Both flags must be set for the flip to count as a real one; a hardware surface without
        // double buffering is paced by the delay as well.
        if (_isMain && (!shown || (shown->flags & realFlip) != realFlip)) {
            const int delay = WindowsDelaySetting();
            if (delay > 0)
                SDL_Delay(static_cast<Uint32>(delay));
        }
        return;
    }
    if (_isMain) {
        UpdateRects();
        const int delay = WindowsDelaySetting();
        if (delay > 0)
            SDL_Delay(static_cast<Uint32>(delay));
    } else {
        // A secondary screen shows nothing by itself; its list is only emptied for the next frame.
        Canvas::ClearDirtyRects();
    }
}

void AnimationManager::Render()
{
    if (!AllowedToRun())
        return;
    Canvas* paint = GetPaintCanvas();
    if (_isMain)
        GetDoubleBuffered();
    // Taken from the canvas in use and not from the flag, which may be set while a window is
    // painted directly.
    const bool doubleBuffered = paint != this;

    if (_cast) {
        // The cursor is painted over the scene, so its area is repainted whenever it is painted;
        // a cursor that looks as it did over a scene that did not change there is left as it is.
        bool paintCursor = _isMain && _cast->AddCursorChangedDirty();
        ProcessDirtyRects(doubleBuffered);
        // Copies are used from here on, because the list they come from can still grow and be
        // merged while the cursor's area is added.
        std::vector<Rectangle> rects;
        for (auto& r : paint->GetDirtyRects())
            rects.push_back(*r);
        Rectangle cursorArea;
        if (_isMain && !paintCursor && _cast->CursorUnder(rects, &cursorArea)) {
            paintCursor = true;
            if (doubleBuffered) {
                auto carry = std::make_unique<Rectangle>(cursorArea);
                if (_cast->AddDirtyRect(carry, false))
                    _cast->GetDirtyRects().back()->tag = 1; // the other buffer, next frame
            }
            auto* copy = new Rectangle(cursorArea);
            if (!AddDirtyRect(copy, false))
                delete copy;
            // The cursor's area may be odd or overlap others, so the list is evened and merged
            // once more and the copies are taken anew.
            WidenDirtyRects(paint);
            MergeDirtyRects(paint);
            rects.clear();
            for (auto& r : paint->GetDirtyRects())
                rects.push_back(*r);
        }
        _cast->MarkMoreDirty(rects);
        for (Rectangle& r : rects)
            _cast->PaintBackground(paint, &r);

        const bool flash = _cast->IsFullScreenFlashMoviePlaying();
        // While a full screen movie plays, the scene is painted only at flash level 2.
        if (!(flash && _cast->GetFlashLevel() != 2)) {
            // The frame that starts a transition is painted in two halves. The layers above the
            // fade priority come first, while TransitionRunning is still false; then the
            // transition begins and the rest is painted with it running. With a fade priority of 5
            // that is 6 and up, then 5 and down, so no layer is painted twice.
            if (_transitionStarting) {
                const int fadePriority = _cast->GetFadePriority();
                _cast->Paint(paint, _allDirty, fadePriority + 1, kLargestInt);
                _transitionStarting = false;
                if (_transition) {
                    // The fade has to be forced: StartFade refuses one while a transition is set,
                    // and this one belongs to that transition.
                    FadeOut(static_cast<unsigned>(_transition->GetTime()), _transition->GetListener(), true);
                    _transition->TransitionBegin();
                }
                _cast->Paint(paint, _allDirty, kSmallestInt, fadePriority);
            } else {
                _cast->Paint(paint, _allDirty, kSmallestInt, kLargestInt);
            }
        }

        if (_isMain) {
            // The cursor is painted after every layer of the cast, so that nothing covers it.
            if (paintCursor && !(flash && _cast->GetFlashLevel() <= 0))
                _cast->PaintCursor(paint, doubleBuffered);
        } else if (!flash && _hostMember) {
            // The host member hears that a new picture is ready, if it wants to know.
            if (auto* listener = dynamic_cast<SceneRenderedListener*>(_hostMember))
                listener->SceneRendered();
        }

        Present(paint, doubleBuffered);
        _cast->EndAnimationCycle();
    }

    // Cleared before the checks below, which may mark everything again for the next frame; in the
    // other order that mark would be lost.
    _allDirty = false;
    if (PaintAllSetting() != 0) {
        RepaintAll();
    } else if (_repaintAllFrames > 0) {
        // In full screen RepaintAll sets the count back to 2, so the reduced value is put back
        // afterwards, or the full repaints would never end. From 2 the count goes to 1 and then 0,
        // and each time the next frame is marked: one request gives three fully painted frames.
        const int left = _repaintAllFrames - 1;
        RepaintAll();
        _repaintAllFrames = left;
    }

    if (_isMain)
        Channel::CheckSoundEndCues();

    // The mode is changed only after painting is over, because the change releases the surface and
    // the back buffer used above.
    if (_screenModePending)
        SetScreenModeNow();
}

// ---------------------------------------------------------------- what the cast asks

bool AnimationManager::TransitionRunning() { return _transition && !_transitionStarting; }

bool AnimationManager::TransitionDrawRect(Canvas* canvas, const Rectangle& rect)
{
    if (!TransitionRunning())
        return false;
    // The transition gets a copy through a pointer, so the caller's rectangle cannot change.
    Rectangle r(rect);
    _transition->DoIt(canvas, &r);
    return true;
}

bool AnimationManager::ScreenFadeFullRange()
{
    // True for a fade between fully dark and fully visible, in either direction; a FadeTo with
    // target 128 is not one. It describes the fade started last, even when that has finished.
    return (_fadeStartAlpha == 0 && _fadeTarget == 255) || (_fadeStartAlpha == 255 && _fadeTarget == 0);
}

// ---------------------------------------------------------------- fades

void AnimationManager::ForgetCast(Cast* cast)
{
    if (!cast)
        return;
    // A cast on its way in must be forgotten too, or the next step would start it.
    if (_nextCast == cast)
        _nextCast = nullptr;
    if (_cast == cast) {
        // The screen falls back to its own cast at once, not at the next step, and the forgotten
        // cast is not called again, not even to stop it.
        _cast = _ownCast.get();
        _hovering = false;
        DropQueues();
        if (_cast) {
            _cast->Start();
            RepaintAll();
        }
    }
}

bool AnimationManager::FadeIn(unsigned ms, CueListener* listener, bool force)
{
    return StartFade(255, ms, listener, force);
}

bool AnimationManager::FadeOut(unsigned ms, CueListener* listener, bool force)
{
    return StartFade(0, ms, listener, force);
}

bool AnimationManager::FadeTo(int alpha, unsigned ms, CueListener* listener, bool force)
{
    // Targets out of range are pulled in: 300 becomes 255 and is then the same as a fade in.
    return StartFade(std::clamp(alpha, 0, 255), ms, listener, force);
}

void AnimationManager::SendFadeCue(CueListener* listener, int target)
{
    if (!listener)
        return;
    // The cue tells where the fade ended: 7 at 255, 8 at 0 and 9 in between, so FadeTo with target
    // 128 ends with 9.
    const int cue = target == 255 ? 7 : (target == 0 ? 8 : 9);
    listener->Cue(nullptr, cue, 0);
}

bool AnimationManager::StartFade(int target, unsigned ms, CueListener* listener, bool force)
{
    // A transition depends on its own fade out, so other fades are turned away with false until it
    // is over, unless they are forced.
    if ((_transition || _transitionStarting) && !force)
        return false;
    _fadeStartAlpha = _masterAlpha;
    // The step's time: a fade started inside a step is measured from that step, never ahead.
    _fadeStart = _curTime;
    _fadeTarget = target;
    // A new fade takes the place of a running one, whose listener then gets no cue. The listener
    // is kept as a plain pointer and has to live until the fade is over.
    _fadeListener = listener;
    // DoFades and GetFadePercentage divide by the duration, so 0 becomes 1.
    _fadeDuration = ms == 0 ? 1 : ms;
    _fadingIn = target > _masterAlpha;
    _fadingOut = target < _masterAlpha;
    // Already at the target: nothing will run in DoFades, so the cue is sent from within this
    // call. A listener has to be ready for it before it asks for the fade.
    if (!_fadingIn && !_fadingOut)
        SendFadeCue(listener, target);
    return true;
}

void AnimationManager::DoFades()
{
    if (!_fadingIn && !_fadingOut)
        return;
    const unsigned elapsed = _curTime - _fadeStart;
    float t = static_cast<float>(elapsed) / static_cast<float>(_fadeDuration);
    if (t > 1.0f)
        t = 1.0f;
    // The alpha is worked out from the start values each time, so rounding does not add up. From
    // 255 to 0 in 1000 ms, after 250 ms: a quarter of 255 is 63.75, cut to 63, and the alpha is
    // 192.
    const int step = static_cast<int>(t * static_cast<float>(std::abs(_fadeStartAlpha - _fadeTarget)));
    int alpha;
    bool done = false;
    if (_fadingIn) {
        alpha = _fadeStartAlpha + step;
        if (alpha >= _fadeTarget) {
            alpha = _fadeTarget;
            done = true;
        }
    } else {
        alpha = _fadeStartAlpha - step;
        if (alpha <= _fadeTarget) {
            alpha = _fadeTarget;
            done = true;
        }
    }
    const bool wasOut = _fadingOut;
    // Slow fades keep the same alpha for several steps, and those need no full repaint.
    if (alpha != _masterAlpha) {
        _masterAlpha = alpha;
        RepaintAll();
        if (_cast)
            _cast->AdjustAlpha(alpha);
    }
    if (!done)
        return;
    // Stop first, so that a listener may start the next fade from its cue.
    _fadingIn = _fadingOut = false;
    // Copied first, since TransitionEnded below may start another fade and overwrite both fields.
    CueListener* listener = _fadeListener;
    const int target = _fadeTarget;
    // Only a fade that went down ends a transition. The pointer is cleared before the call, so
    // that TransitionEnded may schedule the next one.
    if (wasOut && _transition) {
        ScreenTransition* transition = _transition;
        _transition = nullptr;
        transition->TransitionEnded();
    }
    SendFadeCue(listener, target);
}

float AnimationManager::GetFadePercentage()
{
    // A fraction from 0 to 1, not a percentage: 250 of 1000 ms gives 0.25. Without a running fade
    // it is 0, also right after one has finished.
    if (!_fadingIn && !_fadingOut)
        return 0.0f;
    const unsigned elapsed = _curTime - _fadeStart;
    return std::clamp(static_cast<float>(elapsed) / static_cast<float>(_fadeDuration), 0.0f, 1.0f);
}

void AnimationManager::SetMasterAlpha(int alpha)
{
    // A running fade is not stopped: its next step works from its own start value and overrides
    // this alpha.
    _masterAlpha = std::clamp(alpha, 0, 255);
    if (_cast)
        _cast->AdjustAlpha(_masterAlpha);
    RepaintAll();
}

void AnimationManager::SetFadePriority(int priority)
{
    // The priority is kept by the current cast alone; a cast that takes over later brings its own.
    if (_cast)
        _cast->SetFadePriority(priority);
    RepaintAll();
}

void AnimationManager::SetFadeColor(Color color)
{
    if (_cast)
        _cast->SetFadeColor(color);
    RepaintAll();
}

void AnimationManager::CreateFadeCanvas(int alpha)
{
    SDL_Surface* screen = GetSurface();
    if (!screen)
        return;
    SDL_PixelFormat* f = screen->format;
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, _dimension->width, _dimension->height, f->BitsPerPixel,
                                          f->Rmask, f->Gmask, f->Bmask, f->Amask);
    if (!s)
        return;
    _fadeCanvas = std::make_unique<Canvas>(s);
    _fadeCanvas->SetName(u"fadeCanvas");
    _fadeCanvas->Clear(Color(0, 0, 0, 255));
    // The canvas is a black cover, so its alpha is the reverse of the screen's: 255 makes it fully
    // transparent, 0 fully opaque and 192 gives 63.
    _fadeCanvas->SetAlpha(255 - std::clamp(alpha, 0, 255));
    if (_cast)
        _cast->SetFadeCanvas(_fadeCanvas.get());
}

void AnimationManager::RemoveFadeCanvas()
{
    if (_cast)
        _cast->SetFadeCanvas(nullptr);
    // The own cast may not be the current one, so both have to drop the pointer before the canvas
    // is freed.
    if (_ownCast)
        _ownCast->SetFadeCanvas(nullptr);
    _fadeCanvas.reset();
}

void AnimationManager::ScheduleScreenTransition(ScreenTransition* transition)
{
    // Nothing starts yet: the next Render that paints the scene begins the transition and its
    // fade. The object is not owned and has to live until it is told that it ended. Null takes a
    // scheduled transition back.
    _transition = transition;
    _transitionStarting = transition != nullptr;
}

// ---------------------------------------------------------------- pause

void AnimationManager::PauseMode(bool pause, bool byPauseButton)
{
    // A repeated call changes nothing; otherwise a second pause would overwrite _pausedAt and part
    // of the pause would be lost.
    if (pause == _paused)
        return;
    // Only the main screen's script keeps the usage tracker.
    ScreenScript* tracked = _isMain ? _script : nullptr;
    if (pause) {
        if (_cast)
            _cast->OnPause();
        if (tracked)
            tracked->TrackerLevelPaused(true);
        _pausedAt = _curTime;
        _pauseButtonPressed = byPauseButton;
    } else {
        if (_cast)
            _cast->OnResume();
        // The length of the pause is passed on so that script and cast can shift their times by
        // it: paused at 5000 and resumed at 8000 gives 3000.
        const unsigned span = _curTime - _pausedAt;
        if (_script)
            _script->AdjustPauseTime(span);
        if (tracked)
            tracked->TrackerLevelPaused(false);
        if (_cast)
            _cast->AdjustPauseTimes(span);
        _pauseButtonPressed = false;
    }
    // Set last, so that handlers called above still see the old state.
    _paused = pause;
}

unsigned AnimationManager::GetElapsedTimePaused() const { return _paused ? _curTime - _pausedAt : 0; }

// ---------------------------------------------------------------- video mode

void AnimationManager::SetScreenMode(bool fullScreen)
{
    // A pending change lets the call through even for the current mode: asking for full screen and
    // then for a window before the next Render must end in a window.
    if (fullScreen == _fullScreen && !_screenModePending)
        return;
    if (!fullScreen && _resetScreenMode && _framework)
        _framework->IconifyWindow();
    _requestedFullScreen = fullScreen;
    _screenModePending = true;
    if (fullScreen)
        Debug::ShowFastFailure(false);
}

void AnimationManager::ResetScreenMode()
{
    // Asks for full screen although it is already on, to have the mode set afresh. The fields are
    // set directly because SetScreenMode would return early.
    if (!_isMain || !_fullScreen)
        return;
    _resetScreenMode = true;
    _requestedFullScreen = true;
    _screenModePending = true;
}

void AnimationManager::SetScreenModeNow()
{
    if (!_isMain)
        return;
    DebugVar2(1, u"SET SCREEN MODE %d", static_cast<int>(_requestedFullScreen));
    const SDL_VideoInfo* info = SDL_GetVideoInfo();
    // Without video information the memory counts as 0.
    const int videoMemory = info ? static_cast<int>(info->video_mem) : 0;
    bool doubleBuffer;
    if (videoMemory < _minVideoMemory && _requestedFullScreen) {
        DebugVar2(1, u"Not enough video memory -- using single buffering: %d", videoMemory);
        doubleBuffer = false;
    } else {
        // A window ignores the memory test and follows only the application's switches; without an
        // application there is no double buffering.
        doubleBuffer = _framework ? (_framework->AllowDoubleBufferMode() && _framework->GetHighDetail()) : false;
    }
    _doubleBuffered = doubleBuffer;
    WideScreenMode::SetDoubleBufferMark(doubleBuffer);
    _fullScreen = _requestedFullScreen;

    unsigned flags = 0;
    if (_fullScreen) {
        flags = SDL_FULLSCREEN;
        // The letterbox rule comes after the memory test and overrides it, because the picture has
        // to be painted apart from the bars. The mark passed on above keeps the value from before
        // this.
        if (WideScreenMode::Letterboxed())
            _doubleBuffered = true;
        if (_doubleBuffered)
            flags = SDL_HWSURFACE | SDL_DOUBLEBUF | SDL_FULLSCREEN;
        else
            DebugVar2(1, u"Not Using Double Buffering");
    }

    if (_script)
        _script->PositionCursor();

    const int appW = AppWidth(), appH = AppHeight();
    Canvas::LockAll();
    // The next mode set releases the old video surface; the canvas must not hold it meanwhile.
    SetSurface(nullptr);
    // The buffer was made in the old mode's format, so GetPaintCanvas has to build a new one from
    // the new surface.
    _screenBuffer.reset();
    SDL_Surface* surface = WideScreenSetVideoMode(appW, appH, 32, flags, _fullScreen);
    SetSurface(surface);
    // Surfaces made from now on follow the new mode's format, so it can be read only after the new
    // surface is in place.
    Canvas::SetDefaultPixelFormat(SoftwarePixelFormat());
    // The value is compared as a depth in bits. The 32-bit mode is set first in any case and then
    // replaced, with the same release of the old surface and a fresh default format.
    if (_framework && _framework->GetAppBytesPerPixel() == 16) {
        SetSurface(nullptr);
        surface = WideScreenSetVideoMode(appW, appH, 16, flags, _fullScreen);
        SetSurface(surface);
        Canvas::SetDefaultPixelFormat(SoftwarePixelFormat());
    }
    // The pointer stays on the picture, never on the bars around it.
    CastMemberCursor* cursor = _framework ? _framework->GetCursorSprite() : nullptr;
    if (WideScreenMode::Letterboxed() && cursor) {
        SDL_Rect area = {0, 0, static_cast<Uint16>(appW), static_cast<Uint16>(appH)};
        cursor->SetCursorRect(&area);
    }
    // Unlocked only once surface and default format belong together again.
    Canvas::UnlockAll();

    if (_script)
        _script->PositionCursor();
    // Nothing of the old picture can be relied on in the new surface, so all of it is painted
    // again.
    RepaintAll();
    _screenModePending = false;
    if (_script)
        _script->PositionCursor();
    if (_framework) {
        _framework->ShowCursor();
        if (_fullScreen)
            _framework->OnInputFocus();
    }
}
