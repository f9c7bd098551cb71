/*
 * Drives the SWF player through window messages, as a host would, and records what the player
 * reports back. A test calls Open once, loads a movie, then moves the fake clock and asks
 * questions through Send, on which Query, Put, SetVars, Load and Picture are built. Answers come
 * back in the message structure itself and are read as soon as Send returns. Notifications arrive
 * in Listen, which sorts them into the fixture's records for the test to inspect or clear. The
 * free helpers search the log, cut up call requests and build a one-frame movie.
 */
#pragma once
// A player window of the SWF kit on a driven tick clock, with a listener that records what
// the player tells (update rectangles, paints, movie calls, FSCommands).
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "SwfWriter.h"
#include "core/Debug.h"
#include "core/Ticks.h"
#include "platform/FlashBitmap.h"
#include "platform/FlashKit.h"
#include "platform/FlashWindows.h"
#include "support/MovieTestSupport.h"

namespace swf_test {

inline std::string ReadLog() {
    // Flushed first so that lines still held in memory reach the file; a missing file reads as an
    // empty string.
    Debug::DebugFlush();
    std::ifstream in("debug.txt", std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline int Count(const std::string& text, const std::string& what) {
    int n = 0;
    // The search moves on by one character, so overlapping matches count: "aa" occurs twice in
    // "aaa".
    for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1))
        ++n;
    return n;
}

// The text between the first "<arguments>" and "</arguments>" of an invoke request.
inline std::string Arguments(const std::string& request) {
    const size_t a = request.find("<arguments>"), b = request.find("</arguments>");
    // The 11 skips the opening tag itself. If either tag is missing the result is empty, the same
    // as for an empty argument list.
    return a == std::string::npos || b == std::string::npos ? std::string() : request.substr(a + 11, b - a - 11);
}

class SwfPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::ResetForTest();
        Ticks::SetFake(10000);
        kit_ = std::make_unique<orvex_test::KitScope>("swf");
        ASSERT_TRUE(kit_->Loaded());
    }
    void TearDown() override {
        // TearDown also runs after a failed SetUp, when no window was opened. The window goes
        // first, while the kit is still loaded.
        if (window_)
            FlashWindows::DestroyWindow(window_);
        kit_.reset();
        Ticks::ClearFake();
        Debug::ResetForTest();
    }

    FlashHwnd Open(int w, int h, bool transparent = false) {
        // window_ has to be set before the listener is installed, as Listen compares against it.
        // Failures use EXPECT because ASSERT cannot be used in a function that returns a value.
        window_ = FlashWindows::CreateWindowEx(0, kFlashWindowClass, "", kFlashStyleChild, 0, 0, w, h, 0);
        width_ = w;
        height_ = h;
        EXPECT_NE(window_, 0u);
        EXPECT_EQ(FlashKit::Get().FPCSetEventListener(window_, &Listen, this), 1);
        FlashMsgText mode;
        mode.text = transparent ? "Transparent" : "Window";
        Send(FlashMsg::PutWMode, &mode);
        return window_;
    }
    FlashResult Load(const std::vector<uint8_t>& bytes, const std::string& name = "movie.swf") {
        orvex_test::WriteBytes(name, bytes);
        FlashMsgText m;
        m.text = name.c_str();
        Send(FlashMsg::LoadMovie, &m);
        return m.result;
    }
    FlashResult Load(const swfw::Writer& w) { return Load(w.Finish(false)); }
    void Send(unsigned message, void* data) {
        FlashWindows::SendMessage(window_, message, 0, reinterpret_cast<intptr_t>(data));
    }
    // The answer of a query message; the result code in result when asked.
    int32_t Query(unsigned message, FlashResult* result = nullptr) {
        FlashMsgInt m;
        Send(message, &m);
        // The value is returned even when the query failed, so only the result code tells an error
        // from a real answer.
        if (result)
            *result = m.result;
        return m.value;
    }
    FlashResult Put(unsigned message, int32_t value) {
        FlashMsgInt m;
        m.value = value;
        Send(message, &m);
        return m.result;
    }
    void SetVars(const char* text) {
        FlashMsgText m;
        m.text = text;
        Send(FlashMsg::PutFlashVars, &m);
    }
    // The frame bitmap, top row first.
    std::vector<uint32_t> Picture() {
        FlashMsgBitmap b;
        Send(FlashMsg::GetFrameBitmap, &b);
        FlashBitmap::Info info;
        std::vector<uint32_t> out;
        if (FlashFailed(b.result) || !FlashBitmap::Get(b.bitmap, info))
            return out;
        const uint32_t* bits = reinterpret_cast<const uint32_t*>(info.bits);
        // The bitmap stores its bottom row first: with a height of 80, y = 0 copies row 79 and y =
        // 79 copies row 0. Rows follow each other without padding.
        for (int y = 0; y < info.height; ++y)
            out.insert(out.end(), bits + static_cast<size_t>(info.height - 1 - y) * info.width,
                       bits + static_cast<size_t>(info.height - y) * info.width);
        FlashBitmap::Delete(b.bitmap);
        return out;
    }
    uint32_t Pixel(const std::vector<uint32_t>& picture, int x, int y) const {
        // The row length is the width given to Open, so the picture must be of the whole window.
        // An empty picture makes at() throw instead of reading past the end.
        return picture.at(static_cast<size_t>(y) * width_ + x);
    }
    // The argument XML of the last "result" call of the movie.
    std::string Result() const {
        for (auto it = calls_.rbegin(); it != calls_.rend(); ++it)
            if (it->find("<invoke name=\"result\"") == 0)
                return Arguments(*it);
        return "(no result call)";
    }
    // FPCCallFunctionBSTR with the request; the reply in reply.
    FlashResult CallMovie(const std::u16string& request, std::u16string* reply = nullptr) {
        FlashBSTR in = FlashSysAllocString(request.c_str());
        FlashBSTR out = nullptr;
        const FlashResult r = FlashKit::Get().FPCCallFunctionBSTR(window_, in, &out);
        // Copied before out is freed below. A null reply becomes "(null)", so a test can tell it
        // from an empty one.
        if (reply)
            *reply = out ? std::u16string(out) : std::u16string(u"(null)");
        FlashSysFreeString(in);
        FlashSysFreeString(out);
        return r;
    }

    static void Listen(FlashHwnd window, void* user, FlashNotifyHeader* n) {
        auto* self = static_cast<SwfPlayerTest*>(user);
        EXPECT_EQ(window, self->window_);
        switch (n->code) {
        case FlashNotify::UpdateRect:
            self->rects_.push_back(*reinterpret_cast<FlashNotifyUpdateRect*>(n));
            break;
        case FlashNotify::Paint:
            ++self->paints_;
            break;
        case FlashNotify::ExternalCall: {
            const std::string request = reinterpret_cast<FlashNotifyExternalCall*>(n)->request;
            self->calls_.push_back(request);
            // The return value is set while the player is still inside its call. Without an
            // answer_ the call is only recorded.
            if (self->answer_)
                FlashKit::Get().FPCSetReturnValueA(window, self->answer_(request).c_str());
            break;
        }
        case FlashNotify::FSCommand: {
            auto* f = reinterpret_cast<FlashNotifyFSCommand*>(n);
            self->commands_.emplace_back(f->command, f->args);
            break;
        }
        default:
            break;
        }
    }

    std::unique_ptr<orvex_test::KitScope> kit_;
    FlashHwnd window_ = 0;
    int width_ = 0, height_ = 0;
    std::vector<FlashNotifyUpdateRect> rects_;
    std::vector<std::string> calls_;
    std::vector<std::pair<std::string, std::string>> commands_;
    std::function<std::string(const std::string&)> answer_;
    int paints_ = 0;
};

// A one-frame movie of the given size whose frame runs the actions.
inline swfw::Writer OneFrame(const swfw::Actions& actions, int w = 40, int h = 30) {
    swfw::Writer writer(w, h, 10);
    // The actions are written before ShowFrame, which closes the frame they belong to.
    writer.DoAction(actions);
    writer.ShowFrame();
    return writer;
}

} // namespace swf_test
