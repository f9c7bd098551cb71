// Arbitrary bytes through the image-loading path: once as a plain picture (which also writes its
// scrambled companion), once as a scrambled companion only, once through the plain loader.
#include <SDL/SDL.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "graphics/Canvas.h"
#include "support/InputFile.h"
#include "support/RunLog.h"

namespace {

void Load(const std::u16string& path) {
    if (SDL_Surface* s = Canvas::LoadImgToSurface(path)) SDL_FreeSurface(s);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_support::TrimRunLog();
    std::remove("fuzz.png");
    std::remove("fuzz.pnge");
    fuzz_support::WriteFile("fuzz.png", data, size);
    Load(u"fuzz.png");
    Load(u"fuzz.png"); // the companion, when the first load wrote one

    std::remove("fuzz2.gif");
    fuzz_support::WriteScrambled("fuzz2.gife", data, size);
    Load(u"fuzz2.gif");
    std::remove("fuzz2.gife");

    if (auto canvas = Canvas::LoadImg(u"fuzz.png")) (void)canvas->GetW();
    return 0;
}
