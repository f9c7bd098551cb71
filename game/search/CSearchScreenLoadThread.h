#pragma once
// Loads one prop's picture on a worker thread of its own. The worker touches only this loader
// (its state and its result) and the image loaders; it never calls into the prop, its cast or
// the screen. The state is published with release after the result and read with acquire, so
// the main thread that reads kFinished sees the finished image, and takes it there.
#include <atomic>
#include <memory>
#include <string>

#include "core/Thread.h"

class CSearchScreenProp;
class Image;
class MessageHandler;

class CSearchScreenLoadThread : public Thread {
public:
    // What to load: kind 3 one picture (the prop's resolved path), 1 and 2 nothing.
    struct TLoadDesc {
        int kind = 4;
        std::u16string path;
        int spare = 0;
        // The prop's layout section: "element_0", the scene's background, is converted to the
        // screen's pixel format; every other picture keeps the format (and alpha) of its file.
        std::u16string name;
    };
    enum EState { kNotStarted = 0, kLoading = 1, kFinished = 2 };
    static constexpr const char16_t* kBackgroundSection = u"element_0";
    static constexpr int kPollMs = 20;

    // Starts the worker at once; with start clear it waits (polling every 20 ms) until
    // StartLoading.
    CSearchScreenLoadThread(MessageHandler* framework, CSearchScreenProp* prop, const TLoadDesc& desc, bool start);
    // Waits for the worker, however long its decode takes, and frees a result nobody took.
    ~CSearchScreenLoadThread() override;

    virtual void StartLoading();
    virtual bool WasStarted();
    // Safe on any thread.
    virtual EState GetState();
    // Main thread, after GetState answered kFinished: the picture, which the caller owns now.
    Image* TakeResult();

    const TLoadDesc& GetDesc() const { return _desc; }
    CSearchScreenProp* GetProp() const { return _prop; }

    int OnExecute() override;

private:
    std::atomic<int> _state{kNotStarted};
    TLoadDesc _desc;
    CSearchScreenProp* _prop; // not owned; never touched by the worker
    std::atomic<bool> _started{false};
    std::unique_ptr<Image> _result;
};
