#include "core/Thread.h"

#include <chrono>
#include <system_error>

namespace {
// The Thread object whose worker runs on this OS thread. Set by the worker itself before it
// runs OnExecute, so the test never depends on the starting thread having stored _thread yet.
// Kept outside the object: a worker that deletes its own object clears it, and the
// trampoline then touches nothing of the object after OnExecute returns.
thread_local const Thread* tl_currentWorker = nullptr;
} // namespace

Thread::Thread() = default;

Thread::Thread(MessageHandler* parent) : MessageHandler(parent) {}

Thread::~Thread() {
    if (_running.load(std::memory_order_acquire)) {
        _running.store(false, std::memory_order_release);
        Thread::OnStop();
    }
    if (OnWorker()) {
        // The worker is destroying its own object: it cannot wait for itself, and once
        // OnExecute returns nothing may read this object.
        if (_thread.joinable()) _thread.detach();
        tl_currentWorker = nullptr;
        return;
    }
    JoinWorker();
}

std::thread* Thread::GetThread() { return _thread.joinable() ? &_thread : nullptr; }

uint32_t Thread::GetThreadID() const { return _threadID.load(std::memory_order_acquire); }

void Thread::Start() {
    if (_running.load(std::memory_order_acquire)) return;
    if (OnWorker()) {
        // The worker cannot wait for itself to end, and a second worker would share the
        // first one's flags while the first is still on its way out.
        DebugVar2(-1, u"Start failed - called by the worker itself");
        return;
    }
    // A worker told to stop may still be on its way out: let it finish before a new one
    // starts, so that it cannot see the running flag come back on.
    JoinWorker();
    _running.store(true, std::memory_order_release);
    _returnValue.store(0, std::memory_order_release);
    OnStart();
    {
        std::lock_guard<std::mutex> lock(_finishMutex);
        _finished = false;
    }
    // The worker waits at this gate until _thread and the id are stored, so a worker that
    // deletes its object at once never races with these stores.
    std::unique_lock<std::mutex> gate(_startMutex);
    try {
        _thread = std::thread(&Thread::ThreadFunction, this);
    } catch (const std::system_error&) {
        // No thread could be made (out of resources): the worker simply does not run.
        _running.store(false, std::memory_order_release);
        {
            std::lock_guard<std::mutex> lock(_finishMutex);
            _finished = true;
        }
        DebugVar2(-1, u"Start failed - no thread could be created");
        return;
    }
    // The same value SDL_ThreadID() gives on the worker: its pthread id, kept to 32 bits.
    // (std::hash of the thread id is a hash of those bytes, not the id itself.)
    _threadID.store(static_cast<uint32_t>(static_cast<size_t>(_thread.native_handle())),
                    std::memory_order_release);
}

void Thread::ThreadFunction(Thread* self) {
    tl_currentWorker = self;
    { std::lock_guard<std::mutex> gate(self->_startMutex); }
    self->OnExecute(); // its result is the return value OnExecute sets
    if (tl_currentWorker != self) return; // OnExecute deleted the object
    // The flag itself rather than the virtual IsRunning: a killed worker that finishes while its
    // object is being destroyed must not make virtual calls on it.
    if (self->_running.load(std::memory_order_acquire)) self->Stop();
    {
        std::lock_guard<std::mutex> lock(self->_finishMutex);
        self->_finished = true;
    }
    self->_finishCv.notify_all();
}

void Thread::Stop() {
    _running.store(false, std::memory_order_release);
    OnStop();
}

void Thread::Pause() {
    _paused.store(true, std::memory_order_release);
    OnPause();
}

void Thread::Resume() {
    _paused.store(false, std::memory_order_release);
    OnResume();
}

bool Thread::IsPaused() const { return _paused.load(std::memory_order_acquire); }

bool Thread::IsRunning() const { return _running.load(std::memory_order_acquire); }

bool Thread::WaitFinished(int ms) {
    std::unique_lock<std::mutex> lock(_finishMutex);
    return _finishCv.wait_for(lock, std::chrono::milliseconds(ms), [this] { return _finished; });
}

void Thread::JoinWorker() {
    if (!OnWorker() && _thread.joinable()) _thread.join();
}

bool Thread::OnWorker() const { return tl_currentWorker == this; }

void Thread::Kill() {
    if (OnWorker()) {
        // Called by the worker itself: it ends when it returns from OnExecute.
        Stop();
        _returnValue.store(-1, std::memory_order_release);
        return;
    }
    if (!_thread.joinable()) {
        Stop();
        return;
    }
    // No forced end: a killed thread could die holding the log or surface lock.
    Stop();
    if (WaitFinished(kKillWaitMs)) {
        JoinWorker();
        _threadID.store(0, std::memory_order_release);
    } else {
        DebugVar2(0, u"Kill: the worker did not stop within %d ms; it is joined when the thread object is destroyed",
                  kKillWaitMs);
    }
    _returnValue.store(-1, std::memory_order_release);
}

int Thread::GetReturnValue() const { return _returnValue.load(std::memory_order_acquire); }

int Thread::OnExecute() {
    _returnValue.store(0, std::memory_order_release);
    return 0;
}
