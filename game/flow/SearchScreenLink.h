#pragma once
// What the game state and the storyline ask of a cached search screen; the search screen
// implements it.
#include <string>
#include <vector>

class SearchScreenLink {
public:
    virtual ~SearchScreenLink() = default;

    // Clue items still in play.
    virtual int CountRemainingClues() = 0;
    // The pet ids of the scene's items.
    virtual std::vector<std::u16string> GetPetIds() = 0;
    // The pets found in this search and not yet handed to the game state (a search's pets move
    // there when it is won); the vehicle slots show them too.
    virtual std::vector<std::u16string> GetFoundPets() { return {}; }
};
