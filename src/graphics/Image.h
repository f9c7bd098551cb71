#pragma once
// A lightweight view of one frame of an ImageResource (or of a plain canvas): it selects the
// frame, can mirror it, fade it and key out its background. Many images may share one resource.
#include <string>

#include "core/Debug.h"
#include "core/Rectangle.h"
#include "graphics/Canvas.h"

class ImageResource;

class Image : public Debug {
public:
    // Owns a new one-frame resource of the file.
    Image(const std::u16string& path, SDL_PixelFormat* format);
    // The resource named key in the image index, frame (0, 0).
    Image(const std::u16string& key, bool allowDelete);
    Image(ImageResource* resource, int column, int row, bool allowDelete, bool noPreCut);
    // The same resource at the same frame.
    explicit Image(Image* other);
    // An image over a plain canvas (not owned unless ForceCanvasDelete is called).
    explicit Image(Canvas* canvas);
    Image(Canvas* canvas, const Rectangle& rect);
    ~Image() override;
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    virtual void Init(ImageResource* resource, int column, int row);

    bool SetFrame(int column, int row);
    bool NextFrame();
    bool PrevFrame();
    bool ResetFrame();
    bool IsCurrentFrame(int column, int row) const { return column == _column && row == _row; }
    int GetFrame() const { return _column; }
    int GetRow() const { return _row; }
    int GetNumFrames() const;
    int GetNumRows() const;
    void MirrorHorizontal(bool on);
    void MirrorVertical(bool on);
    bool IsMirroredH() const { return _mirrorH; }
    bool IsMirroredV() const { return _mirrorV; }
    void SetAlpha(int alpha);
    int GetAlpha() const { return _alpha; }
    void UseTransparency(bool on, bool rle);
    void UseTransparency(Color& c, bool rle);
    bool GetUseRLE() const { return _useRLE; }

    void Blit(Canvas* canvas, int x, int y);
    void RawBlit(Canvas* canvas, int x, int y);
    void Blit(SDL_Surface* surface, int x, int y);
    void BlitInto(Image* source, int x, int y);

    Canvas* GetCanvas() const { return _canvas; }
    void SetCanvas(Canvas* canvas);
    Rectangle& SrcRect() { return _srcRect; }
    int GetW() const { return _srcRect.width; }
    int GetH() const { return _srcRect.height; }
    int GetSurfaceW() const { return _canvas ? _canvas->GetW() : 0; }
    int GetSurfaceH() const { return _canvas ? _canvas->GetH() : 0; }
    int GetFrameW() const;
    int GetFrameH() const;
    // Re-grids the resource and selects frame (0, 0).
    void SetFrames(int columns, int rows);
    ImageResource* GetImageResource() const { return _imageResource; }
    void MarkAsCastMemberCopy() { _castMemberCopy = true; }
    bool IsCastMemberCopy() const { return _castMemberCopy; }
    void ForceCanvasDelete() { _ownCanvas = true; }
    bool UsesPreCut() const { return _usePreCut; }
    bool HasTempCanvas() const { return _tempCanvas; }
    void FinalizeCanvas();

private:
    void ReleaseCanvas();
    bool OwnsCanvas() const;
    // A one-frame grid shows its picture itself; a mirror needs a canvas of the image's own.
    void PrepareSingleFrameCanvas();
    void Select(int column, int row);

    Canvas* _canvas = nullptr;
    Rectangle _srcRect;
    Rectangle _dstRect;
    ImageResource* _imageResource = nullptr;
    int _column = 0;
    int _row = 0;
    int _alpha = 255;
    bool _useRLE = false;
    bool _castMemberCopy = false;
    bool _mirrorH = false;
    bool _mirrorV = false;
    bool _usePreCut = false;
    bool _tempCanvas = false;
    bool _ownCanvas = false;
    bool _noPreCut = false;
};
