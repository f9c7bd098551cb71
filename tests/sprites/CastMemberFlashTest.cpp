// The movie sprite against the recording kit: what it sends, in which order, what it does with
// the notifications, and how it copies.
#include "sprites/FlashTestSupport.h"

#include <SDL/SDL.h>

#include "core/ConfigFile.h"
#include "core/TextConvert.h"
#include "graphics/Image.h"
#include "platform/FlashBitmap.h"
#include "platform/FlashWindows.h"
#include "sprites/CastMemberFlash.h"

namespace {

using flash_test::FlashTest;

// A member that answers the movie's calls and records them.
class AnsweringMember : public CastMemberFlash {
public:
    using CastMemberFlash::CastMemberFlash;
    // The é in the answer lets a test see that text outside ASCII survives the way back to the
    // player.
    std::u16string OnFlashExternalInterfaceCall(const std::u16string& request) override {
        requests.push_back(request);
        return u"<string>answer \u00e9</string>";
    }
    void OnFlashFSCommand(const std::u16string& command, const std::u16string& args) override {
        // Command and arguments are joined with a bar, so one string compares both.
        commands.push_back(command + u"|" + args);
    }
    std::vector<std::u16string> requests, commands;
};

// Creates a member that the cast deletes, so tests keep the plain pointer only while the cast
// lives. The default size of 64x32 is the one written into the expected window texts and clipped
// rectangles below.
CastMemberFlash* Member(Cast* cast, int x = 0, int y = 0, int w = 64, int h = 32,
                        SDL_PixelFormat* format = Canvas::PerPixelFormat()) {
    return new CastMemberFlash(cast, x, y, w, h, 5, format);
}

// Valid only for canvases with four bytes per pixel; the 16-bit test reads through
// Canvas::GetPixel instead.
uint32_t PixelAt(CastMemberFlash* m, int x, int y) {
    SDL_Surface* s = m->GetImage()->GetCanvas()->GetSurface();
    return *reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4);
}

// Without a player the numeric queries answer -1, calls answer an empty text and loading leaves
// the member unloaded, while size and Animate go on working.
TEST_F(FlashTest, WithoutAKitTheMemberShowsAnEmptyCanvasAndIgnoresEveryMovieOperation) {
    UseKit("none");
    CastMemberFlash* m = Member(cast.get());
    EXPECT_EQ(m->GetClassMemberType(), 15);
    EXPECT_EQ(m->GetName(), u"CastMemberFlash");
    EXPECT_EQ(m->GetFlashWindow(), 0u);
    m->FlashLoadMovie(u"intro.swf");
    EXPECT_FALSE(m->IsMovieLoaded());
    EXPECT_FALSE(m->FlashIsPlaying());
    EXPECT_EQ(m->FlashCurrentFrame(), -1);
    EXPECT_EQ(m->FlashTotalFrames(), -1);
    EXPECT_EQ(m->FlashCallFunction(u"f", u"a", u""), u"");
    EXPECT_EQ(m->GetW(), 64);
    EXPECT_EQ(m->GetH(), 32);
    m->Animate(100);
    EXPECT_EQ(m->GetCurrentFrame(), -1);
}

// One row of the window test: the canvas, the settings and the player version go in, the first
// logged call and the alpha decision come out.
struct WindowCase {
    const char* name;
    bool perPixelCanvas;
    const char* settings; // [game] lines, "" for none
    // The rows put the major version into the top byte, so 10u << 24 stands for version 10.
    uint32_t version;
    const char* created;
    bool flashAlpha;
};

class WindowKinds : public FlashTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(WindowKinds, FollowTheCanvasAndTheFlashAlphaSetting) {
    const WindowCase& c = GetParam();
    UseKit("recording");
    // Version and settings have to be in place before the member exists, because its constructor
    // already creates the window.
    FlashKitRecording::SetVersion(c.version);
    if (*c.settings)
        services->UseSettings(c.settings);
    SDL_PixelFormat* format = Canvas::PerPixelFormat();
    // An alpha mask of 0 makes this a format without per-pixel alpha. The one-pixel surface is
    // needed only for its format, which belongs to it, so it is freed at the very end.
    SDL_Surface* plain = SDL_CreateRGBSurface(SDL_SWSURFACE, 1, 1, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    if (!c.perPixelCanvas)
        format = plain->format;
    CastMemberFlash* m = Member(cast.get(), 0, 0, 64, 32, format);
    EXPECT_EQ(m->HasPerPixelCanvas(), c.perPixelCanvas);
    EXPECT_EQ(m->UsesFlashAlpha(), c.flashAlpha);
    const auto calls = Calls(m->GetFlashWindow());
    // Stops the test before the three indexed reads below could run past the end of the log.
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[0], c.created);
    EXPECT_EQ(calls[1], "0x1539 0") << "black background";
    EXPECT_EQ(calls[2], "FPCSetEventListener");
    SDL_FreeSurface(plain);
}

// Flash alpha needs all three: a per-pixel canvas, a new enough player (10 passes, 8 does not) and
// a setting that is 1 or absent. Without it a per-pixel canvas gets the layered popup, while an
// opaque canvas gets a child window in spite of useflashalpha=0.
INSTANTIATE_TEST_SUITE_P(
    Members, WindowKinds,
    ::testing::Values(
        WindowCase{"PerPixelWithFlashAlphaIsAChild", true, "", 10u << 24, "CreateWindow ex=0x00000000 style=0x40000001 64x32",
                   true},
        WindowCase{"PerPixelWithoutFlashAlphaIsALayeredPopup", true, "useflashalpha=0", 10u << 24,
                   "CreateWindow ex=0x00080000 style=0x80000001 64x32", false},
        WindowCase{"AnOldPlayerGivesNoAlpha", true, "", 8u << 24, "CreateWindow ex=0x00080000 style=0x80000001 64x32",
                   false},
        WindowCase{"TheSettingMustBeOne", true, "useflashalpha=2", 10u << 24,
                   "CreateWindow ex=0x00080000 style=0x80000001 64x32", false},
        WindowCase{"AnOpaqueCanvasIsAChild", false, "useflashalpha=0", 10u << 24,
                   "CreateWindow ex=0x00000000 style=0x40000001 64x32", false}),
    [](const ::testing::TestParamInfo<WindowCase>& info) { return std::string(info.param.name); });

TEST_F(FlashTest, LoadingSendsVariablesScriptAccessModeLoadStopQualityPlayAndLoopInThisOrder) {
    UseKit("recording");
    // The temporary stream closes at the end of the statement, so the file is fully written before
    // ConfigFile reads it.
    std::ofstream("vars.cfg") << "[vars]\na=1\nb=x\nc=x y&z\n";
    ConfigFile config(u"vars.cfg");
    CastMemberFlash* m = Member(cast.get());
    // Drops the calls that created the window, so the whole log can be compared with the loading
    // sequence.
    FlashKitRecording::ClearLog();
    m->FlashLoadMovieEx(u"movies/intro.swf", &config, u"vars");
    const std::string path = FlashMoviePath(u"movies/intro.swf");
    // The section becomes name=value pairs, each closed by "&", the last one too. Values are
    // percent-escaped, so "x y&z" turns into "x%20y%26z" and its "&" cannot be taken for a
    // separator. The variables go out before the movie path, and the movie is stopped until the
    // quality is set.
    EXPECT_EQ(Calls(m->GetFlashWindow()),
              (std::vector<std::string>{"0x156A a=1&b=x&c=x%20y%26z&", "0x156D always", "0x1543 Transparent",
                                        "0x153D " + path, "FPC_Stop", "0x1533 1", "FPC_Play", "0x153B 0"}));
    EXPECT_TRUE(m->IsMovieLoaded());
    EXPECT_EQ(m->GetMoviePath(), TextConvert::FromUtf8(path));
}

TEST_F(FlashTest, TheSecondConstructorLoadsWithoutVariablesAndLowDetailAsksQualityZero) {
    UseKit("recording");
    // Set before the member is built, since this constructor loads at once and sends the quality
    // while doing so.
    services->highDetail = false;
    std::ofstream("game.cfg") << "";
    auto* m = new CastMemberFlash(cast.get(), u"intro.swf", 0, 0, 16, 16, 1, Canvas::PerPixelFormat());
    // Cuts off the window creation. Seven calls remain, the loading sequence of the test above
    // without its variables, which puts the quality at index 4.
    const auto calls = From(Calls(m->GetFlashWindow()), "0x156D");
    ASSERT_EQ(calls.size(), 7u);
    EXPECT_EQ(calls[4], "0x1533 0");
    // Low detail also lowers the copy rate to one in three frames.
    EXPECT_EQ(m->GetImageUpdateFrequency(), 3);
}

TEST_F(FlashTest, FailedScriptAccessAndModeAreLoggedAndLoadingGoesOn) {
    UseKit("recording");
    // Both messages are made to fail before the load; each must leave its own line in the log, and
    // the movie still counts as loaded.
    FlashKitRecording::SetResult(FlashMsg::PutAllowScriptAccess, kFlashFail);
    FlashKitRecording::SetResult(FlashMsg::PutWMode, kFlashFail);
    CastMemberFlash* m = Member(cast.get());
    m->FlashLoadMovie(u"a.swf");
    EXPECT_TRUE(m->IsMovieLoaded());
    const std::string log = flash_test::ReadLog();
    EXPECT_NE(log.find("FPCM_PUT_ALLOWSCRIPTACCESS - failed?"), std::string::npos);
    EXPECT_NE(log.find("FPCM_PUT_WMODE - failed?"), std::string::npos);
}

TEST_F(FlashTest, PlayerControlSendsItsMessagesAndReadsTheAnswers) {
    UseKit("recording");
    CastMemberFlash* m = Member(cast.get());
    // Its value is read back near the end of the test, after the load, to show that loading keeps
    // the colour.
    m->FlashBackGroundColor(Color(0x12, 0x34, 0x56, 255)); // needs only the window
    m->FlashPlay(); // nothing before a movie is loaded
    m->FlashLoadMovie(u"a.swf");
    const FlashHwnd w = m->GetFlashWindow();
    // Leaves only the control calls below for the exact comparison.
    FlashKitRecording::ClearLog();
    FlashKitRecording::SetTotalFrames(9);
    m->FlashGotoFrame(5);
    m->FlashGoForward();
    m->FlashGoBackward();
    m->FlashRewind();
    m->FlashStop();
    m->FlashLoop(true);
    m->FlashLoop(false);
    // Loop sends -1 for true and 0 for false, the same truth value that the answers further down
    // are read with.
    EXPECT_EQ(Calls(w), (std::vector<std::string>{"0x1509 5", "0x1506", "0x1505", "0x1507", "FPC_Stop",
                                                  "0x153B -1", "0x153B 0"}));
    EXPECT_EQ(m->FlashTotalFrames(), 9);
    FlashKitRecording::SetReply(FlashMsg::GetCurrentFrame, 7);
    EXPECT_EQ(m->FlashCurrentFrame(), 7);
    // The number 7 is still in the reply, but the failed result wins and the frame reads -1.
    FlashKitRecording::SetReply(FlashMsg::GetCurrentFrame, 7, kFlashFail);
    EXPECT_EQ(m->FlashCurrentFrame(), -1);
    FlashKitRecording::SetReply(FlashMsg::IsPlaying, -1);
    EXPECT_TRUE(m->FlashIsPlaying());
    FlashKitRecording::SetReply(FlashMsg::IsPlaying, 1);
    EXPECT_FALSE(m->FlashIsPlaying()) << "only -1 is true";
    FlashKitRecording::SetReply(FlashMsg::GetLoop, -1);
    EXPECT_TRUE(m->FlashLoop());
    EXPECT_EQ(m->FlashBackGroundColor(), Color(0x12, 0x34, 0x56, 255));
    FlashKitRecording::SetReply(FlashMsg::GetBackgroundColor, 0xABCDEF, kFlashFail);
    // A failed read gives opaque black, not the 0xABCDEF that came with it.
    EXPECT_EQ(m->FlashBackGroundColor(), Color(0, 0, 0, 255));
}

// Covers how empty arguments are treated, how markup characters are escaped and what a failed call
// returns.
TEST_F(FlashTest, CallsIntoTheMovieSendTheInvokeTextWithEscapedNamesAndArguments) {
    UseKit("recording");
    CastMemberFlash* m = Member(cast.get());
    m->FlashLoadMovie(u"a.swf");
    FlashKitRecording::ClearLog();
    FlashKitRecording::SetCallReply(u"<string>ok</string>");
    EXPECT_EQ(m->FlashCallFunction(u"AcceptedNextPage", u"", u""), u"<string>ok</string>");
    // An empty argument before a filled one has to keep its place, or "b" would arrive as the
    // first argument. Empty arguments at the end are left out, and with none left the arguments
    // element is missing altogether, as in the call above.
    m->FlashCallFunction(u"f", u"", u"b");
    m->FlashCallFunction(u"say<&>", u"\"quoted\" 'x'", u"a<b");
    // The count decides: with 2 the third text, "3", is not sent although it is filled.
    m->FlashCallFunctionEx(u"three", 2, u"1", u"2", u"3");
    const auto calls = Calls(m->GetFlashWindow());
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0], "FPCCallFunctionBSTR <invoke name=\"AcceptedNextPage\" returntype=\"xml\"></invoke>");
    EXPECT_EQ(calls[1], "FPCCallFunctionBSTR <invoke name=\"f\" returntype=\"xml\"><arguments><string></string>"
                        "<string>b</string></arguments></invoke>");
    EXPECT_EQ(calls[2], "FPCCallFunctionBSTR <invoke name=\"say&lt;&amp;&gt;\" returntype=\"xml\"><arguments>"
                        "<string>&quot;quoted&quot; &apos;x&apos;</string><string>a&lt;b</string></arguments></invoke>");
    EXPECT_EQ(calls[3], "FPCCallFunctionBSTR <invoke name=\"three\" returntype=\"xml\"><arguments><string>1</string>"
                        "<string>2</string></arguments></invoke>");
    // The reply text is set as well, to show that it is discarded when the call fails.
    FlashKitRecording::SetCallReply(u"<string>no</string>", kFlashFail);
    EXPECT_EQ(m->FlashCallFunction(u"f", u"", u""), u"") << "a failed call answers nothing";
}

// The player side speaks UTF-8 and the member UTF-16, so é goes in as the bytes C3 A9, reaches the
// member as one character and leaves as two bytes again.
TEST_F(FlashTest, TheMoviesCallsReachTheMemberAndItsAnswerGoesBack) {
    UseKit("recording");
    auto* m = new AnsweringMember(cast.get(), 0, 0, 16, 16, 1, Canvas::PerPixelFormat());
    const FlashHwnd w = m->GetFlashWindow();
    const std::string reply = FlashKitRecording::FireExternalCall(
        w, "<invoke name=\"GetDialogText\" returntype=\"xml\"><arguments><string>k\xC3\xA9</string></arguments></invoke>");
    // Guards the indexed read below in case no request arrived.
    ASSERT_EQ(m->requests.size(), 1u);
    EXPECT_EQ(m->requests[0],
              u"<invoke name=\"GetDialogText\" returntype=\"xml\"><arguments><string>k\u00e9</string></arguments></invoke>");
    EXPECT_EQ(reply, "<string>answer \xC3\xA9</string>");
    FlashKitRecording::FireFSCommand(w, "quit", "now");
    EXPECT_EQ(m->commands, (std::vector<std::u16string>{u"quit|now"}));

    // The base member answers nothing.
    CastMemberFlash* plain = Member(cast.get());
    EXPECT_EQ(FlashKitRecording::FireExternalCall(plain->GetFlashWindow(), "<invoke name=\"x\"></invoke>"), "");
}

// The rectangles handed over one after another, and the list that must be pending afterwards, in
// this order.
struct MergeCase {
    const char* name;
    std::vector<Rectangle> added;
    std::vector<Rectangle> pending;
};

class UpdateRects : public FlashTest, public ::testing::WithParamInterface<MergeCase> {};

// The member stands at (10, 10), yet no expected rectangle is shifted: update rectangles are in
// its own coordinates and clipped to 0..64 by 0..32.
TEST_P(UpdateRects, MergeByContainmentAndClipToTheMember) {
    UseKit("recording");
    CastMemberFlash* m = Member(cast.get(), 10, 10, 64, 32);
    for (const Rectangle& r : GetParam().added)
        m->AddUpdateRect(r);
    EXPECT_EQ(m->GetPendingUpdateRects(), GetParam().pending);
}

// A new rectangle is dropped if a pending one contains it, and takes the place of a pending one it
// contains. The scan stops at that first replacement, so (4,0,2,2) stays in the list although
// (0,0,8,8) covers it. Clipping cuts (60,30,20,20) to (60,30,4,2) and (-5,-5,10,10) to (0,0,5,5).
// A rectangle that starts at x = 64 or has no width leaves nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, UpdateRects,
    ::testing::Values(
        MergeCase{"TheSecondContainsTheFirst", {Rectangle(2, 2, 4, 4), Rectangle(0, 0, 10, 10)}, {Rectangle(0, 0, 10, 10)}},
        MergeCase{"TheFirstContainsTheSecond", {Rectangle(0, 0, 10, 10), Rectangle(2, 2, 4, 4)}, {Rectangle(0, 0, 10, 10)}},
        MergeCase{"OverlappingBothStay", {Rectangle(0, 0, 10, 10), Rectangle(5, 5, 10, 10)},
                  {Rectangle(0, 0, 10, 10), Rectangle(5, 5, 10, 10)}},
        MergeCase{"TheScanEndsAtTheFirstReplacement",
                  {Rectangle(0, 0, 2, 2), Rectangle(4, 0, 2, 2), Rectangle(0, 0, 8, 8)},
                  {Rectangle(0, 0, 8, 8), Rectangle(4, 0, 2, 2)}},
        MergeCase{"ClippedToTheMember", {Rectangle(60, 30, 20, 20), Rectangle(-5, -5, 10, 10)},
                  {Rectangle(60, 30, 4, 2), Rectangle(0, 0, 5, 5)}},
        MergeCase{"OutsideIsDropped", {Rectangle(64, 0, 10, 10), Rectangle(0, 0, 0, 5)}, {}}),
    [](const ::testing::TestParamInfo<MergeCase>& info) { return std::string(info.param.name); });

TEST_F(FlashTest, UpdateRectanglesAreIgnoredWhileImageUpdatingIsOffAndNotificationsAreClipped) {
    UseKit("recording");
    CastMemberFlash* m = Member(cast.get());
    m->ImageUpdating(false);
    EXPECT_FALSE(m->ImageUpdating());
    // Given while updating is off, this rectangle is lost for good; it does not come back when
    // updating is switched on again.
    m->AddUpdateRect(Rectangle(0, 0, 4, 4));
    EXPECT_TRUE(m->GetPendingUpdateRects().empty());
    m->ImageUpdating(true);
    // Notifications carry left, top, right and bottom, not a size. Clipped at 64 and 32, this one
    // keeps a width of 64 - 50 = 14 and a height of 32 - 20 = 12. The next one starts at 70, right
    // of the member, and is dropped.
    FlashKitRecording::FireUpdateRect(m->GetFlashWindow(), 50, 20, 100, 100);
    FlashKitRecording::FireUpdateRect(m->GetFlashWindow(), 70, 0, 80, 5);
    EXPECT_EQ(m->GetPendingUpdateRects(), (std::vector<Rectangle>{Rectangle(50, 20, 14, 12)}));
}

// The picture of the recording kit: (x, y, frame) in red, green and blue, opaque.
uint32_t Picture(FlashHwnd, int frame, int x, int y) {
    // Nothing is masked, so x, y and frame must stay below 256. Position (5, 7) in frame 0 gives
    // 0xFF050700, so a copy that is shifted or has swapped axes shows at once.
    return 0xFF000000u | uint32_t(x) << 16 | uint32_t(y) << 8 | uint32_t(frame);
}

TEST_F(FlashTest, EachCopyTakesThePendingRectanglesFromThePaintAndMarksThemDirtyOnScreen) {
    UseKit("recording");
    FlashKitRecording::SetPicture(&Picture);
    CastMemberFlash* m = Member(cast.get(), 100, 50, 64, 32);
    m->FlashLoadMovie(u"a.swf");
    FlashKitRecording::FireUpdateRect(m->GetFlashWindow(), 4, 6, 8, 10);
    // Loading and the notification may have marked something already; cleared here, the list holds
    // just what Animate adds.
    cast->GetDirtyRects().clear();
    FlashKitRecording::ClearLog();
    m->Animate(10);
    EXPECT_EQ(Calls(m->GetFlashWindow()), (std::vector<std::string>{"0x000F", "0x150A"}))
        << "with Flash alpha: render now (the paint notification), then the frame is asked";
    EXPECT_EQ(PixelAt(m, 5, 7), Picture(0, 0, 5, 7));
    // x = 3 lies one pixel left of the rectangle, which starts at 4, so the canvas is still empty
    // there.
    EXPECT_EQ(PixelAt(m, 3, 7), 0u) << "only the pending rectangle is copied";
    ASSERT_EQ(cast->GetDirtyRects().size(), 1u);
    // The notification 4, 6, 8, 10 is a 4x4 rectangle at (4, 6); the member's position (100, 50)
    // moves it to (104, 56).
    EXPECT_EQ(*cast->GetDirtyRects()[0], Rectangle(104, 56, 4, 4)) << "moved by the member's position";
    EXPECT_TRUE(m->GetPendingUpdateRects().empty());
    FlashKitRecording::ClearLog();
    m->Animate(20);
    EXPECT_EQ(Calls(m->GetFlashWindow()), (std::vector<std::string>{"0x150A"})) << "nothing pending, no render";
}

TEST_F(FlashTest, WithoutFlashAlphaAPerPixelMemberCopiesFromTheFrameBitmap) {
    UseKit("recording");
    // Comes before the member is created, because the setting decides which kind of window it
    // gets.
    services->UseSettings("useflashalpha=0");
    FlashKitRecording::SetPicture(&Picture);
    CastMemberFlash* m = Member(cast.get());
    m->FlashLoadMovie(u"a.swf");
    m->AddUpdateRect(Rectangle(0, 0, 64, 32));
    FlashKitRecording::ClearLog();
    m->Animate(10);
    // The copy asks with 0x1404 here, where the member with Flash alpha sends 0x000F.
    EXPECT_EQ(Calls(m->GetFlashWindow()), (std::vector<std::string>{"0x1404", "0x150A"}));
    // The last pixel of the member, so the copy reached the far corner and kept rows and columns
    // in order.
    EXPECT_EQ(PixelAt(m, 63, 31), Picture(0, 0, 63, 31));
    EXPECT_EQ(FlashBitmap::Count(), 0) << "the bitmap is deleted";
}

TEST_F(FlashTest, TheCopyCountdownCopiesEveryFrameWithHighDetailAndEveryThirdOtherwise) {
    UseKit("recording");
    for (bool high : {true, false}) {
        services->highDetail = high;
        // A fresh member for each setting starts with its countdown at 0, which is why frame 1
        // copies in both runs.
        CastMemberFlash* m = Member(cast.get());
        m->FlashLoadMovie(u"a.swf");
        std::vector<int> copies;
        for (int frame = 1; frame <= 7; ++frame) {
            // Without a pending rectangle even a due frame would not render and could not be told
            // from a skipped one.
            m->AddUpdateRect(Rectangle(0, 0, 4, 4));
            FlashKitRecording::ClearLog();
            m->Animate(static_cast<unsigned>(frame * 16));
            // A copy puts the render message ahead of the frame query, so the first entry of the
            // freshly cleared log tells whether this frame copied.
            if (Calls(m->GetFlashWindow()).front() == "0x000F")
                copies.push_back(frame);
        }
        // With low detail each copy restarts the countdown at 3, so the copies fall on frames 1, 4
        // and 7.
        EXPECT_EQ(copies, high ? std::vector<int>({1, 2, 3, 4, 5, 6, 7}) : std::vector<int>({1, 4, 7})) << high;
    }
}

TEST_F(FlashTest, TheUpdateFrequencyCanBeChangedAndACopyForced) {
    UseKit("recording");
    CastMemberFlash* m = Member(cast.get());
    m->SetImageUpdateFrequency(5, false);
    EXPECT_EQ(m->GetImageUpdateFrequency(), 5);
    // The countdown is still at 0, so the longer interval does not delay the first copy.
    EXPECT_EQ(m->GetFramesUntilCopy(), 0);
    m->Animate(1); // copies, restarts at 5
    EXPECT_EQ(m->GetFramesUntilCopy(), 5);
    // The countdown stands at 5 and is cut to 2, so no wait outlasts the new interval.
    m->SetImageUpdateFrequency(2, false);
    EXPECT_EQ(m->GetFramesUntilCopy(), 2) << "limited to the new frequency";
    // The second argument set to true drops the countdown to 0, so the next Animate copies.
    m->SetImageUpdateFrequency(2, true);
    EXPECT_EQ(m->GetFramesUntilCopy(), 0);

    FlashKitRecording::SetPicture(&Picture);
    m->FlashLoadMovie(u"a.swf");
    // Also stops update rectangles from being collected, so the copy below cannot depend on a
    // pending one.
    m->ImageUpdating(false);
    m->FlashUpdate();
    EXPECT_EQ(PixelAt(m, 40, 20), Picture(0, 0, 40, 20)) << "with updating off the whole member is copied";
}

TEST_F(FlashTest, AnyCanvasDepthIsFilledPixelByPixel) {
    UseKit("recording");
    FlashKitRecording::SetPicture(&Picture);
    // A surface of 5, 6 and 5 bits that lends its format to the member; it is freed after the last
    // check.
    SDL_Surface* s16 = SDL_CreateRGBSurface(SDL_SWSURFACE, 1, 1, 16, 0xF800, 0x07E0, 0x001F, 0);
    CastMemberFlash* m = Member(cast.get(), 0, 0, 64, 32, s16->format);
    m->FlashLoadMovie(u"a.swf");
    m->AddUpdateRect(Rectangle(0, 0, 64, 32));
    m->Animate(1);
    SDL_Surface* canvas = m->GetImage()->GetCanvas()->GetSurface();
    ASSERT_EQ(canvas->format->BitsPerPixel, 16);
    const Color c = Canvas::GetPixel(canvas, 40, 20);
    // The canvas keeps 5 bits of red and blue and 6 of green, so the low bits are shifted away
    // before comparing: red 40 >> 3 is 5 and green 20 >> 2 is 5.
    EXPECT_EQ(c.GetR() >> 3, 40 >> 3);
    EXPECT_EQ(c.GetG() >> 2, 20 >> 2);
    EXPECT_EQ(c.GetB() >> 3, 0);
    SDL_FreeSurface(s16);
}

TEST_F(FlashTest, APaintOfTheWrongSizeIsNotCopied) {
    UseKit("recording");
    CastMemberFlash* m = Member(cast.get());
    m->FlashLoadMovie(u"a.swf");
    m->AddUpdateRect(Rectangle(0, 0, 64, 32));
    // White pixels of 8x8 for a member of 64x32; had they been copied, the canvas would no longer
    // read 0.
    std::vector<uint32_t> small(8 * 8, 0xFFFFFFFFu);
    // Delivers the paint straight to the window, with the matching update rectangle pending, so
    // the size is the reason to refuse it.
    FlashKitRecording::FirePaint(m->GetFlashWindow(), reinterpret_cast<const uint8_t*>(small.data()), 8, 8);
    EXPECT_EQ(PixelAt(m, 0, 31), 0u);
}

TEST_F(FlashTest, MouseAndKeysGoToThePlayerInTheMembersOwnCoordinates) {
    UseKit("recording");
    // Away from the origin, so that screen and member coordinates differ: (110, 70) on screen is
    // (10, 20) in the member.
    CastMemberFlash* m = Member(cast.get(), 100, 50, 64, 32);
    m->UsePerPixelAccuracy(false);
    const FlashHwnd w = m->GetFlashWindow();
    FlashKitRecording::ClearLog();
    m->MouseDown(110, 70, 1);
    m->MouseDrag(112, 71);
    m->MouseUp(113, 72, 1);
    EXPECT_TRUE(m->MouseMove(101, 51, true));
    // The position is packed with y in the upper 16 bits and x in the lower, so (10, 20) becomes
    // 20 * 65536 + 10 = 1310730.
    const intptr_t at = 10 | 20 << 16;
    // Dragging and moving send the same message 0x0200; the value after it is 1 while the button
    // is held and 0 otherwise.
    EXPECT_EQ(Calls(w), (std::vector<std::string>{"0x0201 1 " + std::to_string(at), "0x0200 1 " + std::to_string(12 | 21 << 16),
                                                  "0x0202 0 " + std::to_string(13 | 22 << 16),
                                                  "0x0200 0 " + std::to_string(1 | 1 << 16)}));
    FlashKitRecording::ClearLog();
    // Key handlers answer false even though the key was passed on to the player.
    EXPECT_FALSE(m->KeyDown(SDLK_q, KMOD_NONE, 'q', true));
    EXPECT_FALSE(m->KeyUp(SDLK_q, KMOD_NONE, 'q', true));
    EXPECT_FALSE(m->KeyDown(SDLK_LSHIFT, KMOD_NONE, 0, false));
    // SDLK_q is sent as virtual key 81, with the same number in the upper half of the second value
    // and 1 in the lower. Release also sets the top bit, which needs unsigned arithmetic to print
    // as a positive number. The shift key adds no entry.
    EXPECT_EQ(Calls(w), (std::vector<std::string>{"0x0100 81 " + std::to_string(81 * 65536 + 1),
                                                  "0x0101 81 " + std::to_string((81u * 65536 + 1) | 0x80000000u)}));
}

// Checks mostly the ends of each run of keys, such as 0 and 9, a and z, or F1 and F15 (112 + 14 =
// 126). A key without a code gives 0, as Delete and the keypad Enter do.
TEST(FlashKeys, TheTableOfVirtualKeys) {
    const std::pair<SDLKey, int> table[] = {
        {SDLK_BACKSPACE, 8}, {SDLK_TAB, 9},   {SDLK_RETURN, 13}, {SDLK_PAUSE, 19}, {SDLK_ESCAPE, 27},
        {SDLK_SPACE, 32},    {SDLK_0, 48},    {SDLK_9, 57},      {SDLK_a, 65},     {SDLK_z, 90},
        {SDLK_KP0, 96},      {SDLK_KP9, 105}, {SDLK_UP, 38},     {SDLK_DOWN, 40},  {SDLK_RIGHT, 39},
        {SDLK_LEFT, 37},     {SDLK_INSERT, 45}, {SDLK_HOME, 36}, {SDLK_END, 35},   {SDLK_F1, 112},
        {SDLK_F15, 126},     {SDLK_DELETE, 0}, {SDLK_KP_ENTER, 0}, {SDLK_F15, 126}};
    for (const auto& [key, code] : table)
        EXPECT_EQ(CastMemberFlash::VirtualKey(key), code) << key;
}

TEST_F(FlashTest, DeletingTheMemberDestroysItsWindow) {
    UseKit("recording");
    CastMemberFlash* m = Member(cast.get());
    // Kept apart, because m dangles once the cast is gone.
    const FlashHwnd w = m->GetFlashWindow();
    ASSERT_TRUE(FlashWindows::IsWindow(w));
    // The cast deletes its members, and the member in turn destroys its window.
    cast.reset();
    EXPECT_FALSE(FlashWindows::IsWindow(w));
}

} // namespace
