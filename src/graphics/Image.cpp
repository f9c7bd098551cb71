/*
 * Shows one cell of an ImageResource grid, or a plain canvas, and draws it onto other surfaces.
 * _canvas is what gets drawn: the resource itself, one of its shared pre-cut frames, a frame of
 * this image's own, or a temporary one holding mirroring or alpha. Init chooses it at the start,
 * and changes of frame, mirroring or per-pixel alpha go through SetFrame, which refreshes it.
 * _ownCanvas and _tempCanvas record whether this image must delete it, so they have to change
 * together with the pointer.
 */
#include "graphics/Image.h"
#include "graphics/SurfaceBlit.h"

#include <cstdint>

#include "graphics/ImageResource.h"
#include "graphics/ImageResources.h"

Image::Image(const std::u16string& path, SDL_PixelFormat* format) : Debug(u"Image-1-" + path) {
    auto* resource = new ImageResource(path, 1, 1, format, true, false);
    // The resource belongs to this image alone, so the destructor is allowed to delete it.
    resource->AllowImageDelete(true);
    // A picture that did not load leaves the image without canvas or resource; the drawing methods
    // then do nothing.
    if (!resource->GetSurface()) {
        delete resource;
        DebugSet(__FILE__, __LINE__);
        DebugVar2(-1, u"Image Init Failed - %s", path);
        return;
    }
    Init(resource, 0, 0);
}

Image::Image(const std::u16string& key, bool allowDelete) : Debug(u"Image-IR-" + key) {
    ImageResource* resource = ImageResources::Get(key);
    if (!resource) return;
    SetName(u"Image-IR-" + resource->GetFullName());
    if (allowDelete) resource->AllowImageDelete(true);
    Init(resource, 0, 0);
}

Image::Image(ImageResource* resource, int column, int row, bool allowDelete, bool noPreCut)
    : Debug(u"Image-IR-" + (resource ? resource->GetFullName() : std::u16string())), _noPreCut(noPreCut) {
    if (!resource) return;
    // The mark sits on the resource and not on this image: whichever image over it is destroyed
    // first deletes it, unless that image is a cast member copy.
    if (allowDelete) resource->AllowImageDelete(true);
    Init(resource, column, row);
}

Image::Image(Image* other)
    : Debug(u"Image-Copy-" + (other && other->_imageResource ? other->_imageResource->GetFullName() : std::u16string())) {
    if (!other) return;
    _noPreCut = other->_noPreCut;
    if (other->_imageResource) {
        // The copy takes its own frame from the same resource, at the same cell. Mirroring and
        // alpha are not carried over, because Init resets them.
        Init(other->_imageResource, other->_column, other->_row);
        return;
    }
    // Without a resource the canvas is shared and not copied, so it must outlive this image.
    _canvas = other->_canvas;
    Init(nullptr, other->_column, other->_row);
    // Has to follow Init, which sets the rectangle to the whole surface.
    _srcRect = other->_srcRect;
}

Image::Image(Canvas* canvas) : Debug(u"Image-Canvas") {
    _canvas = canvas;
    Init(nullptr, 0, 0);
}

Image::Image(Canvas* canvas, const Rectangle& rect) : Debug(u"Image-Canvas") {
    _canvas = canvas;
    _srcRect = rect;
    // The whole canvas is shown; callers pass areas of their own canvas.
    Init(nullptr, 0, 0);
}

Image::~Image() {
    try {
        // The canvas goes before the resource, because OwnsCanvas compares the two pointers to
        // avoid deleting the resource as a canvas.
        if (OwnsCanvas()) delete _canvas;
    } catch (...) {
        DebugVar2(-1, u"WARNING: Caught Exception trying to delete Canvas %d", reinterpret_cast<uintptr_t>(_canvas));
    }
    _canvas = nullptr;
    try {
        // A cast member copy leaves the resource alone, even when it is marked for deletion.
        if (_imageResource && !_castMemberCopy && _imageResource->GetAllowImageDelete()) delete _imageResource;
    } catch (...) {
        DebugVar2(-1, u"WARNING: Caught Exception trying to delete ImageResource %d",
                  reinterpret_cast<uintptr_t>(_imageResource));
    }
    _imageResource = nullptr;
}

bool Image::OwnsCanvas() const {
    // An ImageResource is itself a canvas and can stand in _canvas, so the last test keeps it out
    // of canvas deletion.
    return _canvas && (_ownCanvas || _tempCanvas) && _canvas != _imageResource;
}

void Image::ReleaseCanvas() {
    if (OwnsCanvas()) delete _canvas;
    _canvas = nullptr;
    _ownCanvas = false;
    _tempCanvas = false;
}

// Binds the image to a cell and resets its display state. With a null resource the canvas set by
// the caller stays and only the state is reset.
void Image::Init(ImageResource* resource, int column, int row) {
    if (resource) {
        ReleaseCanvas();
        _imageResource = resource;
        _usePreCut = resource->IsPreCut() && !_noPreCut;
        if (resource->IsUsable()) resource->ValidateFrame(column, row);
        if (_usePreCut) {
            _canvas = resource->GetThisFrame(column, row);
        } else {
            _canvas = resource->GetNewFrame(column, row, 0, false, false, 255);
            // GetNewFrame can return the resource itself, which must not be owned as a frame.
            _ownCanvas = _canvas && _canvas != resource;
        }
    }
    _column = column;
    _row = row;
    _mirrorH = _mirrorV = false;
    // Also cleared on a second Init, so a caller that needs the flag to last must restore it, as
    // SetFrames does.
    _castMemberCopy = false;
    _useRLE = false;
    _alpha = 255;
    _srcRect = Rectangle(0, 0, static_cast<short>(GetSurfaceW()), static_cast<short>(GetSurfaceH()));
}

// An unmirrored one-cell image can draw straight from the resource. A mirrored one needs a canvas
// of its own, or SetFrame would write the flipped pixels into the resource; once mirroring is off
// again the copy is dropped.
void Image::PrepareSingleFrameCanvas() {
    ImageResource* res = _imageResource;
    if (!res || _usePreCut || res->IsPerPixelFormat() || res->GetNumFrames() * res->GetNumRows() != 1) return;
    bool mirrored = _mirrorH || _mirrorV;
    if (mirrored && _canvas == res) {
        Canvas* own = res->CreateRGBCompatible(SDL_SWSURFACE, res->GetW(), res->GetH(), res->GetSurface()->format).release();
        // Without a surface for the copy, the resource stays as the canvas.
        if (!own->GetSurface()) {
            delete own;
            return;
        }
        // The new surface starts without a colour key, so the resource's key is carried over.
        if (res->HasColorKey()) {
            Color key = res->GetColorKey();
            own->SetColorKey(key, _useRLE);
        }
        _canvas = own;
        _ownCanvas = true;
    } else if (!mirrored && _canvas != res && _ownCanvas) {
        delete _canvas;
        _canvas = res;
        _ownCanvas = false;
    }
}

// Pre-cut frames are switched by pointer, and this path returns true. Otherwise the cell's pixels
// are copied into _canvas with the current mirroring, and the result is that of the copy.
bool Image::SetFrame(int column, int row) {
    if (!_canvas || !_imageResource) return false;
    bool result = true;
    if (_usePreCut) {
        _imageResource->ValidateFrame(column, row);
        _column = column;
        _row = row;
        // Reads _column and _row, so both must be stored before this call.
        FinalizeCanvas();
    } else {
        PrepareSingleFrameCanvas();
        result = _imageResource->SetFrame(_canvas, column, row, _mirrorH, _mirrorV, false);
        _column = column;
        _row = row;
    }
    return result;
}

// Walks along a row, then down, and wraps at the end: in a grid of 4 columns and 2 rows, column 3
// of row 0 leads to column 0 of row 1, and column 3 of row 1 back to the first cell. A single cell
// returns false.
bool Image::NextFrame() {
    if (!_canvas || !_imageResource || _imageResource->GetNumFrames() * _imageResource->GetNumRows() <= 1) return false;
    int column = _column, row = _row;
    if (++column >= _imageResource->GetNumFrames()) {
        column = 0;
        if (++row >= _imageResource->GetNumRows()) row = 0;
    }
    return SetFrame(column, row);
}

// The reverse walk: in the same 4 by 2 grid the first cell leads back to column 3 of row 1.
bool Image::PrevFrame() {
    if (!_canvas || !_imageResource || _imageResource->GetNumFrames() * _imageResource->GetNumRows() <= 1) return false;
    int column = _column, row = _row;
    if (--column < 0) {
        column = _imageResource->GetNumFrames() - 1;
        if (--row < 0) row = _imageResource->GetNumRows() - 1;
    }
    return SetFrame(column, row);
}

bool Image::ResetFrame() { return SetFrame(_column, _row); }

void Image::FinalizeCanvas() {
    if (!_usePreCut || !_imageResource) return;
    int column = _column, row = _row;
    Canvas* frame = _imageResource->GetThisFrame(column, row);
    // Only a temporary frame is deleted here; otherwise _canvas is the resource's shared frame,
    // which other images may be showing.
    if (_tempCanvas) {
        delete _canvas;
        _canvas = nullptr;
        _tempCanvas = false;
    }
    // Mirroring and per-pixel alpha change the pixels, so they are applied to a private copy and
    // never to the shared frame.
    if (_mirrorH || _mirrorV || (_imageResource->IsPerPixelFormat() && _alpha != 255)) {
        Canvas* temp = _imageResource->GetNewFrame(column, row, 2, _mirrorH, _mirrorV, _alpha);
        if (temp && temp != _imageResource) {
            // The temporary frame keys out what the shared frame keys out.
            if (frame && frame->HasColorKey()) {
                Color key = frame->GetColorKey();
                temp->SetColorKey(key, _useRLE);
            }
            _canvas = temp;
            _tempCanvas = true;
            return;
        }
    }
    // Also reached when no temporary frame could be made; the plain shared frame is shown then.
    _canvas = frame;
}

void Image::MirrorHorizontal(bool on) {
    // An unchanged setting returns early and saves copying the frame again.
    if (on == _mirrorH) return;
    _mirrorH = on;
    ResetFrame();
}

void Image::MirrorVertical(bool on) {
    if (on == _mirrorV) return;
    _mirrorV = on;
    ResetFrame();
}

void Image::SetAlpha(int alpha) {
    // Stored before the tests, since FinalizeCanvas reads it when it builds a temporary frame.
    _alpha = alpha;
    if (!_canvas) return;
    if (_imageResource && _imageResource->IsPerPixelFormat()) {
        // The factor is applied while the frame is copied.
        if (!_usePreCut) _canvas->SetPerPixelAlpha(alpha);
        ResetFrame();
        return;
    }
    // Without per-pixel alpha the surface's overall alpha is enough and no frame has to be copied
    // again.
    _canvas->SetAlpha(alpha);
}

void Image::UseTransparency(bool on, bool rle) {
    _useRLE = rle;
    if (_canvas) _canvas->UseTransparency(on, rle);
    // Each pre-cut frame is a canvas of its own, so the setting must reach all of them or it would
    // be lost at the next frame change.
    if (_usePreCut && _imageResource) _imageResource->SetAllTransparency(on, rle);
}

void Image::UseTransparency(Color& c, bool rle) {
    _useRLE = rle;
    if (_canvas) _canvas->UseTransparency(c, rle);
    if (_usePreCut && _imageResource) _imageResource->SetAllTransparency(c, rle);
}

int Image::GetNumFrames() const { return _imageResource ? _imageResource->GetNumFrames() : 1; }
int Image::GetNumRows() const { return _imageResource ? _imageResource->GetNumRows() : 1; }

int Image::GetFrameW() const {
    if (!_canvas) return 0;
    int columns = _imageResource ? _imageResource->GetNumFrames() : 1;
    // A sheet 400 wide with 4 columns gives 100. The test avoids dividing by zero columns.
    return columns > 0 ? _srcRect.width / columns : 0;
}

int Image::GetFrameH() const {
    if (!_canvas) return 0;
    int rows = _imageResource ? _imageResource->GetNumRows() : 1;
    return rows > 0 ? _srcRect.height / rows : 0;
}

void Image::SetCanvas(Canvas* canvas) {
    // Deletes the old canvas if it was owned and clears both ownership flags, so the new canvas
    // stays the caller's to free.
    ReleaseCanvas();
    _canvas = canvas;
    _srcRect = Rectangle(0, 0, static_cast<short>(GetSurfaceW()), static_cast<short>(GetSurfaceH()));
}

void Image::SetFrames(int columns, int rows) {
    if (!_imageResource) return;
    // Lets go of the canvas first, so no frame of the old grid is held while InitResource builds
    // the new one.
    ReleaseCanvas();
    _imageResource->InitResource(columns, rows);
    // Re-gridding changes no ownership: a sprite's copy must still leave the resource alone.
    const bool copy = _castMemberCopy;
    Init(_imageResource, 0, 0);
    _castMemberCopy = copy;
}

void Image::Blit(Canvas* canvas, int x, int y) {
    if (_canvas && canvas) canvas->Blit(*_canvas, x, y);
}

void Image::RawBlit(Canvas* canvas, int x, int y) {
    if (!_canvas || !canvas) return;
    Rectangle dst(static_cast<short>(x), static_cast<short>(y), _srcRect.width, _srcRect.height);
    // Canvas::RawBlit takes its rectangles by non-const reference, so a copy keeps _srcRect from
    // being changed.
    Rectangle src(_srcRect);
    canvas->RawBlit(dst, *_canvas, src);
}

void Image::Blit(SDL_Surface* surface, int x, int y) {
    if (!_canvas || !_canvas->GetSurface() || !surface) return;
    // SDL's sizes are unsigned 16-bit, so a width of -1 would turn into 65535; negative sizes
    // become 0 instead.
    SDL_Rect src = {_srcRect.x, _srcRect.y, static_cast<Uint16>(std::max<int>(_srcRect.width, 0)),
                    static_cast<Uint16>(std::max<int>(_srcRect.height, 0))};
    SDL_Rect dst = {static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
    SurfaceBlit(_canvas->GetSurface(), &src, surface, &dst);
}

// Draws the other way round from Blit: the source image goes onto this image's canvas.
void Image::BlitInto(Image* source, int x, int y) {
    if (_canvas && source && source->_canvas) _canvas->Blit(*source->_canvas, x, y);
}
