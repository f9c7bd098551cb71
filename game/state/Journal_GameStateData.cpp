#include "game/state/Journal_GameStateData.h"

#include "core/ConfigFile.h"
#include "core/StringUtils.h"

bool Journal_GameStateData::AddRecord(const std::u16string& id)
{
    if (id.empty())
        return false;
    ConfigFile journal(u"cfg/journal.cfg");
    return AddRecord(id, journal);
}

bool Journal_GameStateData::AddRecord(const std::u16string& id, ConfigFile& journal)
{
    if (id.empty())
        return false;
    if (_ids.size() != records.size()) { // records were set from outside: index them again
        _ids.clear();
        for (const Record& record : records)
            _ids.insert(record.id);
    }
    // A level started again (a save continued during its intro) lists its records again.
    if (!_ids.insert(id).second)
        return false;
    const std::u16string value = journal.Value(u"Records", id, u"").Text();
    std::vector<std::u16string> parts;
    StringUtils::SplitString(value, u"|", parts, false);
    Record record{id, u"", u""};
    if (parts.size() >= 2) {
        record.caption = parts[0];
        record.text = parts[1];
    } else if (parts.size() == 1) {
        record.text = parts[0];
    }
    records.push_back(std::move(record));
    return true;
}
