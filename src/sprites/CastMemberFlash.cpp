/*
 * Shows a Flash movie as a sprite: a player window of the same size runs the movie, and messages
 * to that window load, steer and query it. The player reports changed areas to Listener, which
 * gathers them in _updateRects. Animate marks them dirty in the cast, and UpdateFrame then brings
 * the pixels into the sprite's canvas, either through a Paint notification or by reading the frame
 * as a bitmap. Mouse and key events travel the other way. Init has to create the window before a
 * movie can be loaded, and the playback calls do nothing until one has been.
 */
#include "sprites/CastMemberFlash.h"

#include <algorithm>
#include <memory>

#include "core/AppServices.h"
#include "core/ConfigFile.h"
#include "core/ConfigFileGame.h"
#include "core/Debug.h"
#include "core/TextConvert.h"
#include "graphics/Canvas.h"
#include "graphics/Image.h"
#include "graphics/SWFHelper.h"
#include "platform/FlashBitmap.h"
#include "platform/FlashInvoke.h"
#include "platform/FlashKit.h"
#include "platform/FlashWindows.h"
#include "sprites/Cast.h"

namespace {

// Packs x into the low and y into the high 16 bits, as Windows mouse messages expect: (10, 20)
// gives 20 * 65536 + 10 = 1310730. The masks keep a negative x from spilling into y; -1 becomes
// 0xFFFF.
intptr_t PackPoint(int x, int y) {
    return static_cast<intptr_t>((static_cast<uint32_t>(x) & 0xFFFFu) | (static_cast<uint32_t>(y) & 0xFFFFu) << 16);
}

} // namespace

// ---------------------------------------------------------------- construction

CastMemberFlash::CastMemberFlash(Cast* cast, int x, int y, int width, int height, int priority, SDL_PixelFormat* format)
    : CastMemberImage(cast, x, y, priority) {
    Init(x, y, width, height, priority, format);
}

CastMemberFlash::CastMemberFlash(Cast* cast, const std::u16string& movie, int x, int y, int width, int height,
                                 int priority, SDL_PixelFormat* format)
    : CastMemberImage(cast, x, y, priority) {
    // Has to come first: without the window made here, FlashLoadMovie returns without loading.
    Init(x, y, width, height, priority, format);
    FlashLoadMovie(movie);
}

CastMemberFlash::~CastMemberFlash() {
    // The player holds this object as its listener's user pointer, so the window goes while the
    // object is still whole.
    FlashFree();
    _updateRects.clear();
}

// Without an AppServices instance, high detail is assumed.
bool CastMemberFlash::HighDetail() const {
    AppServices* app = AppServices::Get();
    return app ? app->GetHighDetail() : true;
}

void CastMemberFlash::Init(int x, int y, int width, int height, int priority, SDL_PixelFormat* format) {
    // In low detail, pixels are fetched on every third Animate instead of every one.
    _imageUpdateFrequency = HighDetail() ? 1 : 3;
    _framesUntilCopy = 0;

    auto* canvas = new Canvas(width, height, format);
    canvas->SetName(u"imgCanvas");
    {
        Image temporary(canvas);
        SetImage(&temporary);
    }
    Move(x, y, true);
    // The canvas gets exactly one owner: the member's image is told to delete it, or it is deleted
    // here if no image was set.
    if (_image)
        _image->ForceCanvasDelete();
    else
        delete canvas;
    SetName(u"CastMemberFlash");

    // Either the shared per-pixel format or any alpha mask counts. This flag, together with
    // _useFlashAlpha, later selects the window style and the way pixels are copied.
    _perPixelCanvas = format == Canvas::PerPixelFormat() || (format && format->Amask != 0);
    SetPriority(priority, false);

    // Without the player library the sprite keeps its canvas but has no window, which the
    // message-sending methods test for.
    if (!FlashKit::IsLoaded())
        return;
    const FlashKit::EntryPoints& kit = FlashKit::Get();
    // The major version sits in the top byte, so 0x09000000 shifted by 24 gives 9, the lowest that
    // passes.
    const bool canAlpha = (kit.GetUsingFlashVersion() >> 24) >= 9 && FlashDisplayHasPerPixelAlpha();
    _useFlashAlpha = canAlpha;
    AppServices* app = AppServices::Get();
    // The game setting overrides what was detected, and the detected value is its default. Only a
    // value of exactly 1 turns Flash alpha on.
    if (ConfigFileGame* settings = app ? app->GetGameConfig() : nullptr)
        _useFlashAlpha = static_cast<double>(settings->Value(u"game", u"useflashalpha", canAlpha ? 1.0 : 0.0)) == 1;

    // This condition is the exact opposite of the one in UpdateFrame: the layered popup is read
    // through GetFrameBitmap, the child window through Paint. Change both together.
    if (_perPixelCanvas && !_useFlashAlpha)
        _window = FlashWindows::CreateWindowEx(kFlashExStyleLayered, kFlashWindowClass, "", kFlashStylePopup, 0, 0,
                                               width, height, 0);
    else
        _window = FlashWindows::CreateWindowEx(0, kFlashWindowClass, "", kFlashStyleChild, 0, 0, width, height, 0);
    if (!_window)
        return;
    FlashMsgInt black;
    black.value = 0;
    Send(FlashMsg::PutBackgroundColor, 0, &black);
    kit.FPCSetEventListener(_window, &CastMemberFlash::Listener, this);
}

void CastMemberFlash::FlashFree() {
    if (_window) {
        FlashWindows::DestroyWindow(_window);
        // Zeroed so that a second call does nothing and later input or queries see that there is
        // no window.
        _window = 0;
    }
}

int CastMemberFlash::GetClassMemberType() { return kMemberType; }

// ---------------------------------------------------------------- messages

intptr_t CastMemberFlash::Send(unsigned message, uintptr_t wParam, void* data) {
    // The struct's address travels as the last parameter, and callers read the result fields from
    // the same local struct as soon as this returns.
    return FlashWindows::SendMessage(_window, message, wParam, reinterpret_cast<intptr_t>(data));
}

intptr_t CastMemberFlash::Post(unsigned message, uintptr_t wParam, intptr_t lParam) {
    // Also goes through SendMessage and is not queued; it differs from Send only in taking a plain
    // number. UpdateFrame depends on this when it clears its list right after asking for a Paint.
    return FlashWindows::SendMessage(_window, message, wParam, lParam);
}

// Stricter than a test for the window alone, which is enough for the background colour and for
// mouse and key messages.
bool CastMemberFlash::Ready() const { return _movieLoaded && _window && FlashKit::IsLoaded(); }

// ---------------------------------------------------------------- loading

void CastMemberFlash::FlashLoadMovie(const std::u16string& file) { FlashLoadMovieEx(file, nullptr, u"variables"); }

void CastMemberFlash::FlashLoadMovieEx(const std::u16string& file, ConfigFile* config, const std::u16string& section) {
    if (!_window || !FlashKit::IsLoaded())
        return;
    // Variables, script access and window mode are sent before LoadMovie so that the movie starts
    // with them. A refused setting is logged and loading goes on.
    if (config)
        SetFlashVariablesFromCfgSection(config, section);

    FlashMsgText access;
    access.text = "always";
    Send(FlashMsg::PutAllowScriptAccess, 0, &access);
    if (FlashFailed(access.result))
        DebugOut(u"FPCM_PUT_ALLOWSCRIPTACCESS - failed?");

    FlashMsgText mode;
    mode.text = _perPixelCanvas ? "Transparent" : "Window";
    Send(FlashMsg::PutWMode, 0, &mode);
    if (FlashFailed(mode.result))
        DebugOut(u"FPCM_PUT_WMODE - failed?");

    const std::string path = FlashMoviePath(file);
    _moviePath = TextConvert::FromUtf8(path);
    FlashMsgText load;
    // Points into path, which must stay alive and unchanged until Send returns.
    load.text = path.c_str();
    Send(FlashMsg::LoadMovie, 0, &load);

    FlashKit::Get().FPC_Stop(_window);
    // Set before FlashPlay below, which would otherwise find Ready false and return. The stop
    // above calls the library directly for the same reason.
    _movieLoaded = true;
    FlashMsgInt quality;
    quality.value = HighDetail() ? 1 : 0;
    Send(FlashMsg::PutQuality, 0, &quality);

    FlashPlay();
    FlashMsgInt loop;
    // Looping is switched off with each load, so FlashLoop(true) has to come after loading.
    loop.value = 0;
    Send(FlashMsg::PutLoop, 0, &loop);
}

void CastMemberFlash::SetFlashVariablesFromCfgSection(ConfigFile* config, const std::u16string& section) {
    if (!config)
        return;
    std::u16string text;
    // Builds one string of pairs, each closed by an ampersand: keys a and b with values 1 and 2
    // give a=1&b=2&. The values are encoded so that an ampersand inside one does not start a new
    // pair; the keys go in as they are.
    for (const std::u16string& key : config->GetKeysInSection(section))
        text += key + u"=" + FlashInvoke::EncodeVariable(config->Value(section, key, u"NoDefault").Text()) + u"&";
    FlashMsgWideText vars;
    vars.text = text.c_str();
    Send(FlashMsg::PutFlashVarsW, 0, &vars);
    Debug log;
    if (FlashFailed(vars.result))
        log.DebugVar2(1, u"Failed to send parameters to the CastMemberFlash - %s", text);
    else
        log.DebugVar2(1, u"Parameters to the CastMemberFlash sent successfully - %s", text);
}

// ---------------------------------------------------------------- player control

void CastMemberFlash::FlashPlay() {
    if (Ready())
        FlashKit::Get().FPC_Play(_window);
}

void CastMemberFlash::FlashStop() {
    if (Ready())
        FlashKit::Get().FPC_Stop(_window);
}

void CastMemberFlash::FlashRewind() {
    if (Ready())
        Post(FlashMsg::Rewind, 0, 0);
}

void CastMemberFlash::FlashGoForward() {
    if (Ready())
        Post(FlashMsg::Forward, 0, 0);
}

void CastMemberFlash::FlashGoBackward() {
    if (Ready())
        Post(FlashMsg::Back, 0, 0);
}

void CastMemberFlash::FlashGotoFrame(int frame) {
    if (!Ready())
        return;
    FlashMsgInt m;
    m.value = frame;
    Send(FlashMsg::GotoFrame, 0, &m);
}

// Gives -1 both when no movie is ready and when the player refuses the query.
int CastMemberFlash::FlashCurrentFrame() {
    if (!Ready())
        return -1;
    FlashMsgInt m;
    Send(FlashMsg::GetCurrentFrame, 0, &m);
    return FlashFailed(m.result) ? -1 : m.value;
}

int CastMemberFlash::FlashTotalFrames() {
    if (!Ready())
        return -1;
    FlashMsgInt m;
    Send(FlashMsg::GetTotalFrames, 0, &m);
    return FlashFailed(m.result) ? -1 : m.value;
}

bool CastMemberFlash::FlashIsPlaying() {
    if (!Ready())
        return false;
    FlashMsgInt m;
    Send(FlashMsg::IsPlaying, 0, &m);
    // The player reports true as -1, the COM convention, so a test for 1 would miss it.
    // FlashLoop(bool) sends the same value.
    return !FlashFailed(m.result) && m.value == -1;
}

bool CastMemberFlash::FlashLoop() {
    if (!Ready())
        return false;
    FlashMsgInt m;
    Send(FlashMsg::GetLoop, 0, &m);
    return !FlashFailed(m.result) && m.value == -1;
}

void CastMemberFlash::FlashLoop(bool loop) {
    if (!Ready())
        return;
    FlashMsgInt m;
    m.value = loop ? -1 : 0;
    Send(FlashMsg::PutLoop, 0, &m);
}

void CastMemberFlash::FlashBackGroundColor(Color color) {
    if (!_window)
        return;
    FlashMsgInt m;
    // Packs the colour as 0xRRGGBB, without alpha: (255, 128, 0) gives 16711680 + 32768 + 0 =
    // 16744448. The getter below takes it apart the same way.
    m.value = color.GetR() * 65536 + color.GetG() * 256 + color.GetB();
    Send(FlashMsg::PutBackgroundColor, 0, &m);
}

Color CastMemberFlash::FlashBackGroundColor() {
    if (!_window)
        return Color(0, 0, 0, 255);
    FlashMsgInt m;
    Send(FlashMsg::GetBackgroundColor, 0, &m);
    // A failed query gives the same opaque black as a missing window.
    if (FlashFailed(m.result))
        return Color(0, 0, 0, 255);
    return Color(static_cast<unsigned char>((m.value >> 16) & 255), static_cast<unsigned char>((m.value >> 8) & 255),
                 static_cast<unsigned char>(m.value & 255), 255);
}

// ---------------------------------------------------------------- calls

std::u16string CastMemberFlash::FlashCallFunctionEx(const std::u16string& name, const std::vector<std::u16string>& args) {
    if (!Ready())
        return {};
    const std::u16string request = FlashInvoke::Request(name, args);
    std::u16string reply;
    // Failures are logged and give an empty string, which a caller cannot tell from an empty
    // answer.
    switch (FlashInvoke::Call(_window, request, reply)) {
    case FlashInvoke::Outcome::Answered:
        return reply;
    case FlashInvoke::Outcome::NoString:
        DebugOut(u"SysAllocString - failed?");
        return {};
    case FlashInvoke::Outcome::Failed:
        DebugVar2(2, u"_FlashCallFunctionEx_ - failed? %s", request);
        return {};
    }
    return {};
}

std::u16string CastMemberFlash::FlashCallFunction(const std::u16string& name, const std::u16string& first,
                                                  const std::u16string& second) {
    // One non-empty argument is enough to send both, so an empty first one keeps its place. Two
    // empty ones mean a call without arguments; to pass two empty strings, use
    // FlashCallFunctionEx.
    if (!first.empty() || !second.empty())
        return FlashCallFunctionEx(name, {first, second});
    return FlashCallFunctionEx(name, std::vector<std::u16string>());
}

// Answers with an empty string, which Listener still returns to the movie.
std::u16string CastMemberFlash::OnFlashExternalInterfaceCall(const std::u16string& request) {
    (void)request;
    return {};
}

void CastMemberFlash::OnFlashFSCommand(const std::u16string& command, const std::u16string& args) {
    (void)command;
    (void)args;
}

// A static function can serve as the library's callback; the user pointer set in Init leads back
// to the object. Notifications for any window but the current one are dropped.
void CastMemberFlash::Listener(FlashHwnd window, void* user, FlashNotifyHeader* n) {
    auto* self = static_cast<CastMemberFlash*>(user);
    if (!self || !n || window != self->_window)
        return;
    switch (n->code) {
    case FlashNotify::ExternalCall: {
        // The header is the start of a larger struct whose type depends on the code, so each cast
        // holds only within its own case.
        auto* call = reinterpret_cast<FlashNotifyExternalCall*>(n);
        const std::u16string answer =
            self->OnFlashExternalInterfaceCall(TextConvert::FromUtf8(call->request ? call->request : ""));
        // The library may lack this entry point, so the pointer is tested before the call.
        if (FlashKit::IsLoaded() && FlashKit::Get().FPCSetReturnValueA)
            FlashKit::Get().FPCSetReturnValueA(window, TextConvert::ToUtf8(answer).c_str());
        break;
    }
    case FlashNotify::FSCommand: {
        auto* fs = reinterpret_cast<FlashNotifyFSCommand*>(n);
        self->OnFlashFSCommand(TextConvert::FromUtf8(fs->command ? fs->command : ""),
                               TextConvert::FromUtf8(fs->args ? fs->args : ""));
        break;
    }
    case FlashNotify::UpdateRect: {
        auto* u = reinterpret_cast<FlashNotifyUpdateRect*>(n);
        // Clipped as int before the values are narrowed to short. In a sprite 30 wide, an area
        // from -5 to 40 becomes 0 to 30; an area wholly outside is dropped.
        const int left = std::max(u->left, 0), top = std::max(u->top, 0);
        const int right = std::min<int>(u->right, self->GetW()), bottom = std::min<int>(u->bottom, self->GetH());
        if (right > left && bottom > top)
            self->AddUpdateRect(Rectangle(static_cast<short>(left), static_cast<short>(top),
                                          static_cast<short>(right - left), static_cast<short>(bottom - top)));
        break;
    }
    case FlashNotify::Paint: {
        // Comes in reply to the Paint message from UpdateFrame, while the pending rectangles are
        // still in the list.
        auto* p = reinterpret_cast<FlashNotifyPaint*>(n);
        self->CopyUpdatedRectsFromUpsideDownDIB(p->bits, p->width, p->height);
        break;
    }
    default:
        break;
    }
}

// ---------------------------------------------------------------- copies

void CastMemberFlash::AddUpdateRect(Rectangle r) {
    // With updating switched off nothing gathers here; FlashUpdate then asks for the whole picture
    // itself.
    if (_imageUpdatingOff)
        return;
    r.Intersect(Rectangle(0, 0, static_cast<short>(GetW()), static_cast<short>(GetH())));
    if (r.IsEmpty())
        return;
    auto inside = [](const Rectangle& a, const Rectangle& b) {
        return a.x >= b.x && a.y >= b.y && a.x + a.width <= b.x + b.width && a.y + a.height <= b.y + b.height;
    };
    // Avoids copying the same pixels twice in the simple cases: an area inside a pending one is
    // dropped, and one that covers a pending area takes its place. With (0,0,10,10) pending,
    // (2,2,3,3) changes nothing and (0,0,20,20) replaces it. Areas that only overlap are both
    // kept.
    for (Rectangle& pending : _updateRects) {
        if (inside(r, pending))
            return;
        if (inside(pending, r)) {
            pending = r;
            return;
        }
    }
    _updateRects.push_back(r);
}

void CastMemberFlash::SetImageUpdateFrequency(int frames, bool now) {
    _imageUpdateFrequency = frames;
    if (now)
        _framesUntilCopy = 0;
    // Shortens a wait already running: with 3 left and a new frequency of 1, 1 is left. The inner
    // max keeps the upper bound from falling below the lower one, which std::clamp requires.
    _framesUntilCopy = std::clamp(_framesUntilCopy, 0, std::max(frames, 0));
}

void CastMemberFlash::Animate(unsigned now) {
    CastMemberImage::Animate(now);
    // With a frequency of 3 the counter goes 2, 1, 0 and the copy falls on the third call; with 1
    // or less it falls on every call.
    if (--_framesUntilCopy < 1) {
        if (!_imageUpdatingOff && _cast) {
            const Rectangle& screen = GetTotalScreenRect();
            // Must run before UpdateFrame, which empties the list. Each rectangle is copied before
            // it is moved to screen coordinates, because the pixel copy still needs the sprite's
            // own.
            for (const Rectangle& pending : _updateRects) {
                auto dirty = std::make_unique<Rectangle>(pending);
                dirty->Offset(GetX(), GetY());
                dirty->Intersect(screen);
                if (!dirty->IsEmpty() && dirty->OnScreen())
                    _cast->AddDirtyRect(dirty, false);
            }
        }
        UpdateFrame();
        _framesUntilCopy = _imageUpdateFrequency;
    }
    // Asked on every call, not only when pixels are copied, so _currentFrame does not lag behind
    // at a low update frequency.
    if (_movieLoaded && _window) {
        FlashMsgInt m;
        Send(FlashMsg::GetCurrentFrame, 0, &m);
        _currentFrame = FlashFailed(m.result) ? -1 : m.value;
    }
}

void CastMemberFlash::UpdateFrame() {
    if (!_movieLoaded || !_window || _updateRects.empty())
        return;
    if (_useFlashAlpha || !_perPixelCanvas)
        Post(FlashMsg::Paint, 0, 0);
    else
        CopyUpdatedRectFromFlashPlayer();
    // Cleared only after the request, since both ways of copying read this list to know which
    // parts to take.
    _updateRects.clear();
}

void CastMemberFlash::CopyUpdatedRectFromFlashPlayer() {
    FlashMsgBitmap b;
    Send(FlashMsg::GetFrameBitmap, 0, &b);
    if (FlashFailed(b.result) || !b.bitmap)
        return;
    FlashBitmap::Info info;
    if (FlashBitmap::Get(b.bitmap, info) && info.bits)
        CopyUpdatedRectsFromUpsideDownDIB(info.bits, info.width, info.height);
    // Each bitmap received is deleted here, also when its details could not be read; otherwise one
    // would leak with every copied frame.
    FlashBitmap::Delete(b.bitmap);
}

void CastMemberFlash::CopyUpdatedRectsFromUpsideDownDIB(const uint8_t* bits, int width, int height) {
    if (_updateRects.empty() || !bits || !_image || !_image->GetCanvas())
        return;
    SDL_Surface* surface = _image->GetCanvas()->GetSurface();
    if (!surface)
        return;
    if (_useDebugVar)
        DebugVar2(2, u"GetCanvas - _canvas = %d", reinterpret_cast<uintptr_t>(_image->GetCanvas()));
    // A picture of another size than the canvas is not ours to copy.
    if (width != surface->w || height != surface->h) {
        DebugVar2(0, u"CastMemberFlash: a picture of %dx%d for a canvas of %dx%d is not copied", width, height,
                  surface->w, surface->h);
        return;
    }
    // The source holds its bottom row first, so in a picture 100 high the canvas row 0 comes from
    // source row 99. Only the pending parts are copied, to the same place they have in the sprite.
    for (const Rectangle& r : _updateRects)
        CopyBottomUpPart(bits, width, height, r.x, r.y, r.width, r.height, surface, r.x, r.y);
}

void CastMemberFlash::FlashUpdate() {
    // While updating is off the list stays empty and UpdateFrame would return at once, so the
    // whole sprite is queued. Otherwise only the areas already reported are fetched.
    if (_imageUpdatingOff) {
        _updateRects.clear();
        _updateRects.emplace_back(0, 0, static_cast<short>(GetW()), static_cast<short>(GetH()));
    }
    UpdateFrame();
    Repaint();
}

// ---------------------------------------------------------------- input

bool CastMemberFlash::MouseDown(int x, int y, int button) {
    // The player expects coordinates from the sprite's corner: a press at 130 on a sprite at 100
    // is sent as 30. It is sent as a left press whatever the button, and the base class still gets
    // the event with the real one.
    if (_window)
        Post(FlashMsg::LButtonDown, FlashMsg::LeftButtonFlag, PackPoint(x - GetX(), y - GetY()));
    return CastMemberImage::MouseDown(x, y, button);
}

bool CastMemberFlash::MouseUp(int x, int y, int button) {
    if (_window)
        Post(FlashMsg::LButtonUp, 0, PackPoint(x - GetX(), y - GetY()));
    return CastMemberImage::MouseUp(x, y, button);
}

bool CastMemberFlash::MouseDrag(int x, int y) {
    // A drag is a move with the left-button flag set, which is how the movie tells it from a plain
    // move.
    if (_window)
        Post(FlashMsg::MouseMove, FlashMsg::LeftButtonFlag, PackPoint(x - GetX(), y - GetY()));
    return CastMemberImage::MouseDrag(x, y);
}

bool CastMemberFlash::MouseMove(int x, int y, bool over) {
    // Sent before the pixel test, so the movie follows the pointer over its transparent parts too,
    // even when the method returns false.
    if (_window)
        Post(FlashMsg::MouseMove, 0, PackPoint(x - GetX(), y - GetY()));
    if (_perPixelAccuracy && !OnPixel(x, y))
        return false;
    OnMouseOver(x, y, over);
    return true;
}

// Translates SDL keys to Windows virtual-key codes. The ranges rely on both sides numbering these
// keys in sequence: SDLK_c gives 65 + 2 = 67. A key without a translation gives 0, and the callers
// then send nothing.
int CastMemberFlash::VirtualKey(SDLKey key) {
    switch (key) {
    case SDLK_BACKSPACE: return 8;
    case SDLK_TAB: return 9;
    case SDLK_RETURN: return 13;
    case SDLK_PAUSE: return 19;
    case SDLK_ESCAPE: return 27;
    case SDLK_SPACE: return 32;
    case SDLK_UP: return 38;
    case SDLK_DOWN: return 40;
    case SDLK_RIGHT: return 39;
    case SDLK_LEFT: return 37;
    case SDLK_INSERT: return 45;
    case SDLK_HOME: return 36;
    case SDLK_END: return 35;
    default: break;
    }
    if (key >= SDLK_0 && key <= SDLK_9)
        return 48 + (key - SDLK_0);
    if (key >= SDLK_a && key <= SDLK_z)
        return 65 + (key - SDLK_a);
    if (key >= SDLK_KP0 && key <= SDLK_KP9)
        return 96 + (key - SDLK_KP0);
    if (key >= SDLK_F1 && key <= SDLK_F15)
        return 112 + (key - SDLK_F1);
    return 0;
}

bool CastMemberFlash::KeyDown(SDLKey key, SDLMod mod, unsigned short unicode, bool alphanumeric) {
    (void)mod;
    (void)unicode;
    (void)alphanumeric;
    const int code = VirtualKey(key);
    // The last parameter holds the code in its upper half and a repeat count of 1 in the lower:
    // Return, code 13, gives 13 * 65536 + 1 = 851969. The false result leaves the key unclaimed
    // even though the movie got it.
    if (_window && code)
        Post(FlashMsg::KeyDown, static_cast<uintptr_t>(code),
             static_cast<intptr_t>(static_cast<uint32_t>(code) * 65536u + 1u));
    return false;
}

bool CastMemberFlash::KeyUp(SDLKey key, SDLMod mod, unsigned short unicode, bool alphanumeric) {
    (void)mod;
    (void)unicode;
    (void)alphanumeric;
    const int code = VirtualKey(key);
    // Same layout as for a press, plus bit 31, which marks the key as going up in Windows key
    // messages.
    if (_window && code)
        Post(FlashMsg::KeyUp, static_cast<uintptr_t>(code),
             static_cast<intptr_t>((static_cast<uint32_t>(code) * 65536u + 1u) | 0x80000000u));
    return false;
}

// ---------------------------------------------------------------- the image member's

void CastMemberFlash::Paint(Canvas* target, Rectangle* clip) { CastMemberImage::Paint(target, clip); }

void CastMemberFlash::AdjustPauseTimes(unsigned pausedMs) { CastMemberImage::AdjustPauseTimes(pausedMs); }
