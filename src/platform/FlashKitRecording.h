#pragma once
// The recording kit: a stand-in player for tests. It logs every message and entry point it
// receives, answers queries from what it was told (frame, playing, loop, colour) or from
// scripted replies, paints a picture the test supplies and fires notifications on demand.
// Chosen like any kit (ORVEX_FLASH_KIT=recording or FlashKit::SetChoice("recording")).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/FlashTypes.h"

struct FlashKitModule;

class FlashKitRecording {
public:
    struct Entry {
        FlashHwnd window = 0;
        // "CreateWindow", "DestroyWindow", an entry point's name, or a message as "0x1543".
        std::string call;
        // The message's text or number, the call's request, the window's styles and size.
        std::string text;
        uintptr_t wParam = 0;
        intptr_t lParam = 0;
        // call + " " + text (just call when there is no text).
        std::string Describe() const;
    };

    // What the kit knows of one window.
    struct WindowState {
        int width = 0, height = 0;
        uint32_t style = 0, exStyle = 0;
        int frame = 0;
        int totalFrames = 1;
        bool playing = false;
        bool loop = true;
        int32_t background = 0xFFFFFF;
        int quality = -1;
        std::string wmode, movie, flashVars, scriptAccess, returnValue;
    };

    static const FlashKitModule& Module();

    // Back to an empty log and no script. Windows that exist stay.
    static void Reset();

    // Script.
    static void Omit(const std::string& entryPoint);
    static void SetVersion(uint32_t version);
    // Every later query of the message answers this value and result.
    static void SetReply(unsigned message, int32_t value, FlashResult result = kFlashOk);
    // Every later message of this kind reports the result (its value comes from the state).
    static void SetResult(unsigned message, FlashResult result);
    static void SetTotalFrames(int frames);
    // The answer of FPCCallFunctionBSTR and FPCCallFunctionW.
    static void SetCallReply(const std::u16string& reply, FlashResult result = kFlashOk);
    // The window's picture: the colour 0xAARRGGBB of (x, y), y counted from the top, in the
    // given frame. Default: transparent black.
    using Picture = std::function<uint32_t(FlashHwnd window, int frame, int x, int y)>;
    static void SetPicture(Picture picture);
    // Whether "render now" sends the paint notification (default true).
    static void SetPaintOnRender(bool paint);
    // Whether the frame bitmap is handed out (default true).
    static void SetFrameBitmap(bool available);

    // Notifications, as the player would send them.
    static void FireUpdateRect(FlashHwnd window, int left, int top, int right, int bottom);
    static void FirePaint(FlashHwnd window);
    static void FirePaint(FlashHwnd window, const uint8_t* bits, int width, int height);
    // The reply the host set during the call ("" when none).
    static std::string FireExternalCall(FlashHwnd window, const std::string& request);
    static void FireFSCommand(FlashHwnd window, const std::string& command, const std::string& args);

    // The log.
    static std::vector<Entry> Log();
    // Describe() of every entry of one window, in order.
    static std::vector<std::string> Calls(FlashHwnd window);
    static void ClearLog();
    // The last window made (0 when none).
    static FlashHwnd LastWindow();
    // False for a window the kit never made or one destroyed.
    static bool GetState(FlashHwnd window, WindowState& state);
    static uint32_t GetAudioVolume();

    // The bottom-up 32-bit picture of a window in its current frame.
    static std::vector<uint32_t> RenderPicture(FlashHwnd window);
};
