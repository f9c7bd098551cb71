/*
 * Runs the program's main loop and keeps the state behind it in statics: the current application
 * object, the quit flag and code, the idle clock and the pads. Execute calls OnInit, repeats Pass
 * until quit is set, then calls OnExit. Each pass turns SDL's queue and the pads into OnEvent
 * calls before DoIt. The pads exist only between OnInit and OnExit, so code that reads them
 * outside that span must accept null.
 */
#include "shell/Application.h"

#include <vector>

#include "core/AppServices.h"
#include "core/Ticks.h"
#include "shell/JoystickXInput.h"

Application* Application::theApplication = nullptr;
ImeHandler* Application::_ime = nullptr;
bool Application::quit = false;
int Application::quitCode = 0;
Uint32 Application::idleTime = 0;
bool Application::allowDialogDropShadows = true;
std::unique_ptr<JoystickXInput> Application::_joysticks[Application::kPads];

Application::Application() : MessageHandler() {
    quit = false;
    quitCode = 0;
    // This must follow the two resets above: with another object still registered it calls
    // Quit(-2), which a later reset would erase.
    SetApplication(this);
    _seed = SDL_GetTicks();
    if (SDL_Init(0xFFFF) < 0) {
        DebugVar2(-1, u"Failed to Init SDL: %S", SDL_GetError());
        Quit(-1);
    } else {
        _sdlStarted = true;
    }
    SDL_EnableUNICODE(1);
    SDL_EnableKeyRepeat(500, 60);
}

// A newer object may have taken the pointer over, so it is cleared only when it still names this
// one.
Application::~Application() {
    if (theApplication == this) {
        theApplication = nullptr;
    }
}

bool Application::OnInit(int, char**) {
    DebugInit();
    for (auto& pad : _joysticks) pad = std::make_unique<JoystickXInput>();
    if (JoystickXInput::Initialize(true)) {
        JoystickXInput::Enable(true);
        JoystickXInput::_startTime = Ticks::Now();
    }
    for (int i = 0; i < kPads; ++i) {
        _joysticks[i]->SetID(i);
        _joysticks[i]->SetDefaultRemaps();
        _joysticks[i]->UpdateJoystickState();
        _joysticks[i]->UpdateDefaults();
    }
    return true;
}

void Application::OnEvent(SDL_Event*) {}
void Application::OnIdle(unsigned) {}
void Application::DoIt() {}
Uint32 Application::GetSeed() { return _seed; }
void Application::OnQuitEvent() {}

void Application::OnExit() {
    if (JoystickXInput::Available()) JoystickXInput::Enable(false);
    for (auto& pad : _joysticks) pad.reset();
    JoystickXInput::Shutdown();
    if (quitCode == 0) {
        DebugVar2(0, u"Exiting with code %d", quitCode);
    } else {
        // The mask gives the value a shell sees: -1 is logged with exit status 255, -2 with 254.
        DebugVar2(-1, u"Exiting (Possibly Abnormally) with code %d (exit status %d)", quitCode, quitCode & 0xff);
    }
}

int Application::Execute(int argc, char** argv) {
    Application* app = theApplication;
    if (!app) return -3;
    if (!app->OnInit(argc, argv)) {
        app->OnExit();
        return -4;
    }
    while (!quit) app->Pass();
    app->OnExit();
    return quitCode;
}

// Motions are held back while other events go out at once. With motion A, a click and motion B
// queued, OnEvent gets the click, then the pads' events, then B; A is dropped.
void Application::Pass() {
    bool tookEvent = false;
    bool keptMotion = false;
    SDL_Event motion;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        tookEvent = true;
        if (event.type == SDL_QUIT) {
            // Events behind it stay queued; the pads still have their say in this pass.
            quit = true;
            OnQuitEvent();
            break;
        }
        if (event.type == SDL_MOUSEMOTION) {
            // Only the last motion of a pass is dispatched, after the pads.
            motion = event;
            keptMotion = true;
        } else {
            OnEvent(&event);
        }
        idleTime = 0;
    }
    PollPads();
    // Tested again because an event handler or a pad event may have called Quit since the drain.
    if (quit) return;
    if (!tookEvent) {
        const Uint32 now = Ticks::Now();
        // Zero means no idle spell is running. Quiet passes at 5000 and 5016 give OnIdle(0) and
        // OnIdle(16); an SDL event between them resets the clock. Pad events do not.
        if (idleTime == 0) {
            idleTime = now;
            OnIdle(0);
        } else {
            OnIdle(now - idleTime);
        }
    } else if (keptMotion) {
        OnEvent(&motion);
    }
    DoIt();
}

void Application::PollPads() {
    for (int i = 0; i < kPads; ++i) {
        JoystickXInput* pad = _joysticks[i].get();
        if (!pad) continue;
        pad->UpdateJoystickState();
        if (!pad->IsConnected()) continue;
        std::vector<SDL_Event> events;
        pad->Joystick_PollEvent(events, i);
        for (SDL_Event& e : events) OnEvent(&e);
    }
}

Application* Application::GetApplication() { return theApplication; }

// The new object replaces the old one even in the error case, so Execute then works on the newer.
void Application::SetApplication(Application* app) {
    if (theApplication) {
        Quit(-2);
    }
    theApplication = app;
}

void Application::Quit(int code) {
    quit = true;
    quitCode = code;
}

JoystickXInput* Application::GetJoystick(int i) {
    // The range test comes first because it guards the array index in the tests after it.
    if (i < 0 || i >= kPads || !_joysticks[i] || !_joysticks[i]->IsConnected()) return nullptr;
    return _joysticks[i].get();
}

void Application::AllowDropShadows(bool on) { AppServices::SetDropShadowsOn(on); }
void Application::AllowDialogDropShadows(bool on)
{
    allowDialogDropShadows = on;
    AppServices::SetDialogDropShadowsOn(on);
}
bool Application::DropShadowsAllowed() { return AppServices::DropShadowsOn(); }
bool Application::DialogDropShadowsAllowed() { return AppServices::DialogDropShadowsOn(); }

ImeHandler* Application::GetIme() { return _ime; }
