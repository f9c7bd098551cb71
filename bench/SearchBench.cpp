/*
 * Runs a search screen on fake time in a temporary folder, so its load and its frames can be
 * timed. The constructor builds the display, image index and game state, which last as long as the
 * object; Enter puts one screen on top of them and Leave takes it off again, so a search can be
 * entered many times. The working folder and the fake clock belong to the whole process, so only
 * one bench may live at a time.
 */
#include "SearchBench.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <unistd.h>

#include "core/Ticks.h"
#include "game/images/GameImageHook.h"
#include "game/search/CSearchScreen.h"
#include "game/search/CSearchScreenLoadThread.h"
#include "game/search/CSearchScreenProp.h"
#include "game/state/CGameHints.h"
#include "game/state/CGameTime.h"
#include "game/state/CZVGameStateData.h"
#include "graphics/ImageResources.h"
#include "shell/Framework.h"
#include "sprites/AnimationManager.h"
#include "sprites/Cast.h"
#include "sprites/WideScreenMode.h"

namespace orvex_bench {

namespace fs = std::filesystem;

namespace {

class BenchFramework : public Framework {
public:
    SDL_Surface* LoadURIAsSDLSurface(const std::u16string& path) override { return GameImageHook::LoadURI(this, path); }
};

} // namespace

SearchBench::SearchBench(const std::function<void()>& writeScene, const std::u16string& location_, int number_,
                         const std::vector<std::u16string>& groups)
    : location(location_), number(number_)
{
    // mkdtemp writes the chosen name over the X's, so this must be a writable array.
    char tmpl[] = "/tmp/orvex-search-bench-XXXXXX";
    home = fs::current_path().string();
    folder = mkdtemp(tmpl);
    fs::current_path(folder);
    setenv("XDG_DATA_HOME", (folder + "/xdg").c_str(), 1);
    Ticks::SetFake(10000);
    display = std::make_unique<BenchScreen>([] { return std::make_unique<BenchFramework>(); });
    framework = display->framework.get();
    manager = display->manager.get();
    writeScene();
    index = std::make_unique<ImageResources>();
    for (const std::u16string& group : groups)
        ImageResources::Load(group);
    script.framework = framework;
    script.cast = manager->GetCast();
    state = std::make_unique<CZVGameStateData>(&script, u"player.cfg");
    state->CreateParts();
    state->GetTime()->SetTime(3600000);
    state->GetHints()->SetValue(1000);
    // The state was built with the script's address and the script now gets the state's: each
    // points at the other, and the script owns neither.
    script.state = state.get();
}

SearchBench::~SearchBench()
{
    Leave();
    manager->GetCast()->DestroyCastMembers(nullptr);
    manager->GetCast()->EndAnimationCycle();
    state.reset();
    index.reset();
    display->Close();
    WideScreenMode::Reset();
    Ticks::ClearFake();
    // Step out of the folder before removing it; the error_code overload keeps a failed removal
    // from throwing out of the destructor.
    fs::current_path(home);
    std::error_code ec;
    fs::remove_all(folder, ec);
}

void SearchBench::Frame(unsigned ms)
{
    Ticks::AdvanceFake(ms);
    framework->DoIt();
}

bool SearchBench::Enter(double* buildSeconds)
{
    // Real time, as the fake ticks stand still until Frame moves them.
    const auto start = std::chrono::steady_clock::now();
    screen = std::make_unique<CSearchScreen>(&script);
    screen->SetSearch(location, number, false);
    screen->LoadLocationImages();
    screen->LoadSearch(false);
    if (buildSeconds)
        *buildSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    screen->ChangeState(CSearchScreen::kStateEnter);
    screen->SetScreenActive(true);
    // Gives up after 1000 frames, 16 seconds of fake time at 16 ms each, and returns false.
    for (int i = 0; i < 1000 && screen->GetState() != CSearchScreen::kStatePlay; ++i) {
        // Loaders work in real time, so without this wait the fake frames could run out before
        // they finish.
        for (CSearchScreenProp* prop : screen->GetProps())
            while (prop->GetLoader() && prop->GetLoader()->GetState() != CSearchScreenLoadThread::kFinished)
                std::this_thread::yield();
        Frame();
    }
    return screen->GetState() == CSearchScreen::kStatePlay;
}

void SearchBench::Leave()
{
    if (!screen)
        return;
    screen->SetScreenActive(false);
    screen->DeleteScreenObjects();
    screen->ClearScreenCast();
    manager->GetCast()->EndAnimationCycle();
    screen.reset();
}

} // namespace orvex_bench
