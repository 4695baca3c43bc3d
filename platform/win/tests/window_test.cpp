/*
 * Checks messaging through window handles: posts, sends, timers, payload ownership and what
 * happens when a handle ends. A handle is registered with a QObject, and its procedure runs on the
 * thread that object lives on. Tests that receive on the main thread therefore pump its event
 * loop, while others use a second thread with a loop of its own. Payloads count their destructions
 * in a static counter that tests reset before posting, so one number shows both leaks and double
 * frees. Where nothing more may arrive, a marker message or a marker timer bounds the wait.
 */
#include <atomic>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include <QCoreApplication>
#include <QObject>
#include <QThread>
#include <gtest/gtest.h>

#include "testing/EventLoop.h"
#include "testing/Wait.h"
#include "win/MessagePayload.h"
#include "win/WinUser.h"

using vt::test::PumpUntil;

namespace {

// The tests use this number plus one as a message number that the payload does not belong to.
constexpr UINT WM_PAYLOAD = WM_USER + 1;

// A payload that counts how often it is freed.
struct Payload {
    // Atomic because payloads can be destroyed on posting threads as well as on the receiving one.
    static std::atomic<int> freed;
    int thread = 0;
    int seq = 0;
    // Handing a unique_ptr on does not run this, so the count rises once per object, however many
    // owners it had.
    ~Payload() { ++freed; }
};
std::atomic<int> Payload::freed{0};

std::unique_ptr<Payload> MakePayload(int thread, int seq) {
    auto p = std::make_unique<Payload>();
    p->thread = thread;
    p->seq = seq;
    return p;
}

}  // namespace

// Ties the message number to its type, so that the post, take and peek templates need only the
// number. It has to follow the definition of Payload.
VT_MESSAGE_PAYLOAD(WM_PAYLOAD, Payload);

namespace {

// Records posted payloads, taking each one it receives.
class Recorder : public IWindowProc {
public:
    // Taking the payload makes this procedure its owner. The lock is declared after the payload
    // and is therefore released first; the payload is freed last, when the branch returns.
    LRESULT WindowProc(HWND, UINT msg, WPARAM w, LPARAM l) override {
        if (msg == WM_PAYLOAD) {
            std::unique_ptr<Payload> p = TakeMessagePayload<WM_PAYLOAD>(w);
            std::lock_guard lock(mutex);
            received.emplace_back(p->thread, p->seq);
            return 1;
        }
        if (msg == WM_TIMER)
            ++timerTicks;
        if (msg == WM_ENABLE)
            lastEnable = int(w);
        return LRESULT(msg) + l;
    }
    // Guards received, which tests read while messages may still be coming in.
    std::mutex mutex;
    std::vector<std::pair<int, int>> received;
    std::atomic<int> timerTicks{0};
    // The value -1 means that no WM_ENABLE has arrived yet.
    int lastEnable = -1;
};

// Returns once the messages posted before the call to this thread's handles have been handled: a
// marker posted to a handle of its own comes behind them.
bool PumpPastPosted() {
    QObject context;
    std::atomic<bool> seen{false};
    // This works because the handles of one thread share one queue, so a marker on a new handle
    // cannot overtake posts to older ones.
    HWND marker = RegisterWindowHandle(&context, [&](HWND, UINT, WPARAM, LPARAM) -> LRESULT {
        seen = true;
        return 0;
    });
    // A refused post ends the expression at once, without waiting for a marker that would never
    // come.
    bool ok = PostMessage(marker, WM_USER, 0, 0) && PumpUntil([&] { return seen.load(); });
    // The procedure refers to locals of this function, so the handle has to end before they do.
    DestroyWindowHandle(marker);
    return ok;
}

// Returns once a timer of the given interval on a handle of its own has fired the given number of
// times: a stopped timer of that interval would have fired meanwhile.
bool PumpForTicks(UINT interval, int ticks) {
    QObject context;
    std::atomic<int> seen{0};
    // The marker timer measures by the same event loop as the timer under test, so a slow machine
    // delays both instead of cutting the observation short.
    HWND marker = RegisterWindowHandle(&context, [&](HWND, UINT msg, WPARAM, LPARAM) -> LRESULT {
        if (msg == WM_TIMER)
            ++seen;
        return 0;
    });
    bool ok = SetTimer(marker, 1, interval) && PumpUntil([&] { return seen >= ticks; });
    DestroyWindowHandle(marker);
    return ok;
}

// A QThread running an event loop, with a receiver registered on it.
class ReceiverThread {
public:
    // The context is moved to the new thread before the registration, so that the handle belongs
    // to that thread from the start. The procedure may run there as soon as the handle is known.
    explicit ReceiverThread(WindowProcFn fn) {
        thread_.start();
        context_.moveToThread(&thread_);
        hwnd_ = RegisterWindowHandle(&context_, std::move(fn));
    }
    ~ReceiverThread() {
        // While its thread runs, a handle may only be destroyed on that thread, so the call is
        // sent there and waited for. It must come before quit, because a stopped loop would never
        // run it. Destroying this object on its own receiver thread would make the blocking call
        // wait for itself.
        QMetaObject::invokeMethod(
            &context_, [h = hwnd_] { DestroyWindowHandle(h); }, Qt::BlockingQueuedConnection);
        thread_.quit();
        thread_.wait();
    }
    HWND hwnd() const { return hwnd_; }

private:
    QThread thread_;
    // Declared after the thread and so destroyed before it, at a point where the destructor has
    // already waited for the thread to stop.
    QObject context_;
    HWND hwnd_ = nullptr;
};

}  // namespace

// Eight threads post 10000 payloads each, 80000 in all. The order between threads is left open;
// within one thread the sequence numbers must arrive without a gap or a repeat.
TEST(Window, PostsFromManyThreadsArriveInOrderPerThread) {
    QObject context;
    Recorder rec;
    HWND h = RegisterWindowHandle(&context, &rec);
    ASSERT_TRUE(IsWindow(h));

    constexpr int kThreads = 8, kPosts = 10000;
    Payload::freed = 0;
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t) {
        // The handle and the thread number are copied, since t changes while earlier threads are
        // already running.
        posters.emplace_back([h, t] {
            for (int i = 0; i < kPosts; ++i)
                PostPayloadMessage<WM_PAYLOAD>(h, MakePayload(t, i));
        });
    }
    for (auto& th : posters)
        th.join();
    ASSERT_TRUE(PumpUntil(
        [&] {
            std::lock_guard lock(rec.mutex);
            return rec.received.size() == size_t(kThreads * kPosts);
        },
        std::chrono::seconds(60)));

    // Holds the next sequence number expected from each thread. After 0, 1 and 2 from thread 3,
    // next[3] is 3, and any other number from that thread fails the test.
    std::vector<int> next(kThreads, 0);
    for (auto [t, seq] : rec.received) {
        ASSERT_EQ(seq, next[t]) << "thread " << t;
        ++next[t];
    }
    EXPECT_EQ(Payload::freed.load(), kThreads * kPosts);
    EXPECT_TRUE(DestroyWindowHandle(h));
}

// A handler that waits in a nested loop for a message another thread posts meanwhile gets the
// messages posted before it first, in order, to whichever handle of the thread they went.
TEST(Window, ANestedLoopGetsEarlierPostsFirstThenLaterOnes) {
    QObject context;
    std::vector<std::pair<int, WPARAM>> order;  // handle (0 or 1), message
    // Declared before the registration because the procedure captures it by reference and posts to
    // it later.
    HWND h = nullptr;
    HWND other = RegisterWindowHandle(&context, [&](HWND, UINT, WPARAM w, LPARAM) -> LRESULT {
        order.emplace_back(1, w);
        return 0;
    });
    h = RegisterWindowHandle(&context, [&](HWND, UINT, WPARAM w, LPARAM) -> LRESULT {
        order.emplace_back(0, w);
        if (w == 1) {
            // Joining the thread puts message 4 in the queue before the nested loop starts, so its
            // place behind 2 and 3 is certain.
            std::thread([&] { PostMessage(h, WM_USER, 4, 0); }).join();
            // Message 1 is recorded before the nesting, so reaching four entries here means that
            // 2, 3 and 4 were all handled inside the handler of 1.
            EXPECT_TRUE(PumpUntil([&] { return order.size() == 4; }));
        }
        return 0;
    });
    ASSERT_TRUE(PostMessage(h, WM_USER, 1, 0));
    ASSERT_TRUE(PostMessage(other, WM_USER, 2, 0));
    ASSERT_TRUE(PostMessage(h, WM_USER, 3, 0));
    ASSERT_TRUE(PumpUntil([&] { return order.size() == 4; }));
    const std::vector<std::pair<int, WPARAM>> expected{{0, 1}, {1, 2}, {0, 3}, {0, 4}};
    EXPECT_EQ(order, expected);
    EXPECT_TRUE(DestroyWindowHandle(h));
    EXPECT_TRUE(DestroyWindowHandle(other));
}

TEST(Window, PostToDestroyedHandleFailsAndPendingPayloadsAreFreedOnce) {
    QObject context;
    Recorder rec;
    HWND h = RegisterWindowHandle(&context, &rec);
    Payload::freed = 0;
    // Pending when the handle ends: freed by the queue, never delivered.
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(PostPayloadMessage<WM_PAYLOAD>(h, MakePayload(0, i)));
    ASSERT_TRUE(DestroyWindowHandle(h));
    // The count is right without pumping: the pending payloads are freed during the destroy call
    // itself.
    EXPECT_EQ(Payload::freed.load(), 5);

    // A refused post frees what it carried before returning.
    EXPECT_FALSE(PostPayloadMessage<WM_PAYLOAD>(h, MakePayload(0, 99)));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_WINDOW_HANDLE));
    EXPECT_EQ(Payload::freed.load(), 6);
    EXPECT_FALSE(PostPayloadMessage<WM_PAYLOAD>(nullptr, MakePayload(0, 100)));
    EXPECT_EQ(Payload::freed.load(), 7);
    // Gives a payload that was wrongly kept in the queue the chance to be delivered or freed again
    // before the last checks.
    ASSERT_TRUE(PumpPastPosted());
    EXPECT_EQ(Payload::freed.load(), 7);
    EXPECT_TRUE(rec.received.empty());
    EXPECT_FALSE(IsWindow(h));
    // The recorder would answer with the message number, which is not zero, so 0 shows that it was
    // not called.
    EXPECT_EQ(SendMessage(h, WM_USER, 0, 0), 0);
}

// One thread keeps posting while the main thread ends the handle. Whatever the timing, each post
// is either accepted or refused, and the sum of both must equal the number of frees.
TEST(Window, PostsFromAnotherThreadRacingTheHandlesEndAreEachHandledOrFreedOnce) {
    QObject context;
    Recorder rec;
    HWND h = RegisterWindowHandle(&context, &rec);
    Payload::freed = 0;
    std::atomic<int> accepted{0}, refused{0};
    std::thread poster([&] {
        // Three refusals in a row end the loop, enough to see that a refusal is final; the upper
        // bound keeps it from running for ever.
        for (int i = 0; refused < 3 && i < 10000000; ++i) {
            if (PostPayloadMessage<WM_PAYLOAD>(h, MakePayload(1, i))) {
                EXPECT_EQ(refused.load(), 0) << "a post went in after one was refused";
                ++accepted;
            } else {
                ++refused;
            }
        }
    });
    // Waiting for 100 deliveries makes sure that the handle ends in the middle of the traffic and
    // not before it began.
    ASSERT_TRUE(PumpUntil([&] {
        std::lock_guard lock(rec.mutex);
        return rec.received.size() >= 100;
    }));
    ASSERT_TRUE(DestroyWindowHandle(h));
    // Taken right after the destroy, so that any later delivery shows as a difference once the
    // loop has been pumped.
    const size_t handled = [&] {
        std::lock_guard lock(rec.mutex);
        return rec.received.size();
    }();
    poster.join();
    ASSERT_TRUE(PumpPastPosted());
    EXPECT_EQ(refused.load(), 3);
    EXPECT_EQ(rec.received.size(), handled);
    // Accepted posts that were still pending at the end were freed without being handled, so fewer
    // may be handled than accepted.
    EXPECT_LE(handled, size_t(accepted.load()));
    EXPECT_EQ(Payload::freed.load(), accepted.load() + refused.load());
}

TEST(Window, DestroyingAHandleDropsOnlyItsOwnPendingPosts) {
    QObject context;
    Recorder kept, gone;
    HWND a = RegisterWindowHandle(&context, &gone);
    HWND b = RegisterWindowHandle(&context, &kept);
    Payload::freed = 0;
    // The posts of the two handles are interleaved, so the pending ones of the first have to be
    // picked out from around the other's.
    ASSERT_TRUE(PostPayloadMessage<WM_PAYLOAD>(a, MakePayload(0, 1)));
    ASSERT_TRUE(PostPayloadMessage<WM_PAYLOAD>(b, MakePayload(1, 2)));
    ASSERT_TRUE(PostPayloadMessage<WM_PAYLOAD>(a, MakePayload(0, 3)));
    ASSERT_TRUE(DestroyWindowHandle(a));
    EXPECT_EQ(Payload::freed.load(), 2);
    ASSERT_TRUE(PumpPastPosted());
    EXPECT_TRUE(gone.received.empty());
    EXPECT_EQ(kept.received, (std::vector<std::pair<int, int>>{{1, 2}}));
    EXPECT_EQ(Payload::freed.load(), 3);
    EXPECT_TRUE(DestroyWindowHandle(b));
}

// The condition is true at the time of posting and may change while the receiver is held up. The
// outcome therefore shows whether it is asked at posting or at handling.
TEST(Window, AConditionalPostIsAskedOnTheReceiverWhenHandledAndDroppedWhenNoLongerWanted) {
    for (const bool stillWanted : {true, false}) {
        SCOPED_TRACE(stillWanted);
        Payload::freed = 0;
        std::atomic<bool> wanted{true}, go{false}, askedOnMain{false};
        std::atomic<int> asked{0};
        std::mutex mutex;
        std::vector<int> received;
        {
            // Lives in an inner block, so its thread has stopped before the results are checked.
            // The variables its procedure refers to are declared outside and outlive it.
            ReceiverThread receiver([&](HWND, UINT msg, WPARAM w, LPARAM) -> LRESULT {
                if (msg == WM_USER)  // holds the queue until the test has changed its mind
                    vt::test::WaitUntil([&] { return go.load(); });
                if (msg == WM_PAYLOAD) {
                    std::unique_ptr<Payload> p = TakeMessagePayload<WM_PAYLOAD>(w);
                    std::lock_guard lock(mutex);
                    received.push_back(p ? p->seq : -1);
                }
                return 0;
            });
            // Must be posted first: while it is being handled, the two payload messages wait
            // behind it.
            ASSERT_TRUE(PostMessage(receiver.hwnd(), WM_USER, 0, 0));
            ASSERT_TRUE(PostPayloadMessageIf<WM_PAYLOAD>(receiver.hwnd(), MakePayload(0, 1), [&] {
                ++asked;
                askedOnMain = QThread::currentThread() == QCoreApplication::instance()->thread();
                return wanted.load();
            }));
            // An unconditional second message marks the end; once it has arrived, the first was
            // either handled or dropped.
            ASSERT_TRUE(PostPayloadMessage<WM_PAYLOAD>(receiver.hwnd(), MakePayload(0, 2)));
            // Set before go, so that the receiver sees the final answer when it is released.
            wanted = stillWanted;
            go = true;
            ASSERT_TRUE(vt::test::WaitUntil([&] {
                std::lock_guard lock(mutex);
                return !received.empty() && received.back() == 2;
            }));
        }
        EXPECT_EQ(asked.load(), 1);
        EXPECT_FALSE(askedOnMain.load());
        EXPECT_EQ(received, stillWanted ? std::vector<int>({1, 2}) : std::vector<int>({2}));
        // The count is 2 in both rounds, as a dropped message frees its payload too.
        EXPECT_EQ(Payload::freed.load(), 2);
    }
}

TEST(Window, PayloadsAreTakenOnlyByTheirOwnMessageElseFreedAfterHandling) {
    QObject context;
    Payload::freed = 0;
    struct Seen {
        bool wrongNumber = false, plainValue = false, taken = false, takenTwice = false;
        int nested = 0;
    } seen;
    HWND h = nullptr;
    h = RegisterWindowHandle(&context, [&](HWND, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        // The last parameter selects the scenario. Here the payload is asked for with a wrong
        // number and with a wrong parameter value; both attempts must fail and leave it in place.
        if (m == WM_PAYLOAD && l == 1) {  // left to the queue
            seen.wrongNumber = TakePostedPayload(WM_PAYLOAD + 1, w) != nullptr;
            seen.plainValue = TakeMessagePayload<WM_PAYLOAD>(w + 8) != nullptr;
        } else if (m == WM_PAYLOAD && l == 2) {
            // A nested loop handles another payload message before this one takes its own.
            PostPayloadMessage<WM_PAYLOAD>(h, MakePayload(0, 3), 3);
            // The handling of message 3 runs inside that of message 2, so the payload being
            // handled has to be remembered per level. Afterwards the outer message must still find
            // its own.
            vt::test::PumpUntil([&] { return seen.nested > 0; });
            auto p = TakeMessagePayload<WM_PAYLOAD>(w);
            seen.taken = p && p->seq == 2;
            // The first take passed the ownership on, so nothing is left for a second.
            seen.takenTwice = TakeMessagePayload<WM_PAYLOAD>(w) != nullptr;
        } else if (m == WM_PAYLOAD && l == 3) {
            seen.nested = TakeMessagePayload<WM_PAYLOAD>(w)->seq;
        }
        return 0;
    });
    ASSERT_TRUE(PostPayloadMessage<WM_PAYLOAD>(h, MakePayload(0, 1), 1));
    ASSERT_TRUE(PumpUntil([&] { return Payload::freed.load() == 1; }));
    EXPECT_FALSE(seen.wrongNumber);
    EXPECT_FALSE(seen.plainValue);

    ASSERT_TRUE(PostPayloadMessage<WM_PAYLOAD>(h, MakePayload(0, 2), 2));
    // Three frees: payload 1 by the queue earlier, payload 3 in the nested handler and payload 2
    // in the outer one.
    ASSERT_TRUE(PumpUntil([&] { return Payload::freed.load() == 3; }));
    EXPECT_EQ(seen.nested, 3);
    EXPECT_TRUE(seen.taken);
    EXPECT_FALSE(seen.takenTwice);
    EXPECT_TRUE(DestroyWindowHandle(h));
    EXPECT_EQ(Payload::freed.load(), 3);
}

TEST(Window, APeekedPayloadStaysWithTheMessageUntilTakenOrFreedOnce) {
    QObject context;
    Payload::freed = 0;
    struct Seen {
        int peeked = 0, taken = 0;
        // These start as true so that the checks for false fail if the handler never sets them.
        bool peekAfterTake = true, wrongNumber = true, plainValue = true;
    } seen;
    HWND h = RegisterWindowHandle(&context, [&](HWND, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        if (m != WM_PAYLOAD)
            return 0;
        // A peek lends the object without giving it away, so no unique_ptr may be made from this
        // pointer.
        const Payload* p = PeekMessagePayload<WM_PAYLOAD>(w);
        seen.peeked = p ? p->seq : -1;
        seen.wrongNumber = PeekPostedPayload(WM_PAYLOAD + 1, w) != nullptr;
        seen.plainValue = PeekMessagePayload<WM_PAYLOAD>(w + 8) != nullptr;
        if (l == 2) {  // a second reader takes it after the first one read it
            std::unique_ptr<Payload> owned = TakeMessagePayload<WM_PAYLOAD>(w);
            seen.taken = owned ? owned->seq : -1;
            seen.peekAfterTake = PeekMessagePayload<WM_PAYLOAD>(w) != nullptr;
        }
        return 0;
    });
    // only read: the queue frees it after the handling
    ASSERT_TRUE(PostPayloadMessage<WM_PAYLOAD>(h, MakePayload(0, 1), 1));
    ASSERT_TRUE(PumpUntil([&] { return Payload::freed.load() == 1; }));
    EXPECT_EQ(seen.peeked, 1);
    EXPECT_FALSE(seen.wrongNumber);
    EXPECT_FALSE(seen.plainValue);
    // read, then taken: freed by the taker only
    ASSERT_TRUE(PostPayloadMessage<WM_PAYLOAD>(h, MakePayload(0, 2), 2));
    ASSERT_TRUE(PumpUntil([&] { return Payload::freed.load() == 2; }));
    EXPECT_EQ(seen.peeked, 2);
    EXPECT_EQ(seen.taken, 2);
    EXPECT_FALSE(seen.peekAfterTake);
    ASSERT_TRUE(PumpPastPosted());
    // Still 2 after the queue has moved on, so it did not free the taken payload a second time.
    EXPECT_EQ(Payload::freed.load(), 2);
    EXPECT_TRUE(DestroyWindowHandle(h));
    // outside any handling there is nothing to read
    EXPECT_EQ(PeekPostedPayload(WM_PAYLOAD, 0), nullptr);
}

namespace {

// What another module's table declares under the same number: a different type.
struct Stranger {
    // Its own counter shows which destructor ran; freeing a Stranger as a Payload would raise the
    // wrong one.
    static std::atomic<int> freed;
    ~Stranger() { ++freed; }
};
std::atomic<int> Stranger::freed{0};

}  // namespace

// Each round posts a Stranger under the number declared for Payload and lets the receiver take it,
// peek at it or ignore it. In all three the receiver gets no object, and the Stranger is freed
// once by its own destructor.
TEST(Window, APayloadOfAnotherTypeIsReportedAndFreedOnceNeverCast) {
    enum class Receiver { Takes, Peeks, LeavesIt };
    for (Receiver receiver : {Receiver::Takes, Receiver::Peeks, Receiver::LeavesIt}) {
        SCOPED_TRACE(int(receiver));
        QObject context;
        Payload::freed = 0;
        Stranger::freed = 0;
        // Starts as true so that only the handler's own answer can make the check pass.
        bool handled = false, gotObject = true;
        int freedWhileHandling = -1;
        HWND h = RegisterWindowHandle(&context, [&](HWND, UINT m, WPARAM w, LPARAM) -> LRESULT {
            if (m != WM_PAYLOAD)
                return 0;
            if (receiver == Receiver::Takes)
                gotObject = TakeMessagePayload<WM_PAYLOAD>(w) != nullptr;
            else if (receiver == Receiver::Peeks)
                gotObject = PeekMessagePayload<WM_PAYLOAD>(w) != nullptr;
            else
                gotObject = false;
            // Read inside the handler to tell a free done by the take from one done by the queue
            // afterwards.
            freedWhileHandling = Stranger::freed.load();
            handled = true;
            return 0;
        });
        testing::internal::CaptureStderr();
        // This call takes the number and the payload separately, so the type declared for the
        // number does not stop the post.
        ASSERT_TRUE(PostOwnedMessage(h, WM_PAYLOAD, MakeMessagePayload(std::make_unique<Stranger>()), 0));
        ASSERT_TRUE(PumpUntil([&] { return handled; }));
        // The handler sets handled before it returns, so this also waits until the queue has dealt
        // with what it left.
        ASSERT_TRUE(PumpPastPosted());
        const std::string report = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(gotObject);
        // taken: freed by the take; read or left: by the queue after the handling
        EXPECT_EQ(freedWhileHandling, receiver == Receiver::Takes ? 1 : 0);
        EXPECT_EQ(Stranger::freed.load(), 1);
        EXPECT_EQ(Payload::freed.load(), 0);
        if (receiver == Receiver::LeavesIt) {
            // A message that nobody tries to read causes no report; the other two rounds must name
            // both the type found and the type wanted.
            EXPECT_EQ(report, "");
        } else {
            EXPECT_NE(report.find("Stranger"), std::string::npos) << report;
            EXPECT_NE(report.find("Payload"), std::string::npos) << report;
        }
        EXPECT_TRUE(DestroyWindowHandle(h));
        EXPECT_EQ(Stranger::freed.load(), 1);
    }
}

TEST(Window, TheDiscardPathFreesPayloadsOfAnyTypeOnce) {
    QObject context;
    HWND h = RegisterWindowHandle(&context, [](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 0; });
    Stranger::freed = 0;
    Payload::freed = 0;
    // pending when the handle ends, then refused by the ended handle and by no handle at all
    ASSERT_TRUE(PostOwnedMessage(h, WM_PAYLOAD, MakeMessagePayload(std::make_unique<Stranger>()), 0));
    ASSERT_TRUE(PostPayloadMessage<WM_PAYLOAD>(h, MakePayload(0, 1)));
    ASSERT_TRUE(DestroyWindowHandle(h));
    EXPECT_EQ(Stranger::freed.load(), 1);
    EXPECT_EQ(Payload::freed.load(), 1);
    EXPECT_FALSE(PostOwnedMessage(h, WM_PAYLOAD, MakeMessagePayload(std::make_unique<Stranger>()), 0));
    EXPECT_FALSE(PostOwnedMessage(nullptr, WM_PAYLOAD, MakeMessagePayload(std::make_unique<Stranger>()), 0));
    // One freed with the ended handle plus two refused posts makes 3.
    EXPECT_EQ(Stranger::freed.load(), 3);
    // outside any handling nothing is taken, whatever the type
    EXPECT_EQ(TakePayloadAs<Payload>(nullptr), nullptr);
    ASSERT_TRUE(PumpPastPosted());
    EXPECT_EQ(Stranger::freed.load(), 3);
    EXPECT_EQ(Payload::freed.load(), 1);
}

TEST(Window, ASentPayloadIsLentForTheCallOnlyAndCheckedForItsType) {
    QObject context;
    Payload::freed = 0;
    int seq = -1;
    bool stranger = true;
    HWND h = RegisterWindowHandle(&context, [&](HWND, UINT m, WPARAM w, LPARAM) -> LRESULT {
        // Also called for payloads of the wrong type and for none at all, where null is expected
        // and seq becomes -1.
        const Payload* p = SentMessagePayload<WM_PAYLOAD>(w);
        seq = m == WM_PAYLOAD && p ? p->seq : -1;
        stranger = SentPayload(WM_PAYLOAD + 1, w) != nullptr;
        return 7;
    });
    Payload lent;
    lent.seq = 4;
    EXPECT_EQ(SendPayloadMessage<WM_PAYLOAD>(h, lent), 7);
    EXPECT_EQ(seq, 4);
    EXPECT_FALSE(stranger);
    // The lent object is still alive here, so the single free belongs to the copy made for the
    // call.
    EXPECT_EQ(Payload::freed.load(), 1);  // the copy that travelled

    // of another type: reported, not read
    const MessagePayloadOf<Stranger> other(std::make_unique<Stranger>());
    testing::internal::CaptureStderr();
    // The procedure still runs and returns 7; a wrong type affects only the reading of the
    // payload.
    EXPECT_EQ(SendWithPayload(h, WM_PAYLOAD, other, 0), 7);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Stranger"), std::string::npos);
    EXPECT_EQ(seq, -1);
    // a plain send carries nothing
    EXPECT_EQ(SendMessage(h, WM_PAYLOAD, reinterpret_cast<WPARAM>(&lent), 0), 7);
    EXPECT_EQ(seq, -1);
    EXPECT_TRUE(DestroyWindowHandle(h));
}

TEST(Window, HandlesAreNeverReused) {
    QObject context;
    std::set<HWND> seen;
    for (int i = 0; i < 1000; ++i) {
        HWND h = RegisterWindowHandle(&context, [](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 0; });
        // Each handle is destroyed before the next is made, which gives a recycled value every
        // chance to appear; insert reports a repeat as false.
        ASSERT_TRUE(seen.insert(h).second);
        ASSERT_TRUE(DestroyWindowHandle(h));
    }
    EXPECT_FALSE(IsWindow(nullptr));
}

TEST(Window, SendMessageRunsOnTheReceiverThreadAndReturnsItsValue) {
    std::atomic<Qt::HANDLE> ranOn{nullptr};
    ReceiverThread rt([&](HWND, UINT msg, WPARAM w, LPARAM) -> LRESULT {
        ranOn = QThread::currentThreadId();
        return LRESULT(msg) * 1000 + LRESULT(w);
    });
    // The return value combines the number and the first parameter, so a match shows that both
    // arrived and that the answer came back.
    EXPECT_EQ(SendMessage(rt.hwnd(), WM_USER + 7, 42, 0), LRESULT(WM_USER + 7) * 1000 + 42);
    EXPECT_NE(ranOn.load(), QThread::currentThreadId());

    // From a plain thread too.
    LRESULT fromWorker = 0;
    // A plain std::thread has no Qt event loop; a send from it must work all the same.
    std::thread([&] { fromWorker = SendMessage(rt.hwnd(), WM_USER, 5, 0); }).join();
    EXPECT_EQ(fromWorker, LRESULT(WM_USER) * 1000 + 5);

    // On the receiver's own thread the procedure runs directly.
    QObject local;
    HWND mine =
        RegisterWindowHandle(&local, [](HWND, UINT, WPARAM w, LPARAM) -> LRESULT { return LRESULT(w) + 1; });
    // Nothing is pumped here, so the answer 9 + 1 = 10 can only come from a direct call.
    EXPECT_EQ(SendMessage(mine, WM_USER, 9, 0), 10);
    DestroyWindowHandle(mine);
}

TEST(Window, SendBackFromTheHandlerDoesNotDeadlock) {
    // Main thread sends to B; B's handler sends to a handle on the main thread, which must be
    // served while the main thread waits.
    QObject mainContext;
    std::atomic<int> servedOnMain{0};
    HWND onMain = RegisterWindowHandle(&mainContext, [&](HWND, UINT, WPARAM w, LPARAM) -> LRESULT {
        EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
        ++servedOnMain;
        return LRESULT(w) * 2;
    });
    ReceiverThread b(
        [&](HWND, UINT, WPARAM w, LPARAM) -> LRESULT { return SendMessage(onMain, WM_USER, w, 0) + 1; });
    // The main handle doubles 20 to 40 and the handler on the other thread adds 1, giving 41. A
    // wait that did not serve incoming sends would never end.
    EXPECT_EQ(SendMessage(b.hwnd(), WM_USER, 20, 0), 41);
    EXPECT_EQ(servedOnMain.load(), 1);
    DestroyWindowHandle(onMain);
}

// Three things queue up on the receiver: a busy message, the destroy call and a send from another
// thread. The waiting sender must be released with 0 when the handle ends ahead of its message.
TEST(Window, PendingSendReturnsZeroWhenTheReceiverIsDestroyed) {
    auto thread = std::make_unique<QThread>();
    thread->start();
    QObject context;
    context.moveToThread(thread.get());
    std::atomic<bool> block{true};
    HWND h = RegisterWindowHandle(&context, [&](HWND, UINT msg, WPARAM, LPARAM) -> LRESULT {
        if (msg == WM_USER + 1)  // keeps the receiver busy while the next send queues up
            while (block)
                QThread::msleep(1);
        return 5;
    });
    ASSERT_TRUE(PostMessage(h, WM_USER + 1, 0, 0));
    // Queued behind the busy message, ahead of the send below.
    QMetaObject::invokeMethod(
        &context, [h] { DestroyWindowHandle(h); }, Qt::QueuedConnection);
    LRESULT result = -1;
    std::thread sender([&] { result = SendMessage(h, WM_USER + 2, 0, 0); });
    // Gives the sender time to get its message into the queue while the receiver is still held.
    QThread::msleep(50);
    block = false;
    sender.join();
    // The procedure returns 5 and the variable starts at -1, so 0 means that the send came back
    // without having been handled.
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(IsWindow(h));
    thread->quit();
    thread->wait();
}

TEST(Window, TimersFireAndStop) {
    QObject context;
    Recorder rec;
    HWND h = RegisterWindowHandle(&context, &rec);
    EXPECT_EQ(SetTimer(h, 7, 5), UINT_PTR(7));
    ASSERT_TRUE(PumpUntil([&] { return rec.timerTicks >= 3; }));
    EXPECT_TRUE(KillTimer(h, 7));
    // The second kill finds no such timer and says so.
    EXPECT_FALSE(KillTimer(h, 7));
    ASSERT_TRUE(PumpPastPosted());  // a tick already queued at the kill
    // Read after the marker, so that a tick already under way does not count as one fired after
    // the kill.
    int after = rec.timerTicks;
    // Ten ticks of the same interval would have been ample time for a timer that was not really
    // stopped.
    ASSERT_TRUE(PumpForTicks(5, 10));
    EXPECT_EQ(rec.timerTicks.load(), after);

    // A timer still running when the handle ends never fires again.
    SetTimer(h, 8, 1);
    ASSERT_TRUE(PumpUntil([&] { return rec.timerTicks > after; }));
    DestroyWindowHandle(h);
    int final = rec.timerTicks;
    ASSERT_TRUE(PumpForTicks(1, 10));
    EXPECT_EQ(rec.timerTicks.load(), final);
    // A handle that has ended accepts no timer; 0 is the failure value, as a success returns the
    // timer's id.
    EXPECT_EQ(SetTimer(h, 9, 1), UINT_PTR(0));
}

TEST(Window, EnableStateIsKeptAndAnnounced) {
    QObject context;
    Recorder rec;
    HWND h = RegisterWindowHandle(&context, &rec);
    EXPECT_TRUE(IsWindowEnabled(h));
    // The result tells whether the window was disabled before, not whether the call succeeded.
    EXPECT_FALSE(EnableWindow(h, FALSE));  // was enabled
    // No pumping is needed: the procedure has seen the message by the time the call returns.
    EXPECT_EQ(rec.lastEnable, 0);
    EXPECT_FALSE(IsWindowEnabled(h));
    EXPECT_TRUE(EnableWindow(h, TRUE));  // was disabled
    EXPECT_EQ(rec.lastEnable, 1);
    DestroyWindowHandle(h);
    EXPECT_FALSE(IsWindowEnabled(h));
}

TEST(Window, DestroyFromInsideItsOwnProcedure) {
    QObject context;
    std::atomic<int> calls{0};
    HWND self = nullptr;
    self = RegisterWindowHandle(&context, [&](HWND h, UINT, WPARAM, LPARAM) -> LRESULT {
        ++calls;
        EXPECT_TRUE(DestroyWindowHandle(h));
        return 0;
    });
    // Two posts are queued, and the handling of the first ends the handle. The second must be
    // dropped, so the procedure runs once.
    PostMessage(self, WM_USER, 0, 0);
    PostMessage(self, WM_USER, 0, 0);
    PumpUntil([&] { return !IsWindow(self); });
    ASSERT_TRUE(PumpPastPosted());
    EXPECT_EQ(calls.load(), 1);
    EXPECT_FALSE(DestroyWindowHandle(self));
}

// One handle's procedure destroys another handle whose posts stand later in the same batch, then
// runs a nested loop: the destroyed handle gets none of them, their payloads are freed once, and
// the rest of the batch still arrives in order.
TEST(Window, AHandleDestroyedWhileItsBatchIsHandledGetsNoMoreOfIt) {
    QObject context;
    Recorder gone;
    std::vector<WPARAM> order;
    HWND other = RegisterWindowHandle(&context, &gone);
    HWND h = RegisterWindowHandle(&context, [&](HWND, UINT, WPARAM w, LPARAM) -> LRESULT {
        order.push_back(w);
        if (w == 1) {
            EXPECT_TRUE(DestroyWindowHandle(other));
            // Messages 2 and 3 are handled in this nested loop, after both payloads of the other
            // handle, which stood between them, have been discarded.
            EXPECT_TRUE(PumpUntil([&] { return order.size() == 3; }));
        }
        return 0;
    });
    Payload::freed = 0;
    ASSERT_TRUE(PostMessage(h, WM_USER, 1, 0));
    ASSERT_TRUE(PostPayloadMessage<WM_PAYLOAD>(other, MakePayload(1, 1)));
    ASSERT_TRUE(PostMessage(h, WM_USER, 2, 0));
    ASSERT_TRUE(PostPayloadMessage<WM_PAYLOAD>(other, MakePayload(1, 2)));
    ASSERT_TRUE(PostMessage(h, WM_USER, 3, 0));
    ASSERT_TRUE(PumpUntil([&] { return order.size() == 3; }));
    ASSERT_TRUE(PumpPastPosted());
    EXPECT_EQ(order, (std::vector<WPARAM>{1, 2, 3}));
    EXPECT_TRUE(gone.received.empty());
    EXPECT_EQ(Payload::freed.load(), 2);
    EXPECT_FALSE(IsWindow(other));
    EXPECT_TRUE(DestroyWindowHandle(h));
}

TEST(Window, DestroyIsRefusedFromAnotherThread) {
    QObject context;
    HWND h = RegisterWindowHandle(&context, [](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 0; });
    // Starts as TRUE so that the refusal is visible as a change.
    BOOL fromWorker = TRUE;
    std::thread([&] { fromWorker = DestroyWindowHandle(h); }).join();
    EXPECT_FALSE(fromWorker);
    EXPECT_TRUE(IsWindow(h));
    EXPECT_TRUE(DestroyWindowHandle(h));
}

// A handle outlives the thread object of its context: sends fail and the handle is destroyed from
// any thread, without the freed thread object being asked anything.
TEST(Window, AHandleWhoseThreadObjectWasFreedIsDestroyedFromAnyThread) {
    auto thread = std::make_unique<QThread>();
    thread->start();
    QObject context;
    context.moveToThread(thread.get());
    HWND h = RegisterWindowHandle(&context, [](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 1; });
    ASSERT_NE(h, nullptr);
    thread->quit();
    thread->wait();
    // The context still refers to the thread it was moved to, but that object is gone; from here
    // on nothing may ask it whether it is running.
    thread.reset();
    // The procedure would return 1, so 0 shows that the send was refused.
    EXPECT_EQ(SendMessage(h, WM_USER, 0, 0), 0);
    Payload::freed = 0;
    EXPECT_TRUE(PostPayloadMessage<WM_PAYLOAD>(h, MakePayload(0, 1)));  // queued, never handled
    // This runs on the test's thread, which is not the one the context was moved to.
    EXPECT_TRUE(DestroyWindowHandle(h));
    EXPECT_EQ(Payload::freed.load(), 1);
    EXPECT_FALSE(IsWindow(h));
}

TEST(Window, PostQuitMessageEndsTheThreadLoop) {
    QThread thread;
    QObject context;
    context.moveToThread(&thread);
    thread.start();
    HWND h = RegisterWindowHandle(&context, [](HWND, UINT msg, WPARAM, LPARAM) -> LRESULT {
        // The quit is asked for inside the handler because it ends the loop of the thread that
        // calls it.
        if (msg == WM_CLOSE)
            PostQuitMessage(3);
        return 0;
    });
    PostMessage(h, WM_CLOSE, 0, 0);
    // Returns false if the thread is still running after ten seconds, so a loop that does not end
    // fails the test instead of hanging it.
    EXPECT_TRUE(thread.wait(10000));
    // The thread has stopped: a send is refused instead of waiting for ever.
    EXPECT_EQ(SendMessage(h, WM_USER, 0, 0), 0);
    EXPECT_TRUE(DestroyWindowHandle(h));  // allowed once the receiver's thread has ended
}
