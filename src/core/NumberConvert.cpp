#include "core/NumberConvert.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace NumberConvert {

int TruncateToInt(double value) {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}

int ClampToInt(int64_t value) { return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX)); }

int SaturatingAdd(int a, int b) { return ClampToInt(static_cast<int64_t>(a) + static_cast<int64_t>(b)); }

} // namespace NumberConvert
