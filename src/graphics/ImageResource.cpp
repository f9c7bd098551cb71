/*
 * Cuts one picture into a grid of equal frames and hands out single frames of it. Each constructor
 * fills the picture through Canvas and ends in InitResource, which works out the frame size and,
 * when pre-cutting is on, gives every cell its own canvas in _frames. SetFrame, also reached
 * through NextFrame and PrevFrame, then either points the target at such a canvas or copies the
 * cell's pixels into it. Cells are numbered row by row, as row * _columns + column. A grid that
 * cannot be used fails IsUsable, which most drawing paths test first.
 */
#include "graphics/ImageResource.h"
#include "graphics/SurfaceBlit.h"

#include <new>

#include "core/AppServices.h"
#include "core/ConfigFileGame.h"
#include "graphics/Image.h"

ImageResource::ImageResource(const std::u16string& path, int columns, int rows, SDL_PixelFormat* format,
                             bool transparent, bool rle)
    : Canvas(path, format), _pixelFormat(format) {
    SetName(Fmt::Format(u"%s-%s-%d-%d", u"ImageResource", path, columns, rows));
    // A per-pixel picture carries its own alpha, so the flag stays false even when the caller asks
    // for transparency.
    _transparent = transparent && !IsPerPixelFormat();
    if (rle) {
        _useRLE = true;
        if (_surface) SetRLE(true, nullptr);
    }
    _allowImageDelete = false;
    _preCutAllowed = PreCutSetting();
    // Comes last because it may cut the frames at once, and cutting reads the RLE state and
    // _preCutAllowed set above.
    InitResource(columns, rows);
}

ImageResource::ImageResource(int columns, int rows, int frameW, int frameH, SDL_PixelFormat* format,
                             bool preCutAllowed)
    : Canvas(BlankSide(columns, frameW), BlankSide(rows, frameH), format),
      _pixelFormat(format) {
    SetName(Fmt::Format(u"%s-%d-%d", u"ImageResource-Blank", columns, rows));
    _transparent = !IsPerPixelFormat();
    _preCutAllowed = PreCutSetting() && preCutAllowed;
    InitResource(columns, rows);
}

ImageResource::ImageResource(ImageResource& other)
    : Canvas(other.GetW(), other.GetH(), nullptr), _pixelFormat(nullptr) {
    SetName(Fmt::Format(u"%s-%d-%d", u"ImageResource-Copied", other._columns, other._rows));
    _transparent = other._transparent;
    // The pixels must be in place before InitResource, which may cut the frames from them.
    if (_surface && other.GetSurface()) Blit(other, 0, 0);
    // Reads the setting afresh instead of taking over other's _preCutAllowed, so a copy of a blank
    // grid that refused pre-cutting can still be pre-cut.
    _preCutAllowed = PreCutSetting();
    InitResource(other._columns, other._rows);
}

ImageResource::~ImageResource() {
    _frames.clear();
}

bool ImageResource::PreCutSetting() {
    AppServices* app = AppServices::Get();
    return app && app->GetGameConfig() && app->GetGameConfig()->_useNewSetFrame != 0;
}

// The casts match the 16-bit fields of SDL_Rect. With frames of 32 x 48, column 3 and row 1 give x
// 96 and y 48.
SDL_Rect ImageResource::FrameRect(int column, int row) const {
    SDL_Rect r;
    r.x = static_cast<Sint16>(column * _frameW);
    r.y = static_cast<Sint16>(row * _frameH);
    r.w = static_cast<Uint16>(_frameW);
    r.h = static_cast<Uint16>(_frameH);
    return r;
}

// Negative arguments count as 0, so -3 frames of 32 pixels give side 0, not a negative one.
int ImageResource::BlankSide(int frames, int frameSide) {
    const long long side = static_cast<long long>(std::max(frames, 0)) * std::max(frameSide, 0);
    // Larger than any picture: no surface at all rather than a wrapped size.
    return side <= kMaxImageSide ? static_cast<int>(side) : -1;
}

// Divides by both arguments, so they must be at least 1; InitResource checks that first. A picture
// 100 pixels wide with 101 columns gives 100 / 101 = 0 and is refused. Without a surface only the
// frame count is tested.
bool ImageResource::GridFits(int columns, int rows) {
    const long long frames = static_cast<long long>(columns) * rows;
    const char16_t* why = nullptr;
    if (frames > kMaxFrames)
        why = u"more than 65536 frames";
    else if (_surface && (GetW() / columns < 1 || GetH() / rows < 1))
        why = u"frames smaller than one pixel";
    if (!why) return true;
    DebugSet(__FILE__, __LINE__);
    DebugVar2(-1, u"Frame grid %d x %d refused for %s (%d x %d pixels): %s", columns, rows, GetName(), GetW(), GetH(),
              why);
    return false;
}

// May run again to change the grid. It frees the old pre-cut canvases, so pointers obtained
// through GetThisFrame or recorded by SetFrame are no longer valid afterwards.
void ImageResource::InitResource(int columns, int rows) {
    _frames.clear();
    _columns = columns;
    _rows = rows;
    _numFrames = 0;
    _frameW = _frameH = 0;
    _frameDstRect = SDL_Rect{};
    _preCut = false;
    if (columns < 1 || rows < 1) return; // no usable frames
    if (!GridFits(columns, rows)) {
        _columns = _rows = 0; // no usable frames either
        return;
    }
    _numFrames = columns * rows; // at most kMaxFrames
    // Integer division: 100 pixels in 3 columns give frames of 33, and the last pixel column
    // belongs to no frame.
    _frameW = GetW() / columns;
    _frameH = GetH() / rows;
    SetSize(Fmt::Format(u"%d, %d", _frameW, _frameH));
    _frameDstRect.w = static_cast<Uint16>(_frameW);
    _frameDstRect.h = static_cast<Uint16>(_frameH);
    _preCut = _preCutAllowed && _numFrames > 1;
    // Without a surface _preCut can stay true while _frames is empty, which is why the other
    // methods test both.
    if (!_preCut || !_surface) return;
    try {
        _frames.resize(static_cast<size_t>(_numFrames));
        // There are at least two frames here, so GetNewFrame cannot return this and _frames never
        // comes to own the resource itself. An entry is null when its surface could not be made.
        for (int c = 0; c < columns; ++c)
            for (int r = 0; r < rows; ++r)
                _frames[static_cast<size_t>(r * columns + c)].reset(GetNewFrame(c, r, 1, false, false, 255));
    } catch (const std::bad_alloc&) {
        // Each image then copies its own frame, as without pre-cut frames.
        _frames.clear();
        _frames.shrink_to_fit();
        _preCut = false;
        DebugSet(__FILE__, __LINE__);
        DebugVar2(-1, u"Out of memory cutting %d frames of %s: frames are copied when shown", _numFrames, GetName());
    }
}

// Reads _surface unchecked, so the caller must have tested IsUsable.
Canvas* ImageResource::NewFrameCanvas() {
    SDL_PixelFormat* f = _surface->format;
    Canvas* canvas;
    if (IsPerPixelFormat()) {
        canvas = new Canvas(SDL_CreateRGBSurface(SDL_SWSURFACE, _frameW, _frameH, f->BitsPerPixel, f->Rmask, f->Gmask,
                                                 f->Bmask, f->Amask));
        canvas->SetName(u"miniCanvas");
    } else {
        // Compatible with the picture, so that frames copy row by row.
        canvas = CreateRGBCompatible(SDL_SWSURFACE, _frameW, _frameH, f).release();
    }
    // Copied pixels of a palette picture are colour indexes, so the frame needs the same colours
    // at the same places.
    if (canvas->GetSurface() && f->palette && canvas->GetSurface()->format->palette)
        SDL_SetColors(canvas->GetSurface(), f->palette->colors, 0, f->palette->ncolors);
    return canvas;
}

Canvas* ImageResource::GetNewFrame(int column, int row, int mode, bool mirrorH, bool mirrorV, int perPixelAlpha) {
    if (!IsUsable()) return nullptr;
    // The only frame is the picture itself; mode, mirrors and alpha are ignored then, and the
    // caller must not delete the result.
    if (_numFrames == 1 && !IsPerPixelFormat()) return this;
    Canvas* canvas = NewFrameCanvas();
    if (!canvas->GetSurface()) {
        delete canvas;
        return nullptr;
    }
    if (HasRLE()) {
        Color key = GetColorKey();
        canvas->SetColorKey(key, true);
    }
    // Corrects local copies only; the caller's numbers stay as they were, unlike in SetFrame.
    ValidateFrame(column, row);
    SDL_Rect rect = FrameRect(column, row);
    switch (mode) {
    case 1:
        Canvas::CopyFrameInto(&rect, canvas, 0, 0);
        break;
    case 2:
        canvas->SetPerPixelAlpha(perPixelAlpha);
        CopyFrame(&rect, canvas, mirrorH, mirrorV);
        break;
    default:
        // usePreCut is false so that the pixels are really copied; otherwise the new canvas would
        // merely refer to a pre-cut frame.
        SetFrame(canvas, column, row, false, false, false);
        break;
    }
    return canvas;
}

// Each axis is corrected alone: in a 4 x 2 grid (5, 1) becomes (0, 1). An empty grid has no valid
// 0 to fall back to, so callers rule that out first.
void ImageResource::ValidateFrame(int& column, int& row) {
    if (column < 0 || column >= _columns) {
        DebugVar2(0, u"ImageResource::SetFrame Column Out of Range %d", column);
        DebugVar2(0, u"ImageResource::SetFrame MaxColumns");
        column = 0;
    }
    if (row < 0 || row >= _rows) {
        DebugVar2(0, u"ImageResource::SetFrame Row Out of Range %d", row);
        DebugVar2(0, u"ImageResource::SetFrame MaxRows %d", _rows);
        row = 0;
    }
}

bool ImageResource::SetFrame(Canvas* target, int& column, int& row, bool mirrorH, bool mirrorV, bool usePreCut) {
    // False tells the caller that the target was not touched; for a plain one-frame grid the
    // picture itself serves as the frame.
    if (!IsUsable() || !target || (_numFrames == 1 && !mirrorH && !mirrorV && !IsPerPixelFormat())) {
        column = row = 0;
        return false;
    }
    ValidateFrame(column, row);
    // Pre-cut frames are stored unmirrored and this branch ignores the mirrors, so a mirrored
    // frame takes usePreCut false.
    if (_preCut && usePreCut && !_frames.empty()) {
        target->SetSelectedFrame(_frames[static_cast<size_t>(row * _columns + column)].get());
        return true;
    }
    if (target == this) return false; // a frame cannot be copied onto its own picture
    _frameSrcRect = FrameRect(column, row);
    if (IsPerPixelFormat() || mirrorH || mirrorV) {
        CopyFrame(&_frameSrcRect, target, mirrorH, mirrorV);
    } else if (target->GetSurface()) {
        // Keyed pixels of the new frame must not let the previous frame show through.
        if (HasColorKey()) {
            Uint8 r, g, b;
            // The key is a pixel value in the picture's format, so it is turned into a colour that
            // a target of another format can use.
            SDL_GetRGB(_surface->format->colorkey, _surface->format, &r, &g, &b);
            target->Clear(Color(r, g, b, 255));
        }
        // An SDL blit may write the clipped area back into its destination rectangle; the copy
        // keeps _frameDstRect intact.
        SDL_Rect dst = _frameDstRect;
        SurfaceBlit(_surface, &_frameSrcRect, target->GetSurface(), &dst);
    }
    return true;
}

// Runs along the row, then down, then back to the start: in a 4 x 2 grid (3, 0) leads to (0, 1),
// and (3, 1) to (0, 0).
bool ImageResource::NextFrame(Canvas* target, int& column, int& row) {
    if (_numFrames <= 1) return false;
    if (++column >= _columns) {
        column = 0;
        if (++row >= _rows) row = 0;
    }
    return SetFrame(target, column, row, false, false);
}

// The reverse of NextFrame: in a 4 x 2 grid (0, 0) leads to (3, 1).
bool ImageResource::PrevFrame(Canvas* target, int& column, int& row) {
    if (_numFrames <= 1) return false;
    if (--column < 0) {
        column = _columns - 1;
        if (--row < 0) row = _rows - 1;
    }
    return SetFrame(target, column, row, false, false);
}

bool ImageResource::CopyFrameInto(Canvas* target, int& column, int& row) {
    if (!IsUsable() || !target) return false;
    ValidateFrame(column, row);
    SDL_Rect rect = FrameRect(column, row);
    return Canvas::CopyFrameInto(&rect, target, 0, 0);
}

Canvas* ImageResource::GetThisFrame(int& column, int& row) {
    if (!_preCut || _frames.empty()) return nullptr;
    ValidateFrame(column, row);
    return _frames[static_cast<size_t>(row * _columns + column)].get();
}

void ImageResource::CopyIntoGrid(int column, int row, Image* image, int x, int y) {
    if (!image || !image->GetCanvas() || !IsUsable()) return;
    if (column < 0 || column >= _columns || row < 0 || row >= _rows) return;
    // The image must fit inside one cell, or it would spill into the neighbours: at x 10 in a
    // 32-pixel frame, 22 pixels fit and 23 are refused.
    if (x < 0 || y < 0 || x + image->GetW() > _frameW || y + image->GetH() > _frameH) return;
    // With pre-cut frames only the frame's own canvas is drawn on; the whole picture keeps its old
    // pixels.
    if (_preCut && !_frames.empty()) {
        Canvas* frame = _frames[static_cast<size_t>(row * _columns + column)].get();
        if (frame) image->Blit(frame, x, y);
        return;
    }
    image->Blit(this, x + column * _frameW, y + row * _frameH);
}

void ImageResource::BlitInto(Image* image, int x, int y) {
    if (!image || !image->GetCanvas() || !_surface) return;
    // The width test only logs; the drawing still goes ahead. It goes to the whole picture and
    // leaves pre-cut frames as they are.
    if (x + image->GetW() > GetW()) DebugVar2(0, u"BlitInto Failed Width Too big %d > %d", x + image->GetW(), GetW());
    image->Blit(this, x, y);
}

// Reaches the pre-cut canvases only; the picture itself is unchanged, and without pre-cut frames
// nothing happens.
void ImageResource::SetAllTransparency(bool on, bool rle) {
    for (auto& frame : _frames)
        if (frame) frame->UseTransparency(on, rle);
}

void ImageResource::SetAllTransparency(Color& c, bool rle) {
    for (auto& frame : _frames)
        if (frame) frame->UseTransparency(c, rle);
}
