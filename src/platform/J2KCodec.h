#pragma once
// The JPEG 2000 codec the game's image loader calls, over OpenJPEG: a complete JP2 file or raw
// codestream held in memory (told apart by its first bytes) is decoded into 8-bit samples,
// interleaved, in the byte order of 32-bit pixels with red in 0xFF0000 (B, G, R, A in memory on
// a little-endian machine; a one-component image gives one byte per pixel).
//
// Images whose components are subsampled or whose samples are not 8 bits wide are refused.
// Every handle is independent and the last error is kept per thread, so the codec may be used
// from several threads at once (one handle per thread).
#include <cstddef>

typedef struct J2KImage* J2K_HANDLE;

// The seven values J2K_GetInfoEx fills in.
struct J2K_INFO {
    int Width = 0;
    int Height = 0;
    int Components = 0;
    int Signed = 0;       // the samples are signed (they are delivered offset to 0..255)
    int ColourSpace = 0;  // OpenJPEG's colour space number
    int Tiles = 0;        // number of tiles
    int Depth = 0;        // bits per sample; 0 when the components differ
};

enum J2K_Result {
    J2K_OK = 0,
    J2K_ERR_ARGUMENT = 1,    // no handle, no data or no out pointer
    J2K_ERR_FORMAT = 2,      // neither a JP2 file nor a codestream
    J2K_ERR_HEADER = 3,      // the header cannot be read
    J2K_ERR_SUBSAMPLED = 4,  // a component is subsampled
    J2K_ERR_DEPTH = 5,       // samples are not 8 bits wide
    J2K_ERR_TOO_LARGE = 6,   // more pixels than the codec decodes
    J2K_ERR_DECODE = 7,      // the image data is damaged or cut short
    J2K_ERR_MEMORY = 8,
    J2K_OPTIONS_IGNORED = 10 // an option text this codec does not use: full resolution
};

// Largest image decoded, in pixels and in bytes of samples.
constexpr long long kJ2KMaxPixels = 64LL * 1024 * 1024;
constexpr long long kJ2KMaxBytes = 256LL * 1024 * 1024;

// A handle over a copy of the data with its header read; null on failure (see J2K_getLastError).
J2K_HANDLE J2K_OpenMemory(const unsigned char* data, size_t size);
int J2K_GetInfoEx(J2K_HANDLE handle, J2K_INFO* info);
// The size an option text asks for; J2K_OK for no options.
int J2K_GetResolutionDimensionsByStr(J2K_HANDLE handle, const char* options, int* width, int* height);
// Decodes once; the buffer stays the handle's until J2K_Close.
int J2K_Decode(J2K_HANDLE handle, unsigned char** pixels, size_t* size, const char* options, int* pitch);
void J2K_Close(J2K_HANDLE handle);
// The error of this thread's last J2K_OpenMemory that gave no handle.
int J2K_getLastError();
// A text for a result code, with the codec's own message when the handle has one.
const char* J2K_getErrorStr(int code);
