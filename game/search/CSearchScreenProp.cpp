/*
 * Swaps a placeholder for a picture read in the background. StartLoad registers the prop with the
 * screen and makes the loader, Animate polls it each step, and two state changes then show the
 * picture and report it to the screen. Unload puts the placeholder back, after which StartLoad can
 * run again.
 */
#include "game/search/CSearchScreenProp.h"

#include "game/flow/GameScriptLink.h"
#include "game/search/CSearchScreen.h"
#include "game/search/CSearchScreenLoadThread.h"
#include "graphics/Image.h"
#include "shell/Framework.h"

CSearchScreenProp::CSearchScreenProp(CSearchScreen* screen, const std::u16string& imagePath,
                                     const std::u16string& section, int x, int y, int priority)
    : CastMemberImage(screen ? screen->GetScreenCast() : nullptr, kPlaceholder, x, y, priority, false),
      _screen(screen),
      _imagePath(imagePath),
      _section(section)
{
    SetName(u"CSearchScreenProp " + section);
}

CSearchScreenProp::~CSearchScreenProp()
{
    // Waits for the worker, which ends before the rest of the prop goes.
    _loader.reset();
    _loadedImage.reset();
}

void CSearchScreenProp::StartLoad()
{
    // Makes repeated calls harmless: a loaded prop or one with a loader starts no second thread.
    if (_loaded || _loader)
        return;
    if (_screen)
        _screen->AddLoadingProp(this);
    CSearchScreenLoadThread::TLoadDesc desc;
    desc.kind = 3;
    desc.path = _imagePath;
    desc.name = _section;
    GameScriptLink* script = _screen ? _screen->GetScript() : nullptr;
    Framework* framework = script ? script->GetFramework() : nullptr;
    _resultTaken = false;
    _loader = std::make_unique<CSearchScreenLoadThread>(framework, this, desc, true);
}

void CSearchScreenProp::Animate(unsigned now)
{
    CastMemberImage::Animate(now);
    // The loader lives on until state 1004 runs and keeps answering kFinished. Without
    // _resultTaken, another step before then would take null and delete the waiting image.
    if (_loader && !_resultTaken && _loader->GetState() == CSearchScreenLoadThread::kFinished) {
        _loadedImage.reset(_loader->TakeResult());
        _resultTaken = true;
        ChangeState(kStateResultTaken);
    }
}

void CSearchScreenProp::DoState(int state)
{
    CastMemberImage::DoState(state);
    if (state == kStateResultTaken) {
        _loader.reset();
        ShowLoaded();
        ChangeState(kStateShown);
    } else if (state == kStateShown) {
        if (_screen)
            _screen->PropLoaded(this);
    }
}

void CSearchScreenProp::ShowLoaded()
{
    // The old picture is deleted before _adoptImage changes, so the flag still describes that
    // picture. Unload keeps the same order.
    DeleteImage();
    _adoptImage = true;
    SetImage(_loadedImage.release());
    _loaded = true;
}

void CSearchScreenProp::Unload()
{
    if (!_loaded)
        return;
    _loaded = false;
    DeleteImage();
    _adoptImage = false;
    SetImageResource(kPlaceholder);
    ChangeState(kStateUnloaded);
}
