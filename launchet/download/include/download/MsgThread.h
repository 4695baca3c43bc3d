// The worker-thread base of the updater: one thread, one queue of heap messages, timers delivered
// as messages, and an orderly stop. Derived classes handle OnMsg and OnTimer on their own thread.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace launchet {

struct CMsg {
    explicit CMsg(int t) : type(t) {}
    virtual ~CMsg() = default;
    int type;  // -1 is reserved for the thread's own messages
};

template <typename T>
struct CVar1Msg : CMsg {
    CVar1Msg(int t, T v) : CMsg(t), value(std::move(v)) {}
    T value;
};

template <typename A, typename B>
struct CVar2Msg : CMsg {
    CVar2Msg(int t, A a, B b) : CMsg(t), first(std::move(a)), second(std::move(b)) {}
    A first;
    B second;
};

enum MsgThread_INNERMSG {
    INNERMSG_QUIT = 0,
    INNERMSG_SET_TIMER = 1,
    INNERMSG_KILL_TIMER = 2,
    INNERMSG_ON_TIMER = 3,
    INNERMSG_SET_NAME = 4,
};

class CMsgThread {
public:
    CMsgThread() = default;
    virtual ~CMsgThread();
    CMsgThread(const CMsgThread&) = delete;
    CMsgThread& operator=(const CMsgThread&) = delete;

    // Nothing when a thread is held; else destroys what was queued and starts the thread.
    void Start();
    // Queued behind the messages posted before it; nothing when no thread is held.
    void Stop(int exitCode);
    void Join();
    // Started and not yet joined (its loop may have ended already).
    bool IsRunning() const;
    // Takes ownership. Null is ignored; a message of type -1 is refused (false, still the caller's).
    bool PostMsg(CMsg* msg);
    void SetTimer(int id, int intervalMs);
    void KillTimer(int id);
    void SetThreadName(const std::string& name);
    int ExitCode() const { return exitCode_; }

protected:
    // The thread body; the base runs the message loop.
    virtual void Run();
    virtual void OnMsg(CMsg*) {}
    virtual void OnTimer(int) {}
    // Runs the message loop until a quit; then destroys what is left in the queue.
    void MessageLoop();
    // Derived destructors stop their thread before their members go away.
    void StopAndJoin();

private:
    void PostInner(CMsg* msg);
    CMsg* WaitMsg();
    bool Dispatch(CMsg* msg);  // false: the loop ends
    void ClearQueue();
    static void TimerCallback(int id, void* argument, int value);

    std::thread thread_;
    std::atomic<bool> running_{false};  // started and not yet joined
    int exitCode_ = 0;
    std::mutex mutex_;  // the queue
    std::deque<CMsg*> queue_;
    std::deque<CMsg*> taken_;  // taken from queue_, not yet handled; the worker's (or no thread's)
    std::condition_variable wake_;
    std::map<int, int> timers_;  // timer number -> id at the timer thread; worker thread only
};

}  // namespace launchet
