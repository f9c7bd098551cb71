// Arbitrary bytes as a movie of the SWF kit: read, played frame by frame, called into, painted.
// Covers the reader, the display list, the renderer and the action interpreter with its caps.
#include <cstdint>
#include <cstdio>
#include <string>

#include "core/Ticks.h"
#include "platform/FlashBitmap.h"
#include "platform/FlashKit.h"
#include "platform/FlashWindows.h"
#include "support/InputFile.h"

namespace {

// Answers each external call the movie makes with the same fixed string, whose &amp; also puts an
// XML entity through the value parser; other notifications are ignored.
void Listen(FlashHwnd window, void*, FlashNotifyHeader* n) {
    if (n->code == FlashNotify::ExternalCall)
        FlashKit::Get().FPCSetReturnValueA(window, "<string>fuzz &amp; text</string>");
}

// The message struct lives on this stack frame and goes by address, so a value written back into
// it by the Get messages is dropped.
void Send(FlashHwnd w, unsigned message, int32_t value) {
    FlashMsgInt m;
    m.value = value;
    FlashWindows::SendMessage(w, message, 0, reinterpret_cast<intptr_t>(&m));
}

// The request and the reply are both freed here; out starts as null so that the free has a defined
// value even if the call sets none.
void Call(FlashHwnd w, const char16_t* request) {
    FlashBSTR in = FlashSysAllocString(request);
    FlashBSTR out = nullptr;
    FlashKit::Get().FPCCallFunctionBSTR(w, in, &out);
    FlashSysFreeString(in);
    FlashSysFreeString(out);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Runs once per process, so the fake clock is not reset between inputs: a full run adds 8 * 60
    // = 480 ticks, taking 1000 to 1480 for the next one.
    static const bool loaded = [] {
        FlashKit::SetChoice("swf");
        Ticks::SetFake(1000);
        return LoadFlashPlayerControl();
    }();
    if (!loaded)
        return 0;
    if (!fuzz_support::WriteFile("fuzz.swf", data, size))
        return 0;

    const FlashHwnd w = FlashWindows::CreateWindowEx(0, kFlashWindowClass, "", kFlashStyleChild, 0, 0, 64, 48, 0);
    // Attached before the movie is loaded, so that a call made during loading already gets its
    // answer.
    FlashKit::Get().FPCSetEventListener(w, &Listen, nullptr);
    FlashMsgText vars;
    // One valid escape (%41 is "A") and one malformed (%zz).
    vars.text = "a=1&b=%41%zz&frame=0";
    FlashWindows::SendMessage(w, FlashMsg::PutFlashVars, 0, reinterpret_cast<intptr_t>(&vars));
    FlashMsgText load;
    load.text = "fuzz.swf";
    FlashWindows::SendMessage(w, FlashMsg::LoadMovie, 0, reinterpret_cast<intptr_t>(&load));
    Send(w, FlashMsg::PutLoop, -1);
    for (int step = 0; step < 8; ++step) {
        Ticks::AdvanceFake(60);
        Send(w, FlashMsg::GetCurrentFrame, 0);
        Send(w, FlashMsg::IsPlaying, 0);
        if (step == 2)
            Call(w, u"<invoke name=\"AcceptedNextPage\" returntype=\"xml\"></invoke>");
        if (step == 4)
            Call(w, u"<invoke name=\"AcceptedPrevPage\" returntype=\"xml\"><arguments><string>x</string><number>2"
                    u"</number><array><property id=\"0\"><true/></property></array></arguments></invoke>");
        // Steps 6 and 7 still follow, so the movie runs on after the jump, which may point past
        // its last frame.
        if (step == 5)
            Send(w, FlashMsg::GotoFrame, 3);
    }
    FlashWindows::SendMessage(w, FlashMsg::Paint, 0, 0);
    FlashMsgBitmap b;
    FlashWindows::SendMessage(w, FlashMsg::GetFrameBitmap, 0, reinterpret_cast<intptr_t>(&b));
    FlashBitmap::Delete(b.bitmap);
    FlashWindows::DestroyWindow(w);
    std::remove("fuzz.swf");
    return 0;
}
