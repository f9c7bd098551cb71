#pragma once
// The developer's scripted search order ("tovo_hack" of section "game" of "game.cfg" other than
// 0, 777 and 888): searches played one after another from "cfg/SearchScreen.cfg" in place of the
// storyline, and reports of the pets found where ("wip_diagnostics.txt" after each search,
// "final_diagnostics.txt" after the last).
//
// "cfg/SearchScreen.cfg", section "GameStateDiagnosticsOrder" for 666, else "HackedSearchOrder":
// "starting_number" (the first entry played), "count" (entries "search_000" on), "repeat" (start
// again after the last) and "search_%03d" = "location,number" (no location: "MagicShop"; no
// number: 1).
#include <memory>
#include <string>
#include <vector>

#include "core/Debug.h"

class ConfigFile;
class CPetsInfo;
class GameScriptLink;

class CGameDiagnostics : public Debug {
public:
    static constexpr int kDiagnosticsMode = 666;
    static constexpr const char16_t* kOrderFile = u"cfg/SearchScreen.cfg";
    static constexpr const char16_t* kDefaultLocation = u"MagicShop";
    static constexpr const char16_t* kWipReport = u"wip_diagnostics.txt";
    static constexpr const char16_t* kFinalReport = u"final_diagnostics.txt";

    struct Entry {
        std::u16string location;
        int number = 1;
    };
    // What one finished search held.
    struct SearchRecord {
        std::u16string location;
        int number = 1;
        std::vector<std::u16string> items;
        std::vector<bool> clues; // one per item
        std::vector<std::u16string> pets;
    };

    explicit CGameDiagnostics(GameScriptLink* script);
    ~CGameDiagnostics() override;

    // Releases the cached searches and opens the next search of the order; after the last one
    // writes the final report and, with "repeat", starts again. The order is read on first use.
    // False when the order has no search left to open (empty, or done without repeat).
    bool PlayNextScriptedSearch(int mode);
    // A finished search's items, clue flags and pets; the report so far is written.
    void CollectSearchDiagnostics(const SearchRecord& record);
    // The pets report over the records so far.
    std::u16string PetsReport(CPetsInfo* pets) const;
    bool WriteReport(const std::u16string& file, CPetsInfo* pets);

    // The order as read (for tests).
    const std::vector<Entry>& GetOrder() const { return _order; }
    bool OrderRead() const { return _orderRead; }
    int GetNext() const { return _next; }
    const std::vector<SearchRecord>& GetRecords() const { return _records; }

    static Entry ParseEntry(const std::u16string& text);

private:
    void ReadOrder(int mode);

    GameScriptLink* _script; // not owned
    bool _orderRead = false;
    std::vector<Entry> _order;
    int _start = 0;
    bool _repeat = false;
    int _next = 0;
    std::vector<SearchRecord> _records;
};
