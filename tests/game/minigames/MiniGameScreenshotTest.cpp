// In a real window: both mini-game boards as a player sees them, with pets from Debian's clip
// art, saved under build/screenshots/ for a person to look at.
#include <gtest/gtest.h>

#include <SDL/SDL_image.h>
#include <SDL/SDL_rotozoom.h>

#include "game/minigames/CCage.h"
#include "game/minigames/CFlyer.h"
#include "game/minigames/CFlyerStrip.h"
#include "game/minigames/CFlyerStripsGroup.h"
#include "game/minigames/MiniGameTestSupport.h"
#include "game/state/CGameDonations.h"
#include "game/state/MTF_GameStateData.h"
#include "support/PngFile.h"

using namespace game_test;

namespace {

// Put in front of each art path in Paste. A path that cannot be loaded is a fatal failure there,
// which ends Paste alone; Paint goes on, and gtest then leaves the test's body out because SetUp
// failed.
const std::string kClipArt = "/usr/share/openclipart/png/animals/mammals/";

// The pets of the pictures and the clip art they are drawn from.
struct ShowPet {
    // Goes to WriteCatalogue for the configuration files, while art goes to Paste. The id ties the
    // two together, as it names the pet's picture files in both places.
    PetSpec spec;
    std::string art;
};
const std::vector<ShowPet>& ShowPets()
{
    // Built on the first call and kept, so the reference handed out stays good for the rest of the
    // run.
    static const std::vector<ShowPet> pets = {
        {{"rex", "Rex", false, "Beagle"}, "dogs/beagle_copper_ganson.png"},
        {{"mia", "Mia", false, "Cat"}, "housecats/kitten_gerald_g._01.png"},
        {{"bo", "Bo", false, "Labrador"}, "dogs/black_lab_ganson.png"},
        {{"lulu", "Lulu", false, "Rabbit"}, "bunny_01.png"},
        {{"kit", "Kit", false, "Cat"}, "housecats/gatto_nero_architetto_fr_01.png"},
        {{"pip", "Pip", false, "Bulldog"}, "dogs/bulldog_puppy_ganson.png"},
        {{"zed", "Zed", false, "Raccoon"}, "raccoon_ganson.png"},
        {{"ola", "Ola", false, "Cat"}, "housecats/gatto_cat_architetto_fra_01.png"},
        {{"ned", "Ned", false, "Piglet"}, "a_simple_pig_01.png"},
        {{"tam", "Tam", false, "Dog"}, "dogs/bored_dog_01.png"},
        {{"fay", "Fay", false, "Cat"}, "housecats/gattina_cat_architetto_f_01.png"},
        {{"gus", "Gus", false, "Squirrel"}, "cartoon_squirrel_mike_sm1.png"},
    };
    return pets;
}

// The masks put red, green and blue where 0xRRGGBB has them and leave no alpha, so colours in this
// file are written as raw pixel values without SDL_MapRGB. The caller owns the surface until Save
// frees it.
SDL_Surface* NewPicture(int w, int h, uint32_t fill)
{
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    SDL_FillRect(s, nullptr, fill);
    return s;
}

// SDL_FillRect clips to the surface, so a box may stick out past the right or bottom edge, as some
// specks of the cork board do. The size must not be negative: it would wrap in the Uint16 casts.
void Box(SDL_Surface* s, int x, int y, int w, int h, uint32_t colour)
{
    SDL_Rect r{static_cast<Sint16>(x), static_cast<Sint16>(y), static_cast<Uint16>(w), static_cast<Uint16>(h)};
    SDL_FillRect(s, &r, colour);
}

// The edge grows inwards by t, so it never leaves the w x h area: 48 x 48 with t = 3 puts the
// bottom bar at y = 45 and the right bar at x = 45.
void Border(SDL_Surface* s, int x, int y, int w, int h, int t, uint32_t colour)
{
    Box(s, x, y, w, t, colour);
    Box(s, x, y + h - t, w, t, colour);
    Box(s, x, y, t, h, colour);
    Box(s, x + w - t, y, t, h, colour);
}

// Text at (x, y), or centred in a line of width w when w is above 0.
void Write(SDL_Surface* s, Font& font, const std::u16string& text, int x, int y, Color colour, int w = 0)
{
    SDL_Surface* t = font.RenderBlended(text, colour, 0);
    if (!t)
        return;
    // A text 40 wide in a line of 188 from x = 6 starts at 6 + (188 - 40) / 2 = 80. A text wider
    // than w sticks out equally on both sides. The blit reads only the position of this rectangle,
    // so its size can stay 0.
    SDL_Rect at{static_cast<Sint16>(w > 0 ? x + (w - t->w) / 2 : x), static_cast<Sint16>(y), 0, 0};
    SDL_BlitSurface(t, nullptr, s, &at);
    SDL_FreeSurface(t);
}

// Clip art fitted into w x h at (x, y); pixels at least half covered are drawn solid, so the
// picture keeps a clean edge on a colour key.
void Paste(SDL_Surface* s, const std::string& art, int x, int y, int w, int h)
{
    SDL_Surface* raw = IMG_Load((kClipArt + art).c_str());
    ASSERT_NE(raw, nullptr) << art;
    SDL_Surface* rgba = SDL_CreateRGBSurface(SDL_SWSURFACE, raw->w, raw->h, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000);
    // With alpha blending on, the blit would mix the picture into the empty surface and leave the
    // target's alpha at 0, and the coverage test below would then drop every pixel. With it off,
    // the alpha values are copied along.
    SDL_SetAlpha(raw, 0, 0);
    SDL_BlitSurface(raw, nullptr, rgba, nullptr);
    SDL_FreeSurface(raw);
    // The smaller ratio keeps the proportions and fits both ways: 600 x 400 into 190 x 190 gives
    // about 0.317, so a picture about 190 x 127 with some 31 pixels free above and below.
    const double scale = std::min(static_cast<double>(w) / rgba->w, static_cast<double>(h) / rgba->h);
    SDL_Surface* fitted = zoomSurface(rgba, scale, scale, SMOOTHING_ON);
    SDL_FreeSurface(rgba);
    const int ox = x + (w - fitted->w) / 2, oy = y + (h - fitted->h) / 2;
    SDL_LockSurface(fitted);
    SDL_LockSurface(s);
    for (int py = 0; py < fitted->h; ++py)
        for (int px = 0; px < fitted->w; ++px) {
            // Both surfaces must have 4 bytes a pixel for this access: rgba is made so and
            // zoomSurface keeps it, and the target comes from NewPicture.
            const Uint32 p = *reinterpret_cast<Uint32*>(static_cast<Uint8*>(fitted->pixels) + py * fitted->pitch + px * 4);
            Uint8 r, g, b, a;
            SDL_GetRGBA(p, fitted->format, &r, &g, &b, &a);
            const int tx = ox + px, ty = oy + py;
            // Writing straight to the pixels goes round SDL's clipping, so the bounds are checked
            // here. A skipped pixel leaves the background as it was. A drawn one that happens to
            // equal the colour key is moved up by one value, or it would become a hole in the
            // picture.
            if (a < 128 || tx < 0 || ty < 0 || tx >= s->w || ty >= s->h)
                continue;
            *reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + ty * s->pitch + tx * 4) =
                SDL_MapRGB(s->format, r, g, b) == kClear ? kClear + 1 : SDL_MapRGB(s->format, r, g, b);
        }
    SDL_UnlockSurface(s);
    SDL_UnlockSurface(fitted);
    SDL_FreeSurface(fitted);
}

// The top-left pixel is the colour key of every picture: kClear, so no colour of its own is lost.
void Save(SDL_Surface* s, const std::string& path)
{
    // Done last, after all drawing, so nothing paints over the key. Pictures without clear parts,
    // such as the cork board, give up this one pixel too.
    Box(s, 0, 0, 1, 1, kClear);
    SDL_SaveBMP(s, path.c_str());
    // The surface ends here; callers must not draw on it after Save.
    SDL_FreeSurface(s);
}

void SpeechBubble(const std::string& path, Font& font, const std::u16string& line1, const std::u16string& line2)
{
    SDL_Surface* s = NewPicture(200, 80, kClear);
    Box(s, 4, 4, 192, 56, 0x303030);
    Box(s, 6, 6, 188, 52, 0xFFFFFF);
    // Row i is 16 - i wide and starts at 30 + i / 2, so the tail narrows from 16 pixels at x = 30
    // to a single one at x = 37. The last two rows are dark and close the tip.
    for (int i = 0; i < 16; ++i) // the tail
        Box(s, 30 + i / 2, 60 + i, 16 - i, 1, i < 14 ? 0xFFFFFF : 0x303030);
    Write(s, font, line1, 6, 12, Color(20, 20, 20, 255), 188);
    Write(s, font, line2, 6, 32, Color(20, 20, 20, 255), 188);
    Save(s, path);
}

class MiniGameScreenshotTest : public MiniGameFixture {
protected:
    void SetUp() override
    {
        // The display is chosen before the fixture's SetUp runs. Skipping returns from here with
        // ready still false.
        if (!orvex_test::UseRealDisplay())
            GTEST_SKIP() << "no display (run under xvfb-run)";
        // Set before the fixture's SetUp, so that TearDown also runs for a setup that stopped
        // halfway.
        ready = true;
        ASSERT_NO_FATAL_FAILURE(MiniGameFixture::SetUp());
        // Has to follow the fixture's SetUp, which installs the fake dialogs.
        MiniGameDialogs::Install(nullptr);
        UseReadableDigits();
        // Written after the fixture's SetUp too, since that copies the committed configuration
        // over whatever is in the folder.
        WriteConfig("cfg/commonobjects.cfg",
                    "[DonationBox]\nPos=690,575\nAnimationTime=400\n[GameTimer]\nPos=75,40\nAnimationTime=400\n");
        std::vector<PetSpec> specs;
        for (const ShowPet& pet : ShowPets())
            specs.push_back(pet.spec);
        WriteCatalogue(specs);
        // Must come after WriteCatalogue, which saves flat pictures under the same _normal and
        // _full names; the other way round they would replace the painted ones.
        Paint(ShowPets());
        // The old index is destroyed before the new one is built; assigning make_unique alone
        // would have both alive at once. It is made again only when the new configuration and
        // pictures are on disk.
        index.reset();
        index = std::make_unique<ImageResources>();
        pets->LoadFromFile(u"cfg/Pets.cfg");
        state->GetDonations()->SetValue(2450);
    }
    void TearDown() override
    {
        // gtest calls TearDown after a skipped SetUp as well, when there is nothing of the fixture
        // to take down.
        if (!ready)
            return;
        MiniGameFixture::TearDown();
        // SDL reads this variable when video starts, so later tests in the same process get the
        // dummy driver again.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
    }

    // Frame sizes follow the counts in cfg/images.cfg: flyer and cage are two frames side by side,
    // a whole flyer six. Pictures not painted here, such as right.bmp and wrong.bmp, stay the
    // fixture's flat ones.
    void Paint(const std::vector<ShowPet>& showPets)
    {
        Font title(u"fonts/DejaVuSans.ttf", 15, 1);
        Font big(u"fonts/DejaVuSans.ttf", 34, 1);
        Font text(u"fonts/DejaVuSans.ttf", 18);
        Font small(u"fonts/DejaVuSans.ttf", 13);
        // The cork board of match the flyer.
        SDL_Surface* cork = NewPicture(650, 600, 0xB08050);
        // Multiplying by large primes scatters the specks without a random generator, so each run
        // paints the same board. Speck 1 lies at 7919 % 650 = 119, 104729 % 600 = 329, is 3 wide
        // and dark.
        for (int i = 0; i < 2600; ++i) {
            const int x = (i * 7919) % 650, y = (i * 104729) % 600;
            Box(cork, x, y, 2 + i % 3, 2, (i % 2) ? 0x986A40 : 0xC89868);
        }
        // Drawn after the specks to cover those near the edge.
        Border(cork, 0, 0, 650, 600, 12, 0x6E4628);
        Save(cork, "images/back.bmp");
        // A flyer card: its back (brown paper), then its front (paper with a red band).
        SDL_Surface* card = NewPicture(320, 200, 0xFCFAF0);
        Box(card, 0, 0, 160, 200, 0xC8A070);
        Border(card, 161, 1, 158, 198, 1, 0x9A9A9A);
        Box(card, 162, 2, 156, 22, 0xC0282C);
        Write(card, title, u"LOST PET", 162, 4, Color(255, 255, 255, 255), 156);
        Save(card, "images/flyer.bmp");
        // The cage: its inside (frame 0) and its bars (frame 1, clear between them).
        SDL_Surface* cage = NewPicture(200, 100, kClear);
        Box(cage, 0, 0, 100, 100, 0x46403A);
        Box(cage, 4, 78, 92, 18, 0xC8AA5A);
        Border(cage, 0, 0, 100, 100, 4, 0x5A5A64);
        // Seven bars, at x = 106, 120 and so on to 190; the last ends at 194, inside the frame's
        // right edge at 196.
        for (int x = 100 + 6; x < 196; x += 14)
            Box(cage, x, 4, 4, 92, 0xA0A0AA);
        Border(cage, 100, 0, 100, 100, 4, 0x70707C);
        Save(cage, "images/cage.bmp");
        SpeechBubble("images/bubble.bmp", small, u"Whose flyer is this?", u"Pick its cage!");
        SDL_Surface* pin = NewPicture(12, 12, kClear);
        Box(pin, 2, 2, 8, 8, 0xD02020);
        Box(pin, 4, 3, 3, 2, 0xFF9090);
        Save(pin, "images/pin.bmp");
        // The desk of unshred the flyer, and the header and footer of an assembled flyer.
        SDL_Surface* desk = NewPicture(800, 600, 0x6A4A30);
        // Every third stripe is the light one, so rows 0 and 1 are light, then rows 18 and 19. The
        // unshred test reads (5, 1), in the first of them.
        for (int y = 0; y < 600; y += 6)
            Box(desk, 0, y, 800, 2, (y / 6) % 3 ? 0x5E4028 : 0x76543A);
        Save(desk, "images/unshred_back.bmp");
        SDL_Surface* found = NewPicture(480, 70, 0x2E8B3A);
        Write(found, big, u"FOUND!", 0, 14, Color(255, 255, 255, 255), 480);
        Save(found, "images/found.bmp");
        SDL_Surface* footer = NewPicture(480, 40, 0x2E8B3A);
        Write(footer, text, u"Thank you for helping!", 0, 9, Color(255, 255, 255, 255), 480);
        Save(footer, "images/footer.bmp");
        // Each pet: its picture, and its whole flyer cut into six strips of 80.
        for (const ShowPet& pet : showPets) {
            SDL_Surface* normal = NewPicture(60, 60, kClear);
            Paste(normal, pet.art, 0, 0, 60, 60);
            Save(normal, "images/" + pet.spec.id + "_normal.bmp");
            SDL_Surface* whole = NewPicture(480, 300, 0xFCFAF0);
            Border(whole, 0, 0, 480, 300, 2, 0x8A8A8A);
            Box(whole, 2, 2, 476, 56, 0xC0282C);
            Write(whole, big, u"LOST " + Wide(pet.spec.kind == "Cat" ? "CAT" : "PET"), 0, 8, Color(255, 255, 255, 255),
                  480);
            // The art spans x = 20 to 210 and so crosses strips 0, 1 and 2, and the heading and
            // texts run across strips too, which lets a player see whether neighbours fit.
            Paste(whole, pet.art, 20, 72, 190, 190);
            Write(whole, big, Wide(pet.spec.name), 230, 80, Color(30, 30, 30, 255));
            Write(whole, text, Wide(pet.spec.kind), 230, 130, Color(60, 60, 60, 255));
            Write(whole, text, u"Last seen near the park.", 230, 165, Color(60, 60, 60, 255));
            Write(whole, title, u"Call 555-0199", 230, 250, Color(192, 40, 44, 255));
            Save(whole, "images/" + pet.spec.id + "_full.bmp");
        }
        // The dialogs' frame and buttons.
        SDL_Surface* frame = NewPicture(48, 48, 0x24305C);
        Border(frame, 0, 0, 48, 48, 3, 0xE8D8A8);
        Save(frame, "images/frame.bmp");
        for (const auto& [file, label] : {std::pair<std::string, std::u16string>{"images/ok.bmp", u"OK"},
                                          {"images/next.bmp", u"Next"}}) {
            SDL_Surface* button = NewPicture(4 * 96, 30, 0x303030);
            // Frame 2, the hover one, is lighter; the other three look alike.
            for (int f = 0; f < 4; ++f) {
                Box(button, f * 96 + 2, 2, 92, 26, f == 2 ? 0x3CB050 : 0x2E8B3A);
                Write(button, title, label, f * 96, 5, Color(255, 255, 255, 255), 96);
            }
            Save(button, file);
        }
    }

    void Shoot(const std::string& name)
    {
        // Seven frames of 16 ms, so the window shows the latest state before it is saved.
        Run(100);
        // This surface belongs to SDL and must not be freed.
        SDL_Surface* screen = SDL_GetVideoSurface();
        ASSERT_NE(screen, nullptr);
        std::filesystem::create_directories(ORVEX_SCREENSHOT_DIR);
        EXPECT_TRUE(orvex_test::SavePng(screen, std::string(ORVEX_SCREENSHOT_DIR) + "/" + name));
    }
    // Gives the colour as 0xRRGGBB whatever the screen's own channel order, so it compares
    // directly with the values in Paint. The screen must have 32 bits a pixel and the point must
    // lie on it; neither is checked.
    Uint32 Pixel(int x, int y)
    {
        SDL_Surface* screen = SDL_GetVideoSurface();
        SDL_LockSurface(screen);
        const Uint32 p = *reinterpret_cast<Uint32*>(static_cast<Uint8*>(screen->pixels) + y * screen->pitch + x * 4);
        SDL_UnlockSurface(screen);
        Uint8 r, g, b;
        SDL_GetRGB(p, screen->format, &r, &g, &b);
        return static_cast<Uint32>(r) << 16 | static_cast<Uint32>(g) << 8 | b;
    }
    bool ready = false;
};

TEST_F(MiniGameScreenshotTest, TheMatchBoardMidRound)
{
    FoundPets({"rex", "mia", "bo"});
    MakeMatch();
    game.script.ShowMatchFlyerScreen(true);
    Run(600);
    // The screen is told of the button directly, without a click on the box, so the box does not
    // hear of it and is detached separately.
    match->DialogButtonClicked(110, 1, 1);
    if (CastMember* box = match->GetMessageBox())
        box->DetachDialog();
    Run(800);
    // One right pick: its cage stands open, the next flyer is read.
    const std::u16string pet = match->GetFlyers()[static_cast<size_t>(match->GetCurrent())]->GetPetId();
    for (CCage* cage : match->GetCages())
        if (cage->GetPetId() == pet) {
            // The click runs two frames, in which the screen can change its cages, so the loop is
            // left at once.
            ClickMember(cage);
            break;
        }
    // The next flyer has to be at rest, or the pixels read below would miss it. It is looked up
    // last, once the state is known to be 3.
    ASSERT_TRUE(RunUntil([this] {
        return match->GetState() == 3 && !match->GetResult() && match->GetLeavingFlyers().empty() &&
               !match->GetFlyers()[static_cast<size_t>(match->GetCurrent())]->IsMoving();
    }));
    Shoot("match-the-flyer.png");
    EXPECT_EQ(Pixel(160, 300), 0x6E4628u); // the board's frame
    CFlyer* open = match->GetFlyers()[static_cast<size_t>(match->GetCurrent())];
    // Point (80, 12) of the open card is (240, 12) in flyer.bmp, within the band's rows 2 to 23
    // but also close to the middle of the centred heading. Another heading or font size may put a
    // letter there.
    EXPECT_EQ(Pixel(open->GetX() + 80, open->GetY() + 12), 0xC0282Cu); // the open flyer's band
    for (CFlyer* flyer : match->GetFlyers()) {
        if (!flyer->IsOpen()) { // the unread stack lies face down
            EXPECT_EQ(Pixel(flyer->GetX() + 80, flyer->GetY() + 12), 0xC8A070u);
        }
    }
}

TEST_F(MiniGameScreenshotTest, TheUnshredBoardAndTheAssembledFlyer)
{
    FoundPets({"mia"});
    MakeUnshred();
    game.script.ShowUnshredFlyerScreen(true);
    ASSERT_TRUE(RunUntil([this] { return Entered(unshred.get(), 2); }));
    Run(800);
    unshred->DialogButtonClicked(115, 1, 1);
    if (CastMember* box = unshred->GetMessageBox())
        box->DetachDialog();
    // Each inner list is one group from left to right, with strips 0 and 1 already joined. Group 2
    // is therefore strip 5 alone, the one clicked below.
    unshred->SetLayoutForTest({{3}, {0, 1}, {5}, {2}, {4}});
    Run(500);
    CFlyerStrip* lifted = unshred->GetGroups()[2]->GetStrips()[0];
    ClickMember(lifted);
    Run(300);
    Shoot("unshred-the-flyer.png");
    EXPECT_EQ(lifted->GetY(), 170);
    EXPECT_EQ(Pixel(5, 1), 0x76543Au); // the desk

    // Put together: the flyer with its header and footer, and the result dialog.
    unshred->SetLayoutForTest({{0, 1, 2}, {4}, {3}, {5}});
    // Two clicks swap two strips: 4 from group 1, then 3 from group 2, which turns 0 1 2 4 3 5
    // into the full order and wins the round.
    ClickMember(unshred->GetGroups()[1]->GetStrips()[0]);
    Run(100);
    ClickMember(unshred->GetGroups()[2]->GetStrips()[0]);
    ASSERT_TRUE(unshred->IsWon());
    ASSERT_TRUE(RunUntil([this] { return unshred->GetEndDialog() != nullptr; }));
    // The dialog exists by now but has only just come up; 75 more frames pass before the picture
    // is taken.
    Run(1200);
    Shoot("unshred-the-flyer-won.png");
    // With strip 0's corner at (240, 79), this is its point (20, 20), inside the band's rows 2 to
    // 57 and left of the centred heading.
    EXPECT_EQ(Pixel(240 + 20, 79 + 20), 0xC0282Cu); // the flyer's band, strip 0 in place
}

} // namespace
