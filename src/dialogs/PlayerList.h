#pragma once
// The stored player profiles as the choose-player dialog sees them. The application shell's
// player list ("players.cfg") implements it.
#include <string>
#include <vector>

class PlayerList {
public:
    virtual ~PlayerList() = default;

    // Why a name cannot be stored: it would not come back from the list as it was written, or
    // would change the list's structure. The enter-name dialog can show a message for each.
    enum class NameCheck {
        kOk,
        kEmpty,
        kBlankAtEnd,        // a blank or tab at either end (trimmed on reading)
        kReservedCharacter, // "=", "#", "[" or "]" anywhere, or ";" first (a comment line)
        kControlCharacter,  // a line break or another control character
        kNotAFileName,      // a player's name: "/" or "\\" anywhere, or "." first (its saved
                            // games are files named after it)
    };

    // The names in the order they were added.
    virtual std::vector<std::u16string> GetSortedPlayers() = 0;
    // Whether AddPlayer would store the name (kOk) or why not; changes nothing.
    virtual NameCheck CheckPlayerName(const std::u16string& name) = 0;
    // Adds the player; a name the list cannot store is not added, and the answer says why.
    virtual NameCheck AddPlayer(const std::u16string& name) = 0;
    virtual void AddLocation(const std::u16string& name, const std::u16string& location) = 0;
    virtual void AddRating(const std::u16string& name, int rating) = 0;
    // False when the name is not listed; otherwise removes it from the list and, with
    // withFiles, deletes its player files.
    virtual bool DeletePlayer(const std::u16string& name, bool withFiles) = 0;
    virtual void SetCurrentPlayer(const std::u16string& name) = 0;
    virtual const std::u16string& GetCurrentPlayer() const = 0;
    // A player's stored rating ("1500" when none) and location ("????" when none).
    virtual std::u16string GetPlayerRating(const std::u16string& name) = 0;
    virtual std::u16string GetPlayerLocation(const std::u16string& name) = 0;
};
