// The files of the screen flow: "cfg/splash.cfg", "cfg/splashanim.cfg", "cfg/menu.cfg" and the
// link buttons of "cfg/vendor.cfg", with their defaults and the cases their readers decide.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "FlowTestSupport.h"
#include "core/Debug.h"
#include "core/FileLimits.h"
#include "graphics/Font.h"
#include "graphics/Image.h"
#include "shell/ConfigFileMenu.h"
#include "shell/ConfigFileSplash.h"
#include "shell/ConfigFileVendor.h"
#include "shell/Framework.h"
#include "shell/SpriteRunnerConfigFile.h"

using namespace flow_test;

namespace {

// Checks what the readers of the screen files make of present, missing, malformed and excessive
// values. A test writes a small file with Write, or changes single keys of the fixture with
// SetKey, and then builds the reader, which takes its values in the constructor, so the file must
// be complete by then. Write's stream is a temporary that closes the file at the end of the
// statement. ScreenFilesTest lays out the fixture before each test, and MenuFileTest adds a
// framework, where the titles of a menu file end up.
void Write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

class ScreenFilesTest : public ::testing::Test {
protected:
    void SetUp() override { WriteFixture(); }
};

TEST_F(ScreenFilesTest, SplashFileDefaults) {
    Write("splash.cfg", "[background]\nimg=x.png\nfadetime=300\nnomenu=2\n[arrowcursor]\nimg=a.png\nframes=2\n"
                        "hotspot=3,4\nloopdelay=10\n");
    ConfigFileSplash splash(u"splash.cfg");
    EXPECT_EQ(splash._image, u"x.png");
    EXPECT_EQ(splash._fadeTime, 300);
    EXPECT_TRUE(splash._noMenu); // 2 counts as on
    // An optional value that is missing reads as empty or as its own default, unlike the required
    // picture of the hand cursor below, which reads "0".
    EXPECT_EQ(splash._music, u"");
    EXPECT_EQ(splash._defaultFont, u"fonts/arial.ttf");
    EXPECT_FALSE(splash._cursorsUsePerPixelAlpha);
    EXPECT_EQ(splash._cursorShadow.x, 4);
    EXPECT_EQ(splash._cursorShadow.y, 4);
    EXPECT_EQ(splash._arrow.image, u"a.png");
    EXPECT_EQ(splash._arrow.frames, 2);
    EXPECT_EQ(splash._arrow.hotSpot.x, 3);
    EXPECT_EQ(splash._arrow.loopDelay, 10);
    // Missing: required values read "0", the hot spot 0,0, the loop delay 32.
    EXPECT_EQ(splash._hand.image, u"0");
    EXPECT_EQ(splash._hand.frames, 0);
    EXPECT_EQ(splash._hand.hotSpot.x, 0);
    EXPECT_EQ(splash._hand.hotSpot.y, 0);
    EXPECT_EQ(splash._wait.loopDelay, 32);
}

TEST_F(ScreenFilesTest, AnimationFileEntriesAndDefaults) {
    Write("anim.cfg", "[main]\nbackground=bg.png\n"
                      "[subtitle]\nwidth=500\nfont=fonts/DejaVuSans.ttf\n"
                      "[animations]\nnum=4\nanim0img=a.png\nanim1img=\nanim2img=c.png\nanim2visible=0.5\n"
                      "anim2loops=-5\nanim2scale=1.5\nanim2transparency=2\n");
    SpriteRunnerConfigFile file(u"anim.cfg");
    EXPECT_EQ(file._background, u"bg.png");
    // Neither key is in the file, so these are the defaults: 60 seconds and 500 ms a frame.
    EXPECT_EQ(file._seconds, 60);
    EXPECT_EQ(file._frameMillis, 500);
    EXPECT_EQ(file._bgOffset, 0);
    // The count stays as the file gives it, although the list ends up with three entries.
    EXPECT_EQ(file._num, 4);
    // No font size: no subtitle font, and none of the other subtitle keys is read.
    EXPECT_EQ(file.GetSubtitleFont(), nullptr);
    // The file does say width=500; the 0 shows that the key was not looked at without a font size.
    EXPECT_EQ(file._subtitleWidth, 0);
    // anim1 (empty picture) is dropped; anim3 has no picture key: it reads "0" and stays.
    const auto& entries = file.GetAnimations();
    ASSERT_EQ(entries.size(), 3u);
    // Dropping an entry closes the gap, so places in the list are not the numbers in the file:
    // anim0, anim2 and anim3 stand at 0, 1 and 2.
    EXPECT_EQ(entries[0]->img, u"a.png");
    EXPECT_EQ(entries[1]->img, u"c.png");
    EXPECT_EQ(entries[2]->img, u"0");
    // Only a picture is given for anim0, so the values checked here are the defaults of an entry.
    const AnimData& first = *entries[0];
    EXPECT_EQ(first.frames, 1);
    EXPECT_EQ(first.pri, 5);
    EXPECT_EQ(first.transparency, 1);
    EXPECT_EQ(first.alpha, 255);
    EXPECT_TRUE(first.visible);
    EXPECT_TRUE(first.smooth);
    EXPECT_FLOAT_EQ(first.scale, 1.0f);
    EXPECT_EQ(first.loops, 0);
    const AnimData& third = *entries[1];
    // This is anim2, the third entry of the file. Its visible=0.5 counts as on: a fraction is not
    // cut down to 0 first.
    EXPECT_TRUE(third.visible);
    // A negative loop count is kept as written, and the transparency below stays the number 2
    // instead of becoming a plain on or off.
    EXPECT_EQ(third.loops, -5);
    EXPECT_FLOAT_EQ(third.scale, 1.5f);
    EXPECT_EQ(third.transparency, 2);
}

TEST_F(ScreenFilesTest, AnimationFileWithASubtitleFont) {
    Write("anim.cfg", "[main]\nbackground=bg.png\nseconds=3\nframemillis=40\n"
                      "[subtitle]\nfontsize=20\nwidth=500\njustify=2\nfont=fonts/DejaVuSans.ttf\nfontstyle=1\n"
                      "pos=0,400\ncol=1,2,3\n");
    SpriteRunnerConfigFile file(u"anim.cfg");
    // The font size is what makes the difference to the test before: with it the font is opened
    // and the other subtitle keys are read.
    ASSERT_NE(file.GetSubtitleFont(), nullptr);
    EXPECT_TRUE(file.GetSubtitleFont()->IsOpen());
    EXPECT_EQ(file._subtitleWidth, 500);
    EXPECT_EQ(file._subtitlePos.y, 400);
    EXPECT_EQ(file._subtitleCol.GetR(), 1);
    EXPECT_EQ(file._seconds, 3);
    // Without an [animations] section the list is empty, with no entry made up from defaults.
    EXPECT_TRUE(file.GetAnimations().empty());
}

class MenuFileTest : public ScreenFilesTest {
protected:
    // The fixture's files are written first, so they are in place when the framework is built. It
    // is built but not initialised, which is enough for the menu's reader.
    void SetUp() override {
        ScreenFilesTest::SetUp();
        app = std::make_unique<Framework>();
    }
    std::unique_ptr<Framework> app;
};

TEST_F(MenuFileTest, TheFixtureMenuReadsItsButtonsAndTexts) {
    ConfigFileMenu menu(u"cfg/menu.cfg", nullptr, false);
    ASSERT_NE(menu._background, nullptr);
    EXPECT_EQ(menu._background->GetW(), 800);
    EXPECT_EQ(menu._fadeTime, 100);
    EXPECT_EQ(menu._volumeSound, u"snd/none.ogg");
    EXPECT_EQ(menu._dropShadowDefault.x, 7);
    ASSERT_NE(menu._welcome.font, nullptr);
    EXPECT_EQ(menu._welcome.width, 300);
    EXPECT_EQ(menu._welcome.col.GetR(), 80);
    EXPECT_EQ(menu._multilineSplit, 1);
    EXPECT_EQ(menu._multilineEnd, u".,!");
    EXPECT_EQ(menu._newsLineLength, 300);
    ASSERT_EQ(menu._numStartButtons, 2);
    ASSERT_NE(menu._startButtons[0].image, nullptr);
    EXPECT_EQ(menu._startButtons[0].image->GetW(), 100); // a strip of four frames
    EXPECT_EQ(menu._startButtons[1].pos.y, 250);
    EXPECT_EQ(menu._startButtons[1].pri, 1);
    EXPECT_EQ(menu._startButtons[1].alpha, 255);
    EXPECT_TRUE(menu._startButtons[1].perPixelAccuracy);
    ASSERT_NE(menu._quit.image, nullptr);
    EXPECT_EQ(menu._quit.pos.y, 480);
    EXPECT_EQ(menu._update.pri, 1);
    EXPECT_EQ(menu._updateAvailable, u"Update Available!");
    EXPECT_EQ(menu._newerVersion, u"A newer version of the game is available.");
    EXPECT_EQ(menu._newerVersionRequired, u"The latest version of the game is required.");
    EXPECT_EQ(menu._downloadNow, u"Would you like to download it now?");
    EXPECT_EQ(menu._updateNews, u"Special News!");
    EXPECT_EQ(menu._clickYes, u"Click Yes to check it out now!");
    EXPECT_TRUE(menu._animations.empty());
    EXPECT_EQ(menu._promoUrl, u"0");
    EXPECT_EQ(menu._numSeparator, u",");
    // The separator is also kept for the class as a whole, so code without a menu file at hand can
    // ask for it. The next test reads "." here after its own menu file is loaded.
    EXPECT_EQ(ConfigFileMenu::GetNumSeparator(), u",");
}

TEST_F(MenuFileTest, AtMostTenStartButtonsAndTheThemeNamesTheKeys) {
    SetKey("cfg/menu.cfg", "background", "numstartbuttons", "12");
    // The theme gives the name of the key to read, not the value: background=img2 makes the reader
    // take the picture from img2 in [background]. The width of 40 below, where the fixture's own
    // background has 800, proves that the other picture was used.
    SetKey("cfg/menu.cfg", "theme", "background", "img2");
    SetKey("cfg/menu.cfg", "background", "img2", "art/a.bmp");
    SetKey("cfg/menu.cfg", "theme", "music", "tune");
    SetKey("cfg/menu.cfg", "background", "tune", "music/menu.ogg");
    SetKey("cfg/menu.cfg", "unicode", "numseparator", ".");
    ConfigFileMenu menu(u"cfg/menu.cfg", nullptr, false);
    EXPECT_EQ(menu._numStartButtons, 10);
    EXPECT_EQ(menu._startButtons.size(), 10u);
    // A button without a section still takes its slot, so code walking the list must expect a null
    // picture.
    EXPECT_EQ(menu._startButtons[9].image, nullptr); // no section: no picture
    ASSERT_NE(menu._background, nullptr);
    EXPECT_EQ(menu._background->GetW(), 40);
    EXPECT_EQ(menu._music, u"music/menu.ogg");
    EXPECT_EQ(ConfigFileMenu::GetNumSeparator(), u".");
}

TEST_F(MenuFileTest, RatingTitlesWithoutARangeAreLeftOut) {
    Write("titles.cfg", "[ratingTitles]\ntitle0=Pup\ntitlerange0=0,999\ntitle1=Hound\n"
                        "title2=Sleuth\ntitlerange2=1000,1999\ntitle4=Never\ntitlerange4=2000,3000\n");
    ConfigFileMenu menu(u"titles.cfg", nullptr, false);
    // The titles arrive in the framework although the reader was not handed it. They are packed as
    // they are read: title0 becomes 0, title1 has no range and is passed over, and title2 becomes
    // 1. A missing range skips one title, but a missing title ends the reading, so title4 is never
    // reached despite its range.
    EXPECT_EQ(app->GetPlayerTitle(0), u"Pup");
    EXPECT_EQ(app->GetPlayerTitle(1), u"Sleuth");
    EXPECT_EQ(app->GetPlayerTitleRange(1), std::make_pair(1000, 1999));
    EXPECT_EQ(app->GetPlayerTitle(2), u""); // the list ended at the missing title3
    // 1500 lies within 1000 to 1999, the range of title2, which has index 1 in the packed list.
    EXPECT_EQ(app->GetTitleIndexWithRating(1500), 1);
}

TEST_F(MenuFileTest, AMenuAnimationReadsItsKeysFromOne) {
    Write("anim.cfg", "[animations]\nnum=1\nanim1config=cfg/x.cfg\nanim1img=art/strip.bmp\nanim1frames=10\n"
                      "anim1pos=5,6\nanim1pri=8\nanim1loops=-1\nanim1speed=90\nanim1begindelay=0\nanim1loopdelay=0\n"
                      "anim1transparency=1\nanim1alpha=200\n");
    ConfigFileMenu menu(u"anim.cfg", nullptr, false);
    // The menu's animations count from 1, so num=1 reads the anim1 keys; the splash's file counts
    // from 0.
    ASSERT_EQ(menu._animations.size(), 1u);
    const ConfigFileMenu::Animation& a = menu._animations[0];
    EXPECT_EQ(a.config, u"cfg/x.cfg");
    ASSERT_NE(a.image, nullptr);
    EXPECT_EQ(a.image->GetW(), 20);
    EXPECT_EQ(a.pos.x, 5);
    EXPECT_EQ(a.pri, 8);
    EXPECT_EQ(a.loops, -1);
    EXPECT_TRUE(a.transparency);
    EXPECT_EQ(a.alpha, 200);
}

TEST(VendorLinkTest, RelativePositions) {
    struct Row {
        const char16_t* text;
        bool ok;
        int x, y;
    };
    // A 200 x 30 button on an 800 x 600 screen.
    for (const Row& row : {
             // Offsets from an edge run inwards: bottomright,10,20 gives x = 800 - 200 - 10 = 590
             // and y = 600 - 30 - 20 = 550. On a centred axis the offset is simply added:
             // top,-10,4 gives x = (800 - 200) / 2 - 10 = 290. Case and spaces around the parts do
             // not matter. An unknown word, a part that is no number, or more or fewer than two
             // numbers makes the text invalid.
             Row{u"topleft,5,6", true, 5, 6},
             Row{u"bottomright,10,20", true, 590, 550},
             Row{u"center,0,0", true, 300, 285},
             Row{u"top,-10,4", true, 290, 4},
             Row{u" BOTTOM , 0 , 8 ", true, 300, 562},
             Row{u"left,3,-5", true, 3, 280},
             Row{u"right,0,0", true, 600, 285},
             Row{u"bottomleft,48,8", true, 48, 562},
             Row{u"middle,0,0", false, 0, 0},
             Row{u"left,1", false, 0, 0},
             Row{u"left,a,2", false, 0, 0},
             Row{u"left,1,2,3", false, 0, 0},
             Row{u"", false, 0, 0},
         }) {
        ConfigFileVendor::RelPos pos;
        ASSERT_EQ(ConfigFileVendor::RelPos::Parse(row.text, pos), row.ok) << std::string(row.text, row.text + 3);
        // A rejected text has no place to compare, so its row ends with the answer of Parse.
        if (!row.ok) continue;
        // The button's size comes first, then the screen's.
        const FrPoint at = pos.Place(200, 30, 800, 600);
        EXPECT_EQ(at.x, row.x);
        EXPECT_EQ(at.y, row.y);
    }
}

TEST_F(ScreenFilesTest, VendorLinksNeedAPlaceAndAPicture) {
    ConfigFileVendor vendor(u"cfg/vendor.cfg");
    EXPECT_EQ(vendor.GetVendorId(), u"orvex");
    EXPECT_FALSE(vendor.CanConnect());
    ASSERT_NE(vendor.GetHostLink(), nullptr);
    EXPECT_EQ(vendor.GetHostLink()->url, u"https://example.org/host");
    EXPECT_EQ(vendor.GetHostLink()->image->GetW(), 50);
    EXPECT_TRUE(vendor.GetHostLink()->perPixelAccuracy);
    ASSERT_NE(vendor.GetDistLink(), nullptr);

    // Each link fails for a different reason: the host link has an unknown word for its place, the
    // dist link has a good place but its picture does not exist. Either is enough to leave the
    // link out as null.
    Write("v.cfg", "[vendor]\nname=x\n[hostlink]\nurl=https://a/\nrelpos=sideways,1,1\nimg=art/link.bmp\n"
                   "[distlink]\nurl=https://b/\nrelpos=top,0,0\nimg=art/missing.bmp\n");
    ConfigFileVendor broken(u"v.cfg");
    EXPECT_EQ(broken.GetHostLink(), nullptr);
    EXPECT_EQ(broken.GetDistLink(), nullptr);
    Write("none.cfg", "[vendor]\nname=x\n");
    ConfigFileVendor none(u"none.cfg");
    EXPECT_EQ(none.GetHostLink(), nullptr);
    // A file that says nothing about connecting allows it, while the fixture's vendor file above
    // turns it off.
    EXPECT_TRUE(none.CanConnect());
}


// The splash's entries beyond the bound for lists: the bound's worth is read, with a log line
// (two million entries once took half a minute and an image load each).
TEST_F(ScreenFilesTest, AnAnimationCountBeyondTheBoundIsHeldToIt) {
    // The first count sits exactly on the bound and must pass without a log line; the second is
    // the largest 32-bit int and must be cut down with one.
    for (const int num : {FileLimits::kMaxCount, 2147483647}) {
        // The log starts anew in each round, so that a line found at the end belongs to the count
        // just read.
        Debug::ResetForTest();
        std::remove("debug.txt");
        Write("anim.cfg", "[animations]\nnum=" + std::to_string(num) + "\nanim0img=a.png\n");
        std::remove("anim.cfge");
        SpriteRunnerConfigFile file(u"anim.cfg");
        EXPECT_EQ(file._num, FileLimits::kMaxCount) << num;
        // Only anim0 has a picture key, yet the list is full: the other entries read "0" for it
        // and stay, as anim3 does in the test of the defaults.
        EXPECT_EQ(file.GetAnimations().size(), static_cast<size_t>(FileLimits::kMaxCount)) << num;
        // The log is flushed before the file is read, since lines still held back would look like
        // missing ones.
        Debug::DebugFlush();
        std::ifstream in("debug.txt");
        const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Comparing the two truths checks both directions at once: the line must be there for the
        // huge count and must be absent at the bound.
        EXPECT_EQ(log.find("asks for 2147483647 [animations] num") != std::string::npos, num == 2147483647);
    }
}

} // namespace
