#pragma once
// A MessageHandler that runs its OnExecute on a thread of its own; the base of every
// background worker.
//
// A worker's OnExecute polls IsRunning() (and IsPaused() where pausing matters) and returns
// soon after Stop. There is no forced kill: Kill asks the worker to stop and waits for it at
// most kKillWaitMs; a worker that is still busy then is joined by the destructor. A derived
// class whose OnExecute uses its own members must end the worker in its own destructor
// (Kill, or Stop and wait), because Thread's destructor runs after those members are gone.
// A worker may delete its own object from inside OnExecute (and then return without touching
// it): the thread is detached and ends on its own.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "core/MessageHandler.h"

class Thread : public MessageHandler {
public:
    // How long Kill waits for the worker to finish.
    static constexpr int kKillWaitMs = 2000;

    Thread();
    explicit Thread(MessageHandler* parent);
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;
    // Clears the running flag and waits for the worker, however long it takes.
    ~Thread() override;

    // Called on the thread that calls Start, Stop, Pause and Resume (OnStop may also run on
    // the worker when OnExecute returns by itself).
    virtual void OnStart() {}
    virtual void OnStop() {}
    virtual void OnPause() {}
    virtual void OnResume() {}

    // The worker thread, null before Start and after a completed Kill.
    virtual std::thread* GetThread();
    virtual uint32_t GetThreadID() const;
    virtual void Start();
    virtual void Stop();
    virtual void Pause();
    virtual void Resume();
    virtual bool IsPaused() const;
    virtual bool IsRunning() const;
    // Stops the worker and waits for it at most kKillWaitMs; the return value becomes -1.
    virtual void Kill();
    virtual int GetReturnValue() const;
    // Waits at most ms for the worker to end (true at once when none runs); does not join it.
    bool WaitFinished(int ms);
    // The work, on the worker thread. The default sets the return value to 0 and returns 0.
    virtual int OnExecute();

protected:
    void SetReturnValue(int value) { _returnValue.store(value, std::memory_order_release); }

private:
    static void ThreadFunction(Thread* self);
    void JoinWorker();
    bool OnWorker() const; // true on this object's own worker thread

    std::thread _thread;
    std::atomic<uint32_t> _threadID{0};
    std::atomic<bool> _paused{false};
    std::atomic<bool> _running{false};
    std::atomic<int> _returnValue{0};

    std::mutex _startMutex; // held by Start until the worker's handle and id are stored
    std::mutex _finishMutex;
    std::condition_variable _finishCv;
    bool _finished = true; // guarded by _finishMutex
};
