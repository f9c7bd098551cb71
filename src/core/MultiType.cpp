/*
 * Stores a value as text and converts it to or from a number on demand, independent of the global
 * locale where the classic one can be had.
 */
#include "core/MultiType.h"

#include <clocale>
#include <cstdlib>
#include <locale.h>
#include <locale>
#include <sstream>

#include "core/TextConvert.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Created once on first use and kept for the whole run; null if creation failed, which
// ParseDecimal checks.
locale_t ClassicCLocale() {
    static locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return loc;
}

} // namespace

MultiType::MultiType(double value) : _text(FormatNumber(value)) {}

MultiType& MultiType::operator=(const std::u16string& text) {
    _text = text;
    return *this;
}

MultiType& MultiType::operator=(double value) {
    _text = FormatNumber(value);
    return *this;
}

MultiType::operator double() const { return ParseDecimal(TextConvert::NarrowLowByte(_text)); }

// For example " -12.5e3x" gives -12500, and "0x1F" gives 0 because reading stops at the x.
double MultiType::ParseDecimal(const std::string& text) {
    // Cut out the longest decimal prefix ourselves, so that the converter never sees the
    // hexadecimal, "inf" or "nan" forms it would otherwise accept.
    size_t i = 0;
    const size_t n = text.size();
    while (i < n && IsBlank(text[i])) ++i;
    const size_t begin = i;
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    // Counts digits on both sides of the point, so ".5" and "5." are numbers but "." alone is not.
    size_t digits = 0;
    while (i < n && IsDigit(text[i])) ++i, ++digits;
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && IsDigit(text[i])) ++i, ++digits;
    }
    if (digits == 0) return 0.0;
    size_t end = i;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        // The exponent is tried with a separate index: end moves only once a digit follows, so
        // "3e+" reads as 3.
        size_t j = i + 1;
        if (j < n && (text[j] == '+' || text[j] == '-')) ++j;
        if (j < n && IsDigit(text[j])) {
            while (j < n && IsDigit(text[j])) ++j;
            end = j;
        }
    }
    const std::string number = text.substr(begin, end - begin);
    locale_t loc = ClassicCLocale();
    if (loc == static_cast<locale_t>(nullptr)) return std::strtod(number.c_str(), nullptr);
    return strtod_l(number.c_str(), nullptr, loc);
}

std::u16string MultiType::FormatNumber(double value) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    // Default stream precision keeps six significant digits: 1234567 becomes "1.23457e+06".
    out << value;
    return TextConvert::WidenSigned(out.str());
}
