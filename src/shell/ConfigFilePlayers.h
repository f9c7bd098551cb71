#pragma once
// The player list "players.cfg": names in the order they were added, each with a random id,
// a location and a rating, and the current player. Always plain (never scrambled) text, written
// as UTF-16 with its byte-order mark: a list read as 8-bit is stored as UTF-16 from its next
// write on (its Latin-1 texts unchanged), so names beyond Latin-1 ("Łukasz") survive. The
// choose-player dialog works on it as its PlayerList.
#include <string>
#include <vector>

#include "core/ConfigFile.h"
#include "dialogs/PlayerList.h"

class ConfigFilePlayers : public ConfigFile, public PlayerList {
public:
    explicit ConfigFilePlayers(const std::u16string& path);
    ~ConfigFilePlayers() override;

    // Whether a name (or a location) can be stored (PlayerList::NameCheck says why not). The
    // list is UTF-16, so any character but the reserved and control ones is kept.
    static NameCheck CheckName(const std::u16string& name);
    static bool IsStorableName(const std::u16string& name) { return CheckName(name) == NameCheck::kOk; }
    // A new player's name: storable, and usable as the name of its saved-game files (the same
    // rule the game's player files follow).
    static NameCheck CheckNewPlayerName(const std::u16string& name);

    // The names of [players] ordered by their stored index, ascending.
    std::vector<std::u16string> GetSortedPlayers() override;
    NameCheck CheckPlayerName(const std::u16string& name) override { return CheckNewPlayerName(name); }
    // Adds the player and writes the file; a name that CheckName refuses is not added (and
    // logged), and the answer says why.
    NameCheck AddPlayer(const std::u16string& name) override;
    // A name or location that CheckName refuses is not written (and logged).
    void AddLocation(const std::u16string& name, const std::u16string& location) override;
    void AddRating(const std::u16string& name, int rating) override;
    // False when the name is not listed; otherwise removes it and its player files.
    bool DeletePlayer(const std::u16string& name);
    // The same; the player files only with withFiles.
    bool DeletePlayer(const std::u16string& name, bool withFiles) override;
    // An empty name clears the current player; a name that CheckName refuses is not written.
    void SetCurrentPlayer(const std::u16string& name) override;
    // [playerrating] and [playerloc] of the name, "1500" and "????" when none is stored.
    std::u16string GetPlayerRating(const std::u16string& name) override;
    std::u16string GetPlayerLocation(const std::u16string& name) override;

    // The stored name when the list holds it, else empty.
    std::u16string ContainsPlayer(const std::u16string& name);

    int GetCount() const { return _count; }
    const std::u16string& GetCurrentPlayer() const override { return _currentPlayer; }
    int GetCurrentPlayerId() const { return _currentPlayerId; }
    const std::u16string& GetCurrentPlayerLocation() const { return _currentPlayerLocation; }
    const std::u16string& GetCurrentPlayerRating() const { return _currentPlayerRating; }

    // Folder of the player files, relative to the program folder.
    static constexpr const char16_t* kPlayerFolder = u"players/";

private:
    // Logs and answers the problem of an unstorable name.
    NameCheck RefuseName(const std::u16string& name);
    int ReadInt(const std::u16string& section, const std::u16string& key, int def);

    int _count = 1;
    std::u16string _currentPlayer;
    int _currentPlayerId = 0;
    std::u16string _currentPlayerLocation;
    std::u16string _currentPlayerRating;
};
