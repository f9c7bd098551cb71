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
};
