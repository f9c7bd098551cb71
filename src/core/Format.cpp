/*
 * Turns a format and an array of typed arguments into wide text. AppendFormatArgs walks the format
 * once, gathers flags, width and precision into a Directive, takes the next argument and has it
 * converted by the As methods of Arg or by snprintf. Pad then lays the piece out in its width, and
 * everything reaches the output through Append, which keeps the length limit. The conversion
 * chosen by the format and the kind stored in the argument may differ, so each As method gives
 * some answer for every kind.
 */
#include "core/Format.h"

#include <cmath>
#include <cstdio>

namespace Fmt {

int64_t Arg::AsSigned() const {
    switch (kind_) {
    case Kind::Signed: return i_;
    case Kind::Unsigned: return static_cast<int64_t>(u_);
    case Kind::Double:
        if (std::isnan(d_)) return 0;
        // Casting a double outside the integer's range is undefined, so the value is clamped
        // first. 9.2e18 lies just under the largest int64_t, about 9.223e18.
        if (d_ >= 9.2e18) return INT64_MAX;
        if (d_ <= -9.2e18) return INT64_MIN;
        return static_cast<int64_t>(d_);
    case Kind::Char: return c_;
    case Kind::Pointer: return static_cast<int64_t>(reinterpret_cast<uintptr_t>(p_));
    default: return 0;
    }
}

uint64_t Arg::AsUnsigned() const {
    switch (kind_) {
    case Kind::Signed:
        // A negative 32-bit int prints as its 32-bit pattern, as printf would.
        if (bits_ < 64 && i_ < 0) return static_cast<uint64_t>(i_) & ((uint64_t(1) << bits_) - 1);
        // A 64-bit value needs no mask, and building one would shift by 64, which is undefined.
        // Narrower negatives were masked above: an int of -1 gives 4294967295.
        return static_cast<uint64_t>(i_);
    case Kind::Unsigned: return u_;
    // Negative numbers and NaN become 0, and the upper test keeps the cast below 2^64, about
    // 1.845e19.
    case Kind::Double: return d_ <= 0 || std::isnan(d_) ? 0 : d_ >= 1.8e19 ? UINT64_MAX : static_cast<uint64_t>(d_);
    case Kind::Char: return c_;
    case Kind::Pointer: return reinterpret_cast<uintptr_t>(p_);
    default: return 0;
    }
}

double Arg::AsDouble() const {
    switch (kind_) {
    case Kind::Signed: return static_cast<double>(i_);
    case Kind::Unsigned: return static_cast<double>(u_);
    case Kind::Double: return d_;
    case Kind::Char: return c_;
    default: return 0;
    }
}

std::u16string Arg::AsText() const {
    switch (kind_) {
    case Kind::Wide: return wide() ? std::u16string(wide(), wlen_) : std::u16string(u"(null)");
    case Kind::Narrow: {
        if (!n_) return u"(null)";
        std::u16string out;
        out.reserve(nlen_);
        // Each byte is widened with its sign, so 0xE9 becomes 0xFFE9. Narrowing to the low byte,
        // as FormatNarrow does, gives 0xE9 back.
        for (size_t k = 0; k < nlen_; ++k) {
            out.push_back(static_cast<char16_t>(static_cast<int16_t>(static_cast<signed char>(n_[k]))));
        }
        return out;
    }
    case Kind::Char: return std::u16string(1, c_);
    case Kind::None: return u"(missing)";
    default: break;
    }
    char buf[64];
    if (kind_ == Kind::Signed) std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(i_));
    else if (kind_ == Kind::Unsigned) std::snprintf(buf, sizeof buf, "%llu", static_cast<unsigned long long>(u_));
    else if (kind_ == Kind::Double) std::snprintf(buf, sizeof buf, "%g", d_);
    else std::snprintf(buf, sizeof buf, "%p", p_);
    std::u16string out;
    for (const char* q = buf; *q; ++q) out.push_back(static_cast<char16_t>(*q));
    return out;
}

namespace detail {

namespace {

// A width or precision of -1 means none was given. For precision this differs from 0, which cuts a
// text to nothing.
struct Directive {
    bool left = false, plus = false, space = false, zero = false, alt = false;
    int width = -1;
    int precision = -1;
    bool narrowText = false;
};

void Append(std::u16string& out, const std::u16string& text) {
    if (out.size() >= kMaxOutput) return;
    size_t room = kMaxOutput - out.size();
    // The last piece is cut to the room left, so the output ends exactly at the limit rather than
    // dropping the whole piece.
    out.append(text, 0, text.size() < room ? text.size() : room);
}


// Width only ever adds characters; a body that is already wide enough goes out whole. Left
// alignment wins over zero fill, and zero fill applies to numbers only, so a text is padded with
// spaces even under a "0" flag.
void Pad(std::u16string& out, const std::u16string& body, const Directive& directive, bool numeric) {
    size_t width = directive.width > 0 ? static_cast<size_t>(directive.width) : 0;
    if (width > kMaxOutput) width = kMaxOutput;
    if (body.size() >= width) {
        Append(out, body);
        return;
    }
    size_t fill = width - body.size();
    if (directive.left) {
        Append(out, body);
        Append(out, std::u16string(fill, u' '));
    } else if (directive.zero && numeric) {
        // Zeros go after the sign or the 0x prefix.
        size_t prefix = 0;
        // With width 8, "-42" becomes "-0000042" and "0x1f" becomes "0x00001f". A sign and a hex
        // prefix are both skipped when both are present.
        if (!body.empty() && (body[0] == u'-' || body[0] == u'+' || body[0] == u' ')) prefix = 1;
        if (body.size() >= prefix + 2 && body[prefix] == u'0' && (body[prefix + 1] == u'x' || body[prefix + 1] == u'X'))
            prefix += 2;
        Append(out, body.substr(0, prefix));
        Append(out, std::u16string(fill, u'0'));
        Append(out, body.substr(prefix));
    } else {
        Append(out, std::u16string(fill, u' '));
        Append(out, body);
    }
}

std::u16string FromAscii(const char* text) {
    std::u16string out;
    for (; *text; ++text) out.push_back(static_cast<char16_t>(static_cast<unsigned char>(*text)));
    return out;
}

// Rebuilds a small narrow format for snprintf from the checked flags and precision. Width and the
// "0" flag are left out on purpose, since Pad applies them afterwards; passing them here too would
// pad twice.
std::u16string FormatNumber(const Arg& arg, char conv, const Directive& directive) {
    char flags[8];
    int f = 0;
    if (directive.left) flags[f++] = '-';
    if (directive.plus) flags[f++] = '+';
    if (directive.space) flags[f++] = ' ';
    if (directive.alt) flags[f++] = '#';
    flags[f] = 0;
    char fmt[32];
    char buf[512];
    // 200 decimals keep the result inside buf: a value near 1e300 has 301 digits before the point,
    // so with sign and point it needs about 503 characters.
    int precision = directive.precision > 200 ? 200 : directive.precision;
    if (conv == 'd' || conv == 'i') {
        // Flag "+" and precision 3 build "%+.3lld". The "ll" must match the long long cast in the
        // call below, whatever size the argument had.
        if (precision >= 0) std::snprintf(fmt, sizeof fmt, "%%%s.%dlld", flags, precision);
        else std::snprintf(fmt, sizeof fmt, "%%%slld", flags);
        std::snprintf(buf, sizeof buf, fmt, static_cast<long long>(arg.AsSigned()));
    } else if (conv == 'u' || conv == 'x' || conv == 'X' || conv == 'o') {
        if (precision >= 0) std::snprintf(fmt, sizeof fmt, "%%%s.%dll%c", flags, precision, conv);
        else std::snprintf(fmt, sizeof fmt, "%%%sll%c", flags, conv);
        std::snprintf(buf, sizeof buf, fmt, static_cast<unsigned long long>(arg.AsUnsigned()));
    } else {
        double value = arg.AsDouble();
        if (precision >= 0) std::snprintf(fmt, sizeof fmt, "%%%s.%d%c", flags, precision, conv);
        else std::snprintf(fmt, sizeof fmt, "%%%s%c", flags, conv);
        // Values beyond 1e300 in fixed notation would need more room than the buffer; snprintf cuts them.
        std::snprintf(buf, sizeof buf, fmt, value);
    }
    return FromAscii(buf);
}

} // namespace

// Stops at a zero character, so the result may be shorter than formatLength. AppendFormatArgs
// stops at the terminator as well, which lets FormatNarrow pass the original length along.
std::u16string WidenFormat(const char* format, size_t formatLength) {
    std::u16string out;
    out.reserve(formatLength);
    for (size_t k = 0; k < formatLength && format[k]; ++k) out.push_back(static_cast<char16_t>(static_cast<unsigned char>(format[k])));
    return out;
}

// Text already in out counts toward kMaxOutput, and new text is added behind it.
void AppendFormatArgs(std::u16string& out, const char16_t* format, size_t formatLength, const Arg* args, size_t count) {
    static const Arg kMissing;
    size_t next = 0;
    // Once the arguments run out, next stays at count and every further request gets kMissing,
    // which reads as "(missing)" in text and as 0 for a "*" width or precision.
    auto take = [&]() -> const Arg& { return next < count ? args[next++] : kMissing; };
    size_t i = 0;
    while (i < formatLength && format[i] && out.size() < kMaxOutput) {
        char16_t c = format[i];
        if (c != u'%') {
            // Copies the whole run up to the next "%" in one piece.
            size_t j = i;
            while (j < formatLength && format[j] && format[j] != u'%') ++j;
            Append(out, std::u16string(format + i, j - i));
            i = j;
            continue;
        }
        ++i;
        if (i >= formatLength || !format[i]) {
            Append(out, u"%");
            break;
        }
        if (format[i] == u'%') {
            Append(out, u"%");
            ++i;
            continue;
        }
        Directive directive;
        // Flags may come in any order and repeat. A leading "0" is consumed here, so "%08d" yields
        // the zero flag and then width 8.
        for (; i < formatLength; ++i) {
            char16_t fl = format[i];
            if (fl == u'-') directive.left = true;
            else if (fl == u'+') directive.plus = true;
            else if (fl == u' ') directive.space = true;
            else if (fl == u'0') directive.zero = true;
            else if (fl == u'#') directive.alt = true;
            else break;
        }
        if (i < formatLength && format[i] == u'*') {
            // A negative width from an argument means left alignment with its magnitude: -6 with
            // "ab" gives "ab" and four spaces.
            int64_t w = take().AsSigned();
            if (w < 0) {
                directive.left = true;
                w = -w;
            }
            directive.width = static_cast<int>(w > 100000 ? 100000 : w);
            ++i;
        } else {
            while (i < formatLength && format[i] >= u'0' && format[i] <= u'9') {
                directive.width = (directive.width < 0 ? 0 : directive.width) * 10 + (format[i] - u'0');
                // Capping after every digit keeps the next multiplication by ten far from int
                // overflow, however long the digit string is.
                if (directive.width > 100000) directive.width = 100000;
                ++i;
            }
        }
        if (i < formatLength && format[i] == u'.') {
            ++i;
            // A point with no digits after it means precision 0, so "%.s" prints no text.
            directive.precision = 0;
            if (i < formatLength && format[i] == u'*') {
                int64_t p = take().AsSigned();
                // A negative precision from an argument counts as not given, unlike a negative
                // width.
                directive.precision = p < 0 ? -1 : static_cast<int>(p > 100000 ? 100000 : p);
                ++i;
            } else {
                while (i < formatLength && format[i] >= u'0' && format[i] <= u'9') {
                    directive.precision = directive.precision * 10 + (format[i] - u'0');
                    if (directive.precision > 100000) directive.precision = 100000;
                    ++i;
                }
            }
        }
        // Length modifiers: only "h" before s/c matters (narrow text).
        while (i < formatLength) {
            // "I64" is skipped only as a complete group; an "I" without "64" is left to be read as
            // the conversion character.
            char16_t m = format[i];
            if (m == u'h') { directive.narrowText = true; ++i; }
            else if (m == u'l' || m == u'L' || m == u'j' || m == u'z' || m == u't') ++i;
            else if (m == u'I' && i + 2 < formatLength && format[i + 1] == u'6' && format[i + 2] == u'4') i += 3;
            else break;
        }
        // A directive cut off by the end of the format prints nothing.
        if (i >= formatLength || !format[i]) break;
        char16_t conv = format[i++];
        switch (conv) {
        case u's':
        case u'S': {
            const Arg& arg = take();
            // Both letters share this path because the argument knows whether it is wide or
            // narrow. Precision is the most characters shown: "%.3s" of "abcdef" gives "abc".
            std::u16string text = arg.AsText();
            if (directive.precision >= 0 && static_cast<size_t>(directive.precision) < text.size()) text.resize(directive.precision);
            Pad(out, text, directive, false);
            break;
        }
        case u'c':
        case u'C': {
            const Arg& arg = take();
            // A number is taken as a character code, so 65 prints "A".
            char16_t ch = arg.kind() == Arg::Kind::Char ? arg.character() : static_cast<char16_t>(arg.AsSigned());
            Pad(out, std::u16string(1, ch), directive, false);
            break;
        }
        case u'd': case u'i': case u'u': case u'x': case u'X': case u'o':
        case u'f': case u'F': case u'e': case u'E': case u'g': case u'G': {
            const Arg& arg = take();
            // Text given to a numeric conversion, or no argument at all, prints as text;
            // FormatNumber would turn it into a misleading 0.
            if (arg.kind() == Arg::Kind::Wide || arg.kind() == Arg::Kind::Narrow || arg.kind() == Arg::Kind::None) {
                Pad(out, arg.AsText(), directive, false);
            } else {
                Pad(out, FormatNumber(arg, static_cast<char>(conv), directive), directive, true);
            }
            break;
        }
        case u'p': {
            const Arg& arg = take();
            char buf[32];
            // An argument that is not a pointer is still consumed, so later directives stay in
            // step, but it prints as a null pointer.
            std::snprintf(buf, sizeof buf, "%p", arg.kind() == Arg::Kind::Pointer ? arg.pointer() : nullptr);
            Pad(out, FromAscii(buf), directive, false);
            break;
        }
        default:
            // Unknown conversion: shown as written, consuming nothing.
            Append(out, u"%");
            Append(out, std::u16string(1, conv));
            break;
        }
    }
}

std::u16string FormatArgs(const char16_t* format, size_t formatLength, const Arg* args, size_t count) {
    std::u16string out;
    AppendFormatArgs(out, format, formatLength, args, count);
    return out;
}

} // namespace detail
} // namespace Fmt
