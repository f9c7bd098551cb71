/*
 * Runs the menu logo as a repeating cycle of states over four pictures. DoState carries out the
 * state just entered and mostly schedules the next one itself; the wait for the flashlight is
 * ended by Cue instead. Each picture pointer is checked before use, so Forget can clear one at any
 * point of the cycle.
 */
#include "game/menu/CLogoController.h"

#include <algorithm>

#include "core/ConfigFile.h"
#include "core/NumberConvert.h"
#include "shell/Framework.h"
#include "sprites/CastMemberImage.h"
#include "sprites/CueNumbers.h"

CLogoController::CLogoController(Cast* cast, const Logo& logo)
    : CastMember(cast, 0, 0, 1), _logo(logo), _animation(std::make_unique<ConfigFile>(u"cfg/logoanim.cfg"))
{
    SetName(u"CLogoController");
    auto number = [&](const char16_t* key) {
        return NumberConvert::TruncateToInt(_animation->Value(u"logo", key, 1000.0));
    };
    _fadeDelay = number(u"fade_delay");
    _restartLo = number(u"restart_lo");
    _restartHi = number(u"restart_hi");
}

CLogoController::~CLogoController() = default;

void CLogoController::Forget(CastMember* member)
{
    for (CastMemberImage** image : {&_logo.dark, &_logo.bright, &_logo.flashlight, &_logo.backgroundRestore})
        if (*image == member)
            *image = nullptr;
}

void CLogoController::DoState(int state)
{
    // The fades get at least 1 ms: a negative delay cast to unsigned would otherwise turn into a
    // huge duration. The state changes below use the delay unclamped.
    const unsigned fade = static_cast<unsigned>(std::max(1, _fadeDelay));
    switch (state) {
    case kBrighten:
        if (_logo.bright)
            _logo.bright->Show();
        if (_logo.backgroundRestore)
            _logo.backgroundRestore->Show();
        if (_logo.dark)
            _logo.dark->FadeOut(0, fade, nullptr);
        ChangeState(kFlash, _fadeDelay);
        break;
    case kFlash:
        if (_logo.flashlight) {
            _logo.flashlight->Show();
            // Passing this as the listener is what brings the animation's end back to Cue.
            _logo.flashlight->StartNewAnimation(_animation.get(), this, 0);
        }
        ChangeState(kWait);
        break;
    case kWait:
        break;
    case kDarken:
        if (_logo.dark) {
            _logo.dark->Show();
            _logo.dark->FadeIn(255, fade, nullptr);
        }
        ChangeState(kPause, _fadeDelay);
        break;
    case kPause:
        if (_logo.bright)
            _logo.bright->Hide();
        if (_logo.backgroundRestore)
            _logo.backgroundRestore->Hide();
        _lastPause = Framework::RandInt(_restartLo, _restartHi);
        ChangeState(kBrighten, _lastPause);
        break;
    case kRest:
        if (_logo.dark) {
            // A fade may have been under way, so the alpha is set outright. Nothing is scheduled
            // from here, which ends the cycle.
            _logo.dark->SetAlpha(255);
            _logo.dark->Show();
        }
        for (CastMemberImage* image : {_logo.bright, _logo.flashlight, _logo.backgroundRestore})
            if (image)
                image->Hide();
        break;
    default:
        break;
    }
}

void CLogoController::Cue(CastMember* member, int type, int)
{
    // The state check keeps an end cue that arrives after the move to rest from starting the cycle
    // again.
    if (type == CUE_ANIMATION_DONE && member && member == _logo.flashlight && GetState() == kWait)
        ChangeState(kDarken);
}
