#include "platform/FlashKitRecording.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <set>

#include "core/TextConvert.h"
#include "platform/FlashBitmap.h"
#include "platform/FlashKitLibrary.h"
#include "platform/FlashWindow.h"
#include "platform/FlashWindows.h"

namespace {

struct Reply {
    bool hasValue = false;
    int32_t value = 0;
    FlashResult result = kFlashOk;
};

struct State {
    std::recursive_mutex mutex;
    std::vector<FlashKitRecording::Entry> log;
    std::set<std::string> omitted;
    std::map<unsigned, Reply> replies;
    uint32_t version = 10u << 24;
    int totalFrames = 1;
    std::u16string callReply;
    FlashResult callResult = kFlashOk;
    FlashKitRecording::Picture picture;
    bool paintOnRender = true;
    bool frameBitmap = true;
    FlashHwnd lastWindow = 0;
    uint32_t volume = 0xFFFF;
    std::map<FlashHwnd, FlashKitRecording::WindowState> windows;
    // The last picture painted per window: its bits stay valid until the next paint, as a
    // player's do.
    std::map<FlashHwnd, std::vector<uint32_t>> painted;
};

State& S() {
    static State* state = new State;
    return *state;
}

using Lock = std::lock_guard<std::recursive_mutex>;

std::string Hex(unsigned v, int digits) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%0*X", digits, v);
    return buf;
}

void Record(FlashHwnd window, const std::string& call, const std::string& text, uintptr_t w = 0, intptr_t l = 0) {
    Lock lock(S().mutex);
    FlashKitRecording::Entry e;
    e.window = window;
    e.call = call;
    e.text = text;
    e.wParam = w;
    e.lParam = l;
    S().log.push_back(e);
}

class RecordingWindow : public FlashWindow {
public:
    bool OnCreate() override {
        Lock lock(S().mutex);
        FlashKitRecording::WindowState st;
        st.width = GetWidth();
        st.height = GetHeight();
        st.style = GetStyle();
        st.exStyle = GetExStyle();
        st.totalFrames = S().totalFrames;
        S().windows[GetHandle()] = st;
        S().lastWindow = GetHandle();
        char text[96];
        std::snprintf(text, sizeof text, "ex=0x%08X style=0x%08X %dx%d", GetExStyle(), GetStyle(), GetWidth(),
                      GetHeight());
        Record(GetHandle(), "CreateWindow", text);
        return true;
    }
    ~RecordingWindow() override {
        Lock lock(S().mutex);
        S().windows.erase(GetHandle());
        S().painted.erase(GetHandle());
        Record(GetHandle(), "DestroyWindow", "");
    }

    intptr_t WindowProc(unsigned message, uintptr_t wParam, intptr_t lParam) override;
};

FlashKitRecording::WindowState* StateOf(FlashHwnd window) {
    auto it = S().windows.find(window);
    return it == S().windows.end() ? nullptr : &it->second;
}

// Applies a scripted reply to an answer structure; true when the script decided the value.
template <class T>
bool Scripted(unsigned message, T* data) {
    auto it = S().replies.find(message);
    if (it == S().replies.end())
        return false;
    if (data)
        data->result = it->second.result;
    return it->second.hasValue;
}

intptr_t RecordingWindow::WindowProc(unsigned message, uintptr_t wParam, intptr_t lParam) {
    const FlashHwnd self = GetHandle();
    std::string text;
    auto* asInt = reinterpret_cast<FlashMsgInt*>(lParam);
    auto* asText = reinterpret_cast<FlashMsgText*>(lParam);
    bool paint = false;
    {
        Lock lock(S().mutex);
        FlashKitRecording::WindowState* st = StateOf(self);
        if (!st)
            return 0;
        auto ok = [](auto* d) {
            if (d)
                d->result = kFlashOk;
        };
        switch (message) {
        case FlashMsg::GotoFrame:
        case FlashMsg::PutQuality:
        case FlashMsg::PutBackgroundColor:
        case FlashMsg::PutLoop:
            if (!asInt)
                return 0;
            text = std::to_string(asInt->value);
            ok(asInt);
            Scripted(message, asInt);
            if (message == FlashMsg::GotoFrame)
                st->frame = asInt->value;
            else if (message == FlashMsg::PutQuality)
                st->quality = asInt->value;
            else if (message == FlashMsg::PutBackgroundColor)
                st->background = asInt->value;
            else
                st->loop = asInt->value != 0;
            break;
        case FlashMsg::GetCurrentFrame:
        case FlashMsg::IsPlaying:
        case FlashMsg::GetTotalFrames:
        case FlashMsg::GetBackgroundColor:
        case FlashMsg::GetLoop:
            if (!asInt)
                return 0;
            ok(asInt);
            if (Scripted(message, asInt)) {
                asInt->value = S().replies[message].value;
            } else if (message == FlashMsg::GetCurrentFrame) {
                asInt->value = st->frame;
            } else if (message == FlashMsg::IsPlaying) {
                asInt->value = st->playing ? -1 : 0;
            } else if (message == FlashMsg::GetTotalFrames) {
                asInt->value = st->totalFrames;
            } else if (message == FlashMsg::GetBackgroundColor) {
                asInt->value = st->background;
            } else {
                asInt->value = st->loop ? -1 : 0;
            }
            break;
        case FlashMsg::LoadMovie:
        case FlashMsg::PutWMode:
        case FlashMsg::PutFlashVars:
        case FlashMsg::PutAllowScriptAccess:
            if (!asText)
                return 0;
            text = asText->text ? asText->text : "";
            ok(asText);
            Scripted(message, asText);
            if (message == FlashMsg::LoadMovie) {
                st->movie = text;
                st->frame = 0;
            } else if (message == FlashMsg::PutWMode) {
                st->wmode = text;
            } else if (message == FlashMsg::PutFlashVars) {
                st->flashVars = text;
            } else {
                st->scriptAccess = text;
            }
            break;
        case FlashMsg::PutFlashVarsW: {
            auto* w = reinterpret_cast<FlashMsgWideText*>(lParam);
            if (!w)
                return 0;
            text = w->text ? TextConvert::ToUtf8(w->text) : "";
            ok(w);
            Scripted(message, w);
            st->flashVars = text;
            break;
        }
        case FlashMsg::Back:
            if (st->frame > 0)
                --st->frame;
            break;
        case FlashMsg::Forward:
            if (st->frame + 1 < st->totalFrames)
                ++st->frame;
            break;
        case FlashMsg::Rewind:
            st->frame = 0;
            break;
        case FlashMsg::GetFrameBitmap: {
            auto* b = reinterpret_cast<FlashMsgBitmap*>(lParam);
            if (!b)
                return 0;
            b->bitmap = 0;
            b->result = kFlashFail;
            if (S().frameBitmap) {
                b->bitmap = FlashBitmap::Create(GetWidth(), GetHeight(), FlashKitRecording::RenderPicture(self));
                b->result = b->bitmap ? kFlashOk : kFlashFail;
            }
            Scripted(message, b);
            break;
        }
        case FlashMsg::Paint:
            paint = S().paintOnRender;
            break;
        default:
            text = std::to_string(wParam) + " " + std::to_string(lParam);
            break;
        }
        Record(self, Hex(message, 4), text, wParam, lParam);
    }
    if (paint)
        FlashKitRecording::FirePaint(self);
    return 0;
}

void* ResolveEntry(const char* symbol);

bool Attach() {
    return FlashWindows::RegisterClass(kFlashWindowClass, [] { return std::make_unique<RecordingWindow>(); });
}

void Detach() { FlashWindows::UnregisterClass(kFlashWindowClass); }

const FlashKitModule kModule = {"recording", &Attach, &Detach, &ResolveEntry};

// ---- entry points

int RegisterClassEx(void*) {
    Record(0, "RegisterFlashWindowClassEx", "");
    return 1;
}
int IsInstalled() {
    Record(0, "FPCIsFlashInstalled", "");
    return 1;
}
int RegisterClassPlain() {
    Record(0, "RegisterFlashWindowClass", "");
    return 1;
}
uint32_t GetVersion() {
    Record(0, "GetUsingFlashVersion", "");
    Lock lock(S().mutex);
    return S().version;
}
int UnregisterClassPlain() {
    Record(0, "UnregisterFlashWindowClass", "");
    return 1;
}
int SetEventListener(FlashHwnd window, FlashListener listener, void* user) {
    Record(window, "FPCSetEventListener", "");
    FlashWindows::Pin pin(window);
    if (!pin)
        return 0;
    pin.get()->SetListener(listener, user);
    return 1;
}
FlashResult Play(FlashHwnd window) {
    Record(window, "FPC_Play", "");
    Lock lock(S().mutex);
    if (auto* st = StateOf(window)) {
        st->playing = true;
        return kFlashOk;
    }
    return kFlashFail;
}
FlashResult Stop(FlashHwnd window) {
    Record(window, "FPC_Stop", "");
    Lock lock(S().mutex);
    if (auto* st = StateOf(window)) {
        st->playing = false;
        return kFlashOk;
    }
    return kFlashFail;
}
void PutAudioVolume(uint32_t volume) {
    Record(0, "FPC_PutAudioVolume", std::to_string(volume));
    Lock lock(S().mutex);
    S().volume = volume;
}
uint32_t GetAudioVolume() {
    Lock lock(S().mutex);
    return S().volume;
}
FlashResult CallFunctionW(FlashHwnd window, const char16_t* request, char16_t* reply, uint32_t* length) {
    Record(window, "FPCCallFunctionW", request ? TextConvert::ToUtf8(request) : "");
    Lock lock(S().mutex);
    if (FlashFailed(S().callResult))
        return S().callResult;
    const std::u16string& r = S().callReply;
    if (length) {
        if (reply && *length > r.size()) {
            std::memcpy(reply, r.c_str(), (r.size() + 1) * sizeof(char16_t));
        }
        *length = static_cast<uint32_t>(r.size());
    }
    return S().callResult;
}
FlashResult CallFunctionBSTR(FlashHwnd window, FlashBSTR request, FlashBSTR* reply) {
    Record(window, "FPCCallFunctionBSTR", request ? TextConvert::ToUtf8(request) : "");
    Lock lock(S().mutex);
    if (reply)
        *reply = nullptr;
    if (FlashFailed(S().callResult))
        return S().callResult;
    if (reply)
        *reply = FlashSysAllocString(S().callReply.c_str());
    return S().callResult;
}
FlashResult SetReturnValueA(FlashHwnd window, const char* value) {
    Record(window, "FPCSetReturnValueA", value ? value : "");
    Lock lock(S().mutex);
    if (auto* st = StateOf(window)) {
        st->returnValue = value ? value : "";
        return kFlashOk;
    }
    return kFlashFail;
}
FlashResult SetReturnValueW(FlashHwnd window, const char16_t* value) {
    const std::string narrow = value ? TextConvert::ToUtf8(value) : "";
    Record(window, "FPCSetReturnValueW", narrow);
    Lock lock(S().mutex);
    if (auto* st = StateOf(window)) {
        st->returnValue = narrow;
        return kFlashOk;
    }
    return kFlashFail;
}

void* ResolveEntry(const char* symbol) {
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
    Lock lock(S().mutex);
    if (S().omitted.count(symbol))
        return nullptr;
    for (const FlashKitExport& e : table)
        if (std::strcmp(e.name, symbol) == 0)
            return e.function;
    return nullptr;
}

} // namespace

std::string FlashKitRecording::Entry::Describe() const { return text.empty() ? call : call + " " + text; }

const FlashKitModule& FlashKitRecording::Module() { return kModule; }

void FlashKitRecording::Reset() {
    Lock lock(S().mutex);
    S().log.clear();
    S().omitted.clear();
    S().replies.clear();
    S().version = 10u << 24;
    S().totalFrames = 1;
    S().callReply.clear();
    S().callResult = kFlashOk;
    S().picture = nullptr;
    S().paintOnRender = true;
    S().frameBitmap = true;
    S().volume = 0xFFFF;
}

void FlashKitRecording::Omit(const std::string& entryPoint) {
    Lock lock(S().mutex);
    S().omitted.insert(entryPoint);
}

void FlashKitRecording::SetVersion(uint32_t version) {
    Lock lock(S().mutex);
    S().version = version;
}

void FlashKitRecording::SetReply(unsigned message, int32_t value, FlashResult result) {
    Lock lock(S().mutex);
    Reply& r = S().replies[message];
    r.hasValue = true;
    r.value = value;
    r.result = result;
}

void FlashKitRecording::SetResult(unsigned message, FlashResult result) {
    Lock lock(S().mutex);
    Reply& r = S().replies[message];
    r.hasValue = false;
    r.result = result;
}

void FlashKitRecording::SetTotalFrames(int frames) {
    Lock lock(S().mutex);
    S().totalFrames = frames;
    for (auto& [handle, st] : S().windows)
        st.totalFrames = frames;
}

void FlashKitRecording::SetCallReply(const std::u16string& reply, FlashResult result) {
    Lock lock(S().mutex);
    S().callReply = reply;
    S().callResult = result;
}

void FlashKitRecording::SetPicture(Picture picture) {
    Lock lock(S().mutex);
    S().picture = std::move(picture);
}

void FlashKitRecording::SetPaintOnRender(bool paint) {
    Lock lock(S().mutex);
    S().paintOnRender = paint;
}

void FlashKitRecording::SetFrameBitmap(bool available) {
    Lock lock(S().mutex);
    S().frameBitmap = available;
}

std::vector<uint32_t> FlashKitRecording::RenderPicture(FlashHwnd window) {
    Lock lock(S().mutex);
    WindowState* st = StateOf(window);
    if (!st)
        return {};
    std::vector<uint32_t> pixels(static_cast<size_t>(st->width) * static_cast<size_t>(st->height), 0);
    if (S().picture) {
        for (int y = 0; y < st->height; ++y)
            for (int x = 0; x < st->width; ++x)
                pixels[static_cast<size_t>(st->height - 1 - y) * st->width + x] = S().picture(window, st->frame, x, y);
    }
    return pixels;
}

void FlashKitRecording::FireUpdateRect(FlashHwnd window, int left, int top, int right, int bottom) {
    FlashWindows::Pin pin(window);
    if (!pin)
        return;
    FlashNotifyUpdateRect n;
    n.left = left;
    n.top = top;
    n.right = right;
    n.bottom = bottom;
    pin.get()->Notify(n.header, FlashNotify::UpdateRect);
}

void FlashKitRecording::FirePaint(FlashHwnd window) {
    FlashWindows::Pin pin(window);
    const uint8_t* bits;
    {
        Lock lock(S().mutex);
        if (!pin || !StateOf(window))
            return;
        std::vector<uint32_t>& pixels = S().painted[window];
        pixels = RenderPicture(window);
        bits = reinterpret_cast<const uint8_t*>(pixels.data());
    }
    FirePaint(window, bits, pin.get()->GetWidth(), pin.get()->GetHeight());
}

void FlashKitRecording::FirePaint(FlashHwnd window, const uint8_t* bits, int width, int height) {
    FlashWindows::Pin pin(window);
    if (!pin)
        return;
    FlashNotifyPaint n;
    n.bits = bits;
    n.width = width;
    n.height = height;
    pin.get()->Notify(n.header, FlashNotify::Paint);
}

std::string FlashKitRecording::FireExternalCall(FlashHwnd window, const std::string& request) {
    FlashWindows::Pin pin(window);
    if (!pin)
        return "";
    {
        Lock lock(S().mutex);
        if (auto* st = StateOf(window))
            st->returnValue.clear();
    }
    FlashNotifyExternalCall n;
    n.request = request.c_str();
    pin.get()->Notify(n.header, FlashNotify::ExternalCall);
    Lock lock(S().mutex);
    auto* st = StateOf(window);
    return st ? st->returnValue : "";
}

void FlashKitRecording::FireFSCommand(FlashHwnd window, const std::string& command, const std::string& args) {
    FlashWindows::Pin pin(window);
    if (!pin)
        return;
    FlashNotifyFSCommand n;
    n.command = command.c_str();
    n.args = args.c_str();
    pin.get()->Notify(n.header, FlashNotify::FSCommand);
}

std::vector<FlashKitRecording::Entry> FlashKitRecording::Log() {
    Lock lock(S().mutex);
    return S().log;
}

std::vector<std::string> FlashKitRecording::Calls(FlashHwnd window) {
    Lock lock(S().mutex);
    std::vector<std::string> out;
    for (const Entry& e : S().log)
        if (e.window == window)
            out.push_back(e.Describe());
    return out;
}

void FlashKitRecording::ClearLog() {
    Lock lock(S().mutex);
    S().log.clear();
}

FlashHwnd FlashKitRecording::LastWindow() {
    Lock lock(S().mutex);
    return S().lastWindow;
}

bool FlashKitRecording::GetState(FlashHwnd window, WindowState& state) {
    Lock lock(S().mutex);
    auto* st = StateOf(window);
    if (!st)
        return false;
    state = *st;
    return true;
}

uint32_t FlashKitRecording::GetAudioVolume() { return ::GetAudioVolume(); }
