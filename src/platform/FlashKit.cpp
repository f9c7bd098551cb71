#include "platform/FlashKit.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "core/AppServices.h"
#include "core/ConfigFileGame.h"
#include "core/TextConvert.h"
#include "platform/FlashKitLibrary.h"

std::atomic<bool> FlashKit::_loaded{false};
FlashKit::EntryPoints FlashKit::_entry;
const FlashKitModule* FlashKit::_library = nullptr;

namespace {

std::mutex& ChoiceMutex() {
    static std::mutex* m = new std::mutex;
    return *m;
}

std::string& Choice() {
    static std::string* s = new std::string;
    return *s;
}

template <class F>
bool Resolve(const FlashKitModule* library, const char* name, F& slot) {
    slot = reinterpret_cast<F>(FlashKitLibrary::Resolve(library, name));
    return slot != nullptr;
}

} // namespace

std::string FlashKit::ChosenKit() {
    const char* env = std::getenv(kEnvironmentVariable);
    if (env && *env)
        return env;
    {
        std::lock_guard<std::mutex> lock(ChoiceMutex());
        if (!Choice().empty())
            return Choice();
    }
    AppServices* app = AppServices::Get();
    if (ConfigFileGame* settings = app ? app->GetGameConfig() : nullptr) {
        const std::u16string setting = settings->Value(u"game", u"flashkit", u"").Text();
        if (!setting.empty())
            return TextConvert::ToUtf8(setting);
    }
    return kDefaultKit;
}

void FlashKit::SetChoice(const std::string& kit) {
    std::lock_guard<std::mutex> lock(ChoiceMutex());
    Choice() = kit;
}

std::string FlashKit::LoadedKit() { return IsLoaded() && _library ? _library->name : ""; }

bool LoadFlashPlayerControl() {
    if (FlashKit::IsLoaded())
        return true;
    const FlashKitModule* library = FlashKitLibrary::Open(FlashKit::ChosenKit());
    if (!library)
        return false;
    FlashKit::EntryPoints e;
    bool required = true;
    required &= Resolve(library, "RegisterFlashWindowClassEx", e.RegisterFlashWindowClassEx);
    required &= Resolve(library, "FPCIsFlashInstalled", e.FPCIsFlashInstalled);
    required &= Resolve(library, "RegisterFlashWindowClass", e.RegisterFlashWindowClass);
    required &= Resolve(library, "GetUsingFlashVersion", e.GetUsingFlashVersion);
    required &= Resolve(library, "UnregisterFlashWindowClass", e.UnregisterFlashWindowClass);
    required &= Resolve(library, "FPCSetEventListener", e.FPCSetEventListener);
    required &= Resolve(library, "FPC_Play", e.FPC_Play);
    required &= Resolve(library, "FPC_Stop", e.FPC_Stop);
    required &= Resolve(library, "FPC_PutAudioVolume", e.FPC_PutAudioVolume);
    required &= Resolve(library, "FPC_GetAudioVolume", e.FPC_GetAudioVolume);
    required &= Resolve(library, "FPCCallFunctionW", e.FPCCallFunctionW);
    required &= Resolve(library, "FPCCallFunctionBSTR", e.FPCCallFunctionBSTR);
    Resolve(library, "FPCSetReturnValueA", e.FPCSetReturnValueA);
    Resolve(library, "FPCSetReturnValueW", e.FPCSetReturnValueW);
    if (!required) {
        FlashKitLibrary::Close(library);
        FlashKit::_entry = FlashKit::EntryPoints();
        return false;
    }
    FlashKit::_entry = e;
    FlashKit::_library = library;
    FlashKit::_loaded.store(true, std::memory_order_release);
    return true;
}

void FreeFlashPlayerControl() {
    if (!FlashKit::IsLoaded())
        return;
    FlashKit::_loaded.store(false, std::memory_order_release);
    FlashKitLibrary::Close(FlashKit::_library);
    FlashKit::_library = nullptr;
    FlashKit::_entry = FlashKit::EntryPoints();
}

std::string FlashMoviePath(const std::u16string& file) {
    const std::string path = TextConvert::ToUtf8(TextConvert::NormalizeSeparators(file));
    if (!path.empty() && path[0] == '/')
        return path;
    std::error_code ec;
    return std::filesystem::current_path(ec).string() + "/" + path;
}

void SetFlashAudioVolume(int volume) {
    if (!FlashKit::IsLoaded() || !FlashKit::Get().FPC_PutAudioVolume)
        return;
    volume = volume < 0 ? 0 : volume > 128 ? 128 : volume;
    FlashKit::Get().FPC_PutAudioVolume(static_cast<uint32_t>(volume * 0xFFFF / 128));
}

int SetFlashWindowListener(FlashHwnd window, FlashListener listener, void* user) {
    if (!FlashKit::IsLoaded() || !FlashKit::Get().FPCSetEventListener)
        return 0;
    return FlashKit::Get().FPCSetEventListener(window, listener, user);
}
