// The smallest program on the framework: it starts as a single instance, opens its window,
// audio and fonts as every program does, shows one line of text and quits after a number of
// frames, or when its window closes or it is told to end. The start-up tests and the start-up
// benchmark run it.
//
// Environment:
//   ORVEX_MINIAPP_FRAMES   quit after this many frames (0 or unset: run until told to end)
//   ORVEX_MINIAPP_REPORT   when set, print the start-up steps' times after the first frame
//   ORVEX_MINIAPP_SHOT     when set, a BMP file to save the first frame into
// It prints "first frame <width>x<height> window <id>" on its first frame.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <SDL/SDL.h>

#include "core/Color.h"
#include "core/ConfigFile.h"
#include "core/Rectangle.h"
#include "graphics/Canvas.h"
#include "graphics/Image.h"
#include "shell/AppScript.h"
#include "shell/Framework.h"
#include "sprites/AnimationManager.h"
#include "sprites/Cast.h"
#include "sprites/CastMemberText.h"

// Leaks inside system libraries the sanitizer builds should not report (the same list as the
// test programs'; unused in other builds).
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libSDL\n"
           "leak:libX11\n"
           "leak:libxcb\n"
           "leak:libfontconfig\n"
           "leak:libfreetype\n"
           "leak:libasound\n"
           "leak:libpulse\n"
           "leak:libdbus\n"
           "leak:libvorbis\n";
}

namespace {

int64_t NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

int EnvInt(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::atoi(v) : 0;
}

class MiniApp : public Framework {
public:
    int64_t constructNs = 0;    // the whole constructor, SDL's start included
    size_t constructorSteps = 0; // how many of the recorded steps the constructor made

    std::u16string GetGameName() override { return u"MiniApp"; }

    bool OnInit(int argc, char** argv) override {
        const int64_t start = NowNs();
        if (!Framework::OnInit(argc, argv)) return false;
        _initNs = NowNs() - start;
        const int64_t own = NowNs();
        AnimationManager* screen = GetMainAnimationManager();
        _script = std::make_unique<AppScript>(this, screen->GetGameTime());
        SetScript(_script.get());
        screen->SetScript(_script.get());
        screen->SetMasterInput(true);
        SetTitle(u"Orvex framework", u"");

        Cast* cast = screen->GetCast();
        auto* canvas = new Canvas(GetAppWidth(), GetAppHeight(), nullptr);
        canvas->FillRect(Rectangle(0, 0, static_cast<short>(GetAppWidth()), static_cast<short>(GetAppHeight())),
                         Color(40, 60, 90, 255));
        auto* background = new Image(canvas);
        background->ForceCanvasDelete();
        cast->SetBackground(background);
        auto* line = new CastMemberText(cast, u"The framework is running.", GetDefaultFont(), Color(250, 240, 200, 255),
                                        Color(255, 255, 255, 255), Color(0, 0, 0, 255), 600, 100, 280, 10);
        line->Justify(2);
        if (Font* title = ConfigFile::GetRegisteredFont(u"Title")) {
            auto* name = new CastMemberText(cast, u"Orvex", title, Color(255, 200, 80, 255), Color(255, 255, 255, 255),
                                            Color(0, 0, 0, 255), 600, 100, 200, 10);
            name->Justify(2);
        }
        _frameLimit = EnvInt("ORVEX_MINIAPP_FRAMES");
        _ownInitNs = NowNs() - own;
        return true;
    }

    void DoIt() override {
        const int64_t start = NowNs();
        Framework::DoIt();
        ++_frames;
        if (_frames == 1) FirstFrame(NowNs() - start);
        if (_frameLimit > 0 && _frames >= _frameLimit) Quit(0);
    }

    ~MiniApp() override {
        if (GetMainAnimationManager()) GetMainAnimationManager()->SetScript(nullptr);
        SetScript(nullptr);
        _script.reset();
    }

private:
    void FirstFrame(int64_t frameNs) {
        SDL_Surface* screen = SDL_GetVideoSurface();
        std::printf("first frame %dx%d window %lu\n", screen ? screen->w : 0, screen ? screen->h : 0, _mainWindow);
        if (const char* shot = std::getenv("ORVEX_MINIAPP_SHOT")) {
            if (screen) SDL_SaveBMP(screen, shot);
        }
        if (std::getenv("ORVEX_MINIAPP_REPORT")) {
            // Disjoint parts of the start: the constructor's own steps and the rest of it
            // (SDL's start), OnInit's steps and the rest of it, this program's set-up, the frame.
            const std::vector<StartupStep>& steps = GetStartupSteps();
            int64_t constructorSum = 0, initSum = 0;
            for (size_t i = 0; i < steps.size(); ++i) (i < constructorSteps ? constructorSum : initSum) += steps[i].ns;
            Report("sdl_start", constructNs - constructorSum);
            for (const StartupStep& step : steps) Report(step.name, step.ns);
            Report("other_init_steps", _initNs - initSum);
            Report("program_set_up", _ownInitNs);
            Report("first_frame", frameNs);
        }
        std::fflush(stdout);
    }

    static void Report(const char* name, int64_t ns) {
        std::string key = name;
        for (char& c : key)
            if (c == ' ' || c == '/' || c == '.') c = '_';
        std::printf("step %s %lld\n", key.c_str(), static_cast<long long>(ns));
    }

    std::unique_ptr<AppScript> _script;
    int _frames = 0;
    int _frameLimit = 0;
    int64_t _initNs = 0;
    int64_t _ownInitNs = 0;
};

} // namespace

int main(int argc, char** argv) {
    // A second copy for the same user ends here, before anything is built.
    if (!Framework::OkToRun(-1, u"", true)) return 0;
    ConfigFile::TurnEncryption(true);
    const int64_t start = NowNs();
    auto* app = new MiniApp;
    app->constructNs = NowNs() - start;
    app->constructorSteps = app->GetStartupSteps().size();
    const int code = Application::Execute(argc, argv);
    delete app;
    Framework::ExitChecks();
    return code;
}
