/*
 * Passes a title and text to the installed hook or, when none is set, to DefaultHook, which writes
 * to standard error and the log before it opens a window that may block. The hook is shared by all
 * threads and guarded by a mutex.
 */
#include "platform/MessageBox.h"

#include <cstdio>
#include <mutex>
#include <utility>

#include "core/Debug.h"
#include "core/TextConvert.h"
#include "platform/MessageWindow.h"

namespace {

struct HookState {
    std::mutex mutex;
    MessageBox::Hook hook;
};

HookState& State() {
    // Deliberately not deleted, so a message shown while static objects are being destroyed still
    // finds the mutex and hook.
    static HookState* state = new HookState;
    return *state;
}

} // namespace

void MessageBox::Show(const std::u16string& title, const std::u16string& text) {
    Hook hook;
    {
        std::lock_guard<std::mutex> lock(State().mutex);
        // Copied so that the call runs without the lock; a hook that itself calls Show or SetHook
        // would otherwise deadlock.
        hook = State().hook;
    }
    if (hook) {
        hook(title, text);
    } else {
        DefaultHook(title, text);
    }
}

MessageBox::Hook MessageBox::SetHook(Hook hook) {
    std::lock_guard<std::mutex> lock(State().mutex);
    Hook previous = std::move(State().hook);
    State().hook = std::move(hook);
    return previous;
}

void MessageBox::DefaultHook(const std::u16string& title, const std::u16string& text) {
    std::string line = TextConvert::ToUtf8(title) + ": " + TextConvert::ToUtf8(text) + "\n";
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
    Debug box(u"MessageBox");
    box.DebugVar2(0, u"%s: %s", title, text);
    // A player who started the program from the desktop sees no standard error.
    if (MessageWindow::DisplayWanted()) MessageWindow::Show(title, text);
}
