#pragma once
// An X server for one test alone (Xvfb): no other test's window lies over its program's, and
// none moves the pointer or takes the keyboard focus from it, as happens on a display shared by
// tests running side by side. The server picks a free display number itself and tells it once
// it takes connections; it admits only clients with its cookie.
#include <string>
#include <sys/types.h>

namespace orvex_test {

class PrivateDisplay {
public:
    // Starts the server with a screen of w x h at 24 bits; the cookie file goes in `folder`.
    PrivateDisplay(const std::string& folder, int w = 1280, int h = 1024);
    ~PrivateDisplay(); // ends the server
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;

    bool Started() const { return !_name.empty(); }
    // The values of DISPLAY and XAUTHORITY for its clients; empty when it did not start.
    const std::string& Name() const { return _name; }
    const std::string& AuthFile() const { return _authFile; }
    // Why it did not start.
    const std::string& Error() const { return _error; }

private:
    pid_t _server = -1;
    std::string _name;
    std::string _authFile;
    std::string _error;
};

} // namespace orvex_test
