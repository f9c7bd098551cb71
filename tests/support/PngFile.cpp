/*
 * Writes a surface as a PNG with its own checksums and stored deflate blocks. SavePng turns the
 * pixels into filtered RGB rows, wraps these in a zlib stream and packs that into chunks, all in
 * memory. The file is opened only at the end, so a null surface or a failed lock leaves an
 * existing file as it was.
 */
#include "support/PngFile.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <vector>

namespace orvex_test {

namespace {

// Returns the running value without the final inversion, which Chunk applies; a result can
// therefore be passed back in as `crc` to continue over more data. The table is built once, on the
// first call.
uint32_t Crc(const uint8_t* data, size_t n, uint32_t crc = 0xFFFFFFFFu) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    for (size_t i = 0; i < n; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return crc;
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// The checksum leaves out the length field. IEND, which has no data, comes to 4 + 4 + 0 + 4 = 12
// bytes.
void Chunk(std::vector<uint8_t>& file, const char* type, const std::vector<uint8_t>& data) {
    Put32(file, static_cast<uint32_t>(data.size()));
    std::vector<uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    file.insert(file.end(), body.begin(), body.end());
    Put32(file, Crc(body.data(), body.size()) ^ 0xFFFFFFFFu);
}

} // namespace

bool SavePng(SDL_Surface* surface, const std::string& path) {
    if (!surface) return false;
    const int w = surface->w, h = surface->h;
    // The rows, each after its filter byte 0, as the picture's RGB.
    std::vector<uint8_t> raw;
    raw.reserve(static_cast<size_t>(h) * (3 * w + 1));
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
    const int bpp = surface->format->BytesPerPixel;
    for (int y = 0; y < h; ++y) {
        raw.push_back(0);
        // Rows are found by pitch, because a surface may pad them beyond w * bpp bytes.
        const uint8_t* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < w; ++x) {
            Uint32 value = 0;
            // Copies just the pixel's own bytes into a zeroed value, so one path serves every
            // pixel size and the last pixel is not read past its end. On a little-endian machine
            // they land in the low bytes, where SDL_GetRGB expects them.
            SDL_memcpy(&value, row + x * bpp, static_cast<size_t>(bpp));
            Uint8 r, g, b;
            SDL_GetRGB(value, surface->format, &r, &g, &b);
            raw.push_back(r);
            raw.push_back(g);
            raw.push_back(b);
        }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);

    // A zlib stream of stored blocks with its Adler-32.
    std::vector<uint8_t> z{0x78, 0x01};
    // Adler-32 starts with a at 1, so zeros count too: a single byte 0 gives a = 1, b = 1 and the
    // checksum 00 01 00 01.
    uint32_t a = 1, b = 0;
    for (uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    // A stored block has a 16-bit length, hence the step: 70000 bytes become blocks of 65535 and
    // 4465, the second marked last. The test for 0 lets empty data still produce the final block
    // that a stream must have.
    for (size_t at = 0; at < raw.size() || at == 0; at += 65535) {
        const size_t n = std::min<size_t>(65535, raw.size() - at);
        const bool last = at + n >= raw.size();
        z.push_back(last ? 1 : 0);
        z.push_back(static_cast<uint8_t>(n));
        z.push_back(static_cast<uint8_t>(n >> 8));
        // The length is followed by its complement, both low byte first: 4465 is 0x1171 and gives
        // 71 11 8E EE.
        z.push_back(static_cast<uint8_t>(~n));
        z.push_back(static_cast<uint8_t>(~n >> 8));
        z.insert(z.end(), raw.begin() + static_cast<long>(at), raw.begin() + static_cast<long>(at + n));
        if (last) break;
    }
    // Highest byte first, unlike the block lengths.
    Put32(z, (b << 16) | a);

    std::vector<uint8_t> file{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    Put32(header, static_cast<uint32_t>(w));
    Put32(header, static_cast<uint32_t>(h));
    header.insert(header.end(), {8, 2, 0, 0, 0}); // 8-bit RGB, no interlace
    Chunk(file, "IHDR", header);
    Chunk(file, "IDAT", z);
    Chunk(file, "IEND", {});
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    return static_cast<bool>(out);
}

} // namespace orvex_test
