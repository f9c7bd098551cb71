#pragma once
// The state of one JPEG 2000 decoding over the codec: its handle, the image information it
// reported, its last error and the decoded buffer (the codec's, valid until Reset).
#include <cstddef>
#include <string>

#include "platform/J2KCodec.h"

struct J2KDecoder {
    J2KDecoder() = default;
    ~J2KDecoder() { Reset(); }
    J2KDecoder(const J2KDecoder&) = delete;
    J2KDecoder& operator=(const J2KDecoder&) = delete;

    // Closes the handle and clears everything.
    void Reset();
    // Opens the data (Reset first when a handle is open) and reads the information; 0 or the
    // codec's error code.
    int Open(const unsigned char* data, size_t size);
    int ReadInfo();
    // 0, or the codec's error code (the decoder is then Reset).
    int Decode(const char* options);

    J2K_HANDLE handle = nullptr;
    int width = 0;
    int height = 0;
    int components = 0;
    int unused[3] = {};
    int depth = 0;
    std::u16string errorText;
    unsigned char* pixels = nullptr;
    size_t size = 0;
    int pitch = 0;
};
