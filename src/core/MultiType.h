#pragma once
// The value of a configuration lookup: one wide text that reads back as text or as a number.
#include <string>
#include <utility>

class MultiType {
public:
    MultiType() = default;
    MultiType(const std::u16string& text) : _text(text) {}
    MultiType(std::u16string&& text) : _text(std::move(text)) {}
    MultiType(const char16_t* text) : _text(text ? text : u"") {}
    MultiType(const MultiType&) = default;
    MultiType(double value);

    MultiType& operator=(const MultiType&) = default;
    MultiType& operator=(const std::u16string& text);
    MultiType& operator=(double value);

    operator std::u16string() const { return _text; }
    const std::u16string& Text() const { return _text; }

    // The text read as a decimal number (never hexadecimal, infinity or NaN); 0 when it is none.
    operator double() const;

    // Decimal reading of narrow text as above; also used by other readers of numbers.
    static double ParseDecimal(const std::string& text);
    // A number written as a default output stream writes it, whatever the global locale.
    static std::u16string FormatNumber(double value);

private:
    std::u16string _text;
};
