#pragma once
// Draws the characters of the subset into a picture: shapes with solid and bitmap fills
// (even-odd, sampled at pixel centres, no anti-aliasing, bitmaps by nearest pixel) and
// composes with straight alpha. The picture is bottom-up, 0xAARRGGBB per pixel.
#include <cstdint>
#include <vector>

#include "platform/swf/SwfTypes.h"

namespace swf {

class Movie;

class Renderer {
public:
    Renderer(std::vector<uint32_t>& pixels, int width, int height);

    void Clear(uint32_t argb);
    // toPixels maps the shape's twips to window pixels.
    void DrawShape(const Shape& shape, const Movie& movie, const Matrix& toPixels, const ColorTransform& cx);
    // Composes a source pixel (straight alpha) over (x, y), y counted from the top.
    void Blend(int x, int y, uint32_t argb);
    // Fills the rectangle (window pixels, clipped) with a colour, composed.
    void FillRect(int x0, int y0, int x1, int y1, uint32_t argb);

    int Width() const { return _width; }
    int Height() const { return _height; }
    uint32_t* Row(int y) { return _pixels.data() + static_cast<size_t>(_height - 1 - y) * _width; }

private:
    void FillStyleSpans(const Shape& shape, int fill, const Movie& movie, const Matrix& toPixels,
                        const ColorTransform& cx);

    std::vector<uint32_t>& _pixels;
    int _width;
    int _height;
};

// Straight-alpha "over".
uint32_t BlendOver(uint32_t dst, uint32_t src);

} // namespace swf
