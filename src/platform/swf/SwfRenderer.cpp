/*
 * Paints filled shapes, rectangles and single pixels into a 32-bit ARGB picture, without
 * antialiasing: a pixel belongs to a shape when its centre does. DrawShape handles one fill after
 * another, and FillStyleSpans turns the edges bordering that fill into horizontal spans, row by
 * row. Spans take a solid colour or bitmap samples, passed through the colour transform.
 * Translucent results are mixed by BlendOver, so the order of drawing matters.
 */
#include "platform/swf/SwfRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/swf/SwfMovie.h"

namespace swf {

// Colours are not premultiplied by alpha. Over an opaque dst, a channel of 200 at alpha 128 on 100
// gives (200 x 128 + 100 x 127 + 127) / 255 = 150; the added 127 rounds to nearest.
uint32_t BlendOver(uint32_t dst, uint32_t src) {
    const uint32_t sa = src >> 24;
    if (sa == 255)
        return src;
    if (sa == 0)
        return dst;
    const uint32_t da = dst >> 24;
    if (da == 255) {
        const uint32_t inv = 255 - sa;
        uint32_t r = (((src >> 16) & 255) * sa + ((dst >> 16) & 255) * inv + 127) / 255;
        uint32_t g = (((src >> 8) & 255) * sa + ((dst >> 8) & 255) * inv + 127) / 255;
        uint32_t b = ((src & 255) * sa + (dst & 255) * inv + 127) / 255;
        return 0xFF000000u | r << 16 | g << 8 | b;
    }
    // Both partly transparent: out = src + dst x (1 - src alpha), colours weighted by alpha.
    const uint32_t dw = da * (255 - sa); // dst weight x 255
    // Alpha is kept scaled by 255 to avoid rounding twice. Two layers of alpha 128 give 32640 +
    // 16256 = 48896, which becomes 192 below.
    const uint32_t outA255 = sa * 255 + dw;
    if (outA255 == 0)
        return 0;
    // A weighted average whose weights sum to outA255, so the result cannot exceed 255. The
    // largest sum is about 255 x 65025, well inside 32 bits.
    auto channel = [&](int shift) {
        const uint32_t s = (src >> shift) & 255, d = (dst >> shift) & 255;
        return (s * sa * 255 + d * dw + outA255 / 2) / outA255;
    };
    const uint32_t outA = (outA255 + 127) / 255;
    return outA << 24 | channel(16) << 16 | channel(8) << 8 | channel(0);
}

Renderer::Renderer(std::vector<uint32_t>& pixels, int width, int height)
    : _pixels(pixels), _width(width), _height(height) {
    // Resizing keeps pixels the vector already held, so a reused picture shows its old contents
    // until Clear is called.
    _pixels.resize(static_cast<size_t>(width) * height);
}

void Renderer::Clear(uint32_t argb) { std::fill(_pixels.begin(), _pixels.end(), argb); }

void Renderer::Blend(int x, int y, uint32_t argb) {
    if (x < 0 || y < 0 || x >= _width || y >= _height)
        return;
    uint32_t& p = Row(y)[x];
    p = BlendOver(p, argb);
}

// The right and bottom bounds are exclusive, and a reversed or fully outside rectangle paints
// nothing. Columns -2 to 3 paint pixels 0, 1 and 2.
void Renderer::FillRect(int x0, int y0, int x1, int y1, uint32_t argb) {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, _width);
    y1 = std::min(y1, _height);
    for (int y = y0; y < y1; ++y) {
        uint32_t* row = Row(y);
        for (int x = x0; x < x1; ++x)
            row[x] = BlendOver(row[x], argb);
    }
}

// Fills are painted in index order, so a later one covers an earlier one where they overlap.
void Renderer::DrawShape(const Shape& shape, const Movie& movie, const Matrix& toPixels, const ColorTransform& cx) {
    for (int f = 0; f < static_cast<int>(shape.fills.size()); ++f)
        FillStyleSpans(shape, f, movie, toPixels, cx);
}

namespace {

struct PixelEdge {
    double x0, y0, x1, y1; // y0 < y1
};

// First pixel whose centre lies at or right of x (kept far inside the int range).
int CeilCentre(double x) { return static_cast<int>(std::ceil(std::clamp(x, -1e8, 1e8) - 0.5)); }

} // namespace

// A scanline fill by the even-odd rule: edges are mapped to pixels, sorted by their top, and their
// crossings with each row's centre line are paired into spans.
void Renderer::FillStyleSpans(const Shape& shape, int fill, const Movie& movie, const Matrix& toPixels,
                              const ColorTransform& cx) {
    std::vector<PixelEdge> edges;
    double minY = 1e300, maxY = -1e300;
    for (const Edge& e : shape.edges) {
        // An edge with the fill on both sides lies inside it.
        if ((e.fill0 == fill) == (e.fill1 == fill))
            continue;
        double ax, ay, bx, by;
        toPixels.Apply(e.x0, e.y0, ax, ay);
        toPixels.Apply(e.x1, e.y1, bx, by);
        // A horizontal edge adds no crossing and would divide by zero in the interpolation below.
        // Non-finite points would break the sorting and the row range.
        if (!std::isfinite(ax) || !std::isfinite(ay) || !std::isfinite(bx) || !std::isfinite(by) || ay == by)
            continue;
        // Swapping the ends discards the edge's direction, which the even-odd pairing does not
        // need.
        if (ay > by) {
            std::swap(ax, bx);
            std::swap(ay, by);
        }
        edges.push_back({ax, ay, bx, by});
        minY = std::min(minY, ay);
        maxY = std::max(maxY, by);
    }
    if (edges.empty())
        return;
    const FillStyle& style = shape.fills[fill];
    const Bitmap* bitmap = nullptr;
    Matrix toBitmap;
    if (style.kind == FillKind::Bitmap) {
        auto it = movie.bitmaps.find(style.bitmapId);
        if (it == movie.bitmaps.end() || it->second.width < 1 || it->second.height < 1)
            return;
        bitmap = &it->second;
        // The inverse leads from a pixel back to a bitmap position. If there is none, this fill
        // paints nothing.
        if (!(toPixels * style.matrix).Invert(toBitmap))
            return;
    }
    const uint32_t solid = cx.Apply(style.color).Argb();
    const bool plain = cx.IsIdentity();
    // With only a translation left, one picture row reads one bitmap row and columns advance by
    // exactly one, which allows copying in runs.
    const bool unscaled = bitmap && toBitmap.a == 1 && toBitmap.b == 0 && toBitmap.c == 0 && toBitmap.d == 1;

    std::sort(edges.begin(), edges.end(), [](const PixelEdge& a, const PixelEdge& b) { return a.y0 < b.y0; });
    // Rows are chosen by their centres, top inclusive and bottom exclusive: an extent from 2.5 to
    // 4.5 covers rows 2 and 3.
    const int rowFirst = std::max(0, CeilCentre(minY));
    const int rowLast = std::min(_height - 1, CeilCentre(maxY) - 1);
    std::vector<const PixelEdge*> active;
    std::vector<double> crossings;
    size_t nextEdge = 0;
    for (int y = rowFirst; y <= rowLast; ++y) {
        const double yc = y + 0.5;
        // The sort lets nextEdge move forward only. Edges starting above the picture all enter at
        // the first row, and the pointers stay valid because edges no longer grows.
        while (nextEdge < edges.size() && edges[nextEdge].y0 <= yc)
            active.push_back(&edges[nextEdge++]);
        active.erase(std::remove_if(active.begin(), active.end(), [yc](const PixelEdge* e) { return e->y1 <= yc; }),
                     active.end());
        crossings.clear();
        // The half-open test counts a vertex lying on a centre line once when one edge ends there
        // and the next begins. An edge from (10, 2) to (14, 4) crosses 2.5 at x = 11.
        for (const PixelEdge* e : active)
            if (e->y0 <= yc && yc < e->y1)
                crossings.push_back(e->x0 + (yc - e->y0) * (e->x1 - e->x0) / (e->y1 - e->y0));
        if (crossings.size() < 2)
            continue;
        std::sort(crossings.begin(), crossings.end());
        uint32_t* row = Row(y);
        // Crossings are taken in pairs, entering and leaving the fill; an unpaired last one is
        // ignored.
        for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
            // Crossings at 3.2 and 6.5 paint pixels 3 to 5. A neighbour starting at 6.5 begins
            // with pixel 6, so shared borders neither overlap nor leave a gap.
            const int x0 = std::max(0, CeilCentre(crossings[i]));
            const int x1 = std::min(_width, CeilCentre(crossings[i + 1]));
            if (x0 >= x1)
                continue;
            if (!bitmap) {
                if ((solid >> 24) == 255)
                    std::fill(row + x0, row + x1, solid);
                else
                    for (int x = x0; x < x1; ++x)
                        row[x] = BlendOver(row[x], solid);
                continue;
            }
            double u, v;
            // Sampling at the pixel's centre, hence the added half; yc already contains it.
            toBitmap.Apply(x0 + 0.5, yc, u, v);
            const int bw = bitmap->width, bh = bitmap->height;
            if (unscaled && !style.repeat && std::isfinite(u) && std::isfinite(v)) {
                // A bitmap shown at its size: whole runs of a source row, its edge pixels
                // repeated outside it.
                const long iv = static_cast<long>(std::clamp(std::floor(v), 0.0, bh - 1.0));
                const double first = std::floor(u);
                const uint32_t* src = bitmap->pixels.data() + static_cast<size_t>(iv) * bw;
                for (int x = x0; x < x1;) {
                    const double column = first + (x - x0);
                    long iu;
                    int run;
                    // Left of the bitmap, column 0 repeats until the bitmap begins: at column -3
                    // the run is 3 pixels, or fewer if the span ends first.
                    if (column < 0) {
                        iu = 0;
                        run = static_cast<int>(std::min<double>(-column, x1 - x));
                    } else if (column >= bw) {
                        iu = bw - 1;
                        run = x1 - x;
                    } else {
                        iu = static_cast<long>(column);
                        run = static_cast<int>(std::min<long>(bw - iu, x1 - x));
                    }
                    const bool edge = column < 0 || column >= bw;
                    // A direct copy is right only when nothing alters or mixes the colours: no
                    // colour transform and no transparency in the bitmap.
                    if (!edge && plain && bitmap->opaque) {
                        std::copy(src + iu, src + iu + run, row + x);
                        x += run;
                        continue;
                    }
                    for (int k = 0; k < run; ++k) {
                        uint32_t c = src[edge ? iu : iu + k];
                        if (!plain) {
                            Rgba in{uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c), uint8_t(c >> 24)};
                            c = cx.Apply(in).Argb();
                        }
                        row[x + k] = (c >> 24) == 255 ? c : BlendOver(row[x + k], c);
                    }
                    x += std::max(run, 1);
                }
                continue;
            }
            // One pixel to the right moves the bitmap position by (a, b) of the inverse matrix,
            // which saves a full transform per pixel.
            for (int x = x0; x < x1; ++x, u += toBitmap.a, v += toBitmap.b) {
                if (!std::isfinite(u) || !std::isfinite(v))
                    continue;
                double fu = std::floor(u), fv = std::floor(v);
                long iu, iv;
                // fmod keeps the sign, so negative positions are shifted up by one size: in a
                // bitmap 10 wide, -3 becomes column 7. Without repeat, positions outside take the
                // nearest edge pixel.
                if (style.repeat) {
                    fu = std::fmod(fu, bw);
                    fv = std::fmod(fv, bh);
                    iu = static_cast<long>(fu < 0 ? fu + bw : fu);
                    iv = static_cast<long>(fv < 0 ? fv + bh : fv);
                } else {
                    iu = static_cast<long>(std::clamp(fu, 0.0, bw - 1.0));
                    iv = static_cast<long>(std::clamp(fv, 0.0, bh - 1.0));
                }
                if (!(iu >= 0 && iu < bw && iv >= 0 && iv < bh))
                    continue; // NaN after a degenerate matrix
                uint32_t c = bitmap->pixels[static_cast<size_t>(iv) * bw + iu];
                if (!plain) {
                    Rgba in{uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c), uint8_t(c >> 24)};
                    c = cx.Apply(in).Argb();
                }
                row[x] = BlendOver(row[x], c);
            }
        }
    }
}

} // namespace swf
