/*
 * Changes points in place and derives the const binary operators from those members: each copies
 * the point, alters the copy and returns it.
 */
#include "core/FrPoint.h"

FrPoint& FrPoint::Set(int x_, int y_) {
    x = x_;
    y = y_;
    return *this;
}

FrPoint& FrPoint::Move(int dx, int dy) {
    x += dx;
    y += dy;
    return *this;
}

FrPoint& FrPoint::Add(const FrPoint& p) { return Move(p.x, p.y); }

// Move takes its deltas by value, so subtracting a point from itself still gives (0, 0).
FrPoint& FrPoint::Subtract(const FrPoint& p) { return Move(-p.x, -p.y); }

FrPoint& FrPoint::Scale(int n) {
    x *= n;
    y *= n;
    return *this;
}

FrPoint& FrPoint::operator/=(int n) {
    if (n != 0) {
        x /= n;
        y /= n;
    }
    return *this;
}

FrPoint FrPoint::operator+(const FrPoint& p) const { return FrPoint(*this).Add(p); }
FrPoint FrPoint::operator-(const FrPoint& p) const { return FrPoint(*this).Subtract(p); }
FrPoint FrPoint::operator*(int n) const { return FrPoint(*this).Scale(n); }
// For example (7, -7) / 2 gives (3, -3).
FrPoint FrPoint::operator/(int n) const {
    FrPoint r(*this);
    r /= n;
    return r;
}
FrPoint FrPoint::operator-() const { return FrPoint(-x, -y); }
