// The game program on the data set, played by X input on an X server of the test's own: the
// menu asks for a player, Play leads into the story's first screen, the pages lead on to the
// map, the in-game menu shows the high scores and leads back to the main menu, Play again goes on
// at the map with its clock running, and the quit dialog's
// OK ends the program with 0. What the player sees at each step is checked against the data
// set's pictures, and kept as screenshots.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SDL/SDL.h>
#include <SDL/SDL_image.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "support/PngFile.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

bool OnPath(const char* program)
{
    return std::system((std::string("command -v ") + program + " > /dev/null 2>&1").c_str()) == 0;
}

// A child process; killed when it is still running at the end.
class Child {
public:
    Child(const std::vector<std::string>& argv, const std::vector<std::string>& env, int outputFd = -1)
    {
        _pid = fork();
        if (_pid != 0)
            return;
        for (const std::string& e : env)
            putenv(const_cast<char*>(e.c_str()));
        if (outputFd >= 0)
            dup2(outputFd, 3);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        std::vector<char*> args;
        for (const std::string& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    ~Child()
    {
        if (_pid > 0 && !_done) {
            kill(_pid, SIGKILL);
            waitpid(_pid, nullptr, 0);
        }
    }
    // The exit code, or -1000 when it did not end in time.
    int Wait(int ms)
    {
        const auto end = Clock::now() + std::chrono::milliseconds(ms);
        while (Clock::now() < end) {
            int status = 0;
            if (waitpid(_pid, &status, WNOHANG) == _pid) {
                _done = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return -1000;
    }
    bool Running()
    {
        int status = 0;
        if (_done || waitpid(_pid, &status, WNOHANG) == _pid) {
            _done = true;
            return false;
        }
        return true;
    }

private:
    pid_t _pid = -1;
    bool _done = false;
};

// An X server for this test alone: no other window lies over the game's, none takes its input.
class PrivateDisplay {
public:
    PrivateDisplay()
    {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        _server = std::make_unique<Child>(
            std::vector<std::string>{"Xvfb", "-displayfd", "3", "-screen", "0", "1024x768x24", "-nolisten", "tcp"},
            std::vector<std::string>{}, fds[1]);
        close(fds[1]);
        std::string number;
        char c;
        while (read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (!number.empty())
            _name = ":" + number;
    }
    const std::string& Name() const { return _name; }

private:
    std::unique_ptr<Child> _server;
    std::string _name;
};

struct Rgb {
    int r = 0, g = 0, b = 0, a = 255;
};

bool Near(const Rgb& x, const Rgb& y) { return std::abs(x.r - y.r) <= 3 && std::abs(x.g - y.g) <= 3 && std::abs(x.b - y.b) <= 3; }

std::string Text(const Rgb& c)
{
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

// A pixel of a picture of the data set (of its first frame).
Rgb DataPixel(const std::string& file, int x, int y)
{
    Rgb c;
    SDL_Surface* s = IMG_Load(file.c_str());
    if (!s)
        return c;
    SDL_LockSurface(s);
    Uint32 value = 0;
    const Uint8* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    std::memcpy(&value, row + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
    Uint8 r, g, b, a;
    SDL_GetRGBA(value, s->format, &r, &g, &b, &a);
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return {r, g, b, a};
}

class GameProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!OnPath("Xvfb") || !OnPath("xdotool"))
            GTEST_SKIP() << "needs Xvfb and xdotool";
        // The program runs from a folder of its own: the data set and a copy of the program.
        for (const auto& entry : fs::recursive_directory_iterator(ORVEX_PROGRAM_DIR)) {
            const fs::path relative = fs::relative(entry.path(), ORVEX_PROGRAM_DIR);
            const std::string name = entry.path().filename().string();
            // Nothing an earlier run of the program left there: its logs, player list and copies.
            if (name == "debug.txt" || name == "crash.txt" || name == "LastCrash.txt" || name == "existcheck" ||
                name == "players.cfg" || name == "players" || relative.string().rfind("players/", 0) == 0 ||
                entry.path().extension() == ".cfge")
                continue;
            if (entry.is_directory())
                fs::create_directories(relative);
            else
                fs::copy_file(entry.path(), relative, fs::copy_options::overwrite_existing);
        }
        ASSERT_TRUE(fs::exists("lostpets"));
        ASSERT_FALSE(_display.Name().empty()) << "Xvfb did not start";
        _x = XOpenDisplay(_display.Name().c_str());
        ASSERT_NE(_x, nullptr);
    }
    void TearDown() override
    {
        _game.reset();
        if (_x)
            XCloseDisplay(_x);
    }

    std::string Env() const { return "DISPLAY=" + _display.Name(); }
    bool Xdotool(const std::string& args)
    {
        return std::system((Env() + " xdotool " + args + " > /dev/null 2>&1").c_str()) == 0;
    }
    void Start()
    {
        _game = std::make_unique<Child>(std::vector<std::string>{"./lostpets"},
                                        std::vector<std::string>{Env(), "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy"});
        // The window, once it is there.
        const auto end = Clock::now() + std::chrono::seconds(30);
        while (!_window && Clock::now() < end && _game->Running()) {
            FILE* out = popen((Env() + " xdotool search --name 'Paws & Clues' 2>/dev/null").c_str(), "r");
            char line[64] = {};
            if (out && fgets(line, sizeof line, out))
                _window = std::strtoul(line, nullptr, 10);
            if (out)
                pclose(out);
            if (!_window)
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
    }
    Rgb Pixel(int x, int y)
    {
        Rgb c;
        XImage* image = XGetImage(_x, _window, x, y, 1, 1, AllPlanes, ZPixmap);
        if (!image)
            return c;
        const unsigned long p = XGetPixel(image, 0, 0);
        c.r = static_cast<int>((p & image->red_mask) >> 16);
        c.g = static_cast<int>((p & image->green_mask) >> 8);
        c.b = static_cast<int>(p & image->blue_mask);
        XDestroyImage(image);
        return c;
    }
    // Waits until the window shows the picture's pixel at (px, py) at (x, y), or (with shown
    // false) until it no longer does.
    bool WaitFor(const std::string& picture, int px, int py, int x, int y, int seconds = 40, bool shown = true)
    {
        const Rgb want = DataPixel(picture, px, py);
        const auto end = Clock::now() + std::chrono::seconds(seconds);
        while (Clock::now() < end && _game->Running()) {
            if (Near(Pixel(x, y), want) == shown)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        last = Text(Pixel(x, y)) + " instead of " + Text(want) + " of " + picture;
        return false;
    }
    bool Shows(const std::string& picture, int px, int py, int x, int y)
    {
        return Near(Pixel(x, y), DataPixel(picture, px, py));
    }
    // The pixels of an area of the window, row by row.
    std::vector<Rgb> Area(int x, int y, int w, int h)
    {
        std::vector<Rgb> out;
        XImage* image = XGetImage(_x, _window, x, y, static_cast<unsigned>(w), static_cast<unsigned>(h), AllPlanes,
                                  ZPixmap);
        if (!image)
            return out;
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i) {
                const unsigned long p = XGetPixel(image, i, j);
                out.push_back({static_cast<int>((p & image->red_mask) >> 16),
                               static_cast<int>((p & image->green_mask) >> 8), static_cast<int>(p & image->blue_mask)});
            }
        XDestroyImage(image);
        return out;
    }
    static int Differing(const std::vector<Rgb>& a, const std::vector<Rgb>& b)
    {
        if (a.size() != b.size())
            return -1;
        int n = 0;
        for (size_t i = 0; i < a.size(); ++i)
            n += Near(a[i], b[i]) ? 0 : 1;
        return n;
    }
    void Click(int x, int y)
    {
        Xdotool("mousemove --window " + std::to_string(_window) + " " + std::to_string(x) + " " + std::to_string(y));
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        Xdotool("click 1");
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        // The pointer waits in a corner, off the pictures checked.
        Xdotool("mousemove --window " + std::to_string(_window) + " 795 5");
    }
    void Screenshot(const std::string& name)
    {
        XImage* image = XGetImage(_x, _window, 0, 0, 800, 600, AllPlanes, ZPixmap);
        if (!image)
            return;
        SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, 800, 600, 32, 0xFF0000, 0xFF00, 0xFF, 0);
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x)
                static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] = static_cast<Uint32>(XGetPixel(image, x, y));
        XDestroyImage(image);
        fs::create_directories(ORVEX_SCREENSHOT_DIR);
        orvex_test::SavePng(s, std::string(ORVEX_SCREENSHOT_DIR) + "/game-" + name + ".png");
        SDL_FreeSurface(s);
    }
    // The main menu: its background beside the panel and the Play button's picture.
    bool MenuShown()
    {
        return WaitFor("art/menu/background.png", 760, 200, 760, 200) &&
               WaitFor("art/menu/btn_play.png", 30, 34, 90, 270);
    }

    PrivateDisplay _display;
    Display* _x = nullptr;
    Window _window = 0;
    std::unique_ptr<Child> _game;
    std::string last;
};

TEST_F(GameProgramTest, FromTheMenuIntoTheGameAndBackByInputThenQuitsWithZero)
{
    Start();
    ASSERT_NE(_window, 0u) << "no window";
    {
        const bool shown = MenuShown();
        Screenshot("menu");
        ASSERT_TRUE(shown) << last;
    }

    // The first start asks for a player: a name, OK, and OK in the choice of players.
    ASSERT_TRUE(WaitFor("art/menu/background.png", 620, 200, 620, 200, 10, false)) << "no player dialog";
    // Past its opening and the guard against the first clicks and keys.
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    Screenshot("new-player");
    Xdotool("type --delay 80 Ann");
    Xdotool("key Return");
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    Xdotool("key Return");
    {
        const bool gone = WaitFor("art/menu/background.png", 620, 200, 620, 200, 10);
        Screenshot("player-chosen");
        ASSERT_TRUE(gone) << "the dialogs stay: " << last;
    }

    // Play: the story's first page.
    Click(190, 266);
    {
        const bool shown = WaitFor("art/cutscene/btn_next.png", 30, 20, 664 + 30, 534 + 20);
        Screenshot("first-screen");
        ASSERT_TRUE(shown) << last;
    }

    // The pages lead to the map, with the left panel.
    bool map = false;
    for (int page = 0; page < 15 && !map; ++page) {
        Click(718, 558);
        const auto end = Clock::now() + std::chrono::seconds(10);
        while (Clock::now() < end && !map && _game->Running()) {
            map = Shows("art/game/panel.png", 2, 250, 2, 250) && !Shows("art/cutscene/btn_next.png", 30, 20, 694, 554);
            if (Shows("art/cutscene/btn_next.png", 30, 20, 694, 554))
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }
    ASSERT_TRUE(map) << "no map after the pages";
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    Screenshot("map");

    // The in-game menu's high scores: the table's picture, centred, over the map; Close.
    Click(106, 440);
    ASSERT_TRUE(WaitFor("art/game/menu_scores.png", 20, 18, 290 + 20, 286 + 18, 10)) << last;
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    Click(400, 307);
    {
        // A point of the picture's parchment, between the rows and the buttons.
        const bool shown = WaitFor("art/game/highscores_back.png", 10, 200, 190 + 10, 102 + 200, 10);
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        Screenshot("high-scores");
        ASSERT_TRUE(shown) << last;
    }
    Click(190 + 228 + 68, 102 + 326 + 24);
    ASSERT_TRUE(WaitFor("art/game/highscores_back.png", 10, 200, 190 + 10, 102 + 200, 10, false)) << last;
    std::this_thread::sleep_for(std::chrono::milliseconds(600));

    // The in-game menu, its "Main menu" item and the confirmation's Yes.
    Click(106, 440);
    {
        const bool shown = WaitFor("art/game/menu_mainmenu.png", 20, 18, 290 + 20, 390 + 18, 10);
        Screenshot("in-game-menu");
        ASSERT_TRUE(shown) << last;
    }
    // A dialog ignores presses for 350 ms after it comes (the opening click must not fall
    // through); a quick screen shows the menu well within that time.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    Click(400, 412);
    {
        const bool shown = WaitFor("art/ui/btn_yes.png", 20, 18, 396 + 20, 335 + 18, 10);
        Screenshot("menu-confirmation");
        ASSERT_TRUE(shown) << last;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500)); // past the new dialog's 350 ms
    Click(464, 357);
    {
        const bool shown = MenuShown();
        Screenshot("back-at-menu");
        ASSERT_TRUE(shown) << last;
    }

    // Play again in the same run: the saved game goes on at its map, whose clock runs down.
    Click(190, 266);
    {
        const bool shown = WaitFor("art/game/panel.png", 2, 250, 2, 250, 40);
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        const std::vector<Rgb> before = Area(30, 14, 100, 28);
        std::this_thread::sleep_for(std::chrono::milliseconds(2500));
        Screenshot("second-game-map");
        ASSERT_TRUE(shown) << last;
        EXPECT_NE(Differing(before, Area(30, 14, 100, 28)), 0) << "the map's clock stands";
    }
    Click(106, 440);
    ASSERT_TRUE(WaitFor("art/game/menu_mainmenu.png", 20, 18, 290 + 20, 390 + 18, 10)) << last;
    std::this_thread::sleep_for(std::chrono::milliseconds(500)); // past the new dialog's 350 ms
    Click(400, 412);
    ASSERT_TRUE(WaitFor("art/ui/btn_yes.png", 20, 18, 396 + 20, 335 + 18, 10)) << last;
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    Click(464, 357);
    ASSERT_TRUE(MenuShown()) << last;

    // Quit, and OK in the quit dialog.
    Click(190, 510);
    {
        const bool shown = WaitFor("art/game/btn_quit.png", 20, 18, 252 + 20, 335 + 18, 10);
        Screenshot("quit-dialog");
        ASSERT_TRUE(shown) << last;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    Click(290, 354);
    EXPECT_EQ(_game->Wait(20000), 0);
    ASSERT_TRUE(fs::exists("debug.txt"));
    std::ifstream log("debug.txt");
    const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("Script state 104"), std::string::npos);
    EXPECT_NE(text.find("Exiting with code 0"), std::string::npos);
}

} // namespace
