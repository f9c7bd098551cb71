// The update and connection dialogs of the data set in a real X window: the small program runs
// the screen flow against a loopback update server. An available update shows its dialog on
// the menu, declining it leaves the update button, and its yes opens the page through the
// desktop's opener (a stand-in here); a multiplayer game waits with the connect dialog and
// offers to try again when the server gives up. The screenshots are kept in screenshots/ of the
// build folder for a person to look at.
#include <gtest/gtest.h>

#include <SDL/SDL.h>
#include <SDL/SDL_image.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "FlowTestSupport.h"
#include "ShellTestSupport.h"
#include "support/LoopbackHttpServer.h"
#include "support/PngFile.h"
#include "support/TestEnv.h"

using namespace shell_test;
using orvex_test::LoopbackHttpServer;

namespace {

// Whether two pixels of the screen are alike (a dialog over the menu changes them).
bool Alike(SDL_Surface* s, int x, int y, SDL_Surface* t) {
    auto at = [](SDL_Surface* surface, int px, int py) {
        Uint8 r = 0, g = 0, b = 0;
        SDL_LockSurface(surface);
        Uint32 value = 0;
        const Uint8* row = static_cast<const Uint8*>(surface->pixels) + py * surface->pitch;
        SDL_memcpy(&value, row + px * surface->format->BytesPerPixel, surface->format->BytesPerPixel);
        SDL_GetRGB(value, surface->format, &r, &g, &b);
        SDL_UnlockSurface(surface);
        return (r << 16) | (g << 8) | b;
    };
    return at(s, x, y) == at(t, x, y);
}

SDL_Surface* Shot(Program& app, const std::string& name) {
    const std::string bmp = name + ".bmp";
    app.Send("shot " + bmp);
    if (!app.ReadUntil("shot " + bmp, 10000)) return nullptr;
    SDL_Surface* s = SDL_LoadBMP(bmp.c_str());
    if (s) {
        std::filesystem::create_directories(ORVEX_SCREENSHOT_DIR);
        orvex_test::SavePng(s, std::string(ORVEX_SCREENSHOT_DIR) + "/" + name + ".png");
    }
    return s;
}

void Pause(Program& app, int ms) { app.ReadUntil("\x01never", ms); }

class UpdateDialogsProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!orvex_test::UseRealDisplay()) GTEST_SKIP() << "no display (run under xvfb-run)";
        for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
            unsetenv(name);
        std::filesystem::copy(ORVEX_DATA_SET_DIR, ".", std::filesystem::copy_options::recursive);
        // The desktop's opener of web pages, as the program finds it on its path: it notes the page.
        std::filesystem::create_directory("opener");
        std::ofstream("opener/xdg-open") << "#!/bin/sh\necho \"$*\" >> " << orvex_test::CurrentTestFolder()
                                         << "/opened.txt\n";
        chmod("opener/xdg-open", 0755);
        const char* path = std::getenv("PATH");
        searchPath = orvex_test::CurrentTestFolder() + "/opener:" + (path ? path : "/usr/bin:/bin");
    }
    // The data set with the update check on, against the server.
    void UseServer(const LoopbackHttpServer& server) {
        flow_test::SetKey("game.cfg", "game", "allowwebupdater", "1");
        flow_test::SetKey("game.cfg", "game", "updatehost", "127.0.0.1");
        flow_test::SetKey("game.cfg", "game", "updateport", std::to_string(server.Port()));
        flow_test::SetKey("cfg/vendor.cfg", "vendor", "canConnect", "1");
    }
    static std::string Opened() {
        std::ifstream in("opened.txt");
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    std::string searchPath;
};

TEST_F(UpdateDialogsProgramTest, AnAvailableUpdateIsOfferedOnTheMenu) {
    LoopbackHttpServer server(LoopbackHttpServer::Behaviour::Answer,
                              LoopbackHttpServer::Response("UPQ*ood*http://127.0.0.1/version3*Version 3 brings two new "
                                                           "towns to search and a dog show at the fair.*"),
                              4, 120000);
    UseServer(server);
    Program app({{"SDL_VIDEODRIVER", "x11"}, {"ORVEX_MINIAPP_FLOW", "1"}, {"PATH", searchPath}});
    ASSERT_TRUE(app.Started());
    app.Send("cursor 790 590");
    ASSERT_TRUE(app.ReadUntil("state 11", 40000)) << app.AllOutput();
    Pause(app, 1500); // the menu's and the dialog's fade-in
    SDL_Surface* offered = Shot(app, "update-dialog");
    ASSERT_NE(offered, nullptr);

    // Escape says no: the dialog goes, the update button stays on the menu.
    app.Send("key 27");
    Pause(app, 800);
    SDL_Surface* declined = Shot(app, "update-button");
    ASSERT_NE(declined, nullptr);
    EXPECT_FALSE(Alike(offered, 400, 300, declined)); // the dialog covered the middle
    EXPECT_FALSE(Alike(offered, 100, 32, declined));  // the update button appeared
    SDL_FreeSurface(offered);

    // The update button offers it again; Enter says yes: no updater here, the page opens.
    app.Send("click 100 32");
    Pause(app, 800);
    SDL_Surface* again = Shot(app, "update-dialog-again");
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(Alike(again, 400, 300, declined));
    SDL_FreeSurface(again);
    SDL_FreeSurface(declined);
    app.Send("key 13");
    for (int i = 0; i < 100 && Opened().empty(); ++i) Pause(app, 50);
    EXPECT_EQ(Opened(), "http://127.0.0.1/version3\n");
    EXPECT_FALSE(app.ReadUntil("state 2", 500)); // the game goes on: no quit

    app.Send("click 190 510");
    ASSERT_TRUE(app.ReadUntil("state 23", 10000)) << app.AllOutput();
    EXPECT_EQ(app.Wait(20000), 0);
}

TEST_F(UpdateDialogsProgramTest, AMultiplayerGameWaitsForTheServerAndOffersToTryAgain) {
    LoopbackHttpServer server(LoopbackHttpServer::Behaviour::Hold, "", 4, 120000);
    UseServer(server);
    Program app({{"SDL_VIDEODRIVER", "x11"},
                 {"ORVEX_MINIAPP_FLOW", "1"},
                 {"ORVEX_MINIAPP_MULTIPLAYER", "1"},
                 {"PATH", searchPath}});
    ASSERT_TRUE(app.Started());
    app.Send("cursor 790 590");
    // The splash is skipped: the start-up request must still be on its way in state 7.
    ASSERT_TRUE(app.ReadUntil("state 3", 40000)) << app.AllOutput();
    app.Send("key 13");
    ASSERT_TRUE(app.ReadUntil("state 7", 40000)) << app.AllOutput();
    Pause(app, 1000);
    SDL_Surface* waiting = Shot(app, "connect-dialog");
    ASSERT_NE(waiting, nullptr);
    SDL_FreeSurface(waiting);

    // The server hangs up without an answer: the connect-problem dialog; Escape quits.
    server.Stop();
    Pause(app, 1500);
    SDL_Surface* problem = Shot(app, "connect-problem-dialog");
    ASSERT_NE(problem, nullptr);
    SDL_FreeSurface(problem);
    // A dialog takes no keys for 350 ms after it comes, and on a loaded machine it may have
    // come just before the shot: Escape waits that long after it.
    EXPECT_FALSE(app.ReadUntil("state 8", 400));
    app.Send("key 27");
    ASSERT_TRUE(app.ReadUntil("state 21", 10000)) << app.AllOutput();
    ASSERT_TRUE(app.ReadUntil("state 23", 10000)) << app.AllOutput();
    EXPECT_EQ(app.Wait(20000), 0);
    EXPECT_NE(ReadLog().find("NETWORK CONNECTION FAILURE"), std::string::npos);
    EXPECT_TRUE(Opened().empty());
}

} // namespace
