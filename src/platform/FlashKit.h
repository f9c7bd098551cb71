#pragma once
// The process-wide state of the movie player kit: which kit is loaded and its fourteen entry
// points, resolved by name. The application loads the kit at start-up and frees it at exit;
// while none is loaded every movie operation does nothing.
//
// Which kit: the environment variable ORVEX_FLASH_KIT when set, else the choice made with
// SetChoice, else [game] "flashkit" of the application's settings ("game.cfg"), else "swf".
// Kits: "swf" (our player of a subset of SWF), "recording" (tests) and "none" (no kit: the
// program runs without movies).
#include <atomic>
#include <string>

#include "platform/FlashTypes.h"

struct FlashKitModule;

class FlashKit {
public:
    static constexpr const char* kEnvironmentVariable = "ORVEX_FLASH_KIT";
    static constexpr const char* kDefaultKit = "swf";

    struct EntryPoints {
        FlashFnRegisterClassEx RegisterFlashWindowClassEx = nullptr;
        FlashFnIsInstalled FPCIsFlashInstalled = nullptr;
        FlashFnRegisterClass RegisterFlashWindowClass = nullptr;
        FlashFnGetVersion GetUsingFlashVersion = nullptr;
        FlashFnUnregisterClass UnregisterFlashWindowClass = nullptr;
        FlashFnSetEventListener FPCSetEventListener = nullptr;
        FlashFnPlay FPC_Play = nullptr;
        FlashFnStop FPC_Stop = nullptr;
        FlashFnPutAudioVolume FPC_PutAudioVolume = nullptr;
        FlashFnGetAudioVolume FPC_GetAudioVolume = nullptr;
        FlashFnCallFunctionW FPCCallFunctionW = nullptr;
        FlashFnCallFunctionBSTR FPCCallFunctionBSTR = nullptr;
        FlashFnSetReturnValueA FPCSetReturnValueA = nullptr; // optional
        FlashFnSetReturnValueW FPCSetReturnValueW = nullptr; // optional
    };

    // The kit LoadFlashPlayerControl will load.
    static std::string ChosenKit();
    // The application's choice (empty: the default); the environment variable still wins.
    static void SetChoice(const std::string& kit);

    static bool IsLoaded() { return _loaded.load(std::memory_order_acquire); }
    // All null while no kit is loaded.
    static const EntryPoints& Get() { return _entry; }
    // The kit that is loaded ("" when none).
    static std::string LoadedKit();

private:
    friend bool LoadFlashPlayerControl();
    friend void FreeFlashPlayerControl();
    static std::atomic<bool> _loaded;
    static EntryPoints _entry;
    static const FlashKitModule* _library;
};

// Loads the chosen kit and resolves its entry points: true when all twelve required ones exist;
// otherwise the kit is released again and every entry point stays null. Loading twice keeps
// the first kit.
bool LoadFlashPlayerControl();
void FreeFlashPlayerControl();
// Sets the window's listener when the kit is loaded (the kit's answer), else answers 0.
int SetFlashWindowListener(FlashHwnd window, FlashListener listener, void* user);
// The full path a movie file is loaded from: the working folder, "/" and the file (a "\\" of a
// configuration file read as "/"; an absolute path stays as it is), in UTF-8.
std::string FlashMoviePath(const std::u16string& file);
// The players' audio volume in proportion to a mixer volume 0..128 (nothing without a kit).
void SetFlashAudioVolume(int volume);
