/*
 * Does rectangle geometry on 16-bit positions and sizes, mostly computing in int and narrowing
 * when a result is stored. Right and bottom edges are exclusive, apart from the looser
 * QuickIntersects. The union and intersection operators build new rectangles, and their in-place
 * forms assign the result back. The screen size is shared by the whole process and must be set
 * before OnScreen can return true.
 */
#include "core/Rectangle.h"

#include <algorithm>
#include <cstdint>

namespace {

struct ScreenSize {
    int w = 0;
    int h = 0;
};

ScreenSize& Screen() {
    static ScreenSize size;
    return size;
}

// Start and size of one axis of a rectangle, in int so that insets cannot overflow.
struct Span {
    int start;
    int size;
    // The last position inside, inclusive. With size 0 it lies before start, so Holds is false for
    // every value.
    int Last() const { return start + size - 1; }
    bool Holds(int v) const { return v >= start && v <= Last(); }
};

} // namespace

// A null pointer leaves the members at their initial values.
Rectangle::Rectangle(const Rectangle* r) {
    if (r) {
        x = r->x;
        y = r->y;
        width = r->width;
        height = r->height;
    }
}

Rectangle::Rectangle(const SDL_Rect* r) {
    if (r) {
        x = r->x;
        y = r->y;
        width = static_cast<short>(r->w);
        height = static_cast<short>(r->h);
    }
}

// Copies position and size but not tag, so the assigned rectangle keeps its own. Union and
// Intersect assign through here as well.
Rectangle& Rectangle::operator=(const Rectangle& r) {
    x = r.x;
    y = r.y;
    width = r.width;
    height = r.height;
    return *this;
}

Rectangle& Rectangle::Set(short x_, short y_, short w, short h) {
    x = x_;
    y = y_;
    width = w;
    height = h;
    return *this;
}

Rectangle& Rectangle::SetDim(short w, short h) {
    width = w;
    height = h;
    return *this;
}

Rectangle& Rectangle::SetPoint(short x_, short y_) {
    x = x_;
    y = y_;
    return *this;
}

// Places the rectangle at p, unlike FrPoint::Move, which adds; Offset is the relative form here.
Rectangle& Rectangle::Move(const FrPoint& p) {
    x = static_cast<short>(p.x);
    y = static_cast<short>(p.y);
    return *this;
}

Rectangle& Rectangle::Offset(int dx, int dy) {
    x = static_cast<short>(x + dx);
    y = static_cast<short>(y + dy);
    return *this;
}

Rectangle& Rectangle::SetEmpty() {
    x = y = width = height = 0;
    tag = 2;
    return *this;
}

// The pointer refers to a buffer inside this rectangle, so it lasts no longer than the rectangle.
// Later changes to x, y or the size reach the buffer only at the next call, and changes made to
// the buffer do not come back.
SDL_Rect* Rectangle::SdlRect() {
    _sdlRect.x = x;
    _sdlRect.y = y;
    _sdlRect.w = static_cast<Uint16>(width);
    _sdlRect.h = static_cast<Uint16>(height);
    return &_sdlRect;
}

Rectangle Rectangle::operator+(const FrPoint& p) const {
    Rectangle r(*this);
    return r.Offset(p.x, p.y);
}

Rectangle Rectangle::operator-(const FrPoint& p) const {
    Rectangle r(*this);
    return r.Offset(-p.x, -p.y);
}

Rectangle Rectangle::operator+(const Dimension& d) const {
    Rectangle r(*this);
    r.width = static_cast<short>(width + d.width);
    r.height = static_cast<short>(height + d.height);
    return r;
}

Rectangle Rectangle::operator-(const Dimension& d) const {
    Rectangle r(*this);
    r.width = static_cast<short>(width - d.width);
    r.height = static_cast<short>(height - d.height);
    return r;
}

// The smallest rectangle around both. An operand of no size still counts by its position: (0, 0,
// 0, 0) + (10, 10, 5, 5) gives (0, 0, 15, 15).
Rectangle Rectangle::operator+(const Rectangle& r) const {
    const int left = std::min<int>(x, r.x);
    const int top = std::min<int>(y, r.y);
    const int right = std::max(x + width, r.x + r.width);
    const int bottom = std::max(y + height, r.y + r.height);
    Rectangle out;
    if (right - left > 0 && bottom - top > 0) {
        out.Set(static_cast<short>(left), static_cast<short>(top), static_cast<short>(right - left),
                static_cast<short>(bottom - top));
        out.tag = std::max(tag, r.tag);
    }
    return out;
}

// The common area: (0, 0, 10, 10) - (6, 4, 10, 10) gives (6, 4, 4, 6). Rectangles that merely
// touch give a default one.
Rectangle Rectangle::operator-(const Rectangle& r) const {
    const int left = std::max<int>(x, r.x);
    const int top = std::max<int>(y, r.y);
    const int right = std::min(x + width, r.x + r.width);
    const int bottom = std::min(y + height, r.y + r.height);
    Rectangle out;
    if (right - left > 0 && bottom - top > 0) {
        out.Set(static_cast<short>(left), static_cast<short>(top), static_cast<short>(right - left),
                static_cast<short>(bottom - top));
    }
    return out;
}

Rectangle& Rectangle::Union(const Rectangle& r) { return *this = *this + r; }

Rectangle& Rectangle::Intersect(const Rectangle& r) { return *this = *this - r; }

bool Rectangle::Contains(short px, short py) const {
    const int16_t dx = static_cast<int16_t>(px - x);
    const int16_t dy = static_cast<int16_t>(py - y);
    // With x 10 and width 5, the columns 10 to 14 are inside and 15 is not.
    return dx >= 0 && dx < width && dy >= 0 && dy < height;
}

bool Rectangle::Contains(const FrPoint& p) const {
    return Contains(static_cast<short>(p.x), static_cast<short>(p.y));
}

// If two spans overlap, the shorter has at least one end inside the longer, so testing its two
// ends is enough. The horizontal insets go by width and not by argument order: i1 and i3 trim the
// narrower rectangle, i5 and i7 the wider, and a counts as narrower on a tie. The unnamed
// parameters have no effect.
bool Rectangle::Intersects(const Rectangle& a, const Rectangle& b, int i1, int, int i3, int, int i5, int, int i7,
                           int) const {
    const bool aNarrower = a.width <= b.width;
    Span narrow{aNarrower ? a.x : b.x, aNarrower ? a.width : b.width};
    Span wide{aNarrower ? b.x : a.x, aNarrower ? b.width : a.width};
    if (i1 != 0 || i3 != 0) {
        narrow.start += i1;
        // With spans 0 to 9 and 8 to 27, i3 = 2 ends the narrower at 7, so they no longer meet.
        narrow.size -= i1 + i3;
    }
    if (i5 != 0 || i7 != 0) {
        wide.start += i5;
        wide.size -= i5 + i7;
    }
    const bool horizontal = wide.Holds(narrow.start) || wide.Holds(narrow.Last());

    const bool aShorter = a.height <= b.height;
    const Span shorter{aShorter ? a.y : b.y, aShorter ? a.height : b.height};
    const Span taller{aShorter ? b.y : a.y, aShorter ? b.height : a.height};
    const bool vertical = taller.Holds(shorter.start) || taller.Holds(shorter.Last());

    return horizontal && vertical;
}

bool Rectangle::Intersects(const Rectangle& other, int i1, int i2, int i3, int i4, int i5, int i6, int i7,
                           int i8) const {
    return Intersects(*this, other, i1, i2, i3, i4, i5, i6, i7, i8);
}

// The strict comparisons let touching edges pass: x 0 with width 10 meets x 10 here, though
// Intersects without insets says no.
bool Rectangle::QuickIntersects(const Rectangle& r) const {
    if (r.x + r.width < x) return false;  // wholly left, with a gap
    if (r.y + r.height < y) return false; // wholly above
    if (r.x > x + width) return false;    // wholly right
    if (r.y > y + height) return false;   // wholly below
    return true;
}

FrPoint Rectangle::Clip(FrPoint p) const {
    FrPoint out = p;
    out.x = std::max<int>(out.x, x);
    // The upper bound is applied last and wins: with x 10 and width 5, 20 becomes 14, while a
    // width of 0 gives 9.
    out.x = std::min(out.x, x + width - 1);
    out.y = std::max<int>(out.y, y);
    out.y = std::min(out.y, y + height - 1);
    return out;
}

namespace {

// The value moved by whole sizes into [start, start + size).
int WrapAxis(int v, int start, int size) {
    // The remainder takes the sign of the dividend, hence the correction below: -3 in a span from
    // 0 of size 10 becomes 7. The subtraction is done in 64 bits so that it cannot overflow, and
    // size must not be 0.
    const long long offset = (static_cast<long long>(v) - start) % size;
    return static_cast<int>(start + (offset < 0 ? offset + size : offset));
}

} // namespace

FrPoint Rectangle::Wrap(FrPoint p) const {
    if (IsEmpty()) return FrPoint(0, 0);
    return FrPoint(WrapAxis(p.x, x, width), WrapAxis(p.y, y, height));
}

bool Rectangle::OnScreen() const {
    const ScreenSize& s = Screen();
    // A screen of no size (not set yet) shows nothing.
    if (s.w <= 0 || s.h <= 0 || IsEmpty()) return false;
    // One visible pixel is enough: with width 10, x = -9 still counts and x = -10 does not.
    return x < s.w && y < s.h && x + width > 0 && y + height > 0;
}

void Rectangle::SetScreenWH(int w, int h) {
    Screen().w = w;
    Screen().h = h;
}

int Rectangle::GetScreenW() { return Screen().w; }

int Rectangle::GetScreenH() { return Screen().h; }
