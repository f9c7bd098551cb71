#pragma once
// Shared text functions over the program's wide text.
#include <functional>
#include <locale>
#include <string>
#include <vector>

class Font;

class StringUtils {
public:
    // Appends the tokens between runs of delimiter characters; with keepDelimiters, each inner
    // run of delimiters is appended as one token of its own.
    static void Tokenize(const std::u16string& text, std::vector<std::u16string>& tokens,
                         const std::u16string& delimiters, bool keepDelimiters);
    // Appends the pieces between occurrences of the separator (empty pieces included) and
    // returns their number; with keepSeparator every piece after the first starts with it.
    static int SplitString(const std::u16string& text, const std::u16string& separator,
                           std::vector<std::u16string>& pieces, bool keepSeparator);
    // Without leading and trailing blanks and tabs.
    static std::u16string Trim(const std::u16string& text);
    // Outside text for one line of the log: line breaks and other control characters become
    // blanks, so that it can neither break nor forge lines; then trimmed.
    static std::u16string OneLine(std::u16string text);
    static std::u16string& ToUpper(std::u16string& text);
    static std::u16string& ToLower(std::u16string& text);

    // Appends the lines of the text broken to fit a width in pixels, measured with the font
    // (defined with the fonts, in graphics/StringUtilsFont.cpp).
    static void WordWrap(const std::u16string& text, std::vector<std::u16string>& lines, int width, Font* font);
    // The same with any measure of a token's width in pixels.
    static void WordWrap(const std::u16string& text, std::vector<std::u16string>& lines, int width,
                         const std::function<int(const std::u16string&)>& measure);

    static std::u16string URLEncode(const std::u16string& text);
    static std::string URLDecode(const std::string& text);

    // Decimal with the locale's thousands separator between groups of three digits.
    static std::u16string FormatNum(int number, const std::locale& locale = std::locale());
};
