// Loading pictures: files, scrambled companions written once and then preferred, the dispatch of
// movie and URI paths, the size checks.
#include <SDL/SDL.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "core/File.h"
#include "core/TextConvert.h"
#include "graphics/Canvas.h"
#include "graphics/GraphicsTestSupport.h"
#include "platform/PlatformPaths.h"
#include "shell/Framework.h"
#include "support/TestEnv.h"

using namespace gfx_test;

namespace {

class ImageLoadTest : public GraphicsTest {
protected:
    static std::string Scrambled(std::string bytes) {
        File::DecryptData(reinterpret_cast<unsigned char*>(bytes.data()), static_cast<unsigned>(bytes.size()));
        return bytes;
    }
    static void CopyFixture(const std::string& name, const std::string& to) {
        WriteFile(to, ReadFile(orvex_test::DataPath("graphics/" + name)));
    }
    // A 3x2 picture of one colour, as a BMP file.
    static void WriteBmp(const std::string& path, Color c) {
        SDL_Surface* s = NewSurface(3, 2, false);
        Fill(s, c);
        SaveBmp(s, path);
        SDL_FreeSurface(s);
    }
};

TEST_F(ImageLoadTest, FirstLoadWritesTheCompanionWhichLaterLoadsPrefer) {
    CopyFixture("alpha2x2.png", "a.png");
    SDL_Surface* first = Canvas::LoadImgToSurface(u"a.png");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->w, 2);
    EXPECT_COLOR(At(first, 1, 0), 0, 255, 0, 128);
    SDL_FreeSurface(first);
    ASSERT_TRUE(std::filesystem::exists("a.pnge"));
    EXPECT_EQ(ReadFile("a.pnge"), Scrambled(ReadFile("a.png")));

    // The companion is read from now on: a different plain file is not looked at.
    WriteBmp("a.png", Color(9, 9, 9, 255));
    std::string companion = ReadFile("a.pnge");
    SDL_Surface* second = Canvas::LoadImgToSurface(u"a.png");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->w, 2);
    SDL_FreeSurface(second);
    EXPECT_EQ(ReadFile("a.pnge"), companion); // written once

    // Only the companion: still loads.
    std::filesystem::remove("a.png");
    SDL_Surface* third = Canvas::LoadImgToSurface(u"a.png");
    ASSERT_NE(third, nullptr);
    SDL_FreeSurface(third);
}

TEST_F(ImageLoadTest, MissingFileFailsWithItsLogLine) {
    EXPECT_EQ(Canvas::LoadImgToSurface(u"none.png"), nullptr);
    EXPECT_TRUE(LogHas("Can't open real image file none.png"));
    EXPECT_FALSE(std::filesystem::exists("none.pnge"));
}

TEST_F(ImageLoadTest, BrokenCompanionFallsBackToThePlainFileAndIsRepaired) {
    WriteBmp("b.bmp", Color(200, 100, 50, 255));
    std::string good = ReadFile("b.bmp");
    WriteFile("b.bmpe", Scrambled(good.substr(0, 30))); // torn
    SDL_Surface* s = Canvas::LoadImgToSurface(u"b.bmp");
    ASSERT_NE(s, nullptr);
    EXPECT_COLOR(At(s, 2, 1), 200, 100, 50, 255);
    SDL_FreeSurface(s);
    EXPECT_EQ(ReadFile("b.bmpe"), Scrambled(good));
}

TEST_F(ImageLoadTest, CompanionOfAReadOnlyDataSetGoesToThePerUserFolder) {
    PlatformPaths::ResetForTest(); // this test's own per-user folder
    std::filesystem::create_directory("art");
    WriteBmp("art/c.bmp", Color(1, 2, 3, 255));
    // A folder in the companion's place: it can be neither read nor replaced (this holds for
    // root too, unlike permission bits), as beside an installed data set.
    std::filesystem::create_directory("art/c.bmpe");
    const std::string user = PlatformPaths::UserDataFolder() + "art/c.bmpe";
    SDL_Surface* s = Canvas::LoadImgToSurface(u"art/c.bmp");
    ASSERT_NE(s, nullptr);
    EXPECT_COLOR(At(s, 0, 0), 1, 2, 3, 255);
    SDL_FreeSurface(s);
    EXPECT_FALSE(LogHas("Can't open encrypted image file"));
    ASSERT_TRUE(std::filesystem::exists(user));
    EXPECT_EQ(ReadFile(user), Scrambled(ReadFile("art/c.bmp")));

    // Later loads read it there, until the data set brings a newer picture.
    std::filesystem::remove("art/c.bmp");
    s = Canvas::LoadImgToSurface(u"art/c.bmp");
    ASSERT_NE(s, nullptr);
    EXPECT_COLOR(At(s, 0, 0), 1, 2, 3, 255);
    SDL_FreeSurface(s);
    WriteBmp("art/c.bmp", Color(7, 8, 9, 255));
    std::filesystem::last_write_time(user, std::filesystem::last_write_time("art/c.bmp") - std::chrono::hours(1));
    s = Canvas::LoadImgToSurface(u"art/c.bmp");
    ASSERT_NE(s, nullptr);
    EXPECT_COLOR(At(s, 0, 0), 7, 8, 9, 255);
    SDL_FreeSurface(s);
    EXPECT_EQ(ReadFile(user), Scrambled(ReadFile("art/c.bmp")));
}

TEST_F(ImageLoadTest, CompanionThatNoFolderTakesDoesNotFailAReadablePicture) {
    PlatformPaths::ResetForTest();
    WriteBmp("d.bmp", Color(1, 2, 3, 255));
    std::filesystem::create_directory("d.bmpe");
    std::filesystem::create_directories(PlatformPaths::UserDataFolder() + "d.bmpe");
    SDL_Surface* s = Canvas::LoadImgToSurface(u"d.bmp");
    ASSERT_NE(s, nullptr);
    EXPECT_COLOR(At(s, 0, 0), 1, 2, 3, 255);
    SDL_FreeSurface(s);
    EXPECT_TRUE(LogHas("Can't open encrypted image file d.bmpe"));
    EXPECT_TRUE(std::filesystem::is_directory("d.bmpe"));
}

TEST_F(ImageLoadTest, PathIsTrimmedAndAPathWithoutDotLoadsWithoutTypeHint) {
    CopyFixture("tiny.gif", "picture");
    SDL_Surface* s = Canvas::LoadImgToSurface(u"  picture\t");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 1);
    SDL_FreeSurface(s);
    ASSERT_TRUE(std::filesystem::exists("picturee"));
    std::filesystem::remove("picture");
    s = Canvas::LoadImgToSurface(u"picture");
    ASSERT_NE(s, nullptr);
    SDL_FreeSurface(s);
}

TEST_F(ImageLoadTest, PicturesClaimingHugeSizesAreRefusedBeforeDecoding) {
    std::string png = ReadFile(orvex_test::DataPath("graphics/alpha2x2.png"));
    std::string huge = png;
    // IHDR width and height: 100000 x 100000.
    const unsigned char size[8] = {0x00, 0x01, 0x86, 0xA0, 0x00, 0x01, 0x86, 0xA0};
    huge.replace(16, 8, reinterpret_cast<const char*>(size), 8);
    WriteFile("huge.png", huge);
    EXPECT_EQ(Canvas::LoadImgToSurface(u"huge.png"), nullptr);
    EXPECT_TRUE(LogHas("Image claims size 100000 x 100000, too large: huge.png"));
    // The same bytes scrambled as a companion are refused as well.
    WriteFile("huge2.pnge", Scrambled(huge));
    EXPECT_EQ(Canvas::LoadImgToSurface(u"huge2.png"), nullptr);
    EXPECT_TRUE(LogHas("too large: huge2.png"));

    std::string gif = ReadFile(orvex_test::DataPath("graphics/tiny.gif"));
    gif[6] = gif[7] = gif[8] = gif[9] = '\xFF'; // 65535 x 65535
    WriteFile("huge.gif", gif);
    EXPECT_EQ(Canvas::LoadImgToSurface(u"huge.gif"), nullptr);

    // The first image's own size counts, found past stray bytes as the decoder finds it.
    const std::string tall("GIF89a\x01\x00\x01\x00\x00\x00\x00" "\x00"
                           ",\x00\x00\x00\x00\x01\x01\x86\x9e\x00" "\x02\x00;", 27);
    WriteFile("tall.gif", tall);
    EXPECT_EQ(Canvas::LoadImgToSurface(u"tall.gif"), nullptr);
    EXPECT_TRUE(LogHas("Image claims size 257 x 40582, too large: tall.gif"));
}

// A BMP that ends inside its info header: the decoder took the size and depth from memory it
// never read (found by fuzzing: a calloc of 0xffffffff80ea9920 bytes). The whole header loads.
TEST_F(ImageLoadTest, BmpsCutInsideTheirHeaderAreRefused) {
    const std::string os2("BM\x0D\x00\x00\x00\x02\xFF\xFFPNQ\x00\x0A\x0C\x00\x00\x00\xFF\x00\x86\x9E", 22);
    WriteFile("os2.bmp", os2);
    EXPECT_EQ(Canvas::LoadImgToSurface(u"os2.bmp"), nullptr);
    EXPECT_TRUE(LogHas("Malformed BMP refused: os2.bmp"));
    SDL_Surface* made = SDL_CreateRGBSurface(SDL_SWSURFACE, 3, 2, 24, 0xFF0000, 0x00FF00, 0x0000FF, 0);
    ASSERT_NE(made, nullptr);
    ASSERT_EQ(SDL_SaveBMP(made, "made.bmp"), 0);
    SDL_FreeSurface(made);
    const std::string bmp = ReadFile("made.bmp");
    WriteFile("short.bmp", bmp.substr(0, 40));
    EXPECT_EQ(Canvas::LoadImgToSurface(u"short.bmp"), nullptr);
    EXPECT_TRUE(LogHas("Malformed BMP refused: short.bmp"));
    WriteFile("whole.bmp", bmp);
    SDL_Surface* s = Canvas::LoadImgToSurface(u"whole.bmp");
    ASSERT_NE(s, nullptr);
    SDL_FreeSurface(s);
}

// GIFs the decoder cannot survive (a cut-off extension block read for ever, a first image of
// width 0 written outside its surface) are refused at once.
TEST_F(ImageLoadTest, GifsThatBreakTheDecoderAreRefused) {
    // 1 x 1, no colour table, a stray byte (skipped by the decoder), then an extension whose
    // first sub-block claims 70 bytes of which 3 are there.
    const std::string cut("GIF89a\x01\x00\x01\x00\x00\x00\x00" "\x07" "\x21\xF9\x46" "abc", 20);
    WriteFile("cut.gif", cut);
    EXPECT_EQ(Canvas::LoadImgToSurface(u"cut.gif"), nullptr);
    EXPECT_TRUE(LogHas("Malformed GIF refused: cut.gif"));

    // A graphic control extension's first sub-block is read whatever its length, so a zero
    // there does not end the block.
    const std::string control("GIF89a\x01\x00\x01\x00\x00\x00\x00" "\x21\xF9\x00" "\x05" "ab", 19);
    WriteFile("control.gif", control);
    EXPECT_EQ(Canvas::LoadImgToSurface(u"control.gif"), nullptr);
    EXPECT_TRUE(LogHas("Malformed GIF refused: control.gif"));

    // A first image whose LZW code size is 202.
    const std::string codes("GIF89a\x01\x00\x01\x00\x00\x00\x00" ",\x00\x00\x00\x00\x01\x00\x01\x00\x00"
                            "\xCA\x02\x02\x44\x00;", 29);
    WriteFile("codes.gif", codes);
    EXPECT_EQ(Canvas::LoadImgToSurface(u"codes.gif"), nullptr);
    EXPECT_TRUE(LogHas("Malformed GIF refused: codes.gif"));

    // 1 x 1 with a first image descriptor of 0 x 0.
    const std::string empty("GIF89a\x01\x00\x01\x00\x00\x00\x00" ",\x00\x00\x00\x00\x00\x00\x00\x00\x00"
                            "\x02\x02\x44\x01\x00;", 29);
    WriteFile("empty.gif", empty);
    EXPECT_EQ(Canvas::LoadImgToSurface(u"empty.gif"), nullptr);
    EXPECT_TRUE(LogHas("Malformed GIF refused: empty.gif"));

    // A complete extension before the image still loads.
    std::string gif = ReadFile(orvex_test::DataPath("graphics/tiny.gif"));
    size_t afterTable = 13;
    if (static_cast<unsigned char>(gif[10]) & 0x80) afterTable += 3u * (1u << ((gif[10] & 0x07) + 1));
    gif.insert(afterTable, std::string("\x21\xFE\x02hi\x00", 6));                  // a comment block
    gif.insert(afterTable, std::string("\x21\xF9\x04\x00\x00\x00\x00\x00", 8)); // a graphic control block
    WriteFile("comment.gif", gif);
    SDL_Surface* s = Canvas::LoadImgToSurface(u"comment.gif");
    ASSERT_NE(s, nullptr);
    SDL_FreeSurface(s);
}

// A PNG whose chunks run past the end of the data: the decoder read the missing bytes as
// if they were there (found by fuzzing: a 69-byte file whose picture chunk claims 956 MB took
// seconds to refuse). Cut anywhere before its end marker, a picture is refused at once; bytes after
// the end marker are left alone.
TEST_F(ImageLoadTest, PngsWhoseChunksRunPastTheEndAreRefused) {
    const std::string found("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x01\0\0\0\x01\x08\x02\0\0\0\x90wS\xde"
                            "9\0\0\x0cIDATx\x9c" "c`db\x06\0\0\x0e\0\x07\xd7o\xe4x\0\0\0\0IEND\xae" "B`\x82", 69);
    WriteFile("found.png", found);
    EXPECT_EQ(Canvas::LoadImgToSurface(u"found.png"), nullptr);
    EXPECT_EQ(Canvas::LoadImgToSurface(u"found.png"), nullptr); // the companion the first wrote
    EXPECT_TRUE(LogHas("Malformed PNG refused: found.png"));

    const std::string png = ReadFile(orvex_test::DataPath("graphics/alpha2x2.png"));
    for (size_t cut : {png.size() - 12, png.size() - 1, size_t(40), size_t(9)}) {
        SCOPED_TRACE(cut);
        std::filesystem::remove("cut.pnge");
        WriteFile("cut.png", png.substr(0, cut));
        EXPECT_EQ(Canvas::LoadImgToSurface(u"cut.png"), nullptr);
        EXPECT_TRUE(LogHas("Malformed PNG refused: cut.png"));
    }
    WriteFile("tail.png", png + "trailing bytes");
    SDL_Surface* s = Canvas::LoadImgToSurface(u"tail.png");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 2);
    SDL_FreeSurface(s);
}

// A GIMP work file is no game picture: refused by its magic before the decoder, which reads a
// cut-off one for ever.
TEST_F(ImageLoadTest, GimpWorkFilesAreRefused) {
    const std::string cut("gimp xcf file\0\0\0\0\x10\0\0\0\x10\0\0\0\0", 26);
    WriteFile("cut.xcf", cut);
    EXPECT_EQ(Canvas::LoadImgToSurface(u"cut.xcf"), nullptr);
    EXPECT_TRUE(LogHas("GIMP XCF picture refused: cut.xcf"));
    WriteFile("named.png", cut); // whatever the file is called
    EXPECT_EQ(Canvas::LoadImg(u"named.png"), nullptr);
    EXPECT_TRUE(LogHas("GIMP XCF picture refused: named.png"));
}

TEST_F(ImageLoadTest, OtherFormatsClaimingHugeSizesAreRefusedToo) {
    std::string pcx(128, '\0');
    pcx[0] = 0x0A; pcx[1] = 5; pcx[2] = 1; pcx[3] = 8;
    pcx[8] = pcx[10] = '\x40'; pcx[9] = pcx[11] = '\x4E'; // xmax = ymax = 20032
    pcx[65] = 3;
    std::string xcf = std::string("gimp xcf file") + '\0' + std::string("\x00\x00\x4E\x40\x00\x00\x4E\x40", 8) + std::string(8, '\0');
    const struct {
        const char* file;
        std::string bytes;
    } cases[] = {
        {"huge.ppm", "P6\n# made by hand\n20000 20000\n255\n\x01\x02\x03"},
        {"huge.pgm", "P5 30000\t\t30000 255 "},
        {"huge.pcx", pcx},
        {"huge.xcf", xcf},
    };
    for (const auto& c : cases) {
        WriteFile(c.file, c.bytes);
        EXPECT_EQ(Canvas::LoadImgToSurface(TextConvert::FromUtf8(c.file)), nullptr) << c.file;
        EXPECT_TRUE(LogHas(std::string("too large: ") + c.file)) << c.file;
    }
    // A small picture of such a format still loads.
    WriteFile("small.ppm", std::string("P6\n2 1\n255\n") + std::string("\x01\x02\x03\x04\x05\x06", 6));
    SDL_Surface* small = Canvas::LoadImgToSurface(u"small.ppm");
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->w, 2);
    SDL_FreeSurface(small);
}

TEST_F(ImageLoadTest, MoviePathFallsBackToAFileName) {
    EXPECT_EQ(Canvas::LoadImgToSurface(u"renderswf://intro"), nullptr);
    EXPECT_TRUE(LogHas("Can't open real image file renderswf://intro"));
}

class UriApp : public Framework {
public:
    SDL_Surface* LoadURIAsSDLSurface(const std::u16string& path) override {
        asked.push_back(path);
        if (path == u"mine://ok") {
            SDL_Surface* s = NewSurface(5, 5, false);
            return s;
        }
        return nullptr;
    }
    std::vector<std::u16string> asked;
};

TEST_F(ImageLoadTest, UriPathsGoToTheApplicationHookFirst) {
    UriApp app;
    SDL_Surface* s = Canvas::LoadImgToSurface(u"mine://ok");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 5);
    SDL_FreeSurface(s);
    EXPECT_EQ(Canvas::LoadImgToSurface(u"mine://missing"), nullptr);
    EXPECT_TRUE(LogHas("Can't open real image file mine://missing"));
    // Movie paths never reach the application, and plain files do not either.
    EXPECT_EQ(Canvas::LoadImgToSurface(u"renderswf://x"), nullptr);
    EXPECT_EQ(Canvas::LoadImgToSurface(u"plain.png"), nullptr);
    ASSERT_EQ(app.asked.size(), 2u);
}

TEST_F(ImageLoadTest, CanvasOverAFileConvertsToTheRequestedFormat) {
    CopyFixture("alpha2x2.png", "a.png");
    // As loaded: the alpha channel stays.
    Canvas asLoaded(u"a.png", Canvas::PerPixelFormat());
    ASSERT_NE(asLoaded.GetSurface(), nullptr);
    EXPECT_NE(asLoaded.GetSurface()->format->Amask, 0u);

    SDL_Surface* rgb16 = SDL_CreateRGBSurface(SDL_SWSURFACE, 1, 1, 16, 0xF800, 0x07E0, 0x001F, 0);
    Canvas converted(u"a.png", rgb16->format);
    ASSERT_NE(converted.GetSurface(), nullptr);
    EXPECT_EQ(converted.GetSurface()->format->BitsPerPixel, 16);
    EXPECT_EQ(converted.GetW(), 2);

    // Null: the default format when there is one.
    Canvas::SetDefaultPixelFormat(rgb16->format);
    Canvas byDefault(u"a.png", nullptr);
    ASSERT_NE(byDefault.GetSurface(), nullptr);
    EXPECT_EQ(byDefault.GetSurface()->format->BitsPerPixel, 16);
    Canvas::SetDefaultPixelFormat(nullptr);

    Canvas missing(u"nothing.png", rgb16->format);
    EXPECT_EQ(missing.GetSurface(), nullptr);
    EXPECT_TRUE(LogHas("Surface is null!! nothing.png"));
    SDL_FreeSurface(rgb16);

    auto plain = Canvas::LoadImg(u"a.png");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->GetName(), u"Canvas::LoadImg");
    EXPECT_EQ(Canvas::LoadImg(u"nothing.png"), nullptr);
}

TEST_F(ImageLoadTest, BackslashesBetweenFoldersReadAsSlashes) {
    std::filesystem::create_directories("art/sub");
    CopyFixture("alpha2x2.png", "art/sub/a.png");
    SDL_Surface* s = Canvas::LoadImgToSurface(u"art\\sub\\a.png");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 2);
    SDL_FreeSurface(s);
    EXPECT_TRUE(std::filesystem::exists("art/sub/a.pnge"));
    EXPECT_NE(Canvas::LoadImg(u"art\\sub\\a.png"), nullptr);
}

TEST_F(ImageLoadTest, CanvasInTheDefaultFormatLogsAFailedLoad) {
    SDL_Surface* rgb16 = SDL_CreateRGBSurface(SDL_SWSURFACE, 1, 1, 16, 0xF800, 0x07E0, 0x001F, 0);
    Canvas::SetDefaultPixelFormat(rgb16->format);
    Canvas missing(u"nothing.png", nullptr);
    EXPECT_EQ(missing.GetSurface(), nullptr);
    EXPECT_TRUE(LogHas("Surface is null!! nothing.png"));
    Canvas::SetDefaultPixelFormat(nullptr);
    SDL_FreeSurface(rgb16);
}

} // namespace
