#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "win/Thread.h"
#include "win/WinUser.h"

TEST(ThreadQueue, PostingNeedsAQueue) {
    std::atomic<DWORD> tid{0};
    std::atomic<bool> go{false};
    std::thread worker([&] {
        tid = GetCurrentThreadId();
        while (!go)
            std::this_thread::yield();
    });
    while (!tid)
        std::this_thread::yield();
    EXPECT_FALSE(PostThreadMessage(tid, WM_USER, 0, 0));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_THREAD_ID));
    go = true;
    worker.join();
}

TEST(ThreadQueue, GetMessageDeliversInOrderAndEndsOnQuit) {
    std::atomic<DWORD> tid{0};
    std::vector<std::pair<UINT, WPARAM>> got;
    int quitCode = -1;
    std::thread worker([&] {
        MSG m;
        PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE);  // creates the queue
        tid = GetCurrentThreadId();
        while (GetMessage(&m, nullptr, 0, 0))
            got.emplace_back(m.message, m.wParam);
        quitCode = int(m.wParam);
    });
    while (!tid)
        std::this_thread::yield();
    for (WPARAM i = 0; i < 100; ++i)
        ASSERT_TRUE(PostThreadMessage(tid, WM_USER + UINT(i % 3), i, 0));
    ASSERT_TRUE(PostThreadMessage(tid, WM_QUIT, 7, 0));
    worker.join();
    ASSERT_EQ(got.size(), 100u);
    for (WPARAM i = 0; i < 100; ++i)
        EXPECT_EQ(got[i], std::make_pair(UINT(WM_USER + i % 3), i));
    EXPECT_EQ(quitCode, 7);
    // The queue is gone with its thread.
    EXPECT_FALSE(PostThreadMessage(tid, WM_USER, 0, 0));
}

TEST(ThreadQueue, PeekFiltersAndKeepsOrRemoves) {
    MSG m;
    EXPECT_FALSE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
    DWORD self = GetCurrentThreadId();
    PostThreadMessage(self, WM_USER + 1, 1, 0);
    PostThreadMessage(self, WM_USER + 5, 5, 0);
    PostThreadMessage(self, WM_TIMER, 9, 0);
    ASSERT_TRUE(PeekMessage(&m, nullptr, WM_USER + 5, WM_USER + 9, PM_NOREMOVE));
    EXPECT_EQ(m.wParam, 5u);
    ASSERT_TRUE(PeekMessage(&m, nullptr, WM_USER + 5, WM_USER + 9, PM_REMOVE));
    EXPECT_EQ(m.wParam, 5u);
    EXPECT_FALSE(PeekMessage(&m, nullptr, WM_USER + 5, WM_USER + 9, PM_REMOVE));
    ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, UINT(WM_USER + 1));
    // A null handle posts to the calling thread's queue.
    EXPECT_TRUE(PostMessage(nullptr, WM_USER + 2, 2, 0));
    ASSERT_TRUE(PeekMessage(&m, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE));
    EXPECT_EQ(m.wParam, 9u);
    ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, UINT(WM_USER + 2));
    // PostQuitMessage on a thread with a queue ends its GetMessage loop.
    PostQuitMessage(4);
    EXPECT_FALSE(GetMessage(&m, nullptr, 0, 0));
    EXPECT_EQ(m.wParam, 4u);
}
