// One frame of a busy screen: a cast of 200 text members gliding about is stepped and painted
// into an 800x600 screen over its dirty rectangles by the screen manager.
#include "Baseline.h"

#include <chrono>

#include "BenchScreen.h"
#include "GlidingTexts.h"
#include "sprites/AnimationManager.h"

namespace {

constexpr int kMembers = 200;

class Scene {
public:
    Scene() : _texts(_screen.manager->GetCast(), kMembers, 1) {}

    ~Scene() {
        _screen.Close(); // deletes the cast and its members before the font goes
    }

    void Frame() {
        _texts.Step();
        _screen.manager->DoIt();
        _screen.manager->Render();
    }

private:
    orvex_bench::BenchScreen _screen;
    orvex_bench::GlidingTexts _texts;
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
