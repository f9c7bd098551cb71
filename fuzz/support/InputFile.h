#pragma once
// The targets hand their input to the code under test as files in the working folder.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "core/File.h"

namespace fuzz_support {

// The bytes as the whole file; false when it cannot be opened.
inline bool WriteFile(const char* path, const void* data, size_t size) {
    std::FILE* f = std::fopen(path, "wb");
    if (!f) return false;
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
    return true;
}

inline bool WriteFile(const char* path, const std::string& text) { return WriteFile(path, text.data(), text.size()); }

// The bytes as a scrambled companion file, which reads back as the bytes themselves.
inline bool WriteScrambled(const char* path, const uint8_t* data, size_t size) {
    std::vector<uint8_t> scrambled(data, data + size);
    if (!scrambled.empty()) File::DecryptData(scrambled.data(), static_cast<unsigned>(scrambled.size()));
    return WriteFile(path, scrambled.data(), scrambled.size());
}

} // namespace fuzz_support
