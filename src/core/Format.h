#pragma once
// The one printf-style formatter of the program's wide formats.
//
//   %s  wide text (std::u16string, const char16_t*, or anything convertible to std::u16string)
//   %S, %hs  narrow text (std::string, const char*)
//   %d %i %u %x %X %o %c %f %F %e %E %g %G %p %%  as usual, with flags, width and precision
//   ("*" takes the width or precision from the next argument); length modifiers are accepted
//   and ignored except that "h" before "s" means narrow text.
//
// It is type-checked: every argument carries its type, a mismatch is converted sensibly
// (a number for %s prints the number, a text for %d prints the text) and a missing argument
// prints "(missing)"; nothing is ever read past the arguments given. The format must be a
// literal (the template takes a reference to a character array), so outside text can never
// become a format. Output is cut at kMaxOutput characters.
#include <cstdint>
#include <string>
#include <type_traits>

namespace Fmt {

constexpr size_t kMaxOutput = 100000;

class Arg {
public:
    enum class Kind { None, Signed, Unsigned, Double, Wide, Narrow, Char, Pointer };

    Arg() = default;
    Arg(bool v) : kind_(Kind::Signed), bits_(32), i_(v ? 1 : 0) {}
    Arg(char v) : kind_(Kind::Char), c_(static_cast<char16_t>(static_cast<unsigned char>(v))) {}
    Arg(char16_t v) : kind_(Kind::Char), c_(v) {}
    Arg(signed char v) : kind_(Kind::Signed), bits_(8), i_(v) {}
    Arg(unsigned char v) : kind_(Kind::Unsigned), bits_(8), u_(v) {}
    Arg(short v) : kind_(Kind::Signed), bits_(16), i_(v) {}
    Arg(unsigned short v) : kind_(Kind::Unsigned), bits_(16), u_(v) {}
    Arg(int v) : kind_(Kind::Signed), bits_(32), i_(v) {}
    Arg(unsigned v) : kind_(Kind::Unsigned), bits_(32), u_(v) {}
    Arg(long v) : kind_(Kind::Signed), bits_(sizeof(long) * 8), i_(v) {}
    Arg(unsigned long v) : kind_(Kind::Unsigned), bits_(sizeof(long) * 8), u_(v) {}
    Arg(long long v) : kind_(Kind::Signed), bits_(64), i_(v) {}
    Arg(unsigned long long v) : kind_(Kind::Unsigned), bits_(64), u_(v) {}
    Arg(float v) : kind_(Kind::Double), d_(v) {}
    Arg(double v) : kind_(Kind::Double), d_(v) {}
    Arg(long double v) : kind_(Kind::Double), d_(static_cast<double>(v)) {}
    Arg(const char16_t* v) : kind_(Kind::Wide), w_(v), wlen_(Len(v)) {}
    Arg(char16_t* v) : Arg(static_cast<const char16_t*>(v)) {}
    Arg(const std::u16string& v) : kind_(Kind::Wide), w_(v.data()), wlen_(v.size()) {}
    Arg(const char* v) : kind_(Kind::Narrow), n_(v), nlen_(v ? std::char_traits<char>::length(v) : 0) {}
    Arg(char* v) : Arg(static_cast<const char*>(v)) {}
    Arg(const std::string& v) : kind_(Kind::Narrow), n_(v.data()), nlen_(v.size()) {}
    Arg(const void* v) : kind_(Kind::Pointer), p_(v) {}
    Arg(void* v) : Arg(static_cast<const void*>(v)) {}
    Arg(std::nullptr_t) : kind_(Kind::Pointer), p_(nullptr) {}

    // Enumerations print as their numbers.
    template <class T, std::enable_if_t<std::is_enum<T>::value, int> = 0>
    Arg(T v) : Arg(static_cast<std::underlying_type_t<T>>(v)) {}

    // Types that convert to wide text (such as MultiType) print as that text.
    template <class T,
              std::enable_if_t<!std::is_enum<T>::value && !std::is_arithmetic<T>::value &&
                                   !std::is_pointer<T>::value &&
                                   !std::is_same<std::decay_t<T>, std::u16string>::value &&
                                   !std::is_same<std::decay_t<T>, std::string>::value &&
                                   std::is_convertible<const T&, std::u16string>::value,
                               int> = 0>
    Arg(const T& v) : kind_(Kind::Wide), owns_(true), owned_(static_cast<std::u16string>(v)) {
        wlen_ = owned_.size();
    }

    // Arguments live only inside one call; they point into the caller's values.
    Arg(const Arg&) = delete;
    Arg& operator=(const Arg&) = delete;

    Kind kind() const { return kind_; }
    int bits() const { return bits_; }
    int64_t AsSigned() const;
    uint64_t AsUnsigned() const;
    double AsDouble() const;
    std::u16string AsText() const;
    const char16_t* wide() const { return owns_ ? owned_.data() : w_; }
    size_t wideLength() const { return wlen_; }
    const char* narrow() const { return n_; }
    size_t narrowLength() const { return nlen_; }
    char16_t character() const { return c_; }
    const void* pointer() const { return p_; }

private:
    static size_t Len(const char16_t* s) {
        size_t n = 0;
        if (s) while (s[n]) ++n;
        return n;
    }

    Kind kind_ = Kind::None;
    int bits_ = 0;
    int64_t i_ = 0;
    uint64_t u_ = 0;
    double d_ = 0;
    char16_t c_ = 0;
    const void* p_ = nullptr;
    const char16_t* w_ = nullptr;
    size_t wlen_ = 0;
    const char* n_ = nullptr;
    size_t nlen_ = 0;
    bool owns_ = false;
    std::u16string owned_;
};

namespace detail {
// The engine. Not for direct use: it takes any format, so only the literal-only templates
// below (and framework wrappers built the same way, such as Debug::DebugVar2) call it.
std::u16string FormatArgs(const char16_t* format, size_t formatLength, const Arg* args, size_t count);
void AppendFormatArgs(std::u16string& out, const char16_t* format, size_t formatLength, const Arg* args,
                      size_t count);
std::u16string WidenFormat(const char* format, size_t formatLength);
} // namespace detail

// Wide format, wide result.
template <size_t N, class... A>
std::u16string Format(const char16_t (&format)[N], const A&... args) {
    const Arg list[] = {Arg(args)..., Arg()};
    return detail::FormatArgs(format, N - 1, list, sizeof...(A));
}

// Narrow format (ASCII), narrow result: the wide result narrowed to its low bytes.
template <size_t N, class... A>
std::string FormatNarrow(const char (&format)[N], const A&... args) {
    const Arg list[] = {Arg(args)..., Arg()};
    std::u16string wide = detail::FormatArgs(detail::WidenFormat(format, N - 1).c_str(), N - 1, list, sizeof...(A));
    std::string out;
    out.reserve(wide.size());
    for (char16_t c : wide) out.push_back(static_cast<char>(c & 0xFF));
    return out;
}

} // namespace Fmt
