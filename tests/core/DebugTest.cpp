/*
 * Makes Debug objects, sends lines through them and reads debug.txt back to compare the text. The
 * first object made in a test opens the log, and the module's own objects take numbers 0 and 1, so
 * the first object of a test is number 2; the fixed ids in the expected lines rest on that and on
 * the order of construction. Names, numbering, switches and product strings are process-wide, so
 * the tests rely on the fixture to reset them. CloseDebugFile writes the exit report and ends
 * logging for the rest of a test.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "core/Debug.h"
#include "core/LogLock.h"
#include "core/LogTestHelpers.h"

using namespace orvex_test;

namespace {

class DebugLog : public FreshModules {};

// DebugRect accepts this local struct and prints its four members in this order.
struct Rect {
    short x, y, width, height;
};

TEST_F(DebugLog, FirstLineNamesTheLogAndModuleObjectsTakeTheFirstNumbers) {
    Debug first(u"First");
    EXPECT_EQ(first.GetObjectNumber(), 2);
    auto lines = LogLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "(:::0): debug.txt opened.");
    EXPECT_EQ(Debug::TableNameForTest(0), u"noname");
    EXPECT_EQ(Debug::TableNameForTest(2), u"First");
}

// A line is written when its level is 0 or less, or when it is below the object's log level. Log
// level 2 therefore lets level 1 through and stops level 2, while -5 is written even at log level
// 0.
TEST_F(DebugLog, LevelRules) {
    struct Case {
        int logLevel;
        int level;
        bool written;
    };
    const Case cases[] = {
        {0, 0, true}, {0, 1, false}, {2, 1, true}, {2, 2, false}, {5, 4, true}, {0, -5, true}, {0, 7, false},
    };
    Debug d(u"Lvl");
    int n = 0;
    for (const Case& c : cases) {
        d.SetLogLevel(c.logLevel);
        EXPECT_EQ(d.GetLogLevel(), c.logLevel);
        d.DebugVar2(c.level, u"case %d level %d", n, c.level);
        auto lines = LogLines();
        // The case number makes each text unique, so a line from an earlier case cannot match. The
        // search is for a fragment because a negative level puts an error mark in front of the
        // prefix.
        std::string want = "(Lvl:::" + std::to_string(d.GetObjectNumber()) + "): case " + std::to_string(n) +
                           " level " + std::to_string(c.level);
        bool found = false;
        for (const auto& l : lines)
            if (l.find(want) != std::string::npos) found = true;
        EXPECT_EQ(found, c.written) << "log level " << c.logLevel << " level " << c.level;
        ++n;
    }
}

// DebugSet supplies the file and line for the next error only: the first block carries the header,
// the second does not.
TEST_F(DebugLog, ErrorBlockWithHeaderOnceAfterDebugSet) {
    Debug d(u"Err");
    d.DebugSet("Thing.cpp", 12);
    d.DebugVar2(-1, u"first %s", u"problem");
    d.DebugVar2(-1, u"second");
    // Error blocks are flushed at once: readable without DebugFlush.
    std::string raw = ReadBytes("debug.txt");
    EXPECT_NE(raw.find("\n\n----> Code: -1   File: Thing.cpp   Line: 12\n\n***Error***      first problem\n"),
              std::string::npos);
    std::string id = std::to_string(d.GetObjectNumber());
    auto lines = LogLines();
    // The header begins with line breaks, so in the first block the prefix stands alone on its
    // line and the text follows after the header. The second block keeps prefix and text together.
    std::vector<std::string> want = {
        "***ERROR******", "***ERROR***(Err:::" + id + "): ", "", "----> Code: -1   File: Thing.cpp   Line: 12", "",
        "***Error***      first problem", "***ERROR******", "***ERROR******",
        "***ERROR***(Err:::" + id + "): second", "***ERROR******",
    };
    // One more than the block itself, for the line that opened the log.
    ASSERT_GE(lines.size(), want.size() + 1);
    std::vector<std::string> tail(lines.end() - static_cast<long>(want.size()), lines.end());
    EXPECT_EQ(tail, want);
}

// DebugCatch is static and works with no object made by the test; the call itself gets the log
// opened.
TEST_F(DebugLog, CatchWritesFiveMarksBeforeTheBlock) {
    Debug::DebugCatch(u"bad %d cast");
    auto lines = LogLines();
    ASSERT_GE(lines.size(), 4u);
    size_t n = lines.size();
    std::string marks;
    for (int i = 0; i < 5; ++i) marks += "***CATCH-ERROR***";
    // The last four lines are the five marks joined into one line, an error rule, the text and the
    // closing rule.
    EXPECT_EQ(lines[n - 4], marks);
    EXPECT_EQ(lines[n - 3], "***ERROR******");
    // The text is logged as text: "%d" stays as it is.
    EXPECT_NE(lines[n - 2].find("): bad %d cast"), std::string::npos);
    EXPECT_EQ(lines[n - 1], "***ERROR******");
}

// A full name is name, position, size and number with colons between them; parts not set stay
// empty, which gives (:::12). A short name replaces all of it, number included.
TEST_F(DebugLog, FullNamesAndPrefixes) {
    Debug start; // the log and the module's own objects come with the first object
    // Must follow the first object, so that the module's own objects have already taken their
    // numbers and the next one made really gets 12.
    Debug::SetNextObjectNumberForTest(12);
    Debug unnamed;
    EXPECT_EQ(unnamed.GetObjectNumber(), 12);
    EXPECT_EQ(unnamed.GetFullName(), u"(:::12)");
    EXPECT_EQ(Debug::TableNameForTest(12), u"noname");
    Debug::SetNextObjectNumberForTest(57);
    Debug sound(u"Sound");
    EXPECT_EQ(sound.GetFullName(), u"(Sound:::57)");
    sound.SetPos(u"10,20");
    sound.SetSize(u"5x5");
    EXPECT_EQ(sound.GetFullName(), u"(Sound:10,20:5x5:57)");
    sound.SetShortName(u"Snd");
    EXPECT_EQ(sound.GetFullName(), u"(Snd)");
    sound.DebugOut(u"plain");
    // A second argument is added after one space, whether it is a number or text.
    sound.DebugOut(u"count", 3);
    sound.DebugOut(u"two", u"parts");
    unnamed.DebugOut(u"anon");
    // An empty name counts as no name, and the table shows the placeholder.
    unnamed.SetName(u"");
    EXPECT_EQ(Debug::TableNameForTest(12), u"noname");
    unnamed.SetName(u"Later");
    EXPECT_EQ(Debug::TableNameForTest(12), u"Later");
    auto lines = LogLines();
    EXPECT_TRUE(HasLine(lines, "(Snd): plain"));
    EXPECT_TRUE(HasLine(lines, "(Snd): count 3"));
    EXPECT_TRUE(HasLine(lines, "(Snd): two parts"));
    EXPECT_TRUE(HasLine(lines, "(:::12): anon"));
}

// After 99998 the numbering goes on at 999 rather than at 0, so the low numbers given out at
// startup are not handed out again.
TEST_F(DebugLog, NumberingWrapsTo999AndDestructionFreesTheSlot) {
    Debug start;
    Debug::SetNextObjectNumberForTest(99998);
    auto last = std::make_unique<Debug>(u"Last");
    Debug wrapped(u"Wrapped");
    Debug next;
    EXPECT_EQ(last->GetObjectNumber(), 99998);
    EXPECT_EQ(wrapped.GetObjectNumber(), 999);
    EXPECT_EQ(next.GetObjectNumber(), 1000);
    EXPECT_EQ(Debug::TableNameForTest(99998), u"Last");
    last.reset();
    // A freed slot is empty, which differs from the "noname" of a live object without a name.
    EXPECT_EQ(Debug::TableNameForTest(99998), u"");
}

// A copy takes no number of its own. Because the slot is shared, the end of the copy clears it
// although the original still lives.
TEST_F(DebugLog, CopySharesTheSlot) {
    Debug original(u"Orig");
    int number = original.GetObjectNumber();
    {
        Debug copy(original);
        EXPECT_EQ(copy.GetObjectNumber(), number);
        EXPECT_EQ(copy.GetFullName(), original.GetFullName());
    }
    EXPECT_EQ(Debug::TableNameForTest(number), u"");
}

TEST_F(DebugLog, SwitchesForceAndRaw) {
    Debug quiet(u"Quiet");
    // Singles out the object made next: forced writes even at level 9, while after, made one
    // later, stays silent until it is switched on.
    Debug::ForceDebugOn();
    Debug forced(u"Forced");
    Debug after(u"After");
    quiet.DebugOff(true);
    quiet.DebugVar2(0, u"quiet 1");
    after.DebugVar2(0, u"after 1");
    forced.DebugVar2(0, u"forced 1");
    forced.DebugVar2(9, u"forced level 9");
    after.DebugOut(u"after out");
    // Raw lines ignore the switch and carry no prefix, so this one appears although after is
    // silent.
    after.DebugRaw(u"raw line");
    quiet.DebugOn(true);
    EXPECT_TRUE(quiet.GetDebugFlag());
    after.SetDebugFlag(false);
    after.DebugVar2(0, u"after 2");
    quiet.DebugVar2(0, u"quiet 2");
    // The argument is not the new state: DebugOn(false) switches the object on just as
    // DebugOn(true) did for quiet, and "after 3" is written.
    after.DebugOn(false);
    after.DebugVar2(0, u"after 3");
    auto lines = LogLines();
    EXPECT_FALSE(HasLine(lines, "(Quiet:::2): quiet 1"));
    EXPECT_FALSE(HasLine(lines, "(After:::4): after 1"));
    EXPECT_FALSE(HasLine(lines, "(After:::4): after out"));
    EXPECT_TRUE(HasLine(lines, "(Forced:::3): forced 1"));
    EXPECT_TRUE(HasLine(lines, "(Forced:::3): forced level 9"));
    EXPECT_TRUE(HasLine(lines, "raw line"));
    EXPECT_FALSE(HasLine(lines, "(After:::4): after 2"));
    EXPECT_TRUE(HasLine(lines, "(Quiet:::2): quiet 2"));
    EXPECT_TRUE(HasLine(lines, "(After:::4): after 3"));
}

TEST_F(DebugLog, BannerLines) {
    Debug::SetProductName(u"Pet Finder");
    Debug::SetProductVersion(u"1.0.2");
    Debug::SetProductDistributor(u"Shop");
    Debug::SetProductNameShort(u"PF");
    EXPECT_EQ(Debug::GetProductName(), u"Pet Finder");
    EXPECT_EQ(Debug::GetProductNameShort(), u"PF");
    EXPECT_EQ(Debug::GetProductVersion(), u"1.0.2");
    EXPECT_EQ(Debug::GetProductDistributor(), u"Shop");
    // DebugInit gets the second banner line from this override.
    struct App : Debug {
        std::u16string GetCopyright() override { return u"App notice"; }
    } app;
    app.DebugOff(true); // the banner is raw: written whatever the switches
    app.DebugInit();
    auto lines = LogLines();
    ASSERT_GE(lines.size(), 5u);
    std::vector<std::string> tail(lines.end() - 5, lines.end());
    // The rule above the banner has 50 dashes and the one below has 49.
    std::vector<std::string> want = {std::string(50, '-'), "App notice", "Framework version: 1.323",
                                     "Pet Finder Version: 1.0.2 (Shop)", std::string(49, '-')};
    EXPECT_EQ(tail, want);
}

// The getters are static and answer before any Debug object exists. The banner test changes the
// same strings, so these defaults hold only after a reset.
TEST_F(DebugLog, ProductStringDefaults) {
    EXPECT_EQ(Debug::GetProductName(), u"Unknown");
    EXPECT_EQ(Debug::GetProductNameShort(), u"Unknown");
    EXPECT_EQ(Debug::GetProductVersion(), u"Unknown");
    EXPECT_EQ(Debug::GetProductDistributor(), u"Orvex");
}

TEST_F(DebugLog, ExitReportListsLiveObjectsInOrderAndClosesForGood) {
    auto a = std::make_unique<Debug>(u"A"); // 2
    auto b = std::make_unique<Debug>(u"B"); // 3 (never reported)
    auto c = std::make_unique<Debug>(u"C"); // 4
    auto d = std::make_unique<Debug>();     // 5
    auto e = std::make_unique<Debug>(u"E"); // 6
    // Frees number 6, which must then be absent from the report.
    e.reset();
    auto f = std::make_unique<Debug>(u"F"); // 7
    ASSERT_TRUE(PathExists("crash.txt"));
    Debug::CloseDebugFile(); // the temporary reporter takes 8
    std::string raw = ReadBytes("debug.txt");
    auto lines = LogLines();
    ASSERT_GE(lines.size(), 4u);
    std::vector<std::string> tail(lines.end() - 4, lines.end());
    // A and B are alive too, but the list starts at number 4. That leaves C, the unnamed object
    // and F, hence 3. The 6 objects used are numbers 2 to 7: the reporter's own 8 less the two
    // that the module took.
    std::vector<std::string> want = {
        "(:::8): Object Not Cleaned UP: 4-C", "(:::8): Object Not Cleaned UP: 5-noname",
        "(:::8): Object Not Cleaned UP: 7-F", "(:::8): You Left 3 objects not cleaned up - out of 6 objects used"};
    EXPECT_EQ(tail, want);
    EXPECT_FALSE(PathExists("crash.txt"));
    // Nothing is written after the close, and no new log replaces the closed one.
    Debug late(u"Late");
    late.DebugVar2(0, u"after close");
    late.DebugVar2(-1, u"error after close");
    late.DebugRaw(u"raw after close");
    Debug::DebugCatch(u"catch after close");
    // Compares the whole file, so even an empty line added after the close would fail.
    EXPECT_EQ(ReadBytes("debug.txt"), raw);
}

TEST_F(DebugLog, ExitReportWithEverythingCleanedUp) {
    { Debug a, b, c, d; }
    Debug::CloseDebugFile();
    auto lines = LogLines();
    ASSERT_FALSE(lines.empty());
    // The four objects took 2 to 5 and the reporter 6; 6 less the module's two gives 4.
    EXPECT_EQ(lines.back(), "(:::6): Total objects used - 4");
}

TEST_F(DebugLog, RectTraceOnlyWithTraceSwitchAndNeverAsFormat) {
    Debug before(u"Before");
    // The trace switch is read when an object is made: tracer keeps tracing after it is turned off
    // again, and before, made earlier, never starts.
    Debug::UseDebugVar(true);
    Debug tracer(u"Tracer");
    Debug::UseDebugVar(false);
    Rect r{1, -2, 300, 40};
    before.DebugRect(0, u"not traced", r);
    tracer.DebugRect(0, u"area %d %s", r);
    // Tracing does not lift the level rule, so level 1 is still held back here.
    tracer.DebugRect(1, u"level one", r);
    auto lines = LogLines();
    EXPECT_FALSE(HasLine(lines, "(Before:::2): not traced - 1, -2, 300, 40"));
    EXPECT_TRUE(HasLine(lines, "(Tracer:::3): area %d %s - 1, -2, 300, 40"));
    EXPECT_FALSE(HasLine(lines, "(Tracer:::3): level one - 1, -2, 300, 40"));
}

TEST_F(DebugLog, ErrorLineClearsFastFailure) {
    Debug d;
    // The call returns false although it has just set the flag to true, so the result is not the
    // new state.
    EXPECT_FALSE(Debug::ShowFastFailure(true));
    EXPECT_TRUE(Debug::IsFastFailure());
    d.DebugVar2(0, u"ordinary");
    EXPECT_TRUE(Debug::IsFastFailure());
    // Only an error line clears the flag; the ordinary line above left it set.
    d.DebugVar2(-1, u"failure");
    EXPECT_FALSE(Debug::IsFastFailure());
    EXPECT_FALSE(Debug::ShowFastFailure(false));
}

TEST_F(DebugLog, LongTextIsCutAtTheBuffer) {
    Debug d(u"Long");
    std::u16string huge(150000, u'x');
    d.DebugVar2(0, u"%s", huge);
    auto lines = LogLines();
    std::string prefix = "(Long:::2): ";
    size_t longest = 0;
    for (const auto& l : lines) longest = std::max(longest, l.size());
    // The limit applies to the text alone: 99999 of the 150000 characters remain, and the 12
    // characters of the prefix come on top.
    EXPECT_EQ(longest, prefix.size() + 99999);
}

// Widening extends the sign of each byte, so E9 becomes FFE9, and narrowing keeps the low byte, so
// FFE9 gives E9 again but 0141 ends up as 41, the letter A. Null stays null.
TEST_F(DebugLog, NarrowWideConversions) {
    Debug d;
    EXPECT_EQ(d.C2W(nullptr), nullptr);
    EXPECT_EQ(d.W2C(nullptr), nullptr);
    EXPECT_EQ(std::u16string(d.C2W("")), u"");
    // The literals are split because the letter a would otherwise be read as one more hex digit of
    // the escape.
    EXPECT_EQ(std::u16string(d.C2W("\xE9" "a")), std::u16string(u"\xFFE9" u"a"));
    const char16_t wide[] = {0xFFE9, 0x0141, 'z', 0};
    EXPECT_EQ(std::string(d.W2C(wide)), std::string("\xE9\x41z"));
    EXPECT_EQ(Debug::WS2S(u"\xFFE9"), "\xE9");
    EXPECT_EQ(Debug::S2WS("\xE9"), u"\xFFE9");
    // The log is 8-bit: a narrow text survives the round trip through it.
    d.DebugVar2(0, u"%S", "caf\xE9");
    auto lines = LogLines();
    // %S takes narrow text; its last byte is widened to FFE9 on the way in and written as E9
    // again.
    EXPECT_TRUE(HasLine(lines, "(:::2): caf\xE9"));
}

TEST_F(DebugLog, LockIsRecursiveAndSharedWithOtherThreads) {
    Debug d(u"Main");
    std::atomic<bool> wrote{false};
    std::thread other;
    {
        LogLock outer;
        // The same thread takes the lock a second time; a lock that was not recursive would hang
        // here.
        LogLock inner; // nested use is normal
        d.DebugVar2(0, u"under the lock");
        other = std::thread([&] {
            Debug worker(u"Worker");
            worker.DebugVar2(0, u"from worker");
            wrote = true;
        });
        // Gives the worker time to reach the lock. If it starts late, the check below still
        // passes, so the delay cannot cause a false failure.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_FALSE(wrote.load()); // the worker waits for the lock
    }
    // The join has to wait until both locks are released at the end of the block; inside it, this
    // thread would wait for a worker that waits for the lock.
    other.join();
    EXPECT_TRUE(wrote.load());
    auto lines = LogLines();
    EXPECT_TRUE(HasLine(lines, "(Main:::2): under the lock"));
    EXPECT_TRUE(HasLine(lines, "(Worker:::3): from worker"));
}

// Four threads write 200 lines each through loggers of their own into the one log.
TEST_F(DebugLog, ConcurrentLoggingKeepsLinesWhole) {
    constexpr int kThreads = 4;
    constexpr int kLines = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            Debug worker(u"W");
            // The short name drops the object number from the prefix, so one pattern fits the
            // lines of every thread.
            worker.SetShortName(u"W");
            for (int i = 0; i < kLines; ++i) worker.DebugVar2(0, u"thread %d line %d end", t, i);
        });
    }
    for (auto& th : threads) th.join();
    auto lines = LogLines();
    int count = 0;
    static const std::regex whole("^\\(W\\): thread [0-3] line [0-9]+ end$");
    for (const auto& l : lines) {
        if (l.rfind("(W)", 0) == 0) {
            EXPECT_TRUE(std::regex_match(l, whole)) << l;
            ++count;
        }
    }
    // The pattern catches a damaged line that still begins with (W); one that lost its beginning
    // is skipped above and shows up here, as a total below 800.
    EXPECT_EQ(count, kThreads * kLines);
}

} // namespace
