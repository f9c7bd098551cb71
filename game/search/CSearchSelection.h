#pragma once
// Chooses the items of one search from the location's searches.cfg: the required (or replay)
// items, section references expanded recursively, "name:N" keeping N random keys of a section,
// variants "item_%03d_%d" standing for "item_%03d", and the exclusions taken out again. Keys
// are taken in the file's (ascending) order from the last to the first; the order in which the
// items are met is the order in which the scene builds them.
#include <functional>
#include <string>
#include <utility>
#include <vector>

class ConfigFile;

class CSearchSelection {
public:
    // (name, layout element index), the items a search adds having index -1.
    using Element = std::pair<std::u16string, int>;
    using ElementList = std::vector<Element>;

    CSearchSelection(ConfigFile* searches, std::vector<std::u16string>* searchItemNames, ElementList* elements);

    // The items of a section reference (a section name, optionally ":N").
    void AddItems(const std::u16string& reference);
    // Every leaf of the reference that is not among the search item names removes every
    // element of that name.
    void RemoveExclusions(const std::u16string& reference);

    // The trimmed keys of a section reference, pruned at random to N for ":N".
    std::vector<std::u16string> GetSectionKeys(const std::u16string& reference);
    // The key without ":N" names a section of the file.
    bool IsSection(const std::u16string& key) const;
    // "item_007_2" gives "item_007"; other names stay.
    static std::u16string CollapseVariant(const std::u16string& name);
    // The section part of a reference, without ":N".
    static std::u16string SectionName(const std::u16string& reference);

    // A section met again inside its own expansion is not expanded twice.
    static constexpr int kMaxDepth = 32;

private:
    // Calls leaf with the collapsed name of every leaf of the reference, in the order above;
    // open holds the sections being expanded.
    void ForEachLeaf(const std::u16string& reference, std::vector<std::u16string>& open,
                     const std::function<void(const std::u16string&)>& leaf);
    bool Enter(const std::u16string& reference, std::vector<std::u16string>& open) const;

    ConfigFile* _searches; // none owned
    std::vector<std::u16string>* _names;
    ElementList* _elements;
};
