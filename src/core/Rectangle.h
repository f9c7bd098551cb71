#pragma once
// A screen rectangle in the same 16-bit form as an SDL rectangle.
#include <SDL/SDL.h>

#include "core/Dimension.h"
#include "core/FrPoint.h"

class Rectangle {
public:
    short x = 0;
    short y = 0;
    short width = 0;
    short height = 0;
    // 2 unless a bounding box chose a larger one; only operator+ reads it.
    short tag = 2;

    Rectangle() = default;
    Rectangle(short x_, short y_, short w, short h) : x(x_), y(y_), width(w), height(h) {}
    explicit Rectangle(const Rectangle* r);
    explicit Rectangle(const SDL_Rect* r);
    Rectangle(const Rectangle& r) : x(r.x), y(r.y), width(r.width), height(r.height) {}
    // Copies position and size; the tag stays.
    Rectangle& operator=(const Rectangle& r);
    virtual ~Rectangle() = default;

    Rectangle& Copy(const Rectangle& r) { return *this = r; }
    Rectangle& Set(short x_, short y_, short w, short h);
    Rectangle& SetDim(short w, short h);
    Rectangle& SetPoint(short x_, short y_);
    Rectangle& Move(const FrPoint& p);
    Rectangle& Offset(int dx, int dy);
    Rectangle& Offset(const FrPoint& p) { return Offset(p.x, p.y); }
    Rectangle& operator+=(const FrPoint& p) { return Offset(p.x, p.y); }
    Rectangle& operator-=(const FrPoint& p) { return Offset(-p.x, -p.y); }

    Rectangle& SetEmpty();
    bool IsEmpty() const { return width <= 0 || height <= 0; }

    operator FrPoint() const { return FrPoint(x, y); }
    // Valid until the next call on the same object.
    SDL_Rect* SdlRect();

    Rectangle operator+(const FrPoint& p) const;
    Rectangle operator-(const FrPoint& p) const;
    Rectangle operator+(const Dimension& d) const;
    Rectangle operator-(const Dimension& d) const;
    // Bounding box.
    Rectangle operator+(const Rectangle& r) const;
    // Intersection.
    Rectangle operator-(const Rectangle& r) const;
    Rectangle& Union(const Rectangle& r);
    Rectangle& Intersect(const Rectangle& r);

    bool operator==(const Rectangle& r) const {
        return x == r.x && y == r.y && width == r.width && height == r.height;
    }
    bool operator!=(const Rectangle& r) const { return !(*this == r); }

    // Right and bottom edges are outside.
    bool Contains(short px, short py) const;
    bool Contains(const FrPoint& p) const;

    // Overlap of a and b with horizontal insets (the object itself takes no part).
    bool Intersects(const Rectangle& a, const Rectangle& b, int i1 = 0, int i2 = 0, int i3 = 0, int i4 = 0,
                    int i5 = 0, int i6 = 0, int i7 = 0, int i8 = 0) const;
    bool Intersects(const Rectangle& other, int i1 = 0, int i2 = 0, int i3 = 0, int i4 = 0, int i5 = 0,
                    int i6 = 0, int i7 = 0, int i8 = 0) const;
    // Touching edges count as overlapping.
    bool QuickIntersects(const Rectangle& r) const;

    FrPoint Clip(FrPoint p) const;
    FrPoint Wrap(FrPoint p) const;

    bool OnScreen() const;
    static void SetScreenWH(int w, int h);
    static int GetScreenW();
    static int GetScreenH();

private:
    SDL_Rect _sdlRect{};
};
