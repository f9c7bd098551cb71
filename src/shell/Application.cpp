#include "shell/Application.h"

#include "core/AppServices.h"

Application* Application::theApplication = nullptr;
ImeHandler* Application::_ime = nullptr;
bool Application::quit = false;
int Application::quitCode = 0;
Uint32 Application::idleTime = 0;
bool Application::allowDialogDropShadows = true;

Application::Application() : MessageHandler() {
    quit = false;
    quitCode = 0;
    SetApplication(this);
    _seed = SDL_GetTicks();
    if (SDL_Init(0xFFFF) < 0) {
        DebugVar2(-1, u"Failed to Init SDL: %S", SDL_GetError());
        Quit(-1);
    }
    SDL_EnableUNICODE(1);
    SDL_EnableKeyRepeat(500, 60);
}

Application::~Application() {
    if (theApplication == this) {
        theApplication = nullptr;
    }
}

bool Application::OnInit(int, char**) {
    DebugInit();
    return true;
}

void Application::OnEvent(SDL_Event*) {}
void Application::OnIdle(unsigned) {}
void Application::OnExit() {}
void Application::DoIt() {}
Uint32 Application::GetSeed() { return _seed; }

Application* Application::GetApplication() { return theApplication; }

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

void Application::AllowDropShadows(bool on) { AppServices::SetDropShadowsOn(on); }
void Application::AllowDialogDropShadows(bool on) { allowDialogDropShadows = on; }
bool Application::DropShadowsAllowed() { return AppServices::DropShadowsOn(); }
bool Application::DialogDropShadowsAllowed() { return AppServices::DropShadowsOn() && allowDialogDropShadows; }

ImeHandler* Application::GetIme() { return _ime; }
