// Arbitrary bytes as the splash animation "cfg/splashanim.cfg", loaded by the splash player
// into its sprites, key frames and subtitle, played frame by frame, and cleaned up.
//
// At most 120 frames are stepped, twice the bundled splash: a file may ask for hours of frames.
#include <cstdint>
#include <cstdio>
#include <memory>

#include "core/GameTime.h"
#include "shell/AnimatedAppScript.h"
#include "support/FuzzScreen.h"
#include "support/InputFile.h"
#include "support/RunLog.h"

namespace {

class Splash : public AnimatedAppScript {
public:
    using AnimatedAppScript::AnimatedAppScript;
    // The frames of the state that plays the splash, without its timer.
    void PlayFrames(int frames)
    {
        for (int i = 0; i < frames && GetCurFrame() < TotalFrames(); ++i)
            AnimatedAppScript::DoState(3);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_support::Screen& screen = fuzz_support::SharedScreen();
    static GameTime* clock = new GameTime(0);
    static Splash* splash = new Splash(screen.framework.get(), clock);
    fuzz_support::TrimRunLog();
    std::remove("cfg/splashanim.cfg");
    std::remove("cfg/splashanim.cfge");
    if (!fuzz_support::WriteFile("cfg/splashanim.cfg", data, size))
        return 0;
    splash->BeginAnimation(u"cfg/splashanim.cfg", false);
    if (splash->AnimationLoaded()) {
        splash->SetupSprites();
        splash->PlayFrames(120);
        screen.Frame();
    }
    splash->CleanUpAnimation(0);
    screen.MainCast()->EndAnimationCycle();
    return 0;
}
