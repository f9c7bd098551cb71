#include "core/Dimension.h"

Dimension& Dimension::Set(int w, int h) {
    width = w;
    height = h;
    return *this;
}

int Dimension::Shape() const {
    if (IsEmpty()) return 0;
    if (width > height) return 1;
    if (height > width) return 2;
    return 3;
}
