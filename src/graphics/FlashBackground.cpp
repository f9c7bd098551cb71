/*
 * Renders a movie frame through a temporary player window and keeps the result as an Image. One
 * process-wide Renderer holds the window, the image and the last painted picture. A render loads
 * and stops the movie, moves it to the frame, then asks for a paint; the paint listener fills the
 * picture, whose rows are copied into the image's canvas. The window and image stay until the next
 * render replaces them or FreeFlashBackground drops them.
 */
#include "graphics/FlashBackground.h"

#include <memory>

#include "core/AppServices.h"
#include "graphics/Canvas.h"
#include "graphics/Image.h"
#include "graphics/SWFHelper.h"
#include "platform/FlashKit.h"
#include "platform/FlashWindows.h"

namespace {

struct Renderer {
    FlashHwnd window = 0;
    std::unique_ptr<Image> image;
    FlashPaintedPicture painted;
};

Renderer& R() {
    // Made on first use and never deleted, so no destructor runs for it at process exit.
    static Renderer* renderer = new Renderer;
    return *renderer;
}

} // namespace

bool RenderFlashBackground(const std::u16string& movie, int frame) {
    Renderer& r = R();
    AppServices* app = AppServices::Get();
    const int width = app ? app->GetAppWidth() : 800;
    const int height = app ? app->GetAppHeight() : 600;
    if (r.window)
        FlashWindows::DestroyWindow(r.window);
    r.window = CreateFlashRendererWindow(width, height);
    if (!r.window)
        return false;
    SendFlashValue(r.window, FlashMsg::PutBackgroundColor, 0);
    // The listener keeps the address of r.painted, which stays valid because the Renderer is never
    // freed.
    FlashKit::Get().FPCSetEventListener(r.window, &OnFullScreenFlashPaint, &r.painted);
    const std::string path = FlashMoviePath(movie);
    if (FlashFailed(SendFlashText(r.window, FlashMsg::LoadMovie, path.c_str()))) {
        FreeFlashBackground();
        return false;
    }
    SendFlashValue(r.window, FlashMsg::PutQuality, 3);
    FlashKit::Get().FPC_Stop(r.window);
    SendFlashValue(r.window, FlashMsg::GotoFrame, frame);
    auto* canvas = new Canvas(width, height, nullptr);
    canvas->SetName(u"imgBGCanvas - 1");
    r.image = std::make_unique<Image>(canvas);
    r.image->ForceCanvasDelete();
    // Drops anything painted while the movie was loading, so the size test below can only pass on
    // a picture from this paint.
    r.painted.Clear();
    FlashWindows::SendMessage(r.window, FlashMsg::Paint, 0, 0);
    SDL_Surface* surface = canvas->GetSurface();
    // The lock is only tried and released at once; a surface that refuses it ends the render.
    const bool lockable = surface && (!SDL_MUSTLOCK(surface) || SDL_LockSurface(surface) == 0);
    if (lockable && SDL_MUSTLOCK(surface))
        SDL_UnlockSurface(surface);
    // Only a picture of the whole window that arrived with this render is copied.
    if (!r.painted.Holds(width, height) || !lockable) {
        FreeFlashBackground();
        return false;
    }
    CopyRowsBottomUp(width, surface, 0, 0, r.painted.bits, height);
    r.painted.Clear();
    return true;
}

void FreeFlashBackground() {
    Renderer& r = R();
    if (r.window) {
        FlashWindows::DestroyWindow(r.window);
        r.window = 0;
    }
    r.painted.Clear();
    r.image.reset();
}

Image* GetFlashBackgroundImage() { return R().image.get(); }
