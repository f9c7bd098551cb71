// Arbitrary bytes through the image-loading path: once as a plain picture (which also writes its
// scrambled companion), once as a scrambled companion only, once through the plain loader.
#include <SDL/SDL.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "core/File.h"
#include "graphics/Canvas.h"
#include "support/RunLog.h"

namespace {

void WriteBytes(const char* path, const uint8_t* data, size_t size) {
    std::FILE* f = std::fopen(path, "wb");
    if (!f) return;
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
}

void Load(const std::u16string& path) {
    if (SDL_Surface* s = Canvas::LoadImgToSurface(path)) SDL_FreeSurface(s);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_support::TrimRunLog();
    std::remove("fuzz.png");
    std::remove("fuzz.pnge");
    WriteBytes("fuzz.png", data, size);
    Load(u"fuzz.png");
    Load(u"fuzz.png"); // the companion, when the first load wrote one

    std::vector<uint8_t> scrambled(data, data + size);
    if (!scrambled.empty()) File::DecryptData(scrambled.data(), static_cast<unsigned>(scrambled.size()));
    std::remove("fuzz2.gif");
    WriteBytes("fuzz2.gife", scrambled.data(), scrambled.size());
    Load(u"fuzz2.gif");
    std::remove("fuzz2.gife");

    if (auto canvas = Canvas::LoadImg(u"fuzz.png")) (void)canvas->GetW();
    return 0;
}
