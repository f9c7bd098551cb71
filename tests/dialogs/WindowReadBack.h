#pragma once
// Reads back what the X server holds for SDL's window, so that a test checks the pixels a
// player sees rather than SDL's own copy of them. The window's contents are kept off screen
// (the Composite extension), so other test windows lying over it change nothing.
#include <cstdint>
#include <vector>

namespace window_readback {

// Call once the window exists, before drawing; false without an X11 window or the extension.
bool KeepWindowContents();

// w x h pixels from the window's top-left corner as 0xRRGGBB, row by row; empty when SDL has
// no X11 window.
std::vector<uint32_t> ReadWindow(int w, int h);

} // namespace window_readback
