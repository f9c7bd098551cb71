#pragma once
// A small window of our own on the X display that shows a message with an OK button, for a
// player who started the program from the desktop and would never see standard error.
#include <string>

class MessageWindow {
public:
    // Shows the message and waits until the player closes it (OK, Enter, Escape, Space or the
    // window's close button). False at once when there is no display to show it on.
    static bool Show(const std::u16string& title, const std::u16string& text);
    // True when a message should go to a window: a display is named and SDL was not asked to
    // run without one (its dummy video driver).
    static bool DisplayWanted();
};
