/*
 * Cuts, trims, wraps, re-cases and escapes text, and formats integers with grouped digits. No
 * function keeps state between calls apart from constant character sets. Tokenize, SplitString and
 * WordWrap append to the caller's vector without clearing it, so earlier entries stay. WordWrap
 * takes its words and break characters from Tokenize, and OneLine hands its result to Trim.
 * URLEncode takes UTF-16 text while URLDecode works on bytes and leaves any character conversion
 * to the caller.
 */
#include "core/StringUtils.h"

#include <cwctype>

#include "core/Format.h"

namespace {

bool IsOneOf(char16_t c, const std::u16string& set) { return set.find(c) != std::u16string::npos; }

// The characters that URLEncode always escapes, besides those below 33 and above 122.
const std::u16string& ReservedUrlCharacters() {
    static const std::u16string reserved = u"\"<>%\\^[]`+$,@:;/!#?=&";
    return reserved;
}

// The value of one hexadecimal digit, so 'b' gives 11. Other characters give 0 just as '0' does,
// so the caller cannot tell them apart.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 0;
}

} // namespace

// Delimiters at either end of the text give no token, even when they are kept: " a--b " with the
// delimiters " -" gives "a" and "b", or "a", "--" and "b" with keepDelimiters.
void StringUtils::Tokenize(const std::u16string& text, std::vector<std::u16string>& tokens,
                           const std::u16string& delimiters, bool keepDelimiters) {
    const size_t n = text.size();
    size_t i = 0;
    while (i < n && IsOneOf(text[i], delimiters)) ++i;
    while (i < n) {
        const size_t start = i;
        while (i < n && !IsOneOf(text[i], delimiters)) ++i;
        tokens.push_back(text.substr(start, i - start));
        const size_t runStart = i;
        while (i < n && IsOneOf(text[i], delimiters)) ++i;
        // A run that reaches the end of the text has no token after it, and i < n leaves it out.
        if (keepDelimiters && i > runStart && i < n) tokens.push_back(text.substr(runStart, i - runStart));
    }
}

// Unlike Tokenize, this does not merge neighbouring separators: "a,,b" split at "," gives "a", ""
// and "b" and returns 3; with keepSeparator the pieces are "a", "," and ",b".
int StringUtils::SplitString(const std::u16string& text, const std::u16string& separator,
                             std::vector<std::u16string>& pieces, bool keepSeparator) {
    std::vector<size_t> found;
    // An empty separator occurs nowhere (searching for it would never move on).
    if (!separator.empty()) {
        size_t pos = text.find(separator, 0);
        while (pos != std::u16string::npos) {
            found.push_back(pos);
            // Searching on after the whole separator keeps matches from overlapping: "aaa" split
            // at "aa" gives "" and "a".
            pos = text.find(separator, pos + separator.size());
        }
    }
    if (found.empty()) {
        if (text.empty()) return 0;
        pieces.push_back(text);
        return 1;
    }
    pieces.push_back(text.substr(0, found[0]));
    for (size_t k = 0; k < found.size(); ++k) {
        // Each piece runs up to the next match, so keeping the separator only means starting at
        // the match instead of behind it.
        const size_t begin = keepSeparator ? found[k] : found[k] + separator.size();
        const size_t end = k + 1 < found.size() ? found[k + 1] : text.size();
        pieces.push_back(text.substr(begin, end - begin));
    }
    return static_cast<int>(found.size() + 1);
}

// The text is taken by value, so the caller's string is unchanged. Control characters must become
// blanks before Trim, which removes only blanks and tabs; this way a line break at the end
// disappears too.
std::u16string StringUtils::OneLine(std::u16string text) {
    for (char16_t& c : text) {
        if (c < 0x20 || c == 0x7F) c = u' ';
    }
    return Trim(text);
}

std::u16string StringUtils::Trim(const std::u16string& text) {
    static const std::u16string blanks = u" \t";
    const size_t first = text.find_first_not_of(blanks);
    // Empty text and text of blanks alone both end here, so the search from the end below is sure
    // to find something.
    if (first == std::u16string::npos) return std::u16string();
    const size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

// Changes the caller's string in place and returns the same string, so calls can be nested. Each
// 16-bit unit is mapped by itself under the current C locale, and the length never changes.
std::u16string& StringUtils::ToUpper(std::u16string& text) {
    for (char16_t& c : text) {
        const wint_t mapped = std::towupper(static_cast<wint_t>(c));
        // A result that does not fit into 16 bits would be cut to a different character, so the
        // old one is kept.
        if (mapped <= 0xFFFF) c = static_cast<char16_t>(mapped);
    }
    return text;
}

std::u16string& StringUtils::ToLower(std::u16string& text) {
    for (char16_t& c : text) {
        const wint_t mapped = std::towlower(static_cast<wint_t>(c));
        if (mapped <= 0xFFFF) c = static_cast<char16_t>(mapped);
    }
    return text;
}

void StringUtils::WordWrap(const std::u16string& text, std::vector<std::u16string>& lines, int width,
                           const std::function<int(const std::u16string&)>& measure) {
    std::vector<std::u16string> tokens;
    // Kept delimiters come back as tokens of their own, so blanks and hyphens inside a line are
    // measured and added like words.
    Tokenize(text, tokens, u" -", true);
    std::u16string line;
    int lineWidth = 0;
    for (const std::u16string& token : tokens) {
        const int w = measure ? measure(token) : 0;
        const int newWidth = lineWidth + w;
        // The comparison is strict: with a width of 10, a line of 6 and a token of 4 are not
        // joined.
        if (newWidth < width) {
            line += token;
            lineWidth = newWidth;
            continue;
        }
        // The line is full. An over-long line is cut into pieces of (width) characters; with
        // no positive width there is nothing to cut to, and cutting would never end.
        if (width > 0) {
            const size_t limit = static_cast<size_t>(width);
            while (line.size() > limit) {
                lines.push_back(line.substr(0, limit));
                line.erase(0, limit);
            }
        }
        lines.push_back(line);
        // A single blank or hyphen at the break is dropped; another token opens the next line with
        // the width already measured for it.
        if (token == u" " || token == u"-") {
            line.clear();
            lineWidth = 0;
        } else {
            line = token;
            lineWidth = w;
        }
    }
    if (lineWidth > 0) lines.push_back(line);
}

std::u16string StringUtils::URLEncode(const std::u16string& text) {
    std::u16string out;
    out.reserve(text.size());
    for (char16_t c : text) {
        // A blank is below 33 and becomes %20. The percent and plus signs are in the reserved set
        // and become %25 and %2B, since URLDecode gives both a meaning.
        if (c < 33 || c > 122 || IsOneOf(c, ReservedUrlCharacters())) {
            out += Fmt::Format(u"%%%02X", static_cast<unsigned>(c));
        } else {
            out += c;
        }
    }
    return out;
}

std::string StringUtils::URLDecode(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    const size_t n = text.size();
    for (size_t i = 0; i < n; ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%') {
            // A missing or non-hexadecimal digit counts as 0.
            const int high = i + 1 < n ? HexValue(text[i + 1]) : 0;
            const int low = i + 2 < n ? HexValue(text[i + 2]) : 0;
            // Steps over the digits just used. Near the end of the text it moves to the last
            // character, so that the loop stops: "%4" gives the byte 0x40.
            i += (i + 2 < n) ? 2 : (n - 1 - i);
            out += static_cast<char>(high * 16 + low);
        } else {
            out += c;
        }
    }
    return out;
}

std::u16string StringUtils::FormatNum(int number, const std::locale& locale) {
    // The loop below writes nothing for zero, so zero needs its own answer.
    if (number == 0) return u"0";
    // The cast to unsigned char keeps a separator byte above 0x7F from being sign-extended: 0xA0
    // becomes 0x00A0, not 0xFFA0.
    const char16_t separator =
        static_cast<char16_t>(static_cast<unsigned char>(std::use_facet<std::numpunct<char>>(locale).thousands_sep()));
    // In 64 bits so that the smallest int has an absolute value too.
    unsigned long long rest = number < 0 ? static_cast<unsigned long long>(-static_cast<long long>(number))
                                         : static_cast<unsigned long long>(number);
    std::u16string out;
    while (rest > 0) {
        const unsigned group = static_cast<unsigned>(rest % 1000);
        rest /= 1000;
        if (rest > 0) {
            // Groups are taken from the right and put in front. Lower groups need their leading
            // zeros: with a comma as separator, 1005 gives "005" first and then "1", together
            // "1,005".
            out = separator + Fmt::Format(u"%03d", group) + out;
        } else {
            out = Fmt::Format(u"%d", group) + out;
        }
    }
    if (number < 0) out = u"-" + out;
    return out;
}
