/*
 * Tells the observer, if one is set, and then plays the sound.
 */
#include "game/flow/GameSounds.h"

#include "core/Sound.h"

namespace {
// The static is built on first use, so it is ready however early a sound is played.
GameSounds::Observer& TheObserver()
{
    static GameSounds::Observer observer;
    return observer;
}
} // namespace

void GameSounds::Play(const std::u16string& name)
{
    if (TheObserver())
        TheObserver()(name);
    Sound::Play(name, nullptr, -1, 1);
}

void GameSounds::SetObserverForTest(Observer observer) { TheObserver() = std::move(observer); }
