/*
 * Runs a second AnimationManager inside a sprite. Init turns an image key, a given picture or a
 * bare size into a start picture, copies it to a surface for the inner manager to draw into, and
 * wraps that same surface in the canvas the sprite shows. Position changes are passed inward,
 * changed areas come back out through SceneRendered, and mouse input is first checked against what
 * the inner cast took. The surface, the view and the start picture depend on one another, so
 * ReleaseInnerScreen takes them down in a fixed order. When Init finds no picture there is no
 * inner manager, and the other methods test for that.
 */
#include "sprites/CastMemberAnimationManager.h"

#include "core/AppServices.h"
#include "graphics/Canvas.h"
#include "graphics/Image.h"
#include "graphics/ImageResource.h"
#include "graphics/ImageResources.h"
#include "sprites/AnimationManager.h"
#include "sprites/Cast.h"

// Init runs inside the constructor, so its virtual calls (CreateSurface, GetBackgroundColor,
// SetImage) reach the versions of this class and not those of a derived one.
CastMemberAnimationManager::CastMemberAnimationManager(AppServices* framework, Cast* cast,
                                                       const std::u16string& imageKey, int x, int y, int priority,
                                                       bool start)
    : CastMemberImage(cast, x, y, priority), _framework(framework), _startKey(imageKey), _startOnCreation(start)
{
    Init();
}

// _ownsStartPicture stays false here, so a release only forgets the pointer. The picture must
// outlive this member, because a repeated Init uses it again.
CastMemberAnimationManager::CastMemberAnimationManager(AppServices* framework, Cast* cast, Image* picture, int x, int y,
                                                       int priority, bool start)
    : CastMemberImage(cast, x, y, priority), _framework(framework), _startPicture(picture), _startOnCreation(start)
{
    Init();
}

// A width or height below 1 makes no blank picture; Init then logs a message and leaves the member
// without an inner screen.
CastMemberAnimationManager::CastMemberAnimationManager(AppServices* framework, Cast* cast, Dimension size, int x, int y,
                                                       int priority, bool start)
    : CastMemberImage(cast, x, y, priority), _framework(framework), _size(size), _startOnCreation(start)
{
    Init();
}

CastMemberAnimationManager::~CastMemberAnimationManager()
{
    if (_inner && _inner->GetCast())
        _inner->GetCast()->EndAnimationCycle();
    ReleaseInnerScreen();
}

void CastMemberAnimationManager::ReleaseInnerScreen()
{
    // The picture goes first, then the view lets go of the surface the inner manager frees.
    DeleteImage();
    if (_view) {
        _view->SetSurface(nullptr);
        _view.reset();
    }
    // Unregistered before the reset below, so that the framework is not left holding a pointer to
    // a deleted manager.
    if (_framework && _inner)
        _framework->RegisterSecondaryAnimationManager(_inner.get(), false);
    _inner.reset();
    if (_ownsStartPicture)
        delete _startPicture;
    // Cleared for a caller's picture too, which is why Init saves that pointer before it calls
    // this method.
    _startPicture = nullptr;
    _ownsStartPicture = false;
    // The inner background that showed the grid went with the inner screen.
    if (_startKeyLocked)
        ImageResources::Unlock(_startKey);
    _startKeyLocked = false;
}

int CastMemberAnimationManager::GetClassMemberType() { return 12; }
AnimationManager* CastMemberAnimationManager::GetSecondaryAnim() { return _inner.get(); }
// Fills the blank picture made from a size. Init reads the colour key back from the corner of the
// copied surface, so whatever still has this fill becomes transparent.
Color CastMemberAnimationManager::GetBackgroundColor() { return Color(1, 2, 3, 255); }
bool CastMemberAnimationManager::Active() { return _cast && _visible; }

SDL_Surface* CastMemberAnimationManager::CreateSurface(int w, int h)
{
    SDL_PixelFormat* f = GetSWPixelFormat();
    // Without a format, or with a palette mode such as 8 bits, the surface gets 32 bits and no
    // alpha mask; otherwise it takes the layout of the software format.
    if (!f || f->BitsPerPixel < 16)
        return SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    return SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, f->BitsPerPixel, f->Rmask, f->Gmask, f->Bmask, f->Amask);
}

// May be called again to rebuild the inner screen from the stored key, picture or size. An early
// return leaves _inner null.
void CastMemberAnimationManager::Init()
{
    // The second test catches an earlier call that made a picture but returned before there was an
    // inner manager.
    if (_inner || _ownsStartPicture) {
        // Set up again: the previous inner screen, its picture and its registration go first;
        // a picture given by the caller is used again.
        Image* given = _ownsStartPicture ? nullptr : _startPicture;
        ReleaseInnerScreen();
        _startPicture = given;
    }
    // Reopens SetImage for the one call further down; once that has gone through, later pictures
    // are refused.
    _pictureSet = false;
    if (!_startKey.empty()) {
        _startPicture = new Image(_startKey, false);
        _ownsStartPicture = true;
        // The inner screen shows the grid as its background: a purge of its section must not
        // free it while it does.
        if (_startPicture->GetImageResource()) {
            ImageResources::Lock(_startKey);
            _startKeyLocked = true;
        }
    }
    // The size is the last choice, used only when neither a key nor the caller supplied a picture.
    if (!_startPicture && _size.width >= 1 && _size.height >= 1) {
        SDL_Surface* blank = CreateSurface(_size.width, _size.height);
        auto* canvas = new Canvas(blank);
        canvas->SetName(u"CastMemberAnimationManager Canvas - 1");
        canvas->Clear(GetBackgroundColor());
        _startPicture = new Image(canvas);
        _startPicture->ForceCanvasDelete();
        _ownsStartPicture = true;
    }
    if (!_startPicture || !_startPicture->GetCanvas() || !_startPicture->GetCanvas()->GetSurface()) {
        DebugVar2(0, u"CastMemberAnimationManager: no picture and no size, no inner screen");
        return;
    }
    const int w = _startPicture->GetW(), h = _startPicture->GetH();
    SDL_Surface* surface = CreateSurface(w, h);
    if (!surface)
        return;
    // The inner manager draws on this copy, so the start picture keeps its pixels and can serve as
    // the background.
    _startPicture->Blit(surface, 0, 0);

    Canvas* startCanvas = _startPicture->GetCanvas();
    // A screen made from a size is keyed in any case, one made from a picture only if its canvas
    // already has a colour key.
    const bool keyed = (_size.width >= 1 && _size.height >= 1) || startCanvas->HasColorKey();
    if (keyed) {
        // The key is the colour of the picture's top-left pixel; no run-length keying, since the
        // inner screen draws into this surface every frame.
        const Color corner = Canvas::GetPixel(surface, 0, 0);
        SDL_SetColorKey(surface, SDL_SRCCOLORKEY,
                        SDL_MapRGB(surface->format, corner.GetR(), corner.GetG(), corner.GetB()));
    }

    _inner = std::make_unique<AnimationManager>(_framework, surface, false, false);
    // Without an image resource the background is a new Image over the start picture's own canvas.
    // The start picture must therefore stay until the inner manager is gone, the order
    // ReleaseInnerScreen keeps.
    Image* background = _startPicture->GetImageResource()
                            ? new Image(_startPicture)
                            : new Image(_startPicture->GetCanvas(), _startPicture->SrcRect());
    background->MarkAsCastMemberCopy();
    _inner->GetCast()->SetBackground(background);
    _inner->SetX(GetX());
    _inner->SetY(GetY());
    // This link lets GetTopmostCast climb from a member of the inner cast to the cast outside.
    _inner->SetHostMember(this);

    _view = std::make_unique<Canvas>(surface);
    _view->SetName(u"CastMemberAnimationManager Canvas - 2");
    _image = nullptr; // dropped, never deleted: no picture of its own yet
    // The new Image has no other owner, so it is handed over as adopted for this one call, and the
    // previous setting is put back afterwards.
    const bool adopt = _adoptImage;
    _adoptImage = true;
    SetImage(new Image(_view.get(), Rectangle(0, 0, static_cast<short>(w), static_cast<short>(h))));
    _adoptImage = adopt;
    if (_cast && _rect.width > 0 && _rect.height > 0)
        Show();
    UseTransparency(keyed);
    // Comes last, so the framework gets the inner manager only when its background, position and
    // view are in place.
    if (_startOnCreation)
        StartAnimationManager();
}

void CastMemberAnimationManager::SetImage(Image* image)
{
    if (_pictureSet) {
        // Only the inner screen's surface is shown. A picture handed over (SetImageResource
        // makes one) goes at once, as it would on being replaced; others stay the caller's.
        if (_adoptImage && image != _image)
            delete image;
        return;
    }
    CastMemberImage::SetImage(image);
    // A null picture leaves the gate open, so the next real one is still accepted.
    _pictureSet = image != nullptr;
}

// Starting and stopping only change the registration with the framework; the inner screen itself
// stays built. Both do nothing after an Init that gave up.
void CastMemberAnimationManager::StartAnimationManager()
{
    if (_framework && _inner)
        _framework->RegisterSecondaryAnimationManager(_inner.get(), true);
}

void CastMemberAnimationManager::StopAnimationManager()
{
    if (_framework && _inner)
        _framework->RegisterSecondaryAnimationManager(_inner.get(), false);
}

// Climbs one host at a time. For a member in a screen hosted by a sprite of the main cast, the
// host is asked in turn and returns the main cast. The climb ends where the manager has no host of
// this class, and gives null for a member without a cast.
Cast* CastMemberAnimationManager::GetTopmostCast()
{
    if (_cast) {
        if (auto* outer = dynamic_cast<AnimationManager*>(_cast->GetAnimationManager())) {
            if (auto* host = dynamic_cast<CastMemberAnimationManager*>(outer->GetHostMember()))
                return host->GetTopmostCast();
        }
    }
    return _cast;
}

void CastMemberAnimationManager::Move(int x, int y, bool notify)
{
    if (_inner) {
        _inner->SetX(x);
        _inner->SetY(y);
    }
    CastMemberImage::Move(x, y, notify);
}

// The base call may change the position, so the inner offset is read back from GetX and GetY
// afterwards.
bool CastMemberAnimationManager::ForceOnScreen(bool force)
{
    const bool result = CastMemberImage::ForceOnScreen(force);
    if (_inner) {
        _inner->SetX(GetX());
        _inner->SetY(GetY());
    }
    return result;
}

// Pausing leaves the registration alone, so OnResume needs no new StartAnimationManager.
void CastMemberAnimationManager::OnPause()
{
    if (_inner)
        _inner->PauseMode(true, false);
}

void CastMemberAnimationManager::OnResume()
{
    if (_inner)
        _inner->PauseMode(false, false);
}

namespace {
// A missing inner manager or cast counts as not taken, and the event goes on to the sprite itself.
bool Taken(AnimationManager* inner, Cast::InputKind kind)
{
    return inner && inner->GetCast() && inner->GetCast()->InputTaken(kind);
}
} // namespace

bool CastMemberAnimationManager::MouseDown(int x, int y, int button)
{
    if (Taken(_inner.get(), Cast::IN_MOUSE_DOWN))
        return true;
    return CastMemberImage::MouseDown(x, y, button);
}

bool CastMemberAnimationManager::MouseUp(int x, int y, int button)
{
    if (Taken(_inner.get(), Cast::IN_MOUSE_UP))
        return true;
    return CastMemberImage::MouseUp(x, y, button);
}

bool CastMemberAnimationManager::MouseDrag(int x, int y)
{
    if (Taken(_inner.get(), Cast::IN_MOUSE_DRAG))
        return true;
    return CastMemberImage::MouseDrag(x, y);
}

// With the pointer over the sprite, the base method is bypassed: a point that fails OnPixel
// returns false and raises no OnMouseOver.
bool CastMemberAnimationManager::MouseMove(int x, int y, bool over)
{
    if (Taken(_inner.get(), Cast::IN_MOUSE_MOVE))
        return true;
    if (!over)
        return CastMemberImage::MouseMove(x, y, over);
    if (!OnPixel(x, y))
        return false;
    OnMouseOver(x, y, true);
    return true;
}

// Converts inner dirty rectangles to outer coordinates, cutting positions off and rounding sizes.
// At scale 0.5 with the sprite at 100, an x of 21 and a width of 15 become 110 and 8. A rotated
// sprite is left out, since Animate repaints it whole.
void CastMemberAnimationManager::SceneRendered()
{
    if (!_inner || _angle != 0.0f || !_cast)
        return;
    const float s = _scaleX;
    const int sx = GetScaledX(), sy = GetScaledY();
    auto* outer = dynamic_cast<AnimationManager*>(_cast->GetAnimationManager());
    for (const auto& r : _inner->GetDirtyRects()) {
        const short x = static_cast<short>(sx + static_cast<int>(s * r->x));
        const short y = static_cast<short>(sy + static_cast<int>(s * r->y));
        const short w = static_cast<short>(static_cast<int>(0.5f + s * r->width));
        const short h = static_cast<short>(static_cast<int>(0.5f + s * r->height));
        // The qualified call runs Canvas's own AddDirtyRect, past any override in the manager. The
        // cast is used when its manager is not an AnimationManager.
        if (outer)
            outer->Canvas::AddDirtyRect(x, y, w, h, false);
        else
            _cast->AddDirtyRect(x, y, w, h, false);
    }
}

void CastMemberAnimationManager::Animate(unsigned now)
{
    CastMemberImage::Animate(now);
    if (_angle != 0.0f)
        Repaint();
}

// The scaled picture and its size are renewed before the base class paints, so it does not meet a
// scaled picture from an earlier frame. At full size _scaledSurface stays empty.
void CastMemberAnimationManager::Paint(Canvas* target, Rectangle* clip)
{
    // The inner screen changes every frame: the scaled picture is made again each time.
    _scaledSurface.reset();
    RefactorDropShadow();
    if (!ScaleIsFullSize()) {
        _scaledSurface.reset(CreateScaledSurface(_angle, _scaleX, _scaleY, _smoothing));
        RefactorDropShadow();
    }
    _scaledRect.width = static_cast<short>(GetScaledWidth());
    _scaledRect.height = static_cast<short>(GetScaledHeight());
    CastMemberImage::Paint(target, clip);
}
