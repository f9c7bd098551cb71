// The JPEG 2000 loader over fixtures encoded by opj_compress: colours and byte order, the size
// and depth checks, damaged and cut files, the URI's query and scrambled companions.
#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "core/Debug.h"
#include "core/File.h"
#include "game/GameTestSupport.h"
#include "game/images/J2KDecoder.h"
#include "game/images/J2KLoader.h"
#include "support/TestEnv.h"

using namespace game_test;

namespace {

// Loads small JPEG 2000 fixtures through LoadJ2KSurface and compares the pixels, sizes and log
// lines that come back, then drives J2KDecoder, J2KOptionText and the row converters directly.
// Copy brings a fixture into the working folder and Load asks for it under the j2k scheme. Damaged
// data goes in through WriteScrambled instead, as a companion file with "e" after the name. A
// returned surface belongs to the caller, so the tests free the pictures they expect to get. Tests
// that look for log lines call FreshLog first and read LogText after the loads.
struct Rgba {
    int r, g, b, a;
    bool operator==(const Rgba& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

std::ostream& operator<<(std::ostream& os, const Rgba& c)
{
    return os << "(" << c.r << "," << c.g << "," << c.b << "," << c.a << ")";
}

// Reads one 32-bit pixel. The pitch is in bytes, so it is divided by 4 to step over whole rows
// with any padding. The shifts are fixed and fit masks of the form 0xAARRGGBB only: 0x800000FF
// gives {0, 0, 255, 128}.
Rgba PixelAt(SDL_Surface* s, int x, int y)
{
    const Uint32 p = static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
    return {static_cast<int>((p & s->format->Rmask) >> 16), static_cast<int>((p & s->format->Gmask) >> 8),
            static_cast<int>(p & s->format->Bmask), static_cast<int>((p & s->format->Amask) >> 24)};
}

// A fixture copied into the test's folder (loading writes a scrambled companion beside it).
std::string Copy(const std::string& name)
{
    // A fixture made by the build is preferred; a name not found there is taken from the test data
    // folder.
    const std::string built = std::string(ORVEX_J2K_FIXTURES) + "/" + name;
    const std::string from = std::filesystem::exists(built) ? built : orvex_test::DataPath("j2k/" + name);
    // Without overwrite_existing, copy_file throws when the name is already in the folder.
    std::filesystem::copy_file(from, name, std::filesystem::copy_options::overwrite_existing);
    return name;
}

// Written as the scrambled companion, which the loader reads without writing anything.
void WriteScrambled(const std::string& name, std::string bytes)
{
    // An empty text, as from the cut at 0 bytes, has nothing to transform and is written as an
    // empty file.
    if (!bytes.empty())
        File::DecryptData(reinterpret_cast<unsigned char*>(&bytes[0]), static_cast<unsigned>(bytes.size()));
    WriteFile(name + "e", bytes);
}

SDL_Surface* Load(const std::string& name) { return LoadJ2KSurface(Wide("j2k://" + name)); }

// pixels must hold w * h entries, because the test indexes it with y * w + x: in rgb.j2k the pixel
// at 1,1 is entry 1 * 2 + 1 = 3, {10, 20, 30, 255}.
struct ColourCase {
    const char* file;
    int w, h;
    std::vector<Rgba> pixels; // row by row
};

TEST(J2KLoader, PicturesDecodeToTheirColours)
{
    const ColourCase cases[] = {
        // One component: white, with the grey level as its opacity.
        {"grey.jp2", 2, 1, {{255, 255, 255, 0}, {255, 255, 255, 128}}},
        {"grey.j2k", 2, 1, {{255, 255, 255, 0}, {255, 255, 255, 128}}},
        {"red.jp2", 1, 1, {{255, 0, 0, 255}}},
        {"rgb.j2k", 2, 2, {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {10, 20, 30, 255}}},
        {"rgba_2x1.jp2", 2, 1, {{255, 0, 0, 255}, {0, 0, 255, 128}}},
        // Two components are no layout of the game's: the picture stays cleared.
        {"grey_alpha_2x1.j2k", 2, 1, {{0, 0, 0, 0}, {0, 0, 0, 0}}},
    };
    for (const ColourCase& c : cases) {
        SCOPED_TRACE(c.file);
        SDL_Surface* s = Load(Copy(c.file));
        // Stops the test on a missing picture, since the next lines read through the pointer.
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->w, c.w);
        EXPECT_EQ(s->h, c.h);
        EXPECT_EQ(s->format->BitsPerPixel, 32);
        // PixelAt relies on this layout, so the masks are checked before its colours are compared.
        EXPECT_EQ(s->format->Rmask, 0xFF0000u);
        EXPECT_EQ(s->format->Amask, 0xFF000000u);
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x)
                EXPECT_EQ(PixelAt(s, x, y), c.pixels[static_cast<size_t>(y * c.w + x)]) << x << "," << y;
        SDL_FreeSurface(s);
    }
}

// The width limit is tested from both sides: 16383 still loads, 16384 is refused and logged with
// its size and depth.
TEST(J2KLoader, PicturesTooLargeSubsampledOrDeeperThan8BitsGiveNone)
{
    FreshLog();
    for (const char* file : {"wide.j2k", "tall.j2k", "grey16.jp2", "subsampled.j2k"}) {
        SCOPED_TRACE(file);
        EXPECT_EQ(Load(Copy(file)), nullptr);
    }
    SDL_Surface* s = Load(Copy("almost_wide.j2k"));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 16383);
    SDL_FreeSurface(s);
    EXPECT_NE(LogText().find("16384 x 1 with 8-bit samples refused"), std::string::npos);
}

TEST(J2KLoader, CutAndDamagedFilesGiveNoPictureAndALogLine)
{
    FreshLog();
    for (const char* file : {"grey.jp2", "rgb.j2k", "rgba_2x1.jp2"}) {
        const std::string whole = ReadFile(Copy(file));
        for (size_t cut = 0; cut < whole.size(); ++cut) {
            // No plain cut.jp2 exists in this test, so the companion is the one source the loader
            // can find.
            WriteScrambled("cut.jp2", whole.substr(0, cut));
            SDL_Surface* s = Load("cut.jp2");
            EXPECT_EQ(s, nullptr) << file << " cut at " << cut;
            if (s)
                SDL_FreeSurface(s);
        }
        // Bytes flipped one at a time: a picture may still come out, but only of its own size.
        for (size_t at = 0; at < whole.size() && std::string(file) == "rgba_2x1.jp2"; ++at) {
            std::string bad = whole;
            // The XOR mask is not zero, so the byte always changes; a 0x00 becomes 0x5A.
            bad[at] = static_cast<char>(bad[at] ^ 0x5A);
            WriteScrambled("bad.jp2", bad);
            // Either outcome is accepted for a damaged byte. If a surface comes, its sides must
            // stay under the limit.
            if (SDL_Surface* s = Load("bad.jp2")) {
                EXPECT_LT(s->w, kJ2KMaxSide);
                EXPECT_LT(s->h, kJ2KMaxSide);
                SDL_FreeSurface(s);
            }
        }
    }
    // The length 12 is given because the text starts with zero bytes, at which a plain C string
    // would end.
    WriteFile("garbage.jp2", std::string("\x00\x00\x00\x0CjP  \r\n\x87\n", 12) + std::string(300, '\x7F'));
    EXPECT_EQ(Load("garbage.jp2"), nullptr);
    WriteFile("text.jp2", "not a picture");
    EXPECT_EQ(Load("text.jp2"), nullptr);
    EXPECT_EQ(Load("missing.jp2"), nullptr);
    const std::string log = LogText();
    EXPECT_NE(log.find("does not decode"), std::string::npos);
    EXPECT_NE(log.find("Can't open JPEG 2000 file missing.jp2"), std::string::npos);
}

// Without a section in the query the values come from [variables]. They are written in the order
// of their names, each ending in "&", so layers comes before quality although the file has them
// the other way round.
TEST(J2KLoader, TheQueryNamesAConfigurationWhoseValuesBecomeTheOptionText)
{
    std::filesystem::create_directories("cfg");
    WriteFile("cfg/scene.cfg", "[variables]\nquality=2\nlayers=5\n[other]\nmode=fast\n");
    EXPECT_EQ(J2KOptionText(u"cfg=cfg/scene.cfg"), "layers=5&quality=2&");
    EXPECT_EQ(J2KOptionText(u"x=1&cfg=cfg/scene.cfg&section=other"), "mode=fast&");
    EXPECT_EQ(J2KOptionText(u"section=other"), "");
    EXPECT_EQ(J2KOptionText(u""), "");

    Copy("red.jp2");
    for (const char* uri : {"j2k://red.jp2?cfg=cfg/scene.cfg", "j2k://red.jp2?cfg=cfg/scene.cfg&section=other",
                            "images/j2k://red.jp2?cfg=cfg/missing.cfg"}) {
        SDL_Surface* s = LoadJ2KSurface(Wide(uri));
        ASSERT_NE(s, nullptr) << uri;
        EXPECT_EQ(PixelAt(s, 0, 0), (Rgba{255, 0, 0, 255}));
        SDL_FreeSurface(s);
    }
    EXPECT_EQ(LoadJ2KSurface(u"red.jp2"), nullptr); // no scheme
    EXPECT_EQ(LoadJ2KSurface(u"j2k://" + std::u16string(2048, u'a')), nullptr);
}

TEST(J2KLoader, AScrambledCompanionIsReadInPlaceOfThePlainFile)
{
    WriteScrambled("red.jp2", ReadFile(Copy("red.jp2")));
    // With the plain file gone, the picture can only come from red.jp2e.
    std::filesystem::remove("red.jp2");
    SDL_Surface* s = Load("red.jp2");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(PixelAt(s, 0, 0), (Rgba{255, 0, 0, 255}));
    SDL_FreeSurface(s);
}

TEST(J2KLoader, DecodesOnSeveralThreadsAtOnce)
{
    for (const char* file : {"grey.jp2", "rgb.j2k", "rgba_2x1.jp2", "wide.j2k"})
        Copy(file);
    // Companions first, so the threads only read.
    for (const char* file : {"grey.jp2", "rgb.j2k", "rgba_2x1.jp2", "wide.j2k"})
        SDL_FreeSurface(Load(file));
    // Four threads add to this count; the main thread checks it after they are joined.
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // t is captured by value because the loop goes on changing it while the threads run.
        threads.emplace_back([t, &wrong] {
            for (int i = 0; i < 30; ++i) {
                // Neighbouring threads read different files in the same pass: at i = 0, thread 0
                // takes rgba_2x1.jp2 and thread 1 rgb.j2k. Both start with a red pixel, so one
                // comparison serves both.
                const char* file = (t + i) % 2 ? "rgb.j2k" : "rgba_2x1.jp2";
                SDL_Surface* s = Load(file);
                if (!s || !(PixelAt(s, 0, 0) == Rgba{255, 0, 0, 255}))
                    ++wrong;
                if (s)
                    SDL_FreeSurface(s);
                // A refused picture in every pass runs the failure path beside the decodes that
                // succeed.
                if (Load("wide.j2k"))
                    ++wrong;
            }
        });
    }
    for (auto& th : threads)
        th.join();
    EXPECT_EQ(wrong.load(), 0);
}

// One decoder goes through a failed Open, a failed Decode and then a good picture. A failure drops
// the handle and the size but keeps the error text, and the object can be opened again.
TEST(J2KDecoder, ErrorsResetTheDecoderAndKeepTheCodecsText)
{
    J2KDecoder decoder;
    const unsigned char junk[] = {'n', 'o', 'p', 'e'};
    EXPECT_EQ(decoder.Open(junk, sizeof junk), J2K_ERR_FORMAT);
    EXPECT_EQ(decoder.handle, nullptr);
    EXPECT_EQ(Narrow(decoder.errorText), "not a JPEG 2000 file");

    const std::string bytes = ReadFile(Copy("subsampled.j2k"));
    // Open succeeds and already gives size and depth; the subsampling is refused only by Decode.
    ASSERT_EQ(decoder.Open(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()), 0);
    EXPECT_EQ(decoder.width, 7); // the reference grid of a 4x4 picture subsampled by 2
    EXPECT_EQ(decoder.depth, 8);
    EXPECT_EQ(decoder.Decode(""), J2K_ERR_SUBSAMPLED);
    EXPECT_EQ(decoder.handle, nullptr);
    EXPECT_EQ(decoder.width, 0);
    EXPECT_EQ(Narrow(decoder.errorText), "subsampled components are not supported");

    const std::string grey = ReadFile(Copy("grey.j2k"));
    ASSERT_EQ(decoder.Open(reinterpret_cast<const unsigned char*>(grey.data()), grey.size()), 0);
    ASSERT_EQ(decoder.Decode(""), 0);
    // Two grey pixels of one byte each in a single row make a pitch of 2 and a size of 2.
    EXPECT_EQ(decoder.pitch, 2);
    EXPECT_EQ(decoder.size, 2u);
    EXPECT_EQ(decoder.pixels[1], 128);
}

// The last argument counts pixels, not bytes: 2 pixels fill all 8 bytes of out. RGB gets an
// opacity of 255, while grey 200 becomes white with opacity 200.
TEST(J2KRows, ConvertersFillWholePixels)
{
    const unsigned char rgb[] = {1, 2, 3, 4, 5, 6};
    const unsigned char rgba[] = {1, 2, 3, 4, 5, 6, 7, 8};
    const unsigned char grey[] = {0, 200};
    unsigned char out[8];
    ConvertRowRGB(rgb, out, 2);
    EXPECT_EQ(std::vector<int>(out, out + 8), (std::vector<int>{1, 2, 3, 255, 4, 5, 6, 255}));
    CopyRowRGBA(rgba, out, 2);
    EXPECT_EQ(std::vector<int>(out, out + 8), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    ConvertRowGrey(grey, out, 2);
    EXPECT_EQ(std::vector<int>(out, out + 8), (std::vector<int>{255, 255, 255, 0, 255, 255, 255, 200}));
}

} // namespace
