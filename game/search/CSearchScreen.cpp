/*
 * Runs one search of a location, from building its scene to the end dialog. SetSearch chooses the
 * location and number, LoadSearch builds props, items and clue lines from the location's files,
 * and entering the first state makes the timer, texts and other HUD objects. From then on DoState
 * drives the play, while cues, clicks and buttons request the state changes. Late events check
 * InPlay first, so a finished search is not reopened. Members leave through RemoveMember, and the
 * lists here hold bare pointers that must be dropped with them.
 */
#include "game/search/CSearchScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/ConfigFile.h"
#include "core/ConfigFileGame.h"
#include "core/FileLimits.h"
#include "core/Format.h"
#include "core/NumberConvert.h"
#include "core/TextConvert.h"
#include "game/flow/GameScriptLink.h"
#include "game/flow/GameSounds.h"
#include "game/flow/MapScreenLink.h"
#include "game/search/ConfigFileWithKeyOnlySections.h"
#include "game/search/CAnimationFactory.h"
#include "game/search/CMClueText.h"
#include "game/search/CPenalizer.h"
#include "game/search/CPropFactory.h"
#include "game/search/CSearchConfigFile.h"
#include "game/search/CSearchScreenAnimation.h"
#include "game/search/CSearchScreenItem.h"
#include "game/search/CSearchScreenProp.h"
#include "game/search/CSimpleItemFactory.h"
#include "game/state/CGameHints.h"
#include "game/state/CGameHintsAgent.h"
#include "game/state/CGameTime.h"
#include "game/state/CZVGameStateData.h"
#include "game/state/Map_GameStateData.h"
#include "game/widgets/CCommonDonationBox.h"
#include "game/widgets/CCommonGameTimer.h"
#include "graphics/ImageResources.h"
#include "shell/Framework.h"
#include "sprites/Cast.h"
#include "sprites/CastMemberText.h"
#include "sprites/CueNumbers.h"

namespace {

// The scripted search order of the developer switch.
constexpr int kScriptedSearches = 666;
// Donations taken from the box when a search is lost.
constexpr int kLossDonations = 50;
constexpr int kHintsTextWidth = 115;
constexpr int kHeadingWidth = 150;
constexpr int kClueLineWidth = 115;
constexpr int kDebugBlinks = 5;

// Accepts only ASCII letters, digits, '_' and '-', and no empty name. The location becomes a
// folder name in ResolvePath, so dots, slashes and spaces do not pass here.
bool PlainName(const std::u16string& name)
{
    if (name.empty())
        return false;
    return std::all_of(name.begin(), name.end(), [](char16_t c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' ||
               c == u'-';
    });
}

} // namespace

// Counts the living screens, because the take-away animation and the clue text animation file are
// shared by them and may go only with the last one.
int CSearchScreen::_instances = 0;

CSearchScreen::CSearchScreen(GameScriptLink* script)
    : CMZelmyScreen(script),
      _config(std::make_unique<CSearchConfigFile>()),
      _completeDialogConfig(std::make_unique<ConfigFile>(u"cfg/dsscomp.cfg")),
      _failDialogConfig(std::make_unique<ConfigFile>(u"cfg/dssfail.cfg"))
{
    ++_instances;
    SetName(u"CSearchScreen");
    AllowInput(true);
    AllowClicks(true);
}

CSearchScreen::~CSearchScreen()
{
    // The dialog was opened with this screen as its argument, so it is closed before anything it
    // could ask for disappears.
    CloseEndDialog();
    // The HUD and the clue lines live in the script's cast and point back here.
    if (_objectsCreated)
        DeleteScreenObjects();
    // LoadSearch makes clue lines without CreateScreenObjects, so they can exist even when the
    // objects were never created.
    ClearClueList();
    if (--_instances == 0) {
        CSearchScreenItem::ReleaseTakeAwayAnimation();
        CMClueText::ReleaseAnimationFile();
    }
}

// ---------------------------------------------------------------------------------------------
// The search and its files

bool CSearchScreen::LocationUsable(const std::u16string& location)
{
    // A plain name is accepted at once. Another name must be usable as a path component and also
    // belong to a location button of the map; without a map it is refused.
    if (PlainName(location))
        return true;
    if (!TextConvert::IsSafePathComponent(location))
        return false;
    MapScreenLink* map = GetScript() ? GetScript()->GetMapScreen() : nullptr;
    return map && map->FindLocationButton(location) >= 0;
}

void CSearchScreen::SetSearch(const std::u16string& location, int number, bool replay)
{
    _replay = replay;
    std::u16string name = location;
    int searchNumber = number;
    std::u16string forced;
    int forcedNumber = 1;
    // A forced search replaces both the location and the number asked for; the replay flag stays
    // as passed.
    if (GetScript() && GetScript()->GetForcedSearch(forced, forcedNumber)) {
        name = forced;
        searchNumber = forcedNumber;
    }
    if (!LocationUsable(name)) {
        DebugVar2(-1, u"Search location %s is no known location: the search is empty", name.substr(0, 200));
        // An empty location makes LoadSearch return before it opens any file.
        name.clear();
    }
    SetName(name);
    _location = name;
    _searchNumber = searchNumber;
}

void CSearchScreen::LoadLocationImages()
{
    if (!_location.empty())
        ImageResources::Load(_location);
}

std::u16string CSearchScreen::ResolvePath(const std::u16string& file, bool isConfiguration) const
{
    const std::u16string name = TextConvert::NormalizeSeparators(file);
    // The file "items.cfg" becomes kLocationFolder, the location, a slash and "items.cfg".
    if (isConfiguration)
        return kLocationFolder + _location + u"/" + name;
    std::u16string path = kImageFolder + _location + u"/" + name;
    const size_t png = path.find(u".png");
    if (png == std::u16string::npos)
        return path;
    path.replace(png + 1, 3, u"jp2");
    return u"j2k://" + path;
}

// Hands out the current number and moves on by the step, so the order in which members are built
// decides their priorities. ClearScene starts the numbering again.
int CSearchScreen::NextPriority()
{
    const int priority = _nextPriority;
    _nextPriority += _priorityStep;
    return priority;
}

void CSearchScreen::LoadSearch(bool replay)
{
    _replay = replay;
    if (_location.empty())
        return;
    auto layout = std::make_unique<ConfigFileWithKeyOnlySections>(ResolvePath(u"layout.cfg", true));
    auto searches = std::make_unique<ConfigFileWithKeyOnlySections>(ResolvePath(u"searches.cfg", true));
    auto items = std::make_unique<ConfigFileWithKeyOnlySections>(ResolvePath(u"items.cfg", true));
    auto names = std::make_unique<ConfigFileWithKeyOnlySections>(ResolvePath(u"names.cfg", true));

    const int count = FileLimits::Count(NumberConvert::TruncateToInt(layout->Value(u"elements", u"elements", 0.0)),
                                        layout->GetFileName(), u"[elements] elements");
    for (int i = 0; i < count; ++i)
        _elements.emplace_back(layout->Value(Fmt::Format(u"element_%d", i), u"id", std::u16string()).Text(), i);

    CSearchSelection selection(searches.get(), &_searchItemNames, &_elements);
    const std::u16string replaySection = Fmt::Format(u"search_%d_replay", _searchNumber);
    // A replay uses its own list when the file has one, and otherwise the required list of the
    // normal search.
    if (replay && selection.IsSection(replaySection))
        selection.AddItems(replaySection);
    else
        selection.AddItems(Fmt::Format(u"search_%d_required", _searchNumber));
    if (DeveloperSetting(u"tovo_hack") != kScriptedSearches)
        selection.RemoveExclusions(Fmt::Format(u"search_%d_exclusions", _searchNumber));

    // The loop walks a copy, so it stays valid even if building a member touches _elements.
    const CSearchSelection::ElementList elements = _elements;
    for (const auto& element : elements) {
        // A negative index means the layout has no such element: the id itself is then the section
        // in items.cfg, which serves as both data and items.
        if (element.second >= 0)
            BuildLayoutElement(element.second, layout.get(), items.get(), names.get());
        else
            BuildItem(element.first, items.get(), items.get(), names.get());
    }
    // Left until the whole scene is built, because a member may ask to lie above an element that
    // comes after it, whose priority is unknown until then.
    ApplyLayering();
}

void CSearchScreen::BuildLayoutElement(int index, ConfigFile* layout, ConfigFile* items, ConfigFile* names)
{
    const std::u16string section = Fmt::Format(u"element_%d", index);
    // Only the type "item" can become something to find; other types, and a missing one, become
    // background props.
    if (layout->Value(section, u"type", std::u16string()).Text() == u"item")
        BuildItem(section, layout, items, names);
    else
        CPropFactory(this, section, names, layout).Create();
}

void CSearchScreen::BuildItem(const std::u16string& section, ConfigFile* data, ConfigFile* items, ConfigFile* names)
{
    const std::u16string id = data->Value(section, u"id", std::u16string()).Text();
    if (id.empty())
        return;
    // An item of the layout that this search does not ask for is still shown, but only as a
    // background picture.
    const bool searched = std::find(_searchItemNames.begin(), _searchItemNames.end(), id) != _searchItemNames.end();
    if (!searched) {
        CPropFactory(this, section, names, data).Create();
        return;
    }
    // The behaviour is looked up under the item's id, not under the section being built, and a
    // value that merely contains "animation" is enough.
    if (items->Value(id, u"behavior", std::u16string()).Text().find(u"animation") != std::u16string::npos)
        CAnimationFactory(this, section, names, data, items).Create();
    else
        CSimpleItemFactory(this, section, names, data, items).Create();
}

void CSearchScreen::RegisterItem(CSearchScreenItem* item, ConfigFile* names)
{
    const std::u16string& id = item->GetElementId();
    std::u16string key;
    if (names) {
        // For item_007 in search 3 the key "item_007_3" is tried first, then "item_007", and at
        // last the id itself is the clue's name. So one search can give an item a name of its own.
        key = names->Value(u"names", Fmt::Format(u"%s_%d", id, _searchNumber), std::u16string()).Text();
        if (key.empty())
            key = names->Value(u"names", id, std::u16string()).Text();
    }
    if (key.empty())
        key = id;
    // Set before AddClueLine, which groups items by this key: two items with the same name share
    // one line.
    item->SetClueKey(key);
    _items.push_back(item);
    if (item->IsClue())
        AddClueLine(item);
    if (!item->GetPetId().empty())
        _petIds.push_back(item->GetPetId());
}

void CSearchScreen::AddProp(CSearchScreenProp* prop) { _props.push_back(prop); }
void CSearchScreen::AddAnimation(CSearchScreenAnimation* animation) { _animations.push_back(animation); }

// ---------------------------------------------------------------------------------------------
// Layering

void CSearchScreen::RequestAbove(CSearchCastMemberBase* member, const std::u16string& elementId)
{
    _above.emplace_back(member, elementId);
}

void CSearchScreen::RequestBelow(CSearchCastMemberBase* member, const std::u16string& elementId)
{
    _below.emplace_back(member, elementId);
}

void CSearchScreen::SetLayerPriority(const std::u16string& elementId, int priority)
{
    _layerPriorities[elementId] = priority;
}

int CSearchScreen::GetLayerPriority(const std::u16string& elementId) const
{
    // An unknown element gives 0, which ApplyLayering takes as "no such element". A real priority
    // of 0 would therefore be passed over as well.
    auto it = _layerPriorities.find(elementId);
    return it == _layerPriorities.end() ? 0 : it->second;
}

// Exactly four passes, the above requests before the below ones in each: a member placed
// relative to one that moved in a pass follows it in the next.
void CSearchScreen::ApplyLayering()
{
    // Say A wants to be above B and B above C, with B at 50 and C at 100. The first pass puts A at
    // 49 and then B at 99, the second moves A to 98, and the remaining passes change nothing.
    for (int pass = 0; pass < 4; ++pass) {
        for (int side = 0; side < 2; ++side) {
            const auto& requests = side == 0 ? _above : _below;
            for (const auto& request : requests) {
                const int p = GetLayerPriority(request.second);
                if (p == 0)
                    continue;
                // A smaller number lies further in front: above 100 is 99, below it is 101.
                const int target = side == 0 ? p - 1 : p + 1;
                CSearchCastMemberBase* member = request.first;
                if (member->GetPriority() != target) {
                    member->SetPriority(target, false);
                    // Recorded at once, so later requests that name this member are measured from
                    // its new place.
                    SetLayerPriority(member->GetElementId(), member->GetPriority());
                }
            }
        }
    }
    // Each request is used up here. The members are held as bare pointers, so keeping them would
    // risk using one that has since been removed.
    _above.clear();
    _below.clear();
}

// ---------------------------------------------------------------------------------------------
// Play

bool CSearchScreen::InPlay()
{
    // The pauses after a collection and during a hint still belong to play; loading, winning and
    // losing do not. Late events use this test before they change the state.
    const int state = GetState();
    return state == kStatePlay || state == kStateCollected || state == kStateHint;
}

// The click "confirmation": a clue item is taken only while its name is one of the lines the
// list shows (the first ClueLines); items further down wait until lines above them leave.
bool CSearchScreen::ConfirmClueClick(CSearchScreenItem* item)
{
    const int shown = _config->clueLines;
    for (int slot = 0; slot < static_cast<int>(_clueLines.size()) && slot < shown; ++slot) {
        if (_clueLines[static_cast<size_t>(slot)].first == item->GetClueKey())
            return true;
    }
    return false;
}

void CSearchScreen::EnterCollectionPause()
{
    // The state returns to play by itself after the configured delay, and until then wrong clicks
    // and the hint and map buttons are ignored.
    if (InPlay())
        ChangeState(kStateCollected);
}

int CSearchScreen::CountRemainingClues()
{
    // Counted from the item list each time, so the number cannot drift from the items that are
    // really left.
    return static_cast<int>(
        std::count_if(_items.begin(), _items.end(), [](CSearchScreenItem* i) { return i->IsClue(); }));
}

bool CSearchScreen::AllCluesCollected() { return CountRemainingClues() == 0; }

void CSearchScreen::OnItemCollected(CSearchScreenItem* item)
{
    auto it = std::find(_items.begin(), _items.end(), item);
    // An item already collected is no longer listed, so a second report of the same one does
    // nothing.
    if (it == _items.end())
        return;
    ++_itemsCollected;
    if (Cast* own = GetScreenCast()) {
        // Sent while the item still exists and is listed. If item_079 is the third collected, the
        // texts are "event:clue_3_removed" and "event:item_079_removed"; the number also rises for
        // items that are no clue.
        own->BroadcastToMembers(this, Fmt::Format(u"event:clue_%d_removed", _itemsCollected), BroadcastArgs{});
        own->BroadcastToMembers(this, Fmt::Format(u"event:%s_removed", item->GetElementId()), BroadcastArgs{});
    }
    if (item->IsClue())
        RemoveClue(item);
    if (!item->GetPetId().empty()) {
        _petsFound.push_back(item->GetPetId());
        if (GetScript())
            GetScript()->AddVehiclePet(item->GetPetId());
    }
    // Looked up again: the texts' handlers may have changed the list.
    _items.erase(std::remove(_items.begin(), _items.end(), item), _items.end());
    // The item has left the list and its clue before this, so nothing here still points at it when
    // the cast deletes it.
    RemoveMember(item);
    RefreshRemainingNumber();
    if (CountRemainingClues() == 0)
        EnableButton(kHintButton, false);
    // A search that is over (lost or won) stays over: late collections only clean up.
    if (InPlay())
        ChangeState(AllCluesCollected() ? kStateWon : kStatePlay);
}

// Marks one clue item at random with a ring of sparkles and enters the hint state. It returns
// false when there is nothing to point at, and the caller then does not spend a hint.
bool CSearchScreen::ShowHint()
{
    if (_items.empty())
        return false;
    // Only items the player can take now: a clue whose line waits below the shown ones cannot
    // be clicked, and a hint on it would be spent for nothing.
    std::vector<CSearchScreenItem*> candidates;
    for (CSearchScreenItem* item : _items) {
        if (item->IsClue() && !item->IsHinted() && ConfirmClueClick(item))
            candidates.push_back(item);
    }
    // Each clue that can be taken now has been hinted already, so the marks are cleared on the
    // whole list and the round starts again.
    if (candidates.empty()) {
        for (CSearchScreenItem* item : _items) {
            if (!item->IsClue())
                continue;
            item->SetHinted(false);
            if (ConfirmClueClick(item))
                candidates.push_back(item);
        }
        if (candidates.empty())
            return false;
    }
    // Items with the same name share a line, so there can be more candidates than lines. The
    // choice is limited to the first ones: with 9 candidates and 6 lines it falls on index 0 to 5.
    const int n = std::min(static_cast<int>(candidates.size()), std::max(1, _config->clueLines));
    CSearchScreenItem* chosen = candidates[static_cast<size_t>(Framework::RandInt(0, n - 1))];
    chosen->SetHinted(true);
    const int cx = chosen->GetX() + chosen->GetW() / 2;
    const int cy = chosen->GetY() + chosen->GetH() / 2;

    const int count = std::max(1, _config->sparklesCount);
    // With 8 sparkles the step is 180 / 8 = 22. Dividing by 90 doubles the angle, so the first
    // four fly towards about 0, 44, 88 and 132 degrees, and the other four to the points opposite
    // them.
    const int step = 180 / count;
    const int radius = _config->radius;
    const unsigned lifetime = static_cast<unsigned>(std::max(1, _config->lifetime));
    for (int i = 0; i < count; ++i) {
        auto* sparkle = new CastMemberImage(GetScreenCast(), kSparkleImage, cx, cy, kSparklePriority, false);
        sparkle->SetName(kSparkleName);
        sparkle->CenterAt(cx, cy, false);
        AddToGroup(sparkle);
        // Read after centring, so the target is measured from the sprite's own corner and the ring
        // lies evenly around the item.
        const int x = sparkle->GetX(), y = sparkle->GetY();
        int tx, ty;
        if (i < count / 2) {
            const float angle = static_cast<float>(i * step) / 90.0f * 3.14f;
            tx = static_cast<int>(x + radius * std::sin(angle));
            ty = static_cast<int>(y + radius * std::cos(angle));
        } else {
            const float angle = static_cast<float>((i - count / 2) * step) / 90.0f * 3.14f;
            tx = static_cast<int>(x - radius * std::sin(angle));
            ty = static_cast<int>(y - radius * std::cos(angle));
        }
        sparkle->MoveTo(tx, ty, lifetime);
        // Only the first one reports the end of the hint.
        sparkle->FadeHide(lifetime, i == 0 ? this : nullptr);
        _sparkles.push_back(sparkle);
    }
    ChangeState(kStateHint);
    // Stays off while the sparkles fly; the cue that ends the hint turns it on again if hints are
    // left.
    EnableButton(kHintButton, false);
    return true;
}

void CSearchScreen::RemoveSparkles()
{
    for (CastMember* sparkle : _sparkles)
        RemoveMember(sparkle);
    _sparkles.clear();
}

// ---------------------------------------------------------------------------------------------
// Props

void CSearchScreen::AddLoadingProp(CSearchScreenProp* prop)
{
    // Listed once at most, so a single PropLoaded is enough to clear the prop from the wait.
    if (std::find(_loadingProps.begin(), _loadingProps.end(), prop) == _loadingProps.end())
        _loadingProps.push_back(prop);
}

void CSearchScreen::PropLoaded(CSearchScreenProp* prop)
{
    auto it = std::find(_loadingProps.begin(), _loadingProps.end(), prop);
    if (it == _loadingProps.end())
        return;
    _loadingProps.erase(it);
    // Only the wait for the props moves on: a prop done earlier leaves that to state 16.
    if (_loadingProps.empty() && GetState() == kStateLoading)
        ChangeState(kStateStart, 100);
}

void CSearchScreen::LoadAllProps()
{
    // Activating the screen again while the props are loaded must not start them a second time;
    // UnloadAllProps lowers the flag.
    if (_propsLoaded)
        return;
    for (CSearchScreenProp* prop : _props)
        prop->StartLoad();
    _propsLoaded = true;
}

void CSearchScreen::UnloadAllProps()
{
    for (CSearchScreenProp* prop : _props)
        prop->Unload();
    _propsLoaded = false;
}

// ---------------------------------------------------------------------------------------------
// The clue list

std::u16string CSearchScreen::ClueDisplayName(const std::u16string& key) const
{
    auto it = _clueItems.find(key);
    // A single item shows the bare name; three items named "Key" show as "Key (x3)".
    if (it == _clueItems.end() || it->second.size() == 1)
        return key;
    return Fmt::Format(u"%s (x%d)", key, static_cast<int>(it->second.size()));
}

std::vector<CSearchScreen::ClueLine>::iterator CSearchScreen::FindClueLine(const std::u16string& key)
{
    return std::find_if(_clueLines.begin(), _clueLines.end(), [&key](const ClueLine& l) { return l.first == key; });
}

void CSearchScreen::AddClueLine(CSearchScreenItem* item)
{
    const std::u16string key = item->GetClueKey();
    // Asked before the next line, because indexing the map creates the entry and would make each
    // key look known.
    const bool known = _clueItems.count(key) != 0;
    _clueItems[key].push_back(item);
    if (!known) {
        const FrPoint& base = _config->clueBasePos;
        // The line lives in the script's cast, not in the screen's own. Its height follows from
        // the lines already there: with a base of 100 and a spacing of 20, the third line stands
        // at 140.
        auto* line = new CMClueText(this, GetScript() ? GetScript()->GetCast() : nullptr, ClueDisplayName(key),
                                    _config->SectionFont(u"ClueList"), _config->clueTextColor, base.x,
                                    base.y + _config->lineSpacing * static_cast<int>(_clueLines.size()), kHudPriority,
                                    kClueLineWidth, 0);
        line->Justify(2, true);
        // Only in clue debugging do the lines take clicks; otherwise they are plain text.
        if (GetScript() && GetScript()->IsClueDebugging()) {
            line->AllowClicks(true);
            line->SetButtonListener(this);
        }
        _clueLines.emplace_back(key, line);
    } else {
        auto it = FindClueLine(key);
        if (it != _clueLines.end())
            it->second->SetText(ClueDisplayName(key), false);
    }
    RefreshClueLines();
}

void CSearchScreen::RemoveClue(CSearchScreenItem* item)
{
    const std::u16string key = item->GetClueKey();
    auto entry = _clueItems.find(key);
    if (entry == _clueItems.end())
        return;
    auto& list = entry->second;
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
    auto lineIt = FindClueLine(key);
    // Other items still share the name, so the line stays, its number drops, say from "(x3)" to
    // "(x2)", and it blinks.
    if (!list.empty()) {
        if (lineIt != _clueLines.end()) {
            lineIt->second->SetText(ClueDisplayName(key), false);
            lineIt->second->Blink(2, 250);
        }
        return;
    }
    if (lineIt == _clueLines.end()) {
        RefreshClueLines();
        return;
    }
    // Kept as an index because erasing makes the iterator invalid; after the erase it names the
    // first line that has to move up.
    const size_t slot = static_cast<size_t>(lineIt - _clueLines.begin());
    CMClueText* removed = lineIt->second;
    removed->PlayRemoveAnimation(1);
    // The line is out of the list but must live until its animation ends; RemovedClueLineDone
    // deletes it then.
    _removedClueLines.push_back(removed);
    _clueLines.erase(lineIt);
    // The lines below follow one after another: with 1000 and 50 the first moves after 1050, the
    // next after 1100 and the third after 1150.
    int delay = _config->moveUpInitialDelay;
    for (size_t i = slot; i < _clueLines.size(); ++i) {
        delay += _config->moveUpDeltaDelay;
        _clueLines[i].second->MoveUpOneLine(delay);
    }
    RefreshClueLines();
}

void CSearchScreen::RemovedClueLineDone(CMClueText* line)
{
    auto it = std::find(_removedClueLines.begin(), _removedClueLines.end(), line);
    // A line that is not waiting here, or was already reported, is ignored, so it is not deleted
    // twice.
    if (it == _removedClueLines.end())
        return;
    _removedClueLines.erase(it);
    RemoveMember(line);
}

void CSearchScreen::RefreshClueLines()
{
    const bool active = IsScreenActive();
    int k = 0;
    for (const ClueLine& line : _clueLines) {
        ++k;
        // Lines beyond the configured number stay hidden but keep their place, and come into view
        // when lines above them leave. On an inactive screen the whole list is hidden.
        line.second->Show(active && k <= _config->clueLines);
    }
    // These texts are null until CreateScreenObjects has made them, yet lines are already added
    // while the search loads.
    for (CastMemberText* text : {_hintsText, _clickCluesText, _cluesRemainingText, _remainingNumber}) {
        if (text)
            text->Show(active);
    }
}

void CSearchScreen::ClearClueList()
{
    // Lines still playing their removal are in the second list only, so both have to be emptied.
    for (const ClueLine& line : _clueLines)
        RemoveMember(line.second);
    for (CMClueText* line : _removedClueLines)
        RemoveMember(line);
    _clueLines.clear();
    _removedClueLines.clear();
    _clueItems.clear();
}

// ---------------------------------------------------------------------------------------------
// Objects of the screen

CZVGameStateData* CSearchScreen::GameState() const { return GetScript() ? GetScript()->GetGameState() : nullptr; }

void CSearchScreen::EnableButton(int id, bool enabled)
{
    if (GetScript())
        GetScript()->EnableSearchUiButton(id, enabled);
}

int CSearchScreen::DeveloperSetting(const char16_t* key) const
{
    return GameScriptLink::GameSettingInt(GetScript() ? GetScript()->GetFramework() : nullptr, key);
}

void CSearchScreen::SetHintButton()
{
    // Without an agent or without hints left the button is off.
    EnableButton(kHintButton, _hintsAgent && _hintsAgent->GetHintsLeft() > 0);
}

void CSearchScreen::RefreshHintsText()
{
    if (!_hintsText)
        return;
    const int left = _hintsAgent ? _hintsAgent->GetHintsLeft() : 0;
    _hintsText->SetText(Fmt::Format(u"%d", left) + (left == 1 ? u"  Hint" : u"  Hints"));
}

void CSearchScreen::RefreshRemainingNumber()
{
    if (_remainingNumber)
        _remainingNumber->SetText(Fmt::Format(u"%d", CountRemainingClues()));
}

// Out of the group and the cast; the cast deletes it at the end of the frame.
void CSearchScreen::RemoveMember(CastMember* member)
{
    // Null is accepted, so callers can pass members that were never made.
    if (!member)
        return;
    // Out of the group first, so the group does not keep a pointer to a deleted member.
    RemoveFromGroup(member);
    member->DeleteOnRemovedFromCast(true);
    if (Cast* cast = member->GetCast())
        cast->SafeDelete(member);
    else if (Cast* own = GetScreenCast())
        own->SafeDelete(member); // queued somewhere: deleted there; in no cast at all: now
    else
        delete member;
}

void CSearchScreen::CreateScreenObjects()
{
    // Entering the first state again must not make a second set of objects.
    if (_objectsCreated)
        return;
    _objectsCreated = true;
    // A fresh reading of the file; the fonts the clue lines were made with stay alive.
    auto fresh = std::make_unique<CSearchConfigFile>();
    // Must come before the assignment, which destroys the old object and with it the fonts it
    // still holds.
    fresh->TakeFonts(*_config);
    _config = std::move(fresh);

    Cast* cast = GetScript() ? GetScript()->GetCast() : nullptr;
    const Color white(255, 255, 255, 255), black(0, 0, 0, 255);
    _hintsText = new CastMemberText(cast, u"", _config->SectionFont(u"HintTextFont"), white, white, black,
                                    kHintsTextWidth, _config->hintTextPos.x, _config->hintTextPos.y, kHudPriority);
    _hintsText->Justify(1);
    const Color header = _config->clueHeaderColor;
    Font* headerFont = _config->SectionFont(u"ClueHeader");
    auto heading = [&](const std::u16string& text, const FrPoint& pos) {
        auto* member = new CastMemberText(cast, text, headerFont, header, header, black, kHeadingWidth, pos.x, pos.y,
                                          kHudPriority);
        member->Justify(2);
        member->SetNoShadow(true);
        AddToGroup(member);
        return member;
    };
    AddToGroup(_hintsText);
    _clickCluesText = heading(_config->clickCluesText, _config->clickCluesPos);
    _cluesRemainingText = heading(_config->cluesRemainingText, _config->cluesRemainingPos);
    _remainingNumber = heading(Fmt::Format(u"%d", CountRemainingClues()), _config->cluesRemainingNumPos);
    RefreshClueLines();

    CZVGameStateData* state = GameState();
    _timeLeft = new CCommonGameTimer(this, state ? state->GetTime() : nullptr);
    AddToGroup(_timeLeft);
    _timeLeft->Start();
    // Armed when time is left; it runs only from state 17 on, while the search is shown.
    _timerArmed = _timeLeft->GetTimeLeft() > 0;
    // The timer is made and started here but does not count yet, so the wait for the props costs
    // the player no time.
    _timeLeft->SetCounting(false);
    _timeLeft->Hide();
    _penalizer = new CPenalizer(this);
    AddToGroup(_penalizer);
    _donationBox = new CCommonDonationBox(this, state ? state->GetDonations() : nullptr);
    AddToGroup(_donationBox);
    _donationBox->Hide();
    _hintsAgent = std::make_unique<CGameHintsAgent>(this, state ? state->GetHints() : nullptr);

    // On an inactive screen the button is left alone; OnScreenActiveChanged sets it when the
    // screen comes up.
    if (IsScreenActive())
        SetHintButton();
    RefreshHintsText();
}

void CSearchScreen::ClearScene()
{
    // The members are removed before the lists are cleared, as the lists are what leads to them
    // here, and the location's images are purged only afterwards.
    for (CSearchScreenItem* item : _items)
        RemoveMember(item);
    for (CSearchScreenProp* prop : _props)
        RemoveMember(prop);
    for (CSearchScreenAnimation* animation : _animations)
        RemoveMember(animation);
    _items.clear();
    _props.clear();
    _animations.clear();
    if (!_location.empty())
        ImageResources::Purge(_location);
    _searchItemNames.clear();
    _elements.clear();
    _loadingProps.clear();
    _layerPriorities.clear();
    _above.clear();
    _below.clear();
    _petIds.clear();
    _petsFound.clear();
    _itemsCollected = 0;
    // The next search numbers its members from the same start.
    _nextPriority = kFirstPriority;
    ClearClueList();
}

void CSearchScreen::DeleteScreenObjects()
{
    // Comes before the test below, because clue lines may exist without the other objects.
    ClearClueList();
    if (!_objectsCreated)
        return;
    CMZelmyScreen::DeleteScreenObjects();
    if (_timeLeft) {
        // The widget drops its own objects before it is removed itself.
        _timeLeft->DeleteObjects();
        RemoveMember(_timeLeft);
        _timeLeft = nullptr;
    }
    if (_donationBox) {
        _donationBox->DeleteObjects();
        RemoveMember(_donationBox);
        _donationBox = nullptr;
    }
    _hintsAgent.reset();
    RemoveMember(_penalizer);
    _penalizer = nullptr;
    ClearScene();
    // Walks the addresses of the pointers so that each is also set to null; RefreshClueLines and
    // the other refresh methods test for that.
    for (CastMemberText** text : {&_remainingNumber, &_cluesRemainingText, &_clickCluesText, &_hintsText}) {
        RemoveMember(*text);
        *text = nullptr;
    }
    RemoveSparkles();
    // ClearScene has already emptied the list of props, so this only lowers _propsLoaded and lets
    // the next activation load again.
    UnloadAllProps();
    _objectsCreated = false;
}

void CSearchScreen::OnScreenActiveChanged(bool active)
{
    RefreshClueLines();
    if (_timeLeft) {
        _timeLeft->Show(active);
        // A screen that comes up before play has begun does not start the clock; the start state
        // does that. One that returns in the middle of play counts on.
        _timeLeft->SetCounting(active && _timerArmed && InPlay());
    }
    if (_donationBox)
        _donationBox->Show(active);
    if (_penalizer)
        _penalizer->SetEnabled(active);
    GameScriptLink* script = GetScript();
    if (active) {
        EnableButton(kMapButton, true);
        EnableButton(kShelterButton, false);
        SetHintButton();
        RefreshHintsText();
        if (script) {
            // While the screen is active it receives these two buttons itself; on leaving, the
            // script's own listener gets them back.
            script->SetSearchUiButtonListener(kHintButton, this);
            script->SetSearchUiButtonListener(kMapButton, this);
        }
        LoadAllProps();
    } else {
        if (script) {
            script->SetSearchUiButtonListener(kHintButton, script->GetButtonListener());
            script->SetSearchUiButtonListener(kMapButton, script->GetButtonListener());
        }
        UnloadAllProps();
    }
    CMZelmyScreen::OnScreenActiveChanged(active);
}

// ---------------------------------------------------------------------------------------------
// The states

void CSearchScreen::DoState(int state)
{
    // The usual path is enter, loading, start and play. Collections and hints return to play after
    // a delay, and winning or losing leaves it.
    CMZelmyScreen::DoState(state);
    GameScriptLink* script = GetScript();
    CZVGameStateData* game = GameState();
    const int resume = _config->delayBeforeCollectionCanResume;
    switch (state) {
    case kStateEnter:
        // The count of wrong clicks starts afresh with each entry.
        _wrongClickCountdown = kWrongClickCountdown;
        CreateScreenObjects();
        GroupShow(true);
        if (_timeLeft)
            _timeLeft->Show();
        if (_donationBox)
            _donationBox->Show();
        if (script && script->HasMusicConfig())
            script->PlayScreenMusic(Fmt::Format(u"%s:%d", _location, _searchNumber));
        if (DeveloperSetting(u"tovo_hack") != 0 || DeveloperSetting(u"show_name_and_set") != 0) {
            if (Framework* framework = script ? script->GetFramework() : nullptr)
                framework->SetTitle(Fmt::Format(u"%s set %d", _location, _searchNumber), u"");
        }
        ChangeState(kStateLoading);
        break;
    case kStateLoading:
        // A scene without props has nothing to wait for.
        if (_loadingProps.empty())
            ChangeState(kStateStart, 100);
        break;
    case kStateStart:
        // Counting begins only now, when no prop is still being waited for, and only if there was
        // time left at creation.
        if (_timeLeft && _timerArmed)
            _timeLeft->SetCounting(true);
        if (_penalizer) {
            // Called explicitly because SetEnabled returns at once when the penalizer is already
            // enabled and would then keep the old count.
            _penalizer->Reset();
            _penalizer->SetEnabled(true);
        }
        if (script)
            script->ShowLoadingSplash(false);
        ChangeState(kStatePlay, DeveloperSetting(u"tovo_hack") == kScriptedSearches ? 500 : 1);
        break;
    case kStatePlay:
        if (DeveloperSetting(u"tovo_hack") == kScriptedSearches && script) {
            script->CollectSearchDiagnostics(this);
            script->PlayNextScriptedSearch();
        }
        break;
    case kStateCollected:
        ChangeState(kStatePlay, resume);
        break;
    case kStateHint:
        GameSounds::Play(u"AU_HINT");
        // Play resumes after this delay or when the sparkles have faded, whichever comes first.
        ChangeState(kStatePlay, resume);
        break;
    case kStateLost:
        StateLost();
        break;
    case kStateWon:
        StateWon();
        break;
    case kStateReplay:
        if (game)
            game->ReplayLevel();
        break;
    case kStateNextStep:
        // A short stop before the storyline advances in the next state.
        ChangeState(kStateAdvance, 500);
        break;
    case kStateAdvance:
        GameSounds::Play(u"AU_GOTO");
        if (game)
            game->AdvanceStoryline();
        break;
    case kStateMap:
        GameSounds::Play(u"AU_GOTO");
        if (script)
            script->ShowMapScreen(true);
        break;
    case kStateMenu:
        GameSounds::Play(u"AU_GOTO");
        if (script)
            script->ChangeScriptState(106, 500);
        break;
    default:
        break;
    }
}

void CSearchScreen::StateLost()
{
    EnableButton(kHintButton, false);
    if (GetScript())
        GetScript()->StopScreenMusic();
    GameSounds::Play(u"AU_LOSE");
    if (_penalizer) {
        // Nothing more can be punished once the search is over, so the count is cleared and the
        // clicks are no longer watched.
        _penalizer->Reset();
        _penalizer->SetEnabled(false);
    }
    if (CZVGameStateData* game = GameState())
        game->GetTime()->SetTime(0);
    if (_timeLeft)
        _timeLeft->Stop();
    if (_donationBox) {
        // The loss is taken from the box first and then committed, so the commit already includes
        // it.
        _donationBox->SubtractDonations(kLossDonations);
        _donationBox->CommitDonations();
    }
    if (_hintsAgent)
        _hintsAgent->CommitHints();
    OpenEndDialog(2, _failDialogConfig.get());
}

void CSearchScreen::StateWon()
{
    GameScriptLink* script = GetScript();
    CZVGameStateData* game = GameState();
    EnableButton(kHintButton, false);
    if (script)
        script->StopScreenMusic();
    if (_hintsText)
        _hintsText->Hide();
    if (_penalizer) {
        _penalizer->Reset();
        _penalizer->SetEnabled(false);
    }
    if (game) {
        if (Map_GameStateData* map = game->GetMapState()) {
            auto& list = map->locations;
            // Takes this search off the map's list; another search of the same location has a
            // different number and stays.
            list.erase(std::remove_if(list.begin(), list.end(),
                                      [this](const Map_GameStateData::Location& l) {
                                          return l.location == _location && l.searchNumber == _searchNumber;
                                      }),
                       list.end());
        }
        // Pets found on the way enter the game state here, on a win; StateLost does not add them.
        for (const std::u16string& pet : _petsFound)
            game->AddFoundPet(pet);
    }
    _petsFound.clear();
    if (script)
        script->UpdateVehicleSlots();
    const int used = _timeLeft ? _timeLeft->GetUsed() : 0;
    // Read before this screen's time moves from its timer to the counter: until the timer stops
    // it still counts that time, and the counter would then take it twice.
    const int64_t left = game ? game->GetTime()->GetTimeLeft() : 0;
    if (game)
        game->GetTime()->Subtract(used);
    if (game && game->IsLevelComplete()) {
        if (_timeLeft)
            _timeLeft->StartChangeAnimation();
        GameSounds::Play(u"AU_WIN");
        // Whole seconds only: 90500 left at 2 donations a second gives 90 * 2 = 180. The product
        // is computed in 64 bits and clamped before it becomes an int.
        if (_donationBox)
            _donationBox->AddDonations(NumberConvert::ClampToInt(left / 1000 * _config->donationsPerSecond));
        game->GetTime()->SetTime(0);
    } else {
        GameSounds::Play(u"AU_WIN");
    }
    if (_timeLeft)
        _timeLeft->Stop();
    if (_donationBox)
        _donationBox->CommitDonations();
    if (_hintsAgent)
        _hintsAgent->CommitHints();
    // Saved last, after the time, the donations and the hints have been settled, so the saved game
    // holds their final values.
    if (game)
        game->Save();
    // If the player has already moved to another screen, the win is booked but no dialog opens
    // there.
    if (script && script->GetCurrentScreenType() == GameScriptLink::kSearchScreen)
        OpenEndDialog(1, _completeDialogConfig.get());
}

void CSearchScreen::OpenEndDialog(int type, ConfigFile* config)
{
    // _endDialog holds a single dialog, so an earlier one is closed before its pointer is
    // overwritten.
    CloseEndDialog();
    if (GetScript())
        _endDialog = GetScript()->OpenEndMatchDialog(this, type, config);
}

void CSearchScreen::CloseEndDialog()
{
    if (_endDialog && GetScript())
        GetScript()->CloseEndMatchDialog(_endDialog);
    _endDialog = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Cues, clicks and buttons

void CSearchScreen::Cue(CastMember* member, int type, int value)
{
    if (type == CUE_TIME && member && member == _timeLeft) {
        // In the scripted order of searches running out of time does not count as a loss.
        if (DeveloperSetting(u"tovo_hack") != kScriptedSearches)
            ChangeState(kStateLost);
        return;
    }
    if (type == CUE_FADE_ENDED && member && member->GetName() == kSparkleName) {
        // The first sparkle reports for the whole ring, so all of them go at once.
        RemoveSparkles();
        // A search that is over stays over: the end of a late hint only cleans up.
        if (InPlay()) {
            SetHintButton();
            ChangeState(kStatePlay);
        }
        return;
    }
    if (type == CUE_ANIMATION_DONE && member) {
        // The end of an item's take-away animation (decorations' ends are ignored).
        auto it = std::find(_items.begin(), _items.end(), member);
        // Only members found among the items count as collected, and the cue of anything else ends
        // here.
        if (it != _items.end())
            OnItemCollected(*it);
        return;
    }
    CMZelmyScreen::Cue(member, type, value);
}

bool CSearchScreen::Clicked(Receiver* receiver, int button)
{
    CMZelmyScreen::Clicked(receiver, button);
    // A click is wrong only in the play state, when nothing received it and the press was to the
    // right of the limit.
    if (GetState() != kStatePlay || !_penalizer || receiver || _pressX <= kWrongClickMinX)
        return false;
    _penalizer->WrongClick();
    // A second count, independent of the penalizer: it ignores how quickly the clicks follow each
    // other, and each time it runs out a fixed deduction is taken and it starts again.
    if (--_wrongClickCountdown <= 0) {
        if (_timeLeft)
            _timeLeft->DeductTime(kWrongClickDeduction);
        _wrongClickCountdown = kWrongClickCountdown;
    }
    return false;
}

void CSearchScreen::OnMouseUp(int x, int y, int button)
{
    CastMember::OnMouseUp(x, y, button);
    if (!GetScript() || !GetScript()->IsClueDebugging())
        return;
    for (const ClueLine& line : _clueLines) {
        CMClueText* text = line.second;
        // Lines waiting below the shown ones are hidden and cannot be hit.
        if (!text->IsVisible() || !text->Contains(x, y))
            continue;
        auto entry = _clueItems.find(line.first);
        if (button == 3) {
            // Button 3 clicks the first item of the line as if the player had done it; the other
            // buttons make the line and its items blink.
            if (entry != _clueItems.end() && !entry->second.empty())
                entry->second.front()->Clicked(nullptr, 1);
            return;
        }
        text->Blink(kDebugBlinks);
        if (entry != _clueItems.end()) {
            for (CSearchScreenItem* item : entry->second)
                item->Blink(kDebugBlinks);
        }
        return;
    }
}

void CSearchScreen::ButtonClicked(int id, int button)
{
    if (GetState() != kStatePlay)
        return;
    if (id == kHintButton) {
        // The order matters: the hint is spent only after ShowHint has really shown one.
        if (_hintsAgent && _hintsAgent->GetHintsLeft() > 0 && ShowHint())
            _hintsAgent->UseHint();
        if (!_hintsAgent || _hintsAgent->GetHintsLeft() <= 0)
            EnableButton(kHintButton, false);
        RefreshHintsText();
    } else if (id == kMapButton) {
        // The screen took this button over while active, so it passes the click on to the script's
        // listener, but only during play.
        if (ButtonListener* scripts = GetScript() ? GetScript()->GetButtonListener() : nullptr)
            scripts->ButtonClicked(id, button);
    }
}
