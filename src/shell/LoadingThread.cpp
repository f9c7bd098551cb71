#include "shell/LoadingThread.h"

#include <exception>

#include "core/ConfigFile.h"
#include "graphics/ImageResources.h"
#include "shell/Framework.h"

LoadingThread::LoadingThread(Framework* framework, int mode, bool start, const std::u16string& file,
                             const std::u16string& section)
    : _framework(framework), _mode(mode), _file(file), _section(section) {
    SetName(u"LoadingThread");
    if (start) Start();
}

LoadingThread::~LoadingThread() {
    // The worker reads this object's members: it must be gone before they are.
    Kill();
}

void LoadingThread::StartLoading() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _started = true;
    }
    _wake.notify_all();
}

bool LoadingThread::WasStarted() {
    std::lock_guard<std::mutex> lock(_mutex);
    return _started;
}

void LoadingThread::OnStop() {
    // Wakes a worker still waiting for StartLoading, so that it can end.
    std::lock_guard<std::mutex> lock(_mutex);
    _wake.notify_all();
}

int LoadingThread::OnExecute() {
    {
        std::unique_lock<std::mutex> lock(_mutex);
        _wake.wait(lock, [this] { return _started || !IsRunning(); });
        // Told to stop: nothing is loaded, even when the start came as well.
        if (!IsRunning()) {
            SetReturnValue(0);
            return 0;
        }
    }
    const int result = Load();
    SetReturnValue(result);
    Thread::Stop();
    return result;
}

int LoadingThread::Load() {
    switch (_mode) {
    case kModeMenu:
        return _framework ? _framework->LoadMenuResources(true) : 0;
    case kModeGame:
        return _framework ? _framework->LoadGameResources(true) : 0;
    case kModeImageGroup:
        try {
            ConfigFile index(_file);
            if (!_section.empty() && ImageResources::_self) ImageResources::_self->LoadAssets(&index, _section);
            return 1;
        } catch (const std::exception&) {
            return 0;
        } catch (...) {
            return 0;
        }
    default:
        if (_mode >= kFirstBatch && _framework) return _framework->LoadOtherResources(_mode, true);
        return 0;
    }
}
