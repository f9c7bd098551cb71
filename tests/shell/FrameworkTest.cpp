/*
 * Exercises a framework that is built but not started: the tests construct one, drive it through
 * its setters or through files written beforehand, and read back its answers. No window is opened,
 * and the tests that need fonts or audio set these up directly. Settings files go into the working
 * folder before the object that reads them is built. The random generator, the registered fonts,
 * the drop-shadow flag and the config encryption switch are static, so the tests set or release
 * them themselves instead of relying on a new framework.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>

#include <SDL/SDL_mixer.h>

#include "core/Audio.h"
#include "core/Channel.h"
#include "core/ConfigFile.h"
#include "core/ConfigFileGame.h"
#include "core/Rand15.h"
#include "core/TextConvert.h"
#include "graphics/Font.h"
#include "shell/Framework.h"
#include "support/TestEnv.h"

namespace {

// Reaches the start-up helpers that only the framework itself calls.
class TestFramework : public Framework {
public:
    using Framework::CreateRegisteredFonts;
};

} // namespace

TEST(FrameworkTest, BuildsWithoutAWindowFromDefaults) {
    Framework fw;
    // The constructor enters the object as the application, so static code can reach it before any
    // start-up.
    EXPECT_EQ(Framework::_theApp, &fw);
    EXPECT_EQ(Framework::GetApp(), &fw);
    EXPECT_EQ(SDL_GetVideoSurface(), nullptr);
    EXPECT_EQ(fw.GetAppWidth(), 800);
    EXPECT_EQ(fw.GetAppHeight(), 600);
    // The value counts bits, in spite of the name: 32 here, and 16 from the file in the next test.
    EXPECT_EQ(fw.GetAppBytesPerPixel(), 32);
    EXPECT_TRUE(fw.AllowDoubleBufferMode());
    EXPECT_TRUE(fw.HasInputFocus());
    EXPECT_TRUE(fw.GetHighDetail());
    EXPECT_FALSE(fw.MultiplayerGame());
    // There is no format before a screen has been opened, so callers must be ready for null.
    EXPECT_EQ(fw.GetSWPixelFormat(), nullptr);
    EXPECT_EQ(fw.GetGameName(), u"None");
    EXPECT_EQ(fw.GetNumAudioChannels(), 16);
    EXPECT_GE(fw.GetSessionId(), 0);
    EXPECT_EQ(Framework::_OSVersionName, u"Version Undefined");
    EXPECT_EQ(Framework::_cmdLineArgList[9], u"");
}

TEST(FrameworkTest, SettingsComeFromGameCfg) {
    // Has to be on disk before the next line, because the constructor reads it; the temporary
    // stream closes at the semicolon.
    std::ofstream("game.cfg") << "[game]\nappwidth=1024\nappheight=768\nappbytesperpixel=16\nallowdoublebuffered=0\n";
    Framework fw;
    EXPECT_EQ(fw.GetAppWidth(), 1024);
    EXPECT_EQ(fw.GetAppHeight(), 768);
    EXPECT_EQ(fw.GetAppBytesPerPixel(), 16);
    EXPECT_FALSE(fw.AllowDoubleBufferMode());
    // Tests of the screens set the answers through the settings object.
    fw.GetGameConfig()->_width = 640;
    EXPECT_EQ(fw.GetAppWidth(), 640);
}

TEST(FrameworkTest, FocusAndDetailAnswers) {
    Framework fw;
    fw.OnInputBlur();
    EXPECT_FALSE(fw.HasInputFocus());
    fw.OnInputFocus();
    EXPECT_TRUE(fw.HasInputFocus());
    fw.SetHighDetail(false);
    EXPECT_FALSE(fw.GetHighDetail());
}

TEST(FrameworkTest, MovingAverageNeedsTwentySamples) {
    Framework fw;
    for (int i = 1; i <= 19; ++i) fw.SetFPS(i);
    // With 19 samples the average is still 0, while GetFPS already gives the latest one.
    EXPECT_EQ(fw.GetMovingAverageFPS(), 0);
    EXPECT_EQ(fw.GetFPS(), 19);
    fw.SetFPS(20);
    // The samples 1 to 20 add up to 210, so the average is 10, not 10.5.
    EXPECT_EQ(fw.GetMovingAverageFPS(), 210 / 20); // integer division
    fw.SetFPS(100);                                // the oldest sample (1) drops out
    // The window keeps its length of twenty: 210 - 1 + 100 = 309, and 309 / 20 = 15.
    EXPECT_EQ(fw.GetMovingAverageFPS(), (210 - 1 + 100) / 20);
    EXPECT_FALSE(fw.ShowFPS());
    fw.ShowFPS(true);
    EXPECT_TRUE(fw.ShowFPS());
}

TEST(FrameworkTest, UriPathsAreThoseWithASchemeSeparator) {
    Framework fw;
    EXPECT_TRUE(fw.IsValidForLoadURI(u"j2k://images/a.jp2"));
    // Nothing needs to follow the separator; only the form is judged.
    EXPECT_TRUE(fw.IsValidForLoadURI(u"a://"));
    EXPECT_FALSE(fw.IsValidForLoadURI(u"images/a.png"));
    // Colons and slashes are there, but never as "://" in one piece.
    EXPECT_FALSE(fw.IsValidForLoadURI(u"c:/x:/y"));
    // A path of the right form is not yet one that can be loaded: the plain framework answers
    // null.
    EXPECT_EQ(fw.LoadURIAsSDLSurface(u"j2k://images/a.jp2"), nullptr);
}

TEST(FrameworkTest, RandomNumbersStayInTheirRanges) {
    Framework fw;
    for (int i = 0; i < 200; ++i) {
        const unsigned n = Framework::RandInt32(9, 3);
        EXPECT_GE(n, 3u);
        EXPECT_LE(n, 9u);
    }
    EXPECT_EQ(Framework::RandInt32(5, 5), 5u);
    Rand15::Seed(1);
    for (int i = 0; i < 200; ++i) {
        const float f = Framework::RandFloat(4.0f, 2.0f);
        EXPECT_GE(f, 2.0f);
        // The span is widened by 0.000001 before scaling, so the highest draw lands just above the
        // upper bound. Callers must not rely on a result of at most 4.
        EXPECT_LE(f, 4.000002f);
    }
    const float same = Framework::RandFloat(2.0f, 2.0f);
    EXPECT_GE(same, 2.0f);
    // Equal bounds do not give exactly 2 either: the widening alone can add up to 0.000001.
    EXPECT_LE(same, 2.000001f);
    // Drawn from the 15-bit generator: the same seed gives the same value.
    Rand15::Seed(77);
    const int r = Rand15::Next();
    Rand15::Seed(77);
    EXPECT_FLOAT_EQ(Framework::RandFloat(0.0f, 1.0f), 0.0f + (r / 32767.0f) * (1.0f + 0.000001f));
}

TEST(FrameworkTest, SecondaryManagersAreListedOnce) {
    Framework fw;
    // Made-up addresses that are only stored and compared. The second is still listed when the
    // framework is destroyed, so neither the list nor the destructor may follow these pointers.
    auto* a = reinterpret_cast<AnimationManager*>(0x10);
    auto* b = reinterpret_cast<AnimationManager*>(0x20);
    fw.RegisterSecondaryAnimationManager(a, true);
    fw.RegisterSecondaryAnimationManager(a, true);
    fw.RegisterSecondaryAnimationManager(b, true);
    EXPECT_EQ(fw.GetSecondaryAnimationManagers().size(), 2u);
    EXPECT_TRUE(fw.SecondaryListChanged());
    // The flag false takes the manager out. One call is enough although it was registered twice,
    // because the second registration added nothing.
    fw.RegisterSecondaryAnimationManager(a, false);
    ASSERT_EQ(fw.GetSecondaryAnimationManagers().size(), 1u);
    EXPECT_EQ(fw.GetSecondaryAnimationManagers()[0], b);
}

TEST(FrameworkTest, FrameworkFontsComeFromTheDefaultName) {
    Framework fw;
    EXPECT_EQ(fw.GetDefaultFont(), nullptr);
    fw.SetDefaultFontName(TextConvert::FromUtf8(orvex_test::DataPath("fonts/DejaVuSans.ttf")));
    fw.CreateFrameworkFonts();
    ASSERT_NE(fw.GetDefaultFont(), nullptr);
    EXPECT_TRUE(fw.GetDefaultFont()->IsOpen());
    // Font objects cannot be compared directly, so equal text dimensions stand for equal face and
    // size: 16 for the default font and 12 for the small one.
    Font sixteen(fw.GetDefaultFontName(), 16);
    Font twelve(fw.GetDefaultFontName(), 12);
    EXPECT_EQ(fw.GetDefaultFont()->TextDim(u"fps 60"), sixteen.TextDim(u"fps 60"));
    EXPECT_EQ(fw.GetSmallFont()->TextDim(u"fps 60"), twelve.TextDim(u"fps 60"));
}

TEST(FrameworkTest, RegisteredFontsFromTheFontsFile) {
    ConfigFile::TurnEncryption(false);
    const std::string file = orvex_test::DataPath("fonts/DejaVuSans.ttf");
    // Each key in the first section is the registered name and its value is the section that
    // describes the font. Body gives no size or style, so the fallback size 16 applies.
    std::ofstream("fonts.cfg") << "[registeredfonts]\nTitle=titlefont\nBody=bodyfont\n"
                               << "[titlefont]\nfont=" << file << "\nfontsize=30\nfontstyle=1\n"
                               << "[bodyfont]\nfont=" << file << "\n";
    {
        TestFramework fw;
        ConfigFile fonts(u"fonts.cfg");
        fw.CreateRegisteredFonts(&fonts);
        Font* title = ConfigFile::GetRegisteredFont(u"Title");
        Font* body = ConfigFile::GetRegisteredFont(u"Body");
        ASSERT_TRUE(title && body);
        EXPECT_EQ(title->TextDim(u"Ag"), Font(TextConvert::FromUtf8(file), 30, 1).TextDim(u"Ag"));
        EXPECT_EQ(body->TextDim(u"Ag"), Font(TextConvert::FromUtf8(file), 16).TextDim(u"Ag"));
    }
    // The framework's destructor releases the registry.
    EXPECT_EQ(ConfigFile::GetRegisteredFont(u"Title"), nullptr);
}

TEST(FrameworkTest, ThemeConfigIsReadOnceAndKept) {
    ConfigFile::TurnEncryption(false);
    std::filesystem::create_directories("cfg");
    std::ofstream("cfg/skin.cfg") << "[controllabel]\njustify=2\n";
    Framework fw;
    ConfigFile* theme = fw.GetThemeConfig();
    ASSERT_NE(theme, nullptr);
    EXPECT_EQ(theme, fw.GetThemeConfig());
    // The fallback is 0.0, so 2.0 can only have come from the file.
    EXPECT_EQ(static_cast<double>(theme->Value(u"controllabel", u"justify", 0.0)), 2.0);
}

TEST(FrameworkTest, DropShadowToggleAnswersThePreviousState) {
    Framework fw;
    EXPECT_TRUE(fw.ToggleDropShadows(false));
    EXPECT_FALSE(Application::DropShadowsAllowed());
    // The answer is the state before the call, false from the first toggle. This call also turns
    // the static flag on again for whatever runs next.
    EXPECT_FALSE(fw.ToggleDropShadows(true));
    EXPECT_TRUE(Application::DropShadowsAllowed());
}

TEST(FrameworkTest, SoundVolumeAfterTheAudioDeviceClosedSkipsTheMixer) {
    Framework fw;
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_TRUE(Audio::Open(512, 22050, AUDIO_S16SYS, 2)) << Mix_GetError();
    ASSERT_TRUE(Channel::Allocate(4));
    // 100 is being set, but the returned value is the one in force until now.
    EXPECT_EQ(fw.SetVolumeSounds(100), MIX_MAX_VOLUME); // the mixer's answer: the old volume
    Channel::Allocate(0);
    Audio::Close();
    // With no device there is no old volume to ask for, so the value passed in comes back.
    EXPECT_EQ(fw.SetVolumeSounds(64), 64); // used to call the mixer without a device (segfault)
    Channel::DeleteGlobals();
}

TEST(FrameworkTest, RegisteredFontSizesBeyondTheIntRangeAreClamped) {
    // 1e20 is far beyond 2147483647, and converting such a value straight to int is undefined in
    // C++, so it has to be clamped while it is still floating point.
    std::ofstream("fonts.cfg") << "[registeredfonts]\nHuge=huge\n[huge]\nfont=none.ttf\nfontsize=1e20\n";
    TestFramework fw;
    ConfigFile fonts(u"fonts.cfg");
    fw.CreateRegisteredFonts(&fonts);
    // The log has to be on disk before it is opened for reading below.
    Debug::DebugFlush();
    std::ifstream log("debug.txt");
    const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    // The clamped size reaches the font, which opens no face larger than its largest size.
    EXPECT_NE(text.find("Font none.ttf of size 2147483647 cut to 256"), std::string::npos) << text;
    EXPECT_NE(text.find("Cannot create none.ttf font of size: 256"), std::string::npos) << text;
}
