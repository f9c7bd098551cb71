/*
 * Puts the SWF player behind the entry points a Flash kit exports. Resolve turns an export name
 * into one of the functions here; those that take a window handle pin it, cast it to
 * SwfPlayerWindow and pass the call on, with UTF-16 outside and UTF-8 inside. Attach registers the
 * window class whose factory makes the players, and Detach takes it back. The one value that
 * changes here is the volume, atomic and shared by all windows.
 */
#include "platform/swf/SwfKit.h"

#include <atomic>
#include <cstring>
#include <memory>

#include "core/TextConvert.h"
#include "platform/FlashKitLibrary.h"
#include "platform/FlashWindows.h"
#include "platform/swf/SwfPlayerWindow.h"

namespace {

std::atomic<uint32_t> g_volume{0xFFFF};

// Every window of the class is one of ours.
SwfPlayerWindow* Player(FlashWindows::Pin& pin) { return static_cast<SwfPlayerWindow*>(pin.get()); }

// Attach does the real registration, so these exports only report success; calling the unregister
// one leaves the class in place.
int RegisterClassEx(void*) { return 1; }
int IsInstalled() { return 1; }
int RegisterClassPlain() { return 1; }
uint32_t GetVersion() { return SwfKit::kVersion; }
int UnregisterClassPlain() { return 1; }

int SetEventListener(FlashHwnd window, FlashListener listener, void* user) {
    FlashWindows::Pin pin(window);
    if (!pin)
        return 0;
    pin.get()->SetListener(listener, user);
    return 1;
}

FlashResult Play(FlashHwnd window) {
    FlashWindows::Pin pin(window);
    return pin ? Player(pin)->HostPlay() : kFlashInvalidArg;
}

FlashResult Stop(FlashHwnd window) {
    FlashWindows::Pin pin(window);
    return pin ? Player(pin)->HostStop() : kFlashInvalidArg;
}

// The subset plays no sound; the volume is kept for whoever asks.
void PutAudioVolume(uint32_t volume) { g_volume = volume > 0xFFFF ? 0xFFFF : volume; }
uint32_t GetAudioVolume() { return g_volume; }

// Shared by both reply forms. The reply is filled even when the player fails, so callers check the
// result before they use it.
FlashResult Call(FlashHwnd window, const char16_t* request, std::u16string& reply) {
    FlashWindows::Pin pin(window);
    if (!pin || !request)
        return kFlashInvalidArg;
    std::string narrowReply;
    FlashResult r = Player(pin)->CallFunction(TextConvert::ToUtf8(request), narrowReply);
    reply = TextConvert::FromUtf8(narrowReply);
    return r;
}

// On entry *length counts the room including the terminator, on return the characters without it.
// An answer of 5 characters needs 6 on entry; with 5 nothing is copied, the result is
// kFlashInvalidArg and *length becomes 5. A null reply with a length asks for the size, though the
// movie's function still runs.
FlashResult CallFunctionW(FlashHwnd window, const char16_t* request, char16_t* reply, uint32_t* length) {
    std::u16string answer;
    FlashResult r = Call(window, request, answer);
    if (FlashFailed(r))
        return r;
    if (length) {
        if (reply && *length > answer.size())
            std::memcpy(reply, answer.c_str(), (answer.size() + 1) * sizeof(char16_t));
        else if (reply)
            r = kFlashInvalidArg; // the buffer is too small: the length tells what is needed
        *length = static_cast<uint32_t>(answer.size());
    }
    return r;
}

// *reply is nulled first, so a failing call hands back null; an allocation that fails turns into
// kFlashFail.
FlashResult CallFunctionBSTR(FlashHwnd window, FlashBSTR request, FlashBSTR* reply) {
    if (reply)
        *reply = nullptr;
    std::u16string answer;
    FlashResult r = Call(window, request, answer);
    if (FlashFailed(r) || !reply)
        return r;
    *reply = FlashSysAllocString(answer.c_str());
    return *reply ? r : kFlashFail;
}

// A null value counts as an empty string. The bytes pass through unconverted, while the wide form
// becomes UTF-8.
FlashResult SetReturnValueA(FlashHwnd window, const char* value) {
    FlashWindows::Pin pin(window);
    return pin ? Player(pin)->SetReturnValue(value ? value : "") : kFlashInvalidArg;
}

FlashResult SetReturnValueW(FlashHwnd window, const char16_t* value) {
    FlashWindows::Pin pin(window);
    return pin ? Player(pin)->SetReturnValue(value ? TextConvert::ToUtf8(value) : "") : kFlashInvalidArg;
}

// The casts to void* drop the signatures, so a changed parameter list would still compile and
// break callers at run time. An unknown name gives null; symbol itself must not be null, as strcmp
// reads it.
void* Resolve(const char* symbol) {
    static const FlashKitExport table[] = {
        {"RegisterFlashWindowClassEx", reinterpret_cast<void*>(&RegisterClassEx)},
        {"FPCIsFlashInstalled", reinterpret_cast<void*>(&IsInstalled)},
        {"RegisterFlashWindowClass", reinterpret_cast<void*>(&RegisterClassPlain)},
        {"GetUsingFlashVersion", reinterpret_cast<void*>(&GetVersion)},
        {"UnregisterFlashWindowClass", reinterpret_cast<void*>(&UnregisterClassPlain)},
        {"FPCSetEventListener", reinterpret_cast<void*>(&SetEventListener)},
        {"FPC_Play", reinterpret_cast<void*>(&Play)},
        {"FPC_Stop", reinterpret_cast<void*>(&Stop)},
        {"FPC_PutAudioVolume", reinterpret_cast<void*>(&PutAudioVolume)},
        {"FPC_GetAudioVolume", reinterpret_cast<void*>(&GetAudioVolume)},
        {"FPCCallFunctionW", reinterpret_cast<void*>(&CallFunctionW)},
        {"FPCCallFunctionBSTR", reinterpret_cast<void*>(&CallFunctionBSTR)},
        {"FPCSetReturnValueA", reinterpret_cast<void*>(&SetReturnValueA)},
        {"FPCSetReturnValueW", reinterpret_cast<void*>(&SetReturnValueW)},
    };
    for (const FlashKitExport& e : table)
        if (std::strcmp(e.name, symbol) == 0)
            return e.function;
    return nullptr;
}

bool Attach() {
    return FlashWindows::RegisterClass(kFlashWindowClass, [] { return std::make_unique<SwfPlayerWindow>(); });
}

void Detach() { FlashWindows::UnregisterClass(kFlashWindowClass); }

const FlashKitModule kModule = {"swf", &Attach, &Detach, &Resolve};

} // namespace

const FlashKitModule& SwfKit::Module() { return kModule; }
