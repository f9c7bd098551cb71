/*
 * Checks how MultiType turns text into a number and a number into text. Two case tables drive most
 * of it: one feeds UTF-16 text in and compares the double, the other feeds doubles in and compares
 * the text, through the constructor and through assignment over older text. The remaining tests
 * pin the narrowing of characters, independence from the C and C++ global locales, and copying.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <iostream>
#include <locale>
#include <string>

#include "core/MultiType.h"
#include "core/TextConvert.h"

namespace {

struct ReadCase {
    const char16_t* text;
    double expected;
};

TEST(MultiTypeTest, ReadsTheLongestDecimalPrefixOnly) {
    const ReadCase cases[] = {
        {u"12", 12.0},   {u"0x10", 0.0},         {u"3abc", 3.0}, {u"inf", 0.0},  {u"-infinity", 0.0},
        {u"nan", 0.0},   {u"", 0.0},             {u"abc", 0.0},  {u"+7", 7.0},   {u"  \t-2.5e2x", -250.0},
        {u".5", 0.5},    {u"5.", 5.0},           {u"1e", 1.0},   {u"1e+", 1.0},  {u"2E-1", 0.2},
        {u"-", 0.0},     {u".", 0.0},            {u"0x1p3", 0.0}, {u"1,5", 1.0}, {u"1e400", HUGE_VAL},
    };
    for (const ReadCase& c : cases) {
        // EXPECT_DOUBLE_EQ accepts two equal infinities, so the 1e400 row can expect HUGE_VAL. A
        // NaN equals nothing, so a "nan" that was really parsed would fail its row.
        EXPECT_DOUBLE_EQ(static_cast<double>(MultiType(c.text)), c.expected) << TextConvert::ToUtf8(c.text);
    }
}

TEST(MultiTypeTest, ReadsTheLowByteOfEachCharacter) {
    // U+0131 narrows to 0x31, the digit 1.
    const std::u16string text = {char16_t(0x0131), u'2'};
    EXPECT_DOUBLE_EQ(static_cast<double>(MultiType(text)), 12.0);
}

struct WriteCase {
    double value;
    const char16_t* expected;
};

TEST(MultiTypeTest, WritesNumbersAsADefaultStream) {
    const WriteCase cases[] = {
        {0.5, u"0.5"},       {3, u"3"},         {3.14159265, u"3.14159"}, {1234567, u"1.23457e+06"},
        {123456, u"123456"}, {0.0001, u"0.0001"}, {0.00001, u"1e-05"},      {-2, u"-2"},
        {2.0, u"2"},
    };
    for (const WriteCase& c : cases) {
        EXPECT_EQ(static_cast<std::u16string>(MultiType(c.value)), c.expected) << c.value;
        // Starts from existing text, so a leftover "old" shows up if the assignment does not
        // replace it.
        MultiType m(u"old");
        m = c.value;
        EXPECT_EQ(m.Text(), c.expected) << c.value;
        EXPECT_DOUBLE_EQ(static_cast<double>(MultiType(2.0)), 2.0);
    }
}

// A locale deletes a facet built with the default reference count of 0 when the last locale using
// it goes, so the bare new below needs no delete.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

TEST(MultiTypeTest, NumbersDoNotFollowTheGlobalLocale) {
    // A global locale with a decimal comma must change neither writing nor reading.
    const std::locale oldGlobal = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied, because a later setlocale call may overwrite the string behind the returned pointer.
    const std::string saved = previous ? previous : "C";
    // The || stops at the first locale that is installed. If neither is, LC_NUMERIC stays as it
    // was.
    const bool cComma = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") || std::setlocale(LC_NUMERIC, "fr_FR.UTF-8");
    EXPECT_EQ(MultiType(2.5).Text(), u"2.5");
    EXPECT_DOUBLE_EQ(static_cast<double>(MultiType(u"2.5")), 2.5);
    // Both locales are process-wide and would leak into later tests. A failed EXPECT above still
    // lets the test run on to these lines.
    std::setlocale(LC_NUMERIC, saved.c_str());
    std::locale::global(oldGlobal);
    if (!cComma) std::cout << "(no C locale with a decimal comma installed; C++ locale checked only)\n";
}

TEST(MultiTypeTest, CopiesAndConvertsText) {
    MultiType a(u"hello");
    MultiType b(a);
    a = std::u16string(u"x");
    EXPECT_EQ(static_cast<std::u16string>(b), u"hello");
    EXPECT_EQ(MultiType(static_cast<const char16_t*>(nullptr)).Text(), u"");
}

} // namespace
