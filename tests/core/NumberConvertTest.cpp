// Numbers from files into ints: truncation, clamping and the leading integer of a text.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "core/NumberConvert.h"

namespace {

TEST(NumberConvertTest, TruncationAndClampingStayInTheIntRange) {
    // Toward zero, not down: a floor would give -3.
    EXPECT_EQ(NumberConvert::TruncateToInt(-2.9), -2);
    EXPECT_EQ(NumberConvert::TruncateToInt(1e12), INT_MAX);
    // Converting NaN to int is undefined in C++, so it needs a result of its own.
    EXPECT_EQ(NumberConvert::TruncateToInt(std::nan("")), 0);
    EXPECT_EQ(NumberConvert::ClampToInt(INT64_MIN), INT_MIN);
    // The true sum, 2147483648, does not fit an int, and plain signed overflow is undefined.
    EXPECT_EQ(NumberConvert::SaturatingAdd(INT_MAX, 1), INT_MAX);
}

TEST(NumberConvertTest, TheLeadingIntegerOfAText) {
    // The field from is an index into the text. In "frame12-3" index 5 starts "12", which ends at
    // the '-', and index 8 is the 3 after it. Index 9 lies past the end of "12" and gives 0.
    const struct {
        const char16_t* text;
        size_t from;
        int value;
    } cases[] = {
        {u"42", 0, 42},           {u" \t-7x", 0, -7},        {u"+3,4", 0, 3},
        {u"", 0, 0},              {u"abc", 0, 0},            {u"-", 0, 0},
        {u"1.9", 0, 1},           {u"99999999999", 0, INT_MAX}, {u"-99999999999999999999", 0, INT_MIN},
        {u"frame12-3", 5, 12},    {u"frame12-3", 8, 3},      {u"12", 9, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumberConvert::LeadingInt(c.text, c.from), c.value) << c.from;
}

} // namespace
