// Thread message queues for plain worker threads.
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "ThreadQueue.h"
#include "win/Thread.h"
#include "win/Time.h"
#include "win/WinUser.h"

namespace {

struct ThreadQueue {
    std::mutex mutex;
    std::condition_variable cv;
    std::deque<MSG> messages;
};

std::mutex g_queuesMutex;
std::unordered_map<DWORD, std::shared_ptr<ThreadQueue>>& Queues() {
    // Never destroyed, because QueueHolder destructors may still erase from it while the process
    // exits.
    static auto* m = new std::unordered_map<DWORD, std::shared_ptr<ThreadQueue>>;
    return *m;
}

// Owns the calling thread's queue and removes it when the thread ends, so a reused thread id never
// reaches a dead queue.
struct QueueHolder {
    std::shared_ptr<ThreadQueue> queue;
    DWORD tid = 0;
    ~QueueHolder() {
        if (queue) {
            std::lock_guard lock(g_queuesMutex);
            Queues().erase(tid);
        }
    }
};
thread_local QueueHolder t_holder;

// The queue is created on first use, so PostThreadMessage to a thread that has not yet called
// GetMessage, PeekMessage or PostQuitToCurrentThread fails.
ThreadQueue& MyQueue() {
    if (!t_holder.queue) {
        t_holder.queue = std::make_shared<ThreadQueue>();
        t_holder.tid = GetCurrentThreadId();
        std::lock_guard lock(g_queuesMutex);
        Queues()[t_holder.tid] = t_holder.queue;
    }
    return *t_holder.queue;
}

bool Matches(const MSG& m, UINT minFilter, UINT maxFilter) {
    if (minFilter == 0 && maxFilter == 0)
        return true;
    // WM_QUIT passes every filter, so a filtered loop can still be told to stop.
    return m.message == WM_QUIT || (m.message >= minFilter && m.message <= maxFilter);
}

// Takes (or peeks) the first matching message; false when there is none.
bool Take(ThreadQueue& q, MSG* out, UINT minFilter, UINT maxFilter, bool remove) {
    // The caller holds q.mutex. Messages that don't match stay queued in their order.
    for (auto it = q.messages.begin(); it != q.messages.end(); ++it) {
        if (Matches(*it, minFilter, maxFilter)) {
            if (out)
                *out = *it;
            if (remove)
                q.messages.erase(it);
            return true;
        }
    }
    return false;
}

void Push(ThreadQueue& q, UINT msg, WPARAM w, LPARAM l) {
    MSG m;
    m.message = msg;
    m.wParam = w;
    m.lParam = l;
    m.time = GetTickCount();
    {
        std::lock_guard lock(q.mutex);
        q.messages.push_back(m);
    }
    q.cv.notify_all();
}

}  // namespace

namespace vtwin {

// Tests the holder directly, since MyQueue would create the queue.
bool HasThreadQueue() { return t_holder.queue != nullptr; }

void PostQuitToCurrentThread(int exitCode) { Push(MyQueue(), WM_QUIT, WPARAM(exitCode), 0); }

}  // namespace vtwin

BOOL PostThreadMessage(DWORD threadId, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The shared pointer keeps the queue alive if its thread ends after g_queuesMutex is released;
    // the message is then simply dropped with the queue.
    std::shared_ptr<ThreadQueue> q;
    {
        std::lock_guard lock(g_queuesMutex);
        auto it = Queues().find(threadId);
        if (it != Queues().end())
            q = it->second;
    }
    if (!q) {
        SetLastError(ERROR_INVALID_THREAD_ID);
        return FALSE;
    }
    Push(*q, msg, wParam, lParam);
    return TRUE;
}

BOOL GetMessage(MSG* msg, HWND hwnd, UINT minFilter, UINT maxFilter) {
    if (!msg || hwnd) {
        SetLastError(ERROR_INVALID_PARAMETER);
        // A third result besides TRUE and FALSE: a loop that only tests for nonzero would take -1
        // for a message.
        return -1;
    }
    ThreadQueue& q = MyQueue();
    std::unique_lock lock(q.mutex);
    // The predicate itself removes the message, so finding and taking it happen under one hold of
    // the lock. A wakeup for a message outside the filter goes back to waiting.
    q.cv.wait(lock, [&] { return Take(q, msg, minFilter, maxFilter, true); });
    return msg->message == WM_QUIT ? FALSE : TRUE;
}

BOOL PeekMessage(MSG* msg, HWND hwnd, UINT minFilter, UINT maxFilter, UINT removeMsg) {
    if (hwnd) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    ThreadQueue& q = MyQueue();
    std::lock_guard lock(q.mutex);
    // Never waits. Without PM_REMOVE the message stays queued, and WM_QUIT returns TRUE here,
    // unlike in GetMessage.
    return Take(q, msg, minFilter, maxFilter, (removeMsg & PM_REMOVE) != 0) ? TRUE : FALSE;
}
