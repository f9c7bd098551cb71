/*
 * Plays a movie in its own window and mirrors it into a frame image. One process-wide Player holds
 * the window, the image, the last painted picture and the copy counter. Start sets all of this up,
 * Step checks the stop frame and copies a picture when the counter runs out, and Stop releases
 * everything. Start also uses Stop to clear away an earlier movie or a failed load.
 */
#include "graphics/FullScreenFlashPlayer.h"

#include <memory>

#include "core/AppServices.h"
#include "graphics/Canvas.h"
#include "graphics/Image.h"
#include "graphics/SWFHelper.h"
#include "platform/FlashKit.h"
#include "platform/FlashWindows.h"

namespace {

struct Player {
    FlashHwnd window = 0;
    std::unique_ptr<Image> frameImage;
    FlashPaintedPicture painted;
    int stopFrame = 0;
    int startFrame = 0;
    // Steps from one copy to the next: 3 with high detail, 6 otherwise.
    int copyPeriod = 3;
    int countdown = 0;
    bool keep = false;
    int width = 800;
    int height = 600;
};

Player& P() {
    // Never deleted, so the address of painted given to the paint listener stays valid for the
    // whole process.
    static Player* player = new Player;
    return *player;
}

bool HighDetail() {
    AppServices* app = AppServices::Get();
    return app ? app->GetHighDetail() : true;
}

} // namespace

bool StartFullScreenFlashPlayer(const std::u16string& movie, bool keep, int startFrame, int stopFrame) {
    Player& p = P();
    if (p.window)
        StopFullScreenFlashPlayer();
    AppServices* app = AppServices::Get();
    p.width = app ? app->GetAppWidth() : 800;
    p.height = app ? app->GetAppHeight() : 600;
    p.window = CreateFlashRendererWindow(p.width, p.height);
    if (!p.window)
        return false;
    SendFlashValue(p.window, FlashMsg::PutBackgroundColor, 0);
    FlashKit::Get().FPCSetEventListener(p.window, &OnFullScreenFlashPaint, &p.painted);
    const std::string path = FlashMoviePath(movie);
    if (FlashFailed(SendFlashText(p.window, FlashMsg::LoadMovie, path.c_str()))) {
        // A movie that does not play is no movie: the cast goes on without it.
        StopFullScreenFlashPlayer();
        return false;
    }
    const bool high = HighDetail();
    SendFlashValue(p.window, FlashMsg::PutQuality, high ? 1 : 0);
    SendFlashValue(p.window, FlashMsg::GotoFrame, startFrame);
    FlashKit::Get().FPC_Play(p.window);
    SendFlashValue(p.window, FlashMsg::PutLoop, 0);
    auto* canvas = new Canvas(p.width, p.height, nullptr);
    canvas->SetName(u"imgBGCanvas - 2");
    p.frameImage = std::make_unique<Image>(canvas);
    p.frameImage->ForceCanvasDelete();
    p.stopFrame = stopFrame;
    p.keep = keep;
    p.startFrame = startFrame;
    // Zero makes the very first step copy a frame.
    p.countdown = 0;
    p.copyPeriod = high ? 3 : 6;
    return true;
}

void StepFullScreenFlashPlayer() {
    Player& p = P();
    if (!p.window)
        return;
    // A stop frame of 0 means the movie is never stopped here.
    if (p.stopFrame != 0) {
        const int frame = QueryFlashValue(p.window, FlashMsg::GetCurrentFrame, -1);
        if (frame >= 0 && frame >= p.stopFrame) {
            // Steps can miss the exact frame: with stop frame 50 and the movie at 52, it is taken
            // back to 50 before it is stopped.
            SendFlashValue(p.window, FlashMsg::GotoFrame, p.stopFrame);
            FlashKit::Get().FPC_Stop(p.window);
        }
    }
    // With a period of 3 the counter is tested as 0, 3, 2, 1, so copies fall on steps 1, 4, 7 and
    // so on.
    if (p.countdown-- <= 1) {
        CopyFullScreenFlashFrame();
        p.countdown = p.copyPeriod;
    }
}

void CopyFullScreenFlashFrame() {
    Player& p = P();
    if (!p.window || !p.frameImage || !p.frameImage->GetCanvas())
        return;
    // Cleared first, so an older picture cannot pass for this paint. If no full picture arrives,
    // the frame image keeps its previous contents.
    p.painted.Clear();
    FlashWindows::SendMessage(p.window, FlashMsg::Paint, 0, 0);
    // Only a picture of the whole window that arrived with this render is copied.
    if (!p.painted.Holds(p.width, p.height))
        return;
    CopyRowsBottomUp(p.width, p.frameImage->GetCanvas()->GetSurface(), 0, 0, p.painted.bits, p.height);
    p.painted.Clear();
}

// May be called when nothing plays; the window part is then skipped.
void StopFullScreenFlashPlayer() {
    Player& p = P();
    if (p.window) {
        // The window is destroyed even when the kit is no longer loaded; only the call into the
        // kit depends on it.
        if (FlashKit::IsLoaded())
            FlashKit::Get().FPC_Stop(p.window);
        FlashWindows::DestroyWindow(p.window);
        p.window = 0;
    }
    // Cleared after the window is gone, since the listener fills this picture while the window
    // lives.
    p.painted.Clear();
    p.frameImage.reset();
}

FlashHwnd GetFullScreenFlashWindow() { return P().window; }

Image* GetFullScreenFlashFrameImage() { return P().frameImage.get(); }

bool FullScreenFlashPlaying() {
    Player& p = P();
    if (!p.window)
        return false;
    FlashMsgInt m;
    // The answer is written into m through its address; a failed result or any value but -1 counts
    // as not playing.
    FlashWindows::SendMessage(p.window, FlashMsg::IsPlaying, 0, reinterpret_cast<intptr_t>(&m));
    return !FlashFailed(m.result) && m.value == -1;
}
