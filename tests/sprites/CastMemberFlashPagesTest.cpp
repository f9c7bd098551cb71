// A page movie made by the movie tool, played by the SWF kit in a movie sprite that answers
// the movie as the game's cut-scenes do: the pages reach the sprite's canvas pixel-exact, the
// texts the movie asks for are shown, the pages are requested with "page=FinalPage" last and
// turn when the sprite calls "AcceptedNextPage" and "AcceptedPrevPage".
#include "sprites/FlashTestSupport.h"

#include <SDL/SDL.h>

#include <map>

#include "core/TextConvert.h"
#include "graphics/Image.h"
#include "sprites/CastMemberFlash.h"

namespace {

using flash_test::FlashTest;

constexpr int kW = 160, kH = 120;
// The text box of every page.
constexpr int kTextX = 10, kTextY = 80, kTextW = 140, kTextH = 30;

// Each channel wraps at 256 and is shifted by a different amount per page, so no page can pass for
// another. Page 1 at (2, 3) gives red 76, green 46 and blue 95, which is 0xFF4C2E5F.
uint32_t PagePixel(int page, int x, int y) {
    return 0xFF000000u | uint32_t((x * 3 + page * 70) & 255) << 16 | uint32_t((y * 2 + page * 40) & 255) << 8 |
           uint32_t((x + y + page * 90) & 255);
}

// Takes the text between the first a and the next b after it. A missing marker yields "ERROR",
// which then shows up in the recorded lists instead of throwing.
std::string Between(const std::string& s, const std::string& a, const std::string& b) {
    const size_t i = s.find(a);
    if (i == std::string::npos)
        return "ERROR";
    const size_t j = s.find(b, i + a.size());
    return j == std::string::npos ? "ERROR" : s.substr(i + a.size(), j - i - a.size());
}

// Answers like the game's cut-scene sprite.
class CutScene : public CastMemberFlash {
public:
    using CastMemberFlash::CastMemberFlash;
    std::u16string OnFlashExternalInterfaceCall(const std::u16string& request) override {
        const std::string r = TextConvert::ToUtf8(request);
        if (r.find("RequestNextPage") != std::string::npos) {
            pageRequests.push_back(Between(r, "<arguments><string>", "</string></arguments>"));
            // Overwritten by each page request, so turning back from the last page makes it false
            // again.
            finalPage = r.find("page=FinalPage") != std::string::npos;
            return u"";
        }
        if (r.find("GetDialogText") != std::string::npos) {
            const std::string key = Between(r, "<arguments><string>", "</string></arguments>");
            // Recorded before the lookup, so keys without a text are listed too.
            asked.push_back(key);
            auto it = texts.find(key);
            return TextConvert::FromUtf8(it == texts.end() ? "<string>Unable to find " + key + "?</string>"
                                                           : "<string>" + it->second + "</string>");
        }
        return u"";
    }
    std::map<std::string, std::string> texts;
    std::vector<std::string> asked, pageRequests;
    bool finalPage = false;
};

class PageMovie : public FlashTest {
protected:
    // A failed ASSERT here leaves member null, but googletest then skips the test body.
    void SetUp() override {
        FlashTest::SetUp();
        UseKit("swf");
        for (int page = 0; page < 3; ++page)
            ASSERT_TRUE(orvex_test::WritePng("page" + std::to_string(page + 1) + ".png", kW, kH,
                                             [page](int x, int y) { return PagePixel(page, x, y); }));
        const std::string box = std::to_string(kTextX) + "," + std::to_string(kTextY) + "," + std::to_string(kTextW) +
                                "," + std::to_string(kTextH);
        ASSERT_EQ(orvex_test::RunSwfTool({"pages", "-o", "pages.swf", "--font-size", "18", "--text-color", "FFFFFF",
                                          "--page", "page1.png", "--text", "intro:" + box, "--page", "page2.png",
                                          "--text", "middle:" + box, "--page", "page3.png", "--text", "end:" + box}),
                  0);
        // The cast owns the member and deletes it, so the fixture never does.
        member = new CutScene(cast.get(), 0, 0, kW, kH, 10, Canvas::PerPixelFormat());
        // Filled before the movie is loaded, so a text is there whenever the movie asks for it.
        member->texts = {{"intro", "Once upon a time"}, {"middle", "A dog went missing"}, {"end", "Found!"}};
        member->FlashLoadMovie(u"pages.swf");
    }
    // Two frames of the sprite: the player reports what changed, the sprite copies it.
    void Frames() {
        for (int i = 0; i < 2; ++i) {
            // The global clock and the time handed to Animate are separate and have to be moved on
            // together.
            Ticks::AdvanceFake(16);
            member->Animate(now += 16);
        }
    }
    // Reads four bytes per pixel, which holds for the per-pixel format chosen in SetUp; pitch
    // counts bytes, not pixels. Canvas::PerPixelFormat() still names the class there, because a
    // lookup before :: ignores functions.
    uint32_t Canvas(int x, int y) const {
        SDL_Surface* s = member->GetImage()->GetCanvas()->GetSurface();
        return *reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4);
    }
    static bool InTextBox(int x, int y) {
        // Right and bottom edges are exclusive: x runs from 10 to 149 and y from 80 to 109.
        return x >= kTextX && x < kTextX + kTextW && y >= kTextY && y < kTextY + kTextH;
    }
    // The page is on the canvas pixel for pixel outside the text box, and the box holds text.
    void ExpectPage(int page) {
        int wrong = 0, ink = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                // Inside the box a pixel that differs from the page picture counts as ink, outside
                // it as an error.
                if (InTextBox(x, y))
                    ink += Canvas(x, y) != PagePixel(page, x, y);
                else
                    wrong += Canvas(x, y) != PagePixel(page, x, y);
            }
        EXPECT_EQ(wrong, 0) << "page " << page + 1;
        // More than 40 of the box's 4200 pixels must differ, so neither glyph shapes nor wording
        // are checked.
        EXPECT_GT(ink, 40) << "the text of page " << page + 1 << " is drawn";
        std::vector<uint32_t> shot;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                shot.push_back(Canvas(x, y));
        // EXPECT does not end the function, so the picture is saved for a failing page too.
        orvex_test::SaveScreenshot(shotPrefix + std::to_string(page + 1), kW, kH, shot);
    }

    CutScene* member = nullptr;
    unsigned now = 0;
    std::string shotPrefix = "page-movie-page";
};

TEST_F(PageMovie, PagesAreShownPixelExactWithTheirTextsAndTurnOnTheAcceptCalls) {
    Frames();
    ExpectPage(0);
    EXPECT_EQ(member->asked, (std::vector<std::string>{"intro"}));
    EXPECT_EQ(member->pageRequests, (std::vector<std::string>{"page=1"}));
    EXPECT_FALSE(member->finalPage);
    // Frames count from 0, while the page numbers in the requests count from 1.
    EXPECT_EQ(member->GetCurrentFrame(), 0);

    // The page waits for the game however long it takes.
    Ticks::AdvanceFake(5000);
    // Only the global clock jumped by 5000; the member's own time goes on in steps of 16.
    Frames();
    EXPECT_EQ(member->GetCurrentFrame(), 0);

    member->FlashCallFunction(u"AcceptedNextPage", u"", u"");
    Frames();
    ExpectPage(1);
    member->FlashCallFunction(u"AcceptedNextPage", u"", u"");
    Frames();
    ExpectPage(2);
    // The third page asks with "FinalPage" in place of its number.
    EXPECT_EQ(member->pageRequests, (std::vector<std::string>{"page=1", "page=2", "page=FinalPage"}));
    EXPECT_TRUE(member->finalPage);
    EXPECT_EQ(member->GetCurrentFrame(), 2);

    member->FlashCallFunction(u"AcceptedPrevPage", u"", u"");
    Frames();
    ExpectPage(1);
    // Going back asks for the text of page 2 again; nothing is reused from the first visit.
    EXPECT_EQ(member->asked, (std::vector<std::string>{"intro", "middle", "end", "middle"}));
    EXPECT_FALSE(member->finalPage);
}

TEST_F(PageMovie, ATextTheGameDoesNotKnowShowsItsAnswer) {
    member->texts.clear();
    // Keeps these screenshots from overwriting those of the other test.
    shotPrefix = "page-movie-unknown-text-page";
    Frames();
    ExpectPage(0);
    EXPECT_EQ(member->asked, (std::vector<std::string>{"intro"}));
}

} // namespace
