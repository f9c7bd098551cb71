// The choose-player and options dialogs of the game's own data set in a real X window over the
// menu's background, read back from the X server at known pixels: the frame, the list with
// its highlighted row, the buttons, the check boxes and the sliders' knobs where a player sees
// them. The pictures are saved under screenshots/ of the build folder.
#include "StandardDialogSupport.h"

#include <SDL/SDL_image.h>

#include "WindowReadBack.h"
#include "core/ConfigFileGame.h"
#include "dialogs/ConfigFileDeleteNameDialog.h"
#include "dialogs/ConfigFileHighDetailDialog.h"
#include "dialogs/ConfigFilePlayAsDialog.h"
#include "dialogs/ConfigFileTellAFriendDialog.h"
#include "dialogs/DeleteNameDialog.h"
#include "dialogs/OptionsDialog.h"
#include "dialogs/PlayAsDialog.h"
#include "graphics/Font.h"
#include "graphics/Image.h"

using namespace dialog_test;

namespace {

namespace fs = std::filesystem;

const fs::path kProgram = ORVEX_PROGRAM_DIR;

std::string ScreenshotFolder()
{
    // The link names the running executable, so the folder does not depend on the working
    // directory: /build/tests/run gives /build/screenshots.
    const fs::path exe = fs::read_symlink("/proc/self/exe");
    return (exe.parent_path().parent_path() / "screenshots").string();
}

// The pixel of a picture of the data set, as a colour.
Color PicturePixel(const std::string& file, int x, int y)
{
    // Reads the data set's own file, not the copy in the working directory. A picture that cannot
    // be loaded counts as black with alpha 0.
    SDL_Surface* s = IMG_Load((kProgram / file).string().c_str());
    if (!s)
        return Color(0, 0, 0, 0);
    const Color c = Canvas::GetPixel(s, x, y);
    SDL_FreeSurface(s);
    return c;
}

bool Near(const Color& a, const Color& b)
{
    // Alpha is left out. 252,208,150 matches 250,210,151, but a difference of 3 in one channel
    // fails.
    return std::abs(a.GetR() - b.GetR()) <= 2 && std::abs(a.GetG() - b.GetG()) <= 2 &&
           std::abs(a.GetB() - b.GetB()) <= 2;
}

std::string Show(const Color& c)
{
    return std::to_string(c.GetR()) + "," + std::to_string(c.GetG()) + "," + std::to_string(c.GetB());
}

// The program folder of the data set, its fonts registered, its strings and theme loaded, a
// window of 800 x 600 showing the menu's background.
class DataSetWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip returns from SetUp with ready still false; TearDown runs all the same.
        if (!fs::exists(kProgram / "cfg/dplayas.cfg") || !fs::exists(kProgram / "art/ui/frame.png"))
            GTEST_SKIP() << "the data set is not built";
        if (!orvex_test::UseRealDisplay())
            GTEST_SKIP() << "no display";
        // fs::copy creates the last folder of a target path but not its parents, so art has to
        // exist before art/ui and art/menu.
        fs::create_directories("art");
        for (const char* folder : {"cfg", "art/ui", "art/menu", "fonts"})
            fs::copy(kProgram / folder, folder, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        fs::copy_file(kProgram / "game.cfg", "game.cfg", fs::copy_options::overwrite_existing);
        Debug::ResetForTest();
        // The clock stands still from here except where Settle advances it, so fades come out the
        // same on each run.
        Ticks::SetFake(10000);
        WideScreenMode::Reset();
        Rectangle::SetScreenWH(800, 600);
        ASSERT_TRUE(InitRealVideo()) << SDL_GetError();
        SDL_Surface* screen = WideScreenSetVideoMode(800, 600, 32, 0, false);
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(window_readback::KeepWindowContents());
        ConfigFile::LoadGlobals();
        ConfigFile fonts(u"cfg/fonts.cfg");
        // A key names the font and its value names the section with the file and size: key k with
        // value s is read from section s and registered as k. A missing fontsize becomes 16.
        for (const std::u16string& name : fonts.GetKeysInSection(u"registeredfonts")) {
            const std::u16string section = fonts.Value(u"registeredfonts", name, u"").Text();
            ConfigFile::RegisterFont(new Font(fonts.Value(section, u"font", u"").Text(),
                                              Control::ReadInt(&fonts, section, u"fontsize", 16), 0),
                                     name);
        }
        theme = std::make_unique<ConfigFile>(u"cfg/skin.cfg");
        services.theme = theme.get();
        defaultFont = std::make_unique<Font>(u"fonts/DejaVuSans.ttf", 16);
        services.defaultFont = defaultFont.get();
        AppServices::Register(&services);
        DialogServices::Install(&framework);
        manager = std::make_unique<AnimationManager>(&services, screen, false, true);
        services.mainManager = manager.get();
        cast = manager->GetCast();
        cast->SetBackground(new Image(u"art/menu/background.png", nullptr));
        script.cast = cast;
        // Set last: an ASSERT that leaves SetUp early keeps TearDown away from a cast that is
        // still null.
        ready = true;
    }
    void TearDown() override
    {
        if (ready) {
            // Users go before what they use: the dialogs and the rest of the cast, then the
            // manager, the descriptions, the theme that is their parent, and the fonts.
            for (CastMember*& child : script.children)
                script.Dispose(child);
            cast->DestroyCastMembers(nullptr);
            manager.reset();
            descriptions.clear();
            theme.reset();
            defaultFont.reset();
            ConfigFile::DestroyRegisteredFonts();
            ConfigFile::DeleteGlobalConfigs();
            DialogServices::Uninstall(&framework);
            AppServices::Unregister(&services);
        }
        SDL_Quit();
        // Later tests in this process get the dummy driver again instead of opening a window.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        WideScreenMode::Reset();
        Ticks::ClearFake();
        Debug::ResetForTest();
    }
    template <class D>
    D* Load(const std::u16string& file)
    {
        // The theme is the parent and fills in keys the file lacks, so the description has to go
        // before the theme does.
        auto* d = new D(file, theme.get(), false);
        descriptions.emplace_back(d);
        return d;
    }
    // Past the fade-in and the attach guard.
    void Settle()
    {
        // Moves the fake clock on by 600 in steps of 10, running and drawing one frame at each
        // step.
        for (int i = 0; i < 60; ++i) {
            Ticks::AdvanceFake(10);
            manager->DoIt();
            manager->Render();
        }
    }
    // The window as the X server holds it; also saved for a person to look at.
    std::vector<uint32_t> ReadBack(const std::string& name)
    {
        std::vector<uint32_t> pixels = window_readback::ReadWindow(800, 600);
        // A failed read is passed on as it is: nothing is saved, and the caller's check of the
        // size stops the test before At would index past the end.
        if (pixels.size() != 800u * 600u)
            return pixels;
        fs::create_directories(ScreenshotFolder());
        SDL_Surface* shot = SDL_CreateRGBSurface(SDL_SWSURFACE, 800, 600, 32, 0xFF0000, 0xFF00, 0xFF, 0);
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x) {
                Color c = At(pixels, x, y);
                Canvas::SetPixel(shot, x, y, c);
            }
        SDL_SaveBMP(shot, (ScreenshotFolder() + "/" + name + ".bmp").c_str());
        SDL_FreeSurface(shot);
        return pixels;
    }
    static Color At(const std::vector<uint32_t>& pixels, int x, int y)
    {
        // Rows follow each other, 800 pixels each: 12,12 is entry 9612. Red sits in bits 16 to 23,
        // so 0xFCD096 becomes 252,208,150.
        const uint32_t p = pixels[static_cast<size_t>(y) * 800 + static_cast<size_t>(x)];
        return Color(static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                     static_cast<unsigned char>(p), 255);
    }
    // The middle of an item's picture on screen against the same pixel of its first frame.
    void ExpectPicture(const std::vector<uint32_t>& pixels, CastMemberDialog* d, DialogItem* item,
                       const std::string& file, int frame, int dx, int dy)
    {
        ASSERT_NE(item, nullptr) << file;
        const Color seen = At(pixels, d->GetX() + item->GetX() + dx, d->GetY() + item->GetY() + dy);
        // Frames lie side by side in the picture, so only x moves: with frames 16 wide, frame 1
        // and dx 8 read column 24. The window is read at dx itself, since it shows one frame.
        const Color drawn = PicturePixel(file, frame * item->GetFrameWidth() + dx, dy);
        EXPECT_TRUE(Near(seen, drawn)) << file << ": " << Show(seen) << " against " << Show(drawn);
    }

    bool ready = false;
    FakeServices services;
    Log log;
    FakeScript script{&log};
    FakePlayers players{&log};
    FakeFramework framework{&log};
    std::unique_ptr<ConfigFile> theme;
    std::unique_ptr<Font> defaultFont;
    std::unique_ptr<AnimationManager> manager;
    Cast* cast = nullptr;
    std::vector<std::unique_ptr<ConfigFile>> descriptions;
};

TEST_F(DataSetWindowTest, TheChoosePlayerDialogShowsItsListAndButtons)
{
    players.names = {u"Mia", u"Leo", u"Ava", u"Noah", u"Zoe", u"Finn", u"Ivy", u"Theo", u"Ruby", u"Max", u"Lily"};
    auto* config = Load<ConfigFilePlayAsDialog>(u"cfg/dplayas.cfg");
    auto* d = new PlayAsDialog(&players, config, &script, cast, 1, nullptr, &framework, nullptr);
    d->Init(config, u"dialog");
    d->Show(0, 0, -1, -1, false, 0);
    Settle();
    // The selection changes after the fade-in, so a repaint and a second Settle are needed to
    // bring the highlighted row into the window before it is read.
    d->GetListItem()->SetListBoxIndex(1);
    d->RepaintAll(nullptr);
    Settle();
    const std::vector<uint32_t> pixels = ReadBack("choose-player");
    ASSERT_EQ(pixels.size(), 800u * 600u);

    // The dialog is centred: one that is 440 wide starts at 180.
    EXPECT_EQ(d->GetX(), (800 - d->GetW()) / 2);
    // The menu shows around the dialog.
    const Color outside = At(pixels, 12, 12);
    // The point lies near the window's corner, clear of the dialog, and the background is drawn
    // from 0,0 at its own size, so window and picture share coordinates.
    const Color menu = PicturePixel("art/menu/background.png", 12, 12);
    EXPECT_TRUE(Near(outside, menu)) << Show(outside) << " against " << Show(menu);
    // The buttons and the arrows as drawn.
    for (int id : {PlayAsDialog::kOkId, PlayAsDialog::kCancelId, PlayAsDialog::kAddId, PlayAsDialog::kDeleteId}) {
        DialogItem* item = d->GetItemByID(id);
        ExpectPicture(pixels, d, item, id == PlayAsDialog::kOkId       ? "art/ui/btn_ok.png"
                                       : id == PlayAsDialog::kCancelId ? "art/ui/btn_cancel.png"
                                       : id == PlayAsDialog::kAddId    ? "art/ui/btn_newplayer.png"
                                                                       : "art/ui/btn_delete.png",
                      0, item->GetFrameWidth() / 2, item->GetFrameHeight() / 2);
    }
    ExpectPicture(pixels, d, d->GetItemByID(PlayAsDialog::kDownId), "art/ui/arrow_down.png", 0, 3, 3);
    // The list: its background, and the highlighted second row.
    DialogItem* list = d->GetListItem();
    const int lineHeight = list->GetBoxSize().height / list->GetListBoxNumLines();
    const int lx = d->GetX() + list->GetX() + list->GetBoxSize().width - 40;
    // The samples sit 2 pixels below the top of a row and 40 in from the right edge, away from the
    // names. A box 160 high with 8 lines has rows of 20, so they fall 62 down in the fourth row,
    // which is plain, and 22 down in the second, which is selected.
    EXPECT_RGB(At(pixels, lx, d->GetY() + list->GetY() + 3 * lineHeight + 2), 255, 252, 245);
    EXPECT_RGB(At(pixels, lx, d->GetY() + list->GetY() + lineHeight + 2), 252, 208, 150);
    // Some text in the first row.
    int dark = 0;
    // Counts pixels with red under 150, which the list's light ground does not give, so they come
    // from the name's letters.
    for (int x = d->GetX() + list->GetX(); x < lx; ++x)
        for (int y = d->GetY() + list->GetY(); y < d->GetY() + list->GetY() + lineHeight; ++y)
            dark += At(pixels, x, y).GetR() < 150 ? 1 : 0;
    EXPECT_GT(dark, 20);
}

// Its two texts are combined: the question is part of the dialog's picture, not an item.
TEST_F(DataSetWindowTest, TheDeleteQuestionShowsItsTextsInItsPicture)
{
    auto* config = Load<ConfigFileDeleteNameDialog>(u"cfg/ddelname.cfg");
    auto* d = new DeleteNameDialog(config, cast, 3, nullptr, u"Mia", nullptr);
    d->Init(config, u"dialog");
    d->Show(0, 0, -1, -1, false, 0);
    Settle();
    const std::vector<uint32_t> pixels = ReadBack("delete-player");
    ASSERT_EQ(pixels.size(), 800u * 600u);
    EXPECT_EQ(d->GetQuestionItem(), nullptr);
    EXPECT_EQ(d->GetQuestion(), u"Delete Mia?");
    // The question's band ([deletetext] 20,24 392 x 30) and the explanation's (52,68 328 x 40)
    // hold text in its colour, 82,52,32, on the frame's light paper.
    auto darkIn = [&](int x0, int y0, int w, int h) {
        // Positions are relative to the dialog. The text's red is 82, so a limit of 140 also
        // counts letter edges that are partly blended with the paper.
        int dark = 0;
        for (int y = d->GetY() + y0; y < d->GetY() + y0 + h; ++y)
            for (int x = d->GetX() + x0; x < d->GetX() + x0 + w; ++x)
                dark += At(pixels, x, y).GetR() < 140 ? 1 : 0;
        return dark;
    };
    EXPECT_GT(darkIn(20, 24, 392, 30), 50);
    EXPECT_GT(darkIn(52, 68, 328, 40), 50);
    ExpectPicture(pixels, d, d->GetItemByID(1), "art/ui/btn_yes.png", 0, 30, 14);
}

TEST_F(DataSetWindowTest, TheOptionsDialogShowsItsBoxesSlidersAndVersion)
{
    // Set before the dialog is made, whose version item is expected to show it after "ver".
    Debug::SetProductVersion(u"1.0.0");
    ConfigFileGame settings(u"game.cfg");
    auto* options = Load<ConfigFile>(u"cfg/doptions.cfg");
    auto* highDetail = Load<ConfigFileHighDetailDialog>(u"cfg/dhighdetail.cfg");
    auto* tell = Load<ConfigFileTellAFriendDialog>(u"cfg/dtellfriend.cfg");
    auto* d = new OptionsDialog(&framework, &script, &settings, options, highDetail, tell, cast, 4, nullptr, nullptr);
    d->Init(options, u"dialog");
    d->Show(0, 0, -1, -1, false, 0);
    Settle();
    const std::vector<uint32_t> pixels = ReadBack("options");
    ASSERT_EQ(pixels.size(), 800u * 600u);

    EXPECT_EQ(d->GetItemByID(OptionsDialog::kVersionId)->GetText(), u"ver 1.0.0");
    ExpectPicture(pixels, d, d->GetItemByID(OptionsDialog::kOkId), "art/ui/btn_ok.png", 0, 40, 14);
    ExpectPicture(pixels, d, d->GetItemByID(OptionsDialog::kMoreInfoId), "art/ui/btn_moreinfo.png", 0, 30, 14);
    // High detail is on (the second frame), full screen off (the first).
    DialogItem* high = d->GetItemByID(OptionsDialog::kHighDetailId);
    DialogItem* full = d->GetItemByID(OptionsDialog::kFullScreenId);
    ASSERT_TRUE(high && full);
    EXPECT_TRUE(high->GetState());
    EXPECT_FALSE(full->GetState());
    // Half the height serves both directions, which is the middle when the frame is square.
    const int box = high->GetFrameHeight() / 2;
    ExpectPicture(pixels, d, high, "art/ui/checkbox.png", 1, box, box);
    ExpectPicture(pixels, d, full, "art/ui/checkbox.png", 0, box, box);
    // No tell-a-friend button in this build.
    EXPECT_EQ(d->GetItemByID(OptionsDialog::kTellAFriendId), nullptr);
    // The sounds at 80 of 128 (62 %) and the music at 64 (50 %): each knob where its value puts it.
    EXPECT_EQ(d->GetSoundsSliderItem()->GetSliderValue(), 62);
    // Volumes become whole percents: 80 * 100 / 128 is 62.5 and is cut to 62, while 64 gives
    // exactly 50.
    EXPECT_EQ(d->GetMusicSliderItem()->GetSliderValue(), 50);
    // The two pictures are loaded for their sizes: the knob's travel is the track's width less its
    // own.
    SDL_Surface* knob = IMG_Load((kProgram / "art/ui/slider_knob.png").string().c_str());
    SDL_Surface* track = IMG_Load((kProgram / "art/ui/slider_fill.png").string().c_str());
    ASSERT_TRUE(knob && track);
    const Color middle = PicturePixel("art/ui/slider_knob.png", knob->w / 2, knob->h / 2);
    for (DialogItem* slider : {d->GetSoundsSliderItem(), d->GetMusicSliderItem()}) {
        // With a track 200 wide and a knob of 20, the value 62 puts the knob's left edge 180 * 62
        // / 100 = 111 from the slider's, and 50 puts it at 90.
        const int left = d->GetX() + slider->GetX() + (track->w - knob->w) * slider->GetSliderValue() / 100;
        const Color seen = At(pixels, left + knob->w / 2, d->GetY() + slider->GetY() + knob->h / 2);
        EXPECT_TRUE(Near(seen, middle)) << Show(seen) << " against " << Show(middle);
    }
    SDL_FreeSurface(knob);
    SDL_FreeSurface(track);
}

} // namespace
