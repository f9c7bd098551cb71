#pragma once
// A size in pixels.

class Dimension {
public:
    int width = 0;
    int height = 0;

    Dimension() = default;
    Dimension(int w, int h) : width(w), height(h) {}
    Dimension(const Dimension&) = default;
    Dimension& operator=(const Dimension&) = default;
    virtual ~Dimension() = default;

    Dimension& Copy(const Dimension& d) { return *this = d; }
    Dimension& Set(int w, int h);

    bool operator==(const Dimension& d) const { return width == d.width && height == d.height; }
    bool operator!=(const Dimension& d) const { return !(*this == d); }

    bool IsEmpty() const { return width <= 0 || height <= 0; }
    // 0 empty, 1 wider than tall, 2 taller than wide, 3 square.
    int Shape() const;
};
