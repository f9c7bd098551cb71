/*
 * Keeps the open and closed searches of one map location and the clue number beside its button.
 * CMapScreen adds the search sets while it builds the pages, then opens and closes searches by
 * location name and index. SetSearchOpen and SetSearchClosed are where the flags change after
 * that, and they keep the enabled state in step with them. The clue number is not stored:
 * RefreshCluesCount sums it from the search screens the script finds.
 */
#include "game/map/CMapLocationButton.h"

#include "core/Format.h"
#include "core/NumberConvert.h"
#include "game/flow/GameScriptLink.h"
#include "game/flow/SearchScreenLink.h"
#include "game/map/CMapConfigFile.h"
#include "game/map/CMapScreen.h"
#include "game/state/CZVGameStateData.h"
#include "sprites/CastMemberTextImage.h"

CMapLocationButton::CMapLocationButton(CMapScreen* screen, int page, int location, const std::u16string& image,
                                       const FrPoint& position)
    : CastMemberButton(screen->GetScreenCast(), image, kFirstId, position.x, position.y, kPriority),
      _screen(screen),
      _page(page)
{
    SetName(u"MapLocation");
    SetButtonListener(screen);
    // There is no search set yet, so a click would have nothing to open; the first successful
    // SetSearchOpen enables the button.
    SetEnabled(false);

    CMapConfigFile* config = screen->GetConfig();
    _clueCount = new CastMemberTextImage(screen->GetScreenCast(), u"", config ? config->GetMapFont() : nullptr,
                                         config ? config->GetFontColor() : Color(0, 0, 0, 255), position.x,
                                         position.y, kCountPriority, kCountWidth, 0);
    _clueCount->Justify(2, true);
    AddToGroup(_clueCount);
    FrPoint offset(0, 0);
    // The offset is relative to the button: a position of (300, 200) with an offset of (20, -10)
    // centres the number at (320, 190). Without an entry it is centred on the position itself.
    if (config)
        offset = config->ValueAsPoint(Fmt::Format(u"Page%d_Loc%d", page, location), u"RemainedCluesPos", offset);
    _clueCount->CenterAt(NumberConvert::SaturatingAdd(position.x, offset.x),
                         NumberConvert::SaturatingAdd(position.y, offset.y));
}

CMapLocationButton::~CMapLocationButton() = default;

void CMapLocationButton::Show()
{
    CastMemberButton::Show();
    if (_clueCount)
        _clueCount->Show();
}

void CMapLocationButton::Hide()
{
    CastMemberButton::Hide();
    if (_clueCount)
        _clueCount->Hide();
}

void CMapLocationButton::AddSearchSet(const std::u16string& location, int count, bool mark)
{
    SearchSet set;
    set.location = location;
    // A count of zero or less gives an empty row, for which every search index is out of range.
    set.open.assign(static_cast<size_t>(count > 0 ? count : 0), false);
    set.mark = mark;
    _sets.push_back(std::move(set));
}

int CMapLocationButton::FindSet(const std::u16string& location) const
{
    for (size_t i = 0; i < _sets.size(); ++i)
        if (_sets[i].location == location)
            return static_cast<int>(i);
    return -1;
}

std::u16string CMapLocationButton::GetSetLocation(int index) const
{
    if (index < 0 || index >= static_cast<int>(_sets.size()))
        return std::u16string();
    return _sets[static_cast<size_t>(index)].location;
}

int CMapLocationButton::GetSetSearchCount(int index) const
{
    if (index < 0 || index >= static_cast<int>(_sets.size()))
        return 0;
    return static_cast<int>(_sets[static_cast<size_t>(index)].open.size());
}

bool CMapLocationButton::IsSearchOpen(int set, int search) const
{
    // GetSetSearchCount returns 0 for a bad set index, so this one test covers both arguments and
    // the indexing below stays in range.
    if (search < 0 || search >= GetSetSearchCount(set))
        return false;
    return _sets[static_cast<size_t>(set)].open[static_cast<size_t>(search)];
}

bool CMapLocationButton::IsSearchClosed(const std::u16string& location, int search) const
{
    const int set = FindSet(location);
    // Not the plain opposite of IsSearchOpen: an unknown location or an index outside its row is
    // neither open nor closed.
    return set >= 0 && search >= 0 && search < GetSetSearchCount(set) && !IsSearchOpen(set, search);
}

bool CMapLocationButton::HasOpenSearches() const
{
    for (const SearchSet& set : _sets)
        for (bool open : set.open)
            if (open)
                return true;
    return false;
}

std::pair<std::u16string, int> CMapLocationButton::GetFirstOpenSearch() const
{
    // Sets are tried in the order they were added and each row from its lowest index, which fixes
    // the search a click on the button starts.
    for (const SearchSet& set : _sets)
        for (size_t k = 0; k < set.open.size(); ++k)
            if (set.open[k])
                return {set.location, static_cast<int>(k)};
    return {std::u16string(), -1};
}

bool CMapLocationButton::SetSearchOpen(const std::u16string& location, int search)
{
    const int set = FindSet(location);
    // Opening a search that is already open returns false too; CMapScreen::Refresh relies on this
    // to drop repeated entries from its list.
    if (set < 0 || search < 0 || search >= GetSetSearchCount(set) || IsSearchOpen(set, search))
        return false;
    _sets[static_cast<size_t>(set)].open[static_cast<size_t>(search)] = true;
    SetEnabled(true);
    RefreshCluesCount();
    return true;
}

bool CMapLocationButton::SetSearchClosed(const std::u16string& location, int search)
{
    const int set = FindSet(location);
    if (set < 0 || search < 0 || search >= GetSetSearchCount(set) || !IsSearchOpen(set, search))
        return false;
    _sets[static_cast<size_t>(set)].open[static_cast<size_t>(search)] = false;
    // A button that keeps other open searches keeps its count until the next refresh.
    if (!HasOpenSearches()) {
        SetEnabled(false);
        RefreshCluesCount();
    }
    return true;
}

void CMapLocationButton::OpenAllSearches()
{
    // Goes through SetSearchOpen rather than writing the flags, so the button is enabled and its
    // count refreshed as well.
    for (size_t s = 0; s < _sets.size(); ++s)
        for (size_t k = 0; k < _sets[s].open.size(); ++k)
            SetSearchOpen(_sets[s].location, static_cast<int>(k));
}

void CMapLocationButton::CloseAllSearches()
{
    for (size_t s = 0; s < _sets.size(); ++s)
        for (size_t k = 0; k < _sets[s].open.size(); ++k)
            SetSearchClosed(_sets[s].location, static_cast<int>(k));
}

void CMapLocationButton::RefreshCluesCount()
{
    GameScriptLink* script = _screen ? _screen->GetScript() : nullptr;
    CZVGameStateData* state = script ? script->GetGameState() : nullptr;
    const bool replay = state && state->IsReplay();
    long long sum = 0;
    if (script) {
        for (const SearchSet& set : _sets)
            for (size_t k = 0; k < set.open.size(); ++k) {
                if (!set.open[k])
                    continue;
                // Rows count from 0 and search screens from 1, so index 2 asks for search 3. An
                // open search whose screen is not found adds nothing to the sum.
                if (SearchScreenLink* search = script->FindSearchScreen(set.location, static_cast<int>(k) + 1, replay))
                    sum += search->CountRemainingClues();
            }
    }
    if (!_clueCount)
        return;
    // The sum is kept in a long long and clamped for display; at zero the text is blank instead of
    // showing a 0.
    if (sum > 0)
        _clueCount->SetTextNumber(NumberConvert::ClampToInt(sum), false);
    else
        _clueCount->SetText(u"", false);
}

void CMapLocationButton::RemoveCluesText()
{
    if (!_clueCount)
        return;
    // The count must leave the group before it is discarded. The pointer is then cleared, so a
    // later Show, Hide or RefreshCluesCount skips it.
    RemoveFromGroup(_clueCount);
    _screen->DiscardMember(_clueCount);
    _clueCount = nullptr;
}
