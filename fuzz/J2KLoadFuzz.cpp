// Arbitrary bytes through the JPEG 2000 path: as the scrambled companion of a "j2k://" picture,
// and once more with a query that names a configuration file.
#include <SDL/SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "game/images/J2KLoader.h"
#include "support/InputFile.h"

namespace {

void Load(const std::u16string& uri) {
    SDL_Surface* s = LoadJ2KSurface(uri);
    if (!s) return;
    if (s->w <= 0 || s->h <= 0 || s->w >= kJ2KMaxSide || s->h >= kJ2KMaxSide) std::abort();
    SDL_FreeSurface(s);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::remove("fuzz.j2k");
    fuzz_support::WriteScrambled("fuzz.j2ke", data, size);
    Load(u"j2k://fuzz.j2k");
    Load(u"j2k://fuzz.j2k?cfg=fuzz.cfg&section=variables");
    std::remove("fuzz.j2ke");
    return 0;
}
