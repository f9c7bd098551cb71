#pragma once
// The search screen's part of the game state: nothing is kept for it yet.

class Search_GameStateData {
public:
    virtual ~Search_GameStateData() = default;
};
