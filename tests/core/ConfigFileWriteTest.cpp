// Changes in memory and the write-back.
#include <gtest/gtest.h>

#include "core/ConfigTestHelpers.h"
#include "core/TextFileUnicode.h"
#include "platform/AtomicFile.h"

using namespace orvex_test;

namespace {

// The base SetUp leaves encryption on, so these tests start by turning it off; those that need the
// scrambled form turn it on again themselves.
class ConfigWrite : public ConfigTest {
protected:
    void SetUp() override {
        ConfigTest::SetUp();
        ConfigFile::TurnEncryption(false);
    }
};

// Each overload converts to text at the time of the call. Floating-point values get six decimals
// (0.5 becomes 0.500000), points and sizes become two numbers with a comma, and a color loses its
// fourth component: 1,2,3,4 is stored as 1,2,3. Strings keep their outer spaces.
TEST_F(ConfigWrite, WritesStoreTheirTextForms) {
    TestConfig cfg(u"w.cfg", false, false, false, true, false);
    cfg.Write(u"s", u"i", -12);
    cfg.Write(u"s", u"f", 0.5f);
    cfg.Write(u"s", u"d", 2.25);
    cfg.Write(u"s", u"p", FrPoint(3, -4));
    cfg.Write(u"s", u"c", Color(1, 2, 3, 4));
    cfg.Write(u"s", u"dim", Dimension(640, 480));
    cfg.Write(u"s", u"t", std::u16string(u"  as is  "));
    EXPECT_EQ(cfg.Entries(), (std::map<std::u16string, std::u16string>{{u"s/i", u"-12"},
                                                                       {u"s/f", u"0.500000"},
                                                                       {u"s/d", u"2.250000"},
                                                                       {u"s/p", u"3,-4"},
                                                                       {u"s/c", u"1,2,3"},
                                                                       {u"s/dim", u"640,480"},
                                                                       {u"s/t", u"  as is  "}}));
    EXPECT_TRUE(cfg.Dirty());
}

// A flush writes what the map holds, not the lines that were read, so the comment and the line
// without an equals sign are lost. Order follows the joined section/key text: "!first/x" comes
// before "/top" because '!' sorts before '/', and "alpha/k" comes after both.
TEST_F(ConfigWrite, FlushWritesTheSortedMapOnly) {
    Put("f.cfg", "# comment\n[zeta]\nb=2\na=1\n[alpha]\nk=v\nloose\n");
    {
        TestConfig cfg(u"f.cfg");
        // Nothing has changed yet, so this must leave the file alone; a rewrite would already drop
        // the comment.
        cfg.Flush();
        EXPECT_EQ(ReadBytes("f.cfg").substr(0, 9), "# comment") << "nothing changed, nothing written";
        cfg.Write(std::u16string(), u"top", 1);
        cfg.Write(u"!first", u"x", 1);
        cfg.Write(u"alpha", u"k", std::u16string(u"w"));
    }
    // The empty section gets a [] header here because another section precedes it. Where it comes
    // first, as in the FF FE test below, it is written without a header.
    EXPECT_EQ(ReadBytes("f.cfg"),
              "\n[!first]\r\nx=1\r\n"
              "\n[]\r\ntop=1\r\n"
              "\n[alpha]\r\nk=w\r\n"
              "\n[zeta]\r\na=1\r\nb=2\r\n");
}

// The first pass brings the hand-written text into sorted form; the second must then reproduce
// those bytes exactly. The comparison is between the two written files, not with the original
// text.
TEST_F(ConfigWrite, RoundTripIsByteIdenticalWhenNothingChanged) {
    for (bool scrambled : {false, true}) {
        ConfigFile::TurnEncryption(scrambled);
        const std::u16string name = scrambled ? u"s.cfg" : u"p.cfg";
        // In scrambled mode the output goes to a companion file, the same name with an e added:
        // s.cfg becomes s.cfge.
        const std::string written = U8(name) + (scrambled ? "e" : "");
        Put(U8(name), "k=1\n[b]\ny=2\nx=1\n[a]\nz=3\n");
        {
            TestConfig cfg(name);
            // Writing the value it already has still marks the file changed, which is what makes
            // the destructor write it.
            cfg.Write(u"a", u"z", 3);
        }
        const std::string first = ReadBytes(written);
        {
            TestConfig cfg(name);
            cfg.Write(u"a", u"z", 3); // the same value: dirty, but the same bytes
        }
        EXPECT_EQ(ReadBytes(written), first) << (scrambled ? "scrambled" : "plain");
        TestConfig back(name);
        // A key that stands before any section is stored under an empty section name, hence "/k".
        EXPECT_EQ(back.Entries(), (std::map<std::u16string, std::u16string>{
                                      {u"/k", u"1"}, {u"a/z", u"3"}, {u"b/x", u"1"}, {u"b/y", u"2"}}));
    }
}

TEST_F(ConfigWrite, ScrambledFlushWritesTheCompanionOnly) {
    ConfigFile::TurnEncryption(true);
    Put("c.cfg", "[s]\nx=1\n");
    {
        TestConfig cfg(u"c.cfg");
        cfg.Write(u"t", u"y", 2);
        cfg.Write(u"u", u"z", 3);
    }
    // The plain file is read when there is no companion yet, but it is never written in this mode.
    EXPECT_EQ(ReadBytes("c.cfg"), "[s]\nx=1\n");
    const std::string companion = ReadBytes("c.cfge");
    EXPECT_EQ(companion.substr(0, 2), "\r\n") << "a separator line, not scrambled";
    EXPECT_EQ(companion.find("[t]"), std::string::npos);
    TestConfig back(u"c.cfg");
    // t/y and u/z were written only to the companion, so finding them here shows that it is read
    // in place of the plain file.
    EXPECT_EQ(back.Entries(), (std::map<std::u16string, std::u16string>{
                                  {u"s/x", u"1"}, {u"t/y", u"2"}, {u"u/z", u"3"}}));
}

// While flushes are off, neither an explicit Flush nor the destructor writes. Changes made in that
// time are kept, and the second half shows them written once flushes are allowed again.
TEST_F(ConfigWrite, AllowFlushesGatesFlushAndTheDestructor) {
    {
        TestConfig cfg(u"g.cfg", false, false, false, true, false);
        cfg.AllowFlushes(false);
        cfg.Write(u"s", u"k", 1);
        cfg.Flush();
        EXPECT_FALSE(PathExists("g.cfg"));
    }
    EXPECT_FALSE(PathExists("g.cfg"));
    {
        TestConfig cfg(u"g.cfg", false, false, false, true, false);
        cfg.AllowFlushes(false);
        cfg.Write(u"s", u"k", 1);
        cfg.AllowFlushes(true);
    }
    EXPECT_EQ(ReadBytes("g.cfg"), "\n[s]\r\nk=1\r\n");
}

TEST_F(ConfigWrite, EncodingOfTheFileAsRead) {
    // Missing when read: written 8-bit.
    {
        // With no file to take the encoding from, U+00E9 goes out as the single byte E9.
        TestConfig cfg(u"new.cfg", false, false, false, true, false);
        cfg.Write(u"s", u"k", std::u16string(u"\u00e9"));
    }
    EXPECT_EQ(ReadBytes("new.cfg"), "\n[s]\r\nk=\xE9\r\n");
    // UTF-16 when read: written UTF-16.
    Put("w.cfg", std::string("\xFF\xFE[\0s\0]\0\n\0k\0=\0\x2D\x4E", 16));
    {
        // The file just written holds the FF FE mark and seven little-endian units, ending in 2D
        // 4E for U+4E2D. Its length of 16 is passed explicitly because the zero bytes would
        // otherwise end the text early.
        TestConfig cfg(u"w.cfg");
        EXPECT_EQ(cfg.Encoding(), TextFileUnicode::kUtf16);
        cfg.Write(u"s", u"j", 1);
    }
    TestConfig back(u"w.cfg");
    EXPECT_EQ(back.Encoding(), TextFileUnicode::kUtf16);
    EXPECT_EQ(back.Value(u"s", u"k", u"").Text(), u"\u4e2d");
    EXPECT_EQ(back.Value(u"s", u"j", u"").Text(), u"1");
}

// A change whose text the file could not read back as written is refused with a log line: a
// line break (also one made by narrowing, as U+010A in an 8-bit file), a comment mark, a key
// that starts a comment or a section, and in an 8-bit file any character beyond one byte.
TEST_F(ConfigWrite, ChangesThatWouldNotReadBackAreRefused) {
    // The two flags say whether the change is accepted in an 8-bit file and in a UTF-16 file.
    struct Case {
        std::u16string section, key, value;
        bool eightBit, utf16;
    };
    // U+00EB fits in one byte and passes in both; U+0141 needs UTF-16. U+010A would narrow to 0A,
    // a line break, so only the 8-bit file refuses it. Key "k=1" with value v would read back as k
    // with "1=v". Section "a/b" is refused because the map joins names with a slash, and a/b/k no
    // longer shows where the section ends.
    const Case cases[] = {
        {u"s", u"k", u"plain", true, true},
        {u"s", u"k", u"Zo\u00eb", true, true},
        {u"s", u"k", u"\u0141\u00f3d\u017a", false, true},
        {u"s", u"k", u"a\u010a[info]", false, true},
        {u"s", u"k", u"a\nn=1", false, false},
        {u"s", u"k", u"a\rb", false, false},
        {u"s", u"k", u"50#%", false, false},
        {u"s", u"k", u"x=y;[z]", true, true},
        {u"s", u"k=1", u"v", false, false},
        {u"s", u";k", u"v", false, false},
        {u"s", u"[k", u"v", false, false},
        {u"s", u"k;", u"v", true, true},
        {u"a]b", u"k", u"v", false, false},
        {u"a/b", u"k", u"v", false, false},
        {u"s", u"\u0141", u"v", false, true},
    };
    // A file of the mark alone loads as UTF-16 with no entries.
    Put("w16.cfg", std::string("\xFF\xFE", 2));
    for (const Case& c : cases) {
        SCOPED_TRACE(U8(c.section + u"/" + c.key + u"=" + c.value));
        for (bool utf16 : {false, true}) {
            // Each round starts without entries; otherwise one stored by the round before would be
            // read back.
            std::filesystem::remove("f.cfg");
            if (utf16) std::filesystem::copy_file("w16.cfg", "f.cfg");
            {
                TestConfig cfg(u"f.cfg", false, false, false, true, false);
                cfg.Write(c.section, c.key, c.value);
                // A refusal shows in the map right after Write, before anything reaches the disk.
                const bool stored = !cfg.Entries().empty();
                EXPECT_EQ(stored, utf16 ? c.utf16 : c.eightBit) << (utf16 ? "UTF-16" : "8-bit");
            }
            TestConfig back(u"f.cfg", false, false, false, true, false);
            if (utf16 ? c.utf16 : c.eightBit) {
                EXPECT_EQ(back.Find(c.section, c.key).Text(), c.value);
            } else {
                EXPECT_TRUE(back.Entries().empty());
            }
        }
    }
    EXPECT_TRUE(LogHas("Not written: [s] k would not read back from f.cfg as written"));
}

TEST_F(ConfigWrite, EightBitFileNeverBeginsWithTheUtf16Mark) {
    // A first key of the bytes FF FE would make the written file read as UTF-16.
    Put("m.cfg", "x=0\n\xFF\xFEkey=v\n");
    {
        TestConfig cfg(u"m.cfg");
        // With x gone, the key that starts with FF FE becomes the first one. The empty line
        // written ahead of it keeps those bytes from standing at the start of the file.
        cfg.DeleteKey(std::u16string(), u"x");
    }
    EXPECT_EQ(ReadBytes("m.cfg"), "\r\n\xFF\xFEkey=v\r\n");
    TestConfig back(u"m.cfg");
    EXPECT_EQ(back.Encoding(), TextFileUnicode::kEightBit);
    EXPECT_EQ(back.Entries(), (std::map<std::u16string, std::u16string>{{u"/\u00ff\u00fekey", u"v"}}));
}

TEST_F(ConfigWrite, Deletes) {
    Put("d.cfg", "[a]\nx=1\ny=2\n[ab]\nz=3\n");
    TestConfig cfg(u"d.cfg");
    cfg.DeleteKey(u"a", u"none");
    EXPECT_TRUE(cfg.Dirty()) << "set whether or not the key existed";
    cfg.DeleteKey(u"a", u"x");
    // Removes whole section names only: ab/z stays although "ab" begins with "a".
    cfg.DeleteSection(u"a");
    EXPECT_EQ(cfg.Entries(), (std::map<std::u16string, std::u16string>{{u"ab/z", u"3"}}));
    cfg.Flush();
    EXPECT_FALSE(cfg.Dirty());
    EXPECT_EQ(ReadBytes("d.cfg"), "\n[ab]\r\nz=3\r\n");

    TestConfig empty(u"none.cfg", false, false, false, true, false);
    empty.DeleteSection(u"a");
    EXPECT_FALSE(empty.Dirty()) << "an empty file has nothing to delete";
}

TEST_F(ConfigWrite, FailedReplaceKeepsTheOldFileAndTheChanges) {
    Put("a.cfg", "[s]\nx=1\n");
    TestConfig cfg(u"a.cfg");
    cfg.Write(u"s", u"x", 2);
    // Returning false from the hook makes the replacement fail just before the rename. The hook is
    // static and stays set, so it has to be cleared before the second Flush can succeed.
    AtomicFile::SetBeforeRenameHookForTest([](const std::string&) { return false; });
    cfg.Flush();
    EXPECT_EQ(ReadBytes("a.cfg"), "[s]\nx=1\n");
    EXPECT_TRUE(cfg.Dirty()) << "not written: still to be written";
    AtomicFile::SetBeforeRenameHookForTest(nullptr);
    cfg.Flush();
    EXPECT_FALSE(cfg.Dirty());
    EXPECT_EQ(ReadBytes("a.cfg"), "\n[s]\r\nx=2\r\n");
}

} // namespace
