/*
 * Brings doubles, 64-bit sums and text into the int range by clamping in a wider type before the
 * cast.
 */
#include "core/NumberConvert.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace NumberConvert {

int TruncateToInt(double value) {
    // NaN fails both range comparisons below, so it has to be caught first.
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}

int ClampToInt(int64_t value) { return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX)); }

int SaturatingAdd(int a, int b) { return ClampToInt(static_cast<int64_t>(a) + static_cast<int64_t>(b)); }

// For example "  -42px" gives -42. Blanks after the sign end the number, so "- 5" gives 0.
int LeadingInt(const std::u16string& text, size_t from) {
    size_t i = from;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
    int64_t value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        value = value * 10 + (text[i] - u'0');
        // Stopping here keeps the next multiplication by 10 within 64 bits, however long the digit
        // run.
        if (value > INT64_C(1) << 40) break; // far beyond int already
    }
    return ClampToInt(negative ? -value : value);
}

} // namespace NumberConvert
