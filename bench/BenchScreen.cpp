/*
 * Builds and takes down the framework and screen manager for whole-frame benchmarks. The manager
 * is given the framework's pointer, so it is made second and deleted first.
 */
#include "BenchScreen.h"

#include <SDL/SDL.h>

#include <cstdlib>

#include "core/ConfigFileGame.h"
#include "core/Rectangle.h"
#include "shell/Framework.h"
#include "sprites/AnimationManager.h"
#include "sprites/WideScreenMode.h"

namespace orvex_bench {

BenchScreen::BenchScreen(const std::function<std::unique_ptr<Framework>()>& make)
{
    // The last argument 0 keeps a driver already named in the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    framework = make ? make() : std::make_unique<Framework>();
    framework->GetGameConfig()->_windowsDelay = 0;
    WideScreenMode::Reset();
    Rectangle::SetScreenWH(kWidth, kHeight);
    SDL_Surface* screen = WideScreenSetVideoMode(kWidth, kHeight, 32, 0, false);
    manager = std::make_unique<AnimationManager>(framework.get(), screen, false, true);
    framework->_animationManager = manager.get();
}

BenchScreen::~BenchScreen() { Close(); }

void BenchScreen::Close()
{
    // After an explicit Close, the destructor's second call finds framework null.
    if (framework)
        framework->_animationManager = nullptr;
    manager.reset();
    framework.reset();
}

} // namespace orvex_bench
