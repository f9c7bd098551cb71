/*
 * Runs the map: tabbed pages with location buttons, the clue texts, and the donation and time
 * widgets. CreateScreenObjects builds it all from the configuration, state 1 calls Refresh to copy
 * the game state's list of open searches into the buttons, and SaveMapState writes the buttons
 * back to that list. Clicks arrive in ButtonClicked, where the id tells a tab from a location;
 * _selected remembers the last location, so that Refresh can return to its page. While the screen
 * is active its timer runs, and CommitMapTime takes the time used off the level's counter.
 */
#include "game/map/CMapScreen.h"

#include <algorithm>

#include "core/ConfigFile.h"
#include "core/FileLimits.h"
#include "core/Format.h"
#include "core/NumberConvert.h"
#include "core/StringUtils.h"
#include "game/flow/GameScriptLink.h"
#include "game/flow/GameSounds.h"
#include "game/map/CMapConfigFile.h"
#include "game/map/CMapLocationButton.h"
#include "game/state/CGameTime.h"
#include "game/state/CZVGameStateData.h"
#include "game/state/Map_GameStateData.h"
#include "game/widgets/CCommonDonationBox.h"
#include "game/widgets/CCommonGameTimer.h"
#include "sprites/Cast.h"
#include "sprites/CastMemberImage.h"
#include "sprites/CastMemberText.h"
#include "sprites/CastMemberTextImage.h"
#include "sprites/CueNumbers.h"

namespace {

// The tab of page i starts at 160 + 160 * i, so page 2 has its tab at 480.
constexpr int kTabX = 160;
constexpr int kTabStep = 160;
constexpr int kTabPriority = 30;
constexpr int kHotSpotPriority = 20;
constexpr int kPagePriority = 50;
constexpr int kTextPriority = 10;
constexpr int kClueWrapWidth = 115;
constexpr int kCaptionWidth = 150;

// A missing entry reads as 0, so an absent count simply builds nothing.
int ConfigInt(ConfigFile& file, const std::u16string& section, const std::u16string& key)
{
    return NumberConvert::TruncateToInt(file.Value(section, key, 0.0));
}

} // namespace

CMapScreen::CMapScreen(GameScriptLink* script) : CMZelmyScreen(script) { SetName(u"CMapScreen"); }

CMapScreen::~CMapScreen() = default;

// Null without a script or a game state; Refresh and SaveMapState then leave the saved list out of
// their work.
Map_GameStateData* CMapScreen::GetMapState()
{
    CZVGameStateData* state = GetScript() ? GetScript()->GetGameState() : nullptr;
    return state ? state->GetMapState() : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Building and tearing down

void CMapScreen::CreateScreenObjects()
{
    if (_built)
        return;
    GameScriptLink* script = GetScript();
    CZVGameStateData* state = script ? script->GetGameState() : nullptr;
    Cast* own = GetScreenCast();
    // The texts and widgets lie above the nested screen, on the script's cast.
    Cast* top = script && script->GetCast() ? script->GetCast() : own;

    // Read before anything else is built: the texts take their fonts from it, and each location
    // button fetches it through GetConfig in its constructor.
    _config = std::make_unique<CMapConfigFile>(u"cfg/map.cfg");
    _tabAnimations = std::make_unique<ConfigFile>(u"cfg/animations/Map/tabs.cfg");

    if (_config->IsDebug())
        _statusLine = new CastMemberTextImage(own, u"", _config->GetMapFont(), _config->GetFontColor(), 160, 570,
                                              kTextPriority, 0, 0);

    BuildPages();

    Font* headerFont = _config->GetClueHeaderFont();
    const Color headerColor = _config->GetClueHeaderColor();
    // Wrapping is set before the image is created so that the image is made from the wrapped text.
    // Like the captions and widgets below, these texts start hidden; OnScreenActiveChanged shows
    // them.
    auto clueText = [&](const std::u16string& text, const FrPoint& pos) {
        auto* member = new CastMemberTextImage(top, text, headerFont, headerColor, pos.x, pos.y, kTextPriority,
                                               kClueWrapWidth, 0);
        member->SetWrap(true);
        member->CreateImage();
        member->Hide();
        return member;
    };
    _clueText1 = clueText(_config->GetCluesText1(), _config->GetCluesPos1());
    _clueText2 = clueText(_config->GetCluesText2(), _config->GetCluesPos2());

    auto caption = [&](const std::u16string& text, const FrPoint& pos) {
        auto* member = new CastMemberText(top, text, headerFont, headerColor, headerColor, Color(0, 0, 0, 255),
                                          kCaptionWidth, pos.x, pos.y, kTextPriority);
        member->Justify(2, true);
        member->SetNoShadow(true);
        member->Hide();
        return member;
    };
    _cluesRemainingCaption = caption(_config->GetCluesRemainingText(), _config->GetCluesRemainingPos());
    _cluesRemainingNumber = caption(Fmt::Format(u"%d", state ? state->CountRemainingClues() : 0),
                                    _config->GetCluesRemainingNumPos());

    _donationWidget = new CCommonDonationBox(this, state ? state->GetDonations() : nullptr);
    _timeWidget = new CCommonGameTimer(this, state ? state->GetTime() : nullptr);
    // Both widgets are created with this screen as their parent argument, so they are moved to the
    // upper cast if they did not land there.
    for (CastMember* widget : {static_cast<CastMember*>(_donationWidget), static_cast<CastMember*>(_timeWidget)}) {
        if (widget->GetCast() != top)
            widget->SetCast(top);
        widget->Hide();
    }
    _built = true;
}

void CMapScreen::BuildPages()
{
    Cast* own = GetScreenCast();
    CMapConfigFile& config = *_config;
    const std::u16string& file = config.GetFileName();
    const int pages = FileLimits::Count(ConfigInt(config, u"Pages", u"Count"), file, u"[Pages] Count");
    const FrPoint pagePos = config.ValueAsPoint(u"Map", u"PagePos", FrPoint(0, 0));
    // These two run over the whole file, not over one page: they are declared outside the loop,
    // and each page and location takes its share from the same total.
    FileLimits::Total locationsLeft(file), setsLeft(file);
    for (int i = 0; i < pages; ++i) {
        const std::u16string section = Fmt::Format(u"Page%d", i);
        const int x = kTabX + kTabStep * i;

        _tabs.push_back(new CastMemberImage(own, config.Value(section, u"TabImg", u"").Text(), x, 0, kTabPriority,
                                            false));

        // Each tab is two members: the visible picture and this mask, which takes the clicks. Its
        // id is kFirstTab plus the page index, which ButtonClicked subtracts again.
        auto* hotSpot = new CastMemberImage(own, u"tabs_mask", x, 0, kHotSpotPriority, false);
        hotSpot->SetAlpha(1); // nearly invisible, still hit
        hotSpot->SetName(u"MapTab");
        hotSpot->AllowClicks(true);
        hotSpot->UsePerPixelAccuracy(false);
        hotSpot->SetID(kFirstTab + i);
        hotSpot->SetButtonListener(this);
        _tabHotSpots.push_back(hotSpot);

        auto* page = new CastMemberImage(own, config.Value(section, u"MapImg", u"").Text(), pagePos.x, pagePos.y,
                                         kPagePriority, false);
        page->Hide();
        _pages.push_back(page);

        const int locations = locationsLeft.Take(ConfigInt(config, section, u"Locations"), u"[" + section + u"] Locations");
        for (int j = 0; j < locations; ++j) {
            const std::u16string loc = Fmt::Format(u"Page%d_Loc%d", i, j);
            auto* button = new CMapLocationButton(this, i, j, config.Value(loc, u"Img", u"").Text(),
                                                  config.ValueAsPoint(loc, u"Pos", FrPoint(0, 0)));
            // Taken before the button is added, so the id offset is the button's index in
            // _buttons, counted across pages: after three locations on page 0, the first one on
            // page 1 gets kFirstLocation + 3.
            button->SetID(kFirstLocation + static_cast<int>(_buttons.size()));
            const int sets = setsLeft.Take(ConfigInt(config, loc, u"LocCount"), u"[" + loc + u"] LocCount");
            for (int k = 0; k < sets; ++k) {
                std::vector<std::u16string> fields;
                // The value is the location's name with an optional second field: a location
                // followed by ",1" sets the mark, and any other second field or none leaves it
                // false. An empty list of fields gives an empty name.
                StringUtils::SplitString(config.Value(loc, Fmt::Format(u"Loc%d_Id", k), u"").Text(), u",", fields,
                                         false);
                const bool mark = fields.size() > 1 && fields[1] == u"1";
                const std::u16string setsKey = Fmt::Format(u"Loc%d_Sets", k);
                button->AddSearchSet(fields.empty() ? std::u16string() : fields[0],
                                     FileLimits::Count(ConfigInt(config, loc, setsKey), file, u"[" + loc + u"] " + setsKey),
                                     mark);
            }
            _buttons.push_back(button);
        }
    }
}

void CMapScreen::DeleteScreenObjects()
{
    if (!_built)
        return;
    if (_timeWidget) {
        // Time the map used is not lost with it.
        if (!_timeWidget->IsStopped())
            CommitMapTime();
        _timeWidget->DeleteObjects();
    }
    // The widgets delete their own objects first, while they themselves still exist, and are
    // discarded after that.
    if (_donationWidget)
        _donationWidget->DeleteObjects();
    Discard(_donationWidget);
    Discard(_timeWidget);
    Discard(_clueText1);
    Discard(_clueText2);
    Discard(_cluesRemainingCaption);
    Discard(_cluesRemainingNumber);
    for (std::vector<CastMemberImage*>* list : {&_tabs, &_tabHotSpots, &_pages}) {
        while (!list->empty()) {
            // Each member is discarded before its pointer is dropped, so the list shrinks to
            // nothing and is ready for the next build.
            DiscardMember(list->back());
            list->pop_back();
        }
    }
    for (CMapLocationButton* button : _buttons) {
        // The clue number is a separate cast member that only the button points to, so it has to
        // go before the button does.
        button->RemoveCluesText();
        DiscardMember(button);
    }
    _buttons.clear();
    // The status line draws with the map font, so it too goes before _config, whose destructor
    // frees the fonts. _selected is not reset: a rebuilt map starts from the same button index if
    // that one still has an open search.
    Discard(_statusLine);
    _tabAnimations.reset();
    _config.reset();
    _built = false;
}

// ---------------------------------------------------------------------------------------------
// Showing and hiding

void CMapScreen::OnScreenActiveChanged(bool active)
{
    CMZelmyScreen::OnScreenActiveChanged(active);
    GameScriptLink* script = GetScript();
    if (script)
        script->EnableSearchUiButton(kShelterButton, active);
    for (CastMember* text : {static_cast<CastMember*>(_clueText1), static_cast<CastMember*>(_clueText2),
                             static_cast<CastMember*>(_cluesRemainingCaption),
                             static_cast<CastMember*>(_cluesRemainingNumber)})
        if (text)
            text->Show(active);
    if (_timeWidget) {
        if (active) {
            // The level's time runs down while the map is shown.
            _timeWidget->Show();
            _timeWidget->Start();
        } else {
            // Settled before the widget is hidden; the level is charged for the map only here, in
            // DeleteScreenObjects and when the time runs out.
            CommitMapTime();
            _timeWidget->Hide();
        }
    }
    if (_donationWidget)
        _donationWidget->Show(active); // showing redraws the total
    // Tabs of pages with open searches restart their animation; the frame test leaves out those
    // that Refresh or ShowPage marked kTabEmpty.
    for (CastMemberImage* tab : _tabs)
        if (tab->GetFrame() < kTabEmpty)
            RunTabAnimation(tab, 0);
}

void CMapScreen::CommitMapTime()
{
    if (!_timeWidget)
        return;
    // The used time is read before Stop, which ends this stretch; a widget without a counter is
    // only stopped.
    if (CGameTime* time = _timeWidget->GetCounter())
        time->Subtract(_timeWidget->GetUsed());
    _timeWidget->Stop();
}

void CMapScreen::Cue(CastMember* member, int type, int)
{
    // The timer forgets its used time when it runs out; the level's time is then up.
    if (_timeWidget && member == _timeWidget && type == CUE_TIME) {
        // Only ever lowers the counter: 45 left becomes 0, while a value already below zero, such
        // as -5, is kept.
        if (CGameTime* time = _timeWidget->GetCounter())
            time->SetTime(std::min(time->GetValue(), 0));
    }
}

// Does nothing without the animation file, which exists only between CreateScreenObjects and
// DeleteScreenObjects.
void CMapScreen::RunTabAnimation(CastMemberImage* tab, int state)
{
    if (_tabAnimations)
        tab->ContinueAnimation(_tabAnimations.get(), nullptr, state, 1);
}

void CMapScreen::DoState(int state)
{
    CMZelmyScreen::DoState(state);
    GameScriptLink* script = GetScript();
    switch (state) {
    case 1: {
        GroupShow(true);
        // The pages are brought up to date before the splash is taken down, so the player does not
        // see the previous state of the map.
        Refresh();
        if (script)
            script->ShowLoadingSplash(false);
        CZVGameStateData* gameState = script ? script->GetGameState() : nullptr;
        // Comes last, with the map already refreshed and visible. The storyline moves on only when
        // the level state is 1 and the level is complete.
        if (gameState && gameState->GetLevelState() == 1 && gameState->IsLevelComplete())
            gameState->AdvanceStoryline();
        break;
    }
    case 2:
        GameSounds::Play(u"AU_GOTO");
        if (script)
            script->ShowJournalScreen(true);
        break;
    case 3:
        GameSounds::Play(u"AU_GOTO");
        if (script)
            script->PlayNextScriptedSearch();
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------------------------
// Open searches and pages

void CMapScreen::Refresh()
{
    GameScriptLink* script = GetScript();
    CZVGameStateData* state = script ? script->GetGameState() : nullptr;
    Map_GameStateData* map = GetMapState();
    // Map debugging opens every search and leaves the saved list as it is; only the normal branch
    // rebuilds the buttons from the list.
    if (script && script->IsMapDebugging()) {
        for (CMapLocationButton* button : _buttons)
            button->OpenAllSearches();
    } else {
        // Everything is closed first because SetSearchOpen returns false for a search that is
        // still open. Without this, a second Refresh would take valid entries for repeats and
        // erase them.
        for (CMapLocationButton* button : _buttons)
            button->CloseAllSearches();
        if (map) {
            // An entry no button opens (unknown, out of its row, or listed before) is dropped.
            auto& list = map->locations;
            // This edits the game state's own list. For a location with a row of 2, number 2 opens
            // index 1 and stays, number 3 is erased, and a second entry with number 2 is erased as
            // well. erase returns the next entry, so the iterator moves on only when the entry is
            // kept.
            for (auto it = list.begin(); it != list.end();) {
                if (SetSearchOpen(it->location, it->searchNumber))
                    ++it;
                else
                    it = list.erase(it);
            }
        }
    }
    // The status line is written after the list has been trimmed, so its number of searches covers
    // just those the map can offer.
    const int clues = state ? state->CountRemainingClues() : 0;
    if (_statusLine)
        _statusLine->SetText(Fmt::Format(u"Level \u00B9%d. Searches remained: %d. Clues remained: %d.",
                                         state ? state->GetLevel() : 0,
                                         map ? static_cast<int>(map->locations.size()) : 0, clues),
                             true);
    if (_cluesRemainingNumber)
        _cluesRemainingNumber->SetText(Fmt::Format(u"%d", clues));

    for (size_t i = 0; i < _pages.size(); ++i) {
        _pages[i]->Hide();
        _tabs[i]->SetFrame(PageHasOpenSearches(static_cast<int>(i)) ? kTabNormal : kTabEmpty, 0);
    }
    for (CMapLocationButton* button : _buttons)
        button->Hide();

    const int count = static_cast<int>(_buttons.size());
    // The last chosen location is kept while it has something to play. Otherwise the first button
    // with an open search takes over; if there is none, _selected stays as it was and may be out
    // of range, which the test below turns into page 0.
    if (_selected < 0 || _selected >= count || !_buttons[static_cast<size_t>(_selected)]->HasOpenSearches()) {
        for (int i = 0; i < count; ++i)
            if (_buttons[static_cast<size_t>(i)]->HasOpenSearches()) {
                _selected = i;
                break;
            }
    }
    int page = 0;
    if (_selected >= 0 && _selected < count)
        page = _buttons[static_cast<size_t>(_selected)]->GetPage();
    if (page < 0 || page >= GetPageCount())
        return; // a map without pages has nothing to show
    _pages[static_cast<size_t>(page)]->Show();
    // Set after the loop over the tabs, so the page on show gets the selected frame even when it
    // has no open searches.
    _tabs[static_cast<size_t>(page)]->SetFrame(kTabSelected, 0);
    for (CMapLocationButton* button : _buttons)
        if (button->GetPage() == page)
            button->Show();
}

// Returns the page shown, 0 for a negative index or a map without pages, and the page count for an
// index past the end: with 3 pages, 5 returns 3. In the last three cases nothing on screen
// changes. _selected is not touched, so the next Refresh goes back to the page of the last chosen
// location.
int CMapScreen::ShowPage(int page)
{
    if (page < 0 || _pages.empty())
        return 0;
    const int pages = GetPageCount();
    if (page >= pages)
        return pages;
    for (int i = 0; i < pages; ++i) {
        _pages[static_cast<size_t>(i)]->Show(i == page);
        _tabs[static_cast<size_t>(i)]->SetFrame(i == page ? kTabSelected : kTabNormal, 0);
    }
    // A second pass, so that the empty frame wins over the normal and selected ones set above;
    // here, unlike in Refresh, that includes the tab of the page on show.
    for (int i = 0; i < pages; ++i) {
        if (!PageHasOpenSearches(i)) {
            _tabs[static_cast<size_t>(i)]->SetFrame(kTabEmpty, 0);
            RunTabAnimation(_tabs[static_cast<size_t>(i)], 6);
        }
    }
    for (CMapLocationButton* button : _buttons)
        button->Show(button->GetPage() == page);
    return page;
}

bool CMapScreen::PageHasOpenSearches(int page)
{
    for (CMapLocationButton* button : _buttons)
        if (button->GetPage() == page && button->HasOpenSearches())
            return true;
    return false;
}

void CMapScreen::SaveMapState()
{
    Map_GameStateData* map = GetMapState();
    if (!map)
        return;
    // The reverse of Refresh: the list is rebuilt from the open flags in button order, and index 0
    // is written as number 1. A search opened on a button but not saved this way is lost at the
    // next Refresh, which trusts the list.
    map->locations.clear();
    for (CMapLocationButton* button : _buttons) {
        if (!button->HasOpenSearches())
            continue;
        for (const CMapLocationButton::SearchSet& set : button->GetSearchSets())
            for (size_t k = 0; k < set.open.size(); ++k)
                if (set.open[k])
                    map->locations.push_back({set.location, static_cast<int>(k) + 1});
    }
}

void CMapScreen::CloseAllLocations()
{
    for (CMapLocationButton* button : _buttons)
        button->CloseAllSearches();
}

int CMapScreen::FindLocationButton(const std::u16string& location)
{
    // The first button that has the location answers for it, so a name used by two buttons reaches
    // only the earlier one.
    for (size_t i = 0; i < _buttons.size(); ++i)
        if (_buttons[i]->FindSet(location) >= 0)
            return static_cast<int>(i);
    return -1;
}

bool CMapScreen::SetSearchOpen(const std::u16string& location, int number)
{
    const int i = FindLocationButton(location);
    // Callers count searches from 1 and the button from 0. Number 0 becomes -1, which the button
    // rejects as out of its row.
    return i >= 0 && _buttons[static_cast<size_t>(i)]->SetSearchOpen(location, number - 1);
}

bool CMapScreen::IsSearchClosed(const std::u16string& location, int number)
{
    const int i = FindLocationButton(location);
    // An unknown location gives false, the same answer as an open search, so false alone does not
    // prove that a search is open.
    return i >= 0 && _buttons[static_cast<size_t>(i)]->IsSearchClosed(location, number - 1);
}

// ---------------------------------------------------------------------------------------------
// Clicks

void CMapScreen::ButtonClicked(int id, int)
{
    GameSounds::Play(u"AU_DIALOG_SELECT");
    GameScriptLink* script = GetScript();
    if (id == kShelterButton) {
        ChangeState(2);
        return;
    }
    if (id >= kFirstTab && id < kFirstTab + GetPageCount()) {
        // A tab marked empty ignores the click, so the player cannot turn to a page with nothing
        // to play.
        if (_tabs[static_cast<size_t>(id - kFirstTab)]->GetFrame() != kTabEmpty)
            ShowPage(id - kFirstTab);
        return;
    }
    if (id >= kFirstLocation && id < kFirstLocation + static_cast<int>(_buttons.size())) {
        // Remembered even if no search starts, so the next Refresh prefers this location's page.
        _selected = id - kFirstLocation;
        const auto search = _buttons[static_cast<size_t>(_selected)]->GetFirstOpenSearch();
        // The index is -1 when the button has no open search; otherwise it counts from 0 and is
        // passed on as a number from 1.
        if (search.second < 0 || !script)
            return;
        CZVGameStateData* state = script->GetGameState();
        script->OpenSearch(search.first, search.second + 1, state && state->IsReplay());
    }
}
