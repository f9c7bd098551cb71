#pragma once
// The game ground of the screen targets: the shared screen, the quiet script wired to it and a
// game state of level 1 with two searches, made once per process.
#include <memory>

#include "FuzzScreen.h"
#include "FuzzScript.h"
#include "game/state/CZVGameStateData.h"
#include "game/state/Map_GameStateData.h"

namespace fuzz_support {

struct Game {
    Screen* screen = nullptr;
    QuietScript script;
    std::unique_ptr<CZVGameStateData> state;

    // One frame of the whole program (the screens, then the main screen) after ms.
    void Step(unsigned ms = 16)
    {
        Ticks::AdvanceFake(ms);
        screen->framework->DoIt();
    }
};

template <class F>
Game& SharedGame(F&& writeFiles)
{
    static Game* game = [&] {
        auto* g = new Game;
        g->screen = &SharedScreen(writeFiles);
        g->script.framework = g->screen->framework.get();
        g->script.cast = g->screen->MainCast();
        g->state = std::make_unique<CZVGameStateData>(&g->script, u"player.cfg");
        g->state->CreateParts();
        g->state->GetMapState()->locations = {{u"park", 1}, {u"harbour", 2}};
        g->script.gameState = g->state.get();
        return g;
    }();
    return *game;
}

} // namespace fuzz_support
