// Screen music: playlists through the controller over a fake backend, the looped single track,
// and one run on the dummy audio driver where the mixer's end-of-track report comes from its
// own thread and is acted on in the main thread's frame.
#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include <SDL/SDL_mixer.h>

#include "core/Audio.h"
#include "core/ConfigFile.h"
#include "core/CueListener.h"
#include "core/Music.h"
#include "game/GameScreenSupport.h"
#include "game/music/CGameMusic.h"
#include "game/music/CMusicContoller.h"
#include "sprites/Cast.h"
#include "support/TestEnv.h"

using namespace game_test;

namespace {

// Plays nothing; writes down what it is told. A track "ends" when the test says so.
class FakeBackend : public CGameMusic::Backend {
public:
    explicit FakeBackend(EventLog* log) : _log(log) {}
    void Play(const std::u16string& track, int loops) override
    {
        _log->Add("play " + Narrow(track) + " " + std::to_string(loops));
        current = track;
        playing = true;
    }
    void Stop() override
    {
        if (!current.empty())
            _log->Add("stop " + Narrow(current));
        current.clear();
        playing = false;
    }
    bool HasTrack() override { return !current.empty(); }
    bool IsPlaying() override { return playing; }
    void HookFinished() override { ++hooks; }
    std::u16string current;
    bool playing = false;
    int hooks = 0;

private:
    EventLog* _log;
};

// The script's part: cue 14 gets the music's answer, as the game script gives it.
class Script : public CueListener {
public:
    void Cue(CastMember* member, int cue, const std::u16string&) override
    {
        cues.push_back({cue, member, std::this_thread::get_id()});
        if (cue == CGameMusic::kMusicCue && music)
            music->OnMusicCue();
    }
    struct Heard {
        int cue;
        CastMember* member;
        std::thread::id thread;
    };
    std::vector<Heard> cues;
    CGameMusic* music = nullptr;
};

class GameMusicTest : public GameScreenFixture {
protected:
    void SetUp() override
    {
        GameScreenFixture::SetUp();
        WriteConfig("cfg/music.cfg",
                    "[journal]\nmusic1=a.ogg\nmusic2=b.ogg\nmusic4=d.ogg\nmusic=ignored.ogg\n"
                    "[map]\nmusic=map.ogg\n"
                    "[silent]\n");
        config = std::make_unique<ConfigFile>(u"cfg/music.cfg");
        auto fake = std::make_unique<FakeBackend>(&events);
        backend = fake.get();
        music = std::make_unique<CGameMusic>(manager->GetCast(), &listener, std::move(fake));
        music->SetConfig(config.get());
        listener.music = music.get();
    }
    void TearDown() override
    {
        music.reset();
        GameScreenFixture::TearDown();
    }
    // The current track ends as the mixer would report it.
    void EndTrack()
    {
        backend->playing = false;
        CGameMusic::NotifyFinished();
    }

    Script listener;
    std::unique_ptr<ConfigFile> config;
    FakeBackend* backend = nullptr;
    std::unique_ptr<CGameMusic> music;
};

TEST_F(GameMusicTest, APlaylistPlaysEachTrackOnceInTurnAndWraps)
{
    music->PlayScreenMusic(u"journal");
    EXPECT_EQ(music->GetPlaylist(), (std::vector<std::u16string>{u"a.ogg", u"b.ogg"})); // up to the gap
    ASSERT_NE(music->GetController(), nullptr);
    Frame();
    EXPECT_EQ(events.Joined(), "play a.ogg 0");
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_EQ(events.Joined(), "play a.ogg 0"); // still playing: nothing more
    EndTrack();
    Frame();
    Frame();
    EXPECT_EQ(events.Joined(), "play a.ogg 0 / stop a.ogg / play b.ogg 0");
    EndTrack();
    Frame();
    Frame();
    EndTrack();
    Frame();
    Frame();
    EXPECT_EQ(events.Joined(), "play a.ogg 0 / stop a.ogg / play b.ogg 0 / stop b.ogg / play a.ogg 0 / stop a.ogg / "
                               "play b.ogg 0");
    EXPECT_GE(backend->hooks, 1);
    for (const Script::Heard& h : listener.cues) {
        EXPECT_EQ(h.cue, 14);
        EXPECT_EQ(h.member, music->GetController());
    }
}

TEST_F(GameMusicTest, ASingleTrackLoopsForEverAndNeverAdvances)
{
    music->PlayScreenMusic(u"map");
    EXPECT_FALSE(music->HasPlaylist());
    EXPECT_EQ(music->GetController(), nullptr);
    EXPECT_EQ(events.Joined(), "play map.ogg -1");
    for (int i = 0; i < 10; ++i)
        Frame();
    EXPECT_EQ(events.Joined(), "play map.ogg -1");
    EXPECT_EQ(backend->hooks, 0);
    EXPECT_TRUE(listener.cues.empty());
}

TEST_F(GameMusicTest, TheTrackAlreadyPlayingIsNotStartedAgain)
{
    music->PlayScreenMusic(u"map");
    music->PlayScreenMusic(u"map");
    music->PlayMusic(u"map.ogg", -1);
    EXPECT_EQ(events.Joined(), "play map.ogg -1");
    backend->playing = false; // it stopped by itself: asked again, it starts again
    music->PlayMusic(u"map.ogg", -1);
    EXPECT_EQ(events.Joined(), "play map.ogg -1 / stop map.ogg / play map.ogg -1");
}

TEST_F(GameMusicTest, StoppingTheScreensMusicEndsThePlaylist)
{
    music->PlayScreenMusic(u"journal");
    Frame();
    music->StopScreenMusic();
    EXPECT_FALSE(music->HasPlaylist());
    EXPECT_EQ(music->GetTrack(), u"");
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_EQ(events.Joined(), "play a.ogg 0 / stop a.ogg");
    // A section with neither keys plays nothing.
    music->PlayScreenMusic(u"silent");
    Frame();
    EXPECT_EQ(events.Joined(), "play a.ogg 0 / stop a.ogg");
}

TEST_F(GameMusicTest, OurOwnStopIsNoEndOfTrack)
{
    music->PlayScreenMusic(u"journal");
    Frame();
    CGameMusic::NotifyFinished(); // the mixer reports the halt of the track being replaced
    music->PlayMusic(u"other.ogg", 0);
    EXPECT_FALSE(music->TakeFinished());
    EXPECT_EQ(music->GetTrack(), u"other.ogg");
}

// The mixer on SDL's dummy audio driver, which mixes in real time on its own thread.
class GameMusicAudioTest : public GameMusicTest {
protected:
    void SetUp() override
    {
        GameMusicTest::SetUp();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_TRUE(Audio::Open(512, 22050, AUDIO_S16SYS, 2)) << Mix_GetError();
        const std::string tune = orvex_test::DataPath("audio/tune.ogg");
        const std::string chirp = orvex_test::DataPath("audio/chirp.ogg");
        WriteConfig("cfg/realmusic.cfg", "[journal]\nmusic1=" + tune + "\nmusic2=" + chirp + "\n");
        real = std::make_unique<ConfigFile>(u"cfg/realmusic.cfg");
        music = std::make_unique<CGameMusic>(manager->GetCast(), &listener);
        music->SetConfig(real.get());
        listener.music = music.get();
    }
    void TearDown() override
    {
        music.reset();
        Mix_HookMusicFinished(nullptr);
        Audio::Close();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        GameMusicTest::TearDown();
    }
    std::unique_ptr<ConfigFile> real;
};

TEST_F(GameMusicAudioTest, TheEndOfATrackStartsTheNextOneFromTheMainThread)
{
    music->PlayScreenMusic(u"journal");
    Frame();
    ASSERT_TRUE(Music::IsPlaying());
    const std::u16string first = music->GetTrack();
    EXPECT_NE(first.find(u"tune.ogg"), std::u16string::npos);
    // The tune lasts a quarter of a second of real time.
    const Uint32 start = SDL_GetTicks();
    bool ended = false; // the finished track is dropped before the next one starts
    while (music->GetTrack().find(u"chirp.ogg") == std::u16string::npos && SDL_GetTicks() - start < 8000) {
        ended = ended || music->GetTrack().empty();
        Frame();
        SDL_Delay(5);
    }
    EXPECT_TRUE(ended);
    EXPECT_NE(music->GetTrack().find(u"chirp.ogg"), std::u16string::npos);
    EXPECT_TRUE(Music::IsPlaying());
    ASSERT_FALSE(listener.cues.empty());
    for (const Script::Heard& h : listener.cues)
        EXPECT_EQ(h.thread, std::this_thread::get_id());
}

} // namespace
