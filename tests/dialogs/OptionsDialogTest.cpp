// The options dialog over its description fixture: volumes and percents, the reports it takes
// only once shown, full screen applied by OK alone, Escape undoing full screen and high detail,
// the sliders' test sound and music, the version line, and the dialogs it opens.
#include "StandardDialogSupport.h"

#include "core/ConfigFileGame.h"
#include "core/Music.h"
#include "dialogs/ConfigFileHighDetailDialog.h"
#include "dialogs/ConfigFileTellAFriendDialog.h"
#include "dialogs/HighDetailDialog.h"
#include "dialogs/OptionsDialog.h"

using namespace dialog_test;

namespace {

// Checks what an OptionsDialog does with user actions in three places: the settings object in
// memory, game.cfg on disk and the log of reports. Make builds and initialises a dialog, and Open
// also shows it and passes the attach guard, so a test can choose to report to a dialog that is
// not shown yet. SlideTo and the click helpers then act as the user would. To see whether
// something was saved, a test compares the raw bytes from ReadFile or loads a fresh
// ConfigFileGame, because the object in memory may differ from the file.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class OptionsDialogTest : public StandardDialogFixture {
protected:
    void SetUp() override
    {
        StandardDialogFixture::SetUp();
        outside = std::make_unique<OutsideListener>(&log);
        // Half and a quarter of the full volume 128, so the sliders start at 50 and 25 percent.
        // The file must be written before ConfigFileGame loads it.
        std::ofstream("game.cfg") << "[game]\nsoundsvol=64\nmusicvol=32\nhighdetail=1\nfullscreen=0\n";
        settings = std::make_unique<ConfigFileGame>(u"game.cfg");
        script.highDetail = Load<ConfigFileHighDetailDialog>("dhighdetail.cfg");
        script.tellAFriend = Load<ConfigFileTellAFriendDialog>("dtellfriend.cfg");
    }
    void TearDown() override
    {
        StandardDialogFixture::TearDown();
        // The dialogs work on the raw pointer from settings.get(), so the object goes after the
        // base teardown.
        settings.reset();
    }
    OptionsDialog* Make(const std::string& overrides = "")
    {
        options = Load<ConfigFile>("doptions.cfg", overrides);
        auto* d = Own(new OptionsDialog(&framework, &script, settings.get(), options, script.highDetail,
                                        script.tellAFriend, cast, 4, nullptr, outside.get()));
        d->Init(options, u"dialog");
        return d;
    }
    OptionsDialog* Open(const std::string& overrides = "")
    {
        OptionsDialog* d = Make(overrides);
        d->Show(0, 0, -1, -1, false, 0);
        PastAttachGuard();
        return d;
    }
    // The slider's knob dragged to a percent (the track's travel is 180 pixels).
    void SlideTo(OptionsDialog* d, DialogItem* slider, int percent)
    {
        // The travel starts 10 pixels inside the slider: 75 percent is 10 + 135 = 145 pixels from
        // its left edge.
        const int x = d->GetX() + slider->GetX() + 10 + percent * 180 / 100;
        const int y = d->GetY() + slider->GetY() + 5;
        Press(x, y);
        Release(x, y);
    }
    std::unique_ptr<OutsideListener> outside;
    std::unique_ptr<ConfigFileGame> settings;
    ConfigFile* options = nullptr;
};

TEST(OptionsPercentTest, VolumesAndPercentsConvertByTruncation)
{
    struct Case {
        int volume, percent;
    };
    // 1 * 100 / 128 and 127 * 100 / 128 lose their fractions and give 0 and 99.
    for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{64, 50}, Case{96, 75}, Case{127, 99}, Case{128, 100}})
        EXPECT_EQ(OptionsDialog::VolumeToPercent(c.volume), c.percent) << c.volume;
    // The way back also rounds down, so it need not return the starting volume: 127 gives 99
    // percent, and 99 * 128 / 100 gives 126.
    for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{64, 50}, Case{96, 75}, Case{126, 99}, Case{128, 100}})
        EXPECT_EQ(OptionsDialog::PercentToVolume(c.percent), c.volume) << c.percent;
}

TEST_F(OptionsDialogTest, TheControlsComeFromTheirSectionsWithTheirIds)
{
    Debug::SetProductVersion(u"2.5");
    OptionsDialog* d = Open();
    for (int id : {1, 20, 50, 51, 52, 53, 54, 55})
        EXPECT_NE(d->GetItemByID(id), nullptr) << id;
    EXPECT_EQ(d->GetItemByID(20)->GetText(), u"ver 2.5");
    EXPECT_EQ(d->GetSoundsSliderItem()->GetSliderValue(), 50);
    EXPECT_EQ(d->GetMusicSliderItem()->GetSliderValue(), 25);
    EXPECT_TRUE(d->GetItemByID(52)->GetState());
    // The screen shows a window, whatever the stored setting says.
    EXPECT_FALSE(d->GetItemByID(53)->GetState());
    // The two buttons that open other dialogs leave this one open (0), while OK ends it (1).
    EXPECT_EQ(d->GetItemByID(54)->GetExit(), 0);
    EXPECT_EQ(d->GetItemByID(55)->GetExit(), 0);
    EXPECT_EQ(d->GetItemByID(1)->GetExit(), 1);
    Debug::SetProductVersion(u"Unknown");
}

TEST_F(OptionsDialogTest, SwitchedOffParts)
{
    struct Case {
        const char* overrides;
        std::vector<int> present, absent;
    };
    // Switching high detail off takes its explanation button, 54, along, whereas an empty moreinfo
    // image removes 54 and leaves the box, 52.
    const Case cases[] = {
        {"[tellafriend]\nuse=0\n", {52, 54}, {55}},
        {"[highdetail]\nuse=0\n", {55}, {52, 54}},
        {"[options_controls]\n1=frame\n", {1, 50}, {20}},
        {"[soundsslider]\nleftimage=\n", {51}, {50}},
        {"[moreinfo]\nimg=\n", {52}, {54}},
    };
    for (const Case& c : cases) {
        OptionsDialog* d = Make(c.overrides);
        for (int id : c.present)
            EXPECT_NE(d->GetItemByID(id), nullptr) << c.overrides << id;
        for (int id : c.absent)
            EXPECT_EQ(d->GetItemByID(id), nullptr) << c.overrides << id;
    }
    // With this setting the box takes the stored value, and it does so when the dialog is built:
    // the first one stays unchecked although the setting changes afterwards.
    OptionsDialog* reflecting = Make("[fullscreen]\nreflectreality=0\n");
    settings->SetFullScreen(true, false);
    OptionsDialog* stored = Make("[fullscreen]\nreflectreality=0\n");
    EXPECT_FALSE(reflecting->GetItemByID(53)->GetState());
    EXPECT_TRUE(stored->GetItemByID(53)->GetState());
}

TEST_F(OptionsDialogTest, TheSlidersSetTheVolumesAtOnceAndOnlyOnceShown)
{
    OptionsDialog* d = Make();
    // The report is sent by hand to a dialog that has not been shown, and it must leave the volume
    // at 64.
    d->DialogItemSet(4, OptionsDialog::kSoundsSliderId, 75, false);
    EXPECT_FALSE(d->SettingsChanged());
    EXPECT_EQ(settings->_soundsVolume, 64);
    d->Show(0, 0, -1, -1, false, 0);
    PastAttachGuard();

    SlideTo(d, d->GetSoundsSliderItem(), 75);
    // 75 percent is 75 * 128 / 100 = 96, and the mixer is told the same number.
    EXPECT_EQ(settings->_soundsVolume, 96);
    EXPECT_EQ(Only(log, "sounds volume"), Log{"sounds volume 96"});
    EXPECT_TRUE(Only(log, "music volume").empty());
    // 100 % gives the mixer 128; the file keeps at most 127.
    SlideTo(d, d->GetMusicSliderItem(), 100);
    EXPECT_EQ(Only(log, "music volume"), Log{"music volume 128"});
    EXPECT_EQ(settings->_musicVolume, 127);
    EXPECT_TRUE(d->SettingsChanged());
    // Kept in memory until OK.
    EXPECT_EQ(ConfigFileGame(u"game.cfg")._soundsVolume, 64);
}

TEST_F(OptionsDialogTest, TheSoundsSliderCanAlsoSetTheMusicAndThenPlaysNoSample)
{
    AudioOn audio({});
    ASSERT_TRUE(audio.ok);
    Sound sample(TextConvert::FromUtf8(orvex_test::DataPath("audio/blip.wav")), false);
    // A sample is supplied, so the missing test channel at the end is due to the setting and not
    // to a lack of sound.
    script.sliderSound = &sample;
    OptionsDialog* d = Open("[soundsslider]\nsoundcontrolsmusic=1\n");
    EXPECT_TRUE(d->SoundsControlMusic());
    SlideTo(d, d->GetSoundsSliderItem(), 75);
    EXPECT_EQ(Only(log, "sounds volume"), Log{"sounds volume 96"});
    EXPECT_EQ(Only(log, "music volume"), Log{"music volume 96"});
    EXPECT_EQ(settings->_musicVolume, 96);
    EXPECT_EQ(d->GetTestChannel(), nullptr);
}

TEST_F(OptionsDialogTest, HoldingASliderPlaysItsSampleOrTheMenuMusic)
{
    AudioOn audio({});
    ASSERT_TRUE(audio.ok);
    Sound sample(TextConvert::FromUtf8(orvex_test::DataPath("audio/blip.wav")), false);
    std::unique_ptr<Music> music(Music::LoadMusic(TextConvert::FromUtf8(orvex_test::DataPath("audio/tune.ogg"))));
    ASSERT_NE(music, nullptr);
    script.sliderSound = &sample;
    script.music = music.get();
    OptionsDialog* d = Open();
    DialogItem* sounds = d->GetSoundsSliderItem();
    const int sx = d->GetX() + sounds->GetX() + 50, sy = d->GetY() + sounds->GetY() + 5;
    Press(sx, sy);
    // The sample is 50 ms long: on a loaded machine it may already have ended, so the test
    // asks only that the press started it on a channel of its own.
    ASSERT_NE(d->GetTestChannel(), nullptr);
    Release(sx, sy);
    EXPECT_EQ(d->GetTestChannel(), nullptr);
    EXPECT_EQ(AudioOn::Playing(), 0);

    DialogItem* musicSlider = d->GetMusicSliderItem();
    const int mx = d->GetX() + musicSlider->GetX() + 50, my = d->GetY() + musicSlider->GetY() + 5;
    Press(mx, my);
    EXPECT_TRUE(d->MusicStartedBySlider());
    EXPECT_TRUE(Music::IsPlaying());
    Release(mx, my);
    EXPECT_FALSE(d->MusicStartedBySlider());
    EXPECT_TRUE(Music::IsFadingOut());
    // Letting go fades the music rather than cutting it, so it may still be sounding here. Stop
    // ends it before the Music object is freed at the end of the test.
    Music::Stop();
}

TEST_F(OptionsDialogTest, FullScreenChangesOnlyWithOkAndOkWithoutChangesWritesNothing)
{
    const std::string before = ReadFile("game.cfg");
    OptionsDialog* d = Open();
    Frame(400);
    ClickId(d, OptionsDialog::kOkId);
    EXPECT_TRUE(d->IsDetached());
    EXPECT_EQ(ReadFile("game.cfg"), before);
    EXPECT_TRUE(Only(log, "script").empty());
    Frame();

    OptionsDialog* again = Open();
    ClickId(again, OptionsDialog::kFullScreenId);
    // The click changes the setting in memory and remembers the earlier state, 0 for a window, but
    // the script hears nothing until OK.
    EXPECT_TRUE(settings->_fullScreen);
    EXPECT_EQ(again->GetFullScreenBefore(), 0);
    EXPECT_TRUE(Only(log, "script").empty());
    Frame(400);
    ClickId(again, OptionsDialog::kOkId);
    EXPECT_EQ(Only(log, "script"), Log{"script fullscreen on"});
    EXPECT_TRUE(ConfigFileGame(u"game.cfg")._fullScreen);
}

TEST_F(OptionsDialogTest, ABoxWithoutImmediateActionReportsOnOk)
{
    OptionsDialog* d = Open("[fullscreen]\nimmediateaction=0\n");
    ClickId(d, OptionsDialog::kFullScreenId);
    // With immediateaction=0 the click changes nothing but the box, so OK has to read the box
    // itself.
    EXPECT_FALSE(settings->_fullScreen);
    EXPECT_FALSE(d->SettingsChanged());
    Frame(400);
    ClickId(d, OptionsDialog::kOkId);
    EXPECT_EQ(Only(log, "script"), Log{"script fullscreen on"});
    EXPECT_TRUE(ConfigFileGame(u"game.cfg")._fullScreen);
}

TEST_F(OptionsDialogTest, EscapeUndoesFullScreenAndHighDetailButNotTheVolumes)
{
    OptionsDialog* d = Open();
    ClickId(d, OptionsDialog::kFullScreenId);
    Frame(400);
    // The second click brings full screen back to off, so undoing must go by the state before the
    // first click, not toggle once more.
    ClickId(d, OptionsDialog::kFullScreenId);
    Frame(400);
    ClickId(d, OptionsDialog::kHighDetailId);
    SlideTo(d, d->GetSoundsSliderItem(), 25);
    EXPECT_FALSE(settings->_highDetail);
    EXPECT_EQ(Only(log, "high detail"), Log{"high detail off"});
    Key(SDLK_ESCAPE, 27);
    EXPECT_FALSE(settings->_fullScreen);
    EXPECT_TRUE(settings->_highDetail);
    // The undo is reported as well, so the listener ends with high detail on again.
    EXPECT_EQ(Only(log, "high detail"), (Log{"high detail off", "high detail on"}));
    EXPECT_EQ(settings->_soundsVolume, 32);
    // Nothing counts as changed after Escape, although the sounds volume stays at 25 * 128 / 100 =
    // 32.
    EXPECT_FALSE(d->SettingsChanged());
    EXPECT_EQ(d->GetFullScreenBefore(), -1);
    EXPECT_EQ(d->GetHighDetailBefore(), -1);
}

TEST_F(OptionsDialogTest, MoreInfoOpensTheHighDetailExplanationOverTheOptions)
{
    OptionsDialog* d = Open();
    ClickId(d, OptionsDialog::kMoreInfoId);
    // The cast yields null both for a missing child and for one of another type, so one check
    // covers both.
    auto* info = dynamic_cast<HighDetailDialog*>(script.children[DialogScript::kHighDetailDialog]);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->GetDialogId(), OptionsDialog::kHighDetailDialogId);
    // The explanation is the child and the options stay the main dialog, so closing the child
    // makes the options current again.
    EXPECT_EQ(cast->GetChildDialog(), info);
    EXPECT_EQ(cast->GetMainDialog(), d);
    ASSERT_NE(info->GetItemByID(1), nullptr);
    EXPECT_EQ(info->GetItemByID(1)->GetExit(), 1);
    PastAttachGuard();
    ClickId(info, 1);
    Frame();
    EXPECT_EQ(cast->GetDialog(), d);
    // A second opening replaces the first.
    Frame(400);
    ClickId(d, OptionsDialog::kMoreInfoId);
    EXPECT_NE(script.children[DialogScript::kHighDetailDialog], nullptr);
    EXPECT_EQ(cast->GetChildDialog(), script.children[DialogScript::kHighDetailDialog]);
}

} // namespace
