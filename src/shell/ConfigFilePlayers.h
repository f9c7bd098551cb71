#pragma once
// The player list "players.cfg": names in the order they were added, each with a random id,
// a location and a rating, and the current player. Always plain (never scrambled) text, written
// as UTF-16 with its byte-order mark: a list read as 8-bit is stored as UTF-16 from its next
// write on (its Latin-1 texts unchanged), so names beyond Latin-1 ("Łukasz") survive.
#include <string>
#include <vector>

#include "core/ConfigFile.h"

class ConfigFilePlayers : public ConfigFile {
public:
    explicit ConfigFilePlayers(const std::u16string& path);
    ~ConfigFilePlayers() override;

    // Why a name (or a location) cannot be stored: it would not come back from the file as it
    // was written, or would change the file's structure. The enter-name dialog can show a
    // message for each.
    enum class NameCheck {
        kOk,
        kEmpty,
        kBlankAtEnd,        // a blank or tab at either end (trimmed on reading)
        kReservedCharacter, // "=", "#", "[" or "]" anywhere, or ";" first (a comment line)
        kControlCharacter,  // a line break or another control character
    };
    static NameCheck CheckName(const std::u16string& name);
    static bool IsStorableName(const std::u16string& name) { return CheckName(name) == NameCheck::kOk; }

    // The names of [players] ordered by their stored index, ascending.
    std::vector<std::u16string> GetSortedPlayers();
    // Adds the player and writes the file; a name that CheckName refuses is not added (and
    // logged), and the answer says why.
    NameCheck AddPlayer(const std::u16string& name);
    // The next three write the file and answer true, or refuse an unstorable name or location
    // with a log line and answer false.
    bool AddLocation(const std::u16string& name, const std::u16string& location);
    bool AddRating(const std::u16string& name, int rating);
    // An empty name clears the current player.
    bool SetCurrentPlayer(const std::u16string& name);
    // False when the name is not listed; otherwise removes it and its player files.
    bool DeletePlayer(const std::u16string& name);

    // The stored name when the list holds it, else empty.
    std::u16string ContainsPlayer(const std::u16string& name);

    int GetCount() const { return _count; }
    const std::u16string& GetCurrentPlayer() const { return _currentPlayer; }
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
