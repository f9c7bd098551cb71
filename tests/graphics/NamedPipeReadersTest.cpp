// A named pipe in place of a picture, its scrambled companion or a font is refused at once:
// loading never waits for a writer that never comes.
#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include <functional>
#include <vector>

#include "graphics/Canvas.h"
#include "graphics/Font.h"
#include "support/NamedPipe.h"

using namespace orvex_test;

namespace {

TEST(NamedPipeReaders, ImagesAndFontsRefuseAPipeWithoutWaiting) {
    struct Reader {
        const char* pipe;
        std::function<void()> read;
    };
    const std::vector<Reader> readers = {
        {"picture.png", [] { EXPECT_EQ(Canvas::LoadImgToSurface(u"picture.png"), nullptr); }},
        {"companion.pnge", [] { EXPECT_EQ(Canvas::LoadImgToSurface(u"companion.png"), nullptr); }},
        {"face.ttf",
         [] {
             Font font(u"face.ttf", 12);
             EXPECT_FALSE(font.IsOpen());
         }},
    };
    for (const Reader& r : readers) {
        ASSERT_TRUE(MakePipe(r.pipe));
        const bool returned = ReturnsWithoutWriter(r.pipe, r.read);
        EXPECT_TRUE(returned) << "waited on the pipe " << r.pipe;
    }
}

} // namespace
