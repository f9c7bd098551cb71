/*
 * Checks the printf-style formatter by comparing whole results. The conversion letter chooses the
 * style, but the argument's own type decides what is printed, so a mismatch prints the value and a
 * missing argument prints a marker. Output has a fixed upper length.
 */
#include <gtest/gtest.h>

#include "core/Format.h"

namespace {

// Stands for text classes that only offer a conversion to std::u16string; the formatter must take
// them without a cast.
struct WideConvertible {
    operator std::u16string() const { return u"converted"; }
};

TEST(Format, ConversionsTable) {
    EXPECT_EQ(Fmt::Format(u"%s|%S|%hs", std::u16string(u"wide"), "narrow", std::string("hs")), u"wide|narrow|hs");
    EXPECT_EQ(Fmt::Format(u"%d %i %u %x %X %o", -5, 7, 42u, 255, 255, 8), u"-5 7 42 ff FF 10");
    EXPECT_EQ(Fmt::Format(u"%x", -1), u"ffffffff");
    EXPECT_EQ(Fmt::Format(u"%5d|%-5d|%05d|%+d", 42, 42, -42, 3), u"   42|42   |-0042|+3");
    EXPECT_EQ(Fmt::Format(u"%10d: ", 1234), u"      1234: ");
    EXPECT_EQ(Fmt::Format(u"%.2f %f %g", 3.14159, 1.5, 0.5), u"3.14 1.500000 0.5");
    EXPECT_EQ(Fmt::Format(u"%c%c", u'A', 'b'), u"Ab");
    EXPECT_EQ(Fmt::Format(u"100%%"), u"100%");
    EXPECT_EQ(Fmt::Format(u"%02d_%02d_%04d", 3, 7, 2008), u"03_07_2008");
    EXPECT_EQ(Fmt::Format(u"[%6s][%-6s][%.2s]", u"ab", u"ab", u"abcdef"), u"[    ab][ab    ][ab]");
    // Each star takes its number from the arguments before the value: width 4 for 7, one decimal
    // for 2.25. The latter is an exact tie and rounds to the even digit, 2.2.
    EXPECT_EQ(Fmt::Format(u"%*d|%.*f", 4, 7, 1, 2.25), u"   7|2.2");
    EXPECT_EQ(Fmt::Format(u"%ld %lu %lld", 1L, 2UL, 3LL), u"1 2 3");
}

TEST(Format, MismatchedAndMissingArgumentsAreSafe) {
    EXPECT_EQ(Fmt::Format(u"%s", 12), u"12");
    EXPECT_EQ(Fmt::Format(u"%d", u"text"), u"text");
    EXPECT_EQ(Fmt::Format(u"%d and %s"), u"(missing) and (missing)");
    EXPECT_EQ(Fmt::Format(u"%s", static_cast<const char16_t*>(nullptr)), u"(null)");
    EXPECT_EQ(Fmt::Format(u"%s", WideConvertible{}), u"converted");
    EXPECT_EQ(Fmt::Format(u"%q%"), u"%q%");
}

TEST(Format, WideTextKeepsCharactersAboveLatin1) {
    std::u16string text = u"\u4e2d\u00e9";
    EXPECT_EQ(Fmt::Format(u"<%s>", text), u"<\u4e2d\u00e9>");
    EXPECT_EQ(Fmt::Format(u"%S", "\xE9"), std::u16string(1, char16_t(0xFFE9))); // narrow bytes sign-extend
}

// The first call asks for 300000 characters and the second for 200000, mostly padding, so padding
// counts towards the limit just as text does.
TEST(Format, OutputIsCutAtTheLimit) {
    std::u16string big(150000, u'x');
    EXPECT_EQ(Fmt::Format(u"%s%s", big, big).size(), Fmt::kMaxOutput);
    EXPECT_EQ(Fmt::Format(u"%200000d", 1).size(), Fmt::kMaxOutput);
}

TEST(Format, NarrowFormat) {
    EXPECT_EQ(Fmt::FormatNarrow("crash_%02d_%02d_%02d_%02d%02d.txt", 3, 7, 2008, 14, 5), "crash_03_07_2008_1405.txt");
}

} // namespace
