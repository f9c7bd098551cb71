/*
 * Holds an x and y pair with chainable arithmetic. Members that change the point return *this, so
 * calls can be strung together, while the const operators return a new point. The compound
 * operators forward to the named methods, which keeps one implementation of each step.
 */
#pragma once
// A point in integer pixel coordinates.

class FrPoint {
public:
    int x = 0;
    int y = 0;

    FrPoint() = default;
    FrPoint(int x_, int y_) : x(x_), y(y_) {}
    FrPoint(const FrPoint&) = default;
    FrPoint& operator=(const FrPoint&) = default;
    // Virtual, so an object of a derived class can be deleted through an FrPoint pointer.
    virtual ~FrPoint() = default;

    FrPoint& Copy(const FrPoint& p) { return *this = p; }
    FrPoint& Set(int x_, int y_);
    FrPoint& Move(int dx, int dy);
    FrPoint& Add(const FrPoint& p);
    FrPoint& Subtract(const FrPoint& p);
    FrPoint& Scale(int n);
    FrPoint& operator+=(const FrPoint& p) { return Add(p); }
    FrPoint& operator-=(const FrPoint& p) { return Subtract(p); }
    FrPoint& operator*=(int n) { return Scale(n); }
    // Truncates toward zero; callers never divide by 0 (a 0 divisor leaves the point as it is).
    FrPoint& operator/=(int n);

    FrPoint operator+(const FrPoint& p) const;
    FrPoint operator-(const FrPoint& p) const;
    FrPoint operator*(int n) const;
    FrPoint operator/(int n) const;
    FrPoint operator-() const;
    FrPoint operator+() const { return *this; }

    bool operator==(const FrPoint& p) const { return x == p.x && y == p.y; }
    bool operator!=(const FrPoint& p) const { return !(*this == p); }
};
