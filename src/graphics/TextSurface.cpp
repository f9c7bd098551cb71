/*
 * Keeps a line of rendered text as two surfaces, an original that is only read after rendering and
 * a working copy that gets drawn, plus an optional drop shadow cut from the original's shape.
 * Fading recomputes the working copy's alpha from the original each time, so repeated fades lose
 * nothing and a text faded to 0 can come back. CreateDropShadow comes before any use of the
 * shadow, and SetAlpha then fades text and shadow together. When rendering fails both surfaces are
 * empty, and the methods answer with null, 0 or false.
 */
#include "graphics/TextSurface.h"

#include <algorithm>

#include "core/AppServices.h"
#include "graphics/Canvas.h"
#include "graphics/Font.h"

namespace {

// Locks only when SDL requires it; unlocks on scope exit.
class SurfaceLock {
public:
    // Accepts null and then does nothing. _locked records that this object really took a lock, so
    // the destructor never releases one it does not hold; copying is forbidden because two copies
    // would unlock twice.
    explicit SurfaceLock(SDL_Surface* s) : _s(s), _locked(s && SDL_MUSTLOCK(s) && SDL_LockSurface(s) == 0) {}
    ~SurfaceLock() {
        if (_locked) {
            SDL_UnlockSurface(_s);
        }
    }
    SurfaceLock(const SurfaceLock&) = delete;
    SurfaceLock& operator=(const SurfaceLock&) = delete;

private:
    SDL_Surface* _s;
    bool _locked;
};

// The pitch counts bytes and may exceed w * 4, so the row is found through a byte pointer before
// the cast. Only for 32-bit surfaces.
inline Uint32* Row(SDL_Surface* s, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
}

inline Uint32 AlphaOf(const SDL_PixelFormat* f, Uint32 pixel) { return (pixel & f->Amask) >> f->Ashift; }

// The mask keeps the shifted alpha inside its own channel, so the colour bits cannot be disturbed.
inline Uint32 WithAlpha(const SDL_PixelFormat* f, Uint32 pixel, Uint32 alpha) {
    return (pixel & ~f->Amask) | ((alpha << f->Ashift) & f->Amask);
}

bool Is32WithAlpha(const SDL_Surface* s) { return s && s->format->BytesPerPixel == 4 && s->format->Amask != 0; }

} // namespace

// Empty text returns before anything is rendered and leaves the object without surfaces.
TextSurface::TextSurface(const std::u16string& text, Font* font, Color& color, int alpha, int spacing)
    : Debug(u"Text Surface") {
    if (text.empty()) {
        DebugVar2(0, u"TextSurface called with empty wstring.");
        return;
    }
    if (font) {
        _textSurfaceOrig.reset(font->RenderBlended(text, color, spacing));
        _textSurface.reset(font->RenderBlended(text, color, spacing));
    } else {
        // Sets the error text so that the message logged below gives this cause.
        SDL_SetError("No font given");
    }
    // Both renders must succeed, since SetAlpha reads one and writes the other; if only one did,
    // it is dropped below.
    if (_textSurfaceOrig && _textSurface) {
        _srcRect.Set(0, 0, static_cast<short>(_textSurface->w), static_cast<short>(_textSurface->h));
        _dstRect.Set(0, 0, static_cast<short>(_textSurface->w), static_cast<short>(_textSurface->h));
        if (alpha < 255) {
            SetAlpha(alpha);
        }
        return;
    }
    DebugVar2(-1, u"_textSurfaceOrig or _textSurface is NULL, GetError returns: %S", SDL_GetError());
    DebugFlush();
    _textSurfaceOrig.reset();
    _textSurface.reset();
}

TextSurface::~TextSurface() = default;

SDL_Surface* TextSurface::GetSurface() { return _textSurface.get(); }
Rectangle& TextSurface::SrcRect() { return _srcRect; }
Rectangle& TextSurface::DstRect() { return _dstRect; }
int TextSurface::GetW() { return _textSurface ? _textSurface->w : 0; }
int TextSurface::GetH() { return _textSurface ? _textSurface->h : 0; }

bool TextSurface::Blit(Canvas* canvas, int x, int y) {
    if (!canvas || !_textSurface) {
        return false;
    }
    // Moving a copy leaves _dstRect as it was, so the offsets of repeated calls do not add up.
    Rectangle dst(_dstRect);
    dst.Offset(x, y);
    return canvas->Blit(dst, _textSurface.get(), _srcRect);
}

// Sets the overall opacity from 0 to 255, scaling each pixel's rendered alpha instead of replacing
// it, which keeps the smoothed glyph edges. An unchanged value returns at once, without touching a
// pixel.
void TextSurface::SetAlpha(int alpha) {
    if (alpha == _alpha) {
        return;
    }
    if (_dropShadow && Is32WithAlpha(_dropShadow.get())) {
        SDL_Surface* s = _dropShadow.get();
        SDL_Surface* shape = _textSurfaceOrig.get();
        // The shadow's pixels are told by the rendered shape: a white shadow faded to 0 would
        // otherwise look like the transparent value and never come back.
        const bool byShape = Is32WithAlpha(shape) && shape->w == s->w && shape->h == s->h;
        SurfaceLock lockShape(byShape ? shape : nullptr);
        SurfaceLock lock(s);
        // The shadow keeps its own strength as the upper limit: alpha 128 with a shadow alpha of
        // 100 gives 12800 / 255 = 50.
        const Uint32 a = static_cast<Uint32>(alpha * _shadowAlpha / 255);
        for (int y = 0; y < s->h; ++y) {
            Uint32* row = Row(s, y);
            const Uint32* from = byShape ? Row(shape, y) : nullptr;
            for (int x = 0; x < s->w; ++x) {
                const bool ink = byShape ? AlphaOf(shape->format, from[x]) != 0 : row[x] != _shadowKey;
                if (ink) {
                    row[x] = WithAlpha(s->format, row[x], a);
                }
            }
        }
    }
    if (Is32WithAlpha(_textSurfaceOrig.get()) && Is32WithAlpha(_textSurface.get())) {
        SDL_Surface* src = _textSurfaceOrig.get();
        SDL_Surface* dst = _textSurface.get();
        SurfaceLock lockSrc(src);
        SurfaceLock lockDst(dst);
        const int h = std::min(src->h, dst->h);
        const int w = std::min(src->w, dst->w);
        for (int y = 0; y < h; ++y) {
            const Uint32* from = Row(src, y);
            Uint32* to = Row(dst, y);
            for (int x = 0; x < w; ++x) {
                const Uint32 rendered = AlphaOf(src->format, from[x]);
                // Pixels outside the glyphs are skipped and stay as rendered. A glyph edge
                // rendered at 200 and faded to 128 becomes 25600 / 255 = 100.
                if (rendered > 0) {
                    to[x] = WithAlpha(dst->format, from[x], static_cast<Uint32>(alpha) * rendered / 255);
                }
            }
        }
    }
    _alpha = alpha;
}

Color TextSurface::GetColorKey() {
    Color c;
    if (_textSurfaceOrig) {
        Uint8 r = 0, g = 0, b = 0;
        SDL_GetRGB(_textSurfaceOrig->format->colorkey, _textSurfaceOrig->format, &r, &g, &b);
        c = Color(r, g, b, 255);
    }
    return c;
}

// The object owns the returned surface; it lasts until the next call or the object's end. Null
// means no text, shadows switched off or no surface.
SDL_Surface* TextSurface::CreateDropShadow(Color& color, int alpha) {
    if (!_textSurfaceOrig) {
        return nullptr;
    }
    // The old shadow goes first, so after a call with shadows switched off GetDropShadow answers
    // null and not an outdated picture.
    _dropShadow.reset();
    if (!AppServices::DropShadowsOn()) {
        return nullptr;
    }
    _shadowAlpha = alpha;
    // This changes the caller's colour object, not a copy.
    color.SetA(static_cast<unsigned char>(alpha));
    SDL_Surface* src = _textSurfaceOrig.get();
    const SDL_PixelFormat* f = src->format;
    SDL_Surface* shadow = SDL_CreateRGBSurface(SDL_SWSURFACE, src->w, src->h, f->BitsPerPixel, f->Rmask,
                                               f->Gmask, f->Bmask, f->Amask);
    if (!shadow) {
        DebugVar2(-1, u"Could not create the text drop shadow: %S", SDL_GetError());
        return nullptr;
    }
    // White with alpha 0 marks the empty pixels, 0x00FFFFFF when alpha is the top byte. A white
    // ink of alpha 0 has the same value, which is why SetAlpha prefers to look at the shape.
    _shadowKey = SDL_MapRGBA(shadow->format, 255, 255, 255, 0);
    const Uint32 ink = SDL_MapRGBA(shadow->format, color.GetR(), color.GetG(), color.GetB(),
                                   static_cast<Uint8>(alpha));
    if (Is32WithAlpha(src) && shadow->format->BytesPerPixel == 4) {
        SurfaceLock lockSrc(src);
        SurfaceLock lockDst(shadow);
        for (int y = 0; y < src->h; ++y) {
            const Uint32* from = Row(src, y);
            Uint32* to = Row(shadow, y);
            for (int x = 0; x < src->w; ++x) {
                // Any visible pixel gets the full ink, so an edge of alpha 10 casts the same
                // shadow as a solid 255.
                to[x] = AlphaOf(f, from[x]) != 0 ? ink : _shadowKey;
            }
        }
    }
    SDL_SetColorKey(shadow, SDL_SRCCOLORKEY, _shadowKey);
    _dropShadow.reset(shadow);
    return shadow;
}

SDL_Surface* TextSurface::GetDropShadow() { return _dropShadow.get(); }
// The strength last given to CreateDropShadow with shadows switched on, not the value SetAlpha has
// scaled it to.
int TextSurface::GetDropShadowAlpha() { return _shadowAlpha; }
