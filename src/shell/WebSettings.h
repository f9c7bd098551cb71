#pragma once
// The settings of the web requests and of the updater hand-off, read from "game.cfg" [game]:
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
// The update check itself runs only when [game] "allowwebupdater" is on (off by default).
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
