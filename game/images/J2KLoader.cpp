#include "game/images/J2KLoader.h"

#include <cstring>
#include <memory>

#include "core/ConfigFile.h"
#include "core/Debug.h"
#include "core/File.h"
#include "core/TextConvert.h"
#include "game/images/J2KDecoder.h"

namespace {

constexpr size_t kMaxName = 2047;
const std::u16string kScheme = u"j2k://";

// A picture that cannot be shown is an error of the data set.
template <size_t N, class... A>
void Log(int line, const char16_t (&format)[N], const A&... args)
{
    Debug log(u"J2KLoader");
    log.DebugSet(__FILE__, line);
    log.DebugVar2(-1, format, args...);
}

// The text from key= to the next "&" (or the end); empty when the key is absent.
std::u16string QueryValue(const std::u16string& query, const std::u16string& key, bool& found)
{
    // The key includes its "=". In "cfg=a.cfg&section=menu" the key "cfg=" is found at 0, the
    // value begins at 4 and the "&" at 9 ends it, which gives "a.cfg".
    const size_t at = query.find(key);
    found = at != std::u16string::npos;
    if (!found)
        return std::u16string();
    const size_t begin = at + key.size();
    const size_t end = query.find(u'&', begin);
    return query.substr(begin, end == std::u16string::npos ? std::u16string::npos : end - begin);
}

} // namespace

void CopyRowRGBA(const unsigned char* src, unsigned char* dst, int width)
{
    std::memcpy(dst, src, static_cast<size_t>(width) * 4);
}

void ConvertRowRGB(const unsigned char* src, unsigned char* dst, int width)
{
    for (int x = 0; x < width; ++x, src += 3, dst += 4) {
        dst[0] = src[0];
        dst[1] = src[1];
        dst[2] = src[2];
        dst[3] = 255;
    }
}

void ConvertRowGrey(const unsigned char* src, unsigned char* dst, int width)
{
    for (int x = 0; x < width; ++x, ++src, dst += 4) {
        dst[0] = dst[1] = dst[2] = 255;
        dst[3] = *src;
    }
}

std::string J2KOptionText(const std::u16string& query)
{
    bool hasConfig = false, hasSection = false;
    const std::u16string config = QueryValue(query, u"cfg=", hasConfig);
    if (!hasConfig)
        return std::string();
    std::u16string section = QueryValue(query, u"section=", hasSection);
    // Used only when the key is absent; a "section=" with nothing after it keeps its empty name.
    if (!hasSection)
        section = u"variables";
    std::u16string options;
    ConfigFile file(config);
    // Each pair ends in "&", the last one too: a=1 and b=2 give "a=1&b=2&".
    for (const std::u16string& key : file.GetKeysInSection(section))
        options += key + u"=" + file.Value(section, key, std::u16string(ConfigFile::kNoDefault)).Text() + u"&";
    return TextConvert::ToUtf8(options);
}

SDL_Surface* LoadJ2KSurface(const std::u16string& uri)
{
    const size_t scheme = uri.find(kScheme);
    if (scheme == std::u16string::npos)
        return nullptr;
    const std::u16string name = uri.substr(scheme + kScheme.size());
    if (name.size() > kMaxName) {
        Log(__LINE__, u"JPEG 2000 name of %d characters is too long", static_cast<int>(name.size()));
        return nullptr;
    }
    const size_t question = name.find(u'?');
    // Without a "?" question is npos, and substr then takes the whole name.
    const std::u16string path = name.substr(0, question);
    const std::u16string query = question == std::u16string::npos ? std::u16string() : name.substr(question + 1);
    // Gathered for the codec, which has no use for it: the decode asks for the full picture.
    J2KOptionText(query);

    void* raw = nullptr;
    int rawSize = 0;
    if (!File::LoadEncryptedFile(path, &raw, &rawSize) || !raw) {
        Log(__LINE__, u"Can't open JPEG 2000 file %s", path);
        return nullptr;
    }
    // Takes ownership of the loaded buffer, so the early returns below free it.
    std::unique_ptr<char[]> data(static_cast<char*>(raw));

    J2KDecoder decoder;
    int result = decoder.Open(reinterpret_cast<const unsigned char*>(data.get()), static_cast<size_t>(rawSize));
    // The size is checked before decoding, so a damaged header cannot make the codec decode a
    // huge picture.
    if (result == 0 && (decoder.width <= 0 || decoder.height <= 0 || decoder.width >= kJ2KMaxSide ||
                        decoder.height >= kJ2KMaxSide || decoder.depth != 8)) {
        // The largest side accepted is 16383. Samples must be 8 bits deep because the row
        // converters read one byte per component.
        Log(__LINE__, u"JPEG 2000 picture %d x %d with %d-bit samples refused: %s", decoder.width, decoder.height,
            decoder.depth, path);
        return nullptr;
    }
    if (result == 0)
        result = decoder.Decode("");
    // The encoded bytes are released before the surface is allocated; the decoded pixels belong to
    // the decoder.
    data.reset();
    // The result may come from Open or Decode; both leave their reason in errorText.
    if (result != 0) {
        Log(__LINE__, u"JPEG 2000 file %s does not decode: %s", path, decoder.errorText);
        return nullptr;
    }
    const int w = decoder.width, h = decoder.height, n = decoder.components;
    // Guards the row loop against reading past the buffer. For 100 x 50 with 3 components a row
    // needs 300 bytes; with a pitch of 304 the buffer must hold at least 15200. Dividing size by
    // h, known to be above 0 here, avoids a product that could overflow.
    const size_t rowBytes = static_cast<size_t>(w) * static_cast<size_t>(n);
    if (!decoder.pixels || decoder.pitch < 0 || static_cast<size_t>(decoder.pitch) < rowBytes ||
        decoder.size / static_cast<size_t>(h) < static_cast<size_t>(decoder.pitch)) {
        Log(__LINE__, u"JPEG 2000 decode of %s gave a buffer too small for its size", path);
        return nullptr;
    }

    SDL_Surface* surface =
        SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000);
    if (!surface) {
        Log(__LINE__, u"No surface of %d x %d for %s", w, h, path);
        return nullptr;
    }
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    // Read after the lock, since SDL guarantees the pixel pointer of such a surface only while it
    // is locked.
    auto* dst = static_cast<unsigned char*>(surface->pixels);
    const unsigned char* src = decoder.pixels;
    // Source and target advance by their own pitch, as either may have padding after the pixels of
    // a row.
    for (int y = 0; y < h; ++y, src += decoder.pitch, dst += surface->pitch) {
        switch (n) {
        case 4: CopyRowRGBA(src, dst, w); break;
        case 3: ConvertRowRGB(src, dst, w); break;
        case 1: ConvertRowGrey(src, dst, w); break;
        default: break; // other layouts leave the picture cleared
        }
    }
    if (SDL_MUSTLOCK(surface))
        SDL_UnlockSurface(surface);
    // The surface holds its own copy of the pixels, so it outlives the decoder's buffer.
    return surface;
}
