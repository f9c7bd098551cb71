#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/LogTestHelpers.h"
#include "core/TextFileUnicode.h"
#include "core/TextConvert.h"
#include "platform/AtomicFile.h"

using namespace orvex_test;

namespace {

class TextFile : public FreshModules {
protected:
    static std::vector<std::u16string> ReadAll(TextFileUnicode& file) {
        std::vector<std::u16string> lines;
        std::u16string line;
        while (file.GetLine(line)) lines.push_back(line);
        return lines;
    }
    static std::vector<std::u16string> ReadLines(const std::string& bytes, int* encoding = nullptr) {
        WriteBytes("in.txt", bytes);
        TextFileUnicode file(u"in.txt");
        EXPECT_TRUE(file.OpenIn());
        if (encoding) *encoding = file.Unicode();
        return ReadAll(file);
    }
};

TEST_F(TextFile, ReadingTable) {
    using Lines = std::vector<std::u16string>;
    struct Case {
        std::string bytes;
        int encoding;
        Lines lines;
    };
    const std::vector<Case> cases = {
        {"", 1, {}},
        {"a\r\nb", 1, {u"a", u"b"}},
        {"a\n\n", 1, {u"a", u""}},
        {"a\rb\r\n\r", 1, {u"ab"}},                                 // lone CRs are dropped
        {"caf\xE9\n\xFF", 1, {u"caf\u00E9", u"\u00FF"}},            // bytes read as Latin-1
        {std::string("\xFF\xFE", 2), 2, {}},                        // the mark alone: no lines
        {std::string("\xFF", 1), 1, {u"\u00FF"}},                   // one byte is no mark
        {std::string("\xFF\xFE" "a\0\r\0\n\0b\0", 10), 2, {u"a", u"b"}},
        {std::string("\xFF\xFE" "-N\x0D\x00" "x", 7), 2, {u"\u4E2D"}}, // odd byte count: the last byte is dropped
        {std::string("\xFF\xFE\n\0\n\0", 6), 2, {u"", u""}},
        {std::string("\xFE\xFF" "a", 3), 1, {u"\u00FE\u00FF" u"a"}},   // big-endian mark is not recognised
    };
    for (const Case& c : cases) {
        int encoding = 0;
        EXPECT_EQ(ReadLines(c.bytes, &encoding), c.lines) << "input of " << c.bytes.size() << " bytes";
        EXPECT_EQ(encoding, c.encoding);
    }
}

TEST_F(TextFile, RoundTripInBothEncodings) {
    const std::vector<std::u16string> eightBit = {u"first line", u"", u"caf\u00E9 \u00FF", u"last"};
    const std::vector<std::u16string> utf16 = {u"first", u"\u4E2D\u6587 \u00E9", u"", u"\U0001F600 pair"};
    struct Case {
        int encoding;
        const std::vector<std::u16string>* lines;
    };
    for (const Case& c : {Case{1, &eightBit}, Case{2, &utf16}}) {
        {
            TextFileUnicode out(u"round.txt");
            ASSERT_TRUE(out.OpenOut(c.encoding));
            EXPECT_EQ(out.Unicode(), c.encoding);
            for (const auto& line : *c.lines) EXPECT_TRUE(out.WriteLine(line));
            EXPECT_TRUE(out.Close());
        }
        TextFileUnicode in(u"round.txt");
        ASSERT_TRUE(in.OpenIn());
        EXPECT_EQ(in.Unicode(), c.encoding);
        EXPECT_EQ(ReadAll(in), *c.lines);
    }
}

TEST_F(TextFile, WrittenBytes) {
    {
        TextFileUnicode out(u"eight.txt");
        ASSERT_TRUE(out.OpenOut(1));
        out.WriteLine(u"a\u00E9");
        out.WriteLine(u"\u0141");
        out.Close();
    }
    EXPECT_EQ(ReadBytes("eight.txt"), "a\xE9\r\n\x41\r\n");
    {
        TextFileUnicode out(u"wide.txt");
        ASSERT_TRUE(out.OpenOut(2));
        out.WriteLine(u"a\u4E2D");
        out.WriteLine(u"");
        out.Close();
    }
    EXPECT_EQ(ReadBytes("wide.txt"), std::string("\xFF\xFE" "a\0\x2D\x4E\r\0\n\0\r\0\n\0", 14));
    {
        TextFileUnicode out(u"empty.txt");
        ASSERT_TRUE(out.OpenOut(2));
        out.Close();
    }
    EXPECT_EQ(ReadBytes("empty.txt"), ""); // the mark comes with the first line
}

TEST_F(TextFile, StateErrorsAreLoggedUnlessQuiet) {
    WriteBytes("x.txt", "x\n");
    TextFileUnicode file(u"x.txt");
    std::u16string line;
    EXPECT_FALSE(file.GetLine(line));
    EXPECT_FALSE(file.WriteLine(u"no"));
    ASSERT_TRUE(file.OpenIn());
    EXPECT_FALSE(file.OpenIn(true));
    EXPECT_FALSE(file.OpenIn());
    EXPECT_FALSE(file.OpenOut(1));
    EXPECT_FALSE(file.WriteLine(u"no"));
    EXPECT_TRUE(file.Close());
    EXPECT_FALSE(file.GetLine(line));
    TextFileUnicode missing(u"missing.txt");
    EXPECT_FALSE(missing.OpenIn(true));
    EXPECT_FALSE(missing.OpenIn());
    auto lines = LogLines();
    int already = 0, nullOpen = 0, outAlready = 0;
    for (const auto& l : lines) {
        if (l == "***ERROR***(x.txt:::" + std::to_string(file.GetObjectNumber()) + "): OpenIn failed - already open") ++already;
        if (l == "***ERROR***(x.txt:::" + std::to_string(file.GetObjectNumber()) + "): OpenOut failed - already open") ++outAlready;
        if (l.find("(missing.txt:::") != std::string::npos && l.find("OpenIn failed - fopen returned NULL") != std::string::npos) ++nullOpen;
    }
    EXPECT_EQ(already, 1);
    EXPECT_EQ(outAlready, 1);
    EXPECT_EQ(nullOpen, 1);
}

TEST_F(TextFile, PerUserCopyIsReadFirstButWritingGoesToTheProgramFolder) {
    std::string user = UserFolder();
    WriteBytes("both.txt", "program\n");
    WriteBytes(user + "both.txt", "per-user\n");
    {
        TextFileUnicode in(u"both.txt");
        ASSERT_TRUE(in.OpenIn());
        EXPECT_TRUE(in.IsStandardUser());
        EXPECT_EQ(in.GetFileName(), TextConvert::FromUtf8(user + "both.txt"));
        EXPECT_EQ(ReadAll(in), std::vector<std::u16string>{u"per-user"});
    }
    TextFileUnicode out(u"both.txt");
    ASSERT_TRUE(out.OpenOut(1));
    out.WriteLine(u"written");
    ASSERT_TRUE(out.Close());
    EXPECT_FALSE(out.IsStandardUser());
    EXPECT_EQ(ReadBytes("both.txt"), "written\r\n");
    EXPECT_EQ(ReadBytes(user + "both.txt"), "per-user\n");
}

TEST_F(TextFile, WritableFolderProbe) {
    EXPECT_EQ(TextFileUnicode::WritableFolderFlag(), 0);
    TextFileUnicode first(u"a.txt");
    EXPECT_EQ(TextFileUnicode::WritableFolderFlag(), 1);
    EXPECT_TRUE(PathExists("existcheck"));
    EXPECT_EQ(ReadBytes("existcheck"), "");
}

TEST_F(TextFile, UnwritableFolderWritesThePerUserCopy) {
    EnterUnwritableFolder();
    std::string user = UserFolder();
    // A name in a subfolder (a configuration file's companion) gets that folder made there.
    for (const std::u16string name : {u"notes.txt", u"cfg/notes.cfge"}) {
        TextFileUnicode out(name);
        EXPECT_EQ(TextFileUnicode::WritableFolderFlag(), 2);
        ASSERT_TRUE(out.OpenOut(2));
        out.WriteLine(u"kept");
        ASSERT_TRUE(out.Close());
        EXPECT_TRUE(out.IsStandardUser());
        TextFileUnicode in(name);
        ASSERT_TRUE(in.OpenIn());
        EXPECT_EQ(ReadAll(in), std::vector<std::u16string>{u"kept"});
    }
    EXPECT_TRUE(PathExists(user + "cfg/notes.cfge"));
}

TEST_F(TextFile, InterruptedWriteLeavesTheOldFile) {
    WriteBytes("scores.txt", "old scores\n");
    AtomicFile::SetBeforeRenameHookForTest([](const std::string&) { return false; });
    TextFileUnicode out(u"scores.txt");
    ASSERT_TRUE(out.OpenOut(1));
    out.WriteLine(u"new scores");
    EXPECT_EQ(ReadBytes("scores.txt"), "old scores\n"); // nothing lands before Close
    EXPECT_FALSE(out.Close());
    AtomicFile::SetBeforeRenameHookForTest(nullptr);
    EXPECT_EQ(ReadBytes("scores.txt"), "old scores\n");
    auto lines = LogLines();
    bool reported = false;
    for (const auto& l : lines)
        if (l.find("Close failed - scores.txt was not replaced") != std::string::npos) reported = true;
    EXPECT_TRUE(reported);
}

TEST_F(TextFile, DestructorCommitsAnOpenWrite) {
    {
        TextFileUnicode out(u"auto.txt");
        ASSERT_TRUE(out.OpenOut(1));
        out.WriteLine(u"line");
    }
    EXPECT_EQ(ReadBytes("auto.txt"), "line\r\n");
}

} // namespace
