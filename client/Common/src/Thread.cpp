/*
 * Runs a Runnable on its own thread and lets the owner poll for its end or wait for it, with or
 * without a time limit. The runnable is held by raw pointer, so it must live until Run returns.
 */
#include "Common/Thread.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>

#include "win/SignalStack.h"

struct Thread::State {
    std::mutex mutex;
    std::condition_variable cv;
    bool finished = false;
};

Thread::~Thread() { Join(); }

bool Thread::Start(Runnable* runnable) {
    if (IsRunning())
        return false;
    if (m_thread.joinable())
        m_thread.join();
    // Each start gets a fresh State, so the finished flag of an earlier run cannot be taken for
    // that of the new one.
    auto state = std::make_shared<State>();
    m_state = state;
    try {
        m_thread = std::thread([state, runnable] {
            EnsureSignalStack();
            if (runnable)
                runnable->Run();
            std::lock_guard lock(state->mutex);
            state->finished = true;
            state->cv.notify_all();
        });
    } catch (const std::system_error&) {
        m_state.reset();  // not reported, as a failed start never was
    }
    return true;
}

bool Thread::IsRunning() const {
    if (!m_state)
        return false;
    std::lock_guard lock(m_state->mutex);
    return !m_state->finished;
}

bool Thread::JoinFor(DWORD ms) {
    if (!m_state)
        return true;
    {
        std::unique_lock lock(m_state->mutex);
        // One millisecond is added to the limit, so JoinFor(0) still waits briefly. On a timeout
        // the thread stays joinable, and the destructor will wait for it.
        if (!m_state->cv.wait_for(lock, std::chrono::milliseconds(ms) + std::chrono::milliseconds(1),
                                  [&] { return m_state->finished; }))
            return false;
    }
    if (m_thread.joinable())
        m_thread.join();
    return true;
}

void Thread::Join() {
    if (m_thread.joinable())
        m_thread.join();
}
