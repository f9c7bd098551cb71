// A resizable dialog and a pop-up in a real X window, read back from the X server: the frame,
// the buttons, the text, the drop shadow and the pop-up where a player sees them. The picture
// is saved under screenshots/ of the build folder.
#include "DialogTestSupport.h"

#include <SDL/SDL.h>

#include <filesystem>

#include "WindowReadBack.h"
#include "dialogs/CastMemberDialogResizable.h"
#include "dialogs/CastMemberPopupDialog.h"
#include "graphics/Image.h"

using namespace dialog_test;

namespace {

// Paints its own pictures, shows a dialog and a pop-up made from them in an 800 x 600 window and
// compares pixels read back from that window with the colours that went in. The colour constants
// and Gradient serve both the painting and the checks, so the two stay in step when a colour
// changes. The Write functions leave their files in the working folder and have to run before the
// images and the description are loaded. The clock is faked, so the loop in the test decides how
// far the animations get. Objects that use SDL live in an inner block that ends before SDL_Quit.
const Color kFill(28, 38, 84, 255);
const Color kBorder(214, 186, 110, 255);
// One colour for each frame of a button strip; the checks expect frame 0 on both buttons, which
// nothing has touched.
const Color kButton[4] = {Color(60, 110, 60, 255), Color(40, 80, 40, 255), Color(90, 150, 90, 255),
                          Color(90, 90, 90, 255)};
const Color kPopUp(120, 40, 40, 255);

// Gives the background colour of a row in whole numbers: row 0 is (20, 60, 90), row 300 is (50,
// 100, 110). The shade depends on the height alone, so a shadow has to be compared with the
// gradient of its own row.
Color Gradient(int y)
{
    return Color(static_cast<unsigned char>(20 + y * 60 / 600), static_cast<unsigned char>(60 + y * 80 / 600),
                 static_cast<unsigned char>(90 + y * 40 / 600), 255);
}

// The alpha mask is 0, so the surface carries no transparency and the saved pixels are plain
// colours. The caller frees the surface.
SDL_Surface* NewRGB(int w, int h) { return SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0xFF0000, 0xFF00, 0xFF, 0); }

void Fill(SDL_Surface* s, int x, int y, int w, int h, const Color& c)
{
    SDL_Rect r = {static_cast<Sint16>(x), static_cast<Sint16>(y), static_cast<Uint16>(w), static_cast<Uint16>(h)};
    SDL_FillRect(s, &r, SDL_MapRGB(s->format, c.GetR(), c.GetG(), c.GetB()));
}

// Centres the text in the given box: a text 60 wide in a 96 wide button starts 18 pixels in.
// Without a rendered surface the box stays unlabelled.
void Label(SDL_Surface* s, Font& font, const std::u16string& text, int x, int y, int w, int h)
{
    SDL_Surface* t = font.RenderBlended(text, Color(255, 255, 255, 255), 0);
    if (!t)
        return;
    // A blit ignores the size in the target rectangle, so zeros are enough here.
    SDL_Rect to = {static_cast<Sint16>(x + (w - t->w) / 2), static_cast<Sint16>(y + (h - t->h) / 2), 0, 0};
    SDL_BlitSurface(t, nullptr, s, &to);
    SDL_FreeSurface(t);
}

// frame.bmp: 3 x 3 tiles of 16 x 16 with a 3-pixel border on the outer sides.
void WriteFrame()
{
    // Three tiles of 16 make 48, so the right and bottom borders start at 45 and the centre tile
    // is plain fill.
    SDL_Surface* s = NewRGB(48, 48);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            Fill(s, c * 16, r * 16, 16, 16, kFill);
            if (c == 0)
                Fill(s, 0, r * 16, 3, 16, kBorder);
            if (c == 2)
                Fill(s, 45, r * 16, 3, 16, kBorder);
            if (r == 0)
                Fill(s, c * 16, 0, 16, 3, kBorder);
            if (r == 2)
                Fill(s, c * 16, 45, 16, 3, kBorder);
        }
    SDL_SaveBMP(s, "frame.bmp");
    SDL_FreeSurface(s);
}

void WriteButton(const char* path, Font& font, const std::u16string& text)
{
    // The four frames stand side by side, 96 pixels each, so frame 2 starts at x = 192. Each has a
    // 2-pixel border, and the check 4 pixels inside a button therefore meets its fill colour.
    SDL_Surface* s = NewRGB(4 * 96, 30);
    for (int f = 0; f < 4; ++f) {
        Fill(s, f * 96, 0, 96, 30, kBorder);
        Fill(s, f * 96 + 2, 2, 92, 26, kButton[f]);
        Label(s, font, text, f * 96, 0, 96, 30);
    }
    SDL_SaveBMP(s, path);
    SDL_FreeSurface(s);
}

void WritePopUp(Font& font)
{
    SDL_Surface* s = NewRGB(220, 90);
    Fill(s, 0, 0, 220, 90, kBorder);
    // The 3-pixel border leaves 214 x 84 for the fill; the checks at offsets 1 and 8 fall on
    // either side of that edge.
    Fill(s, 3, 3, 214, 84, kPopUp);
    Label(s, font, u"You found the kitten!", 0, 0, 220, 90);
    SDL_SaveBMP(s, "popup.bmp");
    SDL_FreeSurface(s);
}

void WriteBackground()
{
    SDL_Surface* s = NewRGB(800, 600);
    for (int y = 0; y < 600; ++y)
        Fill(s, 0, y, 800, 1, Gradient(y));
    SDL_SaveBMP(s, "scene.bmp");
    SDL_FreeSurface(s);
}

std::string ScreenshotFolder()
{
    // <build>/tests/test_dialogs -> <build>/screenshots
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe");
    return (exe.parent_path().parent_path() / "screenshots").string();
}

TEST(RealWindowTest, AResizableDialogAndAPopUpShowInAnXWindow)
{
    if (!orvex_test::UseRealDisplay())
        GTEST_SKIP() << "no display";
    Debug::ResetForTest();
    // From here on time moves only when the loop advances it, which makes the pictures repeatable.
    Ticks::SetFake(10000);
    WideScreenMode::Reset();
    Rectangle::SetScreenWH(800, 600);
    ASSERT_TRUE(InitRealVideo()) << SDL_GetError();
    SDL_Surface* screen = WideScreenSetVideoMode(800, 600, 32, 0, false);
    ASSERT_NE(screen, nullptr);
    // The window must keep its contents before anything is drawn, because the pixels are read back
    // later.
    ASSERT_TRUE(window_readback::KeepWindowContents());
    // Overwriting lets the test run again in a folder that already holds the font.
    std::filesystem::copy_file(orvex_test::DataPath("fonts/DejaVuSans.ttf"), "DejaVuSans.ttf",
                               std::filesystem::copy_options::overwrite_existing);
    {
        // Registered by address, so it has to be unregistered before this block ends.
        FakeServices services;
        AppServices::Register(&services);
        Font font(FontPath(), 15);
        Font bold(FontPath(), 17, 1);
        WriteFrame();
        WriteButton("ok.bmp", font, u"Leave");
        WriteButton("cancel.bmp", font, u"Stay");
        WritePopUp(bold);
        WriteBackground();

        AnimationManager manager(&services, screen, false, true);
        Cast* cast = manager.GetCast();
        cast->SetBackground(new Image(u"scene.bmp", nullptr));
        ConfigFile config(Description("window.cfg"));
        Image popUpPicture(u"popup.bmp", nullptr);

        auto* popUp = new CastMemberPopupDialog(cast, 9, nullptr);
        popUp->InitBackground(&popUpPicture, false);
        popUp->Show(0, 0, 550, 480, false);
        // Modeless from now on (a show takes the setting of the last detach): the question can
        // be the main dialog while the pop-up stays on screen.
        popUp->SetModeless(true);
        auto* quit = new CastMemberDialogResizable(&config, cast, 5, nullptr, nullptr);
        quit->Init(&config, u"dialog");
        quit->Show(0, 0, -1, -1, false);
        // 70 steps of 10 ms are 700 ms of faked time, enough for the pop-up to grow to full size,
        // which is asserted right after.
        for (int i = 0; i < 70; ++i) {
            Ticks::AdvanceFake(10);
            manager.DoIt();
            manager.Render();
        }
        ASSERT_TRUE(popUp->ScaleIsFullSize());

        const std::vector<uint32_t> pixels = window_readback::ReadWindow(800, 600);
        // The lookup below indexes without a bounds check, so a short read has to end the test
        // here.
        ASSERT_EQ(pixels.size(), 800u * 600u);
        auto at = [&](int x, int y) {
            // Rows follow one another, 800 pixels each, and a pixel holds red, green and blue from
            // bit 16 downwards.
            const uint32_t p = pixels[static_cast<size_t>(y) * 800 + static_cast<size_t>(x)];
            return Color(static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                         static_cast<unsigned char>(p), 255);
        };
        // Leaves alpha out, since the window's pixels have none to compare.
        auto same = [](const Color& a, const Color& b) {
            return a.GetR() == b.GetR() && a.GetG() == b.GetG() && a.GetB() == b.GetB();
        };

        const int x = quit->GetX(), y = quit->GetY(), w = quit->GetW(), h = quit->GetH();
        EXPECT_EQ(x, (800 - w) / 2);
        EXPECT_TRUE(same(at(10, 10), Gradient(10)));
        EXPECT_TRUE(same(at(10, 590), Gradient(590)));
        EXPECT_TRUE(same(at(x + 1, y + 1), kBorder));          // the frame's corner
        EXPECT_TRUE(same(at(x + w - 2, y + h / 2), kBorder));  // its right edge
        EXPECT_TRUE(same(at(x + w / 2, y + 8), kFill));        // inside, above the text
        DialogItem* leave = quit->GetItemByID(1);
        DialogItem* stay = quit->GetItemByID(2);
        ASSERT_TRUE(leave && stay);
        EXPECT_TRUE(same(at(x + leave->GetX() + 4, y + leave->GetY() + 4), kButton[0]));
        EXPECT_TRUE(same(at(x + stay->GetX() + 4, y + stay->GetY() + 4), kButton[0]));
        EXPECT_LT(leave->GetX(), stay->GetX());
        // The body text: light pixels on the dark fill, inside the margins.
        int lit = 0;
        // The area starts 24 pixels inside the frame and ends above the buttons. That matters
        // because the border's red of 214 would count as lit; the fill's 28 does not.
        for (int ty = y + 24; ty < leave->GetY() + y; ++ty)
            for (int tx = x + 24; tx < x + w - 24; ++tx)
                lit += at(tx, ty).GetR() > 150 ? 1 : 0;
        EXPECT_GT(lit, 200);
        // The drop shadow darkens the scene below and right of the frame.
        const Color shadowed = at(x + w + 4, y + h / 2);
        const Color open = Gradient(y + h / 2);
        EXPECT_LT(shadowed.GetB(), open.GetB());
        // The pop-up, grown and settled.
        EXPECT_TRUE(same(at(popUp->GetX() + 8, popUp->GetY() + 8), kPopUp));
        EXPECT_TRUE(same(at(popUp->GetX() + 1, popUp->GetY() + 1), kBorder));
        // The pop-up is 220 wide, so offset 223 is just past its right edge, at half its height.
        EXPECT_LT(at(popUp->GetX() + 223, popUp->GetY() + 45).GetG(), Gradient(popUp->GetY() + 45).GetG());

        std::filesystem::create_directories(ScreenshotFolder());
        // Rebuilt from the pixels read back, so the saved picture shows what the window held and
        // not what the renderer meant to draw.
        SDL_Surface* shot = NewRGB(800, 600);
        for (int py = 0; py < 600; ++py)
            for (int px = 0; px < 800; ++px) {
                Color c = at(px, py);
                Canvas::SetPixel(shot, px, py, c);
            }
        EXPECT_EQ(SDL_SaveBMP(shot, (ScreenshotFolder() + "/dialogs-window.bmp").c_str()), 0);
        SDL_FreeSurface(shot);
        // The cast members go while the fonts, the pictures and the services are still alive.
        cast->DestroyCastMembers(nullptr);
        AppServices::Unregister(&services);
    }
    SDL_Quit();
    // Puts the video driver back to the dummy one for tests that run later in the same process;
    // the fake clock and the wide-screen mode are reset for the same reason.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    WideScreenMode::Reset();
    Ticks::ClearFake();
    Debug::ResetForTest();
}

} // namespace
