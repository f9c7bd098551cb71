#pragma once
// The process's shell object: starts SDL and holds the quit flag, the quit code and the
// process-wide switches that every subsystem reads.
#include <SDL/SDL.h>

#include "core/MessageHandler.h"

class ImeHandler;

class Application : public MessageHandler {
public:
    Application();
    ~Application() override;

    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    virtual bool OnInit(int argc, char** argv);
    virtual void OnEvent(SDL_Event* event);
    virtual void OnIdle(unsigned idleMs);
    virtual void OnExit();
    virtual void DoIt();
    virtual Uint32 GetSeed();

    static Application* GetApplication();
    // Ends the loop after its current pass with the code.
    static void Quit(int code);
    static bool IsQuitting() { return quit; }
    static int GetQuitCode() { return quitCode; }

    // The switch itself is core's (AppServices), so the layers below read it too.
    static void AllowDropShadows(bool on);
    static void AllowDialogDropShadows(bool on);
    static bool DropShadowsAllowed();
    // True only while both switches are on.
    static bool DialogDropShadowsAllowed();

    // The input-method handler; nothing in the system installs one, so always null.
    static ImeHandler* GetIme();

    static bool quit;
    static int quitCode;
    static Uint32 idleTime;
    static bool allowDialogDropShadows;

protected:
    Uint32 _seed = 0;

private:
    static void SetApplication(Application* app);

    static Application* theApplication;
    static ImeHandler* _ime;
};
