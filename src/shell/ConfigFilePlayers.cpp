#include "shell/ConfigFilePlayers.h"

#include <algorithm>
#include <utility>

#include "core/File.h"
#include "core/TextConvert.h"
#include "shell/Framework.h"

ConfigFilePlayers::ConfigFilePlayers(const std::u16string& path)
    : ConfigFile(path, nullptr, false, /*exempt=*/true, false, /*quiet=*/true) {
    SetName(u"ConfigFilePlayers");
    _count = ReadInt(u"info", u"n", 1);
    _currentPlayer = Value(u"info", u"curplayer", u"").Text();
    _currentPlayerId = ReadInt(u"info", u"curplayerid", 0);
    _currentPlayerLocation = Value(u"info", u"curplayerloc", u"").Text();
    _currentPlayerRating = Value(u"info", u"curplayerrating", u"").Text();
}

ConfigFilePlayers::~ConfigFilePlayers() = default;

int ConfigFilePlayers::ReadInt(const std::u16string& section, const std::u16string& key, int def) {
    return static_cast<int>(static_cast<double>(Value(section, key, static_cast<double>(def))));
}

std::vector<std::u16string> ConfigFilePlayers::GetSortedPlayers() {
    std::vector<std::pair<int, std::u16string>> entries;
    for (const std::u16string& name : GetKeysInSection(u"players")) {
        entries.emplace_back(ReadInt(u"players", name, 0), name);
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::u16string> names;
    names.reserve(entries.size());
    for (auto& e : entries) {
        names.push_back(std::move(e.second));
    }
    return names;
}

bool ConfigFilePlayers::IsStorableName(const std::u16string& name) {
    if (name.empty() || name.front() == u' ' || name.front() == u'\t' || name.back() == u' ' ||
        name.back() == u'\t') {
        return false;
    }
    for (char16_t c : name) {
        if (c == u'=' || c == u'#' || c == u'[' || c == u']' || (c & 0xFF) < 0x20 || (c & 0xFF) == 0x7F) {
            return false;
        }
    }
    return true;
}

bool ConfigFilePlayers::RefuseName(const std::u16string& name) {
    if (IsStorableName(name)) {
        return false;
    }
    DebugVar2(0, u"Player name refused, it cannot be stored in the player list: %s", name);
    return true;
}

void ConfigFilePlayers::AddPlayer(const std::u16string& name) {
    if (RefuseName(name)) return;
    Write(u"players", name, _count);
    Write(u"playerid", name, static_cast<int>(Framework::RandInt32(0, 0x7FFFFFFF)));
    ++_count;
    Write(u"info", u"n", _count);
    Flush();
}

void ConfigFilePlayers::AddLocation(const std::u16string& name, const std::u16string& location) {
    if (RefuseName(name) || RefuseName(location)) return;
    Write(u"playerloc", name, location);
    Write(u"info", u"curplayerloc", location);
    _currentPlayerLocation = location;
    Flush();
}

void ConfigFilePlayers::AddRating(const std::u16string& name, int rating) {
    if (RefuseName(name)) return;
    Write(u"playerrating", name, rating);
    Write(u"info", u"curplayerrating", rating);
    _currentPlayerRating = Value(u"info", u"curplayerrating", u"").Text();
    Flush();
}

bool ConfigFilePlayers::DeletePlayer(const std::u16string& name) { return DeletePlayer(name, true); }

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
    const std::u16string base = std::u16string(kPlayerFolder) + name;
    File::Delete(base + u".plr");
    File::Delete(base + u".plre");
    return true;
}

void ConfigFilePlayers::SetCurrentPlayer(const std::u16string& name) {
    // An empty name clears the current player; any other must be storable.
    if (!name.empty() && RefuseName(name)) return;
    _currentPlayer = name;
    Write(u"info", u"curplayer", name);
    _currentPlayerId = ReadInt(u"playerid", name, 0);
    Write(u"info", u"curplayerid", _currentPlayerId);
    Flush();
}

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
