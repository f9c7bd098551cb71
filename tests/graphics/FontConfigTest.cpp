// Fonts made by configuration files and the registry of named fonts.
#include <gtest/gtest.h>

#include <SDL/SDL_ttf.h>

#include <fstream>
#include <iterator>
#include <string>
#include <memory>

#include "core/ConfigFile.h"
#include "core/Debug.h"
#include "core/TextConvert.h"
#include "graphics/Font.h"
#include "support/TestEnv.h"

namespace {

// The font registry is static and outlives a test, so TearDown empties it. A font left registered
// would otherwise be found by name in the next test and keep SDL_ttf initialised.
class FontConfigTest : public ::testing::Test {
protected:
    void SetUp() override { ConfigFile::TurnEncryption(false); }
    void TearDown() override { ConfigFile::DestroyRegisteredFonts(); }

    // The temporary stream is destroyed at the end of its statement, which flushes and closes the
    // file before ConfigFile opens it. Each call overwrites the same fonts.cfg.
    std::unique_ptr<ConfigFile> Load(const std::string& text) {
        std::ofstream("fonts.cfg") << text;
        return std::make_unique<ConfigFile>(u"fonts.cfg");
    }
    static std::string FontFile() { return orvex_test::DataPath("fonts/DejaVuSans.ttf"); }
};

} // namespace

TEST_F(FontConfigTest, NewFontReadsFileSizeAndStyleWithDefaults) {
    // [plain] leaves out size and style to bring out the defaults, while [nofont] has a size but
    // no font to apply it to.
    auto cfg = Load("[title]\nfont=" + FontFile() + "\nfontsize=22\nfontstyle=1\n[plain]\nfont=" + FontFile() +
                    "\n[nofont]\nfontsize=12\n");
    std::unique_ptr<Font> title(cfg->NewFont(u"title", u"font", u"fontsize", u"fontstyle"));
    ASSERT_TRUE(title && title->IsOpen());
    EXPECT_EQ(TTF_GetFontStyle(title->GetTTF()), TTF_STYLE_BOLD);

    std::unique_ptr<Font> plain(cfg->GetFont(u"plain"));
    ASSERT_TRUE(plain && plain->IsOpen());
    EXPECT_EQ(TTF_GetFontStyle(plain->GetTTF()), TTF_STYLE_NORMAL);
    // The default size shows only through measurements: a font opened directly at 16 must give the
    // same height and text size as the one from [plain].
    Font sixteen(TextConvert::FromUtf8(FontFile()), 16);
    EXPECT_EQ(plain->GetH(), sixteen.GetH());
    EXPECT_EQ(plain->TextDim(u"Size"), sixteen.TextDim(u"Size"));

    EXPECT_EQ(cfg->GetFont(u"nofont"), nullptr);
    EXPECT_EQ(cfg->GetFont(u"missing section"), nullptr);
}

TEST_F(FontConfigTest, GetFontPrefersTheRegisteredFontAndSafeDeleteSparesIt) {
    // The section names both a registered font and a file, so the result depends on whether Title
    // is registered at the time of the call.
    auto cfg = Load("[heading]\nRegisteredFont=Title\nfont=" + FontFile() + "\n");
    Font* registered = new Font(TextConvert::FromUtf8(FontFile()), 30);
    ConfigFile::RegisterFont(registered, u"Title");

    Font* got = cfg->GetFont(u"heading");
    EXPECT_EQ(got, registered);
    EXPECT_FALSE(ConfigFile::SafeFontDelete(got));
    EXPECT_EQ(ConfigFile::GetRegisteredFont(u"Title"), registered);

    // Without the registration the section makes a font of its own, which the caller deletes.
    ConfigFile::RemoveRegisteredFont(u"Title");
    Font* own = cfg->GetFont(u"heading");
    ASSERT_NE(own, nullptr);
    // The registered font is still alive here, so the new one cannot have reused its address.
    EXPECT_NE(own, registered);
    EXPECT_TRUE(ConfigFile::SafeFontDelete(own));
    EXPECT_TRUE(ConfigFile::SafeFontDelete(nullptr));
    // Removing the name did not delete the font, so the test has to.
    delete registered;
}

TEST_F(FontConfigTest, DestroyRegisteredFontsClosesEveryFaceOnce) {
    Font* a = new Font(TextConvert::FromUtf8(FontFile()), 12);
    ConfigFile::RegisterFont(a, u"A");
    // One font under two names must be deleted once, not once per name.
    ConfigFile::RegisterFont(a, u"AlsoA");
    ConfigFile::RegisterFont(new Font(TextConvert::FromUtf8(FontFile()), 14), u"B");
    EXPECT_GT(TTF_WasInit(), 0);
    ConfigFile::DestroyRegisteredFonts();
    // Zero shows that both fonts were destroyed, as each open font holds the library.
    EXPECT_EQ(TTF_WasInit(), 0);
    EXPECT_EQ(ConfigFile::GetRegisteredFont(u"A"), nullptr);
}

// A size or style beyond the int range reaches the font clamped, never through an
// out-of-range cast (which gave INT_MIN here).
TEST(FontConfigNumbers, SizesBeyondTheIntRangeAreClamped) {
    std::ofstream("fonts.cfg") << "[huge]\nfont=none.ttf\nfontsize=1e20\nfontstyle=-1e300\n";
    ConfigFile cfg(u"fonts.cfg");
    std::unique_ptr<Font> font(cfg.NewFont(u"huge", u"font", u"fontsize", u"fontstyle"));
    ASSERT_NE(font, nullptr);
    // The file does not exist, so a Font object comes back without a face, unlike a section with
    // no font key, which gives null.
    EXPECT_FALSE(font->IsOpen());
    Debug::DebugFlush();
    std::ifstream log("debug.txt");
    const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    // The clamped size reaches the font, which opens no face larger than its largest size.
    EXPECT_NE(text.find("Font none.ttf of size 2147483647 cut to 256"), std::string::npos) << text;
    EXPECT_NE(text.find("Cannot create none.ttf font of size: 256"), std::string::npos) << text;
}
