// The program's entry: the program's folder as the working folder, one copy per user, scrambled
// configuration companions on, the game object's run, and its quit code as the exit code.
#include <unistd.h>

#include <string>

#include "core/ConfigFile.h"
#include "game/flow/TheGame.h"
#include "platform/PlatformPaths.h"
#include "shell/Application.h"

#include "platform/LeakSuppressions.h"

int main(int argc, char** argv)
{
    const std::string folder = PlatformPaths::ProgramFolder();
    if (!folder.empty() && chdir(folder.c_str()) != 0) {
        // The working folder stays as it was.
    }
    // A second copy for the same user ends here, before anything is built.
    if (!Framework::OkToRun(-1, u"", true))
        return 0;
    ConfigFile::TurnEncryption(true);
    auto* game = new TheGame();
    const int code = Application::Execute(argc, argv);
    delete game;
    Framework::ExitChecks();
    return code;
}
