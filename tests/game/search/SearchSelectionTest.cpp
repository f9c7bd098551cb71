// Which items a search asks for: required or replay keys, sections expanded recursively, ":N"
// keeping N random keys, variants standing for their item, exclusions, in the build order.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ConfigFile.h"
#include "game/GameTestSupport.h"
#include "game/search/CSearchSelection.h"
#include "shell/Framework.h"

using namespace game_test;

namespace {

// One row of the table: three config inputs and the two lists expected back. The two lists differ
// on purpose: names repeats an item each time it is met, while elements holds it once, so a
// variant next to its item shows up as "item_007,item_007" against a single "item_007:-1".
struct SelectionCase {
    const char* name;
    const char* searches;   // searches.cfg
    const char* layout;     // layout element names, "," separated
    const char* reference;  // what is added
    const char* exclusions; // what is excluded ("" none)
    const char* names;      // the search item names met, in order
    const char* elements;   // the elements left, "name:index"
};

std::string Join(const std::vector<std::string>& parts)
{
    std::string out;
    // The comma goes in only once something has been written, so an empty first part would leave
    // no trace in the result.
    for (const auto& p : parts)
        out += (out.empty() ? "" : ",") + p;
    return out;
}

class SearchSelectionTest : public ::testing::TestWithParam<SelectionCase> {};

TEST_P(SearchSelectionTest, SelectsTheSearchesItemsInBuildOrder)
{
    const SelectionCase& c = GetParam();
    WriteFile("searches.cfg", c.searches);
    ConfigFile searches(u"searches.cfg", nullptr, false, false, false, false, true);
    std::vector<std::u16string> names;
    CSearchSelection::ElementList elements;
    int index = 0;
    std::string layout = c.layout;
    // An empty layout must skip the loop, or it would add one element with an empty name. For
    // "bg,item_005" the comma at 2 ends "bg", start becomes 3, and the second search finds no
    // comma, takes the rest and breaks.
    for (size_t start = 0; !layout.empty() && start <= layout.size();) {
        const size_t comma = layout.find(',', start);
        // Layout elements are numbered from 0 by position; in the expected lists -1 marks an
        // element that the selection added itself.
        elements.emplace_back(
            Wide(layout.substr(start, comma == std::string::npos ? std::string::npos : comma - start)), index++);
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    // The seed has to be set before the items are added: the row with "group:2" expects exactly
    // item_004 and item_002, which holds only for this random sequence.
    Framework::SetSeed(7);
    // The selection works on the caller's two lists through pointers, so the results are read from
    // these locals afterwards.
    CSearchSelection selection(&searches, &names, &elements);
    selection.AddItems(Wide(c.reference));
    // Exclusions come after the additions, because an excluded item that the search also requires
    // is expected to stay.
    if (*c.exclusions)
        selection.RemoveExclusions(Wide(c.exclusions));
    std::vector<std::string> met, left;
    for (const auto& n : names)
        met.push_back(Narrow(n));
    for (const auto& e : elements)
        left.push_back(Narrow(e.first) + ":" + std::to_string(e.second));
    EXPECT_EQ(Join(met), c.names);
    EXPECT_EQ(Join(left), c.elements);
}

// The walk order is by key name, descending, not by place in the file: the first row lists 002,
// 001, 003 and expects 003, 002, 001. New rows must write their expected lists in that order.
const SelectionCase kCases[] = {
    {"KeysAreWalkedLastToFirst", "[s]\nitem_002\nitem_001\nitem_003\n", "", "s", "", "item_003,item_002,item_001",
     "item_003:-1,item_002:-1,item_001:-1"},
    {"LayoutElementsKeepTheirPlace", "[s]\nitem_001\nitem_005\n", "bg,item_005", "s", "", "item_005,item_001",
     "bg:0,item_005:1,item_001:-1"},
    {"AVariantAndItsItemAddOneElement", "[s]\nitem_007\nitem_007_2\nitem_012_10\n", "", "s", "",
     "item_012,item_007,item_007", "item_012:-1,item_007:-1"},
    {"SectionsExpandRecursively", "[s]\nitem_001\ngroup\n[group]\nitem_010\ninner\n[inner]\nitem_020\n", "", "s", "",
     "item_001,item_010,item_020", "item_001:-1,item_010:-1,item_020:-1"},
    {"ACountKeepsThatManyRandomKeys", "[s]\ngroup:2\n[group]\nitem_001\nitem_002\nitem_003\nitem_004\n", "", "s", "",
     "item_004,item_002", "item_004:-1,item_002:-1"},
    {"ACountAtLeastTheSizeKeepsAll", "[s]\ngroup:5\n[group]\nitem_001\nitem_002\n", "", "s", "", "item_002,item_001",
     "item_002:-1,item_001:-1"},
    {"ACountOfZeroKeepsNone", "[s]\nitem_009\ngroup:0\n[group]\nitem_001\n", "", "s", "", "item_009", "item_009:-1"},
    {"KeysAreTrimmed", "[s]\n  item_001  \n", "", "s", "", "item_001", "item_001:-1"},
    {"ExclusionsRemoveLayoutElementsToo", "[s]\nitem_001\n[x]\nitem_005\n", "bg,item_005", "s", "x", "item_001",
     "bg:0,item_001:-1"},
    {"AnExcludedItemThatIsRequiredStays", "[s]\nitem_001\nitem_005\n[x]\nitem_005\n", "item_005", "s", "x",
     "item_005,item_001", "item_005:0,item_001:-1"},
    {"ExclusionSectionsRecurse", "[s]\nitem_001\n[x]\nmore\n[more]\nitem_003_1\n", "item_003", "s", "x", "item_001",
     "item_001:-1"},
    {"AMissingSectionAddsNothing", "[s]\nitem_001\n", "bg", "none", "", "", "bg:0"},
    {"ASectionInsideItselfIsExpandedOnce", "[s]\nitem_001\ns\n", "", "s", "", "item_001", "item_001:-1"},
};

// The row's name becomes the test's name, so it must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, SearchSelectionTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SelectionCase>& info) { return info.param.name; });

TEST(SearchSelection, TheRandomKeysFollowTheSeed)
{
    WriteFile("searches.cfg", "[g]\nitem_001\nitem_002\nitem_003\nitem_004\nitem_005\nitem_006\n");
    ConfigFile searches(u"searches.cfg", nullptr, false, false, false, false, true);
    // Each call reseeds and starts with fresh lists, so two calls share nothing but the config and
    // can be compared directly.
    auto pick = [&searches](unsigned seed) {
        Framework::SetSeed(seed);
        std::vector<std::u16string> names;
        CSearchSelection::ElementList elements;
        CSearchSelection(&searches, &names, &elements).AddItems(u"g:3");
        return names;
    };
    EXPECT_EQ(pick(11), pick(11));
    EXPECT_EQ(pick(11).size(), 3u);
    bool differs = false;
    // Two seeds may keep the same keys by chance, as there are only 20 ways to choose 3 of 6, so
    // seeds 12 to 19 are tried until one differs.
    for (unsigned seed = 12; seed < 20 && !differs; ++seed)
        differs = pick(seed) != pick(11);
    EXPECT_TRUE(differs);
}

TEST(SearchSelection, VariantsCollapseOnlyTheirOwnForm)
{
    EXPECT_EQ(CSearchSelection::CollapseVariant(u"item_007_3"), u"item_007");
    EXPECT_EQ(CSearchSelection::CollapseVariant(u"item_007"), u"item_007");
    // Only a numeric suffix on an "item_" name is dropped; a letter suffix or another prefix
    // leaves the name whole.
    EXPECT_EQ(CSearchSelection::CollapseVariant(u"item_007_x"), u"item_007_x");
    EXPECT_EQ(CSearchSelection::CollapseVariant(u"thing_007_3"), u"thing_007_3");
    EXPECT_EQ(CSearchSelection::SectionName(u"group:12"), u"group");
    // Without a number after the colon, the text counts as part of the section's name.
    EXPECT_EQ(CSearchSelection::SectionName(u"group:x"), u"group:x");
}

} // namespace
