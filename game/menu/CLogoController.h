#pragma once
// The main menu's logo: an invisible sprite that, over and over, brightens the logo, runs the
// flashlight's animation of "cfg/logoanim.cfg" across it, darkens it again and rests for a
// random while ([logo] "fade_delay", "restart_lo", "restart_hi", ms). State 6 stops it at rest.
//
//   1 bright logo and background shown, the dark logo fades out        -> 2 after fade_delay
//   2 the flashlight's animation starts                                 -> 3
//   3 waits for the animation's end (cue 13)                            -> 4
//   4 the dark logo fades in                                            -> 5 after fade_delay
//   5 bright logo and background hidden                   -> 1 after restart_lo..restart_hi
//   6 rest: the dark logo alone, fully opaque
#include <memory>

#include "core/CueListener.h"
#include "sprites/CastMember.h"

class CastMemberImage;
class ConfigFile;

class CLogoController : public CastMember, public CueListener {
public:
    enum State { kBrighten = 1, kFlash = 2, kWait = 3, kDarken = 4, kPause = 5, kRest = 6 };

    // The four logo pictures, which their cast owns.
    struct Logo {
        CastMemberImage* dark = nullptr;
        CastMemberImage* bright = nullptr;
        CastMemberImage* flashlight = nullptr;
        CastMemberImage* backgroundRestore = nullptr;
    };

    CLogoController(Cast* cast, const Logo& logo);
    ~CLogoController() override;

    void DoState(int state) override;
    void Cue(CastMember* member, int type, int value) override;
    using CueListener::Cue;

    // A logo picture is going away with its cast.
    void Forget(CastMember* member);

    int GetFadeDelay() const { return _fadeDelay; }
    int GetRestartLo() const { return _restartLo; }
    int GetRestartHi() const { return _restartHi; }
    // The pause chosen in the last state 5.
    int GetLastPause() const { return _lastPause; }

private:
    Logo _logo;
    std::unique_ptr<ConfigFile> _animation;
    int _fadeDelay = 1000;
    int _restartLo = 1000;
    int _restartHi = 1000;
    int _lastPause = 0;
};
