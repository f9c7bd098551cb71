#pragma once
// The game's sound effects by name, played the one way the game plays them (no listener, no
// target state). Tests may watch what is played.
#include <functional>
#include <string>

class GameSounds {
public:
    static void Play(const std::u16string& name);

    // Test seam: called with every name played (null stops watching).
    using Observer = std::function<void(const std::u16string& name)>;
    static void SetObserverForTest(Observer observer);
};
