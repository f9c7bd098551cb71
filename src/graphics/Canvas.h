#pragma once
// The one wrapper of an SDL surface: pixel access by colour, a remembered colour key, alpha,
// clipping, fills, letterbox-aware blits, raw 32-bit copies, drop shadows, zoom, run-length
// switches and the canvas's own dirty rectangles. Also the image loaders and the pixel formats
// new surfaces are made in.
#include <SDL/SDL.h>

#include <cstdint>
#include <list>
#include <memory>
#include <string>

#include "core/Color.h"
#include "core/Debug.h"
#include "core/Rectangle.h"

class Canvas : public Debug {
public:
    using DirtyList = std::list<std::unique_ptr<Rectangle>>;

    // The format marker "all bits set": the picture as loaded (with its alpha channel), or for a
    // blank canvas 32 bits with an alpha mask.
    static SDL_PixelFormat* PerPixelFormat() { return reinterpret_cast<SDL_PixelFormat*>(~uintptr_t(0)); }

    // Largest picture the loaders accept (a side and a pixel count); larger ones are refused
    // before any buffer is made for them.
    static constexpr int kMaxImageSide = 16383;
    static constexpr long long kMaxImagePixels = 64LL * 1024 * 1024;
    // Largest scrambled companion read into memory.
    static constexpr long long kMaxImageFileBytes = 256LL * 1024 * 1024;

    Canvas();
    // Takes ownership of the surface (null gives an empty canvas).
    explicit Canvas(SDL_Surface* surface);
    // A loaded image: PerPixelFormat() keeps it as loaded, null converts it to the default format
    // (as loaded when there is none), any other format converts it to that format.
    Canvas(const std::u16string& path, SDL_PixelFormat* format);
    // A blank software surface in the format (null: the default; PerPixelFormat(): 32-bit ARGB).
    Canvas(int w, int h, SDL_PixelFormat* format);
    ~Canvas() override;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    virtual void Init(SDL_Surface* surface);
    virtual void DeleteDropShadow();
    virtual void SetDropShadowSourceSurface(SDL_Surface* surface);
    virtual SDL_Surface* GetSurface();
    virtual SDL_Surface* Get32Surface();
    // Takes ownership of the new surface; the previous one is not freed.
    virtual void SetSurface(SDL_Surface* surface);
    virtual bool Lock();
    virtual bool Unlock();
    virtual Color GetPixel(int x, int y);
    virtual void SetPixel(int x, int y, Color& c);
    virtual Color MatchColor(Color& c);
    virtual int GetW();
    virtual int GetH();
    // True when the canvas kept r (it owns it then); false when the caller must delete it.
    virtual bool AddDirtyRect(Rectangle* r, bool noScreenTest);
    virtual bool AddDirtyRect(short x, short y, short w, short h, bool noScreenTest);
    virtual void ClearDirtyRects();
    virtual void ClearDirtyRect(Rectangle* r, bool deleteIt);
    virtual void UpdateRects();
    virtual bool Flip();
    virtual bool HasColorKey();
    virtual bool SetColorKey(Color& c, bool rle);
    virtual Color GetColorKey();
    virtual void ClearColorKey();
    virtual void SetClipRect(const Rectangle& r);
    virtual void SetClipRect(Rectangle* r);
    virtual Rectangle GetClipRect();
    virtual bool FillRect(const Rectangle& r, const Color& c);
    virtual void DrawRect(const Rectangle& r, const Color& c);
    virtual void Clear(const Color& c);
    virtual bool Blit(SDL_Surface* source, int x, int y);
    virtual bool Blit(Canvas& source, int x, int y);
    virtual bool Blit(const Rectangle& dstRect, SDL_Surface* source, const Rectangle& srcRect);
    virtual bool Blit(Rectangle& dstRect, Canvas& source, Rectangle& srcRect);
    virtual bool RawBlit(Rectangle& dstPos, Canvas& source, Rectangle& srcRect);
    virtual SDL_Surface* CreateDropShadow(Color& c, int alpha);
    virtual SDL_Surface* CreateDropShadow16(Color& c, int alpha);
    virtual SDL_Surface* GetDropShadow();
    virtual int GetDropShadowAlpha();
    virtual void SetAlpha(int alpha);
    virtual bool CopyFrame(SDL_Rect* rect, Canvas* target, bool mirrorH, bool mirrorV);
    virtual DirtyList& GetDirtyRects();
    // A new surface owned by the caller, or null.
    virtual SDL_Surface* SuperZoomSurface(float angle, float zoomX, float zoomY, bool smooth);
    virtual bool HasRLE();
    virtual void SetRLE(bool on, SDL_Surface* surface = nullptr);
    virtual bool CopyFrameNoMirror(SDL_Rect* rect, Canvas* target);

    void SetPerPixelAlpha(int alpha) { _perPixelAlpha = alpha; }
    int GetPerPixelAlpha() const { return _perPixelAlpha; }
    int GetAlpha() const { return _alpha; }
    void TransformPerPixelAlpha(Canvas* target);
    void UseTransparency(bool on, bool rle);
    void UseTransparency(Color& c, bool rle);
    bool CopyFrameInto(SDL_Rect* rect, Canvas* target, int dx, int dy);
    void DumpSurface(SDL_Rect* rect, SDL_Surface* surface);
    void SetUseRLE(bool on) { _useRLE = on; }
    bool GetUseRLE() const { return _useRLE; }
    Canvas* GetSelectedFrame() const { return _selectedFrame; }
    void SetSelectedFrame(Canvas* frame) { _selectedFrame = frame; }

    static bool Lock(SDL_Surface* surface);
    static bool Unlock(SDL_Surface* surface);
    static Color GetPixel(SDL_Surface* surface, int x, int y);
    static void SetPixel(SDL_Surface* surface, int x, int y, Color& c);
    // The surface lock: held while surfaces are made in the screen's format and while the video
    // mode changes.
    static void LockAll();
    static void UnlockAll();
    static void DumpSurfaceInfo(SDL_Surface* surface, const std::u16string& label);

    // Image loading. Every surface returned is owned by the caller.
    static SDL_Surface* LoadImgToSurface(const std::u16string& path);
    static SDL_Surface* LoadImgCompatibleToSurface(const std::u16string& path, SDL_PixelFormat* format);
    static std::unique_ptr<Canvas> LoadImg(const std::u16string& path);
    static std::unique_ptr<Canvas> LoadImgCompatible(const std::u16string& path, SDL_PixelFormat* format);
    static std::unique_ptr<Canvas> CreateRGB(unsigned flags, int w, int h, int bpp, unsigned rMask,
                                             unsigned gMask, unsigned bMask, unsigned aMask);
    std::unique_ptr<Canvas> CreateRGBCompatible(unsigned flags, int w, int h, SDL_PixelFormat* format);
    static std::unique_ptr<Canvas> CreateRGBCompatible(unsigned flags, int w, int h);

    static void SetDefaultPixelFormat(SDL_PixelFormat* format);
    static SDL_PixelFormat* GetDefaultPixelFormat();
    // Null until a default format was first set.
    static SDL_PixelFormat* Get32PixelFormat();

    // Decodes image bytes (plain, not scrambled) with a type hint ("png", "gif"...; empty for
    // none). Refuses pictures that claim a size above the limits. The loaders' decoder.
    static SDL_Surface* DecodeImageBytes(const unsigned char* data, size_t size, const std::string& type,
                                         const std::u16string& pathForLog);

protected:
    // Called with a surface that is already ours; frees the old one when asked.
    void ReplaceSurface(SDL_Surface* surface, bool freeOld);
    void BuildShadow32(SDL_Surface* shape, SDL_Surface* shadow, const Color& c, int alpha, bool keepColour);

    DirtyList _dirtyRects;
    SDL_Surface* _surface = nullptr;
    SDL_Surface* _dropShadowSource = nullptr;
    std::unique_ptr<Canvas> _rotoTemp;
    SDL_Surface* _dropShadow = nullptr;
    int _dropShadowAlpha = 255;
    Uint32 _shadowKey16 = 0;
    int _perPixelAlpha = 255;
    int _alpha = 255;
    bool _useRLE = false;
    Uint32 _colorKey = 0;
    bool _colorKeySet = false;
    bool _hasSurface = false;
    Canvas* _selectedFrame = nullptr;
};
