#pragma once
// The system's message box: the title and text go to standard error and the log, and to a
// window of their own where there is a display.
// Tests replace the hook to capture what would have been shown.
#include <functional>
#include <string>

class MessageBox {
public:
    using Hook = std::function<void(const std::u16string& title, const std::u16string& text)>;

    static void Show(const std::u16string& title, const std::u16string& text);
    // Replaces the hook (an empty hook restores the default); answers the previous one.
    static Hook SetHook(Hook hook);
    // The default: "title: text" on standard error and in the log, then a window that waits for
    // the player's OK where there is a display.
    static void DefaultHook(const std::u16string& title, const std::u16string& text);
};
