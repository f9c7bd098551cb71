#pragma once
// The window system of the movie kits: window classes registered by name, player windows
// made from them and addressed by handle, and messages sent to a window by handle.
//
// A window is used by the thread that made it (the main thread for sprites, a loader thread
// for a movie drawn as an image); the tables themselves are guarded, so windows of different
// threads live side by side. A window destroyed while one of its messages runs (from a
// listener, say) loses its handle at once and is deleted when that message returns.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/FlashTypes.h"

class FlashWindow;

class FlashWindows {
public:
    using Factory = std::function<std::unique_ptr<FlashWindow>()>;

    // Largest window side accepted.
    static constexpr int kMaxSide = 8192;

    // False when the name is taken.
    static bool RegisterClass(const std::string& name, Factory factory);
    // Destroys the class's windows; false when the name is not registered.
    static bool UnregisterClass(const std::string& name);
    static bool IsClassRegistered(const std::string& name);

    // 0 when the class is unknown, the size is not 1..kMaxSide or the window refuses.
    static FlashHwnd CreateWindowEx(uint32_t exStyle, const char* className, const char* title, uint32_t style,
                                    int x, int y, int width, int height, FlashHwnd parent);
    static bool DestroyWindow(FlashHwnd window);
    static bool IsWindow(FlashHwnd window);
    // 0 for an unknown handle.
    static intptr_t SendMessage(FlashHwnd window, unsigned message, uintptr_t wParam, intptr_t lParam);
    static int CountWindows();

    // Keeps a window alive while a kit works on it outside a message (an entry point).
    class Pin {
    public:
        explicit Pin(FlashHwnd window);
        ~Pin();
        Pin(const Pin&) = delete;
        Pin& operator=(const Pin&) = delete;
        FlashWindow* get() const { return _window; }
        explicit operator bool() const { return _window != nullptr; }

    private:
        std::shared_ptr<void> _entry;
        FlashWindow* _window = nullptr;
    };
};

// Counted wide texts for movie calls; null in, or no memory, gives null.
FlashBSTR FlashSysAllocString(const char16_t* text);
void FlashSysFreeString(FlashBSTR text);

// Whether the display blends per-pixel alpha (always here: every picture is composed by us).
bool FlashDisplayHasPerPixelAlpha();
