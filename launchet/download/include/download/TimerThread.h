// One process-wide thread that calls periodic timer functions. Due times come from the monotonic
// clock, so a change of the wall clock neither fails nor hurries a timer.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <list>
#include <mutex>
#include <thread>

namespace launchet {

class TimerThread {
public:
    using Function = void (*)(int id, void* argument, int value);

    // Created (and its thread started) on first use; lives until the process ends.
    static TimerThread& GetInstance();

    // 0 (nothing added) for a negative interval or no function; else the new id (1, 2, ...).
    // The first call comes interval ms later. Any thread.
    int AddTimer(int interval, Function function, void* argument, int value);
    // An unknown id does nothing; a call already running is not interrupted. Any thread.
    void RemoveTimer(int id);

    TimerThread();
    ~TimerThread();
    TimerThread(const TimerThread&) = delete;
    TimerThread& operator=(const TimerThread&) = delete;

private:
    struct Entry {
        int id;
        int interval;
        Function function;
        void* argument;
        int value;
        int64_t due;
    };
    void Run();
    void SortLocked();

    std::recursive_mutex lock_;  // functions may add and remove timers
    std::condition_variable_any wake_;
    bool wakePending_ = false;
    bool stop_ = false;
    int nextId_ = 1;
    std::list<Entry> timers_;
    std::thread thread_;
};

// Milliseconds of the monotonic clock.
int64_t MonotonicMs();

}  // namespace launchet
