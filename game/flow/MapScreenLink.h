#pragma once
// What the game state and the storyline ask of the map screen; the map screen implements it.
#include <string>

class MapScreenLink {
public:
    virtual ~MapScreenLink() = default;

    // Closes every search of every location button.
    virtual void CloseAllLocations() = 0;
    // Index of the first location button that has the location, else -1.
    virtual int FindLocationButton(const std::u16string& location) = 0;
    // Opens search number (from 1) of the location; false when no button has it or nothing changed.
    virtual bool SetSearchOpen(const std::u16string& location, int number) = 0;
    // True when the location's button has search number (from 1) and it is not open.
    virtual bool IsSearchClosed(const std::u16string& location, int number) = 0;
};
