#pragma once
// One player window of a movie kit: an object of ours addressed by a handle (FlashWindows
// makes, finds and destroys them). A kit derives its window from this class and answers the
// messages in WindowProc; the listener and the window's geometry live here.
#include <cstdint>

#include "platform/FlashTypes.h"

class FlashWindow {
public:
    FlashWindow() = default;
    virtual ~FlashWindow() = default;
    FlashWindow(const FlashWindow&) = delete;
    FlashWindow& operator=(const FlashWindow&) = delete;

    // Called once the handle and geometry are set; false refuses the window.
    virtual bool OnCreate() { return true; }
    virtual intptr_t WindowProc(unsigned message, uintptr_t wParam, intptr_t lParam) = 0;

    FlashHwnd GetHandle() const { return _handle; }
    int GetWidth() const { return _width; }
    int GetHeight() const { return _height; }
    uint32_t GetStyle() const { return _style; }
    uint32_t GetExStyle() const { return _exStyle; }
    FlashHwnd GetParent() const { return _parent; }

    void SetListener(FlashListener listener, void* user) {
        _listener = listener;
        _listenerUser = user;
    }
    // Hands a notification to the listener (nothing without one); the header is filled in here.
    void Notify(FlashNotifyHeader& header, uint32_t code) {
        header.window = _handle;
        header.code = code;
        if (_listener)
            _listener(_handle, _listenerUser, &header);
    }

private:
    friend class FlashWindows;
    FlashHwnd _handle = 0;
    int _width = 0;
    int _height = 0;
    uint32_t _style = 0;
    uint32_t _exStyle = 0;
    FlashHwnd _parent = 0;
    FlashListener _listener = nullptr;
    void* _listenerUser = nullptr;
};
