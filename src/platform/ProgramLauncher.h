#pragma once
// Starting other programs, never through a shell: a program by its path with an argument
// list, and a web page in the user's browser (xdg-open with the address as its one argument).
// Children are reaped in the background. Tests replace the web-page hook so that no browser
// opens.
#include <functional>
#include <string>
#include <vector>

class ProgramLauncher {
public:
    // Starts the program (a path to an executable file) with the arguments, in the folder
    // (empty: the current one); true when it started.
    static bool Start(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& folder);
    // True for an address starting "http://" or "https://" (any case) that holds no blank
    // or control character.
    static bool IsWebAddress(const std::string& url);
    // Opens a web address (through the hook); false for anything that is not one, or when
    // nothing could be started.
    static bool OpenWebPage(const std::string& url);

    using WebPageHook = std::function<bool(const std::string& url)>;
    // Replaces the hook (an empty hook restores the default, xdg-open); answers the previous one.
    static WebPageHook SetWebPageHook(WebPageHook hook);
};
