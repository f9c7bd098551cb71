// The SWF player's actions: the interpreter, ExternalInterface both ways, FSCommands, Flash
// variables, edit texts bound to variables, and the caps that keep a movie from hanging.
#include "platform/SwfPlayerTestSupport.h"

#include <algorithm>

namespace {

using swf_test::OneFrame;
using swf_test::SwfPlayerTest;
using swfw::Actions;

// The value on the stack passed to ExternalInterface.call("result", value).
Actions& Report(Actions& a) {
    // Arguments are pushed last to first, so the value already on the stack becomes the second
    // argument and "result" the first, followed by their count of 2. The next lines look up
    // flash.external.ExternalInterface member by member (0x1C reads a variable, 0x4E a member),
    // call its method (0x52) and drop what the call returns (0x17). The value is used up, leaving
    // the stack as it was before it was pushed.
    a.PushString("result").PushInt(2);
    a.PushString("flash").Op(0x1C).PushString("external").Op(0x4E).PushString("ExternalInterface").Op(0x4E);
    a.PushString("call").Op(0x52).Op(0x17);
    return a;
}
// For temporaries such as the result of Body, which the overload above cannot take. Inside, the
// parameter has a name and so is an lvalue; the call therefore goes to that overload and does not
// recurse.
Actions Report(Actions&& a) {
    Report(a);
    return std::move(a);
}

struct Program {
    const char* name;
    std::function<void(Actions&)> build; // leaves one value on the stack
    const char* expected;                // the XML of that value
};

// Runs each program as the only frame of a movie; the value it leaves goes out through Report and
// comes back as XML.
class Interpreter : public SwfPlayerTest, public ::testing::WithParamInterface<Program> {};

TEST_P(Interpreter, ComputesTheExpectedValue) {
    Open(40, 30);
    Actions a;
    GetParam().build(a);
    Report(a);
    ASSERT_EQ(Load(OneFrame(a)), kFlashOk);
    // The frame's actions must have run by the time this query is answered, so the result is read
    // only after it.
    Query(FlashMsg::GetCurrentFrame);
    EXPECT_EQ(Result(), GetParam().expected);
}

// Builds the code of a function or callback separately, so that it can be embedded whole in the
// actions that define it.
Actions Body(std::function<void(Actions&)> f) {
    Actions a;
    f(a);
    return a;
}

// In binary operations the value pushed last is the right-hand one, so Arithmetic computes (7 - 2)
// * 4 / 8 = 2.5. As texts, "2" is not less than "10", because the first characters decide. The sum
// of 0.1 and 0.2 is slightly more than 0.3 as a double, so numbers must be rounded when printed.
// An unknown action can be skipped because codes from 0x80 on carry a two-byte length, while lower
// codes are a single byte.
const Program kPrograms[] = {
    {"Add2Numbers", [](Actions& a) { a.PushInt(2).PushNumber(3.5).Op(0x47); }, "<number>5.5</number>"},
    {"Add2Strings", [](Actions& a) { a.PushString("a").PushInt(1).Op(0x47); }, "<string>a1</string>"},
    {"Arithmetic", [](Actions& a) { a.PushInt(7).PushInt(2).Op(0x0B).PushInt(4).Op(0x0C).PushInt(8).Op(0x0D); },
     "<number>2.5</number>"},
    {"TenthsPrintAsPeopleExpect", [](Actions& a) { a.PushNumber(0.1).PushNumber(0.2).Op(0x47); },
     "<number>0.3</number>"},
    {"DivisionByZero", [](Actions& a) { a.PushInt(1).PushInt(0).Op(0x0D); }, "<number>Infinity</number>"},
    {"Less2", [](Actions& a) { a.PushInt(2).PushInt(10).Op(0x48); }, "<true/>"},
    {"Less2OfTextsComparesThem", [](Actions& a) { a.PushString("2").PushString("10").Op(0x48); }, "<false/>"},
    {"Less2WithNaNIsUndefined", [](Actions& a) { a.PushUndefined().PushInt(1).Op(0x48); }, "<undefined/>"},
    {"Equals2ConvertsTypes", [](Actions& a) { a.PushString("3").PushInt(3).Op(0x49); }, "<true/>"},
    {"NullEqualsUndefined", [](Actions& a) { a.PushNull().PushUndefined().Op(0x49); }, "<true/>"},
    {"StrictEqualsDoesNot", [](Actions& a) { a.PushString("3").PushInt(3).Op(0x66); }, "<false/>"},
    {"NotOfEmptyText", [](Actions& a) { a.PushString("").Op(0x12); }, "<true/>"},
    {"IncrementDecrement", [](Actions& a) { a.PushInt(5).Op(0x50).Op(0x50).Op(0x51); }, "<number>6</number>"},
    {"PushEveryType",
     [](Actions& a) {
         // float 1.5, null, bool, double, int, register 0 (undefined), constant
         a.ConstantPool({"zero", "one"}).PushConstant(1).Op(0x17);
         // Written by hand: code 0x96 for push, length 5, type 1 for float, then 0x3FC00000 with
         // its lowest byte first.
         a.Raw({0x96, 5, 0, 1, 0, 0, 0xC0, 0x3F}); // float 1.5
         a.PushNull().Op(0x17).PushBool(true).Op(0x17).PushRegister(0).Op(0x17);
         // Everything but the float has been popped by now, so this computes 1.5 + 2 - 1 = 2.5,
         // and adding the text "zero" turns the sum into text.
         a.PushNumber(2).Op(0x47).PushInt(-1).Op(0x47).PushConstant(0).Op(0x47);
     },
     "<string>2.5zero</string>"},
    {"LoopWithIfAndJump",
     [](Actions& a) {
         // s = 0; i = 1; while (!(10 < i)) { s = s + i; i++ } ; push s
         a.PushString("s").PushInt(0).Op(0x1D).PushString("i").PushInt(1).Op(0x1D);
         // Leaves the loop once 10 < i, that is at i = 11, after adding 1 to 10 for a total of 55.
         a.Label("top").PushInt(10).PushString("i").Op(0x1C).Op(0x48).If("done");
         // Setting a variable (0x1D) needs the name below the value, so "s" is pushed first and
         // stays there while s + i is computed above it.
         a.PushString("s").PushString("s").Op(0x1C).PushString("i").Op(0x1C).Op(0x47).Op(0x1D);
         a.PushString("i").PushString("i").Op(0x1C).Op(0x50).Op(0x1D).Jump("top");
         a.Label("done").PushString("s").Op(0x1C);
     },
     "<number>55</number>"},
    {"DefineFunctionCallFunctionReturn",
     [](Actions& a) {
         a.DefineFunction("add", {"x", "y"},
                          Body([](Actions& b) { b.PushString("x").Op(0x1C).PushString("y").Op(0x1C).Op(0x47).Op(0x3E); }));
         // The arguments are 5 and 4; the 2 is their count. The one nearest the count is the first
         // parameter, so x is 4 and y is 5.
         a.PushInt(5).PushInt(4).PushInt(2).PushString("add").Op(0x3D);
     },
     "<number>9</number>"},
    {"DefineFunction2KeepsParametersInRegisters",
     [](Actions& a) {
         // The body reads x and y from registers 1 and 2 and not by name; 6 * 7 gives 42.
         a.DefineFunction2("mul", {"x", "y"}, 3,
                           Body([](Actions& b) { b.PushRegister(1).PushRegister(2).Op(0x0C).Op(0x3E); }));
         a.PushInt(6).PushInt(7).PushInt(2).PushString("mul").Op(0x3D);
     },
     "<number>42</number>"},
    {"LocalsStayInTheirFunction",
     [](Actions& a) {
         // 0x3C defines v as a local of the running function, so the timeline, which asks for it
         // after the call, finds nothing.
         a.DefineFunction("f", {}, Body([](Actions& b) { b.PushString("v").PushInt(1).Op(0x3C); }));
         a.PushInt(0).PushString("f").Op(0x3D).Op(0x17).PushString("v").Op(0x1C);
     },
     "<undefined/>"},
    {"FunctionsSeeTheTimelinesVariables",
     [](Actions& a) {
         a.PushString("g").PushInt(40).Op(0x1D);
         // The name g is not found in the function, so the lookup goes on to the timeline: 40 + 2
         // = 42.
         a.DefineFunction("f", {}, Body([](Actions& b) { b.PushString("g").Op(0x1C).PushInt(2).Op(0x47).Op(0x3E); }));
         a.PushInt(0).PushString("f").Op(0x3D);
     },
     "<number>42</number>"},
    {"InitObjectGetMemberSetMember",
     [](Actions& a) {
         // Makes an object from one name and value pair, k = 1, and stores it as o. The next line
         // adds m = 2 to that same object through a fresh lookup, so the final sum is 3.
         a.PushString("o").PushString("k").PushInt(1).PushInt(1).Op(0x43).Op(0x1D);
         a.PushString("o").Op(0x1C).PushString("m").PushInt(2).Op(0x4F);
         a.PushString("o").Op(0x1C).PushString("k").Op(0x4E);
         a.PushString("o").Op(0x1C).PushString("m").Op(0x4E).Op(0x47);
     },
     "<number>3</number>"},
    {"InitArrayKeepsTheOrderAndLength",
     [](Actions& a) {
         // The element pushed last becomes index 0, so pushing c, b, a gives the order a, b, c.
         // Storing into the register leaves the array on the stack, hence the pop. The text "a"
         // plus the length 3 gives "a3".
         a.PushString("c").PushString("b").PushString("a").PushInt(3).Op(0x42).StoreRegister(1).Op(0x17);
         a.PushRegister(1).PushString("0").Op(0x4E).PushRegister(1).PushString("length").Op(0x4E).Op(0x47);
     },
     "<string>a3</string>"},
    {"AnArrayGoesOutAsXml", [](Actions& a) { a.PushString("y").PushInt(7).PushInt(2).Op(0x42); },
     "<array><property id=\"0\"><number>7</number></property><property id=\"1\"><string>y</string></property></array>"},
    {"RootPathsReachTheTimeline",
     [](Actions& a) {
         // Sets the variable by a dotted path and reads it back by the older slash and colon form;
         // both must lead to the same timeline variable.
         a.PushString("_root.deep").PushString("yes").Op(0x1D);
         a.PushString("/:deep").Op(0x1C);
     },
     "<string>yes</string>"},
    {"TextsAreEscapedInTheXml", [](Actions& a) { a.PushString("<a&\"b'>"); },
     "<string>&lt;a&amp;&quot;b&apos;&gt;</string>"},
    {"TheClipKnowsItsFrames", [](Actions& a) { a.PushString("_root").Op(0x1C).PushString("_totalframes").Op(0x4E); },
     "<number>1</number>"},
    {"AnUnknownActionIsSkipped", [](Actions& a) { a.Raw({0x8A, 3, 0, 1, 2, 3}).Raw({0x30}).PushInt(1); },
     "<number>1</number>"},
};

INSTANTIATE_TEST_SUITE_P(Programs, Interpreter, ::testing::ValuesIn(kPrograms),
                         [](const ::testing::TestParamInfo<Program>& info) { return std::string(info.param.name); });

TEST_F(SwfPlayerTest, AMovieAsksTheHostAndUsesItsAnswer) {
    Open(40, 30);
    // Stands in for the host: it sees the request as XML and its reply must be XML too.
    answer_ = [](const std::string& request) {
        return request.find("GetDialogText") != std::string::npos ? "<string>Hi &amp; bye</string>"
                                                                    : "<number>4</number>";
    };
    Actions a;
    // The answer is left on the stack, where a space and then the second answer are added to it.
    a.ExternalCall("GetDialogText", {"intro<1>"}).PushString(" ").Op(0x47);
    a.ExternalCall("Count", {}).Op(0x47);
    Report(a);
    ASSERT_EQ(Load(OneFrame(a)), kFlashOk);
    Query(FlashMsg::GetCurrentFrame);
    // Two questions and the final Report, which is a call to the host as well.
    ASSERT_EQ(calls_.size(), 3u);
    EXPECT_EQ(calls_[0],
              "<invoke name=\"GetDialogText\" returntype=\"xml\"><arguments><string>intro&lt;1&gt;</string>"
              "</arguments></invoke>");
    // Without arguments the whole arguments element is left out, not written empty.
    EXPECT_EQ(calls_[1], "<invoke name=\"Count\" returntype=\"xml\"></invoke>");
    // The entity in the answer was decoded to a plain & for the movie and escaped again on the way
    // out; had it stayed encoded, the result would hold &amp;amp;.
    EXPECT_EQ(Result(), "<string>Hi &amp; bye 4</string>");
}

TEST_F(SwfPlayerTest, TheHostCallsFunctionsTheMovieRegistered) {
    Open(40, 30);
    Actions a;
    // The function gets no name and stays on the stack, where it becomes the last argument of
    // addCallback("twice", null, function) below.
    a.DefineFunction("", {"x"}, Body([](Actions& b) { b.PushString("x").Op(0x1C).PushInt(2).Op(0x0C).Op(0x3E); }));
    a.PushNull().PushString("twice").PushInt(3);
    a.PushString("ExternalInterface").Op(0x1C).PushString("addCallback").Op(0x52).Op(0x17);
    // This callback changes n but returns nothing, which is why its reply below is <undefined/>.
    a.AddCallback("bump", Body([](Actions& b) { b.PushString("n").PushString("n").Op(0x1C).Op(0x50).Op(0x1D); }));
    ASSERT_EQ(Load(OneFrame(a)), kFlashOk);
    std::u16string reply;
    EXPECT_EQ(CallMovie(u"<invoke name=\"twice\" returntype=\"xml\"><arguments><number>21</number></arguments></invoke>",
                        &reply),
              kFlashOk);
    EXPECT_EQ(reply, u"<number>42</number>");
    EXPECT_EQ(CallMovie(u"<invoke name=\"bump\" returntype=\"xml\"></invoke>", &reply), kFlashOk);
    EXPECT_EQ(reply, u"<undefined/>");
    EXPECT_TRUE(FlashFailed(CallMovie(u"<invoke name=\"nobody\" returntype=\"xml\"></invoke>", &reply)));
    EXPECT_EQ(reply, u"(null)");
    EXPECT_TRUE(FlashFailed(CallMovie(u"<invoke name=\"twice\"", &reply))) << "malformed request";

    // FPCCallFunctionW answers into a buffer and tells the length.
    char16_t buffer[64];
    uint32_t length = 64;
    EXPECT_EQ(FlashKit::Get().FPCCallFunctionW(window_, u"<invoke name=\"twice\"><arguments><number>2</number>"
                                                        u"</arguments></invoke>",
                                               buffer, &length),
              kFlashOk);
    EXPECT_EQ(std::u16string(buffer), u"<number>4</number>");
    // 8 characters for the opening tag, 1 for the digit and 9 for the closing tag; the closing
    // zero is not counted.
    EXPECT_EQ(length, 18u);
}

TEST_F(SwfPlayerTest, FSCommandsReachTheListenerAndOtherAddressesGoNowhere) {
    Open(40, 30);
    Actions a;
    // The prefix is recognized in any case, as this spelling and the one below show. The ordinary
    // address must not appear among the commands.
    a.GetUrl("FSCommand:quit", "now").GetUrl("http://example.com/", "_blank");
    // This form takes the address and the target from the stack, so a movie can compute them.
    a.PushString("fscommand:show").PushString("menu").Op(0x9A).Raw({0});
    ASSERT_EQ(Load(OneFrame(a)), kFlashOk);
    Query(FlashMsg::GetCurrentFrame);
    ASSERT_EQ(commands_.size(), 2u);
    EXPECT_EQ(commands_[0], std::make_pair(std::string("quit"), std::string("now")));
    EXPECT_EQ(commands_[1], std::make_pair(std::string("show"), std::string("menu")));
}

TEST_F(SwfPlayerTest, FlashVariablesAreDecodedAndSetOnTheRootBeforeAndAfterLoading) {
    Open(40, 30);
    // Set before any movie is loaded, so the player has to keep them for the next one. Both %20
    // and + stand for a space, %C3%A9 is one character in UTF-8, and the last & adds no variable.
    SetVars("a=1&b=x%20y+z&c=%C3%A9&");
    Actions a;
    a.PushString("a").Op(0x1C).PushString("b").Op(0x1C).Op(0x47).PushString("c").Op(0x1C).Op(0x47);
    Report(a);
    a.AddCallback("late", Report(Body([](Actions& b) { b.PushString("frame").Op(0x1C); })));
    ASSERT_EQ(Load(OneFrame(a)), kFlashOk);
    Query(FlashMsg::GetCurrentFrame);
    // Variables arrive as texts, so a is "1" and adding joins the three values without any
    // arithmetic.
    EXPECT_EQ(Result(), "<string>1x y z\xC3\xA9</string>");
    // One name is the start of the other, so they must be told apart as a whole: frame stays 3 and
    // is not overwritten by 4.
    SetVars("frame=3&frames=4");
    EXPECT_EQ(CallMovie(u"<invoke name=\"late\"></invoke>"), kFlashOk);
    EXPECT_EQ(Result(), "<string>3</string>");
}

TEST_F(SwfPlayerTest, FramesAndLabelsAreReachedFromActions) {
    Open(16, 16);
    swfw::Writer w(16, 16, 10);
    // Frame 0 jumps to "end" and stops there; frame 1 would report, frame 2 ("end") reports.
    w.DoAction(Actions().GotoLabel("end").Stop());
    w.ShowFrame();
    w.DoAction(Report(Actions().PushString("skipped")));
    w.ShowFrame();
    w.FrameLabel("end");
    w.DoAction(Report(Actions().PushString("_root").Op(0x1C).PushString("_currentframe").Op(0x4E)));
    w.ShowFrame();
    ASSERT_EQ(Load(w), kFlashOk);
    // The host counts frames from 0, so the third frame is 2 here and 3 inside the movie.
    EXPECT_EQ(Query(FlashMsg::GetCurrentFrame), 2);
    EXPECT_EQ(Result(), "<number>3</number>") << "frames count from 1 inside the movie";
    EXPECT_EQ(calls_.size(), 1u) << "frames passed over run no actions";
    EXPECT_EQ(Query(FlashMsg::IsPlaying), 0);
    // GotoFrame2 with a number (from 1) and play.
    calls_.clear();
    swfw::Writer v(16, 16, 10);
    // The 3 is counted from 1 and means the last frame, which the host calls 2.
    v.DoAction(Actions().Stop().PushInt(3).GotoFrame2(false));
    v.ShowFrame();
    v.ShowFrame();
    v.DoAction(Report(Actions().PushString("third")));
    v.ShowFrame();
    // Loaded into the same player, so the new movie must start afresh, without the stopped state
    // or position of the first.
    ASSERT_EQ(Load(v.Finish(true), "v.swf"), kFlashOk);
    EXPECT_EQ(Query(FlashMsg::GetCurrentFrame), 2);
    EXPECT_EQ(Result(), "<string>third</string>");
}

// An edit text bound to "msg" at (10, 10, 100, 30).
swfw::Writer TextMovie(const Actions& frame) {
    swfw::Writer w(160, 60, 10);
    w.SetBackground(255, 255, 255);
    const uint16_t font = w.DefineDeviceFont("_sans");
    swfw::Writer::TextField f;
    f.x = 10;
    f.y = 10;
    f.width = 100;
    f.height = 30;
    f.fontPx = 20;
    // Ties the field to the variable; setting msg in an action is enough to change what is drawn.
    f.variable = "msg";
    f.initialText = "Initial";
    w.Place(1, w.DefineEditText(font, f));
    w.DoAction(frame);
    w.ShowFrame();
    return w;
}

// Counts the pixels that are not opaque white, so half-covered edges of letters count as ink too.
// The upper bounds x1 and y1 are not included. It relies on the white background the movie sets.
int InkIn(const std::vector<uint32_t>& p, int width, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            n += p[static_cast<size_t>(y) * width + x] != 0xFFFFFFFFu;
    return n;
}

TEST_F(SwfPlayerTest, AnEditTextShowsItsVariableAndRedrawsWhenItChanges) {
    Open(160, 60);
    Actions a;
    a.AddCallback("say", Body([](Actions& b) { b.PushString("msg").PushString("Goodbye, world").Op(0x1D); }));
    ASSERT_EQ(Load(TextMovie(a)), kFlashOk);
    Query(FlashMsg::GetCurrentFrame);
    const auto first = Picture();
    EXPECT_GT(InkIn(first, 160, 10, 10, 110, 40), 50) << "the initial text is drawn";
    // The field spans 10 to 110 across and 10 to 40 down; the three areas lie above it, to its
    // right and below it.
    EXPECT_EQ(InkIn(first, 160, 0, 0, 160, 10) + InkIn(first, 160, 110, 0, 160, 60) + InkIn(first, 160, 0, 40, 160, 60), 0)
        << "nothing outside the field";
    orvex_test::SaveScreenshot("swf-edit-text-initial", 160, 60, first);
    // Drops the areas reported while the movie was first drawn, so that what is found below comes
    // from the change alone.
    rects_.clear();
    EXPECT_EQ(CallMovie(u"<invoke name=\"say\"></invoke>"), kFlashOk);
    EXPECT_FALSE(rects_.empty()) << "the change is reported at once";
    const auto second = Picture();
    EXPECT_NE(first, second);
    orvex_test::SaveScreenshot("swf-edit-text-changed", 160, 60, second);
    EXPECT_EQ(InkIn(second, 160, 110, 0, 160, 60), 0) << "a long text is clipped to its field";
}

struct Runaway {
    const char* name;
    std::function<void(Actions&)> build;
    const char* logLine;
};

class Caps : public SwfPlayerTest, public ::testing::WithParamInterface<Runaway> {};

TEST_P(Caps, ARunawayMovieIsCutOffWithOneLogLineAndKeepsPlaying) {
    Open(16, 16);
    swfw::Writer w(16, 16, 10);
    Actions a;
    GetParam().build(a);
    // Placed behind the runaway code, so a report could arrive only if the actions were not cut
    // off.
    Report(a.PushString("not reached"));
    w.DoAction(a);
    w.ShowFrame();
    w.ShowFrame();
    w.ShowFrame();
    ASSERT_EQ(Load(w), kFlashOk);
    Put(FlashMsg::PutLoop, -1);
    // At 10 frames a second, 100 ms is one frame. Five steps through three frames that repeat end
    // at 5 mod 3 = 2, so the first frame with its runaway code has come round again, and the log
    // must still hold a single line.
    for (int i = 0; i < 5; ++i) {
        Query(FlashMsg::GetCurrentFrame);
        Ticks::AdvanceFake(100);
    }
    EXPECT_TRUE(calls_.empty());
    EXPECT_EQ(Query(FlashMsg::GetCurrentFrame), 2) << "frames go on";
    EXPECT_EQ(swf_test::Count(swf_test::ReadLog(), GetParam().logLine), 1);
}

// Each program has to reach its own cap before any other. GrowingStack, for example, runs two
// actions a pass, so it passes 10000 values after about 20000 actions, far below the limit of
// 100000.
const Runaway kRunaways[] = {
    {"EndlessLoop", [](Actions& a) { a.Label("top").Jump("top"); }, "more than 100000 actions"},
    {"EndlessRecursion",
     [](Actions& a) {
         // The function calls itself before it can return, so the nesting grows by one with each
         // call, at a cost of only a few actions.
         a.DefineFunction("f", {}, Body([](Actions& b) { b.PushInt(0).PushString("f").Op(0x3D).Op(0x3E); }));
         a.PushInt(0).PushString("f").Op(0x3D);
     },
     "calls nested deeper than 256"},
    {"GrowingStack", [](Actions& a) { a.Label("top").PushInt(1).Jump("top"); }, "stack grew past 10000"},
    {"GrowingText",
     [](Actions& a) {
         a.PushString("s").PushString("0123456789").Op(0x1D);
         // Sets s to s + s, doubling it from 10 characters: after 12 passes it has 40960, and the
         // 13th would make 81920, above the 65536 of 64 KB.
         a.Label("top").PushString("s").PushString("s").Op(0x1C).PushString("s").Op(0x1C).Op(0x47).Op(0x1D).Jump("top");
     },
     "text longer than 64 KB"},
    {"MalformedAction", [](Actions& a) { a.Raw({0x96, 10, 0, 0}); }, "is malformed"},
};

INSTANTIATE_TEST_SUITE_P(Runaways, Caps, ::testing::ValuesIn(kRunaways),
                         [](const ::testing::TestParamInfo<Runaway>& info) { return std::string(info.param.name); });

TEST_F(SwfPlayerTest, AMovieThatKeepsTooMuchAliveHasItsActionsSwitchedOff) {
    Open(16, 16);
    // Every other frame adds 200 texts of 60 KB to an array kept on the root: past 64 MB
    // alive, the actions stop for good.
    swfw::Writer w(16, 16, 10);
    // Keeps an empty array, made from zero elements, and a text of 60000 characters, which stays
    // below the 64 KB cap on a single text even with a number added.
    w.DoAction(Actions()
                   .PushString("keep").PushInt(0).Op(0x42).Op(0x1D)
                   .PushString("big").PushString(std::string(60000, 'x')).Op(0x1D));
    w.ShowFrame();
    Actions a;
    a.PushString("i").PushInt(0).Op(0x1D);
    // Leaves once 199 < i, so the body runs for i from 0 to 199. These 200 passes stay well below
    // the cap on actions, so that it cannot end the test early.
    a.Label("top").PushInt(199).PushString("i").Op(0x1C).Op(0x48).If("out");
    // Writes at the index keep.length, which appends. The number added to the text makes each
    // element a new text; storing big itself might only share one copy.
    a.PushString("keep").Op(0x1C).PushString("keep").Op(0x1C).PushString("length").Op(0x4E);
    a.PushString("big").Op(0x1C).PushString("i").Op(0x1C).Op(0x47).Op(0x4F);
    a.PushString("i").PushString("i").Op(0x1C).Op(0x50).Op(0x1D).Jump("top");
    a.Label("out");
    w.DoAction(a);
    w.ShowFrame();
    // Goes back to the second frame, counted from 1. Returning to the first would replace the
    // array with an empty one and nothing would pile up.
    w.DoAction(Actions().PushInt(2).GotoFrame2(true));
    w.ShowFrame();
    ASSERT_EQ(Load(w), kFlashOk);
    const std::string line = "keeps too many objects or too much text alive";
    // Each lap adds about 12 million characters, so at a byte each the sixth passes 64 MB. A lap
    // takes two frames, which leaves ample room within 40 steps, and the loop ends as soon as the
    // line is logged.
    for (int i = 0; i < 40 && swf_test::Count(swf_test::ReadLog(), line) == 0; ++i) {
        Query(FlashMsg::GetCurrentFrame);
        Ticks::AdvanceFake(100);
    }
    EXPECT_EQ(swf_test::Count(swf_test::ReadLog(), line), 1);
    // One more frame after the cutoff, to see that the player goes on answering with the actions
    // off.
    Ticks::AdvanceFake(100);
    EXPECT_NE(Query(FlashMsg::GetCurrentFrame, nullptr), -1) << "the player still answers";
}

} // namespace
