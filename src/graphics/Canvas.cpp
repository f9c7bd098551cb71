/*
 * Wraps an SDL surface with pixel access, dirty rectangles, blits, drop shadows, alpha, zooming
 * and image loading. The loaders read a file's bytes, check the header's claims and the block
 * structure, and only then hand them to SDL_image; the surface may then be converted to a
 * requested or default format. A process-wide recursive mutex guards the default format, which can
 * belong to the screen. Pixel work goes through ReadRaw and WriteRaw under a SurfaceLock, after
 * the caller has checked the bounds. A canvas frees its surface and its drop shadow, but not the
 * shadow's source.
 */
#include "graphics/Canvas.h"
#include "graphics/SurfaceBlit.h"

#include <SDL/SDL_image.h>
#include <SDL/SDL_rotozoom.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <vector>

#include "core/AppServices.h"
#include "core/File.h"
#include "core/TextConvert.h"
#include "graphics/SWFHelper.h"
#include "graphics/WideScreen.h"

namespace {

// The 32-bit layout used when no other format is given: alpha in the top byte, then red, green and
// blue. An opaque red pixel is 0xFFFF0000.
constexpr Uint32 kR32 = 0x00FF0000, kG32 = 0x0000FF00, kB32 = 0x000000FF, kA32 = 0xFF000000;

// A borrowed pointer, replaced by SetDefaultPixelFormat. The struct below it is a copy of the
// first format set, so it stays readable after the original has gone.
SDL_PixelFormat* g_defaultFormat = nullptr;
SDL_PixelFormat g_format32;
bool g_format32Set = false;

// The mutex is made on first use, so static objects in other source files can use it during
// start-up. It is recursive because a thread that holds it through LockAll may call methods here
// that take it again.
std::recursive_mutex& SurfaceMutex() {
    static std::recursive_mutex mutex;
    return mutex;
}

// Rows are pitch bytes apart, which can be more than width times pixel size. With a pitch of 12
// and 3 bytes per pixel, (2, 1) lies at 12 + 6 = 18. Nothing is checked here, so the coordinates
// must be inside the surface.
inline Uint8* PixelAddress(SDL_Surface* s, int x, int y) {
    return static_cast<Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
}

// Gives the pixel in the surface's own format, not as separate colours. memcpy avoids misaligned
// access. Three-byte pixels have no matching integer type and are put together by byte order: 11
// 22 33 in memory reads as 0x332211 on a little-endian machine.
inline Uint32 ReadRaw(SDL_Surface* s, int x, int y) {
    const Uint8* p = PixelAddress(s, x, y);
    switch (s->format->BytesPerPixel) {
    case 1: return *p;
    case 2: { Uint16 v; std::memcpy(&v, p, 2); return v; }
    case 3:
        if (SDL_BYTEORDER == SDL_BIG_ENDIAN) return (Uint32(p[0]) << 16) | (Uint32(p[1]) << 8) | p[2];
        return Uint32(p[0]) | (Uint32(p[1]) << 8) | (Uint32(p[2]) << 16);
    default: { Uint32 v; std::memcpy(&v, p, 4); return v; }
    }
}

// The counterpart of ReadRaw with the same byte order, so a value read and written back is
// unchanged. Bits above the pixel size are dropped.
inline void WriteRaw(SDL_Surface* s, int x, int y, Uint32 v) {
    Uint8* p = PixelAddress(s, x, y);
    switch (s->format->BytesPerPixel) {
    case 1: *p = static_cast<Uint8>(v); break;
    case 2: { Uint16 w = static_cast<Uint16>(v); std::memcpy(p, &w, 2); break; }
    case 3:
        if (SDL_BYTEORDER == SDL_BIG_ENDIAN) {
            p[0] = (v >> 16) & 0xFF; p[1] = (v >> 8) & 0xFF; p[2] = v & 0xFF;
        } else {
            p[0] = v & 0xFF; p[1] = (v >> 8) & 0xFF; p[2] = (v >> 16) & 0xFF;
        }
        break;
    default: std::memcpy(p, &v, 4); break;
    }
}

inline bool Inside(SDL_Surface* s, int x, int y) {
    return s && x >= 0 && y >= 0 && x < s->w && y < s->h;
}

// RAII lock of a surface, only when SDL needs it.
class SurfaceLock {
public:
    // The result of Lock decides whether the destructor unlocks, so a surface that needs no lock,
    // or could not be locked, is not unlocked by mistake.
    explicit SurfaceLock(SDL_Surface* s) : _s(s) { _locked = Canvas::Lock(s); }
    ~SurfaceLock() { if (_locked) Canvas::Unlock(_s); }
    SurfaceLock(const SurfaceLock&) = delete;
    SurfaceLock& operator=(const SurfaceLock&) = delete;

private:
    SDL_Surface* _s;
    bool _locked;
};

// Static loaders log through a short-lived object of their own.
template <size_t N, class... A>
void LoaderLog(int level, const char* file, int line, const char16_t (&format)[N], const A&... args) {
    Debug log(u"Canvas");
    // Negative levels are the error reports; they alone carry the source position.
    if (level < 0) log.DebugSet(file, line);
    log.DebugVar2(level, format, args...);
}

std::u16string TrimSpace(const std::u16string& s) {
    auto blank = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f'; };
    size_t b = 0, e = s.size();
    while (b < e && blank(s[b])) ++b;
    while (e > b && blank(s[e - 1])) --e;
    return s.substr(b, e - b);
}

// The decoder's type hint: the text after the last "." of the file name, none without one.
std::string TypeHint(const std::string& path) {
    size_t slash = path.find_last_of('/');
    size_t dot = path.find_last_of('.');
    // A dot inside a folder name is no extension: "art.v2/pic" gives no hint, "art.v2/pic.png"
    // gives "png". Only "/" counts as a separator, so the callers normalise the path first.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::string();
    return path.substr(dot + 1);
}

// Missing stands for any failed opening. The distinction matters to LoadImgToSurface: a companion
// that Grew ends the load, while one that is Missing, TooBig or Failed lets the plain file be
// tried.
enum class ReadResult { Ok, Missing, TooBig, Grew, Failed };

// Reads a whole file; its size is measured first and checked against the limit before any
// buffer is made for it. A file that grew while read answers Grew.
ReadResult ReadWholeFile(const std::string& path, std::vector<unsigned char>& out) {
    std::FILE* f = File::OpenRegularFile(path, "rb"); // never waits on a named pipe
    if (!f) return ReadResult::Missing;
    ReadResult result = ReadResult::Ok;
    long size = -1;
    if (std::fseek(f, 0, SEEK_END) == 0) size = std::ftell(f);
    if (size < 0 || std::fseek(f, 0, SEEK_SET) != 0) {
        result = ReadResult::Failed;
    } else if (size > Canvas::kMaxImageFileBytes) {
        result = ReadResult::TooBig;
    } else {
        // An empty file gives an empty buffer and Ok; DecodeImageBytes then turns down the zero
        // size.
        out.resize(static_cast<size_t>(size));
        if (size > 0 && std::fread(out.data(), 1, out.size(), f) != out.size()) {
            result = ReadResult::Failed;
        } else if (std::fgetc(f) != EOF) {
            result = ReadResult::Grew;
        }
    }
    std::fclose(f);
    return result;
}

// Each byte becomes unsigned before it is shifted, because a byte of 0x80 or more shifted by 24
// would not fit a signed int. Be16 reads the bytes 01 2C as 300, Le16 reads them as 11265.
inline unsigned Be32(const unsigned char* p) { return (unsigned(p[0]) << 24) | (unsigned(p[1]) << 16) | (unsigned(p[2]) << 8) | p[3]; }
inline unsigned Be16(const unsigned char* p) { return (unsigned(p[0]) << 8) | p[1]; }
inline unsigned Le16(const unsigned char* p) { return unsigned(p[0]) | (unsigned(p[1]) << 8); }
inline unsigned Le32(const unsigned char* p) { return Le16(p) | (Le16(p + 2) << 16); }

// Walks a GIF's blocks the way SDL_image's decoder does until its first image: the result is
// the position of that image's descriptor, or 0 when there is none. `truncated` tells that the
// data ended inside an extension block, where the decoder never returns (it reads the block's
// sub-blocks until a zero length, a failed read moves to the end of the data, and a read there
// is not zero).
size_t GifFirstImage(const unsigned char* d, size_t n, bool& truncated) {
    truncated = false;
    if (n < 13 || (std::memcmp(d, "GIF87a", 6) != 0 && std::memcmp(d, "GIF89a", 6) != 0)) return 0;
    size_t pos = 13;
    // A global colour table follows the 13 header bytes when the top flag bit is set. It has
    // 2^(k+1) entries of 3 bytes, k being the low three bits: flags 0xF7 give 256 entries or 768
    // bytes, so the blocks start at 781.
    if (d[10] & 0x80) pos += 3u * (1u << ((d[10] & 0x07) + 1));
    while (pos < n) {
        if (d[pos] == 0x3B) return 0;   // the trailer
        if (d[pos] == 0x2C) return pos; // the first image
        if (d[pos] != 0x21) {           // the decoder skips stray bytes
            ++pos;
            continue;
        }
        const unsigned char label = pos + 1 < n ? d[pos + 1] : 0;
        pos += 2; // introducer and label
        if (label == 0xF9) {
            // The decoder reads a graphic control extension's first sub-block whatever its
            // length, then the rest up to a zero length.
            if (pos >= n) {
                truncated = true;
                return 0;
            }
            pos += 1u + d[pos];
        }
        for (;;) {
            if (pos >= n) {
                truncated = true;
                return 0;
            }
            // Each sub-block is a length byte and that many data bytes, and a zero length ends the
            // chain. For 03 a b c 00 the position moves by 4, then by 1. A length that points past
            // the end is caught at the top of the next round.
            const size_t length = d[pos];
            pos += 1 + length;
            if (length == 0) break;
        }
    }
    return 0;
}

// GIFs SDL_image's decoder cannot survive, found by fuzzing: data that ends inside an extension
// block before the first image, a first image 0 pixels wide or high (written outside the
// surface made for it), and an LZW code size outside 1..8 (the decoder shifts by it).
bool GifBreaksDecoder(const unsigned char* d, size_t n) {
    bool truncated = false;
    const size_t image = GifFirstImage(d, n, truncated);
    if (truncated) return true;
    // An image position of 0 means none was found, since a descriptor cannot lie before byte 13.
    // The ten bytes asked for cover the descriptor up to its flags, which are read below.
    if (!image || image + 10 > n) return false;
    if (Le16(d + image + 5) == 0 || Le16(d + image + 7) == 0) return true;
    const unsigned flags = d[image + 9];
    size_t codeSize = image + 10;
    // A local colour table lies between the descriptor and the code size byte. Flags of 0x81 mean
    // 4 entries, so the byte moves from image + 10 to image + 22.
    if (flags & 0x80) codeSize += 3u * (1u << ((flags & 0x07) + 1));
    return codeSize < n && (d[codeSize] < 1 || d[codeSize] > 8);
}

// SDL_image's BMP decoder reads its info header without checking the reads, found by fuzzing: a
// file that ends inside that header gets its size and depth from uninitialised values (a
// surface of gigabytes, or none). The file header (14 bytes) and the info header (12 bytes in
// the OS/2 form, else the 40 the decoder reads) must be there.
bool BmpBreaksDecoder(const unsigned char* d, size_t n) {
    if (n < 2 || d[0] != 'B' || d[1] != 'M') return false;
    // The length of the info header is read from bytes 14 to 17, so at least 18 bytes must exist
    // before it can be looked at.
    if (n < 18) return true;
    // A file in the 12-byte form needs 26 bytes in all, any other 54.
    return n < 14u + (Le32(d + 14) == 12 ? 12u : 40u);
}

// SDL_image's PNG reader does not check its reads, so libpng takes a chunk that runs past the
// end of the data, or the chunk header read after it, from bytes that were never there (found
// by fuzzing: a length of 956 MB checksummed from a 69-byte file, 0.4 s a load). Every chunk up
// to the end marker must lie within the data.
bool PngBreaksDecoder(const unsigned char* d, size_t n) {
    static const unsigned char png[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (n < 8 || std::memcmp(d, png, 8) != 0) return false;
    size_t pos = 8;
    // Twelve bytes are the smallest chunk: length, type and checksum of four each. The position
    // never passes the end, because the length is tested before the step, so n - pos cannot wrap
    // round.
    while (n - pos >= 12) {
        const size_t length = Be32(d + pos);
        // Compared by subtraction, since adding a huge length to the position could overflow where
        // size_t has 32 bits. In a 69-byte file with the position at 33, 36 bytes remain and a
        // length above 24 is refused.
        if (length > n - pos - 12) return true;
        if (std::memcmp(d + pos + 4, "IEND", 4) == 0) return false;
        pos += 12 + length;
    }
    // The data ran out before an end marker was seen, which counts as broken too.
    return true;
}

// The picture size a header claims, for the formats whose decoders make a buffer of it at once.
// False when the header is not recognised (the decoder then judges the bytes itself).
bool ClaimedSize(const unsigned char* d, size_t n, long long& w, long long& h) {
    static const unsigned char png[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (n >= 24 && std::memcmp(d, png, 8) == 0) {
        // The sizes come after the 8 signature bytes and the first chunk's length and type, hence
        // offsets 16 and 20.
        w = Be32(d + 16);
        h = Be32(d + 20);
        return true;
    }
    if (n >= 10 && (std::memcmp(d, "GIF87a", 6) == 0 || std::memcmp(d, "GIF89a", 6) == 0)) {
        w = Le16(d + 6);
        h = Le16(d + 8);
        // The decoder makes its surface from the first image descriptor.
        bool truncated = false;
        const size_t image = GifFirstImage(d, n, truncated);
        if (image && image + 9 <= n) {
            // The larger of the screen size and the first image's size is taken for each side. A
            // header of 10 x 10 with an image of 5000 x 20 therefore claims 5000 x 20 and cannot
            // slip a big picture past the limit.
            w = std::max<long long>(w, Le16(d + image + 5));
            h = std::max<long long>(h, Le16(d + image + 7));
        }
        return true;
    }
    if (n >= 26 && d[0] == 'B' && d[1] == 'M') {
        unsigned header = Le32(d + 14);
        if (header == 12) {
            w = Le16(d + 18);
            h = Le16(d + 20);
        } else {
            // These fields are signed, and a negative height marks a picture stored from the top
            // down. The sign is dropped in 64 bits, where even the lowest 32-bit value has a
            // positive counterpart.
            w = static_cast<int32_t>(Le32(d + 18));
            h = static_cast<int32_t>(Le32(d + 22));
            if (w < 0) w = -w;
            if (h < 0) h = -h;
        }
        return true;
    }
    // PNM: "P1" to "P6", then width and height as decimal numbers (comments after "#").
    if (n >= 3 && d[0] == 'P' && d[1] >= '1' && d[1] <= '6') {
        size_t pos = 2;
        long long v[2] = {0, 0};
        // Each round skips blanks and comment lines, then needs a digit. A number stops growing
        // once it reaches 2^40, so a very long row of digits cannot overflow the 64-bit value.
        for (long long& value : v) {
            for (;;) {
                while (pos < n && (d[pos] == ' ' || d[pos] == '\t' || d[pos] == '\r' || d[pos] == '\n')) ++pos;
                if (pos < n && d[pos] == '#') {
                    while (pos < n && d[pos] != '\n') ++pos;
                    continue;
                }
                break;
            }
            if (pos >= n || d[pos] < '0' || d[pos] > '9') return false;
            while (pos < n && d[pos] >= '0' && d[pos] <= '9' && value < (1LL << 40)) value = value * 10 + (d[pos++] - '0');
        }
        w = v[0];
        h = v[1];
        return true;
    }
    // PCX: the picture spans (xmin, ymin) to (xmax, ymax).
    if (n >= 12 && d[0] == 0x0A && d[2] == 1) {
        // Both corners belong to the picture, hence the 1: xmin 0 and xmax 319 give a width of
        // 320. The corners are read as signed 16-bit values and subtracted in a wider type.
        w = static_cast<int16_t>(Le16(d + 8)) - static_cast<int16_t>(Le16(d + 4)) + 1LL;
        h = static_cast<int16_t>(Le16(d + 10)) - static_cast<int16_t>(Le16(d + 6)) + 1LL;
        if (w < 0) w = -w;
        if (h < 0) h = -h;
        return true;
    }
    // GIMP's XCF: "gimp xcf ", a version, then width and height.
    if (n >= 22 && std::memcmp(d, "gimp xcf ", 9) == 0) {
        w = Be32(d + 14);
        h = Be32(d + 18);
        return true;
    }
    if (n >= 4 && d[0] == 0xFF && d[1] == 0xD8) {
        size_t pos = 2;
        while (pos + 4 <= n) {
            // Each segment must start with 0xFF. If the walk lands on anything else, it has lost
            // the segment structure and claims no size.
            if (d[pos] != 0xFF) return false;
            unsigned marker = d[pos + 1];
            if (marker == 0xFF) { ++pos; continue; }
            // These markers stand alone without a length field, so only their two bytes are
            // skipped. Reading a length here would take the next marker for one.
            if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) { pos += 2; continue; }
            unsigned len = Be16(d + pos + 2);
            // The frame headers hold the picture size. The three codes left out lie in the same
            // range but mark other kinds of segment.
            bool sof = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
            if (sof) {
                if (pos + 9 > n) return false;
                // Height comes before width in a frame header, after the marker, the length and
                // one byte of sample precision.
                h = Be16(d + pos + 5);
                w = Be16(d + pos + 7);
                return true;
            }
            // After 0xDA compressed data follows, which has no segment lengths to walk. A length
            // counts its own two bytes, so less than 2 is invalid.
            if (marker == 0xDA || len < 2) return false;
            // The length leaves out the two marker bytes: a segment at 2 with length 16 is
            // followed by one at 20.
            pos += 2 + len;
        }
        return false;
    }
    return false;
}

void FormatMasks(SDL_PixelFormat* f, int& bpp, Uint32& r, Uint32& g, Uint32& b, Uint32& a) {
    // The format is compared with the PerPixelFormat marker before any field is read, so the
    // marker itself is not dereferenced here. The marker gives 32 bits with alpha, null gives 32
    // bits without, and a real format gives its own masks.
    if (!f || f == Canvas::PerPixelFormat()) {
        bpp = 32; r = kR32; g = kG32; b = kB32; a = f ? kA32 : 0;
        return;
    }
    bpp = f->BitsPerPixel; r = f->Rmask; g = f->Gmask; b = f->Bmask; a = f->Amask;
}

// A new surface of the picture's size in the format with the picture blitted in; the picture is
// freed. The caller holds the surface lock (the format may be the screen's).
SDL_Surface* ConvertToFormat(SDL_Surface* loaded, SDL_PixelFormat* format) {
    int bpp;
    Uint32 r, g, b, a;
    FormatMasks(format, bpp, r, g, b, a);
    SDL_Surface* converted = SDL_CreateRGBSurface(SDL_SWSURFACE, loaded->w, loaded->h, bpp, r, g, b, a);
    if (converted) SurfaceBlit(loaded, nullptr, converted, nullptr);
    // Freed even when the new surface could not be made: the caller has given the picture up in
    // either case and gets null on failure.
    SDL_FreeSurface(loaded);
    return converted;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Construction

Canvas::Canvas() : Debug(u"Canvas") {
    Init(nullptr);
}

Canvas::Canvas(SDL_Surface* surface) : Debug(u"Canvas") {
    Init(surface);
}

Canvas::Canvas(const std::u16string& path, SDL_PixelFormat* format) : Debug(u"Canvas") {
    SDL_Surface* surface = nullptr;
    if (!path.empty()) {
        // There are three ways to load: the marker keeps the decoded surface as it is, a given
        // format converts to it, and null converts to the default format. Each failure ends in
        // Init(nullptr), which leaves a canvas without a surface.
        if (format == PerPixelFormat()) {
            surface = LoadImgToSurface(path);
        } else if (format) {
            surface = LoadImgCompatibleToSurface(path, format);
        } else {
            // The default format belongs to the screen, which a mode change replaces: it is read
            // and used under the surface lock, after the (long) load.
            SDL_Surface* loaded = LoadImgToSurface(path);
            // Only noted under the lock and logged after it, so writing the log does not hold up
            // other threads. Without a default format a failed load is not reported here, and a
            // good one is used unconverted.
            bool failed = false;
            {
                std::lock_guard<std::recursive_mutex> guard(SurfaceMutex());
                SDL_PixelFormat* f = GetDefaultPixelFormat();
                if (!loaded) failed = f != nullptr;
                else surface = f ? ConvertToFormat(loaded, f) : loaded;
            }
            if (failed) LoaderLog(-1, __FILE__, __LINE__, u"Surface is null!! %s", path);
        }
    }
    Init(surface);
}

Canvas::Canvas(int w, int h, SDL_PixelFormat* format) : Debug(u"Canvas") {
    SDL_Surface* surface = nullptr;
    // A negative size makes a canvas without a surface; zero is passed on to SDL.
    if (w >= 0 && h >= 0) {
        int bpp;
        Uint32 r, g, b, a;
        if (format == PerPixelFormat()) {
            FormatMasks(format, bpp, r, g, b, a);
            surface = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, bpp, r, g, b, a);
        } else {
            // The default format and the video surface's format may be replaced by another thread,
            // so the lock is held from the choice until the surface exists. The branch above uses
            // fixed masks and needs no lock.
            LockAll();
            SDL_PixelFormat* f = format ? format : GetDefaultPixelFormat();
            // The order is the given format, the default one, the screen's, and last the 32-bit
            // layout that FormatMasks uses for null.
            if (!f && SDL_GetVideoSurface()) f = SDL_GetVideoSurface()->format;
            FormatMasks(f, bpp, r, g, b, a);
            surface = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, bpp, r, g, b, a);
            UnlockAll();
        }
    }
    Init(surface);
}

Canvas::~Canvas() {
    if (_surface) SDL_FreeSurface(_surface);
    if (_dropShadow) SDL_FreeSurface(_dropShadow);
}

void Canvas::Init(SDL_Surface* surface) {
    _alpha = 255;
    _perPixelAlpha = 255;
    _colorKey = 0;
    _colorKeySet = false;
    DeleteDropShadow();
    _dropShadowSource = nullptr;
    _dropShadowAlpha = 255;
    // A null surface resets the state but keeps a surface already held, unlike ReplaceSurface,
    // which stores the null.
    if (surface) {
        if (_surface && _surface != surface) SDL_FreeSurface(_surface);
        _surface = surface;
        _hasSurface = true;
    }
}

void Canvas::ReplaceSurface(SDL_Surface* surface, bool freeOld) {
    // The pointer comparison matters when the same surface is set again: freeing it first would
    // leave the canvas with a dangling pointer.
    if (freeOld && _surface && _surface != surface) SDL_FreeSurface(_surface);
    _surface = surface;
    _hasSurface = surface != nullptr;
}

void Canvas::DeleteDropShadow() {
    if (_dropShadow) SDL_FreeSurface(_dropShadow);
    _dropShadow = nullptr;
}

void Canvas::SetDropShadowSourceSurface(SDL_Surface* surface) { _dropShadowSource = surface; }
SDL_Surface* Canvas::GetSurface() { return _surface; }
// The old surface is not freed here. A caller that still needs to free it must fetch it with
// GetSurface before this call.
void Canvas::SetSurface(SDL_Surface* surface) { ReplaceSurface(surface, false); }
int Canvas::GetW() { return _surface ? _surface->w : 0; }
int Canvas::GetH() { return _surface ? _surface->h : 0; }

// ---------------------------------------------------------------------------------------------
// Locking and pixels

bool Canvas::Lock(SDL_Surface* surface) {
    // False means either that no lock is needed or that locking failed. Callers unlock only after
    // true, which keeps the calls paired in both cases.
    if (!surface || !SDL_MUSTLOCK(surface)) return false;
    return SDL_LockSurface(surface) == 0;
}

bool Canvas::Unlock(SDL_Surface* surface) {
    if (!surface || !SDL_MUSTLOCK(surface)) return false;
    SDL_UnlockSurface(surface);
    return true;
}

bool Canvas::Lock() { return Lock(_surface); }
bool Canvas::Unlock() { return Unlock(_surface); }

Color Canvas::GetPixel(SDL_Surface* surface, int x, int y) {
    // A position outside, or a null surface, gives a default Color rather than an error.
    if (!Inside(surface, x, y)) return Color();
    SurfaceLock lock(surface);
    Uint8 r, g, b, a;
    SDL_GetRGBA(ReadRaw(surface, x, y), surface->format, &r, &g, &b, &a);
    return Color(r, g, b, a);
}

void Canvas::SetPixel(SDL_Surface* surface, int x, int y, Color& c) {
    if (!Inside(surface, x, y)) return;
    SurfaceLock lock(surface);
    WriteRaw(surface, x, y, SDL_MapRGBA(surface->format, c.GetR(), c.GetG(), c.GetB(), c.GetA()));
}

Color Canvas::GetPixel(int x, int y) { return GetPixel(_surface, x, y); }
void Canvas::SetPixel(int x, int y, Color& c) { SetPixel(_surface, x, y, c); }

Color Canvas::MatchColor(Color& c) {
    if (!_surface) return c;
    Uint8 r, g, b;
    // The colour is mapped into the surface's format and back, which shows what the surface can
    // really store. Where red has five bits, for example, the low three bits of an 8-bit red are
    // lost. The alpha is passed through untouched.
    SDL_GetRGB(SDL_MapRGB(_surface->format, c.GetR(), c.GetG(), c.GetB()), _surface->format, &r, &g, &b);
    return Color(r, g, b, c.GetA());
}

// ---------------------------------------------------------------------------------------------
// Dirty rectangles

bool Canvas::AddDirtyRect(Rectangle* r, bool noScreenTest) {
    // The return value tells who owns the rectangle: true means the list has taken it, false that
    // it stays with the caller. False is also the answer after a merge, so it does not mean that
    // the area was dropped.
    if (!r) return false;
    if (!noScreenTest && !r->OnScreen()) return false;
    int x = r->x, y = r->y, w = r->width, h = r->height;
    // Cutting off the left or top part shortens the rectangle by the same amount: x = -5 with
    // width 20 becomes x = 0 with width 15. The caller's rectangle is overwritten with the clipped
    // values, even when false is returned.
    if (x < 0) { w += x; x = 0; }
    if (y < 0) { h += y; y = 0; }
    if (x + w > GetW()) w = GetW() - x;
    if (y + h > GetH()) h = GetH() - y;
    r->Set(static_cast<short>(x), static_cast<short>(y), static_cast<short>(w), static_cast<short>(h));
    if (w < 1 || h < 1) return false;
    // Only the newest entry is tested, which keeps adding cheap. Overlaps with older entries stay
    // in the list as separate rectangles.
    if (!_dirtyRects.empty() && _dirtyRects.back()->QuickIntersects(*r)) {
        _dirtyRects.back()->Union(*r);
        return false;
    }
    _dirtyRects.emplace_back(r);
    return true;
}

bool Canvas::AddDirtyRect(short x, short y, short w, short h, bool noScreenTest) {
    auto r = std::make_unique<Rectangle>(x, y, w, h);
    if (!AddDirtyRect(r.get(), noScreenTest)) return false;
    // The list owns the rectangle now, so the local pointer must let go or it would be freed
    // twice. On the false path above, the local pointer frees it.
    r.release();
    return true;
}

void Canvas::ClearDirtyRects() {
    try {
        while (!_dirtyRects.empty()) _dirtyRects.pop_front();
    } catch (...) {
        DebugVar2(0, u"WARNING: Exception caught in Canvas::ClearDirtyRects()");
        Debug::DebugFlush();
    }
}

void Canvas::ClearDirtyRect(Rectangle* r, bool deleteIt) {
    for (auto it = _dirtyRects.begin(); it != _dirtyRects.end(); ++it) {
        // Entries are matched by address, not by position or size. Without deleteIt the pointer is
        // released before the entry is erased, so the caller must free the rectangle.
        if (it->get() == r) {
            if (!deleteIt) it->release();
            _dirtyRects.erase(it);
            return;
        }
    }
}

Canvas::DirtyList& Canvas::GetDirtyRects() { return _dirtyRects; }

void Canvas::UpdateRects() {
    int W = GetW(), H = GetH();
    bool screen = _surface && _surface == SDL_GetVideoSurface();
    for (auto& r : _dirtyRects) {
        if (W < 1 || H < 1) break;
        int x = std::clamp<int>(r->x, 0, W - 1);
        int y = std::clamp<int>(r->y, 0, H - 1);
        int w = r->width, h = r->height;
        // A rectangle that reaches past the edge is cut: on an 800 wide surface, x = 790 with
        // width 20 becomes width 10. The list is emptied at the end, also when this canvas is not
        // the screen.
        if (x + w >= W) w = W - x;
        if (y + h >= H) h = H - y;
        r->Set(static_cast<short>(x), static_cast<short>(y), static_cast<short>(w), static_cast<short>(h));
        // SDL only presents the video surface; other surfaces have nothing to update.
        if (screen && w > 0 && h > 0) SDL_UpdateRect(_surface, x, y, w, h);
    }
    ClearDirtyRects();
}

bool Canvas::Flip() { return _surface && SDL_Flip(_surface) == 0; }

// ---------------------------------------------------------------------------------------------
// Colour key, clipping, drawing

bool Canvas::HasColorKey() { return _surface && (_surface->flags & SDL_SRCCOLORKEY); }

bool Canvas::SetColorKey(Color& c, bool rle) {
    if (!_surface) return false;
    _colorKey = SDL_MapRGB(_surface->format, c.GetR(), c.GetG(), c.GetB());
    _colorKeySet = true;
    Uint32 flags = SDL_SRCCOLORKEY | ((rle || _useRLE) ? SDL_RLEACCEL : 0);
    return SDL_SetColorKey(_surface, flags, _colorKey) == 0;
}

Color Canvas::GetColorKey() {
    if (!_surface) return Color();
    // A key set through this class is preferred; otherwise the key the surface itself carries is
    // used, for example one it came with.
    Uint32 key = _colorKeySet ? _colorKey : _surface->format->colorkey;
    Uint8 r, g, b;
    SDL_GetRGB(key, _surface->format, &r, &g, &b);
    return Color(r, g, b, 255);
}

void Canvas::ClearColorKey() {
    _colorKeySet = false;
    if (_surface) SDL_SetColorKey(_surface, 0, 0);
}

void Canvas::UseTransparency(bool on, bool rle) {
    if (!on) {
        ClearColorKey();
        return;
    }
    if (!_surface) return;
    bool locked = Lock();
    // The top-left pixel names the transparent colour, so a picture used this way needs its
    // background in that corner.
    Color key = GetPixel(0, 0);
    SetColorKey(key, rle);
    if (locked) Unlock();
}

void Canvas::UseTransparency(Color& c, bool rle) {
    if (!_surface) return;
    bool locked = Lock();
    SetColorKey(c, rle);
    if (locked) Unlock();
}

void Canvas::SetClipRect(const Rectangle& r) {
    if (!_surface) return;
    // Negative sizes become 0 first, because -1 cast to Uint16 would turn into 65535 and open the
    // clip instead of closing it.
    SDL_Rect clip = {r.x, r.y, static_cast<Uint16>(std::max<int>(r.width, 0)), static_cast<Uint16>(std::max<int>(r.height, 0))};
    SDL_SetClipRect(_surface, &clip);
}

void Canvas::SetClipRect(Rectangle* r) {
    if (!_surface) return;
    if (!r) {
        // Null lifts the restriction: SDL then sets the clip to the whole surface.
        SDL_SetClipRect(_surface, nullptr);
        return;
    }
    SetClipRect(*r);
}

Rectangle Canvas::GetClipRect() {
    if (!_surface) return Rectangle();
    return Rectangle(&_surface->clip_rect);
}

bool Canvas::FillRect(const Rectangle& r, const Color& c) {
    if (!_surface) return false;
    SDL_Rect rect = {r.x, r.y, static_cast<Uint16>(std::max<int>(r.width, 0)), static_cast<Uint16>(std::max<int>(r.height, 0))};
    return WideScreenFillRect(_surface, &rect, SDL_MapRGB(_surface->format, c.GetR(), c.GetG(), c.GetB())) == 0;
}

void Canvas::Clear(const Color& c) {
    if (!_surface) return;
    // Goes straight to SDL, not through the wide-screen helper that FillRect uses. SDL limits a
    // fill without a rectangle to the clip area, so a set clip also limits this.
    SDL_FillRect(_surface, nullptr, SDL_MapRGB(_surface->format, c.GetR(), c.GetG(), c.GetB()));
}

void Canvas::DrawRect(const Rectangle& r, const Color& c) {
    if (!_surface || r.width < 1 || r.height < 1) return;
    SurfaceLock lock(_surface);
    Uint32 v = SDL_MapRGBA(_surface->format, c.GetR(), c.GetG(), c.GetB(), c.GetA());
    auto put = [&](int x, int y) { if (Inside(_surface, x, y)) WriteRaw(_surface, x, y, v); };
    // The right and bottom edges belong to the frame: x = 10 with width 5 draws columns 10 and 14.
    // Pixels off the surface are skipped one by one, so a frame partly outside shows its visible
    // part. The clip rectangle is not consulted.
    int left = r.x, top = r.y, right = r.x + r.width - 1, bottom = r.y + r.height - 1;
    for (int y = top; y <= bottom; ++y) {
        put(left, y);
        put(right, y);
    }
    for (int x = left; x <= right; ++x) {
        put(x, top);
        put(x, bottom);
    }
}

// ---------------------------------------------------------------------------------------------
// Blits

bool Canvas::Blit(SDL_Surface* source, int x, int y) {
    if (!_surface || !source) return false;
    // SDL uses just the position of the target rectangle; the size comes from the source, so zeros
    // are enough.
    SDL_Rect dst = {static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
    return SurfaceBlit(source, nullptr, _surface, &dst) == 0;
}

bool Canvas::Blit(Canvas& source, int x, int y) { return Blit(source.GetSurface(), x, y); }

bool Canvas::Blit(const Rectangle& dstRect, SDL_Surface* source, const Rectangle& srcRect) {
    if (!_surface || !source) return false;
    SDL_Rect src = {srcRect.x, srcRect.y, static_cast<Uint16>(std::max<int>(srcRect.width, 0)),
                    static_cast<Uint16>(std::max<int>(srcRect.height, 0))};
    SDL_Rect dst = {dstRect.x, dstRect.y, 0, 0};
    // Unlike the position-only version, this one goes through the wide-screen helper. The target's
    // width and height are not used, so nothing is scaled to them here.
    return WideScreenBlitSurface(source, &src, _surface, &dst) == 0;
}

bool Canvas::Blit(Rectangle& dstRect, Canvas& source, Rectangle& srcRect) {
    return Blit(static_cast<const Rectangle&>(dstRect), source.GetSurface(), static_cast<const Rectangle&>(srcRect));
}

bool Canvas::RawBlit(Rectangle& dstPos, Canvas& source, Rectangle& srcRect) {
    SDL_Surface* src = source.GetSurface();
    SDL_Surface* dst = _surface;
    if (!src || !dst) return false;
    // Copies stored pixels without colour key or blending, which is why clipping and bounds are
    // worked out by hand instead of by SDL.
    int dx = dstPos.x, dy = dstPos.y, sx = srcRect.x, sy = srcRect.y, w = srcRect.width, h = srcRect.height;
    const SDL_Rect& clip = dst->clip_rect;
    // The source start moves along with the target when the left part is clipped. With the clip at
    // 0, dx = -3, sx = 10 and w = 20 become dx = 0, sx = 13 and w = 17.
    if (dx < clip.x) { sx += clip.x - dx; w -= clip.x - dx; dx = clip.x; }
    if (dy < clip.y) { sy += clip.y - dy; h -= clip.y - dy; dy = clip.y; }
    if (dx + w > clip.x + clip.w) w = clip.x + clip.w - dx;
    if (dy + h > clip.y + clip.h) h = clip.y + clip.h - dy;
    if (w < 1 || h < 1) return false;
    // A source area that sticks out is refused as a whole, not shortened, because the row copies
    // below do no checks of their own.
    if (sx < 0 || sy < 0 || sx + w > src->w || sy + h > src->h) return false;
    if (dx < 0 || dy < 0 || dx + w > dst->w || dy + h > dst->h) return false;
    if (src->format->BytesPerPixel != 4 || dst->format->BytesPerPixel != 4) {
        // A raw copy between different depths would scramble the pixels: refuse it.
        DebugVar2(0, u"RawBlit needs 32-bit surfaces, got %d and %d bits", int(src->format->BitsPerPixel),
                  int(dst->format->BitsPerPixel));
        return false;
    }
    {
        SurfaceLock lockSrc(src);
        SurfaceLock lockDst(dst);
        const SDL_PixelFormat* sf = src->format;
        const SDL_PixelFormat* df = dst->format;
        // True when the formats differ just by red and blue having changed places. Any other pair
        // of 32-bit layouts is copied bit for bit. The last test excludes formats whose red and
        // blue masks are equal.
        bool swapRB = sf->Rmask == df->Bmask && sf->Bmask == df->Rmask && sf->Gmask == df->Gmask &&
                      sf->Amask == df->Amask && sf->Rmask != sf->Bmask;
        for (int row = 0; row < h; ++row) {
            const Uint8* s = PixelAddress(src, sx, sy + row);
            Uint8* d = PixelAddress(dst, dx, dy + row);
            if (!swapRB) {
                // memmove allows the two runs of a row to overlap, as they can when a canvas
                // copies onto itself.
                std::memmove(d, s, static_cast<size_t>(w) * 4);
                continue;
            }
            // Green, alpha and unused bits stay where they are, and only red and blue are moved.
            // With red and blue swapped between the formats, 0xFF112233 becomes 0xFF332211.
            const Uint32 keep = ~(sf->Rmask | sf->Bmask);
            for (int i = 0; i < w; ++i) {
                Uint32 p;
                std::memcpy(&p, s + i * 4, 4);
                Uint32 r = (p & sf->Rmask) >> sf->Rshift;
                Uint32 b = (p & sf->Bmask) >> sf->Bshift;
                Uint32 out = (p & keep) | (r << df->Rshift) | (b << df->Bshift);
                std::memcpy(d + i * 4, &out, 4);
            }
        }
    }
    // Both locks ended with the block above; SDL must not update a screen surface that is still
    // locked.
    if (dst == SDL_GetVideoSurface()) SDL_UpdateRect(dst, dx, dy, w, h);
    return true;
}

// ---------------------------------------------------------------------------------------------
// 32-bit copy, drop shadows, alpha

SDL_Surface* Canvas::Get32Surface() {
    if (!_surface) return nullptr;
    // Only 16-bit surfaces are converted; any other depth is answered with the canvas's own
    // surface. A converted copy belongs to _rotoTemp and is valid until the next call, so callers
    // must not free the result in either case.
    if (_surface->format->BitsPerPixel != 16) return _surface;
    _rotoTemp.reset();
    int bpp;
    Uint32 r, g, b, a;
    SDL_PixelFormat* f32 = Get32PixelFormat();
    if (f32 && f32->BitsPerPixel == 32) {
        FormatMasks(f32, bpp, r, g, b, a);
    } else {
        bpp = 32; r = kR32; g = kG32; b = kB32; a = 0;
    }
    auto copy = std::make_unique<Canvas>(SDL_CreateRGBSurface(SDL_SWSURFACE, _surface->w, _surface->h, bpp, r, g, b, a));
    copy->SetName(u"_rotoTemp");
    if (!copy->GetSurface()) return nullptr;
    bool hadKey = HasColorKey();
    Uint32 keyFlags = _surface->flags & (SDL_SRCCOLORKEY | SDL_RLEACCELOK);
    Uint32 key = _surface->format->colorkey;
    // With the key and the alpha blending off, the blit carries over all pixels at full strength,
    // including the transparent ones. Otherwise the background would be missing from the copy and
    // its corner pixel could not serve as the key below.
    SDL_SetColorKey(_surface, 0, 0);
    SDL_SetAlpha(_surface, 0, 255);
    SurfaceBlit(_surface, nullptr, copy->GetSurface(), nullptr);
    {
        bool locked = copy->Lock();
        // A faded canvas gets its blending back, and the copy takes the same alpha, so the zoomed
        // picture is as faint as the original.
        if (_alpha != 255) {
            SDL_SetAlpha(_surface, SDL_SRCALPHA, static_cast<Uint8>(_alpha));
            copy->SetAlpha(_alpha);
        }
        copy->UseTransparency(true, false);
        if (locked) copy->Unlock();
    }
    // The key was only lifted for the copy.
    if (hadKey) SDL_SetColorKey(_surface, keyFlags & SDL_SRCCOLORKEY ? (SDL_SRCCOLORKEY | (keyFlags & SDL_RLEACCELOK ? SDL_RLEACCEL : 0)) : 0, key);
    _rotoTemp = std::move(copy);
    return _rotoTemp->GetSurface();
}

// Fills a 32-bit shadow from the shape: with an alpha channel the shape's alpha scales the given
// alpha; without one the pixels of the top-left colour are transparent. keepColour keeps each
// shadow pixel's colour (alpha rescaling); otherwise the colour c is written.
void Canvas::BuildShadow32(SDL_Surface* shape, SDL_Surface* shadow, const Color& c, int alpha, bool keepColour) {
    SurfaceLock lockShape(shape);
    SurfaceLock lockShadow(shadow);
    SDL_PixelFormat* sf = shape->format;
    SDL_PixelFormat* df = shadow->format;
    const bool shapeAlpha = sf->Amask != 0;
    const Uint32 noAlpha = ~sf->Amask;
    // The comparison leaves out the alpha bits. An empty shape has no pixel to read, so 0 stands
    // in for it; the loops then do nothing.
    const Uint32 topLeft = (shape->w > 0 && shape->h > 0) ? (ReadRaw(shape, 0, 0) & noAlpha) : 0;
    const Uint32 colour = SDL_MapRGBA(df, c.GetR(), c.GetG(), c.GetB(), 0) & ~df->Amask;
    for (int y = 0; y < shape->h && y < shadow->h; ++y) {
        for (int x = 0; x < shape->w && x < shadow->w; ++x) {
            Uint32 p = ReadRaw(shape, x, y);
            Uint32 bits = keepColour ? (ReadRaw(shadow, x, y) & ~df->Amask) : colour;
            Uint32 a;
            if (shapeAlpha) {
                // Both alphas multiply on a scale of 255. A shadow alpha of 128 over a shape pixel
                // of 255 gives 128, over one of 100 gives 50, since the division rounds down.
                a = static_cast<Uint32>(alpha) * ((p & sf->Amask) >> sf->Ashift) / 255;
            } else if ((p & noAlpha) == topLeft) {
                WriteRaw(shadow, x, y, 0);
                continue;
            } else {
                a = static_cast<Uint32>(alpha);
            }
            WriteRaw(shadow, x, y, bits | ((a << df->Ashift) & df->Amask));
        }
    }
}

SDL_Surface* Canvas::CreateDropShadow(Color& c, int alpha) {
    // The old shadow goes first, so it is also gone when shadows are switched off or the new one
    // cannot be made.
    DeleteDropShadow();
    if (!AppServices::DropShadowsOn()) return nullptr;
    SDL_Surface* shape = _dropShadowSource ? _dropShadowSource : _surface;
    if (!shape) return nullptr;
    _dropShadowAlpha = alpha;
    // Changes the caller's colour object as well, because c is a reference.
    c.SetA(static_cast<unsigned char>(alpha));
    if (_surface && _surface->format->BitsPerPixel == 16) return CreateDropShadow16(c, alpha);
    SDL_Surface* shadow = nullptr;
    if (shape->format->Amask && shape->format->BitsPerPixel == 32) {
        // The conversion serves to get a surface of the same size and layout; BuildShadow32 then
        // overwrites the pixels.
        shadow = SDL_ConvertSurface(shape, shape->format, SDL_SWSURFACE);
    } else {
        Uint32 r = kR32, g = kG32, b = kB32;
        if (shape->format->BitsPerPixel == 32) {
            // A 32-bit shape without alpha keeps its own colour masks in the shadow, which only
            // gains an alpha mask in the top byte.
            r = shape->format->Rmask; g = shape->format->Gmask; b = shape->format->Bmask;
        }
        shadow = SDL_CreateRGBSurface(SDL_SWSURFACE, shape->w, shape->h, 32, r, g, b, kA32);
    }
    if (!shadow) return nullptr;
    BuildShadow32(shape, shadow, c, alpha, false);
    _dropShadow = shadow;
    return _dropShadow;
}

SDL_Surface* Canvas::CreateDropShadow16(Color&, int alpha) {
    if (!_surface || _surface->format->BitsPerPixel != 16) return nullptr;
    DeleteDropShadow();
    SDL_PixelFormat* f = _surface->format;
    // A 16-bit shadow has no alpha channel. Transparency therefore comes from a colour key and the
    // fading from one alpha for the whole surface, unlike the per-pixel alpha of BuildShadow32.
    SDL_Surface* shadow = SDL_CreateRGBSurface(SDL_SWSURFACE, _surface->w, _surface->h, 16, f->Rmask, f->Gmask, f->Bmask, 0);
    if (!shadow) return nullptr;
    _shadowKey16 = SDL_MapRGB(shadow->format, 255, 255, 255);
    Uint32 topLeft = 0;
    {
        SurfaceLock lockSrc(_surface);
        SurfaceLock lockDst(shadow);
        if (_surface->w > 0 && _surface->h > 0) topLeft = ReadRaw(_surface, 0, 0);
        for (int y = 0; y < _surface->h; ++y)
            for (int x = 0; x < _surface->w; ++x)
                WriteRaw(shadow, x, y, ReadRaw(_surface, x, y) == topLeft ? topLeft : 0);
    }
    SDL_SetColorKey(shadow, SDL_SRCCOLORKEY, topLeft);
    SDL_SetAlpha(shadow, SDL_SRCALPHA, static_cast<Uint8>(alpha));
    _dropShadowAlpha = alpha;
    _dropShadow = shadow;
    return _dropShadow;
}

SDL_Surface* Canvas::GetDropShadow() { return _dropShadow; }
int Canvas::GetDropShadowAlpha() { return _dropShadowAlpha; }

void Canvas::SetAlpha(int alpha) {
    if (!_surface) return;
    // Values outside 0 to 255 are pulled in before use, since the cast to Uint8 would wrap 256
    // round to 0.
    alpha = std::clamp(alpha, 0, 255);
    _alpha = alpha;
    SDL_SetAlpha(_surface, SDL_SRCALPHA | (HasRLE() ? SDL_RLEACCEL : 0), static_cast<Uint8>(alpha));
    if (!_dropShadow) return;
    // Scales from the alpha the shadow was created with, which is not changed here, so repeated
    // fades do not add up. A shadow made with 100 on a canvas set to 128 gets 12800 / 255 = 50.
    int shadowAlpha = alpha * _dropShadowAlpha / 255;
    if (_dropShadow->format->BitsPerPixel == 16) {
        SDL_SetAlpha(_dropShadow, SDL_SRCALPHA, static_cast<Uint8>(shadowAlpha));
        return;
    }
    if (_dropShadow->format->BytesPerPixel != 4 || !_dropShadow->format->Amask) return;
    // The alpha is recomputed from the shape, so fading out and in again restores the shadow and
    // transparent parts stay transparent.
    SDL_Surface* shape = _dropShadowSource ? _dropShadowSource : _surface;
    // BuildShadow32 pairs pixels by position, so it is used when shape and shadow have the same
    // size. Otherwise the loop below gives one flat alpha to the pixels that are not fully
    // transparent.
    if (shape && shape->w == _dropShadow->w && shape->h == _dropShadow->h) {
        BuildShadow32(shape, _dropShadow, Color(), shadowAlpha, true);
        return;
    }
    SurfaceLock lock(_dropShadow);
    SDL_PixelFormat* df = _dropShadow->format;
    for (int y = 0; y < _dropShadow->h; ++y)
        for (int x = 0; x < _dropShadow->w; ++x) {
            Uint32 p = ReadRaw(_dropShadow, x, y);
            if ((p & df->Amask) == 0) continue;
            WriteRaw(_dropShadow, x, y, (p & ~df->Amask) | ((Uint32(shadowAlpha) << df->Ashift) & df->Amask));
        }
}

void Canvas::TransformPerPixelAlpha(Canvas* target) {
    // Works on the target's pixels with the target's factor, not on this canvas. A factor of 255
    // would change nothing and is skipped.
    if (!target || target->_perPixelAlpha < 0 || target->_perPixelAlpha > 254) return;
    SDL_Surface* s = target->GetSurface();
    if (!s || s->format->BitsPerPixel != 32 || !s->format->Amask) return;
    SurfaceLock lock(s);
    const SDL_PixelFormat* f = s->format;
    const Uint32 factor = static_cast<Uint32>(target->_perPixelAlpha);
    for (int y = 0; y < s->h; ++y) {
        Uint8* row = PixelAddress(s, 0, y);
        for (int x = 0; x < s->w; ++x) {
            Uint32 p;
            std::memcpy(&p, row + x * 4, 4);
            Uint32 a = (p & f->Amask) >> f->Ashift;
            if (a == 0) continue;
            // The factor multiplies what is stored, so a second pass over the same pixels fades
            // them further: with 128, an alpha of 255 becomes 128 and then 64. The frame copies
            // call this once, right after writing the pixels.
            a = factor * a / 255;
            p = (p & ~f->Amask) | ((a << f->Ashift) & f->Amask);
            std::memcpy(row + x * 4, &p, 4);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Frame copies

bool Canvas::CopyFrame(SDL_Rect* rect, Canvas* target, bool mirrorH, bool mirrorV) {
    if (!mirrorH && !mirrorV) return CopyFrameNoMirror(rect, target);
    if (!rect || !target || !_surface || !target->GetSurface()) return false;
    SDL_Surface* src = _surface;
    SDL_Surface* dst = target->GetSurface();
    // Pixels are copied as raw bytes, so the pixel sizes must agree. The colour masks are not
    // compared.
    if (src->format->BytesPerPixel != dst->format->BytesPerPixel) return false;
    // The frame is cut to what the source still holds and what the target can take. Mirroring then
    // uses the cut size, so the mirrored frame still starts at the target's top-left corner.
    int w = std::min<int>({rect->w, dst->w, src->w - rect->x});
    int h = std::min<int>({rect->h, dst->h, src->h - rect->y});
    if (rect->x < 0 || rect->y < 0 || w < 1 || h < 1) return false;
    const int bpp = src->format->BytesPerPixel;
    // Read once before the loops, because the trace writes a log line for each pixel.
    const bool trace = GetLogLevel() > 5;
    {
        SurfaceLock lockSrc(src);
        SurfaceLock lockDst(dst);
        for (int y = 0; y < h; ++y) {
            // Rows are turned round within the copied height: of 4 rows, row 0 lands in row 3. The
            // horizontal case below does the same for whole pixels, so the bytes inside a pixel
            // keep their order.
            int ty = mirrorV ? h - 1 - y : y;
            const Uint8* s = PixelAddress(src, rect->x, rect->y + y);
            Uint8* d = PixelAddress(dst, 0, ty);
            if (!mirrorH) {
                std::memcpy(d, s, static_cast<size_t>(w) * bpp);
            } else {
                for (int x = 0; x < w; ++x) std::memcpy(d + (w - 1 - x) * bpp, s + x * bpp, bpp);
            }
            if (trace)
                for (int x = 0; x < w; ++x) DebugVar2(5, u"Pixel = %d, %d, %d", y, x, ReadRaw(src, rect->x + x, rect->y + y));
        }
    }
    if (target->_perPixelAlpha != 255) TransformPerPixelAlpha(target);
    return true;
}

bool Canvas::CopyFrameNoMirror(SDL_Rect* rect, Canvas* target) {
    if (!rect || !target) return false;
    if (!CopyFrameInto(rect, target, 0, 0)) return false;
    // This fade is what sets the method apart from CopyFrameInto, which leaves the target's alpha
    // as copied.
    if (target->_perPixelAlpha != 255) TransformPerPixelAlpha(target);
    return true;
}

bool Canvas::CopyFrameInto(SDL_Rect* rect, Canvas* target, int dx, int dy) {
    if (!rect || !target || !_surface || !target->GetSurface()) return false;
    SDL_Surface* src = _surface;
    SDL_Surface* dst = target->GetSurface();
    if (src->format->BytesPerPixel != dst->format->BytesPerPixel || dx < 0 || dy < 0) return false;
    if (rect->x < 0 || rect->y < 0) return false;
    // The offset reduces the room in the target: a frame 64 wide put at dx = 50 into a target 100
    // wide is cut to 50. The source start is not moved, so the right and bottom parts are lost.
    int w = std::min<int>({rect->w, src->w - rect->x, dst->w - dx});
    int h = std::min<int>({rect->h, src->h - rect->y, dst->h - dy});
    if (w < 1 || h < 1) return false;
    const int bpp = src->format->BytesPerPixel;
    const bool trace = GetLogLevel() > 5;
    SurfaceLock lockSrc(src);
    SurfaceLock lockDst(dst);
    for (int y = 0; y < h; ++y) {
        std::memcpy(PixelAddress(dst, dx, dy + y), PixelAddress(src, rect->x, rect->y + y), static_cast<size_t>(w) * bpp);
        if (trace)
            for (int x = 0; x < w; ++x) DebugVar2(5, u"Pixel = %d, %d, %d", y, x, ReadRaw(src, rect->x + x, rect->y + y));
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Zoom, run-length acceleration, diagnostics

namespace {

// The last picture zoomed and what came of it. Sprites that share a picture and scale together
// (a row of pulsing items) ask for the same zoom one after the other in every frame step; the
// zoom is a pure function of the pixels and the factors, so the copy is the zoomer's result.
struct ZoomMemo {
    static constexpr size_t kLimit = 1u << 20; // bytes of source and of result kept at most
    int w = 0, h = 0;
    Uint32 masks[4] = {};
    Uint32 flags = 0, key = 0;
    Uint8 alpha = 0;
    float angle = 0, zoomX = 0, zoomY = 0;
    bool smooth = false, valid = false;
    // The source pixels row after row without the pitch padding, whose bytes have no meaning and
    // could make equal pictures look different.
    std::vector<Uint8> source;
    SDL_Surface* result = nullptr;
    ~ZoomMemo() { if (result) SDL_FreeSurface(result); }

    static Uint32 Flags(const SDL_Surface* s) { return s->flags & (SDL_SRCCOLORKEY | SDL_SRCALPHA); }
    bool Matches(SDL_Surface* s, float a, float zx, float zy, bool sm) const {
        const SDL_PixelFormat* f = s->format;
        // The cheap comparisons come first, and the pixels are compared only when all settings
        // agree. Since the content is compared and not the surface's address, a surface that was
        // redrawn or whose address was reused gives no false hit.
        if (!valid || s->w != w || s->h != h || a != angle || zx != zoomX || zy != zoomY || sm != smooth ||
            f->BytesPerPixel != 4 || f->Rmask != masks[0] || f->Gmask != masks[1] || f->Bmask != masks[2] ||
            f->Amask != masks[3] || Flags(s) != flags || f->colorkey != key || f->alpha != alpha)
            return false;
        const size_t row = static_cast<size_t>(w) * 4;
        for (int y = 0; y < h; ++y)
            if (std::memcmp(&source[row * static_cast<size_t>(y)], static_cast<Uint8*>(s->pixels) + y * s->pitch, row) != 0)
                return false;
        return true;
    }
    static SDL_Surface* Copy(SDL_Surface* s) {
        const SDL_PixelFormat* f = s->format;
        SDL_Surface* c = SDL_CreateRGBSurface(SDL_SWSURFACE, s->w, s->h, f->BitsPerPixel, f->Rmask, f->Gmask, f->Bmask,
                                              f->Amask);
        if (!c) return nullptr;
        const size_t row = static_cast<size_t>(s->w) * f->BytesPerPixel;
        for (int y = 0; y < s->h; ++y)
            std::memcpy(static_cast<Uint8*>(c->pixels) + y * c->pitch, static_cast<Uint8*>(s->pixels) + y * s->pitch, row);
        const Uint32 rle = (s->flags & SDL_RLEACCELOK) ? SDL_RLEACCEL : 0;
        // memcpy moves only pixels, so the key and the alpha settings have to be carried over
        // separately for the copy to blit like the original.
        if (s->flags & SDL_SRCCOLORKEY) SDL_SetColorKey(c, SDL_SRCCOLORKEY | rle, f->colorkey);
        // SDL switches blending on for a new surface with an alpha mask. Where the original has it
        // off, the branch below switches it off in the copy too.
        if (s->flags & SDL_SRCALPHA)
            SDL_SetAlpha(c, SDL_SRCALPHA | rle, f->alpha);
        else if (c->flags & SDL_SRCALPHA)
            SDL_SetAlpha(c, 0, f->alpha);
        return c;
    }
    void Keep(SDL_Surface* s, float a, float zx, float zy, bool sm, SDL_Surface* zoomed) {
        // Cleared first and set last, so leaving early at any point leaves an empty memo rather
        // than a mix of old and new values.
        valid = false;
        if (result) SDL_FreeSurface(result);
        result = nullptr;
        const size_t row = static_cast<size_t>(s->w) * 4;
        // Matches handles just 4-byte pixels, so others are not kept. The limit itself still fits:
        // a 512 x 512 picture takes 512 * 512 * 4 = 1048576 bytes, exactly kLimit.
        if (!zoomed || s->format->BytesPerPixel != 4 || row * static_cast<size_t>(s->h) > kLimit ||
            static_cast<size_t>(zoomed->pitch) * static_cast<size_t>(zoomed->h) > kLimit)
            return;
        // The memo keeps a copy of its own, because the zoomed surface goes to the caller, who may
        // change or free it.
        result = Copy(zoomed);
        if (!result) return;
        source.resize(row * static_cast<size_t>(s->h));
        for (int y = 0; y < s->h; ++y)
            std::memcpy(&source[row * static_cast<size_t>(y)], static_cast<Uint8*>(s->pixels) + y * s->pitch, row);
        const SDL_PixelFormat* f = s->format;
        w = s->w; h = s->h;
        masks[0] = f->Rmask; masks[1] = f->Gmask; masks[2] = f->Bmask; masks[3] = f->Amask;
        flags = Flags(s); key = f->colorkey; alpha = f->alpha;
        angle = a; zoomX = zx; zoomY = zy; smooth = sm;
        valid = true;
    }
};

SDL_Surface* Zoom(SDL_Surface* src, float angle, float zoomX, float zoomY, bool smooth) {
    int sm = smooth ? SMOOTHING_ON : SMOOTHING_OFF;
    // rotozoomSurface takes a single factor for both directions. Unequal factors need zoomSurface,
    // followed by a rotation at factor 1.0 when there is an angle. Scaling comes first, so it
    // follows the picture's own axes and not the rotated ones.
    if (zoomX == zoomY) return rotozoomSurface(src, angle, zoomX, sm);
    if (angle == 0.0f) return zoomSurface(src, zoomX, zoomY, sm);
    SDL_Surface* zoomed = zoomSurface(src, zoomX, zoomY, sm);
    if (!zoomed) return nullptr;
    SDL_Surface* rotated = rotozoomSurface(zoomed, angle, 1.0, sm);
    // The intermediate picture is freed whether or not the rotation worked.
    SDL_FreeSurface(zoomed);
    return rotated;
}

} // namespace

SDL_Surface* Canvas::SuperZoomSurface(float angle, float zoomX, float zoomY, bool smooth) {
    SDL_Surface* src = Get32Surface();
    if (!src) return nullptr;
    // One memo per thread, so no mutex is needed and one thread cannot replace the result another
    // is comparing.
    thread_local ZoomMemo memo;
    const bool locks = SDL_MUSTLOCK(src);
    // Without a lock the pixels cannot be compared, so the zoom is simply done without the memo.
    if (locks && SDL_LockSurface(src) < 0) return Zoom(src, angle, zoomX, zoomY, smooth);
    const bool hit = src->pixels && memo.Matches(src, angle, zoomX, zoomY, smooth);
    if (locks) SDL_UnlockSurface(src);
    // A hit hands out a fresh copy, so the caller owns the surface in the same way as after a real
    // zoom. It is null if the copy cannot be made.
    if (hit) return ZoomMemo::Copy(memo.result);
    SDL_Surface* zoomed = Zoom(src, angle, zoomX, zoomY, smooth);
    // The lock was given up for the zoom and is taken again to store the pixels. If that fails,
    // the result is still good and just not remembered.
    if (locks && SDL_LockSurface(src) < 0) return zoomed;
    if (src->pixels) memo.Keep(src, angle, zoomX, zoomY, smooth, zoomed);
    if (locks) SDL_UnlockSurface(src);
    return zoomed;
}

bool Canvas::HasRLE() { return _surface && (_surface->flags & SDL_RLEACCELOK); }

void Canvas::SetRLE(bool on, SDL_Surface* surface) {
    SDL_Surface* s = surface ? surface : _surface;
    if (!s) return;
    // SDL changes the acceleration flag only along with a key or an alpha, so the present value is
    // set again. A surface without a key goes through the alpha call, which also turns its
    // blending on.
    if (s->flags & SDL_SRCCOLORKEY) {
        SDL_SetColorKey(s, SDL_SRCCOLORKEY | (on ? SDL_RLEACCEL : 0), s->format->colorkey);
    } else {
        SDL_SetAlpha(s, SDL_SRCALPHA | (on ? SDL_RLEACCEL : 0), s->format->alpha);
    }
}

void Canvas::DumpSurface(SDL_Rect* rect, SDL_Surface* surface) {
    if (!surface || !GetDebugFlag()) return;
    const SDL_PixelFormat* f = surface->format;
    DebugVar2(0, u"Rmask = %d", f->Rmask);
    DebugVar2(0, u"Gmask = %d", f->Gmask);
    DebugVar2(0, u"Bmask = %d", f->Bmask);
    DebugVar2(0, u"Amask = %d", f->Amask);
    DebugVar2(0, u"Rshift = %d", int(f->Rshift));
    DebugVar2(0, u"Gshift = %d", int(f->Gshift));
    DebugVar2(0, u"Bshift = %d", int(f->Bshift));
    DebugVar2(0, u"Ashift = %d", int(f->Ashift));
    DebugVar2(0, u"Rloss = %d", int(f->Rloss));
    DebugVar2(0, u"Gloss = %d", int(f->Gloss));
    DebugVar2(0, u"Bloss = %d", int(f->Bloss));
    DebugVar2(0, u"Aloss = %d", int(f->Aloss));
    DebugVar2(0, u"colorkey = %d", f->colorkey);
    DebugVar2(0, u"alpha = %d", int(f->alpha));
    // Without a rectangle just the format is written. Positions outside the surface are skipped,
    // so the rectangle may be larger than the picture.
    if (!rect) return;
    SurfaceLock lock(surface);
    for (int y = rect->y; y < rect->y + rect->h; ++y)
        for (int x = rect->x; x < rect->x + rect->w; ++x) {
            if (!Inside(surface, x, y)) continue;
            Uint32 p = ReadRaw(surface, x, y);
            // The four numbers are the raw value's bytes from the lowest up. Which colour each one
            // is follows from the masks and shifts logged above.
            DebugVar2(0, u"Pixel = %d, %d, %d, %d, %d, %d", y, x, p & 0xFF, (p >> 8) & 0xFF, (p >> 16) & 0xFF, (p >> 24) & 0xFF);
        }
}

// Does nothing; both arguments are ignored.
void Canvas::DumpSurfaceInfo(SDL_Surface*, const std::u16string&) {}

// Each call needs an UnlockAll on the same thread, as a mutex can only be released by the thread
// that holds it.
void Canvas::LockAll() { SurfaceMutex().lock(); }
void Canvas::UnlockAll() { SurfaceMutex().unlock(); }

// ---------------------------------------------------------------------------------------------
// Pixel formats and creators

void Canvas::SetDefaultPixelFormat(SDL_PixelFormat* format) {
    std::lock_guard<std::recursive_mutex> guard(SurfaceMutex());
    g_defaultFormat = format;
    // Only the first format that is not null is copied; later calls change the default pointer
    // alone. The default pointer is not owned, so the format must stay alive until another one, or
    // null, is set.
    if (format && !g_format32Set) {
        g_format32 = *format;
        g_format32.palette = nullptr; // the copy must not point at a palette it does not own
        g_format32Set = true;
    }
}

// Takes no lock itself. The methods here that use the result hold the surface lock until they have
// finished with it, because the format may be replaced.
SDL_PixelFormat* Canvas::GetDefaultPixelFormat() { return g_defaultFormat; }
// The depth is that of the first format set, which need not be 32 bits; Get32Surface checks it
// before use.
SDL_PixelFormat* Canvas::Get32PixelFormat() { return g_format32Set ? &g_format32 : nullptr; }

std::unique_ptr<Canvas> Canvas::CreateRGB(unsigned flags, int w, int h, int bpp, unsigned rMask, unsigned gMask,
                                          unsigned bMask, unsigned aMask) {
    SDL_Surface* s = nullptr;
    if (w >= 0 && h >= 0) s = SDL_CreateRGBSurface(flags, w, h, bpp, rMask, gMask, bMask, aMask);
    // The canvas is returned even when the size was negative or SDL made no surface. Callers must
    // test GetSurface, not the pointer.
    auto canvas = std::make_unique<Canvas>(s);
    canvas->SetName(u"Canvas::CreateRGB");
    return canvas;
}

std::unique_ptr<Canvas> Canvas::CreateRGBCompatible(unsigned flags, int w, int h, SDL_PixelFormat* format) {
    // Held until the surface exists, since the chosen format may belong to the screen. With no
    // format to be found, FormatMasks falls back to 32 bits without alpha.
    std::lock_guard<std::recursive_mutex> guard(SurfaceMutex());
    SDL_PixelFormat* f = format ? format : GetDefaultPixelFormat();
    if (!f && SDL_GetVideoSurface()) f = SDL_GetVideoSurface()->format;
    int bpp;
    Uint32 r, g, b, a;
    FormatMasks(f, bpp, r, g, b, a);
    return CreateRGB(flags, w, h, bpp, r, g, b, a);
}

std::unique_ptr<Canvas> Canvas::CreateRGBCompatible(unsigned flags, int w, int h) {
    std::lock_guard<std::recursive_mutex> guard(SurfaceMutex());
    SDL_PixelFormat* f = GetDefaultPixelFormat();
    if (!f && SDL_GetVideoSurface()) f = SDL_GetVideoSurface()->format;
    int bpp;
    Uint32 r, g, b, a;
    FormatMasks(f, bpp, r, g, b, a);
    return CreateRGB(flags, w, h, bpp, r, g, b, a);
}

// ---------------------------------------------------------------------------------------------
// Image loading

SDL_Surface* Canvas::DecodeImageBytes(const unsigned char* data, size_t size, const std::string& type,
                                      const std::u16string& pathForLog) {
    if (!data || size == 0) return nullptr;
    long long w = 0, h = 0;
    // Tested before decoding, because some decoders reserve the claimed size at once. Each side is
    // tested before the product, so only sides within the limit are multiplied. An unrecognised
    // header passes on to the checks below.
    if (ClaimedSize(data, size, w, h) && (w > kMaxImageSide || h > kMaxImageSide || w * h > kMaxImagePixels)) {
        LoaderLog(-1, __FILE__, __LINE__, u"Image claims size %d x %d, too large: %s", w, h, pathForLog);
        return nullptr;
    }
    if (GifBreaksDecoder(data, size)) {
        LoaderLog(-1, __FILE__, __LINE__, u"Malformed GIF refused: %s", pathForLog);
        return nullptr;
    }
    if (BmpBreaksDecoder(data, size)) {
        LoaderLog(-1, __FILE__, __LINE__, u"Malformed BMP refused: %s", pathForLog);
        return nullptr;
    }
    if (PngBreaksDecoder(data, size)) {
        LoaderLog(-1, __FILE__, __LINE__, u"Malformed PNG refused: %s", pathForLog);
        return nullptr;
    }
    // SDL_image's XCF (GIMP) decoder reads a cut-off file for ever; no game picture is a GIMP
    // work file, so those are refused by their magic, as the decoder itself recognises them.
    if (size >= 9 && std::memcmp(data, "gimp xcf ", 9) == 0) {
        LoaderLog(-1, __FILE__, __LINE__, u"GIMP XCF picture refused: %s", pathForLog);
        return nullptr;
    }
    // Reads from the caller's buffer without copying it, so the bytes must stay in place until the
    // decoder returns.
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!rw) return nullptr;
    // The 1 makes SDL_image free the reader, also on failure. The type hint matters for TGA, which
    // has no magic bytes to be recognised by; the other formats are found by their content.
    return IMG_LoadTyped_RW(rw, 1, type.empty() ? nullptr : const_cast<char*>(type.c_str()));
}

SDL_Surface* Canvas::LoadImgToSurface(const std::u16string& path) {
    SDL_Surface* surface = nullptr;
    // The sources are tried in turn: the SWF renderer or the application's URI loader, then the
    // scrambled companion file, then the plain file. If one of the first two gives no surface, the
    // path is still tried as a file name.
    if (path.find(u"renderswf://") != std::u16string::npos) {
        surface = SWFHelperLoadAsSDLSurface(path);
    } else if (AppServices* app = AppServices::Get(); app && app->IsValidForLoadURI(path)) {
        surface = app->LoadURIAsSDLSurface(path);
    }
    if (surface) return surface;

    const std::u16string file = TrimSpace(path);
    // Configuration files may separate folders with a backslash.
    const std::string narrow = TextConvert::ToUtf8(TextConvert::NormalizeSeparators(file));
    // The companion beside the picture, or the per-user one of a read-only data set.
    std::string companion = File::CompanionToRead(narrow);
    // With no companion to be found, the name is the picture's own with an "e" added: "pic.png"
    // looks for "pic.pnge". The type hint below comes from the plain name, so it stays "png".
    if (companion.empty()) companion = narrow + "e";
    const std::string type = TypeHint(narrow);

    std::vector<unsigned char> bytes;
    ReadResult companionRead = ReadWholeFile(companion, bytes);
    // This ends the load without trying the plain file. An oversized companion is only logged and
    // passed over, and a missing one is passed over without a message.
    if (companionRead == ReadResult::Grew) {
        LoaderLog(-1, __FILE__, __LINE__, u"Memory buffer too small %s", file);
        return nullptr;
    }
    if (companionRead == ReadResult::TooBig) {
        LoaderLog(-1, __FILE__, __LINE__, u"Image file too large: %s", TextConvert::FromUtf8(companion));
    }
    if (companionRead == ReadResult::Ok) {
        // Works in place. The same call prepares the plain bytes for the companion at the end of
        // this method, so scrambling and unscrambling must remain one and the same operation.
        File::DecryptData(bytes.data(), static_cast<unsigned>(bytes.size()));
        // The bytes are not read again between attempts. A null result or an exception leads to
        // the next try, and five failures to the plain file.
        for (int attempt = 0; attempt < 5 && !surface; ++attempt) {
            try {
                surface = DecodeImageBytes(bytes.data(), bytes.size(), type, file);
            } catch (...) {
                LoaderLog(-1, __FILE__, __LINE__, u"Load Failed on File %s", file);
                Debug::DebugCatch(u"IMG_LoadTyped");
            }
        }
        if (surface) return surface;
        // A torn or stale companion must not shadow a good plain file for ever.
        LoaderLog(0, __FILE__, __LINE__, u"Scrambled image does not decode, trying the plain file %s", file);
    }

    bytes.clear();
    ReadResult plainRead = ReadWholeFile(narrow, bytes);
    if (plainRead == ReadResult::Missing) {
        LoaderLog(-1, __FILE__, __LINE__, u"Can't open real image file %s", file);
        return nullptr;
    }
    if (plainRead != ReadResult::Ok) {
        LoaderLog(-1, __FILE__, __LINE__, u"Can't read image file %s", file);
        return nullptr;
    }
    surface = DecodeImageBytes(bytes.data(), bytes.size(), type, file);
    // A picture that does not decode gets no companion. The decoding has to come before the
    // scrambling below, which overwrites the buffer; the finished surface no longer depends on it.
    if (!surface) return nullptr;
    // The companion serves the next loads; written whole or not at all, beside the picture or
    // in the per-user folder. Where neither takes it, only the speed-up is lost.
    File::DecryptData(bytes.data(), static_cast<unsigned>(bytes.size()));
    if (!File::WriteCompanion(narrow, bytes.data(), bytes.size())) {
        LoaderLog(-1, __FILE__, __LINE__, u"Can't open encrypted image file %s", TextConvert::FromUtf8(narrow + "e"));
    }
    return surface;
}

SDL_Surface* Canvas::LoadImgCompatibleToSurface(const std::u16string& path, SDL_PixelFormat* format) {
    // The slow load runs before the lock is taken, so other threads can go on using surfaces while
    // the file is read and decoded.
    SDL_Surface* loaded = LoadImgToSurface(path);
    if (!loaded) {
        LoaderLog(-1, __FILE__, __LINE__, u"Surface is null!! %s", path);
        return nullptr;
    }
    std::lock_guard<std::recursive_mutex> guard(SurfaceMutex());
    return ConvertToFormat(loaded, format);
}

std::unique_ptr<Canvas> Canvas::LoadImg(const std::u16string& path) {
    std::vector<unsigned char> bytes;
    const std::string narrow = TextConvert::ToUtf8(TextConvert::NormalizeSeparators(path));
    // Reads the plain file only: no companion, no URI and no trimming of blanks as in
    // LoadImgToSurface. A file that cannot be read gives null without a log line.
    if (ReadWholeFile(narrow, bytes) != ReadResult::Ok) return nullptr;
    SDL_Surface* s = DecodeImageBytes(bytes.data(), bytes.size(), TypeHint(narrow), path);
    if (!s) return nullptr;
    auto canvas = std::make_unique<Canvas>(s);
    canvas->SetName(u"Canvas::LoadImg");
    return canvas;
}

std::unique_ptr<Canvas> Canvas::LoadImgCompatible(const std::u16string& path, SDL_PixelFormat* format) {
    SDL_Surface* s = LoadImgCompatibleToSurface(path, format);
    // A failed load gives a null pointer here, while the constructor that takes a path leaves a
    // canvas without a surface.
    if (!s) return nullptr;
    auto canvas = std::make_unique<Canvas>(s);
    canvas->SetName(u"Canvas::LoadImgCompatible");
    return canvas;
}
