/*
 * Converts between UTF-16 and narrow text in two separate ways, and holds small helpers for
 * lengths and paths. NarrowLowByte and WidenSigned work unit by unit, and narrowing a widened text
 * gives back the same bytes. ToUtf8 and FromUtf8 decode whole code points and put U+FFFD where the
 * input is malformed instead of failing. The functions share no state, and those taking a pointer
 * treat null as empty text.
 */
#include "core/TextConvert.h"

namespace TextConvert {

// The high byte is lost, so U+0141 becomes 0x41, the letter A. Zero characters inside the text are
// kept, whereas the pointer overload stops at the first one.
std::string NarrowLowByte(const std::u16string& text) {
    std::string out;
    out.reserve(text.size());
    for (char16_t c : text) out.push_back(static_cast<char>(c & 0xFF));
    return out;
}

std::string NarrowLowByte(const char16_t* text) {
    if (!text) return std::string();
    std::string out;
    for (; *text; ++text) out.push_back(static_cast<char>(*text & 0xFF));
    return out;
}

std::u16string WidenSigned(const std::string& text) {
    std::u16string out;
    out.reserve(text.size());
    // Plain char may be signed or unsigned depending on the platform; going through signed char
    // gives 0xFFE9 for the byte 0xE9 on both.
    for (char c : text) out.push_back(static_cast<char16_t>(static_cast<int16_t>(static_cast<signed char>(c))));
    return out;
}

std::u16string WidenSigned(const char* text) {
    if (!text) return std::u16string();
    return WidenSigned(std::string(text));
}

std::string ToUtf8(const std::u16string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        uint32_t cp = text[i];
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            if (i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
                // Each surrogate carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
                // 0x1F600. The low half is used up here, so the index moves one further.
                cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
                ++i;
            } else {
                cp = 0xFFFD;
            }
        } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
            // A low surrogate seen here had no high one before it, because a proper pair is
            // consumed above.
            cp = 0xFFFD;
        }
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            // The lead byte tells the length and each following byte carries six bits: U+20AC
            // becomes E2 82 AC.
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

std::u16string FromUtf8(const std::string& text) {
    std::u16string out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        unsigned char b = s[i];
        uint32_t cp;
        size_t len;
        // The smallest code point that needs this many bytes. It exposes overlong forms: C0 AF
        // decodes to 0x2F, which is below 0x80 and is refused.
        uint32_t min;
        if (b < 0x80) { cp = b; len = 1; min = 0; }
        else if ((b & 0xE0) == 0xC0) { cp = b & 0x1F; len = 2; min = 0x80; }
        else if ((b & 0xF0) == 0xE0) { cp = b & 0x0F; len = 3; min = 0x800; }
        else if ((b & 0xF8) == 0xF0) { cp = b & 0x07; len = 4; min = 0x10000; }
        else { out.push_back(0xFFFD); ++i; continue; }
        // This check must come before the loop that reads the following bytes, or that loop would
        // run past the end.
        if (i + len > n) { out.push_back(0xFFFD); ++i; continue; }
        bool ok = true;
        for (size_t k = 1; k < len; ++k) {
            if ((s[i + k] & 0xC0) != 0x80) { ok = false; break; }
            cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        if (!ok || cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);
            // Only the lead byte is skipped, so valid text behind it survives: E2 41 42 gives
            // U+FFFD, "A" and "B".
            ++i;
            continue;
        }
        if (cp >= 0x10000) {
            // The reverse of the pairing in ToUtf8: the upper ten bits go into the high surrogate,
            // the lower ten into the low one.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
        i += len;
    }
    return out;
}

std::u16string Ascii(const char* text) {
    std::u16string out;
    if (!text) return out;
    // Bytes are widened without a sign here, unlike in WidenSigned.
    for (; *text; ++text) out.push_back(static_cast<char16_t>(static_cast<unsigned char>(*text)));
    return out;
}

size_t Length(const char16_t* text) {
    if (!text) return 0;
    size_t n = 0;
    while (text[n]) ++n;
    return n;
}

bool IsSafePathComponent(const std::u16string& component) {
    // Refusing a leading dot also rules out "." and "..", which would name the folder itself or
    // its parent.
    if (component.empty() || component[0] == u'.') return false;
    for (char16_t c : component) {
        // The backslash is refused as well, since NormalizeSeparators would turn it into a
        // separator.
        if (c == u'/' || c == u'\\' || c < 0x20 || c == 0x7F) return false;
    }
    return true;
}

std::u16string NormalizeSeparators(const std::u16string& path) {
    std::u16string out = path;
    for (char16_t& c : out) {
        if (c == u'\\') c = u'/';
    }
    return out;
}

} // namespace TextConvert
