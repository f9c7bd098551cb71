#pragma once
// How the game script makes its screens and asks the few things only one kind of screen does.
// The script holds one; this default makes the game's own screens, and a test puts in its own.
// A screen made here is in no cast and belongs to the script until it is shown.
#include <string>

class CMZelmyScreen;
class GameScriptLink;
class MapScreenLink;
class SearchScreenLink;

class GameScreens {
public:
    virtual ~GameScreens();

    // Each made for the script; null when this program has no such screen.
    virtual CMZelmyScreen* MakeJournal(GameScriptLink* script);
    virtual CMZelmyScreen* MakeMap(GameScriptLink* script);
    virtual CMZelmyScreen* MakeCutscene(GameScriptLink* script);
    virtual CMZelmyScreen* MakeMatchFlyer(GameScriptLink* script);
    virtual CMZelmyScreen* MakeUnshredFlyer(GameScriptLink* script);
    // The search of the key, its scene loaded (null when none can be made).
    virtual CMZelmyScreen* MakeSearch(GameScriptLink* script, const std::u16string& location, int number,
                                      bool replay);

    // What the script asks of one kind of screen; a screen of another kind ignores it.
    // The journal's newest pages, the map's open searches from the game state.
    virtual void Refresh(CMZelmyScreen* screen);
    // A new round of match the flyer, a new deal of unshred the flyer.
    virtual void Restart(CMZelmyScreen* screen);
    // Before the screen is left: the map's page state, match the flyer's round.
    virtual void SaveState(CMZelmyScreen* screen);
    virtual void SetCutscene(CMZelmyScreen* screen, const std::u16string& items);
    virtual void StopCutscene(CMZelmyScreen* screen);
    // A search screen in play (its state 6): the in-game menu may open.
    virtual bool IsSearchInPlay(CMZelmyScreen* screen);
    virtual MapScreenLink* AsMap(CMZelmyScreen* screen);
    virtual SearchScreenLink* AsSearch(CMZelmyScreen* screen);
};
