// Writes the input to a file and reads it back line by line, in either encoding.
#include <cstdint>
#include <string>

#include "core/TextFileUnicode.h"
#include "support/InputFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!fuzz_support::WriteFile("fuzz-input.txt", data, size)) return 0;
    TextFileUnicode file(u"fuzz-input.txt");
    if (!file.OpenIn(true)) return 0;
    std::u16string line;
    size_t total = 0;
    int encoding = file.Unicode();
    if (encoding != 1 && encoding != 2) __builtin_trap();
    while (file.GetLine(line)) {
        for (char16_t c : line) {
            if (c == u'\r' || c == u'\n') __builtin_trap(); // line ends never reach a line
        }
        total += line.size() + 1;
        if (total > size + 1) __builtin_trap(); // never more characters than bytes
    }
    file.Close();
    return 0;
}
