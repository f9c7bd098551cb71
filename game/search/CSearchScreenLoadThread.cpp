/*
 * Runs a picture load on a worker that begins in the constructor and may first wait for
 * StartLoading. OnExecute builds the image, stores it in _result and then publishes kFinished;
 * TakeResult hands it over after that. Stopping the thread ends the wait for a start.
 */
#include "game/search/CSearchScreenLoadThread.h"

#include <SDL/SDL.h>

#include "graphics/Canvas.h"
#include "graphics/Image.h"

CSearchScreenLoadThread::CSearchScreenLoadThread(MessageHandler* framework, CSearchScreenProp* prop,
                                                 const TLoadDesc& desc, bool start)
    : Thread(framework),
      _desc(desc),
      _prop(prop),
      _started(start)
{
    SetName(u"CSearchScreenLoadThread");
    // Called in the body, not the initializer list, because the worker reads _desc and _started at
    // once and they must be built by then.
    Start();
}

CSearchScreenLoadThread::~CSearchScreenLoadThread()
{
    // The worker uses this object's members: it must be over before they go.
    Stop();
    while (!WaitFinished(1000)) {
    }
    _result.reset();
}

void CSearchScreenLoadThread::StartLoading() { _started.store(true, std::memory_order_release); }
bool CSearchScreenLoadThread::WasStarted() { return _started.load(std::memory_order_acquire); }

CSearchScreenLoadThread::EState CSearchScreenLoadThread::GetState()
{
    return static_cast<EState>(_state.load(std::memory_order_acquire));
}

Image* CSearchScreenLoadThread::TakeResult()
{
    // Until kFinished the worker may still be writing _result, so it isn't touched. A second call
    // returns null, since the first gave the image away while the state stays kFinished.
    if (GetState() != kFinished)
        return nullptr;
    return _result.release();
}

int CSearchScreenLoadThread::OnExecute()
{
    while (!_started.load(std::memory_order_acquire)) {
        if (!IsRunning())
            return 0; // deleted before it was ever started
        SDL_Delay(kPollMs);
    }
    switch (_desc.kind) {
    // These kinds finish without an image, so TakeResult gives null for them.
    case 1:
    case 2:
        SetReturnValue(1);
        _state.store(kFinished, std::memory_order_release);
        return 1;
    case 3: {
        _state.store(kLoading, std::memory_order_release);
        SDL_PixelFormat* format = _desc.name == kBackgroundSection ? nullptr : Canvas::PerPixelFormat();
        auto* canvas = new Canvas(_desc.path, format);
        auto image = std::make_unique<Image>(canvas);
        image->UseTransparency(false, false);
        image->ForceCanvasDelete();
        _result = std::move(image);
        SetReturnValue(1);
        // The last write to shared data: whoever reads kFinished sees the image.
        _state.store(kFinished, std::memory_order_release);
        return 1;
    }
    // Ends with the state still kNotStarted. A TLoadDesc left at its default kind 4 lands here, so
    // set the kind.
    default:
        SetReturnValue(0);
        return 0;
    }
}
