#pragma once
// The journal's part of the game state: the records collected, in the order added.
#include <string>
#include <unordered_set>
#include <vector>

class ConfigFile;

class Journal_GameStateData {
public:
    struct Record {
        std::u16string id;
        std::u16string caption;
        std::u16string text;
    };

    virtual ~Journal_GameStateData() = default;

    // Adds the record of "Records"/id of "cfg/journal.cfg" ("caption|text", or only a text);
    // false for an empty id or one already in the journal (nothing is added).
    bool AddRecord(const std::u16string& id);
    // The same with "cfg/journal.cfg" already open: a saved game's records are added through one.
    bool AddRecord(const std::u16string& id, ConfigFile& journal);

    std::vector<Record> records;

private:
    // The ids of records, for the look-up of an id already there (a save may list many).
    std::unordered_set<std::u16string> _ids;
};
