/*
 * Keeps one process-wide table of window classes and live windows, and routes messages to windows
 * by handle. Creation looks up a class factory, fills in the geometry, enters the window under a
 * fresh handle and then lets its OnCreate accept or refuse it. Messages run under a Pin, which
 * holds the window object in memory while its handle may already be gone. The mutex covers table
 * access, while factories, OnCreate, WindowProc and window destructors are run after these
 * functions have released it.
 */
#include "platform/FlashWindows.h"

#include <cstring>
#include <map>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

#include "platform/FlashWindow.h"

namespace {

// A window's record, shared between the table, the graveyard and its pins. The pin count and the
// destroyed flag together decide who deletes the window: Retire when nothing is pinned, otherwise
// the last Pin.
struct Entry {
    std::unique_ptr<FlashWindow> window;
    std::string className;
    int pins = 0;
    bool destroyed = false;
};

struct State {
    std::recursive_mutex mutex;
    std::map<std::string, FlashWindows::Factory> classes;
    std::map<FlashHwnd, std::shared_ptr<Entry>> windows;
    // Destroyed while pinned: deleted when the last pin goes.
    std::vector<std::shared_ptr<Entry>> graveyard;
    // Starts at 1 and only counts up, since 0 means no window.
    FlashHwnd next = 1;
};

// Allocated once and never deleted, so windows or pins that go away during static destruction
// still find the tables and the mutex.
State& S() {
    static State* state = new State;
    return *state;
}

// The caller must hold the mutex. The returned shared pointer keeps the record valid even after it
// is erased from the table.
std::shared_ptr<Entry> Lookup(FlashHwnd window) {
    auto it = S().windows.find(window);
    return it == S().windows.end() ? nullptr : it->second;
}

// Takes the window out of the table; the object goes now or with its last pin.
std::unique_ptr<FlashWindow> Retire(const std::shared_ptr<Entry>& entry) {
    S().windows.erase(entry->window->GetHandle());
    entry->destroyed = true;
    if (entry->pins > 0) {
        S().graveyard.push_back(entry);
        return nullptr;
    }
    // The caller receives ownership so that it can run the destructor after releasing the mutex.
    return std::move(entry->window);
}

} // namespace

bool FlashWindows::RegisterClass(const std::string& name, Factory factory) {
    std::lock_guard<std::recursive_mutex> lock(S().mutex);
    if (!factory || S().classes.count(name))
        return false;
    S().classes[name] = std::move(factory);
    return true;
}

bool FlashWindows::UnregisterClass(const std::string& name) {
    std::vector<std::unique_ptr<FlashWindow>> dying;
    {
        std::lock_guard<std::recursive_mutex> lock(S().mutex);
        if (!S().classes.erase(name))
            return false;
        // Collected first because Retire erases from the very map being walked, which would
        // invalidate the loop's iterator.
        std::vector<std::shared_ptr<Entry>> ofClass;
        for (auto& [handle, entry] : S().windows)
            if (entry->className == name)
                ofClass.push_back(entry);
        for (auto& entry : ofClass)
            if (auto w = Retire(entry))
                dying.push_back(std::move(w));
    }
    // Deleted outside the lock: a window's destructor may call back into the tables.
    dying.clear();
    return true;
}

bool FlashWindows::IsClassRegistered(const std::string& name) {
    std::lock_guard<std::recursive_mutex> lock(S().mutex);
    return S().classes.count(name) != 0;
}

FlashHwnd FlashWindows::CreateWindowEx(uint32_t exStyle, const char* className, const char* title, uint32_t style,
                                       int x, int y, int width, int height, FlashHwnd parent) {
    (void)title;
    (void)x;
    (void)y;
    if (!className || width < 1 || height < 1 || width > kMaxSide || height > kMaxSide)
        return 0;
    Factory factory;
    {
        std::lock_guard<std::recursive_mutex> lock(S().mutex);
        auto it = S().classes.find(className);
        if (it == S().classes.end())
            return 0;
        // Copied so the factory can run without the mutex, even if its class is unregistered
        // meanwhile.
        factory = it->second;
    }
    std::unique_ptr<FlashWindow> window = factory();
    if (!window)
        return 0;
    window->_width = width;
    window->_height = height;
    window->_style = style;
    window->_exStyle = exStyle;
    window->_parent = parent;
    auto entry = std::make_shared<Entry>();
    entry->className = className;
    FlashHwnd handle;
    {
        std::lock_guard<std::recursive_mutex> lock(S().mutex);
        handle = S().next++;
        window->_handle = handle;
        entry->window = std::move(window);
        S().windows[handle] = entry;
    }
    // The handle already works during OnCreate, so the window can use it there. The pin's scope
    // ends before a refusal is handled, so DestroyWindow isn't held back by this pin.
    bool ok;
    {
        Pin pin(handle);
        ok = pin && pin.get()->OnCreate();
    }
    if (!ok) {
        DestroyWindow(handle);
        return 0;
    }
    return handle;
}

bool FlashWindows::DestroyWindow(FlashHwnd window) {
    // Declared outside the locked block so that the window is deleted on return, with the mutex
    // already released. It stays null when pins remain.
    std::unique_ptr<FlashWindow> dying;
    {
        std::lock_guard<std::recursive_mutex> lock(S().mutex);
        auto entry = Lookup(window);
        if (!entry)
            return false;
        dying = Retire(entry);
    }
    return true;
}

bool FlashWindows::IsWindow(FlashHwnd window) {
    std::lock_guard<std::recursive_mutex> lock(S().mutex);
    return Lookup(window) != nullptr;
}

int FlashWindows::CountWindows() {
    std::lock_guard<std::recursive_mutex> lock(S().mutex);
    return static_cast<int>(S().windows.size());
}

intptr_t FlashWindows::SendMessage(FlashHwnd window, unsigned message, uintptr_t wParam, intptr_t lParam) {
    Pin pin(window);
    if (!pin)
        return 0;
    return pin.get()->WindowProc(message, wParam, lParam);
}

FlashWindows::Pin::Pin(FlashHwnd window) {
    std::lock_guard<std::recursive_mutex> lock(S().mutex);
    auto entry = Lookup(window);
    if (!entry)
        return;
    ++entry->pins;
    // The raw pointer stays good for the pin's lifetime, because Retire leaves the window in its
    // record while the count is above zero.
    _window = entry->window.get();
    _entry = entry;
}

FlashWindows::Pin::~Pin() {
    if (!_entry)
        return;
    // Outlives the lock below, so the window's destructor runs unlocked. With two nested pins on a
    // destroyed window, the inner one only lowers the count from 2 to 1 and the outer one deletes.
    std::unique_ptr<FlashWindow> dying;
    {
        std::lock_guard<std::recursive_mutex> lock(S().mutex);
        auto entry = std::static_pointer_cast<Entry>(_entry);
        if (--entry->pins == 0 && entry->destroyed) {
            dying = std::move(entry->window);
            auto& grave = S().graveyard;
            for (auto it = grave.begin(); it != grave.end(); ++it)
                if (*it == entry) {
                    grave.erase(it);
                    break;
                }
        }
    }
}

FlashBSTR FlashSysAllocString(const char16_t* text) {
    if (!text)
        return nullptr;
    size_t n = 0;
    while (text[n])
        ++n;
    auto* copy = new (std::nothrow) char16_t[n + 1];
    if (!copy)
        return nullptr;
    // The extra unit carries the terminator: for a two-character text n is 2 and three units, 6
    // bytes, are copied.
    std::memcpy(copy, text, (n + 1) * sizeof(char16_t));
    return copy;
}

void FlashSysFreeString(FlashBSTR text) { delete[] text; }

bool FlashDisplayHasPerPixelAlpha() { return true; }
