#pragma once
// What the window system tells about SDL's window (kept apart: its headers clash with ours).
class WindowSystem {
public:
    // True when SDL gives a window-manager record (version 1.2.11 of the record asked for).
    static bool HasWindowManagerInfo();
    // The X11 id of SDL's window; 0 without a window or without X11.
    static unsigned long MainWindowId();
};
