/*
 * Holds the progress of one game and moves it between memory, the saved-game file and the
 * storyline file. The story is a small state machine: StoryStep runs the step named by _level and
 * _levelState, sets the next state and opens the step's screen if there is one, while
 * AdvanceStoryline repeats it until a screen waits for the player. StartLevel fills the counters,
 * open searches and journal for a level. The script link may be null, so its uses are guarded, and
 * the six state parts exist only after CreateParts, which Load calls right after Clear.
 */
#include "game/state/CZVGameStateData.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <unordered_set>

#include "core/ConfigFile.h"
#include "core/FileLimits.h"
#include "core/File.h"
#include "core/Format.h"
#include "core/NumberConvert.h"
#include "core/StringUtils.h"
#include "core/TextConvert.h"
#include "game/flow/GameScriptLink.h"
#include "game/flow/MapScreenLink.h"
#include "game/flow/SearchScreenLink.h"
#include "game/state/CGameDonations.h"
#include "game/state/CGameHints.h"
#include "game/state/CGameTime.h"
#include "game/state/Cutscene_GameStateData.h"
#include "game/state/Journal_GameStateData.h"
#include "game/state/MTF_GameStateData.h"
#include "game/state/Map_GameStateData.h"
#include "game/state/Search_GameStateData.h"
#include "game/state/UTF_GameStateData.h"

namespace {

using NumberConvert::LeadingInt;

// The entries i of a saved list ("<prefix>%d" for i from 0 to Count - 1) that the section
// holds, in order. A missing entry reads as empty text, which every list drops, so only the
// keys present are read: a huge Count in a damaged file costs nothing.
std::vector<int> SavedEntries(ConfigFile& file, const std::u16string& section, const std::u16string& prefix)
{
    const int count = NumberConvert::TruncateToInt(file.Value(section, u"Count", 0.0));
    std::vector<int> entries;
    for (const std::u16string& key : file.GetKeysInSection(section)) {
        // Ten characters after the prefix are enough for any int index; longer names are dropped
        // before the conversion.
        if (key.size() <= prefix.size() || key.size() > prefix.size() + 10 || key.compare(0, prefix.size(), prefix) != 0)
            continue;
        const std::u16string digits = key.substr(prefix.size());
        // Pet12 is taken, but Pet07 and Pet1a are not: the caller builds the key again from the
        // number, and 7 would look up Pet7.
        if (digits.find_first_not_of(u"0123456789") != std::u16string::npos || (digits.size() > 1 && digits[0] == u'0'))
            continue; // not a name that "%d" makes
        const long long i = LeadingInt(digits);
        if (i < count)
            entries.push_back(static_cast<int>(i));
    }
    // Pet10 may stand before Pet2 among the keys; sorting by number restores the order of the
    // saved list.
    std::sort(entries.begin(), entries.end());
    return entries;
}

// The saved game (or its scrambled companion) is on disk, here or in the per-user folder.
bool SaveFileExists(const std::u16string& name)
{
    // Both places are tried, each also with an added "e"; a path that gives an error counts as
    // absent.
    const std::string plain = File::PathFromName(name);
    for (const std::string& path : {plain, File::ResolvePath(name, "rb")}) {
        std::error_code ec;
        if (std::filesystem::exists(path, ec) || std::filesystem::exists(path + "e", ec))
            return true;
    }
    return false;
}

} // namespace

// Makes the counters and the storyline file, but not the state parts: those stay null until
// CreateParts or Load.
CZVGameStateData::CZVGameStateData(GameScriptLink* script, const std::u16string& saveName)
    : _donations(std::make_unique<CGameDonations>()),
      _time(std::make_unique<CGameTime>()),
      _hints(std::make_unique<CGameHints>()),
      _script(script),
      _saveName(saveName),
      _storyline(std::make_unique<ConfigFile>(u"cfg/storyline.cfg"))
{
    SetName(u"CZVGameStateData");
}

// The members go in reverse order: the storyline, then the hints, time and donations.
CZVGameStateData::~CZVGameStateData() { Clear(); }

// Destroys the six parts and leaves them null, which is why methods such as Save and StartLevel
// test them first. The save name, the replay flag and _loadFailed stay as they are.
void CZVGameStateData::Clear()
{
    _level = 0;
    _levelState = 0;
    _foundPets.clear();
    _donations->Reset();
    _time->Reset();
    _hints->Reset();
    _searchState.reset();
    _mapState.reset();
    _journalState.reset();
    _cutsceneState.reset();
    _unshredState.reset();
    _matchState.reset();
}

// Puts empty parts in place of the old ones and the story at level 0, state 0. The counters and
// found pets are not touched, so a full restart needs Clear first.
void CZVGameStateData::CreateParts()
{
    _replay = false;
    _level = 0;
    _levelState = 0;
    _searchState = std::make_unique<Search_GameStateData>();
    _mapState = std::make_unique<Map_GameStateData>();
    _journalState = std::make_unique<Journal_GameStateData>();
    _cutsceneState = std::make_unique<Cutscene_GameStateData>();
    _unshredState = std::make_unique<UTF_GameStateData>();
    _matchState = std::make_unique<MTF_GameStateData>();
}

// Checked before the ConfigFile is made, both in Load and in SaveToFile; only the first 200
// characters go to the log.
bool CZVGameStateData::NameFits(const std::u16string& name)
{
    if (name.size() <= File::kMaxNameLength)
        return true;
    DebugVar2(-1, u"Saved-game path of %d characters is too long (at most %d): %s",
              static_cast<int>(name.size()), static_cast<int>(File::kMaxNameLength), name.substr(0, 200));
    return false;
}

// ---------------------------------------------------------------------------------------------
// The saved-game file

void CZVGameStateData::Load(const std::u16string& name)
{
    _replay = false;
    _saveName = name;
    // Cleared at each load and set again where saving could harm what is on disk; while it is set,
    // SaveToFile refuses.
    _loadFailed = false;
    Clear();
    CreateParts();
    if (!NameFits(name)) {
        _levelState = 1;
        _loadFailed = true;
        return;
    }
    ConfigFile file(name);
    // Every save writes [Main]: a file that opens but holds none (bytes gone bad) is no saved
    // game either, and a new game saved over it would take the player's last copy.
    const bool unreadable = file.NumErrors() > 0 || file.GetKeysInSection(u"Main").empty();
    // A name with no file behind it is a normal new game: it goes on below, where the defaults
    // give level 0 and state 1, the pair that plays the introduction.
    if (unreadable && SaveFileExists(name)) {
        _levelState = 1;
        // A new game in its place must not be saved over the player's progress: it is moved
        // aside first, and where that fails nothing is saved.
        if (SetAside(name)) {
            TellPlayer(u"saveunreadable");
        } else {
            DebugVar2(-1, u"Saved game %s is there but could not be read nor moved aside: nothing is saved", name);
            _loadFailed = true;
            TellPlayer(u"saveunreadable_kept");
        }
        return;
    }

    _hints->SetValue(NumberConvert::TruncateToInt(file.Value(u"Main", u"Hints", 0.0)));
    // The file holds seconds, the counter milliseconds.
    _time->SetTime(NumberConvert::TruncateToInt(static_cast<double>(file.Value(u"Main", u"Time", 0.0)) * 1000.0));
    _donations->SetValue(NumberConvert::TruncateToInt(file.Value(u"Main", u"Donations", 0.0)));
    _level = NumberConvert::TruncateToInt(file.Value(u"Main", u"Level", 0.0));
    _levelState = NumberConvert::TruncateToInt(file.Value(u"Main", u"LevelState", 1.0));

    // One look-up per entry in a set: a list searched per entry made a long list quadratic.
    std::unordered_set<std::u16string> found;
    // The set only rejects repeats; the vector keeps the order in which the pets were found.
    for (int i : SavedEntries(file, u"FoundPets", u"Pet")) {
        std::u16string id = file.Value(u"FoundPets", Fmt::Format(u"Pet%d", i), u"").Text();
        if (!id.empty() && found.insert(id).second)
            _foundPets.push_back(std::move(id));
    }

    if (_script) {
        _script->UpdateVehicleSlots();
        _script->ReleaseSearchScreens();
    }
    MapScreenLink* map = _script ? _script->GetMapScreen() : nullptr;
    if (map)
        map->CloseAllLocations();

    for (int i : SavedEntries(file, u"SearchLocations", u"Loc")) {
        const std::u16string entry = file.Value(u"SearchLocations", Fmt::Format(u"Loc%d", i), u"").Text();
        std::vector<std::u16string> parts;
        if (StringUtils::SplitString(entry, u",", parts, false) != 2)
            continue;
        const std::u16string& location = parts[0];
        // The name is joined into the paths of the search's files: only a location that the
        // map knows (and that is a plain name) is taken from a file.
        if (!TextConvert::IsSafePathComponent(location) || (map && map->FindLocationButton(location) < 0)) {
            DebugVar2(0, u"Saved search location %s is unknown, skipped", location);
            continue;
        }
        const int number = LeadingInt(parts[1]);
        // CountRemainingClues later looks this screen up by the same location, number and replay
        // flag; a record whose screen is not found adds nothing there.
        if (_script)
            _script->GetSearchScreen(location, number, _replay);
        _mapState->locations.push_back({location, number});
    }
    // Searching a level with no search left makes it complete: a damaged file would otherwise
    // pass the level without a word.
    if (_level > 0 && _levelState == 1 && _mapState->locations.empty())
        DebugVar2(0, u"WARNING: saved game %s searches level %d but lists no search location: the level counts as complete",
                  name, _level);

    ConfigFile journal(u"cfg/journal.cfg"); // read once for all the records
    for (int i : SavedEntries(file, u"Journal", u"Record"))
        _journalState->AddRecord(file.Value(u"Journal", Fmt::Format(u"Record%d", i), u"").Text(), journal);
    // The file object goes without writing: nothing was changed in it.
}

bool CZVGameStateData::Save() { return SaveToFile(_saveName); }

// False when map debugging switches saving off, when a failed load forbids it, when the name is
// too long or when the write fails.
bool CZVGameStateData::SaveToFile(const std::u16string& name)
{
    if (_script && _script->IsMapDebugging())
        return false;
    if (_loadFailed) {
        DebugVar2(-1, u"Not saved to %s: the state was not read from its saved game", name);
        return false;
    }
    if (!NameFits(name))
        return false;
    ConfigFile file(name);
    // The lists are emptied first: going from five entries to three would otherwise leave two old
    // keys behind the new ones.
    for (const char16_t* section : {u"Main", u"MissingPets", u"FoundPets", u"SearchLocations", u"Journal"})
        file.DeleteSection(section);

    file.Write(u"Main", u"Donations", _donations->GetValue());
    // Whole seconds are kept: 90500 ms is written as 90 and comes back as 90000.
    file.Write(u"Main", u"Time", _time->GetValue() / 1000);
    file.Write(u"Main", u"Hints", _hints->GetValue());
    file.Write(u"Main", u"Level", _level);
    // A game saved during the introduction plays it again when it is loaded.
    file.Write(u"Main", u"LevelState", _level == 0 ? 1 : _levelState);

    if (_level != 0) {
        file.Write(u"FoundPets", u"Count", GetFoundPetCount());
        for (int i = 0; i < GetFoundPetCount(); ++i)
            file.Write(u"FoundPets", Fmt::Format(u"Pet%d", i), _foundPets[static_cast<size_t>(i)]);
    } else {
        file.Write(u"FoundPets", u"Count", 0);
    }

    const std::vector<Map_GameStateData::Location> empty;
    const auto& locations = _mapState ? _mapState->locations : empty;
    file.Write(u"SearchLocations", u"Count", static_cast<int>(locations.size()));
    // Load splits this text at the comma again, as in "forest,2" for search 2 of forest.
    for (size_t i = 0; i < locations.size(); ++i)
        file.Write(u"SearchLocations", Fmt::Format(u"Loc%d", static_cast<int>(i)),
                   Fmt::Format(u"%s,%d", locations[i].location, locations[i].searchNumber));

    const int records = _journalState ? static_cast<int>(_journalState->records.size()) : 0;
    file.Write(u"Journal", u"Count", records);
    for (int i = 0; i < records; ++i)
        file.Write(u"Journal", Fmt::Format(u"Record%d", i), _journalState->records[static_cast<size_t>(i)].id);
    // Flushed here rather than left to the end of the file object, because here the failure can
    // still be reported and answered.
    if (!file.Flush()) {
        const int error = file.LastFlushError();
        DebugVar2(-1, u"The game could not be saved to %s: %S", name, std::string(std::strerror(error)));
        // Saving repeats as the story goes on, so the player is told once; a successful save arms
        // the message again.
        if (!_saveFailureTold) {
            _saveFailureTold = true;
            if (error == ENOSPC || error == EDQUOT)
                TellPlayer(u"savefailed_full");
            else if (error == EACCES || error == EPERM || error == EROFS)
                TellPlayer(u"savefailed_readonly");
            else
                TellPlayer(u"savefailed");
        }
        // Nothing is left to write behind the failed save when the file object goes.
        file.AllowFlushes(false);
        return false;
    }
    _saveFailureTold = false;
    return true;
}

// Renaming onto an existing file could replace it, so the first free name is searched:
// .unreadable, then .unreadable2, .unreadable3. A dangling link does not count as existing, hence
// the separate symlink test.
std::string CZVGameStateData::AsideName(const std::string& path)
{
    std::string aside = path + ".unreadable";
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(aside, ec) || std::filesystem::is_symlink(aside, ec); ++n)
        aside = path + ".unreadable" + std::to_string(n);
    return aside;
}

// Up to four files are tried: the plain and the resolved path, each with and without the added
// "e", equal paths being taken once. One failed rename does not stop the loop but makes the result
// false, and Load then forbids saving.
bool CZVGameStateData::SetAside(const std::u16string& name)
{
    bool allMoved = true;
    const std::string plain = File::PathFromName(name);
    std::vector<std::string> paths;
    for (const std::string& path : {plain, File::ResolvePath(name, "rb")})
        for (const std::string& candidate : {path, path + "e"})
            if (std::find(paths.begin(), paths.end(), candidate) == paths.end())
                paths.push_back(candidate);
    for (const std::string& path : paths) {
        std::error_code ec;
        if (!std::filesystem::exists(path, ec))
            continue;
        const std::string aside = AsideName(path);
        std::filesystem::rename(path, aside, ec);
        if (ec) {
            DebugVar2(-1, u"Unreadable saved game %S could not be moved aside: %S", path, ec.message());
            allMoved = false;
        } else {
            DebugVar2(-1, u"Saved game %S could not be read: kept as %S, a new game starts", path, aside);
        }
    }
    return allMoved;
}

void CZVGameStateData::TellPlayer(const std::u16string& section)
{
    if (_script)
        _script->ShowMessage(section);
}

// ---------------------------------------------------------------------------------------------
// Found pets

void CZVGameStateData::AddFoundPet(const std::u16string& id)
{
    // Empty ids and ids already present are ignored, so the single erase in RemoveFoundPet is
    // enough.
    if (!id.empty() && FindFoundPet(id) < 0)
        _foundPets.push_back(id);
}

void CZVGameStateData::RemoveFoundPet(const std::u16string& id)
{
    auto it = std::find(_foundPets.begin(), _foundPets.end(), id);
    if (it != _foundPets.end())
        _foundPets.erase(it);
}

int CZVGameStateData::FindFoundPet(const std::u16string& id) const
{
    auto it = std::find(_foundPets.begin(), _foundPets.end(), id);
    return it == _foundPets.end() ? -1 : static_cast<int>(it - _foundPets.begin());
}

std::u16string CZVGameStateData::GetFoundPet(int index) const
{
    if (index < 0 || index >= GetFoundPetCount())
        return std::u16string();
    return _foundPets[static_cast<size_t>(index)];
}

// Summed over the recorded searches in long long and clamped at the end. Without the map part or
// the script the result is 0, which IsLevelComplete reads as complete.
int CZVGameStateData::CountRemainingClues()
{
    if (!_mapState || !_script)
        return 0;
    long long sum = 0;
    for (const auto& record : _mapState->locations) {
        if (SearchScreenLink* screen = _script->FindSearchScreen(record.location, record.searchNumber, _replay))
            sum += screen->CountRemainingClues();
    }
    return NumberConvert::ClampToInt(sum);
}

bool CZVGameStateData::IsLevelComplete()
{
    // While the map is debugged no level completes, so state 1 keeps showing the map.
    if (_script && _script->IsMapDebugging())
        return false;
    return CountRemainingClues() <= 0;
}

// ---------------------------------------------------------------------------------------------
// The storyline

int CZVGameStateData::StoryInt(const std::u16string& section, const std::u16string& key, double def)
{
    return NumberConvert::TruncateToInt(_storyline->Value(section, key, def));
}

// A missing required value is logged by the file and reads as 0.
int CZVGameStateData::RequiredStoryInt(const std::u16string& section, const std::u16string& key)
{
    return NumberConvert::TruncateToInt(_storyline->Value(section, key, std::u16string(ConfigFile::kNoDefault)));
}

// Missing text reads as empty, and the story steps take empty as nothing to show.
std::u16string CZVGameStateData::StoryText(const std::u16string& section, const std::u16string& key)
{
    return _storyline->Value(section, key, u"").Text();
}

void CZVGameStateData::OpenCutscene(const std::u16string& items)
{
    if (!_script)
        return;
    _script->ShowCutsceneScreen(true);
    _script->SetCutscene(items);
}

void CZVGameStateData::AdvanceStoryline()
{
    // A step with nothing to show goes on to the next one at once.
    while (StoryStep()) {
    }
}

// Runs the step of the current state: 0 opens the map, 1 waits for the searches to be done, 2
// offers the mini-game, 3 starts the next level. The state is moved on before a screen opens, so
// it names the step after the one on show; only an unfinished search keeps state 1. True means
// nothing was shown and the next step should run.
bool CZVGameStateData::StoryStep()
{
    const std::u16string level = Fmt::Format(u"Level%d", _level);
    if (_level < 0) {
        // The game is finished: back to the main menu.
        _level = 0;
        _levelState = 1;
        if (_script)
            _script->DialogButtonClicked(103, 1, 1);
        Save();
        return false;
    }
    if (_level == 0 && _levelState == 1) {
        // State 3 leads straight to the level change below, so the next step starts Level1.
        _levelState = 3;
        const std::u16string intro = StoryText(u"Main", u"IntroCutscene");
        if (intro.empty())
            return true;
        OpenCutscene(intro);
        Save();
        return false;
    }
    switch (_levelState) {
    case 0:
        _levelState = 1;
        // A level with no clue left to find is complete at once and skips the map.
        if (IsLevelComplete())
            return true;
        if (_script)
            _script->ShowMapScreen(true);
        Save();
        return false;
    case 1: {
        // The state stays 1 while clues are left, so each call shows the map again and saves
        // nothing.
        if (!IsLevelComplete()) {
            if (_script)
                _script->ShowMapScreen(true);
            return false;
        }
        _levelState = 2;
        if (_script)
            _script->ReleaseSearchScreens();
        const std::u16string closing = StoryText(level, u"FinalCutscene");
        if (closing.empty())
            return true;
        OpenCutscene(closing);
        Save();
        return false;
    }
    case 2: {
        _levelState = 3;
        if (_foundPets.empty())
            return true;
        const int miniGame = RequiredStoryInt(level, u"MiniGame");
        // 0 opens the match screen, 1 the unshred screen; another number skips the game.
        if (miniGame != 0 && miniGame != 1)
            return true;
        _miniGame = miniGame;
        if (_script) {
            if (miniGame == 0)
                _script->ShowMatchFlyerScreen(true);
            else
                _script->ShowUnshredFlyerScreen(true);
        }
        Save();
        return false;
    }
    case 3: {
        _level = NumberConvert::SaturatingAdd(_level, 1);
        _levelState = 0;
        const int levels = FileLimits::Count(RequiredStoryInt(u"Main", u"LevelsCount"), _storyline->GetFileName(),
                                             u"[Main] LevelsCount");
        // With LevelsCount 5, leaving level 5 gives 6 and ends the story. Level -1 makes the next
        // step return to the main menu.
        if (levels < _level) {
            if (_script) {
                _script->ReleaseSearchScreens();
                if (MapScreenLink* map = _script->GetMapScreen())
                    map->CloseAllLocations();
            }
            _level = -1;
            const std::u16string final = StoryText(u"Main", u"FinalCutscene");
            if (final.empty())
                return true;
            OpenCutscene(final);
            Save();
            return false;
        }
        const std::u16string intro = StartLevel(_level, false);
        if (intro.empty())
            return true;
        OpenCutscene(intro); // StartLevel has saved
        return false;
    }
    default:
        return false;
    }
}

// Sets up a level from its storyline section and answers the items of its opening cutscene, empty
// when there is none or on a replay. Old searches are cleared from the list, the script and the
// map before the new ones open, and Save comes last so that the file holds the finished setup.
// _level and _levelState are left to the caller.
std::u16string CZVGameStateData::StartLevel(int level, bool replay)
{
    // Kept because CountRemainingClues must ask for the screens with the same flag they were
    // requested with.
    _replay = replay;
    const std::u16string section = Fmt::Format(u"Level%d", level);

    const double seconds = _storyline->Value(section, u"MinTime", 0.0);
    // Variant 2 doubles the time: a MinTime of 300 becomes 600000 ms.
    const double factor = _script && _script->GetGameVariant() == 2 ? 2.0 : 1.0;
    _time->SetTime(NumberConvert::TruncateToInt(seconds * factor * 1000.0));

    const int minHints = StoryInt(section, u"MinHints", 0.0);
    // Hints are only topped up: with a minimum of 5, 3 becomes 5 and 8 stays 8.
    if (minHints > _hints->GetValue())
        _hints->SetValue(minHints);

    if (_mapState)
        _mapState->locations.clear();
    MapScreenLink* map = _script ? _script->GetMapScreen() : nullptr;
    if (_script)
        _script->ReleaseSearchScreens();
    if (map)
        map->CloseAllLocations();

    const int searches = FileLimits::Count(StoryInt(section, u"SearchLocations", 0.0), _storyline->GetFileName(),
                                           u"[" + section + u"] SearchLocations");
    for (int i = 0; i < searches; ++i) {
        const std::u16string entry = StoryText(section, Fmt::Format(u"SearchLocation%d", i));
        std::vector<std::u16string> parts;
        if (StringUtils::SplitString(entry, u",", parts, false) != 2) {
            DebugVar2(-1, u"%s SearchLocation%d \"%s\" is not \"location,number\"", section, i, entry);
            return std::u16string();
        }
        const std::u16string& location = parts[0];
        const int number = LeadingInt(parts[1]);
        // A null map ends here too; the map comes from the script, so _script is not null below.
        if (!map || map->FindLocationButton(location) < 0 || !map->IsSearchClosed(location, number))
            continue;
        SearchScreenLink* screen = _script->GetSearchScreen(location, number, replay);
        if (!screen)
            continue;
        // The button takes the search now: a map that is current when the level starts saves
        // its open searches back into the list at the next screen change.
        map->SetSearchOpen(location, number);
        if (_mapState)
            _mapState->locations.push_back({location, number});
        if (replay) {
            // The pets of a replayed search can be found again.
            for (const std::u16string& pet : screen->GetPetIds())
                RemoveFoundPet(pet);
        }
    }

    if (_script)
        _script->UpdateVehicleSlots();

    if (!replay && _journalState) {
        const int records = FileLimits::Count(StoryInt(section, u"JournalRecordsCount", 0.0), _storyline->GetFileName(),
                                              u"[" + section + u"] JournalRecordsCount");
        for (int i = 0; i < records; ++i) {
            const std::u16string id = StoryText(section, Fmt::Format(u"JournalRecord%d", i));
            if (!id.empty())
                _journalState->AddRecord(id);
        }
    }

    Save();
    return replay ? std::u16string() : StoryText(section, u"IntroCutscene");
}

// Level and state stay unchanged, so the story goes on from the same place; the empty result is
// ignored and the map shown directly.
void CZVGameStateData::ReplayLevel()
{
    StartLevel(_level, true);
    if (_script)
        _script->ShowMapScreen(true);
}

// Resumes a game by stepping one state back, because the stored state names the step after the
// screen last shown. Level 3 at state 2 was in its closing cutscene: it becomes 1 and, if no clue
// is left, opens the cutscene again. Level 4 at state 0 becomes level 3 at state 3, which starts
// level 4 afresh. A finished game, level -1, is not moved back.
void CZVGameStateData::ContinueStoryline()
{
    std::u16string location;
    int number = 1;
    // A search forced by the script goes before the story and leaves level and state alone.
    if (_script && _script->GetForcedSearch(location, number)) {
        _script->ReleaseSearchScreens();
        _script->OpenSearch(location, number, false);
        return;
    }
    if (_level >= 0) {
        --_levelState;
        if (_levelState < 0) {
            _level = NumberConvert::SaturatingAdd(_level, -1);
            _levelState = 3;
        }
    }
    AdvanceStoryline();
}
