#include <gtest/gtest.h>

#include "core/TextConvert.h"

namespace {

TEST(TextConvert, LowByteAndSignedWidening) {
    EXPECT_EQ(TextConvert::NarrowLowByte(std::u16string(u"A\u00e9\u4e2d")), std::string("A\xE9\x2D"));
    EXPECT_EQ(TextConvert::WidenSigned(std::string("\xE9")), std::u16string(1, char16_t(0xFFE9)));
    EXPECT_EQ(TextConvert::NarrowLowByte(TextConvert::WidenSigned(std::string("\xE9z"))), std::string("\xE9z"));
    EXPECT_EQ(TextConvert::NarrowLowByte(static_cast<const char16_t*>(nullptr)), "");
}

TEST(TextConvert, Utf8RoundTripAndRepair) {
    std::u16string text = u"caf\u00e9 \u4e2d \U0001F600";
    EXPECT_EQ(TextConvert::FromUtf8(TextConvert::ToUtf8(text)), text);
    EXPECT_EQ(TextConvert::ToUtf8(u"\u00e9"), "\xC3\xA9");
    EXPECT_EQ(TextConvert::ToUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
    EXPECT_EQ(TextConvert::FromUtf8("\xC3"), std::u16string(1, char16_t(0xFFFD)));
    EXPECT_EQ(TextConvert::FromUtf8("\xC0\xAF"), std::u16string(u"\uFFFD\uFFFD")); // overlong
}

TEST(TextConvert, SafePathComponents) {
    struct Case { std::u16string name; bool safe; };
    const Case cases[] = {
        {u"Alice", true}, {u"Bob Smith", true}, {u"\u00e9l\u00e8ve", true},
        {u"", false}, {u".", false}, {u"..", false}, {u".hidden", false},
        {u"a/b", false}, {u"a\\b", false}, {std::u16string(u"a\0b", 3), false}, {u"tab\there", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextConvert::IsSafePathComponent(c.name), c.safe) << TextConvert::ToUtf8(c.name);
    }
    EXPECT_EQ(TextConvert::NormalizeSeparators(u"cfg\\images\\a.png"), u"cfg/images/a.png");
}

} // namespace
