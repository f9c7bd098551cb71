/*
 * Plays a configured list of searches in order and reports which pets turned up where. The order
 * is read once, on the first request for a search, and an index then walks through it. Finished
 * searches are handed in as records, which pile up for the life of the object, and each report is
 * built afresh from all of them. The same report text goes to the working file after each search
 * and to the final file when the order runs out.
 */
#include "game/diagnostics/CGameDiagnostics.h"

#include <algorithm>

#include "core/ConfigFile.h"
#include "core/FileLimits.h"
#include "core/File.h"
#include "core/Format.h"
#include "core/MultiType.h"
#include "core/NumberConvert.h"
#include "core/StringUtils.h"
#include "core/TextConvert.h"
#include "game/flow/GameScriptLink.h"
#include "game/pets/CPetInfoRecord.h"
#include "game/pets/CPetsInfo.h"
#include "platform/AtomicFile.h"

CGameDiagnostics::CGameDiagnostics(GameScriptLink* script) : _script(script) { SetName(u"CGameDiagnostics"); }

CGameDiagnostics::~CGameDiagnostics() = default;

CGameDiagnostics::Entry CGameDiagnostics::ParseEntry(const std::u16string& text)
{
    // "Cellar,3" gives Cellar and 3, "Cellar" alone keeps the number 1, and "7" gives the default
    // location and 7. Only plain digits make a lone number: "-3" is taken as a location.
    Entry entry;
    std::vector<std::u16string> parts;
    StringUtils::SplitString(StringUtils::Trim(text), u",", parts, false);
    std::u16string location = parts.empty() ? std::u16string() : StringUtils::Trim(parts[0]);
    std::u16string number = parts.size() > 1 ? StringUtils::Trim(parts[1]) : std::u16string();
    // A lone number names a search of the default location.
    if (parts.size() == 1 && !location.empty() && location.find_first_not_of(u"0123456789") == std::u16string::npos) {
        number = location;
        location.clear();
    }
    entry.location = location.empty() ? std::u16string(kDefaultLocation) : location;
    if (!number.empty())
        entry.number = NumberConvert::TruncateToInt(MultiType(number));
    return entry;
}

void CGameDiagnostics::ReadOrder(int mode)
{
    // Set before anything is read, so an order that turns out empty is not read again; the mode of
    // a later call has no effect.
    _orderRead = true;
    ConfigFile file(kOrderFile);
    const std::u16string section = mode == kDiagnosticsMode ? u"GameStateDiagnosticsOrder" : u"HackedSearchOrder";
    _start = NumberConvert::TruncateToInt(file.Value(section, u"starting_number", 0.0));
    const int count = FileLimits::Count(NumberConvert::TruncateToInt(file.Value(section, u"count", 0.0)),
                                        file.GetFileName(), u"[" + section + u"] count");
    _repeat = NumberConvert::TruncateToInt(file.Value(section, u"repeat", 0.0)) != 0;
    // A missing entry reads as empty text and becomes search 1 of the default location, so the
    // order holds one entry for each number below the count.
    for (int i = 0; i < count; ++i)
        _order.push_back(ParseEntry(file.Value(section, Fmt::Format(u"search_%03d", i), u"").Text()));
    // A start outside the list falls back to the first entry; with a count of 0 it is always 0,
    // which equals the order's size and so ends the order at once.
    if (_start < 0 || _start >= count)
        _start = 0;
    _next = _start;
    DebugVar2(0, u"scripted search order \"%s\": %d entries from %d%s", section, count, _start,
              _repeat ? u", repeating" : u"");
}

bool CGameDiagnostics::PlayNextScriptedSearch(int mode)
{
    if (!_orderRead)
        ReadOrder(mode);
    // Reached on the call after the last entry was opened, so that search can have handed in its
    // record before the final report. With repeat this happens at the end of each pass.
    if (_next >= static_cast<int>(_order.size())) {
        WriteReport(kFinalReport, _script ? _script->GetPetsInfo() : nullptr);
        // The test for an empty order keeps repeat from indexing into an empty list below.
        if (!_repeat || _order.empty()) {
            DebugVar2(0, u"scripted search order: done");
            return false;
        }
        // A repeat goes back to the start entry, not to the first: with three entries and a start
        // of 2, only search_002 is played, again and again.
        _next = _start;
    }
    const Entry entry = _order[static_cast<size_t>(_next++)];
    if (!_script)
        return false;
    _script->ReleaseSearchScreens();
    _script->OpenSearch(entry.location, entry.number, false);
    return true;
}

void CGameDiagnostics::CollectSearchDiagnostics(const SearchRecord& record)
{
    _records.push_back(record);
    // The whole report is written again each time, so a run that is cut short still leaves the
    // results up to its last finished search.
    WriteReport(kWipReport, _script ? _script->GetPetsInfo() : nullptr);
}

std::u16string CGameDiagnostics::PetsReport(CPetsInfo* pets) const
{
    // Pets in the order they were first found, each with every place it was found.
    struct Found {
        // The places point into _records, which stays unchanged while this const method runs.
        std::u16string id;
        std::vector<const SearchRecord*> places;
    };
    std::vector<Found> found;
    std::vector<std::u16string> locations;
    for (const SearchRecord& r : _records) {
        if (std::find(locations.begin(), locations.end(), r.location) == locations.end())
            locations.push_back(r.location);
        for (const std::u16string& pet : r.pets) {
            auto it = std::find_if(found.begin(), found.end(), [&](const Found& f) { return f.id == pet; });
            if (it == found.end()) {
                found.push_back({pet, {}});
                // push_back may move the vector's storage, so the iterator is taken again.
                it = found.end() - 1;
            }
            it->places.push_back(&r);
        }
    }
    // Locations are counted by name: MagicShop:1 and MagicShop:2 are one location.
    std::u16string out = Fmt::Format(u"\n%d Pets found in %d locations", static_cast<int>(found.size()),
                                     static_cast<int>(locations.size()));
    int n = 0;
    for (const Found& f : found) {
        ++n;
        // With no pets given, each pet is listed as having no record.
        CPetInfoRecord* record = pets ? pets->GetPetInfoById(f.id) : nullptr;
        if (!record) {
            out += Fmt::Format(u"\n%02d) Pet \"%s\" DOESN'T HAVE PET RECORD IN Pets.cfg?", n, f.id);
            continue;
        }
        out += Fmt::Format(u"\n%02d) Pet \"%s\" ", n, f.id);
        for (const SearchRecord* place : f.places)
            out += Fmt::Format(u"%s:%d, ", place->location, place->number);
        if (record->StoryPet)
            out += Fmt::Format(u"STORY PET - should be found %s", record->FoundIn);
    }
    // Then each search with its items, a clue marked.
    out += u"\n";
    for (const SearchRecord& r : _records) {
        out += Fmt::Format(u"\n%s:%d", r.location, r.number);
        // The clue list may be shorter than the item list; an item without a flag counts as no
        // clue.
        for (size_t i = 0; i < r.items.size(); ++i)
            out += Fmt::Format(u"\n    %s%s", r.items[i], i < r.clues.size() && r.clues[i] ? u" (clue)" : u"");
    }
    out += u"\n";
    return out;
}

bool CGameDiagnostics::WriteReport(const std::u16string& file, CPetsInfo* pets)
{
    const std::string text = TextConvert::ToUtf8(PetsReport(pets));
    const std::string path = File::ResolveWritePath(file);
    // A failed write is only logged and returned; the callers here go on with the order
    // regardless.
    if (!AtomicFile::WriteWhole(path, text.data(), text.size())) {
        DebugVar2(0, u"report \"%s\" not written", file);
        return false;
    }
    return true;
}
