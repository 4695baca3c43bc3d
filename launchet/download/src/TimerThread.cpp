#include "download/TimerThread.h"

#include <chrono>

#include "win/Thread.h"

namespace launchet {

int64_t MonotonicMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

TimerThread& TimerThread::GetInstance() {
    // Never destroyed: timers may be removed from static destructors of other objects.
    static TimerThread* instance = new TimerThread();
    return *instance;
}

TimerThread::TimerThread() : thread_(StartWorkerThread("TimerThread", [this] { Run(); })) {}

TimerThread::~TimerThread() {
    {
        std::lock_guard<std::recursive_mutex> guard(lock_);
        stop_ = true;
        wakePending_ = true;
        wake_.notify_all();
    }
    thread_.join();
}

void TimerThread::SortLocked() {
    timers_.sort([](const Entry& a, const Entry& b) { return a.due < b.due; });  // stable
}

int TimerThread::AddTimer(int interval, Function function, void* argument, int value) {
    if (interval < 0 || function == nullptr)
        return 0;
    std::lock_guard<std::recursive_mutex> guard(lock_);
    int id = nextId_++;
    timers_.push_back(Entry{id, interval, function, argument, value, MonotonicMs() + interval});
    SortLocked();
    if (timers_.front().id == id) {
        wakePending_ = true;
        wake_.notify_all();
    }
    return id;
}

void TimerThread::RemoveTimer(int id) {
    std::lock_guard<std::recursive_mutex> guard(lock_);
    for (auto it = timers_.begin(); it != timers_.end(); ++it) {
        if (it->id == id) {
            timers_.erase(it);
            return;
        }
    }
}

void TimerThread::Run() {
    SetThreadName("TimerThread");
    int64_t wait = 60000;
    std::unique_lock<std::recursive_mutex> guard(lock_);
    for (;;) {
        if (!wakePending_)
            wake_.wait_for(guard, std::chrono::milliseconds(wait), [this] { return wakePending_; });
        wakePending_ = false;
        if (stop_)
            return;
        int64_t now = MonotonicMs();
        // Each timer is called at most once per pass, also one with interval 0: entries rescheduled
        // in this pass carry a due time after now only when the interval is above 0, so mark them.
        int64_t passLimit = now;
        std::list<int> calledThisPass;
        for (;;) {
            if (timers_.empty()) {
                wait = 60000;
                break;
            }
            Entry& first = timers_.front();
            if (first.due > passLimit) {
                wait = first.due - now;
                break;
            }
            bool seen = false;
            for (int id : calledThisPass)
                seen = seen || id == first.id;
            if (seen) {
                wait = 1;
                break;
            }
            calledThisPass.push_back(first.id);
            first.due = now + first.interval;
            Entry call = first;
            SortLocked();
            call.function(call.id, call.argument, call.value);
        }
    }
}

}  // namespace launchet
