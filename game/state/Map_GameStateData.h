#pragma once
// The map's part of the game state: the level's open searches, in the order registered.
#include <string>
#include <vector>

class Map_GameStateData {
public:
    struct Location {
        std::u16string location;
        int searchNumber = 0; // from 1
    };

    virtual ~Map_GameStateData() = default;

    std::vector<Location> locations;
};
