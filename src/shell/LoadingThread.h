#pragma once
// Loads one batch of resources in the background while the main thread keeps animating: the
// menu's (mode 1), the game's (mode 2), one group of an image index (mode 3) or a numbered batch
// of the game's own (100 and above). The worker waits for StartLoading before it loads; told to
// stop first (Stop, Kill, or deleting the object), it ends without loading, so a loader that was
// never started can still be deleted.
//
// The return value is the batch's result, published before the running flag clears: poll
// IsRunning and read GetReturnValue only after it turned false.
#include <condition_variable>
#include <mutex>
#include <string>

#include "core/Thread.h"

class Framework;

class LoadingThread : public Thread {
public:
    static constexpr int kModeMenu = 1;
    static constexpr int kModeGame = 2;
    static constexpr int kModeImageGroup = 3;
    static constexpr int kFirstBatch = 100;
    // How often a waiting owner looks at a running loader.
    static constexpr int kPollMs = 20;

    // file and section name the image index and group of mode 3. With start the worker runs at
    // once (and waits for StartLoading).
    LoadingThread(Framework* framework, int mode, bool start, const std::u16string& file,
                  const std::u16string& section);
    ~LoadingThread() override;

    virtual void StartLoading();
    virtual bool WasStarted();

    int GetMode() const { return _mode; }
    int OnExecute() override;
    void OnStop() override;

private:
    int Load();

    Framework* _framework; // not owned
    int _mode;
    std::u16string _file;
    std::u16string _section;
    std::mutex _mutex;
    std::condition_variable _wake;
    bool _started = false; // guarded by _mutex
};
