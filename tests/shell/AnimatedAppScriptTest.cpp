// The animated script's shut-down while its menu loader is still at work.
#include "FlowTestSupport.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "core/Rectangle.h"
#include "sprites/WideScreenMode.h"

using namespace flow_test;

namespace {

// Holds the menu loader in the framework's hook until released; then notes whether the script
// it calls into is still the whole animated script.
class HeldMenuFramework : public FlowFramework {
public:
    int LoadMenuResources(bool threaded) override {
        if (threaded) {
            entered = true;
            while (hold) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            sawWholeScript = dynamic_cast<AnimatedAppScript*>(GetScript()) != nullptr;
        }
        return Framework::LoadMenuResources(threaded);
    }
    std::atomic<bool> hold{true};
    std::atomic<bool> entered{false};
    std::atomic<bool> sawWholeScript{false};
};

class AnimatedAppScriptTest : public FlowTest {};

TEST_F(AnimatedAppScriptTest, DestructionWaitsForTheMenuLoaderBeforeAnyPartGoes) {
    auto held = std::make_unique<HeldMenuFramework>();
    HeldMenuFramework* framework = held.get();
    app = std::move(held);
    Rectangle::SetScreenWH(800, 600);
    SDL_Surface* screen = WideScreenSetVideoMode(800, 600, 32, 0, false);
    ASSERT_NE(screen, nullptr);
    main = std::make_unique<AnimationManager>(app.get(), screen, false, true);
    app->_animationManager = main.get();
    auto animated = std::make_unique<AnimatedAppScript>(app.get(), main->GetGameTime());
    main->SetScript(animated.get());
    for (int i = 0; i < 2000 && !framework->entered; ++i) {
        Frame(16);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(framework->entered) << "the menu loader never started";

    // The loader goes on only once the destruction has begun.
    std::thread release([framework] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        framework->hold = false;
    });
    main->SetScript(nullptr);
    animated.reset();
    release.join();
    app->SetScript(nullptr);
    EXPECT_TRUE(framework->sawWholeScript);
}

} // namespace
