#include "core/Channel.h"

#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>

#include <algorithm>
#include <cstdint>

#include "core/Audio.h"
#include "core/CueListener.h"
#include "core/Sound.h"

Channel::Pool* Channel::_channelList = nullptr;
Channel* Channel::_nullChannel = nullptr;

namespace {

// SDL's audio lock: the finished report runs under it, so holding it keeps the report out while
// the pool changes or while a channel's flags and the mixer's start must agree. Never log while
// holding it (a logging thread may be waiting for the mixer).
class AudioLock {
public:
    AudioLock() { SDL_LockAudio(); }
    ~AudioLock() { SDL_UnlockAudio(); }
    AudioLock(const AudioLock&) = delete;
    AudioLock& operator=(const AudioLock&) = delete;
};

uintptr_t Address(const void* p) {
    return reinterpret_cast<uintptr_t>(p);
}

// The mixer keeps its channel count after closing but frees the channels: no channel call may
// reach it then.
bool MixerOpen() {
    return Audio::GetFrequency() != 0;
}

} // namespace

Channel::Channel(int number) : _channelNum(number) {
    SetName(u"Channel");
}

Channel::~Channel() = default;

bool Channel::Live() const {
    return _channelNum >= 0 && MixerOpen();
}

bool Channel::IsFree() const {
    return !_playing.load(std::memory_order_acquire) && !_paused.load(std::memory_order_acquire);
}

bool Channel::Start(Sound* sound, int loops, int fadeMs, int ticks, CueListener* listener,
                    const std::u16string& cueName, int state, int delay) {
    if (_listener && _useDebugVar) {
        DebugVar2(-1, u"Channel::_cue is overwritten");
    }
    _listener = listener;
    _cueName = cueName;
    _targetState = state;
    _delay = delay;
    if (_useDebugVar) {
        DebugVar2(2, u"   Playing %s on channel %d", sound ? sound->GetFileName() : std::u16string(),
                  _channelNum);
    }
    Mix_Chunk* sample = sound ? sound->GetSample() : nullptr;
    int started = -1;
    {
        AudioLock lock;
        const bool open = MixerOpen();
        // The mixer starts again with its default channel count when the device reopens: give it
        // this channel before asking it to play here.
        if (open && _channelNum >= Mix_AllocateChannels(-1)) {
            Mix_AllocateChannels(std::max(ChannelCount(), _channelNum + 1));
        }
        // A sound still running here would be reported finished from inside the mixer's start,
        // after our flags say "playing": end it first, so its report comes now.
        if (open && Mix_Playing(_channelNum)) {
            Mix_HaltChannel(_channelNum);
        }
        // Flags first: a very short sample may end before the mixer call returns.
        _paused.store(false, std::memory_order_release);
        _playing.store(true, std::memory_order_release);
        Mix_ChannelFinished(&Channel::OnChannelFinished);
        if (open && sample) {
            started = fadeMs >= 0 ? Mix_FadeInChannelTimed(_channelNum, sample, loops, fadeMs, ticks)
                                  : Mix_PlayChannelTimed(_channelNum, sample, loops, ticks);
        }
        if (started < 0) {
            _playing.store(false, std::memory_order_release);
        }
    }
    if (started < 0) {
        if (_useDebugVar) {
            DebugVar2(2, u"   Failed.");
        }
        return false;
    }
    return true;
}

bool Channel::Play(Sound* sound, int loops, int ticks, CueListener* listener, const std::u16string& cueName,
                   int state, int delay) {
    if (_useDebugVar) {
        DebugVar2(2, u"Channel::Play()");
    }
    if (_channelNum < 0) {
        return false; // the null channel plays nothing and keeps no cue
    }
    try {
        return Start(sound, loops, -1, ticks, listener, cueName, state, delay);
    } catch (...) {
        DebugVar2(0, u" WARNING: Exception in Channel Play.");
        return false;
    }
}

bool Channel::FadeIn(Sound* sound, int loops, int ms, int ticks, CueListener* listener,
                     const std::u16string& cueName, int state, int delay) {
    if (_useDebugVar) {
        DebugVar2(2, u"Channel::FadeIn()");
    }
    if (_channelNum < 0) {
        return false;
    }
    try {
        return Start(sound, loops, std::max(ms, 0), ticks, listener, cueName, state, delay);
    } catch (...) {
        DebugVar2(0, u" WARNING: FadeIn.");
        return false;
    }
}

bool Channel::Pause() {
    _paused.store(true, std::memory_order_release);
    if (Live()) {
        Mix_Pause(_channelNum);
    }
    return true;
}

bool Channel::Resume() {
    _paused.store(false, std::memory_order_release);
    if (Live()) {
        Mix_Resume(_channelNum);
    }
    return true;
}

bool Channel::Stop() {
    if (Live()) {
        Mix_HaltChannel(_channelNum); // reports the end synchronously, on this thread
    }
    _listener = nullptr;
    _cueName.clear();
    _targetState = -1;
    _delay = 1;
    _paused.store(false, std::memory_order_release);
    _playing.store(false, std::memory_order_release);
    return true;
}

bool Channel::FadeOut(int ms) {
    return Live() && Mix_FadeOutChannel(_channelNum, ms) > 0;
}

bool Channel::Expire(int ms) {
    return Live() && Mix_ExpireChannel(_channelNum, ms) > 0;
}

bool Channel::Pan(int left, int right) {
    if (!Live()) {
        return false;
    }
    return Mix_SetPanning(_channelNum, static_cast<Uint8>(std::clamp(left, 0, 255)),
                          static_cast<Uint8>(std::clamp(right, 0, 255))) != 0;
}

bool Channel::IsPlaying() const {
    return Live() && Mix_Playing(_channelNum) != 0;
}

bool Channel::IsPaused() const {
    return Live() && Mix_Paused(_channelNum) != 0;
}

bool Channel::IsFading() const {
    return Live() && Mix_FadingChannel(_channelNum) != MIX_NO_FADING;
}

bool Channel::IsFadingIn() const {
    return Live() && Mix_FadingChannel(_channelNum) == MIX_FADING_IN;
}

bool Channel::IsFadingOut() const {
    return Live() && Mix_FadingChannel(_channelNum) == MIX_FADING_OUT;
}

// ---------------------------------------------------------------------------------------------
// The pool

Channel::Pool& Channel::ThePool() {
    if (!_channelList) {
        auto* pool = new Pool;
        AudioLock lock;
        _channelList = pool;
    }
    return *_channelList;
}

Channel* Channel::NullChannel() {
    if (!_nullChannel) {
        _nullChannel = new Channel(kNullChannel);
    }
    return _nullChannel;
}

int Channel::ChannelCount() {
    return _channelList ? static_cast<int>(_channelList->size()) : 0;
}

bool Channel::Allocate(int count) {
    Channel* log = NullChannel();
    if (log->_useDebugVar) {
        log->DebugVar2(2, u"Channel::Allocate( channelCount = %d )", count);
    }
    try {
        int target = 0;
        if (count > 0) {
            // A closed mixer has freed its channels but still counts them, and shrinking them
            // would touch freed memory: it is not asked then (a channel gets its mixer channel
            // when it plays).
            target = MixerOpen() ? std::max(Mix_AllocateChannels(count), 0) : count;
        }
        Pool& pool = ThePool();
        Pool removed;
        while (static_cast<int>(pool.size()) < target) {
            auto channel = std::make_unique<Channel>(static_cast<int>(pool.size()));
            AudioLock lock;
            pool.push_back(std::move(channel));
        }
        {
            AudioLock lock;
            while (static_cast<int>(pool.size()) > target) {
                removed.push_back(std::move(pool.back()));
                pool.pop_back();
            }
        }
        removed.clear(); // deleted outside the audio lock: a destructor may log
        return target == count;
    } catch (...) {
        log->DebugVar2(0, u" WARNING: Exception in Allocate.");
        return false;
    }
}

Channel* Channel::GetChannel(int n) {
    if (n == -1) {
        try {
            for (;;) {
                // By index, re-reading the size: delivering a cue may play sounds or resize the pool.
                for (size_t i = 0; i < ThePool().size(); ++i) {
                    if (!ThePool()[i]->IsFree()) {
                        continue;
                    }
                    if (ThePool()[i]->_listener) {
                        ThePool()[i]->DeliverCue();
                        // The listener may have taken this very channel for a sound of its own.
                        if (i >= ThePool().size() || !ThePool()[i]->IsFree() || ThePool()[i]->_listener) {
                            continue;
                        }
                    }
                    return ThePool()[i].get();
                }
                const int size = ChannelCount();
                if (size >= kMaxChannels || !Allocate(size + 1) || ChannelCount() <= size) {
                    return NullChannel();
                }
            }
        } catch (...) {
            NullChannel()->DebugVar2(0, u" WARNING: Exception in GetChannel.");
            return NullChannel();
        }
    }
    if (n >= 0 && n < ChannelCount()) {
        return (*_channelList)[n].get();
    }
    NullChannel()->DebugVar2(2, u"Channel::GetChannel( channel = %d ) - Invalid channel number", n);
    return NullChannel();
}

bool Channel::StopChannel(int n) {
    Channel* log = NullChannel();
    if (log->_useDebugVar) {
        log->DebugVar2(2, u"Channel::StopChannel( channelNum = %d )", n);
    }
    if (n < 0 || n >= ChannelCount() || (*_channelList)[n]->IsFree()) {
        return false;
    }
    if (log->_useDebugVar) {
        log->DebugVar2(2, u"   Stopping channel %d", n);
    }
    return (*_channelList)[n]->Stop();
}

bool Channel::FadeOutChannel(int n, int ms) {
    Channel* log = NullChannel();
    if (log->_useDebugVar) {
        log->DebugVar2(2, u"Channel::FadeOutChannel( channelNum = %d, time = %d )", n, ms);
    }
    if (n < 0 || n >= ChannelCount() || (*_channelList)[n]->IsFree()) {
        return false;
    }
    Channel* channel = (*_channelList)[n].get();
    if (channel->_paused.load(std::memory_order_acquire)) {
        if (log->_useDebugVar) {
            log->DebugVar2(2, u"   Stopping channel %d instead of fading out because channel was paused", n);
        }
        return channel->Stop();
    }
    if (log->_useDebugVar) {
        log->DebugVar2(2, u"   Fading channel out %d", n);
    }
    return channel->FadeOut(ms);
}

void Channel::StopAll() {
    if (MixerOpen()) {
        Mix_HaltChannel(-1);
    }
}

void Channel::PauseAll() {
    if (MixerOpen()) {
        Mix_Pause(-1);
    }
}

void Channel::ResumeAll() {
    if (MixerOpen()) {
        Mix_Resume(-1);
    }
}

void Channel::FadeAll(int ms) {
    Channel* log = NullChannel();
    if (log->_useDebugVar) {
        log->DebugVar2(2, u"Channel::FadeAll( ms = %d )", ms);
    }
    try {
        for (size_t i = 0; i < ThePool().size(); ++i) {
            Channel* channel = ThePool()[i].get();
            if (channel->IsFree()) {
                continue;
            }
            if (channel->_paused.load(std::memory_order_acquire)) {
                channel->Stop();
            } else {
                if (log->_useDebugVar) {
                    log->DebugVar2(2, u"   Fading out channel %d", channel->_channelNum);
                }
                channel->FadeOut(ms);
            }
        }
    } catch (...) {
        log->DebugVar2(0, u" WARNING: Exception in FadeAll.");
    }
}

void Channel::DetachCueListener(CueListener* l) {
    Channel* log = NullChannel();
    if (log->_useDebugVar) {
        log->DebugVar2(2, u"Channel::DetachCueListener( cue = 0x%08x )", Address(l));
    }
    if (!_channelList) {
        return;
    }
    for (auto& channel : *_channelList) {
        if (channel->_listener && (!l || channel->_listener == l)) {
            if (log->_useDebugVar) {
                log->DebugVar2(2, u"   Detaching cue listener from channel %d", channel->_channelNum);
            }
            channel->_listener = nullptr;
        }
    }
}

bool Channel::AllStopped() {
    Channel* log = NullChannel();
    if (log->_useDebugVar) {
        log->DebugVar2(2, u"Channel::AllStopped()");
    }
    if (_channelList) {
        for (auto& channel : *_channelList) {
            if (!channel->IsFree()) {
                if (log->_useDebugVar) {
                    log->DebugVar2(2, u"   Channel %d is still playing or is paused", channel->_channelNum);
                }
                return false;
            }
        }
    }
    if (log->_useDebugVar) {
        log->DebugVar2(2, u"   All stopped.");
    }
    return true;
}

bool Channel::DeliverCue() {
    if (!_listener || !IsFree()) {
        return false;
    }
    // Copy and clear before the call: the listener may start a sound that lands on this channel.
    CueListener* listener = _listener;
    const std::u16string name = std::move(_cueName);
    const int state = _targetState;
    const int delay = _delay;
    _listener = nullptr;
    _cueName.clear();
    _targetState = -1;
    _delay = 1;
    if (state >= 0) {
        if (_useDebugVar) {
            DebugVar2(2, u"Channel::CheckSoundEndCues() - Channel %d (0x%08x) cuing to state %d", _channelNum,
                      Address(listener), state);
        }
        listener->ChangeStateSound(state, delay);
    } else {
        if (_useDebugVar) {
            DebugVar2(2, u"Channel::CheckSoundEndCues() - Channel %d (0x%08x) general cue", _channelNum,
                      Address(listener));
        }
        listener->Cue(nullptr, kSoundEndedCue, name);
    }
    return true; // this channel may be gone now
}

void Channel::CheckSoundEndCues() {
    // By index, re-reading the size: a listener may play sounds (growing the pool) or empty it.
    for (size_t i = 0; _channelList && i < _channelList->size(); ++i) {
        Channel* channel = (*_channelList)[i].get();
        if (channel->_doneReported.exchange(false, std::memory_order_acq_rel)) {
            channel->DebugVar2(2, u"Channel %d is done", channel->_channelNum);
        }
        channel->DeliverCue();
    }
}

void Channel::OnChannelFinished(int channel) {
    // Audio thread, under SDL's audio lock (or the caller's thread inside Mix_HaltChannel).
    // Only flags: no log, no lock, no allocation, no listener.
    Pool* pool = _channelList;
    if (!pool || channel < 0 || static_cast<size_t>(channel) >= pool->size()) {
        return;
    }
    Channel* c = (*pool)[static_cast<size_t>(channel)].get();
    c->_playing.store(false, std::memory_order_release);
    c->_paused.store(false, std::memory_order_release);
    c->_doneReported.store(true, std::memory_order_release);
}

void Channel::DeleteGlobals() {
    Pool* pool = nullptr;
    {
        AudioLock lock;
        pool = _channelList;
        _channelList = nullptr;
    }
    delete pool;
    delete _nullChannel;
    _nullChannel = nullptr;
}
