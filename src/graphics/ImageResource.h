#pragma once
// One picture cut into a grid of equally sized frames (columns x rows). With the "usenewsetframe"
// setting every frame of a multi-frame grid is cut once into its own canvas and images point at
// those; otherwise each image copies its current frame into a canvas of its own.
#include <memory>
#include <string>
#include <vector>

#include "graphics/Canvas.h"

class Image;

class ImageResource : public Canvas {
public:
    // A grid with more frames, or with frames below one pixel, is refused (no usable frames).
    static constexpr int kMaxFrames = 65536;

    // format: Canvas::PerPixelFormat() keeps the picture as loaded (per-pixel alpha), null converts
    // it to the default format.
    ImageResource(const std::u16string& path, int columns, int rows, SDL_PixelFormat* format, bool transparent,
                  bool rle);
    // A blank grid of columns x frameW by rows x frameH pixels.
    ImageResource(int columns, int rows, int frameW, int frameH, SDL_PixelFormat* format, bool preCutAllowed);
    // A copy of the picture in the default format, with the same grid.
    ImageResource(ImageResource& other);
    ~ImageResource() override;

    void InitResource(int columns, int rows);
    // The canvas of one frame, owned by the caller unless it is this resource itself (a one-frame,
    // not per-pixel grid). Mode 0 selects the frame with SetFrame, mode 1 copies it in, mode 2
    // copies it with the mirrors and the per-pixel alpha factor. Null without a usable picture.
    Canvas* GetNewFrame(int column, int row, int mode, bool mirrorH, bool mirrorV, int perPixelAlpha);
    // Puts a frame into target (with pre-cut frames and usePreCut: records it as the target's
    // selected frame). Out-of-range values fall back to 0 with a log line.
    bool SetFrame(Canvas* target, int& column, int& row, bool mirrorH, bool mirrorV, bool usePreCut = true);
    bool NextFrame(Canvas* target, int& column, int& row);
    bool PrevFrame(Canvas* target, int& column, int& row);
    bool CopyFrameInto(Canvas* target, int& column, int& row);
    // The pre-cut frame, or null when frames are not pre-cut.
    Canvas* GetThisFrame(int& column, int& row);
    void CopyIntoGrid(int column, int row, Image* image, int x, int y);
    void BlitInto(Image* image, int x, int y);
    void SetAllTransparency(bool on, bool rle);
    void SetAllTransparency(Color& c, bool rle);
    // Moves out-of-range frame numbers to 0, with the log lines.
    void ValidateFrame(int& column, int& row);

    void AllowImageDelete(bool allow) { _allowImageDelete = allow; }
    bool GetAllowImageDelete() const { return _allowImageDelete; }
    // The number of columns.
    int GetNumFrames() const { return _columns; }
    int GetNumRows() const { return _rows; }
    int GetNumColumns() const { return _columns; }
    bool IsPerPixelFormat() const { return _pixelFormat == Canvas::PerPixelFormat(); }
    bool HasTransparency() const { return _transparent; }
    bool IsPreCut() const { return _preCut; }
    bool IsUsable() const { return _surface && _columns >= 1 && _rows >= 1; }
    int GetMyW() const { return _frameW; }
    int GetMyH() const { return _frameH; }

    // The "usenewsetframe" setting of the application ("game.cfg"), false without one.
    static bool PreCutSetting();

private:
    // columns x rows within the bounds above, else false with a log line.
    bool GridFits(int columns, int rows);
    // frames x frameSide counted without wrapping; -1 (no surface) beyond any picture's side.
    static int BlankSide(int frames, int frameSide);
    Canvas* NewFrameCanvas();
    SDL_Rect FrameRect(int column, int row) const;

    int _numFrames = 0;
    bool _allowImageDelete = false;
    bool _transparent = true;
    bool _preCut = false;
    int _frameW = 0;
    int _frameH = 0;
    SDL_PixelFormat* _pixelFormat = nullptr;
    SDL_Rect _frameDstRect{};
    SDL_Rect _frameSrcRect{};
    std::vector<std::unique_ptr<Canvas>> _frames;
    int _rows = 0;
    int _columns = 0;
    bool _preCutAllowed = false;
};
