#pragma once
// The player list "players.cfg": names in the order they were added, each with a random id,
// a location and a rating, and the current player. Always plain text. The choose-player dialog
// works on it as its PlayerList.
#include <string>
#include <vector>

#include "core/ConfigFile.h"
#include "dialogs/PlayerList.h"

class ConfigFilePlayers : public ConfigFile, public PlayerList {
public:
    explicit ConfigFilePlayers(const std::u16string& path);
    ~ConfigFilePlayers() override;

    // The names of [players] ordered by their stored index, ascending.
    std::vector<std::u16string> GetSortedPlayers() override;
    void AddPlayer(const std::u16string& name) override;
    void AddLocation(const std::u16string& name, const std::u16string& location) override;
    void AddRating(const std::u16string& name, int rating) override;
    // False when the name is not listed; otherwise removes it and its player files.
    bool DeletePlayer(const std::u16string& name);
    // The same; the player files only with withFiles.
    bool DeletePlayer(const std::u16string& name, bool withFiles) override;
    void SetCurrentPlayer(const std::u16string& name) override;
    // [playerrating] and [playerloc] of the name, "1500" and "????" when none is stored.
    std::u16string GetPlayerRating(const std::u16string& name) override;
    std::u16string GetPlayerLocation(const std::u16string& name) override;
    // True when the name can be stored as a key and value of the list without changing the
    // file's structure: not empty, no "=", "#", "[", "]", no character whose low byte is a
    // control character (the list is written 8-bit), no blank at either end (trimmed on read).
    // Names that fail are refused by the writing operations with a log line.
    static bool IsStorableName(const std::u16string& name);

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
    bool RefuseName(const std::u16string& name); // logs and answers true for an unstorable name
    int ReadInt(const std::u16string& section, const std::u16string& key, int def);

    int _count = 1;
    std::u16string _currentPlayer;
    int _currentPlayerId = 0;
    std::u16string _currentPlayerLocation;
    std::u16string _currentPlayerRating;
};
