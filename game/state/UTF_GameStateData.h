#pragma once
// The unshred-the-flyer screen's part of the game state: nothing is kept for it yet.

class UTF_GameStateData {
public:
    virtual ~UTF_GameStateData() = default;
};
