#pragma once
// The vocabulary shared by the movie player kits and their hosts: window and bitmap handles,
// the window messages a player window understands, the data they carry, the notifications a
// player sends to its listener and the signatures of the kit's entry points.
//
// Every data message passes a pointer to one of the small structures below in its last
// argument: the value, then a result code that the window sets (negative on failure).
#include <cstdint>

// A player window, addressed by handle (0 = none). Handles are never reused within a run.
using FlashHwnd = uint32_t;
// A picture handed out by a player (0 = none); the receiver deletes it (FlashBitmap::Delete).
using FlashBitmapHandle = uint32_t;
// A counted wide text made by FlashSysAllocString and freed by FlashSysFreeString.
using FlashBSTR = char16_t*;
using FlashResult = int32_t;

constexpr FlashResult kFlashOk = 0;
constexpr FlashResult kFlashFail = static_cast<FlashResult>(0x80004005u);
constexpr FlashResult kFlashInvalidArg = static_cast<FlashResult>(0x80070057u);
constexpr FlashResult kFlashNotLoaded = static_cast<FlashResult>(0x80040001u);

inline bool FlashFailed(FlashResult r) { return r < 0; }

// The window class every kit registers.
constexpr const char* kFlashWindowClass = "FlashPlayerControl";

// Window styles the hosts ask for.
constexpr uint32_t kFlashStyleChild = 0x40000001u;   // child, disabled
constexpr uint32_t kFlashStylePopup = 0x80000001u;   // pop-up, disabled
constexpr uint32_t kFlashExStyleLayered = 0x80000u;

namespace FlashMsg {
// Generic window messages.
constexpr unsigned Paint = 15;            // render now; the player sends its paint notification
constexpr unsigned KeyDown = 0x0100;      // key code, key data
constexpr unsigned KeyUp = 0x0101;
constexpr unsigned MouseMove = 0x0200;    // flags, x | y << 16
constexpr unsigned LButtonDown = 0x0201;
constexpr unsigned LButtonUp = 0x0202;
constexpr uintptr_t LeftButtonFlag = 0x0001;

// Player messages.
constexpr unsigned GetFrameBitmap = 0x1404;      // FlashMsgBitmap
constexpr unsigned Back = 0x1505;                // no data
constexpr unsigned Forward = 0x1506;
constexpr unsigned Rewind = 0x1507;
constexpr unsigned GotoFrame = 0x1509;           // FlashMsgInt: the frame (0 = first)
constexpr unsigned GetCurrentFrame = 0x150A;     // FlashMsgInt out
constexpr unsigned IsPlaying = 0x150B;           // FlashMsgInt out: -1 true, 0 false
constexpr unsigned GetTotalFrames = 0x1530;      // FlashMsgInt out
constexpr unsigned PutQuality = 0x1533;          // FlashMsgInt
constexpr unsigned PutBackgroundColor = 0x1539;  // FlashMsgInt: 0xRRGGBB
constexpr unsigned GetBackgroundColor = 0x153A;  // FlashMsgInt out
constexpr unsigned PutLoop = 0x153B;             // FlashMsgInt: -1 true, 0 false
constexpr unsigned GetLoop = 0x153C;             // FlashMsgInt out
constexpr unsigned LoadMovie = 0x153D;           // FlashMsgText: full path, UTF-8
constexpr unsigned PutWMode = 0x1543;            // FlashMsgText: "Transparent" or "Window"
constexpr unsigned PutFlashVars = 0x1569;        // FlashMsgText: name=value pairs joined by "&"
constexpr unsigned PutFlashVarsW = 0x156A;       // FlashMsgWideText
constexpr unsigned PutAllowScriptAccess = 0x156D; // FlashMsgText: "always"
} // namespace FlashMsg

struct FlashMsgInt {
    int32_t value = 0;
    FlashResult result = kFlashFail;
};

struct FlashMsgText {
    const char* text = nullptr;
    FlashResult result = kFlashFail;
};

struct FlashMsgWideText {
    const char16_t* text = nullptr;
    FlashResult result = kFlashFail;
};

struct FlashMsgBitmap {
    FlashBitmapHandle bitmap = 0;
    FlashResult result = kFlashFail;
};

// Notifications, each beginning with the header.
namespace FlashNotify {
constexpr uint32_t UpdateRect = 5110;
constexpr uint32_t Paint = 5111;
constexpr uint32_t ExternalCall = 5115;
constexpr uint32_t FSCommand = 4862;
} // namespace FlashNotify

struct FlashNotifyHeader {
    FlashHwnd window = 0;
    uint32_t code = 0;
};

struct FlashNotifyUpdateRect {
    FlashNotifyHeader header;
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// The picture of the whole window, bottom-up, 4 bytes per pixel (blue, green, red, alpha in
// memory order, straight alpha). Valid until the next message to the window.
struct FlashNotifyPaint {
    FlashNotifyHeader header;
    const uint8_t* bits = nullptr;
    int32_t width = 0;
    int32_t height = 0;
};

// The request is UTF-8 XML; the host answers during the call with FPCSetReturnValueA.
struct FlashNotifyExternalCall {
    FlashNotifyHeader header;
    const char* request = nullptr;
};

struct FlashNotifyFSCommand {
    FlashNotifyHeader header;
    const char* command = nullptr;
    const char* args = nullptr;
};

// The listener the kit calls with every notification of a window (on the caller's thread,
// while a message or entry point of that window runs).
using FlashListener = void (*)(FlashHwnd window, void* user, FlashNotifyHeader* notification);

// Entry points of a kit, resolved by name.
using FlashFnRegisterClassEx = int (*)(void* reserved);
using FlashFnIsInstalled = int (*)();
using FlashFnRegisterClass = int (*)();
using FlashFnGetVersion = uint32_t (*)(); // major version in the highest byte
using FlashFnUnregisterClass = int (*)();
using FlashFnSetEventListener = int (*)(FlashHwnd window, FlashListener listener, void* user);
using FlashFnPlay = FlashResult (*)(FlashHwnd window);
using FlashFnStop = FlashResult (*)(FlashHwnd window);
using FlashFnPutAudioVolume = void (*)(uint32_t volume); // 0..0xFFFF, all windows
using FlashFnGetAudioVolume = uint32_t (*)();
// (window, request, reply buffer, in: its size in characters, out: the reply's length)
using FlashFnCallFunctionW = FlashResult (*)(FlashHwnd window, const char16_t* request, char16_t* reply,
                                             uint32_t* length);
using FlashFnCallFunctionBSTR = FlashResult (*)(FlashHwnd window, FlashBSTR request, FlashBSTR* reply);
using FlashFnSetReturnValueA = FlashResult (*)(FlashHwnd window, const char* value);
using FlashFnSetReturnValueW = FlashResult (*)(FlashHwnd window, const char16_t* value);

// One entry of a kit's table of exported names.
struct FlashKitExport {
    const char* name;
    void* function;
};
