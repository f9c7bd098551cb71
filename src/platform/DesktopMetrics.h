#pragma once
// The size of the primary display, as the wide-screen mode set needs it before and after it
// sets a mode. Before the first mode set SDL reports the desktop itself; once a full screen is
// set the display runs at that surface's size; a window leaves the desktop as it was.
// Tests put a source of their own in place of SDL's answer.
#include <functional>

class DesktopMetrics {
public:
    struct Size {
        int width = 0;
        int height = 0;
        bool operator==(const Size& o) const { return width == o.width && height == o.height; }
        bool operator!=(const Size& o) const { return !(*this == o); }
    };

    // The primary display's size now.
    static Size GetDesktopSize();

    // Remembers the desktop while no mode is set yet (later reads fall back on it).
    static void Remember();

    // Test seam: every GetDesktopSize answers the source's value until ClearSource.
    static void SetSource(std::function<Size()> source);
    static void ClearSource();

private:
    static Size FromSdl();
};
