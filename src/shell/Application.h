#pragma once
// The process's shell object: starts SDL, holds the quit flag, the quit code and the
// process-wide switches that every subsystem reads, and runs the main loop (Execute), one frame
// per pass, on the main thread.
#include <memory>

#include <SDL/SDL.h>

#include "core/MessageHandler.h"

class ImeHandler;
class JoystickXInput;

class Application : public MessageHandler {
public:
    static constexpr int kPads = 4;

    // Starts SDL with every subsystem (quit code -1 when it fails), Unicode key translation and
    // key repeat (500 ms, then every 60 ms). A second application object sets quit code -2.
    Application();
    ~Application() override;

    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The log and the four game pads.
    virtual bool OnInit(int argc, char** argv);
    virtual void OnEvent(SDL_Event* event);
    // Called once per pass while no SDL event arrives: 0 first, then the milliseconds since the
    // idle spell began.
    virtual void OnIdle(unsigned idleMs);
    // Pads off, the exit line in the log.
    virtual void OnExit();
    // One frame.
    virtual void DoIt();
    virtual Uint32 GetSeed();
    // SDL's quit event was taken (the window's close button, or a signal to end); the drain
    // stops and the loop ends after this pass. Default: nothing more.
    virtual void OnQuitEvent();

    // Runs the program: -3 without an application object, -4 when OnInit fails, else the quit
    // code once the loop has ended. The process's exit status keeps only the low 8 bits of it
    // (-4 is seen as 252).
    static int Execute(int argc, char** argv);
    // One pass of the loop: drain SDL's queue, poll the pads, idle or the kept mouse motion, and
    // DoIt (the last three only while quit is clear). Execute runs it until quit is set; tests
    // run it themselves.
    void Pass();

    static Application* GetApplication();
    // Ends the loop after its current pass with the code.
    static void Quit(int code);
    static bool IsQuitting() { return quit; }
    static int GetQuitCode() { return quitCode; }
    // False once SDL failed to start: nothing may touch the video then.
    bool SdlStarted() const { return _sdlStarted; }

    // Pad i (0..3) while it exists and is connected, else null.
    static JoystickXInput* GetJoystick(int i);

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
    // Polls pad 0..3 and dispatches their synthetic events.
    void PollPads();

    Uint32 _seed = 0;

private:
    bool _sdlStarted = false;
    static void SetApplication(Application* app);

    static Application* theApplication;
    static ImeHandler* _ime;
    static std::unique_ptr<JoystickXInput> _joysticks[kPads];
};
