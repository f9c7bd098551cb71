// The smallest program on the framework: it starts as a single instance, opens its window,
// audio and fonts as every program does, shows one line of text and quits after a number of
// frames, or when its window closes or it is told to end. The start-up tests and the start-up
// benchmark run it.
//
// With ORVEX_MINIAPP_FLOW=1 it runs the framework's screen flow instead, on the data set in
// its working folder: the splash, the main menu with its dialogs, and a stand-in game (state
// 100: a line of text; Escape goes back to the menu). It then prints "state <n>" whenever the
// script enters another state, and takes commands on its standard input, one a line:
//   click <x> <y>            a left click at the point (mouse motion, press, release)
//   key <sdl key> [<char>]   a key press and release (the character as its number)
//   type <text>              each character as a key press and release
//   shot <file>              saves the screen as a BMP file after the next frame: "shot <file>"
//   cursor <x> <y>           moves the mouse there
// Events are SDL events pushed into the queue, as the window system would deliver them.
//
// Environment:
//   ORVEX_MINIAPP_FRAMES   quit after this many frames (0 or unset: run until told to end)
//   ORVEX_MINIAPP_REPORT   when set, print the start-up steps' times after the first frame
//   ORVEX_MINIAPP_SHOT     when set, a BMP file to save the first frame into
//   ORVEX_MINIAPP_FLOW     1: the screen flow on the data set, driven from standard input
//   ORVEX_MINIAPP_MULTIPLAYER  1: a multiplayer game (the flow waits for the update server)
//   ORVEX_MINIAPP_EARLY_LOG    1: log one line before the single-instance check, as a program
//                              with logging objects made before its entry runs does
// It prints "first frame <width>x<height> window <id>" on its first frame.
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <SDL/SDL.h>

#include "core/Color.h"
#include "core/ConfigFile.h"
#include "core/Debug.h"
#include "core/Rectangle.h"
#include "graphics/Canvas.h"
#include "graphics/Image.h"
#include "shell/AnimatedAppScript.h"
#include "shell/Framework.h"
#include "shell/Script.h"
#include "sprites/AnimationManager.h"
#include "sprites/Cast.h"
#include "sprites/CastMemberText.h"

#include "platform/LeakSuppressions.h"

namespace {

int64_t NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

int EnvInt(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::atoi(v) : 0;
}

// The screen flow with a stand-in game, telling each state it enters.
class FlowScript : public AnimatedAppScript {
public:
    using AnimatedAppScript::AnimatedAppScript;

    void DoState(int state) override {
        // The splash's frame step re-enters state 3 every frame: one line for it.
        if (state != _told) {
            std::printf("state %d\n", state);
            std::fflush(stdout);
            _told = state;
        }
        AnimatedAppScript::DoState(state);
        if (state == kFirstGameState) FadeScreen(true, 500);
    }
    void InitGame() override {
        Framework* app = Framework::GetApp();
        _gameLine = new CastMemberText(GetGameCast(), u"The game plays here. Escape: back to the menu.",
                                       app->GetDefaultFont(), Color(250, 240, 200, 255), Color(250, 240, 200, 255),
                                       Color(0, 0, 0, 255), 700, 50, 280, 10);
        _gameLine->Justify(2);
    }
    void DestroyGame() override {
        if (_gameLine && _gameLine->GetCast()) _gameLine->GetCast()->SafeDelete(_gameLine);
        _gameLine = nullptr;
    }
    bool KeyUp(SDLKey key, SDLMod mod, char16_t character, bool alphanumeric) override {
        if (key == SDLK_ESCAPE && GetState() == kFirstGameState) {
            ChangeState(18);
            return true;
        }
        return AnimatedAppScript::KeyUp(key, mod, character, alphanumeric);
    }

private:
    CastMemberText* _gameLine = nullptr;
    int _told = -1;
};

void PushEvent(SDL_Event e) { SDL_PushEvent(&e); }

void PushKey(SDLKey sym, Uint16 unicode) {
    for (bool down : {true, false}) {
        SDL_Event e;
        SDL_memset(&e, 0, sizeof e);
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = sym;
        e.key.keysym.unicode = unicode;
        PushEvent(e);
    }
}

void PushMotion(int x, int y) {
    SDL_Event e;
    SDL_memset(&e, 0, sizeof e);
    e.type = SDL_MOUSEMOTION;
    e.motion.x = static_cast<Uint16>(x);
    e.motion.y = static_cast<Uint16>(y);
    PushEvent(e);
    SDL_WarpMouse(static_cast<Uint16>(x), static_cast<Uint16>(y));
}

void PushClick(int x, int y) {
    PushMotion(x, y);
    for (bool down : {true, false}) {
        SDL_Event e;
        SDL_memset(&e, 0, sizeof e);
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = static_cast<Uint16>(x);
        e.button.y = static_cast<Uint16>(y);
        PushEvent(e);
    }
}

// Lines from standard input, without waiting for them.
class CommandReader {
public:
    bool Next(std::string& line) {
        for (;;) {
            const size_t nl = _buffer.find('\n');
            if (nl != std::string::npos) {
                line = _buffer.substr(0, nl);
                _buffer.erase(0, nl + 1);
                return true;
            }
            if (_closed) return false;
            pollfd p{STDIN_FILENO, POLLIN, 0};
            if (poll(&p, 1, 0) <= 0) return false;
            char chunk[256];
            const ssize_t n = read(STDIN_FILENO, chunk, sizeof chunk);
            if (n <= 0) {
                _closed = true;
                return false;
            }
            _buffer.append(chunk, static_cast<size_t>(n));
        }
    }

private:
    std::string _buffer;
    bool _closed = false;
};

class MiniApp : public Framework {
public:
    int64_t constructNs = 0;    // the whole constructor, SDL's start included
    size_t constructorSteps = 0; // how many of the recorded steps the constructor made

    std::u16string GetGameName() override { return u"MiniApp"; }
    bool MultiplayerGame() override { return EnvInt("ORVEX_MINIAPP_MULTIPLAYER") == 1; }

    bool OnInit(int argc, char** argv) override {
        const int64_t start = NowNs();
        if (!Framework::OnInit(argc, argv)) return false;
        _initNs = NowNs() - start;
        const int64_t own = NowNs();
        AnimationManager* screen = GetMainAnimationManager();
        _flow = EnvInt("ORVEX_MINIAPP_FLOW") == 1;
        _frameLimit = EnvInt("ORVEX_MINIAPP_FRAMES");
        SetTitle(u"Orvex framework", u"");
        if (_flow) {
            // The flow's own first state registers it and switches the screen to its casts.
            _script = std::make_unique<FlowScript>(this, screen->GetGameTime());
            screen->SetScript(_script.get());
            _ownInitNs = NowNs() - own;
            return true;
        }
        _script = std::make_unique<Script>(screen->GetGameTime());
        SetScript(_script.get());
        screen->SetScript(_script.get());
        screen->SetMasterInput(true);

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
        _ownInitNs = NowNs() - own;
        return true;
    }

    void DoIt() override {
        const int64_t start = NowNs();
        if (_flow) ReadCommands();
        Framework::DoIt();
        ++_frames;
        if (_frames == 1) FirstFrame(NowNs() - start);
        if (!_pendingShot.empty()) {
            if (SDL_Surface* screen = SDL_GetVideoSurface()) SDL_SaveBMP(screen, _pendingShot.c_str());
            std::printf("shot %s\n", _pendingShot.c_str());
            std::fflush(stdout);
            _pendingShot.clear();
        }
        if (_frameLimit > 0 && _frames >= _frameLimit) Quit(0);
    }

    ~MiniApp() override {
        // The loaders call the script through this object: done before it is unhooked.
        if (auto* script = dynamic_cast<AppScript*>(_script.get())) script->WaitOnThreads();
        if (GetMainAnimationManager()) GetMainAnimationManager()->SetScript(nullptr);
        SetScript(nullptr);
        _script.reset();
    }

private:
    void ReadCommands() {
        std::string line;
        while (_commands.Next(line)) {
            std::istringstream in(line);
            std::string verb;
            in >> verb;
            if (verb == "click") {
                int x = 0, y = 0;
                in >> x >> y;
                PushClick(x, y);
            } else if (verb == "cursor") {
                int x = 0, y = 0;
                in >> x >> y;
                PushMotion(x, y);
            } else if (verb == "key") {
                int sym = 0, unicode = 0;
                in >> sym >> unicode;
                PushKey(static_cast<SDLKey>(sym), static_cast<Uint16>(unicode));
            } else if (verb == "type") {
                std::string text;
                std::getline(in >> std::ws, text);
                for (unsigned char c : text) {
                    const bool letter = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ';
                    const bool upper = c >= 'A' && c <= 'Z';
                    const SDLKey sym = letter ? static_cast<SDLKey>(c)
                                              : upper ? static_cast<SDLKey>(c - 'A' + 'a') : SDLK_UNKNOWN;
                    PushKey(sym, c);
                }
            } else if (verb == "shot") {
                in >> _pendingShot;
            }
        }
    }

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

    std::unique_ptr<Script> _script;
    CommandReader _commands;
    std::string _pendingShot;
    bool _flow = false;
    int _frames = 0;
    int _frameLimit = 0;
    int64_t _initNs = 0;
    int64_t _ownInitNs = 0;
};

} // namespace

int main(int argc, char** argv) {
    if (EnvInt("ORVEX_MINIAPP_EARLY_LOG") == 1) {
        Debug early(u"Early");
        early.DebugVar2(0, u"logging before the single-instance check");
    }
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
