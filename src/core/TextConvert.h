#pragma once
// Conversions between the program's UTF-16 text and narrow text.
//
// Two families exist on purpose:
//  - NarrowLowByte / WidenSigned are the program's own 8-bit conversions, used for the log,
//    8-bit text files and registry names: narrowing keeps the low byte of each character,
//    widening sign-extends each byte (0x80..0xFF become 0xFF80..0xFFFF).
//  - ToUtf8 / FromUtf8 are real Unicode conversions, used for every file-system path.
#include <string>

namespace TextConvert {

std::string NarrowLowByte(const std::u16string& text);
std::string NarrowLowByte(const char16_t* text); // null gives ""
std::u16string WidenSigned(const std::string& text);
std::u16string WidenSigned(const char* text); // null gives u""

// UTF-16 -> UTF-8; an unpaired surrogate becomes U+FFFD.
std::string ToUtf8(const std::u16string& text);
// UTF-8 -> UTF-16; a malformed sequence becomes U+FFFD.
std::u16string FromUtf8(const std::string& text);

// ASCII-only widening of a literal (every byte below 0x80 is its own character).
std::u16string Ascii(const char* text);

// Length of a zero-terminated UTF-16 text.
size_t Length(const char16_t* text);

// True when a single path component built from outside input is safe to use:
// not empty, no "/", "\\", NUL or control character, and not starting with ".".
bool IsSafePathComponent(const std::u16string& component);

// "\\" in a path from a configuration file is read as "/".
std::u16string NormalizeSeparators(const std::u16string& path);

} // namespace TextConvert
