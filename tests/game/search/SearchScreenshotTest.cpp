// Under a real X display: a search scene composed from Debian's public-domain clip art, its
// pictures written as JPEG 2000 like the data set's, played for a moment (an item found, a
// hint flying) and saved as build/screenshots/search-scene.bmp for a person to look at.
#include <gtest/gtest.h>

#include <SDL/SDL_image.h>
#include <SDL/SDL_rotozoom.h>
#include <SDL/SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "game/search/CSearchScreenItem.h"
#include "game/search/SearchTestSupport.h"
#include "sprites/CastMemberImage.h"

using namespace search_test;

namespace {

// The trailing slash matters, because the art paths in the tables below are appended to it
// directly.
const std::string kClipArt = "/usr/share/openclipart/png/";

// The picture as 32-bit ARGB, cut to its opaque part and scaled to fit a box.
SDL_Surface* ClipArt(const std::string& file, int maxW, int maxH)
{
    // The caller owns the surface returned here. A missing file, or a picture with nothing opaque
    // in it, gives null, which WriteJ2K turns into false and so into a failed assertion naming the
    // art.
    SDL_Surface* loaded = IMG_Load((kClipArt + file).c_str());
    if (!loaded)
        return nullptr;
    // ToArgb frees the loaded surface, so only argb is left to release on each way out.
    SDL_Surface* argb = ToArgb(loaded);
    // The bounds start inside out, so the first pixel that counts sets all four. Alpha 16 and
    // below is treated as empty, which keeps faint edges from widening the cut; if no pixel
    // counts, x1 is still -1.
    int x0 = argb->w, y0 = argb->h, x1 = -1, y1 = -1;
    for (int y = 0; y < argb->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<Uint8*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
            if ((row[x] >> 24) > 16) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        }
    }
    if (x1 < 0) {
        SDL_FreeSurface(argb);
        return nullptr;
    }
    SDL_Surface* cut =
        SDL_CreateRGBSurface(SDL_SWSURFACE, x1 - x0 + 1, y1 - y0 + 1, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000);
    SDL_Rect from{static_cast<Sint16>(x0), static_cast<Sint16>(y0), static_cast<Uint16>(cut->w),
                  static_cast<Uint16>(cut->h)};
    // Without this the blit would blend and leave the target's alpha at zero, making the cut
    // picture wholly transparent.
    SDL_SetAlpha(argb, 0, 255);
    SDL_BlitSurface(argb, &from, cut, nullptr);
    SDL_FreeSurface(argb);
    // One factor for both axes keeps the proportions, so the result may be smaller than the box: a
    // 200x100 cut for a 48x48 box is scaled by 0.24 to about 48x24.
    const double scale = std::min(static_cast<double>(maxW) / cut->w, static_cast<double>(maxH) / cut->h);
    SDL_Surface* scaled = zoomSurface(cut, scale, scale, SMOOTHING_ON);
    SDL_FreeSurface(cut);
    return scaled;
}

// A room: a papered wall with a window and a picture rail, wainscot, floorboards.
SDL_Surface* Room()
{
    SDL_Surface* s = NewPicture(640, 600, 0xFF000000);
    // The wall darkens downwards: shade runs from 200 at the top to 148 at y=419, so the blue part
    // (shade - 90) stays positive and no channel spills into its neighbour.
    for (int y = 0; y < 420; ++y) {
        const int shade = 200 - y / 8;
        FillRect(s, 0, y, 640, 1, 0xFF000000 | (shade << 16) | ((shade - 40) << 8) | (shade - 90));
    }
    for (int x = 0; x < 640; x += 32)
        FillRect(s, x, 0, 2, 420, 0xFFB49060);
    FillRect(s, 380, 60, 180, 150, 0xFF6B4A2A);
    // This pane's blue is what the test samples at the end, so moving or recolouring the window,
    // or putting a thing over it, affects that check.
    FillRect(s, 390, 70, 160, 130, 0xFF9CC8E8);
    FillRect(s, 468, 70, 4, 130, 0xFF6B4A2A);
    FillRect(s, 390, 133, 160, 4, 0xFF6B4A2A);
    FillRect(s, 0, 300, 640, 6, 0xFF5A3A20);
    FillRect(s, 0, 306, 640, 114, 0xFF8A5A34);
    for (int x = 20; x < 640; x += 80)
        FillRect(s, x, 320, 60, 86, 0xFF7A4C2A);
    for (int y = 420; y < 600; y += 18) {
        // Boards repeat in three tones. The factor runs 0 to 2, so the darkest is 0x9A6A3C -
        // 0x0C0808 = 0x8E6234, with no borrow between channels.
        FillRect(s, 0, y, 640, 17, 0xFF9A6A3C - ((y / 18) % 3) * 0x00060404);
        FillRect(s, 0, y + 17, 640, 1, 0xFF5A3A20);
    }
    FillRect(s, 60, 80, 110, 80, 0xFFD8C080);
    FillRect(s, 66, 86, 98, 68, 0xFF4A7A50);
    return s;
}

// Frames of text in a strip: one character each, centred.
void TextStrip(const std::string& path, const std::string& chars, int w, int h, SDL_Color colour)
{
    TTF_Init();
    TTF_Font* font = TTF_OpenFont("fonts/DejaVuSans.ttf", h - 4);
    SDL_Surface* strip =
        SDL_CreateRGBSurface(SDL_SWSURFACE, w * static_cast<int>(chars.size()), h, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    // Magenta is the background to be keyed out: the image index takes the key from the first
    // pixel, so the first character must not reach the top left corner.
    SDL_FillRect(strip, nullptr, SDL_MapRGB(strip->format, 255, 0, 255));
    for (size_t i = 0; i < chars.size(); ++i) {
        const char text[2] = {chars[i], 0};
        // Solid rendering has no smoothed edges, so no pixels mixed with magenta are left around
        // the characters after keying.
        if (SDL_Surface* glyph = TTF_RenderText_Solid(font, text, colour)) {
            // Cell i starts at i * w and the glyph is centred in it: with w=12, a glyph 10 wide in
            // cell 3 lands at 36 + 1 = 37.
            SDL_Rect at{static_cast<Sint16>(i * w + (w - glyph->w) / 2), static_cast<Sint16>((h - glyph->h) / 2), 0, 0};
            SDL_BlitSurface(glyph, nullptr, strip, &at);
            SDL_FreeSurface(glyph);
        }
    }
    SDL_SaveBMP(strip, path.c_str());
    SDL_FreeSurface(strip);
    TTF_CloseFont(font);
}

// A soft four-pointed star.
SDL_Surface* Star(int size)
{
    SDL_Surface* s = NewPicture(size, size, 0);
    const int c = size / 2;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const int dx = std::abs(x - c), dy = std::abs(y - c);
            // The smaller distance weighs five times the larger, which pulls the shape into points
            // along the axes. For size 24 (c=12), 6 pixels out along an axis gives d=3.6 and alpha
            // 179, while 3 pixels out on both axes gives d=10.8 and alpha 26.
            const double d = std::min(dx, dy) * 3.0 + std::max(dx, dy) * 0.6;
            const int a = std::max(0, 255 - static_cast<int>(d * 255.0 / c));
            if (a > 0)
                FillRect(s, x, y, 1, 1, (static_cast<Uint32>(a) << 24) | 0xFFF8C0);
        }
    }
    return s;
}

// Position and box are in scene coordinates, without the screen's offset. The box is an upper
// limit for the scaled art, not its final size, and name is used for items only.
struct Thing {
    const char* id;
    const char* name;
    const char* art;
    int x, y, w, h;
};

// Props first (furniture), then the findable items, scattered where one would look.
const Thing kProps[] = {
    {"shelf", "", "education/books/stack_of_books_taller_ga_.png", 20, 200, 150, 220},
    {"gramophone", "", "recreation/music/gramophone.png", 440, 250, 170, 170},
    {"box", "", "containers/open_box_juliane_krug_r.png", 250, 430, 150, 150},
    {"lamp", "", "office/desk_lamp_gerald_g._01.png", 200, 230, 90, 100},
};
// Order and ids matter: the test clicks entries 10 and 11 by index, and WriteScene gives item_012
// its pet settings by id.
const Thing kItems[] = {
    {"item_001", "Teapot", "food/beverages/a_teapot_01.png", 300, 360, 48, 48},
    {"item_002", "Globe", "geography/globe_01.png", 170, 450, 46, 46},
    {"item_003", "Violin", "recreation/music/violin_colour_ganson.png", 460, 520, 80, 40},
    {"item_004", "Magic hat", "recreation/party/magic_hat_and_wand_nath_r.png", 95, 150, 50, 44},
    {"item_005", "Camera", "electronics/camera_michael_tunniclif_01.png", 560, 440, 44, 40},
    {"item_006", "Scissors", "education/scissors.png", 410, 215, 34, 34},
    {"item_007", "Ball", "recreation/sports/soccer_ball_ganson.png", 30, 530, 36, 36},
    {"item_008", "Umbrella", "recreation/holiday/canada_umbrella_ganson.png", 560, 300, 50, 56},
    {"item_009", "Palette", "education/palette_juliane_krug_01.png", 330, 180, 36, 36},
    {"item_010", "Balloon", "recreation/party/balloon-red-aj.png", 500, 90, 24, 44},
    {"item_011", "Stapler", "education/stappler.png", 120, 380, 40, 40},
    {"item_012", "Kitten", "animals/mammals/cartoon_cat_gerald_g._01.png", 330, 470, 70, 52},
};

class SearchScreenshotTest : public SearchFixture {
protected:
    // Both checks come before the fixture's own setup, so a skipped run builds nothing.
    void SetUp() override
    {
        if (!orvex_test::UseRealDisplay())
            GTEST_SKIP() << "no display (run under xvfb-run)";
        if (!std::filesystem::exists(kClipArt))
            GTEST_SKIP() << "no clip art (openclipart-png)";
        // A fatal failure in the base setup only returns from that function; this stops here too,
        // before manager is used.
        ASSERT_NO_FATAL_FAILURE(SearchFixture::SetUp());
        // The name refers to the entry that WriteScene appends to cfg/images.cfg for the panel
        // picture.
        new CastMemberImage(manager->GetCast(), u"searchui_bg", 0, 0, 20, false);
        // Buttons are spaced by id: 101 goes to x=20, 102 to x=65.
        for (auto& b : search.buttons)
            b.second->Move(20 + 45 * (b.first - 101), 550);
    }
    void TearDown() override
    {
        // TearDown also runs after a skip, when the base setup never ran and there is no game to
        // take down.
        if (!game)
            return;
        SearchFixture::TearDown();
        // Set last, so that a later test in the same process that starts SDL video gets the dummy
        // driver.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
    }

    // The "study": its four files, its pictures and the HUD's pictures.
    void WriteScene() override
    {
        // Must come first: the edits below read cfg/searchscreen.cfg and cfg/images.cfg back and
        // need them to exist.
        WriteAtticScene();
        namespace fs = std::filesystem;
        const std::string cfg = "cfg/animations/SearchScreen/study/";
        const std::string pictures = "images/SearchScreen/study/";
        fs::create_directories(cfg);
        fs::create_directories(pictures);
        ASSERT_TRUE(WriteJ2K(pictures + "room.jp2", Room(), false));
        int count = 1;
        std::string layout = "[element_0]\nid=room\ntype=prop\nimg=room.png\npos=0,0\n";
        std::string items, names = "[names]\n", required = "[search_1_required]\n";
        for (const Thing& p : kProps) {
            ASSERT_TRUE(WriteJ2K(pictures + p.id + ".jp2", ClipArt(p.art, p.w, p.h))) << p.art;
            layout += "[element_" + std::to_string(count++) + "]\nid=" + p.id + "\ntype=prop\nimg=" + p.id +
                      ".png\npos=" + std::to_string(p.x) + "," + std::to_string(p.y) + "\n";
        }
        for (const Thing& t : kItems) {
            ASSERT_TRUE(WriteJ2K(pictures + t.id + ".jp2", ClipArt(t.art, t.w, t.h))) << t.art;
            items += std::string("[") + t.id + "]\nid=" + t.id + "\nimg=" + t.id + ".png\npos=" + std::to_string(t.x) +
                     "," + std::to_string(t.y) + "\n";
            names += std::string(t.id) + "=" + t.name + "\n";
            required += std::string(t.id) + "\n";
        }
        // A second section for item_012 adds to the one from the loop. With clue=0 the kitten
        // counts as a pet and gets no clue line, although it has a name.
        items += "[item_012]\npet_id=pet_kitten\nclue=0\n";
        // The count is known only after the loop, so the header is put in front here: the room and
        // four props give elements=5.
        layout = "[elements]\nelements=" + std::to_string(count) + "\n" + layout;
        WriteFile(cfg + "layout.cfg", layout);
        WriteFile(cfg + "items.cfg", items);
        WriteFile(cfg + "names.cfg", names);
        WriteFile(cfg + "searches.cfg", required);
        // The lambda reads the old text before WriteFile replaces the file. If the searched text
        // is absent, replace throws std::out_of_range instead of leaving the setting unchanged.
        WriteFile("cfg/searchscreen.cfg", [] {
            std::string text = ReadFile("cfg/searchscreen.cfg");
            const std::string from = "ClueLines=3", to = "ClueLines=8";
            text.replace(text.find(from), from.size(), to);
            return text;
        }());
        // The HUD: text strips for the counters, a star for the sparkles, the panel and buttons.
        TextStrip("images/timer_font.bmp", "0123456789:", 12, 20, SDL_Color{250, 240, 200, 0});
        // A character's place in the string is its frame number: digits are frames 0 to 9, "$" is
        // 10 and "," is 11.
        TextStrip("images/donation_font.bmp", "0123456789$,", 11, 18, SDL_Color{250, 220, 120, 0});
        ASSERT_TRUE(WriteJ2K("images/star.jp2", Star(24)));
        SDL_Surface* panel = NewPicture(160, 600, 0xFF3A2616);
        FillRect(panel, 152, 0, 8, 600, 0xFF1E120A);
        // The two light fields leave room for the timer at y=40, the donation box at y=490 and the
        // buttons at y=550.
        FillRect(panel, 10, 80, 140, 250, 0xFFE8D8B0);
        FillRect(panel, 10, 380, 140, 70, 0xFFE8D8B0);
        SDL_SaveBMP(panel, "images/panel.bmp");
        SDL_FreeSurface(panel);
        std::string pictureIndex = ReadFile("cfg/images.cfg");
        // 34 is the exact length of the searched text, and 36 that of the next one; change text
        // and length together. The ",2,1" goes as well, since the star is a single picture.
        pictureIndex.replace(pictureIndex.find("img_sparkle=images/sparkle.bmp,2,1"), 34,
                             "img_sparkle=j2k://images/star.jp2");
        pictureIndex.replace(pictureIndex.find("found_sparkle=images/sparkle.bmp,2,1"), 36,
                             "found_sparkle=j2k://images/star.jp2");
        pictureIndex += "[images]\nsearchui_bg=images/panel.bmp\n";
        WriteFile("cfg/images.cfg", pictureIndex);
        WriteFile("cfg/commonobjects.cfg",
                  "[DonationBox]\nPos=80,490\nAnimationTime=600\n[GameTimer]\nPos=80,40\nAnimationTime=500\n");
        std::filesystem::remove("cfg/commonobjects.cfge");
    }
};

TEST_F(SearchScreenshotTest, AClipArtSceneInPlay)
{
    Make(u"study");
    ASSERT_EQ(screen->GetItems().size(), 12u);
    EnterAndPlay();
    // Found: the kitten (a pet, no clue); the stapler, first in the list, is being taken away
    // while a hint flies.
    auto clickOn = [this](const Thing& t) {
        // The assertion below leaves only this lambda, so the test itself goes on after a missing
        // item.
        CSearchScreenItem* item = Item(t.id);
        ASSERT_NE(item, nullptr);
        // The centre comes from the item's real size, as the art may not fill its box.
        Click(kOffsetX + t.x + item->GetW() / 2, t.y + item->GetH() / 2);
    };
    clickOn(kItems[11]);
    StepFor(600);
    EXPECT_EQ(Item(kItems[11].id), nullptr);
    EXPECT_EQ(screen->GetFoundPets(), std::vector<std::u16string>{u"pet_kitten"});
    clickOn(kItems[10]);
    Click(search.buttons[102]->GetX() + 5, search.buttons[102]->GetY() + 5);
    // Short on purpose: 600 was enough for the kitten to be gone, while after 128 the stapler must
    // still exist and the hint's sparkles be in flight.
    StepFor(128);
    EXPECT_NE(Item(kItems[10].id), nullptr);
    EXPECT_FALSE(screen->GetSparkles().empty());
    manager->RepaintAll();
    Step();
    // This surface belongs to SDL and must not be freed here.
    SDL_Surface* shown = SDL_GetVideoSurface();
    ASSERT_NE(shown, nullptr);
    std::filesystem::create_directories(ORVEX_SCREENSHOT_DIR);
    const std::string shot = std::string(ORVEX_SCREENSHOT_DIR) + "/search-scene.bmp";
    ASSERT_EQ(SDL_SaveBMP(shown, shot.c_str()), 0);
    // Something of the scene is on screen: the room's window, where nothing covers it.
    const Color sky = Canvas::GetPixel(shown, kOffsetX + 400, 100);
    // The pane has red 156 and blue 232, while the wall at that height has red 188 and blue 98, so
    // bare wall would fail this.
    EXPECT_GT(sky.GetB(), sky.GetR());
}

} // namespace
