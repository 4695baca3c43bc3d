#include "download/MsgThread.h"

#include "download/TimerThread.h"
#include "win/Thread.h"

namespace launchet {

namespace {
using InnerInt = CVar2Msg<int, int>;
using InnerTimer = CVar2Msg<int, std::pair<int, int>>;
using InnerName = CVar2Msg<int, std::string>;
}  // namespace

CMsgThread::~CMsgThread() { StopAndJoin(); }

void CMsgThread::StopAndJoin() {
    Stop(0);
    Join();
    ClearQueue();
}

void CMsgThread::Start() {
    if (thread_.joinable())
        return;
    ClearQueue();
    exitCode_ = 0;
    running_ = true;
    thread_ = StartWorkerThread("CMsgThread", [this] { Run(); });
}

void CMsgThread::Stop(int exitCode) {
    if (!IsRunning())
        return;
    PostInner(new InnerInt(-1, INNERMSG_QUIT, exitCode));
}

// Start and Join come from the owner's thread; IsRunning may come from any thread.
void CMsgThread::Join() {
    if (!thread_.joinable() || thread_.get_id() == std::this_thread::get_id())
        return;
    thread_.join();
    running_ = false;
}

bool CMsgThread::IsRunning() const { return running_; }

bool CMsgThread::PostMsg(CMsg* msg) {
    if (msg == nullptr)
        return false;
    if (msg->type == -1)
        return false;
    PostInner(msg);
    return true;
}

void CMsgThread::PostInner(CMsg* msg) {
    bool wasEmpty;
    {
        std::lock_guard<std::mutex> guard(mutex_);
        wasEmpty = queue_.empty();
        queue_.push_back(msg);
    }
    // The one reader waits only on an empty queue.
    if (wasEmpty)
        wake_.notify_one();
}

void CMsgThread::SetTimer(int id, int intervalMs) {
    PostInner(new InnerTimer(-1, INNERMSG_SET_TIMER, std::make_pair(id, intervalMs)));
}

void CMsgThread::KillTimer(int id) { PostInner(new InnerInt(-1, INNERMSG_KILL_TIMER, id)); }

void CMsgThread::SetThreadName(const std::string& name) {
    if (IsRunning())
        PostInner(new InnerName(-1, INNERMSG_SET_NAME, name));
}

void CMsgThread::Run() { MessageLoop(); }

void CMsgThread::MessageLoop() {
    for (;;) {
        CMsg* msg = WaitMsg();
        bool goOn = Dispatch(msg);
        delete msg;
        if (!goOn)
            break;
    }
    // Timers of an ended loop must not keep posting.
    for (auto& [id, handle] : timers_)
        TimerThread::GetInstance().RemoveTimer(handle);
    timers_.clear();
    ClearQueue();
}

// Takes everything queued at once, so posters rarely meet the reader at the lock.
CMsg* CMsgThread::WaitMsg() {
    if (taken_.empty()) {
        std::unique_lock<std::mutex> guard(mutex_);
        wake_.wait(guard, [this] { return !queue_.empty(); });
        taken_.swap(queue_);
    }
    CMsg* msg = taken_.front();
    taken_.pop_front();
    return msg;
}

void CMsgThread::ClearQueue() {
    std::deque<CMsg*> left;
    {
        std::lock_guard<std::mutex> guard(mutex_);
        left.swap(queue_);
    }
    for (CMsg* m : taken_)
        delete m;
    taken_.clear();
    for (CMsg* m : left)
        delete m;
}

bool CMsgThread::Dispatch(CMsg* msg) {
    if (msg->type != -1) {
        OnMsg(msg);
        return true;
    }
    if (auto* timer = dynamic_cast<InnerTimer*>(msg)) {
        auto [id, interval] = timer->second;
        auto it = timers_.find(id);
        if (it != timers_.end()) {
            TimerThread::GetInstance().RemoveTimer(it->second);
            timers_.erase(it);
        }
        int handle = TimerThread::GetInstance().AddTimer(interval, &CMsgThread::TimerCallback, this, id);
        if (handle >= 1)
            timers_[id] = handle;
        return true;
    }
    if (auto* name = dynamic_cast<InnerName*>(msg)) {
        ::SetThreadName(name->second);
        return true;
    }
    auto* inner = dynamic_cast<InnerInt*>(msg);
    if (inner == nullptr)
        return true;
    switch (inner->first) {
    case INNERMSG_QUIT: exitCode_ = inner->second; return false;
    case INNERMSG_KILL_TIMER: {
        auto it = timers_.find(inner->second);
        if (it != timers_.end()) {
            TimerThread::GetInstance().RemoveTimer(it->second);
            timers_.erase(it);
        }
        return true;
    }
    case INNERMSG_ON_TIMER:
        // A tick queued before its KillTimer was handled is still delivered, as documented.
        OnTimer(inner->second);
        return true;
    default: return true;
    }
}

void CMsgThread::TimerCallback(int, void* argument, int value) {
    static_cast<CMsgThread*>(argument)->PostInner(new InnerInt(-1, INNERMSG_ON_TIMER, value));
}

}  // namespace launchet
