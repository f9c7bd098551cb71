#include <gtest/gtest.h>

#include <locale>
#include <string>
#include <vector>

#include "core/StringUtils.h"

namespace {

using Texts = std::vector<std::u16string>;

TEST(StringUtilsTest, SplitStringKeepsEmptyPiecesAndCountsThem) {
    Texts out;
    EXPECT_EQ(StringUtils::SplitString(u"a,,b", u",", out, false), 3);
    EXPECT_EQ(out, (Texts{u"a", u"", u"b"}));

    out.clear();
    EXPECT_EQ(StringUtils::SplitString(u"abc", u",", out, false), 1);
    EXPECT_EQ(out, (Texts{u"abc"}));

    out.clear();
    EXPECT_EQ(StringUtils::SplitString(u"", u",", out, false), 0);
    EXPECT_TRUE(out.empty());

    out.clear();
    EXPECT_EQ(StringUtils::SplitString(u"a,b", u",", out, true), 2);
    EXPECT_EQ(out, (Texts{u"a", u",b"}));

    out.clear();
    EXPECT_EQ(StringUtils::SplitString(u"::x::", u"::", out, false), 3);
    EXPECT_EQ(out, (Texts{u"", u"x", u""}));
}

TEST(StringUtilsTest, SplitStringAppendsAndSurvivesAnEmptySeparator) {
    Texts out{u"kept"};
    EXPECT_EQ(StringUtils::SplitString(u"a;b", u";", out, false), 2);
    EXPECT_EQ(out, (Texts{u"kept", u"a", u"b"}));
    out.clear();
    EXPECT_EQ(StringUtils::SplitString(u"ab", u"", out, false), 1);
    EXPECT_EQ(out, (Texts{u"ab"}));
}

TEST(StringUtilsTest, TokenizeDropsOuterDelimiterRunsAndKeepsInnerOnes) {
    Texts out;
    StringUtils::Tokenize(u"  a b ", out, u" ", true);
    EXPECT_EQ(out, (Texts{u"a", u" ", u"b"}));

    out.clear();
    StringUtils::Tokenize(u"one - two", out, u" -", true);
    EXPECT_EQ(out, (Texts{u"one", u" - ", u"two"}));

    out.clear();
    StringUtils::Tokenize(u"x,,y", out, u",", false);
    EXPECT_EQ(out, (Texts{u"x", u"y"}));

    out.clear();
    StringUtils::Tokenize(u",,,", out, u",", true);
    StringUtils::Tokenize(u"", out, u",", true);
    EXPECT_TRUE(out.empty());
}

TEST(StringUtilsTest, TrimRemovesOnlyBlanksAndTabsAtTheEnds) {
    EXPECT_EQ(StringUtils::Trim(u" \t a b\t "), u"a b");
    EXPECT_EQ(StringUtils::Trim(u"   "), u"");
    EXPECT_EQ(StringUtils::Trim(u"\na\n"), u"\na\n");
}

TEST(StringUtilsTest, OneLineMakesControlsBlanksAndTrims) {
    EXPECT_EQ(StringUtils::OneLine(u"\r\n a\nb\tc\x7F "), u"a b c");
    EXPECT_EQ(StringUtils::OneLine(u"\n\n"), u"");
    EXPECT_EQ(StringUtils::OneLine(u"plain"), u"plain");
}

TEST(StringUtilsTest, CaseChangesInPlace) {
    std::u16string t = u"Hello, World";
    StringUtils::ToUpper(t);
    EXPECT_EQ(t, u"HELLO, WORLD");
    StringUtils::ToLower(t);
    EXPECT_EQ(t, u"hello, world");
}

// Every character is 10 pixels wide.
int TenPerChar(const std::u16string& token) { return static_cast<int>(token.size()) * 10; }

TEST(StringUtilsTest, WordWrapKeepsAFittingTextOnOneLine) {
    Texts lines;
    StringUtils::WordWrap(u"ab cd", lines, 100, TenPerChar);
    EXPECT_EQ(lines, (Texts{u"ab cd"}));
}

TEST(StringUtilsTest, WordWrapDropsTheSingleBlankAtABreak) {
    Texts lines;
    // "aaa" 30, " " 40, "bbb" 70 >= 60: break before "bbb"; the line keeps its trailing blank.
    StringUtils::WordWrap(u"aaa bbb ccc", lines, 60, TenPerChar);
    EXPECT_EQ(lines, (Texts{u"aaa ", u"bbb ", u"ccc"}));

    lines.clear();
    // The break falls on the blank itself: it is dropped and the next line starts with "bb".
    StringUtils::WordWrap(u"aaaaa bb", lines, 55, TenPerChar);
    EXPECT_EQ(lines, (Texts{u"aaaaa", u"bb"}));
}

TEST(StringUtilsTest, WordWrapStartsWithAnEmptyLineWhenTheFirstWordIsTooWide) {
    Texts lines;
    StringUtils::WordWrap(u"abcdef", lines, 30, TenPerChar);
    EXPECT_EQ(lines, (Texts{u"", u"abcdef"}));
}

TEST(StringUtilsTest, WordWrapCutsAnOverlongLineByCharacterCount) {
    Texts lines;
    // The width in pixels is compared with the number of characters: with a width of 3 the
    // long line "abcdefg" is cut into pieces of 3 characters when the next word arrives.
    StringUtils::WordWrap(u"abcdefg h", lines, 3, [](const std::u16string& t) { return t == u"abcdefg" ? 1 : 5; });
    EXPECT_EQ(lines, (Texts{u"abc", u"def", u"g", u"", u"h"}));
}

TEST(StringUtilsTest, WordWrapEndsForWidthsOfZeroAndBelow) {
    for (int width : {0, -5}) {
        Texts lines;
        StringUtils::WordWrap(u"ab cd", lines, width, TenPerChar);
        EXPECT_EQ(lines, (Texts{u"", u"ab", u"", u"cd"})) << width;
    }
}

TEST(StringUtilsTest, URLEncodeEscapesReservedAndOutOfRangeCharacters) {
    EXPECT_EQ(StringUtils::URLEncode(u""), u"");
    EXPECT_EQ(StringUtils::URLEncode(u"a b&c"), u"a%20b%26c");
    EXPECT_EQ(StringUtils::URLEncode(u"~{"), u"%7E%7B");
    EXPECT_EQ(StringUtils::URLEncode(u"'()*-._AZaz09"), u"'()*-._AZaz09");
    EXPECT_EQ(StringUtils::URLEncode(u"\"<>%\\^[]`+$,@:;/!#?=&"),
              u"%22%3C%3E%25%5C%5E%5B%5D%60%2B%24%2C%40%3A%3B%2F%21%23%3F%3D%26");
    EXPECT_EQ(StringUtils::URLEncode(std::u16string{char16_t(0xE9), char16_t(0x20AC)}), u"%E9%20AC");
    EXPECT_EQ(StringUtils::URLEncode(std::u16string{char16_t(1)}), u"%01");
}

TEST(StringUtilsTest, URLDecodeTurnsPlusAndPercentEscapesIntoBytes) {
    EXPECT_EQ(StringUtils::URLDecode("%41+b%6a"), "A bj");
    EXPECT_EQ(StringUtils::URLDecode("%e9"), "\xE9");
    // Missing or non-hexadecimal digits count as 0.
    EXPECT_EQ(StringUtils::URLDecode("x%4"), "x\x40");
    EXPECT_EQ(StringUtils::URLDecode("%G1y"), std::string("\x01y"));
    EXPECT_EQ(StringUtils::URLDecode("%"), std::string(1, '\0'));
}

struct CommaPunct : std::numpunct<char> {
    char do_thousands_sep() const override { return ','; }
};
struct DotPunct : std::numpunct<char> {
    char do_thousands_sep() const override { return '.'; }
};

TEST(StringUtilsTest, FormatNumGroupsThreeDigitsWithTheLocaleSeparator) {
    const std::locale comma(std::locale::classic(), new CommaPunct);
    EXPECT_EQ(StringUtils::FormatNum(0, comma), u"0");
    EXPECT_EQ(StringUtils::FormatNum(999, comma), u"999");
    EXPECT_EQ(StringUtils::FormatNum(1000, comma), u"1,000");
    EXPECT_EQ(StringUtils::FormatNum(-5, comma), u"-5");
    EXPECT_EQ(StringUtils::FormatNum(-1005, comma), u"-1,005");
    EXPECT_EQ(StringUtils::FormatNum(1234567, comma), u"1,234,567");
    EXPECT_EQ(StringUtils::FormatNum(-2147483647 - 1, comma), u"-2,147,483,648");
    const std::locale dot(std::locale::classic(), new DotPunct);
    EXPECT_EQ(StringUtils::FormatNum(1000001, dot), u"1.000.001");
}

} // namespace
