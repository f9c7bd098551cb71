#pragma once
// Plain values of the SWF format as the player keeps them.
#include <cstdint>
#include <string>
#include <vector>

namespace swf {

// Coordinates in twips (1/20 pixel).
struct Rect {
    int32_t xMin = 0, xMax = 0, yMin = 0, yMax = 0;
};

// x' = a x + c y + tx, y' = b x + d y + ty (tx, ty in twips).
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // this after other: (this * other)(p) = this(other(p)).
    Matrix operator*(const Matrix& o) const {
        Matrix m;
        m.a = a * o.a + c * o.b;
        m.b = b * o.a + d * o.b;
        m.c = a * o.c + c * o.d;
        m.d = b * o.c + d * o.d;
        m.tx = a * o.tx + c * o.ty + tx;
        m.ty = b * o.tx + d * o.ty + ty;
        return m;
    }
    // False when the matrix cannot be inverted.
    bool Invert(Matrix& out) const {
        const double det = a * d - b * c;
        if (det == 0 || det != det)
            return false;
        out.a = d / det;
        out.b = -b / det;
        out.c = -c / det;
        out.d = a / det;
        out.tx = -(out.a * tx + out.c * ty);
        out.ty = -(out.b * tx + out.d * ty);
        return true;
    }
    void Apply(double x, double y, double& ox, double& oy) const {
        ox = a * x + c * y + tx;
        oy = b * x + d * y + ty;
    }
};

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    uint32_t Argb() const { return uint32_t(a) << 24 | uint32_t(r) << 16 | uint32_t(g) << 8 | b; }
};

// c' = clamp(c * mult / 256 + add) per channel.
struct ColorTransform {
    int16_t rMult = 256, gMult = 256, bMult = 256, aMult = 256;
    int16_t rAdd = 0, gAdd = 0, bAdd = 0, aAdd = 0;

    bool IsIdentity() const {
        return rMult == 256 && gMult == 256 && bMult == 256 && aMult == 256 && rAdd == 0 && gAdd == 0 &&
               bAdd == 0 && aAdd == 0;
    }
    static uint8_t Channel(int c, int mult, int add) {
        int v = c * mult / 256 + add;
        return static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
    }
    Rgba Apply(Rgba c) const {
        return {Channel(c.r, rMult, rAdd), Channel(c.g, gMult, gAdd), Channel(c.b, bMult, bAdd),
                Channel(c.a, aMult, aAdd)};
    }
};

// A decoded bitmap: width x height values of 0xAARRGGBB, straight alpha, top row first.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    bool opaque = false; // every pixel has alpha 255
};

enum class FillKind { Solid, Bitmap };

struct FillStyle {
    FillKind kind = FillKind::Solid;
    Rgba color;               // solid fills (and gradients, as their first colour)
    uint16_t bitmapId = 0xFFFF;
    Matrix matrix;            // bitmap pixels to shape twips
    bool repeat = false;      // repeating, else clipped
};

// One straight segment of an outline (curves are flattened when read), shape twips.
struct Edge {
    double x0, y0, x1, y1;
    int fill0; // index into the shape's fills, -1 none
    int fill1;
};

struct Shape {
    Rect bounds;
    std::vector<FillStyle> fills;
    std::vector<Edge> edges;
};

struct EditText {
    Rect bounds;
    std::string variable;     // the movie variable shown, "" none
    std::string initialText;
    uint16_t fontHeight = 240; // twips
    Rgba color{0, 0, 0, 255};
    bool hasColor = false;
    bool wordWrap = false;
    bool multiline = false;
    bool html = false;
    bool border = false;
    int align = 0;            // 0 left, 1 right, 2 centre, 3 justify (drawn as left)
    uint16_t leftMargin = 0, rightMargin = 0, indent = 0;
    int16_t leading = 0;
};

// A character placed at a depth.
struct PlaceObject {
    uint16_t depth = 0;
    bool move = false;
    bool hasCharacter = false;
    uint16_t characterId = 0;
    bool hasMatrix = false;
    Matrix matrix;
    bool hasColorTransform = false;
    ColorTransform colorTransform;
    bool hasName = false;
    std::string name;
};

} // namespace swf
