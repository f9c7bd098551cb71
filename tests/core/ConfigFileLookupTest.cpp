// Lookups: the fall-back chain, substitutions in both syntaxes, string references, random
// ranges, required values, typed readers and listings.
#include <gtest/gtest.h>

#include <memory>

#include "core/ConfigTestHelpers.h"
#include "core/Rand15.h"

using namespace orvex_test;

namespace {

// Checks what a lookup returns once fall-back, substitution and typed reading have done their
// work. Each test writes small files through Make, optionally links them to a parent and loads a
// globals or strings file, then compares the resulting text. Whether a globals file is loaded
// matters throughout: it selects the substitution syntax and enables a file's own [globals]
// section. Load order matters too, since some behaviour is fixed when a config object is made and
// some is decided at each lookup.
class ConfigLookup : public ConfigTest {
protected:
    // Encryption is switched off after the base set-up, so nothing done there can turn it back on.
    void SetUp() override {
        ConfigTest::SetUp();
        ConfigFile::TurnEncryption(false);
    }
    // The parent is passed as a plain pointer and is not owned by the result, so the caller must
    // keep it alive for as long as the child does lookups.
    std::unique_ptr<TestConfig> Make(const std::string& path, const std::string& text, ConfigFile* parent = nullptr) {
        Put(path, text);
        return std::make_unique<TestConfig>(W(path), parent);
    }
};

// The parent is asked before the globals file, and its own [globals] section takes part in its
// answer. A key found nowhere yields the text "DoesNotExist".
TEST_F(ConfigLookup, FindWalksOwnKeyOwnGlobalsParentThenTheGlobalsFile) {
    LoadGlobals("[globals]\ng=from globals file\nboth=globals file\n[x]\nk=globals x\n");
    auto parent = Make("parent.cfg", "[s]\np=from parent\nboth=parent\n[globals]\npg=parent globals\n");
    auto child = Make("child.cfg", "[s]\nown=mine\n[globals]\nboth=child globals\n", parent.get());
    struct Case {
        const char16_t* section;
        const char16_t* key;
        const char16_t* expected;
    } cases[] = {
        {u"s", u"own", u"mine"},
        {u"any", u"both", u"child globals"},     // own [globals] for any section
        {u"s", u"p", u"from parent"},            // the parent's answer
        {u"other", u"pg", u"parent globals"},    // the parent's own [globals]
        {u"x", u"k", u"globals x"},              // the globals file's sections
        {u"nowhere", u"g", u"from globals file"},// the globals file's [globals]
        {u"s", u"missing", u"DoesNotExist"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(child->Find(c.section, c.key).Text(), c.expected) << U8(c.section) << "/" << U8(c.key);
    }
    // ValueExists looks in the file itself only: "p" is found by Find through the parent, yet does
    // not exist here.
    EXPECT_TRUE(child->ValueExists(u"s", u"own"));
    EXPECT_FALSE(child->ValueExists(u"s", u"p"));
}

// The same object gives both answers, so the presence of the globals file is checked at each
// lookup and not when the object is made.
TEST_F(ConfigLookup, OwnGlobalsSectionNeedsTheGlobalsFile) {
    auto cfg = Make("a.cfg", "[globals]\nk=1\n");
    EXPECT_EQ(cfg->Find(u"s", u"k").Text(), u"DoesNotExist");
    LoadGlobals("[z]\nq=1\n");
    EXPECT_EQ(cfg->Find(u"s", u"k").Text(), u"1");
}

// All three files define A differently, so the result tells which one did the substitution. The
// parent's text comes back already expanded and the child's own A is not applied to it.
TEST_F(ConfigLookup, OnlyTextFoundInAFileIsSubstitutedThere) {
    LoadGlobals("[Defines]\nA=globals\n");
    auto parent = Make("parent.cfg", "[s]\nk=<A>\n[Defines]\nA=parent\n");
    auto child = Make("child.cfg", "[Defines]\nA=child\n[s]\nmine=<A>\n", parent.get());
    EXPECT_EQ(child->Find(u"s", u"k").Text(), u"parent");
    EXPECT_EQ(child->Find(u"s", u"mine").Text(), u"child");
}

// The value is narrow text because it is pasted into a file; the expected result is UTF-16, as
// lookups return it.
struct SubstCase {
    const char* value;
    const char16_t* expected;
};

// An undefined name becomes "-92573.000000". In the row with two <Open> markers, the first becomes
// "<", giving "<<Open>Speed>>". The next name then runs from the first "<" to the first ">", which
// is "<Open". No such define exists, so the missing mark replaces it and "Speed>>" is left over.
TEST_F(ConfigLookup, DefinesWithTheGlobalsFile) {
    LoadGlobals("[globals]\nG=10\n[Defines]\nFar=far\n");
    auto parent = Make("parent.cfg", "[Defines]\nP=up\n");
    const SubstCase cases[] = {
        {"<Speed>", u"5"},
        {"a<Speed>b<Speed>c", u"a5b5c"},
        {"<Nested>", u"x5y"},
        {"<G>", u"10"},     // own [globals] has no G: the parent chain ends in the globals file
        {"<P>", u"up"},
        {"<Far>", u"far"},
        {"<None>", u"-92573.000000"},
        {">>Speed", u">>Speed"},   // the other syntax is plain text here
        {"a<b", u"a<b"},           // unmatched markers stay as text
        {"a>b<c", u"a>b<c"},
        {"x>y<Speed>", u"x>y5"},
        {"<Open>Speed>", u"5"},         // a define's text may open a marker that the value closes
        {"<Open><Open>Speed>>", u"-92573.000000Speed>>"}, // the name runs from the first "<"
        {"[1,1]<Open>", u"1<"},
    };
    std::string text = "[Defines]\nSpeed=5\nNested=x<Speed>y\nOpen=<\n[s]\n";
    int n = 0;
    // Rows become keys k0, k1 and so on; the checking loop counts from 0 again, so both loops must
    // go through the table in the same order.
    for (const SubstCase& c : cases) text += "k" + std::to_string(n++) + "=" + c.value + "\n";
    auto cfg = Make("d.cfg", text, parent.get());
    n = 0;
    for (const SubstCase& c : cases) {
        EXPECT_EQ(cfg->Find(u"s", W("k" + std::to_string(n++))).Text(), c.expected) << c.value;
    }
}

// Here a name follows ">>" and runs over letters, digits and underscores. "Speed_2b" is therefore
// read whole and gives 7, not 5 followed by "_2b". In the last row Half yields ">", which joins
// the ">" after it to form ">>Speed", and that gives 5.
TEST_F(ConfigLookup, DefinesWithoutTheGlobalsFile) {
    const SubstCase cases[] = {
        {">>Speed", u"5"},
        {">>Speed.x", u"5.x"},
        {"a>>Speed_2b-c", u"a7-c"},  // the longest run of name characters
        {">>None!", u"-92573.000000!"},
        {"<Speed>", u"<Speed>"},
        {">>", u"-92573.000000"},
        {">>Half>Speed", u"5"},  // a define's text may end in ">" that the value's ">" completes
    };
    std::string text = "[Defines]\nSpeed=5\nSpeed_2b=7\nHalf=>\n[s]\n";
    int n = 0;
    for (const SubstCase& c : cases) text += "k" + std::to_string(n++) + "=" + c.value + "\n";
    auto cfg = Make("d.cfg", text);
    n = 0;
    for (const SubstCase& c : cases) {
        EXPECT_EQ(cfg->Find(u"s", W("k" + std::to_string(n++))).Text(), c.expected) << c.value;
    }
}

TEST_F(ConfigLookup, SelfReferringDefinesAreCutAndLogged) {
    LoadGlobals("[z]\nq=1\n");
    auto cfg = Make("loop.cfg", "[Defines]\nA=<A>x\nB=<B><B><B><B>\n[s]\na=<A>\nb=<B>\n");
    std::u16string a = cfg->Find(u"s", u"a").Text();
    // Each expansion of A puts <A> back and adds one "x". When the depth limit is reached the
    // marker is replaced by the missing mark, leaving exactly kMaxDefineDepth letters behind it.
    EXPECT_EQ(a, u"-92573.000000" + std::u16string(ConfigFile::kMaxDefineDepth, u'x'));
    // Every expansion of B leaves four markers in place of one, so a depth limit alone would let
    // the work grow fourfold per level.
    std::u16string b = cfg->Find(u"s", u"b").Text(); // branching: the expansion budget ends it
    EXPECT_NE(b.find(u"-92573.000000"), std::u16string::npos);
    EXPECT_TRUE(LogHas("not expanded in ConfigFile: loop.cfg"));
}

// The loop crosses two files: A yields the reference (t), and the string t yields <A> again.
TEST_F(ConfigLookup, DefineLoopThroughTheStringsFileEnds) {
    std::string strings = "[text]\nt=<A>\n";
    LoadGlobals("[z]\nq=1\n", &strings);
    auto cfg = Make("s.cfg", "[Defines]\nA=(t)\n[s]\nk=<A>\n");
    EXPECT_EQ(cfg->Find(u"s", u"k").Text(), u"-92573.000000");
}

TEST_F(ConfigLookup, ParentCyclesAreCut) {
    auto a = Make("a.cfg", "[s]\nx=1\n");
    auto b = Make("b.cfg", "[s]\ny=2\n", a.get());
    // The link back can be made only now, since each constructor needs its parent to exist
    // already. A key held by neither file would otherwise be passed round for ever.
    a->SetParent(b.get()); // a cycle a -> b -> a
    EXPECT_EQ(b->Find(u"s", u"x").Text(), u"1");
    EXPECT_EQ(a->Find(u"s", u"y").Text(), u"2");
    EXPECT_EQ(a->Find(u"s", u"none").Text(), u"DoesNotExist");
    EXPECT_TRUE(LogHas("Parent chain cut after"));
}

// A reference counts when "(" opens the value or directly follows its "=". That is why "(a=b)"
// stays as it is: the part after "=" is "b)". A is defined in the globals file, so the raw row
// would show a 1 if the string's text were substituted.
TEST_F(ConfigLookup, StringReferences) {
    std::string strings = "[text]\ntitle=The Title\nraw=<A> [1,2]\n";
    LoadGlobals("[Defines]\nA=1\n", &strings);
    const SubstCase cases[] = {
        {"(title)", u"The Title"},
        {"=(title)", u"The Title"},
        {"name=(title) tail", u"The Title"},  // text around the reference is dropped
        {"Hello (title)", u"Hello (title)"},
        {"(title", u"The Title"},             // no ")": the rest of the value
        {"(missing)", u"0"},
        {"(raw)", u"<A> [1,2]"},              // the text it yields is not substituted
        {"a=b(title)", u"a=b(title)"},
        {"(a=b)", u"(a=b)"},
    };
    std::string text = "[s]\n";
    int n = 0;
    for (const SubstCase& c : cases) text += "k" + std::to_string(n++) + "=" + c.value + "\n";
    auto cfg = Make("r.cfg", text);
    n = 0;
    for (const SubstCase& c : cases) {
        EXPECT_EQ(cfg->Find(u"s", W("k" + std::to_string(n++))).Text(), c.expected) << c.value;
    }
}

TEST_F(ConfigLookup, WithoutAStringsFileReferencesStayText) {
    auto cfg = Make("r.cfg", "[s]\nk=(title)\n");
    EXPECT_EQ(cfg->Find(u"s", u"k").Text(), u"(title)");
    EXPECT_EQ(ConfigFile::GetString(u"title"), u"");
}

TEST_F(ConfigLookup, GetStringFallsBackToTheOldStringsFile) {
    Put("cfg/oldstrings.cfg", "[text]\nt=old\n");
    ConfigFile::LoadGlobals();
    EXPECT_EQ(ConfigFile::GetString(u"t"), u"old");
    EXPECT_EQ(ConfigFile::GetString(u"none"), u"");
    // The old strings file is still on disk, so the second load shows that strings.cfg takes
    // precedence and the old one is then not loaded at all.
    Put("cfg/strings.cfg", "[text]\nt=new\n");
    ConfigFile::LoadGlobals();
    EXPECT_EQ(ConfigFile::OldStringsConfig(), nullptr);
    EXPECT_EQ(ConfigFile::GetString(u"t"), u"new");
}

// The integer a range gives for the generator's next draw.
int NextInt(int a, int b) {
    int lo = std::min(a, b), hi = std::max(a, b);
    // Scales a draw of 0..32767 to lo..hi with both ends included. For [1,3], a draw of 16384
    // gives 1 + 49152 / 32768 = 2, and 32767 gives 3. The wide type keeps the product from
    // overflowing for large ranges.
    return lo + static_cast<int>(static_cast<long long>(Rand15::Next()) * (hi - lo + 1) / 32768);
}

float NextFloat(float a, float b) {
    float lo = std::min(a, b), hi = std::max(a, b);
    // Dividing by 32767 lets the highest draw reach 1, and the small addition can carry the result
    // just past hi: for [0.5,1] the top is about 1.000001.
    return lo + (static_cast<float>(Rand15::Next()) / 32767.0f) * (hi - lo + 0.000001f);
}

TEST_F(ConfigLookup, RandomRangesFollowTheSeededGenerator) {
    LoadGlobals("[z]\nq=1\n");
    // A decimal point anywhere in the value makes the range fractional, even outside the brackets,
    // as "y.z" does in "dot".
    auto cfg = Make("rnd.cfg", "[s]\npair=5,[1,3]\nrev=[10,1]\nfrac=[0.5,1]\ndot=x[1,2]y.z\nopen=[1,2\nback=a]b[\n");
    for (unsigned seed : {1u, 7u, 99u, 12345u}) {
        Rand15::Seed(seed);
        int a = NextInt(1, 3);
        int b = NextInt(10, 1);
        float f = NextFloat(0.5f, 1.0f);
        float d = NextFloat(1.0f, 2.0f);
        // Seeding again replays the draws used for the expected values. Each lookup below takes
        // one draw, so the lookups must stay in the order in which a, b, f and d were computed.
        Rand15::Seed(seed);
        EXPECT_EQ(cfg->Find(u"s", u"pair").Text(), u"5," + MultiType(a).Text());
        EXPECT_EQ(cfg->Find(u"s", u"rev").Text(), MultiType(b).Text());
        EXPECT_EQ(cfg->Find(u"s", u"frac").Text(), MultiType(static_cast<double>(f)).Text());
        EXPECT_EQ(cfg->Find(u"s", u"dot").Text(), u"x" + MultiType(static_cast<double>(d)).Text() + u"y.z");
    }
    EXPECT_EQ(cfg->Find(u"s", u"open").Text(), u"[1,2");
    EXPECT_EQ(cfg->Find(u"s", u"back").Text(), u"a]b[");
    for (int i = 0; i < 500; ++i) {
        double v = cfg->Find(u"s", u"rev");
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 10);
        double f = cfg->Find(u"s", u"frac");
        ASSERT_GE(f, 0.5);
        // The limit is slightly above 1 because a fractional range can overshoot its upper end a
        // little.
        ASSERT_LE(f, 1.0001);
    }
}

// Without a globals file a range is written [[1/3]], with double brackets and a slash. The
// single-bracket form is then plain text, and so is a range that lacks its second closing bracket.
TEST_F(ConfigLookup, RandomRangesWithoutTheGlobalsFile) {
    auto cfg = Make("rnd.cfg", "[s]\nk=5,[[1/3]]\nglobalsyntax=[1,3]\nopen=[[1/3]\n");
    Rand15::Seed(42);
    int a = NextInt(1, 3);
    Rand15::Seed(42);
    EXPECT_EQ(cfg->Find(u"s", u"k").Text(), u"5," + MultiType(a).Text());
    EXPECT_EQ(cfg->Find(u"s", u"globalsyntax").Text(), u"[1,3]");
    EXPECT_EQ(cfg->Find(u"s", u"open").Text(), u"[[1/3]");
}

TEST_F(ConfigLookup, RequiredValuesReadAsZeroAndAreReportedInFastFailureMode) {
    auto before = Make("a.cfg", "[s]\nk=1\n");
    EXPECT_EQ(before->Value(u"s", u"none", u"NoDefault").Text(), u"0");
    EXPECT_FALSE(LogHas("Missing Value"));
    LoadGlobals("[z]\nq=1\n");
    // A file made before the globals file does not report (its copy of the switch is off).
    EXPECT_EQ(before->Value(u"s", u"none", u"NoDefault").Text(), u"0");
    EXPECT_FALSE(LogHas("Missing Value"));
    auto after = Make("b.cfg", "[s]\nk=1\n");
    EXPECT_EQ(after->Value(u"s", u"none", u"NoDefault").Text(), u"0");
    EXPECT_TRUE(LogHas("Missing Value for b.cfg::[s]none - Default Used - NoDefault"));
    EXPECT_TRUE(LogHas("File: src/ConfigFile   Line: 457"));
    EXPECT_EQ(after->Value(u"s", u"k", u"NoDefault").Text(), u"1");
    // An ordinary default is returned as given and is not reported; a double turns into text with
    // six decimals.
    EXPECT_EQ(after->Value(u"s", u"none", 2.5).Text(), u"2.500000");
    EXPECT_EQ(after->Value(u"s", u"none", u"text").Text(), u"text");
}

// A point or dimension needs exactly two parts; any other count returns the default and adds an
// error, while a missing key returns the default without one. The error count runs on through the
// whole test, so each expected number includes the earlier failures.
TEST_F(ConfigLookup, PointsDimensionsAndColours) {
    auto cfg = Make("t.cfg",
                    "[s]\np=3,4\np3=1,2,3\np0=7\npb= -2 ,x9\nc=10,20,30\nc4=1,2,3,4\nbig=300,0,0\nneg=-1,5,5\n"
                    "c2=3,4\n");
    const FrPoint dp(-1, -1);
    EXPECT_EQ(cfg->ValueAsPoint(u"s", u"p", dp), FrPoint(3, 4));
    // Spaces around a number are ignored, and a part that does not start with a number reads as 0.
    EXPECT_EQ(cfg->ValueAsPoint(u"s", u"pb", dp), FrPoint(-2, 0));
    EXPECT_EQ(cfg->ValueAsPoint(u"s", u"none", dp), dp);
    EXPECT_EQ(cfg->NumErrors(), 0);
    EXPECT_EQ(cfg->ValueAsPoint(u"s", u"p3", dp), dp);
    EXPECT_EQ(cfg->ValueAsPoint(u"s", u"p0", dp), dp);
    EXPECT_EQ(cfg->NumErrors(), 2);
    EXPECT_EQ(cfg->ValueAsDimension(u"s", u"p", Dimension(9, 9)), Dimension(3, 4));
    EXPECT_EQ(cfg->ValueAsDimension(u"s", u"p3", Dimension(9, 9)), Dimension(9, 9));
    EXPECT_EQ(cfg->NumErrors(), 3);

    const Color dc(1, 1, 1, 1);
    EXPECT_EQ(cfg->ValueAsColor(u"s", u"c", dc), Color(10, 20, 30, 255));
    EXPECT_EQ(cfg->ValueAsColor(u"s", u"c4", dc), Color(1, 2, 3, 255));
    // Channels keep only their low 8 bits, so 300 becomes 44 and -1 becomes 255. A colour with
    // such a channel also ends up with alpha 0 instead of 255, and no error is counted.
    EXPECT_EQ(cfg->ValueAsColor(u"s", u"big", dc), Color(44, 0, 0, 0));
    EXPECT_EQ(cfg->ValueAsColor(u"s", u"neg", dc), Color(255, 5, 5, 0));
    EXPECT_EQ(cfg->ValueAsColor(u"s", u"none", dc), dc);
    EXPECT_EQ(cfg->NumErrors(), 3);
    EXPECT_EQ(cfg->ValueAsColor(u"s", u"c2", dc), dc);
    EXPECT_EQ(cfg->NumErrors(), 4);
}

TEST_F(ConfigLookup, Listings) {
    auto cfg = Make("l.cfg", "[b]\nz=1\na=2\nm=3\n[a]\nk=1\n[ab]\nx=1\ny=2\n[a/b]\nq=1\n");
    EXPECT_EQ(cfg->GetKeysInSection(u"b"), (std::vector<std::u16string>{u"a", u"m", u"z"}));
    // Section and key act as one path split at the first "/". The key q of [a/b] is therefore
    // listed under "a" as "b/q", and asking for "a/b" finds nothing.
    EXPECT_EQ(cfg->GetKeysInSection(u"a"), (std::vector<std::u16string>{u"b/q", u"k"}));
    EXPECT_EQ(cfg->GetKeysInSection(u"a/b"), (std::vector<std::u16string>{}));
    EXPECT_EQ(cfg->GetKeysInSection(u"none"), (std::vector<std::u16string>{}));
    // One entry is returned per matching key, so a section with two keys appears twice. The prefix
    // is compared with the whole path, which lets "ab/x" below pick out a single key.
    EXPECT_EQ(cfg->GetSectionsThatStartWith(u"a"),
              (std::vector<std::u16string>{u"a", u"a", u"ab", u"ab"}));
    EXPECT_EQ(cfg->GetSectionsThatStartWith(u"ab/x"), (std::vector<std::u16string>{u"ab"}));
}

} // namespace
