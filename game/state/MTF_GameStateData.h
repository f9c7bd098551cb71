#pragma once
// A match-the-flyer round in progress, written and read by that mini-game only.
#include <string>
#include <vector>

class MTF_GameStateData {
public:
    virtual ~MTF_GameStateData() = default;

    int state = 0; // 0: nothing saved
    std::vector<std::u16string> flyerPets;
    std::vector<bool> flyerMatched;
    std::vector<std::u16string> cagePets;
    std::vector<bool> cageMatched;
    int secondsLeft = 0;
};
