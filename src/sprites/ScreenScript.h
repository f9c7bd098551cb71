#pragma once
// The script that drives a screen, as the screen and its cast see it. The shell's Script and
// AppScript implement it; the screen manager holds its script through it.
#include <SDL/SDL.h>

class CastMember;

class ScreenScript {
public:
    virtual ~ScreenScript() = default;

    // Once per frame with the frame's game time.
    virtual void DoScript(unsigned time) = 0;
    virtual void PositionCursor() = 0;
    virtual void UserActivity(int x, int y, unsigned ticks) = 0;
    // The character is the key's unicode value below 128, else 127. True when taken.
    virtual bool KeyDown(SDLKey key, SDLMod mod, char16_t character, bool alphanumeric) = 0;
    virtual bool KeyUp(SDLKey key, SDLMod mod, char16_t character, bool alphanumeric) = 0;
    virtual void AdjustPauseTime(unsigned ms) = 0;
    // The main screen paused or resumed: the usage tracker leaves the pause out. Default: nothing.
    virtual void TrackerLevelPaused(bool paused) { (void)paused; }
    // Forgets the options or rules dialog when the member is one of them (it is being deleted).
    // Default: nothing.
    virtual void OptionsRulesCheck(CastMember* member) { (void)member; }
};
