#pragma once
// For the screens' tests: a game screen fixture whose folder also holds the test font, more
// pictures in the image index, committed configuration fixtures and a game state.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <SDL/SDL.h>

#include "game/GameScreenSupport.h"
#include "game/state/CZVGameStateData.h"
#include "graphics/Font.h"
#include "support/TestEnv.h"

namespace game_test {

// A text member's text without its blanks (an empty text shows as one blank).
inline std::string Trimmed(const std::u16string& text)
{
    const std::string s = Narrow(text);
    const size_t a = s.find_first_not_of(' ');
    return a == std::string::npos ? "" : s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// The transparent colour of the pictures below: the image loader keys on the top-left pixel.
constexpr uint32_t kClear = 0x010203;

// A 32-bit BMP of w x h whose colour 0xRRGGBB at (x, y) the function gives; its top-left
// pixel is kClear, so kClear anywhere is transparent.
inline void SavePicture(const std::string& path, int w, int h, const std::function<uint32_t(int x, int y)>& pixel)
{
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    SDL_LockSurface(s);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            *reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4) =
                x == 0 && y == 0 ? kClear : pixel(x, y);
    SDL_UnlockSurface(s);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    SDL_SaveBMP(s, path.c_str());
    SDL_FreeSurface(s);
}

// A strip of w x h frames, frame f filled with colours[f] inside a dark border.
inline void SaveFrames(const std::string& path, int w, int h, const std::vector<uint32_t>& colours)
{
    SavePicture(path, static_cast<int>(colours.size()) * w, h, [=](int x, int y) {
        const int fx = x % w;
        const bool border = fx < 2 || fx >= w - 2 || y < 2 || y >= h - 2;
        return border ? 0x302418u : colours[static_cast<size_t>(x / w)];
    });
}

// A strip of round badges of size d, badge f in colours[f].
inline void SaveBadges(const std::string& path, int d, const std::vector<uint32_t>& colours)
{
    SavePicture(path, static_cast<int>(colours.size()) * d, d, [=](int x, int y) {
        const int dx = 2 * (x % d) - d + 1, dy = 2 * y - d + 1, r2 = dx * dx + dy * dy;
        if (r2 > d * d)
            return kClear;
        return r2 > (d - 5) * (d - 5) ? 0x302418u : colours[static_cast<size_t>(x / d)];
    });
}

// A strip of one frame of w x h per character, each drawn in the test font on a clear ground.
inline void SaveGlyphStrip(const std::string& path, const std::u16string& chars, int w, int h, Color colour)
{
    Font font(u"fonts/DejaVuSans.ttf", h - 2);
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, static_cast<int>(chars.size()) * w, h, 32, 0xFF0000,
                                          0xFF00, 0xFF, 0);
    SDL_FillRect(s, nullptr, kClear);
    for (size_t i = 0; i < chars.size(); ++i) {
        SDL_Surface* glyph = font.RenderBlended(std::u16string(1, chars[i]), colour, 0);
        if (!glyph)
            continue;
        SDL_Rect at{static_cast<Sint16>(static_cast<int>(i) * w + (w - glyph->w) / 2),
                    static_cast<Sint16>((h - glyph->h) / 2), 0, 0};
        SDL_BlitSurface(glyph, nullptr, s, &at);
        SDL_FreeSurface(glyph);
    }
    SDL_SaveBMP(s, path.c_str());
    SDL_FreeSurface(s);
}

class GameDataFixture : public GameScreenFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(GameScreenFixture::SetUp());
        std::filesystem::create_directories("fonts");
        std::filesystem::copy_file(orvex_test::DataPath("fonts/DejaVuSans.ttf"), "fonts/DejaVuSans.ttf");
        // A hosted screen runs only once the main screen has run its first frames.
        for (int i = 0; i < AnimationManager::kHostWaitFrames; ++i)
            Frame();
    }
    void TearDown() override
    {
        state.reset();
        GameScreenFixture::TearDown();
    }
    // Copies a committed fixture under tests/data/game/ into the folder.
    static void UseFixture(const std::string& from, const std::string& to)
    {
        std::filesystem::create_directories(std::filesystem::path(to).parent_path());
        std::filesystem::copy_file(orvex_test::DataPath("game/" + from), to,
                                   std::filesystem::copy_options::overwrite_existing);
        std::filesystem::remove(to + "e");
    }
    // Writes a configuration file and drops the scrambled companion made from an older text.
    static void WriteConfig(const std::string& path, const std::string& text)
    {
        WriteFile(path, text);
        std::filesystem::remove(path + "e");
    }
    // Adds "key=file[,frames,rows]" lines to the image index and reads it again.
    void AddImages(const std::string& lines)
    {
        WriteConfig("cfg/images.cfg", ReadFile("cfg/images.cfg") + lines);
        index.reset();
        index = std::make_unique<ImageResources>();
    }
    // A game state with its parts, known to the script.
    CZVGameStateData* MakeState()
    {
        state = std::make_unique<CZVGameStateData>(&script, u"player.cfg");
        state->CreateParts();
        script.gameState = state.get();
        return state.get();
    }

    // Digit strips that show digits, for screenshots.
    static void UseReadableDigits()
    {
        SaveGlyphStrip("images/donation_font.bmp", u"0123456789$,", 14, 22, Color(255, 220, 90, 255));
        SaveGlyphStrip("images/timer_font.bmp", u"0123456789:", 14, 22, Color(255, 255, 255, 255));
    }

    std::unique_ptr<CZVGameStateData> state;
};

} // namespace game_test
