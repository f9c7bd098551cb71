// Image members on a canvas: alpha, drop shadow, scaled and mirrored pictures, skew, the
// additive blend, and the pixel-accurate hit test over transparent holes.
#include "ImageMemberTestSupport.h"
#include "graphics/Image.h"
#include "graphics/ImageResource.h"
#include "shell/Application.h"

using namespace image_test;

namespace {

// The first three masks lay out a 32-bit pixel with red above green above blue. kA covers the
// remaining top byte and is passed only where a surface needs an alpha channel.
constexpr Uint32 kR = 0xFF0000, kG = 0xFF00, kB = 0xFF, kA = 0xFF000000u;

Color At(Canvas& c, int x, int y) { return Canvas::GetPixel(c.GetSurface(), x, y); }

// The argument is copied once into c_, so an expression with a cost is not run three times, and
// do/while makes the macro one statement. The tolerance of 2 leaves room for rounding in blends.
#define EXPECT_RGB_NEAR(actual, r, g, b)                      \
    do {                                                      \
        const Color c_ = (actual);                            \
        EXPECT_NEAR(int(c_.GetR()), (r), 2);                  \
        EXPECT_NEAR(int(c_.GetG()), (g), 2);                  \
        EXPECT_NEAR(int(c_.GetB()), (b), 2);                  \
    } while (0)

class DrawTest : public ImageFixture {
protected:
    void SetUp() override
    {
        ImageFixture::SetUp();
        target = std::make_unique<Canvas>(SDL_CreateRGBSurface(SDL_SWSURFACE, 200, 200, 32, kR, kG, kB, 0));
        Clear(Color(0, 0, 0, 255));
    }
    void TearDown() override
    {
        target.reset();
        owned.clear();
        ImageFixture::TearDown();
    }
    // SDL_MapRGB takes no alpha, so a clear replaces the pixels instead of blending with them.
    void Clear(const Color& c) { SDL_FillRect(target->GetSurface(), nullptr, SDL_MapRGB(target->GetSurface()->format, c.GetR(), c.GetG(), c.GetB())); }
    // A plain canvas image of w x h in one colour, optionally with an alpha channel.
    Image* Plain(int w, int h, const Color& c, bool alpha = false)
    {
        // Without the kA mask the surface has no place for alpha, and SDL_MapRGBA then drops the
        // alpha of c.
        SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, kR, kG, kB, alpha ? kA : 0);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.GetR(), c.GetG(), c.GetB(), c.GetA()));
        // The image is built on a raw pointer to the canvas, so the fixture holds both. The
        // vectors store unique_ptrs, so pointers handed out earlier stay valid when the vectors
        // grow.
        owned.push_back(std::make_unique<Canvas>(s));
        images.push_back(std::make_unique<Image>(owned.back().get()));
        return images.back().get();
    }
    CastMemberImage* GridMember(int x, int y, int frame = 1)
    {
        // The index behind the key "grid" is built by the first call and shared by later members
        // of the same test.
        if (!index)
            MakeIndex();
        auto* m = new CastMemberImage(cast.get(), u"grid", x, y, 1, false);
        m->SetFrame(frame, 0);
        return m;
    }
    void Paint(CastMemberImage* m) { m->Paint(target.get(), nullptr); }

    std::unique_ptr<Canvas> target;
    std::vector<std::unique_ptr<Canvas>> owned;
    std::vector<std::unique_ptr<Image>> images;
};

TEST_F(DrawTest, PlainBlitAndAlpha)
{
    // At (20, 30) the picture covers columns 20 to 29 and rows 30 to 39, so (29, 39) is its last
    // pixel and (30, 39) is already background.
    Image* red = Plain(10, 10, Color(255, 0, 0, 255));
    auto* m = new CastMemberImage(cast.get(), red, 20, 30, 1, false);
    EXPECT_NE(m->GetImage(), red); // a copy of its own
    EXPECT_EQ(m->GetW(), 10);
    Paint(m);
    EXPECT_RGB_NEAR(At(*target, 20, 30), 255, 0, 0);
    EXPECT_RGB_NEAR(At(*target, 29, 39), 255, 0, 0);
    EXPECT_RGB_NEAR(At(*target, 30, 39), 0, 0, 0);
    // Back to black before the half-transparent paint: 255 * 128 / 255 gives 128. Over the red
    // left by the first paint the result would stay 255 and show nothing about alpha.
    Clear(Color(0, 0, 0, 255));
    m->SetAlpha(128);
    EXPECT_EQ(m->GetImage()->GetAlpha(), 128);
    Paint(m);
    EXPECT_RGB_NEAR(At(*target, 25, 35), 128, 0, 0);
}

TEST_F(DrawTest, TheAlphaAMemberHasMarksAndRebuildsNothingAndANewPictureTakesIt)
{
    struct Case { const char* name; bool scaled, shadow; };
    // Alpha has to reach the image, the scaled copy and the shadow, so the same steps run with
    // each combination of the last two.
    for (const Case& c : {Case{"plain", false, false}, Case{"scaled", true, false}, Case{"shadowed", false, true},
                          Case{"scaled and shadowed", true, true}}) {
        SCOPED_TRACE(c.name);
        CastMemberImage* m = GridMember(40, 40);
        if (c.scaled)
            m->SetScale(2.0f, 2.0f);
        if (c.shadow)
            m->SetDropShadow(3, 4, Color(0, 0, 0, 255), 128);
        m->SetAlpha(128);
        Paint(m); // the shadow is made when first drawn
        SDL_Surface* scaled = m->GetScaledSurface();
        SDL_Surface* shadow = m->GetImage()->GetCanvas()->GetDropShadow();
        ASSERT_EQ(scaled != nullptr, c.scaled);
        ASSERT_EQ(shadow != nullptr, c.shadow);
        cast->ClearDirtyRects(true);

        m->SetAlpha(128);
        // 300 becomes 255, which differs from the current 128 and is a real change. Its marks are
        // cleared, so that the following 255 is a repeat and must leave the list empty.
        m->SetAlpha(300); // limited to the 255 it is not
        cast->ClearDirtyRects(true);
        m->SetAlpha(255);
        EXPECT_TRUE(cast->GetDirtyRects().empty());
        cast->ClearDirtyRects(true);
        m->SetAlpha(128);
        EXPECT_FALSE(cast->GetDirtyRects().empty());
        cast->ClearDirtyRects(true);
        // The changes of alpha may have replaced both surfaces, so the pointers are fetched again
        // before the repeat is tested. The shadow is read after Paint, which makes it.
        scaled = m->GetScaledSurface();
        Paint(m);
        shadow = m->GetImage()->GetCanvas()->GetDropShadow();
        m->SetAlpha(128);
        EXPECT_TRUE(cast->GetDirtyRects().empty());
        // Equal pointers show that the repeated alpha kept the existing surfaces.
        EXPECT_EQ(m->GetScaledSurface(), scaled);
        EXPECT_EQ(m->GetImage()->GetCanvas()->GetDropShadow(), shadow);
        if (c.scaled) {
            EXPECT_EQ(m->GetScaledSurface()->format->alpha, 128);
        }

        // A new picture does not carry the member's alpha yet: setting the same alpha gives it.
        m->SetImage(Plain(10, 10, Color(255, 0, 0, 255)));
        ASSERT_EQ(m->GetImage()->GetAlpha(), 255);
        cast->ClearDirtyRects(true);
        m->SetAlpha(128);
        EXPECT_EQ(m->GetImage()->GetAlpha(), 128);
        EXPECT_FALSE(cast->GetDirtyRects().empty());
        cast->ClearDirtyRects(true);
        m->SetAlpha(128);
        EXPECT_TRUE(cast->GetDirtyRects().empty());
        // A negative alpha applies the current one again.
        m->SetAlpha(-1);
        EXPECT_FALSE(cast->GetDirtyRects().empty());
    }
}

TEST_F(DrawTest, DropShadowAlphaIsClampedNotWrapped)
{
    CastMemberImage* m = GridMember(10, 10);
    struct Case { int shadowAlpha, memberAlpha, expected; };
    // With one of the two alphas at 255 the shadow ends up with the other one, so 255 with 128
    // gives 128 in either order.
    for (const Case& c : {Case{255, 255, 255}, Case{128, 255, 128}, Case{255, 128, 128}}) {
        m->SetDropShadow(3, 4, Color(0, 0, 0, 255), c.shadowAlpha);
        m->SetAlpha(c.memberAlpha);
        // These two calls bring the shadow up to date with the new alphas without painting the
        // member.
        m->RefactorDropShadow();
        m->CheckDropShadow();
        ASSERT_NE(m->GetImage()->GetCanvas()->GetDropShadow(), nullptr);
        EXPECT_EQ(m->GetImage()->GetCanvas()->GetDropShadowAlpha(), c.expected);
    }
}

TEST_F(DrawTest, AnOpaqueShadowIsDrawnBesideThePicture)
{
    Clear(Color(255, 255, 255, 255));
    CastMemberImage* m = GridMember(10, 10);
    m->SetDropShadow(3, 4, Color(0, 0, 0, 255), 255);
    Paint(m);
    EXPECT_RGB_NEAR(At(*target, 12, 12), 30, 50, 90);  // the picture
    // The picture covers 10 to 19 both ways. Moved by (3, 4), its shadow covers columns 13 to 22
    // and rows 14 to 23, so (22, 23) is the shadow's last pixel.
    EXPECT_RGB_NEAR(At(*target, 22, 23), 0, 0, 0);     // only the shadow reaches here
    // This point lies below the picture and left of the shadow's first column 13, so the white
    // background must show.
    EXPECT_RGB_NEAR(At(*target, 11, 22), 255, 255, 255);

    Application::AllowDropShadows(false);
    Clear(Color(255, 255, 255, 255));
    // The shadow made by the first paint already exists, so the member has to work it out again
    // under the new setting.
    m->RefactorDropShadow();
    Paint(m);
    EXPECT_RGB_NEAR(At(*target, 22, 23), 255, 255, 255);
    // The switch belongs to Application and not to the member, so it is set back for the tests
    // that follow.
    Application::AllowDropShadows(true);
}

TEST_F(DrawTest, ScaledPictureAndItsShadowOffset)
{
    Clear(Color(255, 255, 255, 255));
    CastMemberImage* m = GridMember(50, 50);
    // Without smoothing each source pixel becomes a plain 2 x 2 block, so exact colours can be
    // expected right beside the key pixel.
    m->UseSmoothing(false);
    m->SetScale(2.0f, 2.0f);
    ASSERT_TRUE(m->HasScaledSurface());
    EXPECT_EQ(m->GetScaledWidth(), 20);
    EXPECT_EQ(m->GetScaledHeight(), 20);
    // The extra 10 pixels of width are split between both sides: 50 - (20 - 10) / 2 = 45.
    EXPECT_EQ(m->GetScaledX(), 45); // centred on the unscaled picture
    EXPECT_EQ(m->GetScaledY(), 45);
    m->SetDropShadow(3, 4, Color(0, 0, 0, 255), 255);
    Paint(m);
    EXPECT_RGB_NEAR(At(*target, 46, 46), 255, 255, 255); // the key pixel, twice as big
    EXPECT_RGB_NEAR(At(*target, 48, 48), 30, 50, 90);
    EXPECT_RGB_NEAR(At(*target, 64, 64), 30, 50, 90);
    // The offset grows with the picture, (3, 4) times 2. The shadow therefore covers columns 51 to
    // 70 and rows 53 to 72; (70, 72) is its last pixel and column 71 is white again.
    EXPECT_RGB_NEAR(At(*target, 45 + 6 + 19, 45 + 8 + 19), 0, 0, 0); // 6 and 8 pixels off
    EXPECT_RGB_NEAR(At(*target, 45 + 6 + 20, 45 + 8 + 19), 255, 255, 255);

    m->SetAlpha(128);
    ASSERT_TRUE(m->HasScaledSurface());
    EXPECT_EQ(m->GetScaledSurface()->format->alpha, 128);
    // SDL 1.2 ignores a surface's own alpha value unless SDL_SRCALPHA is set, so the value alone
    // would not prove that the copy is drawn half transparent.
    EXPECT_TRUE(m->GetScaledSurface()->flags & SDL_SRCALPHA);
}

TEST_F(DrawTest, MirroredFrame)
{
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, 10, 4, 32, kR, kG, kB, 0);
    SDL_Rect left = {0, 0, 5, 4}, right = {5, 0, 5, 4};
    SDL_FillRect(s, &left, SDL_MapRGB(s->format, 255, 0, 0));
    SDL_FillRect(s, &right, SDL_MapRGB(s->format, 0, 0, 255));
    // ImageResource is given a file name here, so the two-coloured picture goes to disk first and
    // is cut as a grid of a single frame.
    SDL_SaveBMP(s, "halves.bmp");
    SDL_FreeSurface(s);
    ImageResource grid(u"halves.bmp", 1, 1, nullptr, false, false);
    auto* m = new CastMemberImage(cast.get(), 0, 0, 1, &grid, 0, 0);
    Paint(m);
    EXPECT_RGB_NEAR(At(*target, 0, 0), 255, 0, 0);
    m->MirrorHorizontal(true);
    Paint(m);
    EXPECT_RGB_NEAR(At(*target, 0, 0), 0, 0, 255);
    // Checking the opposite corner as well shows that the halves changed places, not that the
    // whole frame turned blue.
    EXPECT_RGB_NEAR(At(*target, 9, 3), 255, 0, 0);
    // The grid is a local and would be destroyed at the end of the test, ahead of TearDown, while
    // the member still used it.
    cast.reset(); // before the grid goes
}

TEST_F(DrawTest, SkewDrawsATrapezoidRowByRow)
{
    for (bool towardTop : {true, false}) {
        SCOPED_TRACE(towardTop);
        Clear(Color(0, 0, 0, 255));
        // With 101 rows, the distance from the first row to the last is exactly 100 steps.
        auto* m = new CastMemberImage(cast.get(), Plain(100, 101, Color(200, 100, 50, 255)), 0, 0, 1, false);
        m->SetSkew(50, towardTop);
        Paint(m);
        // A skew of 50 leaves 50 of the 100 pixels in the narrow row, centred at 25 to 74, while
        // the row at the other end keeps its full width. towardTop selects which end is narrow.
        const int narrow = towardTop ? 0 : 100, wide = towardTop ? 100 : 0;
        EXPECT_RGB_NEAR(At(*target, 24, narrow), 0, 0, 0);
        EXPECT_RGB_NEAR(At(*target, 25, narrow), 200, 100, 50);
        EXPECT_RGB_NEAR(At(*target, 74, narrow), 200, 100, 50);
        EXPECT_RGB_NEAR(At(*target, 75, narrow), 0, 0, 0);
        EXPECT_RGB_NEAR(At(*target, 0, wide), 200, 100, 50);
        EXPECT_RGB_NEAR(At(*target, 99, wide), 200, 100, 50);
        cast->SafeDelete(m);
    }
}

TEST_F(DrawTest, SkewedRowsAreCutAtTheLeftEdge)
{
    auto* m = new CastMemberImage(cast.get(), Plain(100, 101, Color(200, 100, 50, 255)), -30, 0, 1, false);
    m->SetSkew(50, true);
    Paint(m); // must stay inside the target
    // The full bottom row runs from -30 to 69, so 69 is its last pixel and 70 is background.
    EXPECT_RGB_NEAR(At(*target, 0, 100), 200, 100, 50);
    EXPECT_RGB_NEAR(At(*target, 69, 100), 200, 100, 50);
    EXPECT_RGB_NEAR(At(*target, 70, 100), 0, 0, 0);
    EXPECT_RGB_NEAR(At(*target, 0, 0), 200, 100, 50); // the top row 25-30 .. 74-30
    EXPECT_RGB_NEAR(At(*target, 45, 0), 0, 0, 0);
}

// Sets the blend fields directly, so a mode can be tested without a script.
class Blending : public CastMemberImage {
public:
    Blending(Cast* cast, Image* image, int mode) : CastMemberImage(cast, image, 0, 0, 1, false)
    {
        _blendMode = mode;
        _blendPeriod = 4;
    }
};

TEST_F(DrawTest, AdditiveBlendSaturatesAndHonoursTheClip)
{
    Clear(Color(100, 200, 250, 255));
    auto* m = new Blending(cast.get(), Plain(10, 10, Color(30, 50, 90, 255)), 1);
    // A 5 x 5 clip lets columns and rows 0 to 4 through, which makes (5, 4) the first column that
    // must keep the background.
    Rectangle clip(0, 0, 5, 5);
    m->Paint(target.get(), &clip);
    // Each channel is added by itself: 100 + 30, 200 + 50, and 250 + 90 = 340, which stops at 255
    // instead of wrapping to 84.
    EXPECT_RGB_NEAR(At(*target, 0, 0), 130, 250, 255);
    EXPECT_RGB_NEAR(At(*target, 4, 4), 130, 250, 255);
    EXPECT_RGB_NEAR(At(*target, 5, 4), 100, 200, 250);

    Clear(Color(0, 0, 0, 255));
    // Mode 2 leaves some pixels out. On black, a pixel that was skipped still has red 0, while a
    // drawn one has 30.
    auto* gaps = new Blending(cast.get(), Plain(10, 10, Color(30, 50, 90, 255)), 2);
    gaps->Paint(target.get(), nullptr);
    int untouched = 0;
    for (int x = 0; x < 10; ++x)
        untouched += At(*target, x, 0).GetR() == 0 ? 1 : 0;
    // The bounds accept 1 to 4 skipped pixels in the row of ten, without fixing which ones they
    // are.
    EXPECT_GT(untouched, 0);
    EXPECT_LT(untouched, 5);
}

// Keyed pictures in the depths other than 32 bits (a 16-bit screen mode, 24-bit files): their
// scaled copies are made in another format, and the key still makes the holes.
TEST_F(DrawTest, HitTestOfScaledKeyedPicturesInOtherDepthsKnowsTheirKeyColour)
{
    struct Depth { int bpp; Uint32 r, g, b; };
    for (const Depth& d : {Depth{16, 0xF800, 0x07E0, 0x001F}, Depth{24, 0xFF0000, 0x00FF00, 0x0000FF}}) {
        SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, 10, 10, d.bpp, d.r, d.g, d.b, 0);
        // The key is mapped through the surface's own format, so it equals the stored pixel value
        // even where 16 bits keep fewer bits per channel.
        const Uint32 key = SDL_MapRGB(s->format, 255, 0, 255);
        SDL_FillRect(s, nullptr, key);
        SDL_Rect block = {2, 2, 6, 6};
        SDL_FillRect(s, &block, SDL_MapRGB(s->format, 0, 128, 0));
        // The key is set before the member is built, because the member works on a copy of the
        // picture.
        SDL_SetColorKey(s, SDL_SRCCOLORKEY, key);
        owned.push_back(std::make_unique<Canvas>(s));
        images.push_back(std::make_unique<Image>(owned.back().get()));
        auto* m = new CastMemberImage(cast.get(), images.back().get(), 40, 40, 1, false);
        m->UseSmoothing(false);
        m->SetScale(2.0f, 2.0f); // 20 x 20 at (35, 35)
        // Offset 1 falls back to source pixel 0, in the key border. Offset 10 falls back to source
        // pixel 5, inside the block at 2 to 7.
        EXPECT_FALSE(m->OnPixel(35 + 1, 35 + 1)) << d.bpp << " bits: the key colour, scaled";
        EXPECT_TRUE(m->OnPixel(35 + 10, 35 + 10)) << d.bpp << " bits: the block";
        cast->SafeDelete(m);
    }
}

TEST_F(DrawTest, HitTestFollowsTheColourKeyHolesAndScale)
{
    CastMemberImage* m = GridMember(20, 20);
    EXPECT_TRUE(m->OnPixel(21, 21));
    EXPECT_FALSE(m->OnPixel(20, 20)); // the key colour
    EXPECT_FALSE(m->OnPixel(24, 24)); // the hole
    EXPECT_TRUE(m->OnPixel(26, 24));
    EXPECT_FALSE(m->OnPixel(30, 21)); // outside
    // Without the pixel test the bounds alone decide, so the hole counts as a hit.
    m->UsePerPixelAccuracy(false);
    EXPECT_TRUE(m->OnPixel(24, 24));
    m->UsePerPixelAccuracy(true);

    m->UseSmoothing(false);
    m->SetScale(2.0f, 2.0f); // 20 x 20 at (15, 15); the hole at 8..11
    // Halving the offsets leads back to the source: 9 is pixel 4 in the hole, 13 is pixel 6 beyond
    // it, 19 is the last pixel, and 20 is outside.
    EXPECT_FALSE(m->OnPixel(15 + 9, 15 + 9));
    EXPECT_TRUE(m->OnPixel(15 + 13, 15 + 9));
    EXPECT_TRUE(m->OnPixel(15 + 19, 15 + 19));
    EXPECT_FALSE(m->OnPixel(15 + 20, 15 + 19));

    m->SetHotRect(0, 0, 2, 2); // a hot rectangle beats the picture
    // The rectangle counts from the member's own position (20, 20), not from the scaled picture's
    // 15, and covers 20 to 21.
    EXPECT_TRUE(m->OnPixel(20, 20));
    EXPECT_FALSE(m->OnPixel(24, 24));
    // This point is on the scaled picture, at offset (7, 5) and clear of the hole, yet it misses
    // because the rectangle ends at 21.
    EXPECT_FALSE(m->OnPixel(22, 20));
}

TEST_F(DrawTest, HitTestReadsTheAlphaChannel)
{
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, 4, 1, 32, kR, kG, kB, kA);
    const int alphas[] = {0, 1, 128, 255};
    for (int x = 0; x < 4; ++x) {
        Color c(10, 20, 30, static_cast<unsigned char>(alphas[x]));
        Canvas::SetPixel(s, x, 0, c);
    }
    owned.push_back(std::make_unique<Canvas>(s));
    images.push_back(std::make_unique<Image>(owned.back().get()));
    auto* m = new CastMemberImage(cast.get(), images.back().get(), 0, 0, 1, false);
    EXPECT_FALSE(m->OnPixel(0, 0));
    // An alpha of 1 is already a hit. The rule is "not 0", not a threshold somewhere in the
    // middle.
    EXPECT_TRUE(m->OnPixel(1, 0));
    EXPECT_TRUE(m->OnPixel(2, 0));
    EXPECT_TRUE(m->OnPixel(3, 0));

    // A member without a picture has no pixel to hit and reports itself as not visible.
    auto* none = new CastMemberImage(cast.get(), nullptr, 0, 0, 1, false);
    EXPECT_FALSE(none->OnPixel(0, 0));
    EXPECT_FALSE(none->IsVisible());
}

} // namespace
