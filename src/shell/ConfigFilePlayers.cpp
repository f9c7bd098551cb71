/*
 * Keeps the player list as a config file and writes each change out with a Flush. A player's name
 * is the key in several parallel sections (index, id, location, rating), while [info] holds the
 * next index and the current player. The constructor copies [info] into members, and a method that
 * changes one of those entries sets the member as well. Names are checked before they become keys,
 * and more strictly before they become file names.
 */
#include "shell/ConfigFilePlayers.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "core/File.h"
#include "core/NumberConvert.h"
#include "core/TextFileUnicode.h"
#include "core/TextConvert.h"
#include "shell/Framework.h"

ConfigFilePlayers::ConfigFilePlayers(const std::u16string& path)
    : ConfigFile(path, nullptr, false, /*exempt=*/true, false, /*quiet=*/true) {
    SetName(u"ConfigFilePlayers");
    // Stored as UTF-16 from the next write on, whatever it was read as.
    _encoding = TextFileUnicode::kUtf16;
    // The index the next added player will get, not the number of players: 1 for a fresh list, 2
    // after the first addition.
    _count = ReadInt(u"info", u"n", 1);
    _currentPlayer = Value(u"info", u"curplayer", u"").Text();
    _currentPlayerId = ReadInt(u"info", u"curplayerid", 0);
    _currentPlayerLocation = Value(u"info", u"curplayerloc", u"").Text();
    _currentPlayerRating = Value(u"info", u"curplayerrating", u"").Text();
}

ConfigFilePlayers::~ConfigFilePlayers() = default;

int ConfigFilePlayers::ReadInt(const std::u16string& section, const std::u16string& key, int def) {
    return NumberConvert::TruncateToInt(Value(section, key, static_cast<double>(def)));
}

// Pairs each key of [players] with its index and sorts the pairs; the indexes may have gaps, since
// a deletion does not renumber the rest.
std::vector<std::u16string> ConfigFilePlayers::GetSortedPlayers() {
    std::vector<std::pair<int, std::u16string>> entries;
    for (const std::u16string& name : GetKeysInSection(u"players")) {
        entries.emplace_back(ReadInt(u"players", name, 0), name);
    }
    // Only the index is compared and the sort is stable, so names with equal indexes keep the
    // order in which the section gave them. Comparing whole pairs would put them in order of name
    // instead.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::u16string> names;
    names.reserve(entries.size());
    for (auto& e : entries) {
        names.push_back(std::move(e.second));
    }
    return names;
}

// The first problem found is the answer. The empty test must come first, as front() and back()
// need at least one character. A tab at either end counts as a blank, one in the middle as a
// control character. A semicolon is refused only in front: "a;b" passes, ";ab" and "a=b" do not.
ConfigFilePlayers::NameCheck ConfigFilePlayers::CheckName(const std::u16string& name) {
    if (name.empty()) return NameCheck::kEmpty;
    auto blank = [](char16_t c) { return c == u' ' || c == u'\t'; };
    if (blank(name.front()) || blank(name.back())) return NameCheck::kBlankAtEnd;
    if (name.front() == u';') return NameCheck::kReservedCharacter;
    for (char16_t c : name) {
        if (c < 0x20 || c == 0x7F) return NameCheck::kControlCharacter;
        if (c == u'=' || c == u'#' || c == u'[' || c == u']') return NameCheck::kReservedCharacter;
    }
    return NameCheck::kOk;
}

// Stricter than CheckName, and used only for additions: a listed name that is no file name can
// still be made current or given a rating.
ConfigFilePlayers::NameCheck ConfigFilePlayers::CheckNewPlayerName(const std::u16string& name) {
    const NameCheck check = CheckName(name);
    if (check != NameCheck::kOk) return check;
    return TextConvert::IsSafePathComponent(name) ? NameCheck::kOk : NameCheck::kNotAFileName;
}

ConfigFilePlayers::NameCheck ConfigFilePlayers::RefuseName(const std::u16string& name) {
    const NameCheck check = CheckName(name);
    if (check != NameCheck::kOk) {
        DebugVar2(0, u"Player name refused, it cannot be stored in the player list: %s", name);
    }
    return check;
}

ConfigFilePlayers::NameCheck ConfigFilePlayers::AddPlayer(const std::u16string& name) {
    if (const NameCheck check = RefuseName(name); check != NameCheck::kOk) return check;
    if (CheckNewPlayerName(name) != NameCheck::kOk) {
        // Listed, the player could play but never have a saved game.
        DebugVar2(0, u"Player name refused, no saved game can be named after it: %s", name);
        return NameCheck::kNotAFileName;
    }
    if (_count == INT_MAX) {
        // The count cannot grow: number the players 1, 2, ... in their order, so the new one
        // still comes last.
        const std::vector<std::u16string> players = GetSortedPlayers();
        // Example: indexes 4, 9 and 20 become 1, 2 and 3, the new player gets 4, and 5 is stored
        // as the next index.
        for (size_t i = 0; i < players.size(); ++i) Write(u"players", players[i], static_cast<int>(i + 1));
        _count = static_cast<int>(players.size() + 1);
    }
    Write(u"players", name, _count);
    Write(u"playerid", name, static_cast<int>(Framework::RandInt32(0, 0x7FFFFFFF)));
    // Stops at INT_MAX instead of overflowing; the next addition then takes the renumbering branch
    // above.
    _count = NumberConvert::SaturatingAdd(_count, 1);
    Write(u"info", u"n", _count);
    Flush();
    return NameCheck::kOk;
}

void ConfigFilePlayers::AddLocation(const std::u16string& name, const std::u16string& location) {
    if (RefuseName(name) != NameCheck::kOk || RefuseName(location) != NameCheck::kOk) return;
    Write(u"playerloc", name, location);
    Write(u"info", u"curplayerloc", location);
    _currentPlayerLocation = location;
    Flush();
}

void ConfigFilePlayers::AddRating(const std::u16string& name, int rating) {
    if (RefuseName(name) != NameCheck::kOk) return;
    Write(u"playerrating", name, rating);
    Write(u"info", u"curplayerrating", rating);
    // Read back from the file's values, so the member holds the same text the constructor would
    // load.
    _currentPlayerRating = Value(u"info", u"curplayerrating", u"").Text();
    Flush();
}

bool ConfigFilePlayers::DeletePlayer(const std::u16string& name) { return DeletePlayer(name, true); }

// The list entry goes first and is flushed before any file is touched. The answer tells whether
// the name was listed, not whether files were deleted.
bool ConfigFilePlayers::DeletePlayer(const std::u16string& name, bool withFiles) {
    if (!ValueExists(u"players", name)) {
        return false;
    }
    DeleteKey(u"players", name);
    DeleteKey(u"playerid", name);
    DeleteKey(u"playerloc", name);
    DeleteKey(u"playerrating", name);
    Flush();
    if (!withFiles) return true;
    // The name comes from the file: only a plain file name may reach the file system.
    if (!TextConvert::IsSafePathComponent(name)) {
        DebugVar2(0, u"Player files of %s not deleted: not a plain file name", name);
        return true;
    }
    // The folder constant ends in a slash, so "Anna" gives players/Anna.plr and players/Anna.plre.
    const std::u16string base = std::u16string(kPlayerFolder) + name;
    File::Delete(base + u".plr");
    File::Delete(base + u".plre");
    return true;
}

void ConfigFilePlayers::SetCurrentPlayer(const std::u16string& name) {
    // An empty name clears the current player; any other must be storable.
    if (!name.empty() && RefuseName(name) != NameCheck::kOk) return;
    _currentPlayer = name;
    Write(u"info", u"curplayer", name);
    // The id comes from the player's own entry; a name without one gets 0.
    _currentPlayerId = ReadInt(u"playerid", name, 0);
    Write(u"info", u"curplayerid", _currentPlayerId);
    Flush();
}

// The comparison is exact, including case. AddPlayer refuses empty names, so an empty answer can
// stand for "not listed".
std::u16string ConfigFilePlayers::ContainsPlayer(const std::u16string& name) {
    for (const std::u16string& player : GetSortedPlayers()) {
        if (player == name) {
            return player;
        }
    }
    return u"";
}

std::u16string ConfigFilePlayers::GetPlayerRating(const std::u16string& name) {
    return Value(u"playerrating", name, u"1500").Text();
}

std::u16string ConfigFilePlayers::GetPlayerLocation(const std::u16string& name) {
    return Value(u"playerloc", name, u"????").Text();
}
