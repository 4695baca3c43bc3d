// Window handles on the Qt event loop.
//
// Every handle has an Entry and a Dispatcher object living on the receiver's thread. Posted messages
// go into the receiver thread's PostBox, in the order they were posted; only a post that finds the
// box idle wakes the thread (one Qt event for the whole batch behind it), so a post costs no system
// call while the receiver is busy. Posted messages keep their order among themselves; a batch runs
// where the Qt event of its first message stands among the thread's other events. Sent messages from other
// threads go into the receiver thread's SendInbox; the dispatcher is woken by an event, and a thread waiting
// in SendMessage serves its own inbox while it waits, so two threads may send to each other without deadlock.
#include "win/WinUser.h"
#include "win/MessagePayload.h"

#include <cxxabi.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include "ThreadQueue.h"
#include "win/Thread.h"
#include "win/Time.h"

namespace {

struct Entry;
class Dispatcher;

struct SendInbox;
struct PostBox;

struct SentCall {
    std::shared_ptr<Entry> target;
    UINT msg = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    LRESULT result = 0;
    bool done = false;                  // guarded by waiter->mutex
    std::shared_ptr<SendInbox> waiter;  // the sending thread's inbox
};

// Sent calls waiting to run on one thread.
struct SendInbox {
    std::mutex mutex;
    std::condition_variable cv;
    std::deque<std::shared_ptr<SentCall>> calls;
};

struct Entry {
    HWND hwnd = nullptr;
    QThread* thread = nullptr;
    IWindowProc* proc = nullptr;  // only touched on the receiver's thread
    std::unique_ptr<IWindowProc> ownedProc;
    Dispatcher* dispatcher = nullptr;  // lives on the receiver's thread
    std::shared_ptr<SendInbox> inbox;  // the receiver thread's inbox
    std::shared_ptr<PostBox> box;      // the receiver thread's posted messages
    std::atomic<bool> alive{true};
    std::atomic<bool> enabled{true};
    // receiver thread only; apart from what posters read, so that its writes don't slow them
    alignas(64) int dispatchDepth = 0;
};

class FnProc : public IWindowProc {
public:
    explicit FnProc(WindowProcFn fn) : fn_(std::move(fn)) {}
    LRESULT WindowProc(HWND h, UINT m, WPARAM w, LPARAM l) override { return fn_(h, m, w, l); }

private:
    WindowProcFn fn_;
};

QEvent::Type DrainType() {
    static const auto t = static_cast<QEvent::Type>(QEvent::registerEventType());
    return t;
}
QEvent::Type WakeType() {
    static const auto t = static_cast<QEvent::Type>(QEvent::registerEventType());
    return t;
}

struct Posted {
    Entry* entry = nullptr;  // held by the box while the message is queued
    UINT msg = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    // Freed with the message (dropped, or not taken by the receiver).
    OwnedMessagePayload payload;
    // Asked on the receiver thread; false drops the message. Rare, so held apart: the queue of a
    // burst stays small.
    std::unique_ptr<std::function<bool()>> wanted;
};

class Drainer;

// Room for posted messages kept between bursts (under a MiB for each of the two lists); a larger
// burst's is freed.
constexpr size_t kKeptPostRoom = size_t(1) << 14;

// The messages posted to the handles of one thread. Posters append under the lock; the receiver
// thread swaps the list for its own (empty) one and handles them from there, oldest first, also
// when a handler runs a nested loop that drains again.
struct PostBox {
    std::mutex mutex;
    // Vectors swapped back and forth keep their room, so a steady stream allocates nothing.
    std::vector<Posted> posted;  // guarded by mutex
    bool wakePending = false;    // guarded by mutex: a drain event is on its way
    std::vector<Posted> taken;   // receiver thread only; handled up to takenNext
    size_t takenNext = 0;
    // The entries of the messages in posted and taken, one reference for each run of messages to
    // one handle: posters and receiver don't share a reference count for every message.
    std::vector<std::shared_ptr<Entry>> postedHeld;  // guarded by mutex
    std::vector<std::shared_ptr<Entry>> takenHeld;   // receiver thread only
    // Those of handled batches whose handlers are still inside a call (they run a nested loop), let
    // go when the outermost drain ends.
    std::vector<std::shared_ptr<Entry>> handledHeld;  // receiver thread only
    int drainDepth = 0;                               // receiver thread only
    Drainer* drainer = nullptr;  // guarded by mutex; lives on the receiver thread, null once it ended
    QThread* thread = nullptr;
};

// Handles the posted messages of its thread when a drain event arrives.
class Drainer : public QObject {
public:
    explicit Drainer(PostBox* box) : box_(box) {}
    bool event(QEvent* ev) override;

private:
    // The thread's event loop runs while a handler of the batch is called: a nested loop, which goes
    // on with the rest of the batch.
    void LoopRunsInsideAHandler();

    PostBox* box_;
    bool followsLoops_ = false;
    bool resumePosted_ = false;
};

// The posted messages being handled on this thread, innermost last (a handler may run a nested loop).
thread_local std::vector<Posted*> t_handling;

// Lets go of a reference the box held for queued messages, unless a handler of its entry is still
// running below on this thread (it runs a nested loop): that one goes when the outermost drain ends.
void LetGo(PostBox& box, std::shared_ptr<Entry>&& held) {
    const bool inCall = std::any_of(t_handling.begin(), t_handling.end(),
                                    [&](const Posted* p) { return p->entry == held.get(); });
    if (inCall && std::find(box.handledHeld.begin(), box.handledHeld.end(), held) == box.handledHeld.end())
        box.handledHeld.push_back(std::move(held));
    held.reset();
}

// Registry of live handles.
std::shared_mutex g_registryMutex;
std::unordered_map<uintptr_t, std::shared_ptr<Entry>>& Registry() {
    static auto* m = new std::unordered_map<uintptr_t, std::shared_ptr<Entry>>;
    return *m;
}
std::atomic<uintptr_t> g_nextHandle{0x10000};

std::mutex g_inboxMutex;
std::map<QThread*, std::shared_ptr<SendInbox>>& Inboxes() {
    static auto* m = new std::map<QThread*, std::shared_ptr<SendInbox>>;
    return *m;
}

std::shared_ptr<SendInbox> InboxOf(QThread* thread) {
    std::lock_guard lock(g_inboxMutex);
    auto& slot = Inboxes()[thread];
    if (!slot)
        slot = std::make_shared<SendInbox>();
    return slot;
}

std::mutex g_postBoxMutex;
std::map<QThread*, std::shared_ptr<PostBox>>& PostBoxes() {
    static auto* m = new std::map<QThread*, std::shared_ptr<PostBox>>;
    return *m;
}

std::shared_ptr<PostBox> PostBoxOf(QThread* thread) {
    std::lock_guard lock(g_postBoxMutex);
    auto& slot = PostBoxes()[thread];
    if (!slot) {
        slot = std::make_shared<PostBox>();
        slot->thread = thread;
        slot->drainer = new Drainer(slot.get());
        if (slot->drainer->thread() != thread)
            slot->drainer->moveToThread(thread);
        // A thread object freed and another made at its address gets a box of its own.
        QObject::connect(thread, &QObject::destroyed, [thread] {
            std::shared_ptr<PostBox> box;
            {
                std::lock_guard lock(g_postBoxMutex);
                auto it = PostBoxes().find(thread);
                if (it == PostBoxes().end())
                    return;
                box = std::move(it->second);
                PostBoxes().erase(it);
            }
            Drainer* drainer = nullptr;
            {
                // Posts to handles left on the ended thread stay queued until the handle goes.
                std::lock_guard lock(box->mutex);
                std::swap(drainer, box->drainer);
            }
            delete drainer;
        });
    }
    return slot;
}

std::shared_ptr<Entry> Find(HWND hwnd) {
    std::shared_lock lock(g_registryMutex);
    auto it = Registry().find(reinterpret_cast<uintptr_t>(hwnd));
    return it == Registry().end() ? nullptr : it->second;
}

LRESULT Call(Entry& e, UINT msg, WPARAM w, LPARAM l) {
    if (!e.alive.load() || !e.proc)
        return 0;
    ++e.dispatchDepth;
    LRESULT r = e.proc->WindowProc(e.hwnd, msg, w, l);
    --e.dispatchDepth;
    return r;
}

void Complete(const std::shared_ptr<SentCall>& call, LRESULT result) {
    {
        std::lock_guard lock(call->waiter->mutex);
        call->result = result;
        call->done = true;
    }
    call->waiter->cv.notify_all();
}

// Runs the sent calls queued for the calling thread.
void ServeInbox(const std::shared_ptr<SendInbox>& inbox) {
    for (;;) {
        std::shared_ptr<SentCall> call;
        {
            std::lock_guard lock(inbox->mutex);
            if (inbox->calls.empty())
                return;
            call = std::move(inbox->calls.front());
            inbox->calls.pop_front();
        }
        Complete(call, Call(*call->target, call->msg, call->wParam, call->lParam));
    }
}

// The handle's thread object may already be freed: its post box knows (the drainer goes with it).
bool ThreadRunning(const Entry& e) {
    QThread* t = e.thread;
    if (!t)
        return false;
    if (QCoreApplication::instance() && t == QCoreApplication::instance()->thread())
        return true;
    std::lock_guard lock(e.box->mutex);
    return e.box->drainer && t->isRunning();
}

class Dispatcher : public QObject {
public:
    explicit Dispatcher(std::shared_ptr<Entry> e) : entry_(std::move(e)) {}

    bool event(QEvent* ev) override {
        if (ev->type() == WakeType()) {
            ServeInbox(entry_->inbox);
            return true;
        }
        return QObject::event(ev);
    }

    void SetTimer(UINT_PTR id, UINT elapse) {
        QTimer*& t = timers_[id];
        if (!t) {
            t = new QTimer(this);
            std::weak_ptr<Entry> weak = entry_;
            QObject::connect(t, &QTimer::timeout, this, [weak, id] {
                if (auto e = weak.lock())
                    Call(*e, WM_TIMER, id, 0);
            });
        }
        t->start(int(elapse));
    }

    bool KillTimer(UINT_PTR id) {
        auto it = timers_.find(id);
        if (it == timers_.end())
            return false;
        it->second->stop();
        it->second->deleteLater();
        timers_.erase(it);
        return true;
    }

    void StopTimers() {
        for (auto& [id, t] : timers_)
            t->stop();
    }

private:
    std::shared_ptr<Entry> entry_;
    std::map<UINT_PTR, QTimer*> timers_;
};

bool Drainer::event(QEvent* ev) {
    if (ev->type() != DrainType())
        return QObject::event(ev);
    PostBox& box = *box_;
    std::vector<Posted*>& handling = t_handling;
    resumePosted_ = false;
    if (!followsLoops_) {
        if (QAbstractEventDispatcher* loop = QAbstractEventDispatcher::instance()) {
            followsLoops_ = true;
            connect(loop, &QAbstractEventDispatcher::aboutToBlock, this, &Drainer::LoopRunsInsideAHandler,
                    Qt::DirectConnection);
            connect(loop, &QAbstractEventDispatcher::awake, this, &Drainer::LoopRunsInsideAHandler,
                    Qt::DirectConnection);
            connect(
                loop, &QObject::destroyed, this, [this] { followsLoops_ = false; }, Qt::DirectConnection);
        }
    }
    ++box.drainDepth;
    struct Leave {
        PostBox& box;
        ~Leave() {
            if (--box.drainDepth == 0)
                box.handledHeld.clear();
        }
    } leave{box};
    for (;;) {
        if (box.takenNext == box.taken.size()) {
            box.taken.clear();
            box.takenNext = 0;
            if (box.taken.capacity() > kKeptPostRoom)
                std::vector<Posted>().swap(box.taken);
            for (std::shared_ptr<Entry>& held : box.takenHeld)
                LetGo(box, std::move(held));
            box.takenHeld.clear();
            std::lock_guard lock(box.mutex);
            // The next post wakes the thread again, also while a handler below runs a nested loop.
            box.wakePending = false;
            if (box.posted.empty())
                return true;
            box.taken.swap(box.posted);
            box.takenHeld.swap(box.postedHeld);
        }
        Posted item = std::move(box.taken[box.takenNext++]);
        if (item.wanted && !(*item.wanted)())
            continue;
        handling.push_back(&item);
        Call(*item.entry, item.msg, item.wParam, item.lParam);
        handling.pop_back();
    }
}

void Drainer::LoopRunsInsideAHandler() {
    PostBox& box = *box_;
    if (box.drainDepth == 0 || resumePosted_ || box.takenNext == box.taken.size())
        return;
    resumePosted_ = true;
    QCoreApplication::postEvent(this, new QEvent(DrainType()));
}

}  // namespace

HWND RegisterWindowHandle(QObject* context, IWindowProc* proc) {
    if (!context || !proc || !context->thread()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto e = std::make_shared<Entry>();
    e->hwnd = reinterpret_cast<HWND>(g_nextHandle.fetch_add(1));
    e->thread = context->thread();
    e->proc = proc;
    e->inbox = InboxOf(e->thread);
    e->box = PostBoxOf(e->thread);
    e->dispatcher = new Dispatcher(e);
    if (e->dispatcher->thread() != e->thread)
        e->dispatcher->moveToThread(e->thread);
    std::unique_lock lock(g_registryMutex);
    Registry()[reinterpret_cast<uintptr_t>(e->hwnd)] = e;
    return e->hwnd;
}

HWND RegisterWindowHandle(QObject* context, WindowProcFn proc) {
    if (!proc) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto owned = std::make_unique<FnProc>(std::move(proc));
    HWND h = RegisterWindowHandle(context, owned.get());
    if (h)
        Find(h)->ownedProc = std::move(owned);
    return h;
}

BOOL DestroyWindowHandle(HWND hwnd) {
    auto e = Find(hwnd);
    if (!e) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    if (QThread::currentThread() != e->thread && ThreadRunning(*e)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    {
        // After this no post can succeed: posts enqueue only to a live entry, under its box's lock.
        std::unique_lock lock(g_registryMutex);
        e->alive.store(false);
        Registry().erase(reinterpret_cast<uintptr_t>(hwnd));
    }
    e->dispatcher->StopTimers();

    // Messages still posted to this handle are dropped, their payloads freed (outside the lock).
    std::vector<Posted> droppedPosts;
    {
        auto drop = [&](std::vector<Posted>& q, size_t from) {
            auto kept = std::stable_partition(q.begin() + ptrdiff_t(from), q.end(),
                                              [&](const Posted& p) { return p.entry != e.get(); });
            std::move(kept, q.end(), std::back_inserter(droppedPosts));
            q.erase(kept, q.end());
        };
        // the receiver thread's, which is this one or not running
        PostBox& box = *e->box;
        drop(box.taken, box.takenNext);
        // the box's references to the entry go (e holds it until the end of this call)
        for (std::shared_ptr<Entry>& held : box.takenHeld)
            if (held == e)
                LetGo(box, std::move(held));
        std::erase(box.takenHeld, nullptr);
        std::lock_guard lock(box.mutex);
        drop(box.posted, 0);
        std::erase(box.postedHeld, e);
    }
    droppedPosts.clear();

    // Sent calls still queued for this handle return 0.
    std::deque<std::shared_ptr<SentCall>> dropped;
    {
        std::lock_guard lock(e->inbox->mutex);
        auto& q = e->inbox->calls;
        for (auto it = q.begin(); it != q.end();) {
            if ((*it)->target == e) {
                dropped.push_back(std::move(*it));
                it = q.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (auto& c : dropped)
        Complete(c, 0);

    e->proc = nullptr;
    Dispatcher* d = e->dispatcher;
    e->dispatcher = nullptr;
    if (e->dispatchDepth > 0)
        d->deleteLater();  // destroyed from inside its own procedure
    else
        delete d;
    e->ownedProc.reset();
    return TRUE;
}

BOOL IsWindow(HWND hwnd) { return Find(hwnd) ? TRUE : FALSE; }

BOOL IsWindowEnabled(HWND hwnd) {
    auto e = Find(hwnd);
    return e && e->enabled.load() ? TRUE : FALSE;
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
    auto e = Find(hwnd);
    if (!e) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    bool was = e->enabled.exchange(enable != FALSE);
    if (was != (enable != FALSE))
        SendMessage(hwnd, WM_ENABLE, enable ? 1 : 0, 0);
    return was ? FALSE : TRUE;
}

namespace {
// The handle this thread posted to last: a run of posts to one handle finds it without the
// registry's lock, which every poster would otherwise take. Handles are never used again.
struct LastPosted {
    uintptr_t handle = 0;
    std::shared_ptr<Entry> entry;
};
thread_local LastPosted t_lastPosted;

BOOL PostToHandle(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, OwnedMessagePayload payload,
                  std::function<bool()> wanted = nullptr) {
    LastPosted& last = t_lastPosted;
    const auto key = reinterpret_cast<uintptr_t>(hwnd);
    if (last.handle != key || !last.entry) {
        last = {};
        if (auto found = Find(hwnd)) {
            last.handle = key;
            last.entry = std::move(found);
        }
    }
    if (last.entry) {
        const std::shared_ptr<Entry>& e = last.entry;
        PostBox& box = *e->box;
        auto held = wanted ? std::make_unique<std::function<bool()>>(std::move(wanted)) : nullptr;
        std::lock_guard boxLock(box.mutex);
        // DestroyWindowHandle clears alive before it drops the box's messages of the handle, under
        // this lock: a message either goes in before and is dropped, or is refused here.
        if (e->alive.load()) {
            if (box.postedHeld.empty() || box.postedHeld.back() != e)
                box.postedHeld.push_back(e);
            box.posted.push_back(Posted{e.get(), msg, wParam, lParam, std::move(payload), std::move(held)});
            if (!box.wakePending && box.drainer) {
                box.wakePending = true;
                QCoreApplication::postEvent(box.drainer, new QEvent(DrainType()));
            }
            return TRUE;
        }
    }
    last = {};
    payload.reset();
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
}
}  // namespace

BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!hwnd)
        return PostThreadMessage(GetCurrentThreadId(), msg, wParam, lParam);
    return PostToHandle(hwnd, msg, wParam, lParam, nullptr);
}

MessagePayloadBase::~MessagePayloadBase() = default;

void ReportPayloadMismatch(UINT msg, const std::type_info& actual, const std::type_info& expected) {
    auto name = [](const std::type_info& t) {
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> text(abi::__cxa_demangle(t.name(), nullptr, nullptr, &status),
                                                    std::free);
        return std::string(status == 0 && text ? text.get() : t.name());
    };
    std::fprintf(stderr, "message 0x%X: payload %s freed, its receiver takes %s\n", msg, name(actual).c_str(),
                 name(expected).c_str());
}

BOOL PostOwnedMessage(HWND hwnd, UINT msg, OwnedMessagePayload payload, LPARAM lParam) {
    if (!hwnd) {
        payload.reset();
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    const auto wParam = reinterpret_cast<WPARAM>(payload ? payload->Object() : nullptr);
    return PostToHandle(hwnd, msg, wParam, lParam, std::move(payload));
}

BOOL PostOwnedMessageIf(HWND hwnd, UINT msg, OwnedMessagePayload payload, LPARAM lParam,
                        std::function<bool()> wanted) {
    if (!hwnd) {
        payload.reset();
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    const auto wParam = reinterpret_cast<WPARAM>(payload ? payload->Object() : nullptr);
    return PostToHandle(hwnd, msg, wParam, lParam, std::move(payload), std::move(wanted));
}

namespace {

// The posted message now handled on this thread when msg and wParam name its payload.
Posted* HandledWithPayload(UINT msg, WPARAM wParam) {
    if (t_handling.empty())
        return nullptr;
    Posted* pe = t_handling.back();
    if (pe->msg != msg || !pe->payload || reinterpret_cast<WPARAM>(pe->payload->Object()) != wParam)
        return nullptr;
    return pe;
}

}  // namespace

OwnedMessagePayload TakePostedPayload(UINT msg, WPARAM wParam) {
    Posted* pe = HandledWithPayload(msg, wParam);
    return pe ? std::move(pe->payload) : nullptr;
}

const MessagePayloadBase* PeekPostedPayload(UINT msg, WPARAM wParam) {
    Posted* pe = HandledWithPayload(msg, wParam);
    return pe ? pe->payload.get() : nullptr;
}

namespace {
std::mutex g_lentMutex;
std::vector<std::pair<UINT, const MessagePayloadBase*>> g_lent;  // payloads of sends under way
}  // namespace

LRESULT SendWithPayload(HWND hwnd, UINT msg, const MessagePayloadBase& payload, LPARAM lParam) {
    {
        std::lock_guard lock(g_lentMutex);
        g_lent.emplace_back(msg, &payload);
    }
    const LRESULT result = SendMessage(hwnd, msg, reinterpret_cast<WPARAM>(payload.Object()), lParam);
    std::lock_guard lock(g_lentMutex);
    g_lent.erase(std::find(g_lent.begin(), g_lent.end(), std::make_pair(msg, &payload)));
    return result;
}

const MessagePayloadBase* SentPayload(UINT msg, WPARAM wParam) {
    std::lock_guard lock(g_lentMutex);
    for (const auto& [m, payload] : g_lent)
        if (m == msg && reinterpret_cast<WPARAM>(payload->Object()) == wParam)
            return payload;
    return nullptr;
}

LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto e = Find(hwnd);
    if (!e) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    QThread* self = QThread::currentThread();
    if (self == e->thread)
        return Call(*e, msg, wParam, lParam);
    if (!ThreadRunning(*e)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }

    auto call = std::make_shared<SentCall>();
    call->target = e;
    call->msg = msg;
    call->wParam = wParam;
    call->lParam = lParam;
    call->waiter = InboxOf(self);
    {
        std::shared_lock lock(g_registryMutex);  // orders the enqueue against DestroyWindowHandle
        if (!e->alive.load()) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return 0;
        }
        {
            std::lock_guard inboxLock(e->inbox->mutex);
            e->inbox->calls.push_back(call);
        }
        e->inbox->cv.notify_all();  // the receiver may itself be waiting in SendMessage
        QCoreApplication::postEvent(e->dispatcher, new QEvent(WakeType()));
    }

    auto& mine = call->waiter;
    std::unique_lock lock(mine->mutex);
    while (!call->done) {
        if (!mine->calls.empty()) {
            lock.unlock();
            ServeInbox(mine);
            lock.lock();
            continue;
        }
        mine->cv.wait_for(lock, std::chrono::milliseconds(100));
        if (!call->done && (!e->alive.load() || !ThreadRunning(*e))) {
            // The receiver went away without serving the call; take it back if still queued.
            lock.unlock();
            bool removed = false;
            {
                std::lock_guard inboxLock(e->inbox->mutex);
                auto& q = e->inbox->calls;
                for (auto it = q.begin(); it != q.end(); ++it) {
                    if (*it == call) {
                        q.erase(it);
                        removed = true;
                        break;
                    }
                }
            }
            lock.lock();
            if (removed)
                return 0;
        }
    }
    return call->result;
}

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, void*) {
    auto e = Find(hwnd);
    if (!e) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    if (QThread::currentThread() == e->thread) {
        e->dispatcher->SetTimer(id, elapse);
    } else {
        std::weak_ptr<Entry> weak = e;
        QMetaObject::invokeMethod(
            e->dispatcher,
            [weak, id, elapse] {
                if (auto x = weak.lock(); x && x->alive.load() && x->dispatcher)
                    x->dispatcher->SetTimer(id, elapse);
            },
            Qt::QueuedConnection);
    }
    return id;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
    auto e = Find(hwnd);
    if (!e) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    if (QThread::currentThread() == e->thread)
        return e->dispatcher->KillTimer(id) ? TRUE : FALSE;
    std::weak_ptr<Entry> weak = e;
    QMetaObject::invokeMethod(
        e->dispatcher,
        [weak, id] {
            if (auto x = weak.lock(); x && x->dispatcher)
                x->dispatcher->KillTimer(id);
        },
        Qt::QueuedConnection);
    return TRUE;
}

void PostQuitMessage(int exitCode) {
    if (vtwin::HasThreadQueue()) {
        vtwin::PostQuitToCurrentThread(exitCode);
        return;
    }
    QCoreApplication* app = QCoreApplication::instance();
    if (app && QThread::currentThread() == app->thread())
        QCoreApplication::exit(exitCode);
    else
        QThread::currentThread()->exit(exitCode);
}
