/*
 * Turns references to config sections into flat lists of names. A key that names a section with
 * keys is opened in turn; any other key is a leaf. AddItems appends leaves to the names and
 * elements lists, and RemoveExclusions takes elements out again unless their name was picked, so
 * it relies on AddItems having run first. Both lists belong to the caller.
 */
#include "game/search/CSearchSelection.h"

#include <algorithm>

#include "core/ConfigFile.h"
#include "core/NumberConvert.h"
#include "core/StringUtils.h"
#include "shell/Framework.h"

namespace {

bool AllDigits(const std::u16string& text, size_t from, size_t to)
{
    // An empty range is no number, so a trailing colon or underscore with nothing after it doesn't
    // match.
    if (from >= to)
        return false;
    for (size_t i = from; i < to; ++i) {
        if (text[i] < u'0' || text[i] > u'9')
            return false;
    }
    return true;
}

// The position of a ":N" suffix, npos when there is none.
size_t CountSuffix(const std::u16string& reference)
{
    // "pets:3" gives 4, while "pets", "pets:" and "pets:x" give npos and are taken as whole names.
    const size_t colon = reference.rfind(u':');
    if (colon == std::u16string::npos || !AllDigits(reference, colon + 1, reference.size()))
        return std::u16string::npos;
    return colon;
}

} // namespace

CSearchSelection::CSearchSelection(ConfigFile* searches, std::vector<std::u16string>* searchItemNames,
                                   ElementList* elements)
    : _searches(searches),
      _names(searchItemNames),
      _elements(elements)
{
}

std::u16string CSearchSelection::SectionName(const std::u16string& reference)
{
    const size_t colon = CountSuffix(reference);
    return colon == std::u16string::npos ? reference : reference.substr(0, colon);
}

// Variants of one item share a name: "item_12_3" becomes "item_12". "item_12", "item_a_1" and
// "item_12_3_4" come back unchanged.
std::u16string CSearchSelection::CollapseVariant(const std::u16string& name)
{
    static const std::u16string prefix = u"item_";
    if (name.compare(0, prefix.size(), prefix) != 0)
        return name;
    const size_t underscore = name.find(u'_', prefix.size());
    if (underscore == std::u16string::npos || !AllDigits(name, prefix.size(), underscore) ||
        !AllDigits(name, underscore + 1, name.size()))
        return name;
    return name.substr(0, underscore);
}

bool CSearchSelection::IsSection(const std::u16string& key) const
{
    // A section without keys counts as a leaf, so its name is used as an item name.
    return _searches && !_searches->GetKeysInSection(SectionName(key)).empty();
}

std::vector<std::u16string> CSearchSelection::GetSectionKeys(const std::u16string& reference)
{
    std::vector<std::u16string> keys;
    if (!_searches)
        return keys;
    for (const std::u16string& key : _searches->GetKeysInSection(SectionName(reference))) {
        std::u16string trimmed = StringUtils::Trim(key);
        if (!trimmed.empty())
            keys.push_back(std::move(trimmed));
    }
    const size_t colon = CountSuffix(reference);
    if (colon == std::u16string::npos)
        return keys;
    const int wanted = NumberConvert::TruncateToInt(MultiType(reference.substr(colon + 1)));
    // Drops random keys until the wanted number is left, and the rest keep their order: "pets:2"
    // with five keys loses three. ":0" empties the list, and a count above the size keeps
    // everything.
    while (static_cast<int>(keys.size()) > std::max(0, wanted)) {
        const int drop = Framework::RandInt(0, static_cast<int>(keys.size()) - 1);
        keys.erase(keys.begin() + drop);
    }
    return keys;
}

bool CSearchSelection::Enter(const std::u16string& reference, std::vector<std::u16string>& open) const
{
    const std::u16string section = SectionName(reference);
    // Stops endless recursion. The section is compared without its count, so "a:2" is refused
    // anywhere inside "a". A refused reference yields no leaves.
    return static_cast<int>(open.size()) < kMaxDepth && std::find(open.begin(), open.end(), section) == open.end();
}

void CSearchSelection::ForEachLeaf(const std::u16string& reference, std::vector<std::u16string>& open,
                                   const std::function<void(const std::u16string&)>& leaf)
{
    if (!Enter(reference, open))
        return;
    open.push_back(SectionName(reference));
    // Read once per visit, because with a count each call draws a new random choice.
    const std::vector<std::u16string> keys = GetSectionKeys(reference);
    // Walks from the last key to the first, so keys a, b reach the leaf function as b, a.
    for (auto it = keys.rbegin(); it != keys.rend(); ++it) {
        if (IsSection(*it))
            ForEachLeaf(*it, open, leaf);
        else
            leaf(CollapseVariant(SectionName(*it)));
    }
    // Only sections on the current path are blocked; a sibling may open this one again.
    open.pop_back();
}

void CSearchSelection::AddItems(const std::u16string& reference)
{
    std::vector<std::u16string> open;
    ForEachLeaf(reference, open, [this](const std::u16string& name) {
        // Names may repeat, for instance when two variants collapse to one item, while an element
        // is listed once.
        _names->push_back(name);
        const bool listed =
            std::any_of(_elements->begin(), _elements->end(), [&name](const Element& e) { return e.first == name; });
        if (!listed)
            _elements->emplace_back(name, -1);
    });
}

void CSearchSelection::RemoveExclusions(const std::u16string& reference)
{
    std::vector<std::u16string> open;
    ForEachLeaf(reference, open, [this](const std::u16string& name) {
        // A picked name wins over an exclusion: if "item_7" is in the names, its element stays.
        if (std::find(_names->begin(), _names->end(), name) != _names->end())
            return;
        _elements->erase(
            std::remove_if(_elements->begin(), _elements->end(), [&name](const Element& e) { return e.first == name; }),
            _elements->end());
    });
}
