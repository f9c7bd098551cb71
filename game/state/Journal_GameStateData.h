#pragma once
// The journal's part of the game state: the records collected, in the order added.
#include <string>
#include <vector>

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

    std::vector<Record> records;
};
