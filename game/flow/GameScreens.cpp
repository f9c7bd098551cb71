/*
 * Makes the game script's screens and passes requests on to the one kind of screen that
 * understands them. Callers can hold any screen as a CMZelmyScreen and need not test its type: a
 * dynamic_cast picks out the right kind, and for another kind, or for null, the request does
 * nothing. The makers return a new screen as a raw pointer, and the search screen is also given
 * its key and loaded before it is returned.
 */
#include "game/flow/GameScreens.h"

#include "game/cutscenes/CCutsceneScreen.h"
#include "game/flow/MapScreenLink.h"
#include "game/flow/SearchScreenLink.h"
#include "game/journal/CJournalScreen.h"
#include "game/map/CMapScreen.h"
#include "game/minigames/CMatchFlyerScreen.h"
#include "game/minigames/CUnshredFlyerScreen.h"
#include "game/screens/CMZelmyScreen.h"
#include "game/search/CSearchScreen.h"

GameScreens::~GameScreens() = default;

CMZelmyScreen* GameScreens::MakeJournal(GameScriptLink* script) { return new CJournalScreen(script); }
CMZelmyScreen* GameScreens::MakeMap(GameScriptLink* script) { return new CMapScreen(script); }
CMZelmyScreen* GameScreens::MakeCutscene(GameScriptLink* script) { return new CCutsceneScreen(script); }
CMZelmyScreen* GameScreens::MakeMatchFlyer(GameScriptLink* script) { return new CMatchFlyerScreen(script); }
CMZelmyScreen* GameScreens::MakeUnshredFlyer(GameScriptLink* script) { return new CUnshredFlyerScreen(script); }

CMZelmyScreen* GameScreens::MakeSearch(GameScriptLink* script, const std::u16string& location, int number,
                                       bool replay)
{
    auto* screen = new CSearchScreen(script);
    // The key goes in first: neither load below takes the location or number, so these can reach
    // them only through the screen.
    screen->SetSearch(location, number, replay);
    screen->LoadLocationImages();
    screen->LoadSearch(replay);
    return screen;
}

void GameScreens::Refresh(CMZelmyScreen* screen)
{
    if (auto* journal = dynamic_cast<CJournalScreen*>(screen))
        journal->ShowNewestRecords();
    else if (auto* map = dynamic_cast<CMapScreen*>(screen))
        map->Refresh();
}

void GameScreens::Restart(CMZelmyScreen* screen)
{
    if (auto* match = dynamic_cast<CMatchFlyerScreen*>(screen))
        match->NewRound();
    else if (auto* unshred = dynamic_cast<CUnshredFlyerScreen*>(screen))
        unshred->Restart();
}

void GameScreens::SaveState(CMZelmyScreen* screen)
{
    // An unshred-the-flyer screen matches neither branch, so nothing of it is saved here.
    if (auto* map = dynamic_cast<CMapScreen*>(screen))
        map->SaveMapState();
    else if (auto* match = dynamic_cast<CMatchFlyerScreen*>(screen))
        match->SaveGameState();
}

void GameScreens::SetCutscene(CMZelmyScreen* screen, const std::u16string& items)
{
    if (auto* cutscene = dynamic_cast<CCutsceneScreen*>(screen))
        cutscene->SetCutscene(items);
}

void GameScreens::StopCutscene(CMZelmyScreen* screen)
{
    if (auto* cutscene = dynamic_cast<CCutsceneScreen*>(screen))
        cutscene->StopCutscene();
}

bool GameScreens::IsSearchInPlay(CMZelmyScreen* screen)
{
    return screen && screen->GetState() == CSearchScreen::kStatePlay;
}

// The cast asks for the interface, not for CMapScreen, so any screen that implements MapScreenLink
// is accepted.
MapScreenLink* GameScreens::AsMap(CMZelmyScreen* screen) { return dynamic_cast<MapScreenLink*>(screen); }
SearchScreenLink* GameScreens::AsSearch(CMZelmyScreen* screen) { return dynamic_cast<SearchScreenLink*>(screen); }
