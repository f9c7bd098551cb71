// Mixer channels: the pool, the finished report on the audio thread and the cues delivered on
// the main thread.
#include "core/AudioFixture.h"

#include "core/LogLock.h"

using audio_test::AudioTest;
using audio_test::DeliverUntil;
using audio_test::Heard;
using audio_test::Recorder;
using audio_test::WaitUntil;

namespace {

// Adds nothing to AudioTest except a suite name of its own. Each test starts with the device open
// and no channels, so the first sound played lands on channel 0 and exact channel numbers can be
// demanded.
class ChannelTest : public AudioTest {};

TEST_F(ChannelTest, SoundPlayedByNameEndsWithCue11OnTheMainThreadToItsListener) {
    Register({{u"AU_BEEP", "blip.wav"}});
    Recorder listener;
    Recorder bystander;
    // The last two arguments are the target state and its delay. A state of -1 means there is
    // none, and then the end of the sound is reported as text cue 11 carrying the sound's name.
    const int channel = Sound::Play(u"AU_BEEP", &listener, -1, 1);
    ASSERT_EQ(channel, 0);

    // DeliverUntil calls CheckSoundEndCues on this thread, so the thread recorded with the cue
    // must be the main one although the sound ended on the audio thread.
    ASSERT_TRUE(DeliverUntil([&] { return !listener.heard.empty(); }));
    // A few more frames: the cue is delivered once only.
    for (int i = 0; i < 20; ++i) {
        Channel::CheckSoundEndCues();
        SDL_Delay(2);
    }
    ASSERT_EQ(listener.heard.size(), 1u);
    const Heard& cue = listener.heard[0];
    EXPECT_EQ(cue.kind, Heard::kTextCue);
    EXPECT_EQ(cue.type, 11);
    EXPECT_EQ(cue.text, u"AU_BEEP");
    EXPECT_FALSE(cue.member);
    EXPECT_EQ(cue.thread, mainThread);
    EXPECT_TRUE(bystander.heard.empty());
}

TEST_F(ChannelTest, TargetStateArrivesAsStateChangeInsteadOfCue11) {
    Register({{u"AU_BEEP", "blip.wav"}});
    Recorder listener;
    // State 5 and delay 2 must reach ChangeStateSound unchanged; the recorder keeps them as type
    // and value.
    ASSERT_GE(Sound::Play(u"AU_BEEP", &listener, 5, 2), 0);
    ASSERT_TRUE(DeliverUntil([&] { return !listener.heard.empty(); }));
    ASSERT_EQ(listener.heard.size(), 1u);
    EXPECT_EQ(listener.heard[0].kind, Heard::kState);
    EXPECT_EQ(listener.heard[0].type, 5);
    EXPECT_EQ(listener.heard[0].value, 2);
    EXPECT_EQ(listener.heard[0].thread, mainThread);
}

TEST_F(ChannelTest, PoolGrowsOneAtATimeToFiftyThenHandsOutTheNullChannel) {
    Register({{u"AU_LOOP", "blip.wav"}});
    Recorder listener;
    EXPECT_EQ(Channel::ChannelCount(), 0);
    // Number and count are checked at every step: play i gets channel i and leaves i + 1 channels,
    // so the pool grows by one when no channel is free, not in blocks.
    for (int i = 0; i < Channel::kMaxChannels; ++i) {
        // Looping for ever keeps every channel busy however slow this machine is.
        ASSERT_EQ(Sound::Play(u"AU_LOOP", -1, &listener, -1, 1), i);
        ASSERT_EQ(Channel::ChannelCount(), i + 1);
    }
    // With every channel busy and the pool at its limit, a play answers -1 and leaves the count
    // alone.
    EXPECT_EQ(Sound::Play(u"AU_LOOP", -1, &listener, -1, 1), -1);
    EXPECT_EQ(Channel::ChannelCount(), Channel::kMaxChannels);
    // An argument of -1 asks for a free channel. With none left the answer is an object numbered
    // -1, not a null pointer, so callers can use it without a check and its Play simply returns
    // false.
    Channel* null = Channel::GetChannel(-1);
    EXPECT_EQ(null->GetChannelNum(), -1);
    EXPECT_FALSE(null->Play(Sound::GetSound(u"AU_LOOP"), 0, -1, &listener, u"x", -1, 1));

    // StopAll keeps the listeners: one cue per stopped channel, then a free pool.
    Channel::StopAll();
    // StopAll by itself calls no listener. The ends it causes stay pending until this check, which
    // delivers all fifty in one pass.
    Channel::CheckSoundEndCues();
    EXPECT_EQ(listener.heard.size(), static_cast<size_t>(Channel::kMaxChannels));
    EXPECT_TRUE(Channel::AllStopped());
    EXPECT_EQ(Sound::Play(u"AU_LOOP", &listener, -1, 1), 0);
}

TEST_F(ChannelTest, StopDropsTheCueButStopAllDoesNot) {
    Register({{u"AU_LOOP", "blip.wav"}});
    Recorder stopped;
    Recorder stoppedAll;
    const int a = Sound::Play(u"AU_LOOP", -1, &stopped, -1, 1);
    const int b = Sound::Play(u"AU_LOOP", -1, &stoppedAll, -1, 1);
    ASSERT_EQ(a, 0);
    ASSERT_EQ(b, 1);
    // Stop on a single channel gives up its cue, whereas StopAll further down leaves the cue
    // pending. Code that waits for a cue must therefore not expect one after Stop.
    EXPECT_TRUE(Channel::GetChannel(a)->Stop());
    Channel::CheckSoundEndCues();
    EXPECT_TRUE(stopped.heard.empty());
    // Channel b still loops, so stopping a must not have touched it.
    EXPECT_FALSE(Channel::AllStopped());

    Channel::StopAll();
    Channel::CheckSoundEndCues();
    // Asked again after a second check, to show that the cue was dropped and not merely late.
    EXPECT_TRUE(stopped.heard.empty());
    ASSERT_EQ(stoppedAll.heard.size(), 1u);
    EXPECT_EQ(stoppedAll.heard[0].text, u"AU_LOOP");
    EXPECT_TRUE(Channel::AllStopped());
}

// Replays its sound from the cue until it has heard `wanted` ends.
class Replayer : public Recorder {
public:
    // Recorder::Cue stores the cue before it calls onCue, so the size already counts the current
    // one. With 5 wanted, cues 1 to 4 start a replay and the fifth does not, which makes five
    // plays with the one the test starts. The lambda holds this, so a Replayer must stay where it
    // was built.
    explicit Replayer(int wanted) : wanted_(wanted) {
        onCue = [this](const std::u16string&) {
            if (static_cast<int>(heard.size()) < wanted_) {
                channels.push_back(Sound::Play(u"AU_BEEP", this, -1, 1));
            }
        };
    }
    // The channel number each play returned, including the first play, which the test itself adds.
    std::vector<int> channels;

private:
    int wanted_;
};

TEST_F(ChannelTest, ListenerThatReplaysFromItsCueGetsExactlyOneCuePerSound) {
    Register({{u"AU_BEEP", "blip.wav"}});
    Replayer listener(5);
    listener.channels.push_back(Sound::Play(u"AU_BEEP", &listener, -1, 1));
    ASSERT_TRUE(DeliverUntil([&] { return listener.heard.size() >= 5; }));
    // Let any stray sound end and any stray cue arrive.
    ASSERT_TRUE(DeliverUntil([&] { return Channel::AllStopped(); }));
    // These extra rounds give a sixth cue the chance to show up; the wait above stops as soon as
    // the fifth has arrived.
    for (int i = 0; i < 20; ++i) {
        Channel::CheckSoundEndCues();
        SDL_Delay(2);
    }
    EXPECT_EQ(listener.heard.size(), 5u);
    EXPECT_EQ(listener.channels.size(), 5u);
    // The replay lands on the channel whose cue is being delivered: it must not inherit that cue.
    for (int c : listener.channels) EXPECT_EQ(c, 0);
    // Each replay reuses channel 0 from inside its own cue, so the channel must already count as
    // free when the listener is called. Otherwise the pool would have grown.
    EXPECT_EQ(Channel::ChannelCount(), 1);
}

TEST_F(ChannelTest, FreeChannelDeliversItsPendingCueWhenTakenBeforeTheNewSoundStarts) {
    Register({{u"AU_BEEP", "blip.wav"}});
    Recorder first;
    Recorder second;
    ASSERT_EQ(Sound::Play(u"AU_BEEP", &first, -1, 1), 0);
    // The sound ends on the audio thread; nobody delivers yet.
    ASSERT_TRUE(WaitUntil([] { return Channel::AllStopped(); }));
    // WaitUntil delivers nothing, so the cue is still pending on channel 0 although the sound has
    // ended.
    EXPECT_TRUE(first.heard.empty());

    // Taking channel 0 hands over the pending cue inside this call, before the channel takes on
    // its new listener. Without that order the end of the first sound would be lost or go to the
    // wrong listener.
    ASSERT_EQ(Sound::Play(u"AU_BEEP", &second, 7, 3), 0);
    ASSERT_EQ(first.heard.size(), 1u); // delivered by taking the channel
    EXPECT_EQ(first.heard[0].type, 11);
    EXPECT_TRUE(second.heard.empty());

    ASSERT_TRUE(DeliverUntil([&] { return !second.heard.empty(); }));
    EXPECT_EQ(second.heard[0].kind, Heard::kState);
    EXPECT_EQ(second.heard[0].type, 7);
    // The cue was used up when the channel was taken, so the later checks must not deliver it a
    // second time.
    EXPECT_EQ(first.heard.size(), 1u);
}

TEST_F(ChannelTest, PlayThatFailsStillCuesAtTheNextCheck) {
    Register({{u"AU_BROKEN", "broken.ogg"}});
    Recorder listener;
    // A sound that never starts gets no finished report from the mixer, so the failed play has to
    // leave the cue pending itself. A listener waiting for the end is then still called, and one
    // check is enough, with no waiting.
    const int channel = Sound::Play(u"AU_BROKEN", &listener, -1, 1);
    EXPECT_EQ(channel, 0); // the channel it chose, although nothing plays
    EXPECT_FALSE(Sound::GetSound(u"AU_BROKEN")->IsLoaded());
    Channel::CheckSoundEndCues();
    ASSERT_EQ(listener.heard.size(), 1u);
    EXPECT_EQ(listener.heard[0].text, u"AU_BROKEN");
}

// The name is looked up before a channel is chosen, so an unknown one leaves the pool empty and no
// cue pending. This differs from a known sound that fails to load, which takes a channel and does
// cue.
TEST_F(ChannelTest, UnknownNameAnswersMinusOneAndTakesNoChannel) {
    Recorder listener;
    EXPECT_EQ(Sound::Play(u"AU_NOWHERE", &listener, -1, 1), -1);
    EXPECT_EQ(Sound::Play(u"AU_NOWHERE", 2, &listener, -1, 1), -1);
    EXPECT_EQ(Sound::FadeIn(u"AU_NOWHERE", 100, &listener, -1, 1), -1);
    EXPECT_EQ(Sound::PlayOneOf(u"AU_NOWHERE", &listener, -1, 1, false), -1);
    EXPECT_EQ(Sound::PlayInOrder(u"AU_NOWHERE", &listener, -1, 1, false, true), -1);
    EXPECT_EQ(Channel::ChannelCount(), 0);
    Channel::CheckSoundEndCues();
    EXPECT_TRUE(listener.heard.empty());
}

TEST_F(ChannelTest, ReplayingOnABusyChannelKeepsItBusy) {
    Sound* loop = Make("blip.wav");
    Recorder listener;
    // On an empty pool, asking for a free channel creates channel 0. The test then plays on the
    // channel directly, so it can choose the cue text itself.
    Channel* channel = Channel::GetChannel(-1);
    ASSERT_EQ(channel->GetChannelNum(), 0);
    ASSERT_TRUE(channel->Play(loop, -1, -1, &listener, u"first", -1, 1));
    // Played again in place, as the options dialog does with its test channel.
    ASSERT_TRUE(channel->Play(loop, -1, -1, &listener, u"second", -1, 1));
    // Starting a sound on a busy channel makes the mixer report the old one as finished. That
    // report belongs to the first sound and must neither free the channel nor raise a cue.
    EXPECT_TRUE(channel->IsPlaying());
    EXPECT_EQ(Channel::GetChannel(-1)->GetChannelNum(), 1); // channel 0 is still ours
    Channel::CheckSoundEndCues();
    EXPECT_TRUE(listener.heard.empty());

    Channel::StopAll();
    Channel::CheckSoundEndCues();
    // Two plays but one cue, carrying the second text: the replay replaced what the channel had to
    // report.
    ASSERT_EQ(listener.heard.size(), 1u);
    EXPECT_EQ(listener.heard[0].text, u"second");
}

TEST_F(ChannelTest, NullChannelNeverReachesTheMixersOtherChannels) {
    Sound* loop = Make("blip.wav");
    Recorder listener;
    Channel* channel = Channel::GetChannel(-1);
    ASSERT_TRUE(channel->Play(loop, -1, -1, &listener, u"loop", -1, 1));

    // Any invalid number gives the null channel; -1 must not mean "every channel" to the mixer.
    for (int n : {-2, 1, 50, 1000}) {
        // The numbers cover a negative one, the first past a pool of one channel, the pool limit
        // and one far beyond. The value -1 is left out because GetChannel takes it as a request
        // for a free channel.
        Channel* null = Channel::GetChannel(n);
        ASSERT_EQ(null->GetChannelNum(), -1) << n;
        null->Stop();
        null->Pause();
        EXPECT_FALSE(null->FadeOut(10));
        EXPECT_FALSE(null->Expire(10));
        EXPECT_FALSE(null->FadeIn(loop, 0, 10, -1, &listener, u"x", -1, 1));
    }
    // Channel 0 is the witness: had a call above passed -1 on to the mixer, its loop would now be
    // stopped, paused or fading.
    EXPECT_TRUE(channel->IsPlaying());
    EXPECT_FALSE(channel->IsPaused());
    EXPECT_FALSE(Channel::StopChannel(7));
    // The static calls check the number too, since a -1 passed on here would fade every channel.
    EXPECT_FALSE(Channel::FadeOutChannel(-1, 10));
    EXPECT_TRUE(channel->IsPlaying());
}

TEST_F(ChannelTest, FinishedReportTakesNoLockTheMainThreadHoldsWhileCallingTheMixer) {
    Register({{u"AU_BEEP", "blip.wav"}});
    Recorder listener;
    // The main thread holds the log lock while it calls the mixer and waits: were the report to
    // log (or take any lock of ours), the audio thread would block and the sound never end.
    LogLock hold;
    ASSERT_EQ(Sound::Play(u"AU_BEEP", &listener, -1, 1), 0);
    // A report blocked on the lock shows up as DeliverUntil running out its bound of 8 seconds and
    // returning false.
    ASSERT_TRUE(DeliverUntil([&] { return !listener.heard.empty(); }));
    EXPECT_EQ(listener.heard[0].type, 11);
}

TEST_F(ChannelTest, FinishedReportRunsWhileAnotherThreadHoldsTheLogLock) {
    Register({{u"AU_BEEP", "blip.wav"}});
    Recorder listener;
    // Every object the play needs exists before the lock is taken (making one takes it too).
    ASSERT_TRUE(Channel::Allocate(1));
    // Asking for a number outside the pool of one brings the null channel into being now, while
    // the log lock is still free.
    ASSERT_EQ(Channel::GetChannel(5)->GetChannelNum(), -1);
    // One flag tells the main thread that the lock is taken, the other lets the holder go. Without
    // waiting for the first, the sound could end before the lock was held and the test would prove
    // nothing.
    std::atomic<bool> holding{false};
    std::atomic<bool> release{false};
    std::thread holder([&] {
        LogLock hold;
        holding = true;
        while (!release) SDL_Delay(1);
    });
    ASSERT_TRUE(WaitUntil([&] { return holding.load(); }));
    ASSERT_EQ(Sound::Play(u"AU_BEEP", &listener, -1, 1), 0);
    // The result is kept and asserted after the join: leaving the test while the holder is still
    // running would end the process in the destructor of std::thread.
    const bool ended = WaitUntil([] { return Channel::AllStopped(); });
    release = true;
    holder.join();
    ASSERT_TRUE(ended);
    // No check ran while the lock was held, so the wait tested the report on the audio thread
    // alone; delivery on the main thread comes here.
    Channel::CheckSoundEndCues();
    EXPECT_EQ(listener.heard.size(), 1u);
}

TEST_F(ChannelTest, DetachedListenerIsNeverCalled) {
    Register({{u"AU_BEEP", "blip.wav"}, {u"AU_LOOP", "beep.wav"}});
    auto gone = std::make_unique<Recorder>();
    Recorder kept;
    ASSERT_GE(Sound::Play(u"AU_BEEP", gone.get(), -1, 1), 0);
    ASSERT_GE(Sound::Play(u"AU_BEEP", &kept, -1, 1), 0);
    // A channel is handed a plain pointer and cannot tell when its listener dies, so the detach
    // has to come before the reset. It affects the channels of this listener, and the other sound
    // still cues.
    Channel::DetachCueListener(gone.get());
    gone.reset(); // a call into it now would be a use after free (caught by the sanitizers)
    ASSERT_TRUE(DeliverUntil([&] { return !kept.heard.empty(); }));
    // Both sounds must end, so that the one without a listener goes through the finished report as
    // well.
    ASSERT_TRUE(DeliverUntil([] { return Channel::AllStopped(); }));
    EXPECT_EQ(kept.heard.size(), 1u);

    // Null detaches everybody.
    ASSERT_GE(Sound::Play(u"AU_LOOP", -1, &kept, -1, 1), 0);
    // StopAll normally leaves a cue pending for each stopped channel, so the unchanged count below
    // shows that the null detach reached this one.
    Channel::DetachCueListener(nullptr);
    Channel::StopAll();
    Channel::CheckSoundEndCues();
    EXPECT_EQ(kept.heard.size(), 1u);
}

TEST_F(ChannelTest, AllocateGrowsAndShrinksThePoolToWhatTheMixerGrants) {
    EXPECT_TRUE(Channel::Allocate(16));
    EXPECT_EQ(Channel::ChannelCount(), 16);
    // An argument of -1 only asks SDL_mixer for its count, so this confirms that the mixer grew
    // along with the pool.
    EXPECT_EQ(Mix_AllocateChannels(-1), 16);
    for (int n = 0; n < 16; ++n) EXPECT_EQ(Channel::GetChannel(n)->GetChannelNum(), n);
    EXPECT_TRUE(Channel::Allocate(4));
    EXPECT_EQ(Channel::ChannelCount(), 4);
    // After shrinking to 4 the valid numbers are 0 to 3, and 4 gives the null channel again.
    EXPECT_EQ(Channel::GetChannel(4)->GetChannelNum(), -1);
    EXPECT_TRUE(Channel::Allocate(0));
    EXPECT_EQ(Channel::ChannelCount(), 0);
    // A negative count is refused and the pool stays as it was.
    EXPECT_FALSE(Channel::Allocate(-3));
    EXPECT_EQ(Channel::ChannelCount(), 0);
}

TEST_F(ChannelTest, PlayAfterTheDeviceClosedGrowsThePoolWithoutAskingTheMixer) {
    Register({{u"AU_BEEP", "blip.wav"}});
    Recorder listener;
    // The framework's shut-down order leaves an empty pool and a closed mixer that still counts
    // its freed channels; a sound played after that must not make the mixer shrink them.
    ASSERT_TRUE(Channel::Allocate(6));
    ASSERT_TRUE(Channel::Allocate(0));
    Audio::Close();
    // As with a broken file, the answer is the channel that was chosen, although a closed device
    // cannot play.
    EXPECT_EQ(Sound::Play(u"AU_BEEP", &listener, -1, 1), 0);
    EXPECT_EQ(Channel::ChannelCount(), 1);
    // Growing from 1 to 3 must keep channel 0 and its pending cue, which is not delivered until
    // the check below.
    EXPECT_TRUE(Channel::Allocate(3));
    EXPECT_EQ(Channel::ChannelCount(), 3);
    Channel::CheckSoundEndCues();
    ASSERT_EQ(listener.heard.size(), 1u); // the play that could not start
    EXPECT_EQ(listener.heard[0].text, u"AU_BEEP");
}

TEST_F(ChannelTest, EveryChannelOfThePoolPlaysAfterTheDeviceReopens) {
    Sound* loop = Make("blip.wav");
    Recorder listener;
    // Allocated while open and while closed: reopening gives the mixer its default count again.
    for (bool allocateWhileOpen : {true, false}) {
        SCOPED_TRACE(allocateWhileOpen);
        if (allocateWhileOpen) {
            ASSERT_TRUE(Channel::Allocate(12));
        }
        Audio::Close();
        if (!allocateWhileOpen) {
            ASSERT_TRUE(Channel::Allocate(12));
        }
        ASSERT_TRUE(Audio::Open(512, 22050, AUDIO_S16SYS, 2));
        loop->Init();
        // SDL_mixer opens with 8 channels of its own, so channel 11 of a pool of 12 can play only
        // if opening the device also brings the mixer back to the size of the pool.
        Channel* last = Channel::GetChannel(11);
        ASSERT_EQ(last->GetChannelNum(), 11);
        EXPECT_TRUE(last->Play(loop, -1, -1, &listener, u"last", -1, 1));
        EXPECT_TRUE(last->IsPlaying());
        Channel::StopAll();
        // Empties the pool, so that the second pass allocates its channels while the device is
        // closed.
        Channel::Allocate(0);
    }
}

TEST_F(ChannelTest, ListenerMayEmptyThePoolFromItsCue) {
    Register({{u"AU_BEEP", "blip.wav"}});
    Recorder first;
    Recorder second;
    // This runs while CheckSoundEndCues is still going through the pool. That loop may not rely on
    // a channel pointer or a count it read before calling a listener.
    first.onCue = [](const std::u16string&) { Channel::Allocate(0); };
    ASSERT_EQ(Sound::Play(u"AU_BEEP", &first, -1, 1), 0);
    ASSERT_EQ(Sound::Play(u"AU_BEEP", &second, -1, 1), 1);
    Channel::StopAll();
    Channel::CheckSoundEndCues(); // channel 0's cue deletes every channel, channel 1's included
    EXPECT_EQ(first.heard.size(), 1u);
    // The cue still pending on channel 1 goes with its channel and is not delivered.
    EXPECT_TRUE(second.heard.empty());
    EXPECT_EQ(Channel::ChannelCount(), 0);
}

TEST_F(ChannelTest, FadeAllFadesPlayingChannelsAndStopsPausedOnes) {
    Register({{u"AU_LOOP", "blip.wav"}});
    Recorder fading;
    Recorder paused;
    ASSERT_EQ(Sound::Play(u"AU_LOOP", -1, &fading, -1, 1), 0);
    ASSERT_EQ(Sound::Play(u"AU_LOOP", -1, &paused, -1, 1), 1);
    Channel::GetChannel(1)->Pause();
    EXPECT_TRUE(Channel::GetChannel(1)->IsPaused());
    // The mixer skips paused channels, so a fade on one would make no progress and the channel
    // would stay busy. Such a channel is stopped at once instead.
    Channel::FadeAll(60);
    EXPECT_TRUE(Channel::GetChannel(0)->IsFadingOut());
    EXPECT_TRUE(Channel::GetChannel(0)->IsFading());
    EXPECT_FALSE(Channel::GetChannel(0)->IsFadingIn());
    EXPECT_FALSE(Channel::GetChannel(1)->IsPlaying());
    ASSERT_TRUE(DeliverUntil([&] { return !fading.heard.empty(); }));
    EXPECT_EQ(fading.heard[0].text, u"AU_LOOP");
    EXPECT_TRUE(paused.heard.empty()); // stopped, so no cue
    EXPECT_TRUE(Channel::AllStopped());
}

TEST_F(ChannelTest, FadeOutChannelStopsAPausedChannelAndFadesAPlayingOne) {
    Register({{u"AU_LOOP", "blip.wav"}});
    Recorder listener;
    ASSERT_EQ(Sound::Play(u"AU_LOOP", -1, &listener, -1, 1), 0);
    ASSERT_EQ(Sound::Play(u"AU_LOOP", -1, &listener, -1, 1), 1);
    Channel::GetChannel(0)->Pause();
    // Returns true for the paused channel as well, although that one is stopped and not faded.
    EXPECT_TRUE(Channel::FadeOutChannel(0, 50));
    EXPECT_FALSE(Channel::GetChannel(0)->IsPlaying());
    EXPECT_TRUE(Channel::FadeOutChannel(1, 50));
    ASSERT_TRUE(DeliverUntil([&] { return !listener.heard.empty(); }));
    // Both channels share the listener, so a cue from the stopped one would make this two.
    EXPECT_EQ(listener.heard.size(), 1u); // only the faded one cues
    EXPECT_TRUE(Channel::AllStopped());
}

TEST_F(ChannelTest, PausedChannelIsBusyUntilResumedAndEnded) {
    Register({{u"AU_BEEP", "blip.wav"}});
    Recorder listener;
    ASSERT_EQ(Sound::Play(u"AU_BEEP", &listener, -1, 1), 0);
    Channel* channel = Channel::GetChannel(0);
    channel->Pause();
    EXPECT_FALSE(Channel::AllStopped());
    // The paused channel still owns its sound, so a request for a free channel adds channel 1 and
    // does not reuse channel 0.
    EXPECT_EQ(Channel::GetChannel(-1)->GetChannelNum(), 1);
    channel->Resume();
    ASSERT_TRUE(DeliverUntil([&] { return !listener.heard.empty(); }));
    EXPECT_TRUE(Channel::AllStopped());
}

TEST_F(ChannelTest, SystemVolumeIsSetOnlyByTheStaticPlay) {
    Register({{u"AU_LOOP", "blip.wav"}, {u"Tick1", "blip.wav"}});
    Sound::SetSystemVolume(40);
    ASSERT_EQ(Sound::Play(u"AU_LOOP", -1, nullptr, -1, 1), 0);
    // With -1 as the volume, Mix_Volume reads the setting and changes nothing.
    EXPECT_EQ(Mix_Volume(0, -1), 40);
    Channel::StopAll();

    // The system volume now differs from the 40 left on channel 0, so each read below shows
    // whether the play before it applied the system volume. StopAll between the plays frees
    // channel 0 for the next one.
    Sound::SetSystemVolume(100);
    ASSERT_EQ(Sound::PlayInOrder(u"Tick", -1, nullptr, -1, 1, false, true), 0);
    EXPECT_EQ(Mix_Volume(0, -1), 40); // the channel keeps its last volume
    Channel::StopAll();
    ASSERT_EQ(Sound::FadeIn(u"AU_LOOP", -1, 10, nullptr, -1, 1), 0);
    Channel::StopAll(); // ends the fade; the channel's volume is back to where the fade aims
    EXPECT_EQ(Mix_Volume(0, -1), 40);
    ASSERT_EQ(Sound::GetSound(u"AU_LOOP")->Play(-1, nullptr), 0);
    EXPECT_EQ(Mix_Volume(0, -1), 40);
    Channel::StopAll();
    // This call passes true as its last argument, and the channel takes on the system volume of
    // 100.
    ASSERT_EQ(Sound::PlayOneOf(u"Tick", -1, nullptr, -1, 1, true), 0);
    EXPECT_EQ(Mix_Volume(0, -1), 100);
}

TEST_F(ChannelTest, PauseWithThePreventSwitchRefusesEveryPlayUntilResume) {
    Register({{u"AU_BEEP", "blip.wav"}, {u"Tick1", "blip.wav"}});
    Sound::Pause(); // switch off: pauses channels only
    EXPECT_FALSE(Sound::PreventNewSoundsFromPlaying());
    EXPECT_EQ(Sound::Play(u"AU_BEEP", nullptr, -1, 1), 0);
    Sound::Resume();
    Channel::StopAll();

    // The switch blocks nothing by itself; it makes the next Pause refuse new sounds. The last
    // lines show this, where sounds play again after Resume with the switch still on.
    Sound::UsePreventNewSoundsFromPlaying(true);
    Sound::Pause();
    EXPECT_TRUE(Sound::PreventNewSoundsFromPlaying());
    // Every way to start a sound has to refuse, the play on a Sound object included. The answer is
    // -1, the same as for an unknown name.
    EXPECT_EQ(Sound::Play(u"AU_BEEP", nullptr, -1, 1), -1);
    EXPECT_EQ(Sound::PlayOneOf(u"Tick", nullptr, -1, 1, false), -1);
    EXPECT_EQ(Sound::PlayInOrder(u"Tick", nullptr, -1, 1, false, true), -1);
    EXPECT_EQ(Sound::FadeIn(u"AU_BEEP", 10, nullptr, -1, 1), -1);
    EXPECT_EQ(Sound::GetSound(u"AU_BEEP")->Play(0, nullptr), -1);
    Sound::Resume();
    EXPECT_FALSE(Sound::PreventNewSoundsFromPlaying());
    EXPECT_EQ(Sound::Play(u"AU_BEEP", nullptr, -1, 1), 0);
}

TEST_F(ChannelTest, PauseAllPausesTheMixerAndResumeAllResumesIt) {
    Register({{u"AU_LOOP", "blip.wav"}});
    // A looping sound cannot end between the calls, so the paused state changes through PauseAll
    // and ResumeAll alone.
    ASSERT_EQ(Sound::Play(u"AU_LOOP", -1, nullptr, -1, 1), 0);
    Channel::PauseAll();
    EXPECT_TRUE(Channel::GetChannel(0)->IsPaused());
    Channel::ResumeAll();
    EXPECT_FALSE(Channel::GetChannel(0)->IsPaused());
    EXPECT_TRUE(Channel::GetChannel(0)->IsPlaying());
}

} // namespace
