#pragma once
// A piece of text rendered antialiased in one colour, kept as rendered and as a working copy
// whose alpha can be scaled, with an optional drop shadow.
#include <memory>
#include <string>

#include <SDL/SDL.h>

#include "core/Color.h"
#include "core/Debug.h"
#include "core/Rectangle.h"

class Canvas;
class Font;

class TextSurface : public Debug {
public:
    TextSurface(const std::u16string& text, Font* font, Color& color, int alpha = 255, int spacing = 0);
    ~TextSurface() override;

    TextSurface(const TextSurface&) = delete;
    TextSurface& operator=(const TextSurface&) = delete;

    virtual SDL_Surface* GetSurface();
    virtual Rectangle& SrcRect();
    virtual Rectangle& DstRect();
    virtual int GetW();
    virtual int GetH();
    // Draws the working copy into the canvas at DstRect shifted by (x, y).
    virtual bool Blit(Canvas* canvas, int x, int y);

    // Recomputes the working copy (and the shadow) from the rendered pixels.
    void SetAlpha(int alpha);
    int GetAlpha() const { return _alpha; }
    Color GetColorKey();
    // Replaces the shadow; null without rendering or while drop shadows are switched off.
    SDL_Surface* CreateDropShadow(Color& color, int alpha);
    SDL_Surface* GetDropShadow();
    int GetDropShadowAlpha();

    // The text as rendered (never changed after construction).
    SDL_Surface* GetOriginalSurface() { return _textSurfaceOrig.get(); }

private:
    struct SurfaceFree {
        void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    };
    using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

    SurfacePtr _textSurfaceOrig;
    SurfacePtr _textSurface;
    Rectangle _srcRect;
    Rectangle _dstRect;
    int _alpha = 255;
    SurfacePtr _dropShadow;
    int _shadowAlpha = 0;
    Uint32 _shadowKey = 0;
};
