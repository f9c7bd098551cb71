#include "shell/AppScript.h"

#include <SDL/SDL.h>

#include "core/ConfigFileGame.h"
#include "core/Music.h"
#include "core/Sound.h"
#include "dialogs/ConfigFileDeleteNameDialog.h"
#include "dialogs/ConfigFileEnterNameDialog.h"
#include "dialogs/ConfigFileHighDetailDialog.h"
#include "dialogs/ConfigFileTellAFriendDialog.h"
#include "sprites/AnimationManager.h"
#include "sprites/Cast.h"
#include "shell/ConfigFilePlayers.h"
#include "shell/Framework.h"
#include "shell/LoadingThread.h"
#include "shell/Tracker.h"

int AppScript::_multilineSplit = 0;
std::u16string AppScript::_multilineEnd;

AppScript::AppScript(Framework* framework, GameTime* gameTime) : Script(gameTime), _framework(framework) {
    SetName(u"AppScript");
}

AppScript::~AppScript() {
    for (int kind = 0; kind < kChildDialogs; ++kind) SetChildDialog(static_cast<ChildDialog>(kind), nullptr);
}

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

ConfigFileEnterNameDialog* AppScript::GetEnterNameDescription() { return _enterNameDescription.get(); }
ConfigFileDeleteNameDialog* AppScript::GetDeleteNameDescription() { return _deleteNameDescription.get(); }
ConfigFileHighDetailDialog* AppScript::GetHighDetailDescription() { return _highDetailDescription.get(); }
ConfigFileTellAFriendDialog* AppScript::GetTellAFriendDescription() { return _tellAFriendDescription.get(); }

CastMember** AppScript::ChildSlot(ChildDialog kind) {
    switch (kind) {
    case kEnterNameDialog: return &_enterNameDialog;
    case kDeleteNameDialog: return &_deleteNameDialog;
    case kHighDetailDialog: return &_highDetailDialog;
    case kTellAFriendDialog: return &_tellAFriendDialog;
    default: return nullptr;
    }
}

CastMember* AppScript::GetChildDialog(ChildDialog kind) {
    CastMember** slot = ChildSlot(kind);
    return slot ? *slot : nullptr;
}

void AppScript::SetChildDialog(ChildDialog kind, CastMember* dialog) {
    CastMember** slot = ChildSlot(kind);
    if (!slot) return;
    CastMember* going = *slot;
    *slot = dialog;
    if (!going || going == dialog) return;
    // A dialog in a cast, or leaving one this frame, goes at the end of the frame; one in none
    // at once (the cast's SafeDelete tells them apart).
    if (Cast* cast = going->GetCast() ? going->GetCast() : GetCast()) {
        cast->SafeDelete(going);
    } else {
        delete going;
    }
}

bool AppScript::PlayAsDialogClosed(bool accepted, const std::u16string& name) {
    if (accepted && _players) _players->SetCurrentPlayer(name);
    return true;
}

void AppScript::ButtonClicked(int, int) {}

void AppScript::SetFullScreen(bool fullScreen) {
    AnimationManager* manager = _framework ? _framework->GetMainAnimationManager() : nullptr;
    if (manager && manager->IsFullScreen() != fullScreen) manager->SetScreenMode(fullScreen);
}
