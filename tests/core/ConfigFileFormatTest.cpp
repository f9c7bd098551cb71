// The text format, construction, scrambled companions and the line scrambler.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <set>

#include "core/ConfigTestHelpers.h"
#include "core/FileLimits.h"
#include "core/TextFileUnicode.h"
#include "platform/PlatformPaths.h"

using namespace orvex_test;

namespace {

using Entries = std::map<std::u16string, std::u16string>;

class ConfigFormat : public ConfigTest {};

// One input text and the entries it must give. Entries are keyed as section/key, so a key outside
// any section begins with the slash.
struct FormatCase {
    const char* name;
    std::string text;
    Entries expected;
};

// These results hold with no global files loaded, when blanks are kept: "y=2 # note" is cut at the
// # and leaves "2 " with its trailing blank.
const FormatCase kFormatCases[] = {
    {"further = belong to the value", "a=b=c\n", {{u"/a", u"b=c"}}},
    {"keys before any header have no section", "k=v\n[s]\nx=1\n", {{u"/k", u"v"}, {u"s/x", u"1"}}},
    {"header without ]", "[menu\nx=1\n", {{u"menu/x", u"1"}}},
    {"empty header", "[s]\ny=2\n[]\nx=1\n", {{u"/x", u"1"}, {u"s/y", u"2"}}},
    {"text after ] ignored", "[a]b]\nx=1\n", {{u"a/x", u"1"}}},
    {"comments", "#x=1\n;x=1\n", {}},
    {"# cuts the line", "x=#1\ny=2 # note\n", {{u"/x", u""}, {u"/y", u"2 "}}},
    {"no trimming before the global files", "key = value # note\n", {{u"/key ", u" value "}}},
    {"indented header is a bad line", " [s]\nx=1\n", {{u"/x", u"1"}}},
    {"leading blanks of a key stay", " x=1\n", {{u"/ x", u"1"}}},
    {"sections merge, last value wins", "[a]\nx=1\n[b]\ny=2\n[a]\nz=3\nx=4\n",
     {{u"a/x", u"4"}, {u"a/z", u"3"}, {u"b/y", u"2"}}},
    {"carriage returns and empty lines", "\r\n\r\n[s]\r\nx=1\r\n", {{u"s/x", u"1"}}},
    {"line without = ignored", "[s]\nnoequals\n", {}},
    {"/ is not special", "[s/t]\na/b=1\n", {{u"s/t/a/b", u"1"}}},
    {"case-sensitive", "[S]\nK=1\nk=2\n", {{u"S/K", u"1"}, {u"S/k", u"2"}}},
    {"last line without line feed", "[s]\nx=1", {{u"s/x", u"1"}}},
};

TEST_F(ConfigFormat, LinesFollowTheFormatRulesPlainAndScrambled) {
    for (bool scrambled : {false, true}) {
        ConfigFile::TurnEncryption(scrambled);
        int n = 0;
        for (const FormatCase& c : kFormatCases) {
            // The suffix gives each pass its own files, such as case0p.cfg and case0s.cfg, so no
            // pass can pick up a companion or text left by another.
            std::string path = "case" + std::to_string(n++) + (scrambled ? "s" : "p") + ".cfg";
            Put(path, c.text);
            TestConfig cfg(W(path));
            EXPECT_EQ(cfg.Entries(), c.expected) << c.name << (scrambled ? " (scrambled)" : " (plain)");
            // Lines that cannot be parsed are skipped and do not count as errors.
            EXPECT_EQ(cfg.NumErrors(), 0) << c.name;
            // The companion's name is the file's name with an e added, such as case0s.cfge.
            EXPECT_EQ(PathExists(path + "e"), scrambled) << c.name;
            if (scrambled) {
                // The second construction reads the companion made by the first.
                TestConfig again(W(path));
                EXPECT_EQ(again.Entries(), c.expected) << c.name << " (from companion)";
            }
        }
    }
}

TEST_F(ConfigFormat, KeyOnlyLinesAreStoredUnderTheLine) {
    ConfigFile::TurnEncryption(false);
    Put("k.cfg", "[list]\nfirst line\nx=1\n");
    // The last flag accepts lines without an equals sign; the whole line then serves as both key
    // and value. Without it such lines are dropped.
    TestConfig with(u"k.cfg", false, false, false, false, true);
    EXPECT_EQ(with.Entries(), (Entries{{u"list/first line", u"first line"}, {u"list/x", u"1"}}));
    TestConfig without(u"k.cfg");
    EXPECT_EQ(without.Entries(), (Entries{{u"list/x", u"1"}}));
}

TEST_F(ConfigFormat, BadLinesAreReportedOnlyWithTheTraceSwitch) {
    ConfigFile::TurnEncryption(false);
    Put("bad.cfg", "[s]\nnot a value\n");
    { TestConfig quiet(u"bad.cfg"); }
    EXPECT_FALSE(LogHas("Bad line"));
    Debug::UseDebugVar(true);
    { TestConfig traced(u"bad.cfg"); }
    EXPECT_TRUE(LogHas("Bad line: not a value in bad.cfg"));
}

TEST_F(ConfigFormat, TrimmingDependsOnWhichGlobalFilesAreLoaded) {
    ConfigFile::TurnEncryption(false);
    const std::string line = "[s]\nkey = value # note\n";
    // Globals only: trailing blanks of keys go, values keep their blanks.
    LoadGlobals("[g]\nkey = v \n");
    // The comment is cut before blanks are trimmed: "key = value # note" first becomes "key =
    // value ", and then the loaded global files decide which blanks go.
    Put("a.cfg", line);
    EXPECT_EQ(TestConfig(u"a.cfg").Entries(), (Entries{{u"s/key", u" value "}}));
    // The globals file itself was parsed before it was registered: nothing trimmed.
    ASSERT_NE(ConfigFile::GlobalConfig(), nullptr);
    EXPECT_TRUE(ConfigFile::GlobalConfig()->ValueExists(u"g", u"key "));
    // The globals are dropped and loaded again, this time with a strings file, because the pair
    // decides how a.cfg is trimmed.
    ConfigFile::DeleteGlobalConfigs();

    // Globals and strings: keys and values trimmed, but never in the strings file itself.
    std::string strings = "[text]\nt =  hello \n";
    LoadGlobals("[g]\nx=1\n", &strings);
    EXPECT_EQ(TestConfig(u"a.cfg").Entries(), (Entries{{u"s/key", u"value"}}));
    ASSERT_NE(ConfigFile::StringsConfig(), nullptr);
    EXPECT_EQ(ConfigFile::GetString(u"t"), u"  hello ");
}

TEST_F(ConfigFormat, MissingFileIsEmptyWithOneError) {
    ConfigFile::TurnEncryption(false);
    {
        // The fourth flag silences the log message but not the error count, so callers can still
        // tell that the file was missing.
        TestConfig quiet(u"nothere.cfg", false, false, false, true, false);
        EXPECT_EQ(quiet.NumErrors(), 1);
        EXPECT_TRUE(quiet.Entries().empty());
        EXPECT_EQ(quiet.Value(u"s", u"k", u"dflt").Text(), u"dflt");
    }
    EXPECT_FALSE(LogHas("FILE NOT FOUND"));
    {
        TestConfig loud(u"nothere.cfg");
        EXPECT_EQ(loud.NumErrors(), 1);
    }
    EXPECT_TRUE(LogHas("FILE NOT FOUND! - nothere.cfg"));
    EXPECT_TRUE(LogHas("Line: 130"));
}

TEST_F(ConfigFormat, MissingEverywhereWithScramblingLogsTheEncryptFailure) {
    { TestConfig cfg(u"nothere.cfg"); EXPECT_EQ(cfg.NumErrors(), 1); }
    // Scrambling is on here, as nothing turned it off, so the failure is logged from the attempt
    // to make the companion, with a different line number than in the plain case.
    EXPECT_TRUE(LogHas("FILE NOT FOUND! - nothere.cfg"));
    EXPECT_TRUE(LogHas("Line: 110"));
    // A failed attempt must leave no companion behind, since an existing one is preferred and
    // would hide a plain file added later.
    EXPECT_FALSE(PathExists("nothere.cfge"));
}

TEST_F(ConfigFormat, CompanionIsWrittenOnceAndPreferredAfterwards) {
    Put("c.cfg", "[s]\nx=1\n");
    {
        TestConfig first(u"c.cfg");
        EXPECT_EQ(first.Value(u"s", u"x", u"").Text(), u"1");
    }
    ASSERT_TRUE(PathExists("c.cfge"));
    std::string companion = ReadBytes("c.cfge");
    EXPECT_EQ(companion.find("x=1"), std::string::npos) << "companion holds plain text";
    // Edits of the plain file are ignored from now on, and even its removal changes nothing.
    Put("c.cfg", "[s]\nx=2\n");
    EXPECT_EQ(TestConfig(u"c.cfg").Value(u"s", u"x", u"").Text(), u"1");
    std::filesystem::remove("c.cfg");
    EXPECT_EQ(TestConfig(u"c.cfg").Value(u"s", u"x", u"").Text(), u"1");
    // Reading does not rewrite the companion. An edit of the plain file takes effect only once its
    // companion is gone.
    EXPECT_EQ(ReadBytes("c.cfge"), companion);
}

TEST_F(ConfigFormat, RequiredCompanionMissingGivesAnEmptyFile) {
    Put("r.cfg", "[s]\nx=1\n");
    {
        // The third flag demands a companion. The plain r.cfg exists, yet it is neither read in
        // its place nor used to make one.
        TestConfig cfg(u"r.cfg", false, false, true, false, false);
        EXPECT_EQ(cfg.NumErrors(), 1);
        EXPECT_TRUE(cfg.Entries().empty());
    }
    EXPECT_TRUE(LogHas("FILE NOT FOUND!(required encrypt)! - r.cfg"));
    EXPECT_TRUE(LogHas("File: src/ConfigFile   Line: 101"));
    EXPECT_FALSE(PathExists("r.cfge"));
}

TEST_F(ConfigFormat, ExemptFilesAndTheSwitchKeepFilesPlain) {
    Put("e.cfg", "[s]\nx=1\n");
    // The second flag exempts this one file, whereas TurnEncryption(false) below does the same for
    // files opened without it.
    EXPECT_EQ(TestConfig(u"e.cfg", false, true).Value(u"s", u"x", u"").Text(), u"1");
    EXPECT_FALSE(PathExists("e.cfge"));
    ConfigFile::TurnEncryption(false);
    EXPECT_EQ(TestConfig(u"e.cfg").Value(u"s", u"x", u"").Text(), u"1");
    EXPECT_FALSE(PathExists("e.cfge"));
}

TEST_F(ConfigFormat, Utf16FilesKeepTheirEncodingInTheCompanion) {
    // U+0100 has a zero low byte and U+FFFF consists of two 0xFF bytes, both values that the
    // scrambler must keep out of its output.
    std::u16string text = u"[s]\nname=\u00e9\u4e2d\u0100\uffff\n";
    std::string bytes = "\xFF\xFE";
    for (char16_t c : text) {
        bytes.push_back(static_cast<char>(c & 0xFF));
        bytes.push_back(static_cast<char>(c >> 8));
    }
    Put("u.cfg", bytes);
    {
        TestConfig first(u"u.cfg");
        EXPECT_EQ(first.Encoding(), TextFileUnicode::kUtf16);
        EXPECT_EQ(first.Value(u"s", u"name", u"").Text(), u"\u00e9\u4e2d\u0100\uffff");
    }
    std::string companion = ReadBytes("u.cfge");
    ASSERT_GE(companion.size(), 2u);
    // The byte order mark is written unscrambled, so the encoding can be recognised before any
    // line is unscrambled.
    EXPECT_EQ(companion.substr(0, 2), "\xFF\xFE");
    TestConfig second(u"u.cfg");
    EXPECT_EQ(second.Value(u"s", u"name", u"").Text(), u"\u00e9\u4e2d\u0100\uffff");
}

TEST_F(ConfigFormat, EightBitCompanionKeepsEveryByte) {
    // Bytes that the scrambler must escape (0, 0x7F, 0xFF) and Latin-1 letters, on line 0 too.
    std::string line0 = std::string("\xFF\xFE") + "=1";
    // The zero is added as a single character because one inside a string literal would end the
    // text there.
    std::string line1 = std::string("v=a") + '\0' + "\x7F\xFF\xE9z";
    // The line x=0 comes first so that the bytes FF FE do not open the file, where they would be
    // taken for the UTF-16 mark.
    Put("b.cfg", "x=0\n" + line0.substr(0) + "\n" + line1 + "\n");
    Entries expected;
    {
        TestConfig first(u"b.cfg");
        expected = first.Entries();
        EXPECT_EQ(first.Encoding(), TextFileUnicode::kEightBit);
    }
    // Each byte widens to the character of the same number, and the zero stays inside the value
    // without ending it.
    EXPECT_EQ(expected.at(u"/v"), (std::u16string{u'a', 0, 0x7F, 0xFF, 0xE9, u'z'}));
    std::string companion = ReadBytes("b.cfge");
    EXPECT_EQ(companion.find('\0'), std::string::npos);
    EXPECT_EQ(companion.find('\xFF'), std::string::npos);
    TestConfig second(u"b.cfg");
    EXPECT_EQ(second.Entries(), expected);
    EXPECT_EQ(second.Encoding(), TextFileUnicode::kEightBit);
}

TEST(ConfigLineScrambler, ReversibleAndFreeOfLineBreaksAndZeros) {
    // A fixed seed repeats the same lines on every run, so a failure can be reproduced.
    std::mt19937 gen(12345);
    for (int round = 0; round < 2000; ++round) {
        // Odd rounds draw from all 16-bit values, even rounds from single bytes, as the two
        // encodings of a file do.
        const bool wide = round % 2 == 1;
        std::u16string line(gen() % 40, u'\0');
        for (auto& c : line) c = static_cast<char16_t>(wide ? gen() % 0x10000 : gen() % 0x100);
        const int index = static_cast<int>(gen() % 100000);
        const std::u16string enc = ConfigFile::EncryptLine(line, index);
        EXPECT_EQ(ConfigFile::DecryptLine(enc, index), line);
        for (char16_t c : enc) {
            // The checks look at the low byte, so a 16-bit value such as 0x010A is refused as
            // well. A 10 or 13 would read back as a line break and shift the index of the lines
            // after it.
            ASSERT_NE(c & 0xFF, 0) << "a zero byte";
            ASSERT_NE(c & 0xFF, 10);
            ASSERT_NE(c & 0xFF, 13);
            ASSERT_NE(c & 0xFF, 0xFF);
            if (!wide) {
                // Such text is stored with one byte per character, so a larger value could not be
                // written back.
                ASSERT_LT(c, 0x100) << "8-bit text left one byte";
            }
        }
    }
}

TEST(ConfigLineScrambler, DependsOnPositionAndLineIndex) {
    // All characters are equal, so any difference in the output comes from the position. More than
    // 8 distinct values are asked for, not 16, because two positions may happen to agree.
    const std::u16string line(16, u'a');
    const std::u16string enc = ConfigFile::EncryptLine(line, 3);
    std::set<char16_t> distinct(enc.begin(), enc.end());
    EXPECT_GT(distinct.size(), 8u) << "the same character at different positions";
    EXPECT_NE(ConfigFile::EncryptLine(line, 4), enc);
    EXPECT_NE(ConfigFile::DecryptLine(enc, 4), line);
    EXPECT_EQ(ConfigFile::EncryptLine(u"", 7), u"");
}

TEST_F(ConfigFormat, PerUserCopyIsReadFirstAndWrittenBack) {
    ConfigFile::TurnEncryption(false);
    Put("cfg/p.cfg", "[s]\nx=program\n");
    // The per-user copy sits under the user folder at the same relative path as the program's
    // file.
    const std::string user = PlatformPaths::UserDataFolder() + "cfg/p.cfg";
    Put(user, "[s]\nx=user\n");
    {
        TestConfig cfg(u"cfg/p.cfg");
        EXPECT_TRUE(cfg.InUser());
        EXPECT_EQ(cfg.GetFileName(), W(user));
        EXPECT_EQ(cfg.Value(u"s", u"x", u"").Text(), u"user");
        cfg.Write(u"s", u"x", std::u16string(u"changed"));
    }
    // Written back to the file it was read from and laid out anew: a line feed before the header,
    // then lines ending in CR LF, although the input had plain line feeds. The program's copy
    // stays as it was.
    EXPECT_EQ(ReadBytes(user), "\n[s]\r\nx=changed\r\n");
    EXPECT_EQ(ReadBytes("cfg/p.cfg"), "[s]\nx=program\n");
}

TEST_F(ConfigFormat, PerUserCompanionIsPreferredWhenScrambling) {
    Put("cfg/q.cfg", "[s]\nx=program\n");
    // Make a companion in the per-user folder from a plain per-user file.
    const std::string user = PlatformPaths::UserDataFolder() + "cfg/q.cfg";
    Put(user + "src", "[s]\nx=user\n");
    TestConfig maker(W(user + "src"));
    ASSERT_TRUE(PathExists(user + "srce"));
    // The companion can be renamed because scrambling does not depend on the file name. The
    // per-user folder then holds q.cfge but no q.cfg, so "user" can come from the companion alone.
    std::filesystem::rename(user + "srce", user + "e");
    TestConfig cfg(u"cfg/q.cfg");
    EXPECT_TRUE(cfg.InUser());
    EXPECT_EQ(cfg.Value(u"s", u"x", u"").Text(), u"user");
}

} // namespace

// A text file is read whole and widened, so its size is bounded before it is read: a file of
// 200 MB took half a minute and 1.4 GB. The largest file within the bound is read (its scrambled
// copy, a little larger, cannot be written, so the plain file is); one byte more and it is not
// read at all (a cut file would be read as another), with a log line. No text file is written
// larger than it may be read back.
TEST_F(ConfigFormat, AFileBeyondTheByteBoundIsNotReadWithALogLine) {
    std::string text = "[s]\nx=1\n";
    const std::string comment = "# " + std::string(97, '-') + "\n";
    while (text.size() + comment.size() <= static_cast<size_t>(FileLimits::kMaxTextBytes)) text += comment;
    // Pads to the exact bound with # characters, which add no entry. The first two lines take 8
    // bytes and each comment 100, so 167772 comments fit and 8 bytes remain of the 16777216.
    text += std::string(static_cast<size_t>(FileLimits::kMaxTextBytes) - text.size(), '#');
    Put("whole.cfg", text);
    EXPECT_EQ(TestConfig(u"whole.cfg").Entries(), (Entries{{u"s/x", u"1"}}));

    Put("over.cfg", text + "#");
    EXPECT_TRUE(TestConfig(u"over.cfg").Entries().empty());
    bool logged = false;
    for (const std::string& line : LogLines())
        logged = logged || line.find("over.cfg has 16777217 bytes, more than the 16777216 a file may have; it is not read") !=
                               std::string::npos;
    EXPECT_TRUE(logged);

    TextFileUnicode out(u"written.txt");
    ASSERT_TRUE(out.OpenOut(TextFileUnicode::kEightBit));
    EXPECT_TRUE(out.WriteLine(std::u16string(100, u'a')));
    // The line alone would fill the bound, and with the 100 characters already written it goes
    // over, so it is refused.
    EXPECT_FALSE(out.WriteLine(std::u16string(static_cast<size_t>(FileLimits::kMaxTextBytes), u'a')));
    // One refused line makes the whole file fail: Close returns false and no file is left, so a
    // cut text cannot pass for a complete one.
    EXPECT_FALSE(out.Close());
    EXPECT_FALSE(PathExists("written.txt"));
}
