// Sounds started by animation scripts on the dummy audio driver: a sound's end chooses the next
// state (SoundCueState), advances it (SoundCue), or is dropped while a SoundCueState waits; a
// sound that cannot play never cues.
#include <SDL/SDL_mixer.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "ImageMemberTestSupport.h"
#include "core/Audio.h"
#include "core/Channel.h"
#include "core/Sound.h"

using namespace image_test;

namespace {

std::u16string AudioFixture(const char* name)
{
    return TextConvert::FromUtf8(orvex_test::DataPath(std::string("audio/") + name));
}

class SoundScriptTest : public ImageFixture {
protected:
    void SetUp() override
    {
        ImageFixture::SetUp();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_TRUE(Audio::Open(512, 22050, AUDIO_S16SYS, 2)) << Mix_GetError();
        Register(u"AU_BEEP", "beep.wav");
        Register(u"AU_LONG", "beep.wav");
        Register(u"AU_SHORT", "blip.wav");
        Sound::RegisterSounds(table);
    }
    void TearDown() override
    {
        Channel::StopAll();
        cast.reset();
        Channel::DetachCueListener(nullptr);
        Sound::UnRegisterSounds(table);
        sounds.clear();
        Channel::Allocate(0);
        Audio::Close();
        Channel::DeleteGlobals();
        Sound::DeleteGlobals();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        ImageFixture::TearDown();
    }
    void Register(const std::u16string& name, const char* file)
    {
        sounds.push_back(std::make_unique<Sound>(AudioFixture(file), false));
        table[name] = sounds.back().get();
    }
    // Frames of 1 ms game time, a few real ms apart so that the mixer gets on, until done.
    bool RunUntil(const std::function<bool()>& done, Uint32 boundMs = 8000)
    {
        const Uint32 start = SDL_GetTicks();
        while (!done()) {
            if (SDL_GetTicks() - start > boundMs)
                return false;
            SDL_Delay(3);
            Channel::CheckSoundEndCues();
            Step(now + 1);
        }
        return true;
    }
    void RunFor(Uint32 ms)
    {
        RunUntil([] { return false; }, ms);
    }
    std::vector<std::unique_ptr<Sound>> sounds;
    Sound::SoundMap table;
};

TEST_F(SoundScriptTest, SoundEndChoosesTheStateAndCancelsTheRepetition)
{
    ScriptedImage* m = Start("sound.cfg");
    Step(1);
    ASSERT_EQ(m->States(), std::vector<int>{0});
    EXPECT_GT(Mix_Playing(-1), 0); // the sound started
    EXPECT_EQ(m->GetSoundCueState(), 7);
    EXPECT_EQ(m->GetLoopCounter(), 4);
    ASSERT_TRUE(RunUntil([&] { return m->GetState() == 7 && !m->entered.empty() && m->entered.back().state == 7; }));
    EXPECT_EQ(m->GetX(), 7);
    EXPECT_EQ(m->GetLoopCounter(), 0); // the pending LoopState was cancelled
    EXPECT_EQ(m->GetSoundCueState(), CastMemberImage::kNotSet);
    // State 7's SoundCue moves on to 8; AU_NOPE cannot play and so never cues.
    ASSERT_TRUE(RunUntil([&] { return m->entered.back().state == 8; }));
    RunFor(400);
    EXPECT_EQ(m->States(), (std::vector<int>{0, 7, 8}));
}

TEST_F(SoundScriptTest, SoundCueAdvancesAfterEveryLoop)
{
    ScriptedImage* m = Start("soundcue.cfg");
    Step(1);
    const Uint32 start = SDL_GetTicks();
    ASSERT_TRUE(RunUntil([&] { return m->entered.back().state == 1; }));
    EXPECT_GE(SDL_GetTicks() - start, 200u); // two plays of a 0.12 s sound
    EXPECT_EQ(m->GetX(), 1);
}

TEST_F(SoundScriptTest, ASoundCueIsDroppedWhileASoundCueStateWaits)
{
    ScriptedImage* m = Start("pending.cfg");
    Step(1);
    Step(2);
    ASSERT_EQ(m->States(), (std::vector<int>{0, 1}));
    ASSERT_TRUE(RunUntil([&] { return m->entered.back().state == 7; }));
    EXPECT_EQ(m->States(), (std::vector<int>{0, 1, 7})); // never state 2
    Debug::DebugFlush();
    std::ifstream in("debug.txt");
    std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(log.find("NOTICE: A SoundCue was ignored because there is a pending SoundCueState in effect."),
              std::string::npos);
}

TEST_F(SoundScriptTest, AMemberDeletedWhileItsSoundPlaysIsNeverCued)
{
    ScriptedImage* m = Start("soundcue.cfg");
    bool gone = false;
    m->deletedFlag = &gone;
    Step(1);
    ASSERT_GT(Mix_Playing(-1), 0);
    cast->SafeDelete(m);
    Step(2);
    ASSERT_TRUE(gone);
    Channel::StopAll(); // the stopped sound is reported at the next check
    RunFor(100);
    EXPECT_TRUE(Channel::AllStopped());
}

} // namespace
