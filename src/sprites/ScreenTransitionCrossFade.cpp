/*
 * Blends the old screen and the next picture by opposite alphas, both derived from the manager's
 * master alpha; it keeps no time of its own. TransitionBegin copies the paint canvas into the fade
 * canvas and makes the next picture the cast's background. DoIt then composes each rectangle from
 * those two canvases, and TransitionEnded puts the alphas back and asks for a full repaint.
 */
#include "sprites/ScreenTransitionCrossFade.h"
#include "graphics/SurfaceBlit.h"

#include "core/Color.h"
#include "core/Rectangle.h"
#include "graphics/Canvas.h"
#include "graphics/Image.h"
#include "sprites/AnimationManager.h"

ScreenTransitionCrossFade::ScreenTransitionCrossFade(AnimationManager* manager, Image* image, int timeMs,
                                                     CueListener* listener)
    : ScreenTransition(manager, image, timeMs, listener)
{
}

ScreenTransitionCrossFade::~ScreenTransitionCrossFade() = default;

void ScreenTransitionCrossFade::TransitionBegin()
{
    if (!_manager)
        return;
    const int master = _manager->GetMasterAlpha();
    Canvas* next = _image ? _image->GetCanvas() : nullptr;
    // The two alphas add up to 255: at master 200 the next picture gets 55.
    if (next)
        next->SetAlpha(255 - master);
    Canvas* fade = _manager->GetFadeCanvas();
    Canvas* paint = _manager->GetPaintCanvas();
    if (fade && paint && paint->GetSurface()) {
        // The old screen as this frame has painted it so far.
        SDL_SetAlpha(paint->GetSurface(), 0, 255);
        Rectangle all(0, 0, static_cast<short>(paint->GetW()), static_cast<short>(paint->GetH()));
        Rectangle src(all);
        SDL_Rect s = *src.SdlRect();
        SDL_Rect d = *all.SdlRect();
        SurfaceBlit(paint->GetSurface(), &s, fade->GetSurface(), &d);
        fade->SetAlpha(master);
    }
    // Without a next picture the cast keeps its background, and DoIt fades the old screen to
    // black.
    if (_image)
        SetBackgroundImage(_image);
}

void ScreenTransitionCrossFade::DoIt(Canvas* canvas, Rectangle* rect)
{
    if (!_manager || !canvas || !rect)
        return;
    const int master = _manager->GetMasterAlpha();
    Canvas* fade = _manager->GetFadeCanvas();
    Canvas* next = _image ? _image->GetCanvas() : nullptr;
    if (fade)
        fade->SetAlpha(master);
    if (next)
        next->SetAlpha(255 - master);
    // The canvas's own clip is put back at the end, so later drawing is not confined to this
    // rectangle.
    Rectangle saved = canvas->GetClipRect();
    Rectangle clip(*rect);
    canvas->SetClipRect(&clip);
    // Both pictures are drawn translucent, so without this fill the pixels of the last frame would
    // show through.
    canvas->FillRect(*rect, Color(0, 0, 0, 255));
    if (fade) {
        Rectangle dst(*rect), src(*rect);
        canvas->Blit(dst, *fade, src);
    }
    if (next) {
        Rectangle dst(*rect), src(*rect);
        canvas->Blit(dst, *next, src);
    }
    canvas->SetClipRect(&saved);
}

void ScreenTransitionCrossFade::TransitionEnded()
{
    if (!_manager)
        return;
    _manager->SetMasterAlpha(255);
    if (Canvas* fade = _manager->GetFadeCanvas()) {
        fade->Clear(Color(0, 0, 0, 255));
        fade->SetAlpha(0);
    }
    Canvas* paint = _manager->GetPaintCanvas();
    if (paint)
        paint->SetAlpha(255);
    // The picture's canvas was left at the alpha of the last step; it must be opaque again for
    // ordinary drawing. The repaint comes last so that it is made with the restored alphas.
    if (Canvas* next = _image ? _image->GetCanvas() : nullptr)
        next->SetAlpha(255);
    _manager->RepaintAll();
}
