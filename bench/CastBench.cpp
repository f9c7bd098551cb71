// One frame of a busy screen: a cast of 200 text members gliding about is stepped and painted
// into an 800x600 screen over its dirty rectangles by the screen manager.
#include "Baseline.h"

#include <SDL/SDL.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/Color.h"
#include "core/ConfigFileGame.h"
#include "core/Format.h"
#include "core/Rand15.h"
#include "core/Rectangle.h"
#include "core/TextConvert.h"
#include "graphics/Font.h"
#include "shell/Framework.h"
#include "sprites/AnimationManager.h"
#include "sprites/Cast.h"
#include "sprites/CastMemberText.h"
#include "sprites/WideScreenMode.h"

namespace {

constexpr int kMembers = 200;
constexpr int kWidth = 800;
constexpr int kHeight = 600;

std::u16string BenchFontPath() {
    std::string here = __FILE__;
    here.erase(here.find_last_of('/') + 1);
    return TextConvert::FromUtf8(here + "../tests/data/fonts/DejaVuSans.ttf");
}

int Coord(int range) {
    return Rand15::Next() % range;
}

class Scene {
public:
    Scene() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        _framework = std::make_unique<Framework>();
        _framework->GetGameConfig()->_windowsDelay = 0;
        WideScreenMode::Reset();
        Rectangle::SetScreenWH(kWidth, kHeight);
        SDL_Surface* screen = WideScreenSetVideoMode(kWidth, kHeight, 32, 0, false);
        _manager = std::make_unique<AnimationManager>(_framework.get(), screen, false, true);
        _framework->_animationManager = _manager.get();
        _font = std::make_unique<Font>(BenchFontPath(), 14);

        Rand15::Seed(12345);
        for (int i = 0; i < kMembers; ++i) {
            _members.push_back(new CastMemberText(_manager->GetCast(), Fmt::Format(u"Member %d", i), _font.get(),
                                                  Color(255, 255, 255, 255), Color(255, 255, 0, 255),
                                                  Color(0, 0, 0, 255), 90, Coord(kWidth - 100),
                                                  Coord(kHeight - 20), 1 + i % 20));
        }
    }

    ~Scene() {
        _framework->_animationManager = nullptr;
        _manager.reset(); // deletes the cast and its members before the font goes
    }

    void Frame() {
        for (CastMember* m : _members) {
            if (!m->IsMoving()) {
                m->MoveTo(Coord(kWidth - 100), Coord(kHeight - 20), static_cast<unsigned>(300 + Coord(700)),
                          TT_LINEAR);
            }
        }
        _manager->DoIt();
        _manager->Render();
    }

private:
    std::unique_ptr<Framework> _framework;
    std::unique_ptr<AnimationManager> _manager;
    std::unique_ptr<Font> _font;
    std::vector<CastMember*> _members;
};

void BM_Cast200MovingTextMembers(benchmark::State& state) {
    Scene scene;
    for (int i = 0; i < 10; ++i) {
        scene.Frame(); // settle: every member under way
    }
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        scene.Frame();
    }
    orvex_bench::ReportRatio(state, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
}
BENCHMARK(BM_Cast200MovingTextMembers)->Unit(benchmark::kMicrosecond);

} // namespace
