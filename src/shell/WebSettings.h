#pragma once
// Every setting the web client (update and news check, mail relay, tracking, updater hand-off)
// depends on, in one place. The hosts and programs are read here, from "game.cfg" [game]:
//
//   updatehost=      the update, news and mail-relay server (a host name or IPv4 address);
//                    empty (the default): no request is sent and each one fails at once
//   updatescheme=    "http" (default) or "https"
//   updateport=      0 (default): the scheme's own port, 80 or 443
//   trackerhost=     the tracking server; empty (the default): tracking requests fail at once
//   trackerscheme=   as updatescheme
//   trackerport=     as updateport
//   updaterprogram=  file name of the updater program in the program's folder; empty (the
//                    default): no updater, an update opens its web page and the game goes on
//   updaterservice=  file name of the updater service program in the program's folder
//
// The switches are read with the other settings of their files (core/ConfigFileGame,
// shell/ConfigFileVendor):
//
//   game.cfg [game] allowwebupdater=   1: the update check is sent at start-up (off by
//                    default); the first screen then opens in a window, not full screen
//   cfg/vendor.cfg [vendor] canConnect=   0: no update check at start-up, whatever
//                    allowwebupdater says (on by default; the data set ships 0)
//   game.cfg [game] betatracker=   1: tracking requests are sent (off by
//                    default)
//
// So the update check at start-up needs allowwebupdater=1, canConnect=1 and an updatehost.
// The mail relay (tell a friend) and a retried check (the connection-problem dialog) need
// only updatehost.
// A request names the product version (set by the game), the game's name and the
// distributor, cfg/vendor.cfg [vendor] name.
// The program names are plain file names: one with a folder in it starts nothing.
#include <string>

class ConfigFile;

struct WebSettings {
    std::u16string updateHost;
    std::u16string updateScheme = u"http";
    int updatePort = 0;
    std::u16string trackerHost;
    std::u16string trackerScheme = u"http";
    int trackerPort = 0;
    std::u16string updaterProgram;
    std::u16string updaterService;

    // The values of [game] in the file; the defaults above without one.
    static WebSettings Read(ConfigFile* gameConfig);
};
