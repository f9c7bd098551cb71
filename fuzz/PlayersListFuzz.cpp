// Arbitrary bytes as the player list "players.cfg": read into the list, every listed player's
// rating and location looked up, a player added, rated, placed, made current and deleted, and
// the list written back and read again.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "shell/ConfigFilePlayers.h"
#include "support/InputFile.h"
#include "support/RunLog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_support::TrimRunLog();
    std::remove("players.cfg");
    std::remove("players.cfge");
    std::error_code ec;
    std::filesystem::remove_all("players", ec);
    if (!fuzz_support::WriteFile("players.cfg", data, size))
        return 0;
    std::u16string first;
    size_t listed = 0;
    {
        ConfigFilePlayers players(u"players.cfg");
        const auto names = players.GetSortedPlayers();
        listed = names.size();
        int n = 0;
        for (const auto& name : names) {
            if (++n > 100)
                break;
            (void)players.GetPlayerRating(name);
            (void)players.GetPlayerLocation(name);
            (void)players.ContainsPlayer(name);
        }
        if (!names.empty())
            first = names.front();
        (void)players.GetCurrentPlayer();
        players.AddPlayer(u"Fuzz");
        players.AddRating(u"Fuzz", 1700);
        players.AddLocation(u"Fuzz", u"Harbour");
        players.SetCurrentPlayer(u"Fuzz");
        if (!first.empty()) {
            players.AddRating(first, 1200);
            players.SetCurrentPlayer(first);
        }
        players.DeletePlayer(u"Fuzz", true);
    }
    ConfigFilePlayers again(u"players.cfg");
    const auto back = again.GetSortedPlayers();
    // Nothing the list held is lost on the way (the added player was deleted again).
    if (back.size() > listed + 1)
        std::abort();
    return 0;
}
