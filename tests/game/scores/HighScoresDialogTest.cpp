// The high-score dialog: its title, rows and buttons, Enter and Escape, and clearing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>

#include "core/ConfigFile.h"
#include "dialogs/DialogItem.h"
#include "graphics/Canvas.h"
#include "game/GameScreenSupport.h"
#include "game/scores/TheHighScoresConfigFile.h"
#include "game/scores/TheHighScoresDialog.h"
#include "sprites/Cast.h"
#include <SDL/SDL_image.h>
#include "support/TestEnv.h"

using namespace game_test;

namespace {

// Both callbacks write into one list, so a test can check not just what was reported but in which
// order. Item 200 of dialog 9 becomes "9 200" and the removal of that dialog becomes "detached 9".
// The third argument of a click is ignored.
class Listener : public DialogListener {
public:
    void DialogButtonClicked(int dialog, int item, int) override
    {
        clicks.push_back(std::to_string(dialog) + " " + std::to_string(item));
    }
    void DialogDetached(int dialog) override { clicks.push_back("detached " + std::to_string(dialog)); }
    std::vector<std::string> clicks;
};

// A plain picture of w x h in one colour.
void SavePicture(const std::string& path, int w, int h, Uint8 r, Uint8 g, Uint8 b)
{
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, r, g, b));
    // The top 50 rows get half the brightness by integer division, so 230,210,170 becomes
    // 115,105,85 there.
    SDL_Rect band{0, 0, static_cast<Uint16>(w), 50};
    SDL_FillRect(s, &band, SDL_MapRGB(s->format, r / 2, g / 2, b / 2));
    SDL_SaveBMP(s, path.c_str());
    SDL_FreeSurface(s);
}

// Holds one dialog at a time over a small layout written to disk by SetUp. The tests write their
// own "scores.cfg" where they need one, then call Open.
class HighScoresDialogTest : public GameScreenFixture {
protected:
    void SetUp() override
    {
        GameScreenFixture::SetUp();
        // Without copy options copy_file fails if the target exists, so the folder of a test must
        // not hold the font yet.
        std::filesystem::copy_file(orvex_test::DataPath("fonts/DejaVuSans.ttf"), "DejaVuSans.ttf");
        SavePicture("back.bmp", 400, 360, 230, 210, 170);
        SaveKeyedStrip("clear.bmp", 4, 60, 24, 200, 90, 60);
        SaveKeyedStrip("close.bmp", 4, 60, 24, 90, 140, 60);
        // The tests below count on these numbers. The columns start at the left margin of 30 plus
        // 0, 40 and 200, the first row at the top margin of 70, and the buttons at x 60 and 280.
        WriteFile("cfg/dhighscores.cfg",
                  "[highscores]\ntitlepos=140,12\nbackimg=back.bmp\nclearimg=clear.bmp\ncloseimg=close.bmp\n"
                  "clearpos=60,320\nclosepos=280,320\nrankoffset=0\nnameoffset=40\nscoreoffset=200\n"
                  "scorecolor=60,30,10\nrankwidth=30\nnamewidth=150\nscorewidth=120\nleftmargin=30\ntopmargin=70\n"
                  "[highscorestitle]\nfont=DejaVuSans.ttf\nfontsize=22\n"
                  "[highscores]\nfont=DejaVuSans.ttf\nfontsize=14\n");
    }
    // The order matters. The dialog first leaves the cast, the cycle is ended so that the cast is
    // done with it, and only then is it deleted. The table goes after the dialog that was given a
    // pointer to it, and the base comes last because the manager is still needed here. Deleting a
    // null dialog does nothing.
    void TearDown() override
    {
        Cast* cast = manager->GetCast();
        if (dialog && cast->Contains(dialog))
            cast->Remove(dialog, false);
        cast->EndAnimationCycle();
        delete dialog;
        scores.reset();
        GameScreenFixture::TearDown();
    }
    // The table is read here, so a test must write "scores.cfg" before calling this. Assigning a
    // new table destroys the previous one, so an earlier dialog must be deleted before a second
    // call.
    TheHighScoresDialog* Open()
    {
        scores = std::make_unique<TheHighScoresConfigFile>();
        scores->Read();
        // 9 is the dialog id that the listener gets back, and 11 is the value that GetMode
        // returns.
        dialog = new TheHighScoresDialog(scores.get(), manager->GetCast(), 9, nullptr, &listener, 11);
        dialog->Show(0, 0, -1, -1, false, 200);
        Frame(400); // faded in, past the guard against the opening click
        return dialog;
    }
    // The cells lie in one flat list, three to a rank, and ranks count from 1. Rank 2 starts at (2
    // - 1) * 3 = 3 and takes cells 3, 4 and 5: rank, name and score.
    std::vector<std::string> Row(int rank)
    {
        std::vector<std::string> cells;
        for (int c = 0; c < 3; ++c)
            cells.push_back(Narrow(dialog->GetRowItems()[static_cast<size_t>((rank - 1) * 3 + c)]->GetText()));
        return cells;
    }
    void Click(DialogItem* item)
    {
        // Item places are relative to the dialog, so both corners are added. Five pixels further
        // in lies inside the 60 x 24 button.
        const int x = dialog->GetX() + item->GetX() + 5, y = dialog->GetY() + item->GetY() + 5;
        manager->MouseDown(x, y, 1);
        Frame(1);
        manager->MouseUp(x, y, 1);
        Frame(1);
    }

    Listener listener;
    // The dialog gets this as a raw pointer, so it has to outlive the dialog.
    std::unique_ptr<TheHighScoresConfigFile> scores;
    // Owned by the fixture even after the dialog has closed: closing takes it out of the cast but
    // TearDown still deletes it. Null until Open.
    TheHighScoresDialog* dialog = nullptr;
};

// No "scores.cfg" is written here. An empty name is shown as a single space, not as an empty text.
TEST_F(HighScoresDialogTest, AMissingTableShowsTenRowsOfRankEmptyNameAndZero)
{
    Open();
    // Ten ranks of three cells. The check is fatal because the loop below indexes up to cell 29.
    ASSERT_EQ(dialog->GetRowItems().size(), 30u);
    for (int rank = 1; rank <= 10; ++rank) {
        EXPECT_EQ(Row(rank), (std::vector<std::string>{std::to_string(rank), " ", "0"}));
        DialogItem* first = dialog->GetRowItems()[static_cast<size_t>((rank - 1) * 3)];
        // Rows are 22 apart, so rank 10 begins at 70 + 9 * 22 = 268.
        EXPECT_EQ(first->GetY(), 70 + (rank - 1) * 22);
    }
    EXPECT_EQ(dialog->GetName(), u"TheHighScoresDialog");
    EXPECT_EQ(dialog->GetMode(), 11);
    EXPECT_EQ(dialog->GetFadeInTime(), 400);
}

// Seven digits get two commas while 900 gets none, so both sides of the grouping are covered.
TEST_F(HighScoresDialogTest, RowsGroupDigitsAndSitInTheirColumns)
{
    WriteFile("scores.cfg", "[games]\nsc1=1234567\npl1=Ann\nsc2=900\npl2=Bob\n");
    Open();
    EXPECT_EQ(Row(1), (std::vector<std::string>{"1", "Ann", "1,234,567"}));
    EXPECT_EQ(Row(2), (std::vector<std::string>{"2", "Bob", "900"}));
    const auto& items = dialog->GetRowItems();
    EXPECT_EQ(items[0]->GetX(), 30);       // rank at the margin
    EXPECT_EQ(items[1]->GetX(), 30 + 40);  // name
    EXPECT_EQ(items[2]->GetX(), 30 + 200); // score
    EXPECT_EQ(items[3]->GetY() - items[0]->GetY(), 22);

    // The picture is saved for people to look at; no check depends on it.
    std::filesystem::create_directories(ORVEX_SCREENSHOT_DIR);
    SDL_SaveBMP(SDL_GetVideoSurface(), (std::string(ORVEX_SCREENSHOT_DIR) + "/game-highscores.bmp").c_str());
}

// The title is looked up by its text among all items, the buttons by their ids: 200 is Clear and
// 201 is Close.
TEST_F(HighScoresDialogTest, TheTitleAndBothButtonsAreThere)
{
    Open();
    bool title = false;
    for (DialogItem* item : dialog->GetItems())
        title = title || item->GetText() == u"High Scores";
    EXPECT_TRUE(title);
    // Fatal, because the place checks below dereference both items.
    ASSERT_NE(dialog->GetItemByID(200), nullptr);
    ASSERT_NE(dialog->GetItemByID(201), nullptr);
    EXPECT_EQ(dialog->GetItemByID(200)->GetX(), 60);
    EXPECT_EQ(dialog->GetItemByID(201)->GetX(), 280);
}

// The press on Clear is checked for its report and for leaving the dialog up. Emptying the table
// is tested apart, through ClearScores.
TEST_F(HighScoresDialogTest, ClearReportsAndStaysOpenCloseCloses)
{
    Open();
    Click(dialog->GetItemByID(200));
    EXPECT_EQ(listener.clicks, std::vector<std::string>{"9 200"});
    EXPECT_EQ(manager->GetCast()->GetDialog(), dialog);
    Click(dialog->GetItemByID(201));
    // Closing takes time: the detach is reported after the click, once the dialog has gone.
    Frame(500);
    EXPECT_EQ(listener.clicks, (std::vector<std::string>{"9 200", "9 201", "detached 9"}));
}

// Both keys must report the id of the Close button, 201, as if it had been pressed.
TEST_F(HighScoresDialogTest, EnterAndEscapeActAsClose)
{
    for (SDLKey key : {SDLK_RETURN, SDLK_ESCAPE}) {
        listener.clicks.clear();
        // In the second round the first dialog has already left the cast by closing itself, so it
        // is not removed as in TearDown. It still has to be deleted here, before Open replaces the
        // table it points to.
        if (dialog) {
            manager->GetCast()->EndAnimationCycle();
            delete dialog;
            dialog = nullptr;
        }
        Open();
        manager->KeyDown(key, KMOD_NONE, 0);
        Frame(500);
        // Fatal, since front() on an empty list is undefined.
        ASSERT_FALSE(listener.clicks.empty()) << key;
        EXPECT_EQ(listener.clicks.front(), "9 201") << key;
        EXPECT_NE(manager->GetCast()->GetDialog(), dialog) << key;
    }
}

TEST_F(HighScoresDialogTest, ClearingEmptiesTheTableOnDiskAndOnScreen)
{
    WriteFile("scores.cfg", "[games]\nsc1=5000\npl1=Ann\nsc_Ann=5000\n");
    Open();
    EXPECT_EQ(Row(1), (std::vector<std::string>{"1", "Ann", "5,000"}));
    dialog->ClearScores();
    EXPECT_EQ(Row(1), (std::vector<std::string>{"1", " ", "0"}));
    // The rows are replaced, not added to: still ten times three cells.
    EXPECT_EQ(dialog->GetRowItems().size(), 30u);
    ConfigFile onDisk(u"scores.cfg");
    // Each fallback differs from the expected stored text, so a missing key cannot pass for an
    // emptied one. For "sc_Ann" it is the other way round: getting "gone" back proves that the key
    // was removed.
    EXPECT_EQ(onDisk.Value(u"games", u"sc1", u"").Text(), u"0");
    EXPECT_EQ(onDisk.Value(u"games", u"pl1", u"?").Text(), u"");
    EXPECT_EQ(onDisk.Value(u"games", u"sc_Ann", u"gone").Text(), u"gone");
}

} // namespace

namespace {

// The colour of the screen at (x, y).
Uint32 ScreenPixel(int x, int y)
{
    SDL_Surface* s = SDL_GetVideoSurface();
    // SDL requires a surface that needs locking to be locked while its pixels are read.
    SDL_LockSurface(s);
    // Starts at zero because the copy fills only BytesPerPixel bytes, two of the four on a 16-bit
    // screen. Rows are stepped by pitch, which can be larger than the width in bytes.
    Uint32 value = 0;
    std::memcpy(&value, static_cast<Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel,
                s->format->BytesPerPixel);
    SDL_UnlockSurface(s);
    Uint8 r, g, b;
    SDL_GetRGB(value, s->format, &r, &g, &b);
    // The result is 0xRRGGBB whatever the screen's own format, so 60,30,10 gives 0x3C1E0A and can
    // be compared with colours from other surfaces.
    return static_cast<Uint32>(r) << 16 | static_cast<Uint32>(g) << 8 | b;
}

// The table as the game shows it: the data set's description, pictures and fonts.
class HighScoresDataSetTest : public GameScreenFixture {
protected:
    // Copies the files under their own relative paths into the test's folder. Without the
    // background picture the test is skipped; the skip returns from SetUp before copying, but
    // TearDown still runs, which is why it checks for a null dialog.
    void SetUp() override
    {
        GameScreenFixture::SetUp();
        const std::string program = ORVEX_PROGRAM_DIR;
        if (!std::filesystem::exists(program + "/art/game/highscores_back.png"))
            GTEST_SKIP() << "no data set in " << program;
        for (const char* file : {"cfg/dhighscores.cfg", "art/game/highscores_back.png", "art/game/btn_clear.png",
                                 "art/game/btn_close.png", "fonts/DejaVuSans.ttf", "fonts/DejaVuSans-Bold.ttf"}) {
            std::filesystem::create_directories(std::filesystem::path(file).parent_path());
            std::filesystem::copy_file(program + "/" + file, file, std::filesystem::copy_options::overwrite_existing);
        }
    }
    void TearDown() override
    {
        if (dialog) {
            Cast* cast = manager->GetCast();
            if (cast->Contains(dialog))
                cast->Remove(dialog, false);
            cast->EndAnimationCycle();
            delete dialog;
        }
        scores.reset();
        // Both settings are shared by the whole program and are changed by the test below, so they
        // are put back for the tests that follow.
        Canvas::SetDefaultPixelFormat(nullptr);
        CastMemberDialog::EnableAlphaBlendedDialogBackgrounds(false);
        GameScreenFixture::TearDown();
    }
    std::unique_ptr<TheHighScoresConfigFile> scores;
    TheHighScoresDialog* dialog = nullptr;
};

TEST_F(HighScoresDataSetTest, TheDialogShowsItsPictureTitleAndRowsOnScreen)
{
    // The screen under the dialog: a colour the picture does not have.
    SDL_Surface* screen = SDL_GetVideoSurface();
    WriteFile("scores.cfg", "[games]\nsc1=2335\npl1=Ann\n");
    // As in the game: pictures are read in the screen's format unless asked with their alpha,
    // and a dialog's picture is copied into its canvas with its alpha.
    Canvas::SetDefaultPixelFormat(screen->format);
    CastMemberDialog::EnableAlphaBlendedDialogBackgrounds(true);
    scores = std::make_unique<TheHighScoresConfigFile>();
    scores->Read();
    dialog = new TheHighScoresDialog(scores.get(), manager->GetCast(), 9, nullptr, nullptr, 11);
    dialog->SetFadeInTime(200);
    dialog->Show(0, 0, -1, -1, false);
    // Thirty steps of 50 make 1500, well past the fade of 200. A half-faded dialog would fail the
    // exact colour comparison below.
    for (int i = 0; i < 30; ++i)
        Frame(50);
    std::filesystem::create_directories(ORVEX_SCREENSHOT_DIR);
    SDL_SaveBMP(screen, (std::string(ORVEX_SCREENSHOT_DIR) + "/game-highscores-dataset.bmp").c_str());
    // The title checks below build on this width: the middle is 210, and 12 to 408 leaves 12
    // pixels at either side.
    ASSERT_EQ(dialog->GetW(), 420);
    // A point of the picture's parchment, away from the texts and the buttons.
    SDL_Surface* back = IMG_Load("art/game/highscores_back.png");
    ASSERT_NE(back, nullptr);
    const int px = 10, py = 200;
    SDL_LockSurface(back);
    Uint32 raw = 0;
    std::memcpy(&raw, static_cast<Uint8*>(back->pixels) + py * back->pitch + px * back->format->BytesPerPixel,
                back->format->BytesPerPixel);
    SDL_UnlockSurface(back);
    Uint8 r, g, b;
    // The picture is loaded here directly with SDL_image, so the expected colour does not depend
    // on the dialog's drawing. Alpha is dropped, as in ScreenPixel.
    SDL_GetRGB(raw, back->format, &r, &g, &b);
    SDL_FreeSurface(back);
    const Uint32 want = static_cast<Uint32>(r) << 16 | static_cast<Uint32>(g) << 8 | b;
    EXPECT_EQ(ScreenPixel(dialog->GetX() + px, dialog->GetY() + py), want);
    // The first row's name is drawn in the table's colour somewhere along its cell.
    DialogItem* name = dialog->GetRowItems()[1];
    // Counts the pixels that differ from the parchment point, whatever their colour, in the 60 x
    // 18 area at the start of the cell.
    int dark = 0;
    for (int x = 0; x < 60; ++x)
        for (int y = 0; y < 18; ++y)
            dark += ScreenPixel(dialog->GetX() + name->GetX() + x, dialog->GetY() + name->GetY() + y) != want;
    EXPECT_GT(dark, 20);
    // The title, in the table's dark brown, lies in the middle of the picture.
    int left = 420, right = -1;
    for (int y = 24; y < 52; ++y)
        for (int x = 12; x < 408; ++x) { // inside the frame
            const Uint32 c = ScreenPixel(dialog->GetX() + x, dialog->GetY() + y);
            // Red, green and blue are tested apart. A brown of 60,30,10 passes all three limits,
            // while a light parchment such as 230,210,170 passes none.
            if ((c >> 16) < 130 && ((c >> 8) & 0xFF) < 100 && (c & 0xFF) < 80) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    ASSERT_GT(right, left);
    // Needed beside the middle check: dark pixels at both borders, 12 and 407, would also average
    // to 209 and look centred.
    EXPECT_GT(left, 60);
    EXPECT_NEAR((left + right) / 2, 210, 12);
}

} // namespace
