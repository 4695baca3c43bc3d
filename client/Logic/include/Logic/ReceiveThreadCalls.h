// Calls that other threads hand to the XMPP receive thread, for gloox objects that only that
// thread may touch. The receive loop opens it when it starts, runs what is pending between its
// waits and closes it when it ends; a call made from the receive thread itself runs at once.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class CReceiveThreadCalls {
public:
    // Any thread. Runs fn on the receive thread and waits for it; wake is called to end the loop's
    // current wait. False (fn not run) when no loop is open. The caller must hold no lock that the
    // receive thread may wait for.
    bool Call(const std::function<void()>& fn, const std::function<void()>& wake);

    // Any thread but the receive thread: waits until no loop is open, at most timeout; true when
    // none is.
    bool WaitClosed(std::chrono::milliseconds timeout);

    // Receive thread.
    void Open();
    void RunPending();
    void Close();  // runs what is still pending, then refuses new calls

private:
    struct Job {
        std::function<void()> fn;
        bool done = false;
    };
    std::mutex m_mutex;
    std::condition_variable m_done;
    std::deque<std::shared_ptr<Job>> m_jobs;
    bool m_open = false;
    std::atomic<std::thread::id> m_thread{};
};
