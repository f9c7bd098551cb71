// A scene file whose lines without "=" are keys of their own, beside ordinary keys.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/GameTestSupport.h"
#include "game/search/ConfigFileWithKeyOnlySections.h"

using namespace game_test;

namespace {

bool Has(const std::vector<std::u16string>& keys, const std::u16string& key)
{
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

TEST(ConfigFileWithKeyOnlySections, ALineWithoutEqualsIsAKeyAndOtherLinesReadAsUsual)
{
    WriteFile("searches.cfg", "[search_1]\nitem_001\nitem_017\ncount=2\n");
    ConfigFileWithKeyOnlySections file(u"searches.cfg");
    const auto keys = file.GetKeysInSection(u"search_1");
    EXPECT_TRUE(Has(keys, u"item_001"));
    EXPECT_TRUE(Has(keys, u"item_017"));
    EXPECT_EQ(file.Value(u"search_1", u"count", u"").Text(), u"2");
    // An ordinary configuration file skips such lines.
    ConfigFile plain(u"searches.cfg");
    EXPECT_FALSE(Has(plain.GetKeysInSection(u"search_1"), u"item_001"));
}

} // namespace
