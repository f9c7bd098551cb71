// The image hook for names with a scheme: JPEG 2000 pictures, the missing-file picture, and no
// endless loading of names that are real paths on Linux.
#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include <filesystem>
#include <thread>

#include "game/GameTestSupport.h"
#include "game/images/GameImageHook.h"
#include "graphics/Canvas.h"
#include "shell/Framework.h"
#include "support/TestEnv.h"

using namespace game_test;

namespace {

// The application object's hook, as the game's has it.
class HookFramework : public Framework {
public:
    SDL_Surface* LoadURIAsSDLSurface(const std::u16string& path) override
    {
        ++calls;
        if (calls > 10)
            return nullptr; // would be endless
        return GameImageHook::LoadURI(this, path);
    }
    int calls = 0;
};

class ImageHookTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories("images");
        // The indicator is 2x2, the plain picture behind "a://b" 8x2.
        std::filesystem::copy_file(orvex_test::DataPath("graphics/alpha2x2.png"), "images/no_file_indicator.png");
        std::filesystem::create_directories("a:");
        std::filesystem::copy_file(orvex_test::DataPath("graphics/grid4x2.png"), "a:/b");
        std::filesystem::copy_file(std::string(ORVEX_J2K_FIXTURES) + "/red.jp2", "red.jp2");
    }
    static int Width(SDL_Surface* s)
    {
        const int w = s ? s->w : -1;
        if (s)
            SDL_FreeSurface(s);
        return w;
    }
    HookFramework app;
};

TEST_F(ImageHookTest, JpegPicturesLoadAndMissingOnesShowTheIndicator)
{
    EXPECT_EQ(Width(Canvas::LoadImgToSurface(u"j2k://red.jp2")), 1);
    EXPECT_EQ(Width(Canvas::LoadImgToSurface(u"j2k://missing.jp2")), 2);
    std::filesystem::remove("images/no_file_indicator.png");
    std::filesystem::remove("images/no_file_indicator.pnge");
    EXPECT_EQ(Canvas::LoadImgToSurface(u"j2k://missing.jp2"), nullptr);
}

TEST_F(ImageHookTest, OtherSchemesAreLeftToThePlainLoader)
{
    EXPECT_EQ(Width(Canvas::LoadImgToSurface(u"a://b")), 8);
    EXPECT_EQ(Canvas::LoadImgToSurface(u"a://missing"), nullptr);
    EXPECT_EQ(app.calls, 2);
}

TEST_F(ImageHookTest, InsideItsOwnLoadANameIsNeverLoadedAgain)
{
    GameImageHook::ScopedLoad own;
    // The file opens: the hook gives none and the plain loader reads it, once.
    EXPECT_EQ(Width(Canvas::LoadImgToSurface(u"a://b")), 8);
    EXPECT_EQ(app.calls, 1);
    // It does not: the indicator (whose name has no scheme, so the hook is not asked again).
    EXPECT_EQ(Width(Canvas::LoadImgToSurface(u" a://missing ")), 2);
    EXPECT_EQ(app.calls, 2);
}

TEST_F(ImageHookTest, TheMarkOfAnOwnLoadBelongsToItsThread)
{
    GameImageHook::ScopedLoad own;
    EXPECT_TRUE(GameImageHook::Loading());
    bool otherSees = true;
    SDL_Surface* other = reinterpret_cast<SDL_Surface*>(1);
    std::thread([&] {
        otherSees = GameImageHook::Loading();
        other = GameImageHook::LoadURI(&app, u"a://missing"); // the framework's answer: none
    }).join();
    EXPECT_FALSE(otherSees);
    EXPECT_EQ(other, nullptr);
    {
        GameImageHook::ScopedLoad nested;
    }
    EXPECT_TRUE(GameImageHook::Loading());
}

} // namespace
