#pragma once
// The cut-scene screen's part of the game state: nothing is kept for it yet.

class Cutscene_GameStateData {
public:
    virtual ~Cutscene_GameStateData() = default;
};
