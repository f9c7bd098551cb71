#pragma once
// Pictures that a player hands out by handle (the frame bitmap): 32 bits per pixel, bottom-up,
// blue, green, red, alpha in memory order. The receiver reads it with Get and deletes it.
#include <cstdint>
#include <vector>

#include "platform/FlashTypes.h"

class FlashBitmap {
public:
    struct Info {
        int width = 0;
        int height = 0;
        const uint8_t* bits = nullptr; // width x 4 bytes per row, the bottom row first
    };

    // Takes the pixels (width x height values of 0xAARRGGBB, bottom row first); 0 when the
    // sizes do not match.
    static FlashBitmapHandle Create(int width, int height, std::vector<uint32_t> pixels);
    // False for an unknown handle. The bits stay valid until Delete.
    static bool Get(FlashBitmapHandle bitmap, Info& info);
    static bool Delete(FlashBitmapHandle bitmap);
    static int Count();
};
