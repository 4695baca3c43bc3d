/*
 * Checks how posts reach windows from the UI thread and from workers: which windows get them, in
 * what order, and who frees what a message carries. Recording windows note each message when the
 * test pumps the event loop, so a test posts first and then waits with PumpUntil for the expected
 * counts. Payload keeps a process-wide count of living objects, which shows leaks after refused
 * posts, closed windows and normal delivery alike.
 */
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <QObject>
#include <gtest/gtest.h>

#include "Common/NotifyUI.h"
#include "testing/EventLoop.h"
#include "testing/TempEnv.h"
#include "win/Thread.h"

using vt::test::PumpUntil;

namespace {

// A payload that counts its copies and frees.
struct Payload {
    // Constructors add one and the destructor takes one off, so zero means each object and each
    // copy was freed. Atomic, because workers create payloads that the UI thread frees.
    static std::atomic<int> alive;
    int value = 0;
    explicit Payload(int v) : value(v) { ++alive; }
    Payload(const Payload& o) : value(o.value) { ++alive; }
    ~Payload() { --alive; }
};
std::atomic<int> Payload::alive{0};

// An avatar record that counts its copies and frees, as the always-broadcast 0xA013 carries.
struct CountedAvatar : stAvatarRequest {
    // ownerKey holds v as text, so the receiving window can read the number back with std::stoi.
    explicit CountedAvatar(int v) : counted(v) { ownerKey = std::to_string(v); }
    Payload counted;
};

constexpr UINT MSG_PLAIN = MSG_SERVICE_DATA_SEEN;  // carries plain values
constexpr UINT MSG_OWNED = 0xBF01;                 // a test message carrying a Payload

}  // namespace

// Ties the message number to its payload type for the typed posts and for TakeMessagePayload. It
// stands at global scope, which is why the unnamed namespace closes before it and opens again
// after it.
VT_MESSAGE_PAYLOAD(MSG_OWNED, Payload);

namespace {

// A window that records what it receives; the queue frees what it does not take.
class RecordingWnd : public IWindowProc {
public:
    RecordingWnd() { hwnd = RegisterWindowHandle(&context, this); }
    ~RecordingWnd() override { Destroy(); }
    // hwnd keeps its value after this, so a test can go on to post to the handle of a window that
    // is gone.
    void Destroy() {
        if (hwnd)
            DestroyWindowHandle(hwnd);
    }
    // The typed branches must come before the range check: MSG_OWNED is 0xBF01, above 0x9000, and
    // would otherwise be recorded as a plain number with its payload never taken. Messages below
    // 0x9000 other than tasks are ignored, so they do not disturb the counts.
    LRESULT WindowProc(HWND, UINT msg, WPARAM w, LPARAM l) override {
        std::lock_guard lock(mutex);
        if (msg == MSG_TASK) {
            tasksRun++;
            CNotifyUI::RunTaskMessage(w);
        } else if (msg == MSG_OWNED) {
            auto p = TakeMessagePayload<MSG_OWNED>(w);
            seen.push_back({msg, p->value, l});
            // p frees the payload at the end of this branch, so the stored pointer is good only
            // for comparing addresses, not for reading.
            pointers.push_back(p.get());
        } else if (msg == MSG_UPDATEAVATAR) {
            auto p = TakeMessagePayload<MSG_UPDATEAVATAR>(w);
            seen.push_back({msg, std::stoi(p->ownerKey), l});
            pointers.push_back(p.get());
        } else if (msg >= 0x9000) {
            seen.push_back({msg, static_cast<int>(w), l});
            arrival.push_back(++g_arrival);
        }
        return 0;
    }
    size_t Count() {
        std::lock_guard lock(mutex);
        return seen.size();
    }
    struct Seen {
        UINT msg;
        int value;
        LPARAM l;
    };
    QObject context;
    HWND hwnd = nullptr;
    std::mutex mutex;
    std::vector<Seen> seen;
    std::vector<const void*> pointers;
    std::vector<int> arrival;  // global arrival numbers of the plain messages
    // Shared by all windows so that arrivals in two of them can be compared. It is not reset
    // between tests, so only the relative order means anything.
    static inline std::atomic<int> g_arrival{0};
    int tasksRun = 0;
};

class NotifyUITest : public vt::test::TempEnvTest {
protected:
    // Runs after the test body, when its local windows are already destroyed and payloads they
    // still had queued must be gone too.
    void TearDown() override { EXPECT_EQ(Payload::alive, 0) << "a payload was leaked"; }
    CNotifyUI notify;
};

TEST_F(NotifyUITest, RegistrationRefusesDuplicatesAndUnknownRemovals) {
    RecordingWnd a, b;
    EXPECT_TRUE(notify.AddWnd(a.hwnd));
    EXPECT_FALSE(notify.AddWnd(a.hwnd));
    EXPECT_TRUE(notify.AddWnd(b.hwnd));
    EXPECT_TRUE(notify.RemoveWnd(a.hwnd));
    EXPECT_FALSE(notify.RemoveWnd(a.hwnd));
    EXPECT_TRUE(notify.IsUIThread());
    bool workerIsUi = true;
    std::thread([&] { workerIsUi = notify.IsUIThread(); }).join();
    EXPECT_FALSE(workerIsUi);
}

TEST_F(NotifyUITest, PostsFromWorkerThreadsReachRegisteredWindows) {
    RecordingWnd a, b, main;
    notify.AddWnd(a.hwnd);
    notify.AddWnd(b.hwnd);
    notify.SetMainWnd(main.hwnd);
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t) {
        workers.emplace_back([&, t] {
            for (int i = 0; i < 50; ++i) {
                notify.PostToEnabledWnds(MSG_PLAIN, t, i);
                EXPECT_TRUE(notify.PostToMainWnd(MSG_PLAIN, t, i));
                EXPECT_TRUE(notify.PostToMainWnd<MSG_OWNED>(std::make_unique<Payload>(t)));
            }
        });
    }
    for (auto& w : workers)
        w.join();
    // Four workers with 50 rounds give 200 posts to each registered window. The main window was
    // set but not added, so it gets only its own two posts a round, 400 in all.
    ASSERT_TRUE(PumpUntil([&] { return a.Count() == 200 && b.Count() == 200 && main.Count() == 400; }));
    // each worker's posts arrive in order
    std::vector<LPARAM> lastOf(4, -1);
    // The value is the worker and l its round number. Starting from -1 lets round 0 pass the first
    // comparison.
    for (const auto& s : a.seen) {
        EXPECT_GT(s.l, lastOf[s.value]);
        lastOf[s.value] = s.l;
    }
}

TEST_F(NotifyUITest, EnabledPostsSkipDisabledWindowsButAlwaysBroadcastsReachThemWithOwnCopies) {
    RecordingWnd enabled, disabled, main, gone;
    notify.AddWnd(enabled.hwnd);
    notify.AddWnd(disabled.hwnd);
    notify.AddWnd(gone.hwnd);
    notify.AddWnd(main.hwnd);  // the main window is registered too, and reached once
    notify.SetMainWnd(main.hwnd);
    EnableWindow(disabled.hwnd, FALSE);
    gone.Destroy();

    std::thread worker([&] {
        // Two copies: the enabled window and the main one. The disabled window is skipped, and the
        // destroyed one does not count although it was never removed.
        EXPECT_EQ(notify.PostCopiesToEnabledWnds<MSG_OWNED>(Payload(1)), 2);
        // This message also goes to the disabled window, hence three. The member summary below
        // does the same, so the disabled window ends with the values 2 and 3.
        EXPECT_EQ(notify.PostCopiesToEnabledWnds<MSG_UPDATEAVATAR>(CountedAvatar(2)), 3);
        notify.PostToEnabledWnds(MSG_MEMBER_SUMMARY, 3, 0);
    });
    worker.join();
    ASSERT_TRUE(
        PumpUntil([&] { return enabled.Count() == 3 && disabled.Count() == 2 && main.Count() == 3; }));
    std::vector<int> disabledValues;
    for (const auto& s : disabled.seen)
        disabledValues.push_back(s.value);
    EXPECT_EQ(disabledValues, (std::vector<int>{2, 3}));
    // every window had a copy of its own, each freed once by its window
    EXPECT_EQ(Payload::alive, 0);
}

TEST_F(NotifyUITest, BroadcastPostsToOthersFirstThenToTheMainWindow) {
    RecordingWnd main, a;
    notify.SetMainWnd(main.hwnd);
    notify.AddWnd(main.hwnd);
    notify.AddWnd(a.hwnd);
    EXPECT_TRUE(notify.Broadcast(MSG_PLAIN, 7, 0));
    ASSERT_TRUE(PumpUntil([&] { return main.Count() == 1 && a.Count() == 1; }));
    // Both windows live on this thread and draw from one counter, so the smaller number was
    // handled first.
    EXPECT_LT(a.arrival[0], main.arrival[0]);

    // PostTo without a window reaches every enabled registered window and reports true
    EXPECT_TRUE(notify.PostTo(nullptr, MSG_PLAIN, 8, 0));
    ASSERT_TRUE(PumpUntil([&] { return main.Count() == 2 && a.Count() == 2; }));
}

TEST_F(NotifyUITest, RefusedPostsFreeTheirPayloads) {
    // no main window, no meeting window yet
    EXPECT_FALSE(notify.PostToMainWnd(MSG_PLAIN, 0, 0));
    EXPECT_FALSE(notify.PostToMeetingWnd(MSG_PLAIN, 0, 0));
    EXPECT_FALSE(notify.PostToMainWnd<MSG_OWNED>(std::make_unique<Payload>(1)));
    EXPECT_FALSE(notify.PostToMeetingWnd<MSG_OWNED>(std::make_unique<Payload>(1)));
    // No event loop has run yet, so a refused post must free its payload before it returns, not
    // later.
    EXPECT_EQ(Payload::alive, 0);

    RecordingWnd closed;
    notify.SetMainWnd(closed.hwnd);
    notify.SetMeetingWnd(closed.hwnd);
    closed.Destroy();
    EXPECT_FALSE(notify.PostToMainWnd<MSG_OWNED>(std::make_unique<Payload>(2)));
    EXPECT_FALSE(notify.PostTo<MSG_OWNED>(closed.hwnd, std::make_unique<Payload>(3)));
    EXPECT_FALSE(notify.PostToMeetingWnd<MSG_OWNED>(std::make_unique<Payload>(4)));
    EXPECT_EQ(Payload::alive, 0);
}

TEST_F(NotifyUITest, TasksRunOnTheUiThreadAndAreFreedExactlyOnce) {
    RecordingWnd wnd;
    auto keep = std::make_shared<int>(0);
    // Captured by reference and written before *keep is raised, so it is set once the wait on
    // *keep ends.
    DWORD ranOn = 0;
    std::thread worker([&] {
        EXPECT_TRUE(notify.PostTask(
            [keep, &ranOn] {
                ranOn = GetCurrentThreadId();
                ++*keep;
            },
            wnd.hwnd));
    });
    worker.join();
    ASSERT_TRUE(PumpUntil([&] { return *keep == 1; }));
    EXPECT_EQ(ranOn, GetCurrentThreadId());
    EXPECT_EQ(keep.use_count(), 1) << "the task copy was freed after it ran";

    // a post to a window that is gone fails and frees its copy
    RecordingWnd closed;
    closed.Destroy();
    EXPECT_FALSE(notify.PostTask([keep] { ++*keep; }, closed.hwnd));
    EXPECT_EQ(keep.use_count(), 1);

    // a task still queued when its window closes is freed without running
    RecordingWnd closing;
    EXPECT_TRUE(notify.PostTask([keep] { ++*keep; }, closing.hwnd));
    // One reference is the test's own and one belongs to the queued task. Nothing pumps the loop
    // before the window closes, so the task cannot have run.
    EXPECT_EQ(keep.use_count(), 2);
    closing.Destroy();
    EXPECT_EQ(keep.use_count(), 1);
    EXPECT_EQ(*keep, 1);
}

}  // namespace
