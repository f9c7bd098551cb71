// The message box's window on an X server of the test's own: it appears with the text and an
// OK button, and a click on OK closes it and lets the caller go on.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SDL/SDL.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <string>
#include <thread>

#include "platform/MessageBox.h"
#include "platform/MessageWindow.h"
#include "support/PngFile.h"

namespace {

using Clock = std::chrono::steady_clock;

// The shell's "command -v" exits with 0 only when it finds the program.
bool OnPath(const char* program) {
    return std::system((std::string("command -v ") + program + " > /dev/null 2>&1").c_str()) == 0;
}

// Xvfb on a display number it picks itself; killed at the end.
class PrivateDisplay {
public:
    PrivateDisplay() {
        int fds[2];
        // A failed pipe leaves the name empty, which SetUp reports as a display that did not
        // start, and _pid at -1, so the destructor has nothing to end.
        if (pipe(fds) != 0) return;
        _pid = fork();
        if (_pid == 0) {
            // "-displayfd 3" makes Xvfb write the number it picked to descriptor 3, so the pipe's
            // write end has to sit there before the exec.
            dup2(fds[1], 3);
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            dup2(null, 2);
            execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", "800x600x24", "-nolisten", "tcp", nullptr);
            // Reached only if Xvfb could not be started. _exit leaves out the exit handlers and
            // unwritten output that the child copied from the test program.
            _exit(127);
        }
        // While the parent kept its own write end open, the read below would never see the end of
        // the pipe if Xvfb died without a word. A line "7" gives the name ":7".
        close(fds[1]);
        std::string number;
        char c;
        while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (!number.empty()) _name = ":" + number;
    }
    ~PrivateDisplay() {
        if (_pid > 0) {
            kill(_pid, SIGTERM);
            // Waiting collects the ended child, so no zombie is left.
            waitpid(_pid, nullptr, 0);
        }
    }
    const std::string& Name() const { return _name; }

private:
    pid_t _pid = -1;
    std::string _name;
};

// The first top-level window with this name, or 0.
Window FindWindow(Display* x, const char* name) {
    // Only the root's direct children are searched. That is enough here because no window manager
    // runs on the private display to put top-level windows inside frames of its own.
    Window root = DefaultRootWindow(x), parent = 0, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (!XQueryTree(x, root, &root, &parent, &children, &count)) return 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        char* title = nullptr;
        if (XFetchName(x, children[i], &title) && title) {
            if (std::string(title) == name) found = children[i];
            XFree(title);
        }
    }
    if (children) XFree(children);
    return found;
}

class MessageWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!OnPath("Xvfb") || !OnPath("xdotool")) GTEST_SKIP() << "needs Xvfb and xdotool";
        ASSERT_FALSE(_display.Name().empty()) << "Xvfb did not start";
        const char* display = std::getenv("DISPLAY");
        const char* driver = std::getenv("SDL_VIDEODRIVER");
        // Unset and empty are both kept as an empty string, which TearDown turns into unsetenv.
        _oldDisplay = display ? display : "";
        _oldDriver = driver ? driver : "";
        // The code under test finds its display and driver through the environment, so both are
        // set before anything is shown. The connection opened below is the test's own, for
        // watching from outside.
        setenv("DISPLAY", _display.Name().c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        _x = XOpenDisplay(_display.Name().c_str());
        ASSERT_NE(_x, nullptr);
    }
    void TearDown() override {
        if (_x) XCloseDisplay(_x);
        if (!_oldDisplay.empty()) setenv("DISPLAY", _oldDisplay.c_str(), 1); else unsetenv("DISPLAY");
        if (!_oldDriver.empty()) setenv("SDL_VIDEODRIVER", _oldDriver.c_str(), 1); else unsetenv("SDL_VIDEODRIVER");
    }
    bool Xdotool(const std::string& args) {
        return std::system(("DISPLAY=" + _display.Name() + " xdotool " + args + " > /dev/null 2>&1").c_str()) == 0;
    }

    PrivateDisplay _display;
    Display* _x = nullptr;
    std::string _oldDisplay, _oldDriver;
};

TEST_F(MessageWindowTest, TheDefaultBoxShowsAWindowUntilOKIsClicked) {
    EXPECT_TRUE(MessageWindow::DisplayWanted());
    testing::internal::CaptureStderr();
    // The default hook does not return until the box is closed, so it runs on a thread of its own
    // while this one plays the user.
    auto shown = std::async(std::launch::async, [] {
        MessageBox::DefaultHook(u"Application", u"SDL initialization failed.");
    });
    Window window = 0;
    const auto end = Clock::now() + std::chrono::seconds(20);
    while (!window && Clock::now() < end) {
        window = FindWindow(_x, "Application");
        if (!window) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_NE(window, 0u) << "no message window appeared";
    // Drawn once it is mapped and exposed: black text on white.
    XWindowAttributes attributes{};
    int dark = 0, light = 0;
    XImage* image = nullptr;
    for (int tries = 0; tries < 100 && dark == 0; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // XGetImage on a window that is not viewable is an X error, and Xlib's default handler
        // ends the program on one, so the state is checked before each picture.
        if (!XGetWindowAttributes(_x, window, &attributes) || attributes.map_state != IsViewable) continue;
        if (image) XDestroyImage(image);
        image = XGetImage(_x, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
        if (!image) continue;
        // Counts start afresh for each picture. The loop stops at the first picture with a black
        // pixel, or after 100 tries of 50 ms, about 5 s.
        dark = light = 0;
        // The mask drops the unused top byte. Only pure black counts as dark; the grey edges of
        // letters count as light.
        for (int y = 0; y < image->height; ++y)
            for (int x = 0; x < image->width; ++x) ((XGetPixel(image, x, y) & 0xffffff) == 0 ? dark : light)++;
    }
    ASSERT_NE(image, nullptr);
    EXPECT_GT(dark, 100) << "no text drawn";
    EXPECT_GT(light, dark) << "no white box";
    // The colour masks match the layout of the X pixels, so the values can be copied over
    // unchanged.
    SDL_Surface* shot = SDL_CreateRGBSurface(SDL_SWSURFACE, image->width, image->height, 32, 0xff0000, 0xff00, 0xff, 0);
    // The pitch is in bytes and may include padding, so it is divided by 4 to step through 32-bit
    // pixels.
    for (int y = 0; y < image->height; ++y)
        for (int x = 0; x < image->width; ++x)
            static_cast<Uint32*>(shot->pixels)[y * shot->pitch / 4 + x] = XGetPixel(image, x, y) & 0xffffff;
    std::filesystem::create_directories(ORVEX_SCREENSHOT_DIR);
    EXPECT_TRUE(orvex_test::SavePng(shot, std::string(ORVEX_SCREENSHOT_DIR) + "/message_window.png"));
    SDL_FreeSurface(shot);
    // Kept because the click needs the size after the image is destroyed.
    const int width = image->width, height = image->height;
    XDestroyImage(image);

    // Still waiting for the player.
    EXPECT_EQ(shown.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
    // The OK button sits centred near the bottom.
    int x = 0, y = 0;
    Window child;
    // The point is halfway across and 33 pixels above the bottom edge: (150, 87) in a window of
    // 300 by 120. xdotool moves the pointer in screen coordinates, hence the translation to the
    // root window.
    XTranslateCoordinates(_x, window, DefaultRootWindow(_x), width / 2, height - 20 - 13, &x, &y, &child);
    ASSERT_TRUE(Xdotool("mousemove " + std::to_string(x) + " " + std::to_string(y) + " click 1"));
    ASSERT_EQ(shown.wait_for(std::chrono::seconds(20)), std::future_status::ready) << "OK did not close the box";
    // Passes on an exception thrown in the hook's thread, which would otherwise go unnoticed.
    shown.get();
    EXPECT_EQ(FindWindow(_x, "Application"), 0u);
    // The window does not replace the text on stderr; the default hook gives both.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Application: SDL initialization failed.\n");
}

TEST_F(MessageWindowTest, NoWindowWithoutADisplayOrOnTheDummyDriver) {
    // The dummy driver rules a window out although DISPLAY is set; with x11 back, the missing
    // DISPLAY alone does.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    EXPECT_FALSE(MessageWindow::DisplayWanted());
    setenv("SDL_VIDEODRIVER", "x11", 1);
    unsetenv("DISPLAY");
    EXPECT_FALSE(MessageWindow::DisplayWanted());
    // Here a display is named but cannot be opened, so Show has to return false and not wait for a
    // click.
    setenv("DISPLAY", ":99999", 1);
    EXPECT_FALSE(MessageWindow::Show(u"Application", u"nowhere to show it"));
}

} // namespace
