#pragma once
// Builds a game screen, shows it for a few frames with a click in its middle, and takes it down
// again as the game script does.
#include "FuzzGame.h"
#include "game/screens/CMZelmyScreen.h"

namespace fuzz_support {

inline void RunScreen(Game& game, CMZelmyScreen& screen, int frames = 4)
{
    screen.CreateScreenObjects();
    screen.SetScreenActive(true);
    screen.ChangeState(1);
    for (int i = 0; i < frames; ++i) {
        if (i == 1)
            game.screen->framework->OnLButtonDown(kWidth / 2, kHeight / 2);
        if (i == 2)
            game.screen->framework->OnLButtonUp(kWidth / 2, kHeight / 2);
        game.Step();
    }
    screen.DeleteScreenObjects();
    screen.ClearScreenCast();
    screen.SetScreenActive(false);
    game.Step();
    game.screen->MainCast()->EndAnimationCycle();
}

} // namespace fuzz_support
