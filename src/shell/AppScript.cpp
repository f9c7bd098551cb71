#include "shell/AppScript.h"

#include <SDL/SDL.h>

#include "core/ConfigFileGame.h"
#include "core/Music.h"
#include "core/Sound.h"
#include "shell/ConfigFilePlayers.h"
#include "shell/Framework.h"
#include "shell/LoadingThread.h"
#include "shell/Tracker.h"

int AppScript::_multilineSplit = 0;
std::u16string AppScript::_multilineEnd;

AppScript::AppScript(Framework* framework, GameTime* gameTime) : Script(gameTime), _framework(framework) {
    SetName(u"AppScript");
}

AppScript::~AppScript() = default;

int AppScript::LoadMenuResources(bool) { return 0; }

void AppScript::WaitOnThreads() {
    for (std::unique_ptr<LoadingThread>* loader : {&_menuLoader, &_gameLoader}) {
        if (!*loader) continue;
        while ((*loader)->WasStarted() && (*loader)->IsRunning()) SDL_Delay(LoadingThread::kPollMs);
        loader->reset();
    }
}

Tracker* AppScript::GetTracker() {
    if (!_framework || !_framework->GetGameConfig() || !_framework->GetGameConfig()->_betaTracker) {
        return nullptr;
    }
    if (!_tracker) {
        _tracker = std::make_unique<Tracker>(_framework, this);
    }
    return _tracker.get();
}

void AppScript::StartMenuMusic() {
    if (_menuMusic) {
        Music::FadeIn(_menuMusic.get(), 500, -1, 0);
    }
}

void AppScript::OptionsRulesCheck(CastMember* member) {
    if (!member) {
        return;
    }
    if (member == _optionsDialog) {
        _optionsDialog = nullptr;
    }
    if (member == _rulesDialog) {
        _rulesDialog = nullptr;
    }
}

void AppScript::TrackerLevelPaused(bool paused) {
    if (Tracker* tracker = GetTracker()) {
        tracker->TrackerLevelPaused(paused);
    }
}

Cast* AppScript::GetCast() { return _currentCast; }
int AppScript::GetGameVariant() { return _gameVariant; }
void AppScript::SetGameVariant(int variant) { _gameVariant = variant; }
void AppScript::UnsetGameVariant() { _gameVariant = -1; }
void AppScript::DeletedPlayer(const std::u16string&) {}
void AppScript::SetEarlyUpdate(bool early) { _earlyUpdate = early; }
void AppScript::SetOption(int bits) { _options |= bits; }

int AppScript::GetMultilineSplit() { return _multilineSplit; }
std::u16string AppScript::GetMultilineEnd() { return _multilineEnd; }

void AppScript::SetMultiline(int split, const std::u16string& end) {
    _multilineSplit = split;
    _multilineEnd = end;
}
