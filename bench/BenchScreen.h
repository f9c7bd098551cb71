#pragma once
// The main screen of the benchmarks of whole frames: a framework with an 800x600 screen and its
// screen manager, on the dummy video and audio drivers.
#include <functional>
#include <memory>

class AnimationManager;
class Framework;

namespace orvex_bench {

struct BenchScreen {
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 600;

    // The framework is make's (a subclass where the benchmark needs one), else a plain one.
    explicit BenchScreen(const std::function<std::unique_ptr<Framework>()>& make = nullptr);
    ~BenchScreen();
    // The screen manager goes, with its cast and the cast's members, then the framework.
    void Close();

    std::unique_ptr<Framework> framework;
    std::unique_ptr<AnimationManager> manager;
};

} // namespace orvex_bench
