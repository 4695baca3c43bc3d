/*
 * Checks when CDBWriteBackCache hands its rows to the writer thread and that each row is written
 * once. FakeStore takes the database's place and keeps every transaction as one batch of jids.
 * Begin opens a batch, WriteRow adds to it and Commit closes it, while the test waits on the
 * counters of begun and committed transactions. Holding the store parks the writer inside a
 * transaction, so a test can add rows or destroy the cache at that very moment.
 */
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Common/DBWriteBackCache.h"
#include "testing/TempEnv.h"
#include "testing/Wait.h"

namespace {

struct stRow {
    std::string jid;
    int type = 0;
};

// Records the rows written in each transaction; a batch can be held inside its transaction.
class FakeStore {
public:
    bool TransactionBegin() {
        std::unique_lock lock(m);
        EXPECT_FALSE(inTransaction);
        inTransaction = true;
        batches.emplace_back();
        // Counted before the wait below, so WaitBegun() returns while the batch is still held. The
        // wait gives up m, which lets Hold() and WaitBegun() lock it.
        began++;
        cv.notify_all();
        cv.wait(lock, [&] { return !hold; });
        return true;
    }
    bool TransactionCommit() {
        std::lock_guard lock(m);
        inTransaction = false;
        committed++;
        cv.notify_all();
        return true;
    }
    bool WriteRow(stRow* row) {
        std::lock_guard lock(m);
        EXPECT_TRUE(inTransaction) << "rows are written inside a transaction";
        batches.back().push_back(row->jid);
        return true;
    }
    void Hold(bool h) {
        std::lock_guard lock(m);
        hold = h;
        cv.notify_all();
    }
    bool WaitBegun(int n) {
        std::unique_lock lock(m);
        return cv.wait_for(lock, std::chrono::seconds(20), [&] { return began >= n; });
    }
    bool WaitCommitted(int n) {
        std::unique_lock lock(m);
        return cv.wait_for(lock, std::chrono::seconds(20), [&] { return committed >= n; });
    }
    std::vector<std::vector<std::string>> Batches() {
        std::lock_guard lock(m);
        return batches;
    }

    std::mutex m;
    std::condition_variable cv;
    bool hold = false, inTransaction = false;
    int began = 0, committed = 0;
    std::vector<std::vector<std::string>> batches;
};

using Cache = CDBWriteBackCache<stRow, FakeStore>;

std::shared_ptr<stRow> Row(int i) {
    return std::make_shared<stRow>(stRow{"u" + std::to_string(i) + "@z/pc", 1});
}

class WriteBackCacheTest : public vt::test::TempEnvTest {
protected:
    // The store belongs to the fixture and the caches are created inside the tests, so it outlives
    // them. A cache still writes to it while being destroyed.
    FakeStore store;
};

TEST_F(WriteBackCacheTest, TheRowAfterTheThresholdHandsOverOneBatch) {
    Cache cache(30, &store, &FakeStore::WriteRow);
    // 30 rows only reach the threshold and start no thread. The 31st goes past it, and all 31 are
    // written as one batch in the order they were added.
    for (int i = 0; i < 30; ++i)
        cache.Add(Row(i));
    EXPECT_FALSE(cache.HasWriterThread());
    cache.Add(Row(30));
    ASSERT_TRUE(store.WaitCommitted(1));
    auto batches = store.Batches();
    ASSERT_EQ(batches.size(), 1u);
    ASSERT_EQ(batches[0].size(), 31u);
    EXPECT_EQ(batches[0][0], "u0@z/pc");
    EXPECT_EQ(batches[0][30], "u30@z/pc");
}

TEST_F(WriteBackCacheTest, RowsAddedWhileABatchIsInFlightWaitForTheNextAdd) {
    Cache cache(10, &store, &FakeStore::WriteRow);
    store.Hold(true);
    for (int i = 0; i < 11; ++i)
        cache.Add(Row(i));
    ASSERT_TRUE(store.WaitBegun(1));
    for (int i = 11; i < 40; ++i)
        cache.Add(Row(i));  // beyond the threshold, but a batch is in flight
    EXPECT_TRUE(cache.IsBatchInFlight());
    store.Hold(false);
    ASSERT_TRUE(store.WaitCommitted(1));
    // The commit is seen before the cache marks the batch as done. Without this wait row 40 could
    // still find the batch in flight and would hand nothing over.
    ASSERT_TRUE(vt::test::WaitUntil([&] { return !cache.IsBatchInFlight(); }));
    EXPECT_EQ(store.Batches().size(), 1u);
    cache.Add(Row(40));
    ASSERT_TRUE(store.WaitCommitted(2));
    auto batches = store.Batches();
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_EQ(batches[0].size(), 11u);
    // Rows 11 to 39 are 29 rows left waiting; row 40 makes 30 and sets them off.
    EXPECT_EQ(batches[1].size(), 30u);
}

TEST_F(WriteBackCacheTest, FlushingNothingStartsNoThreadAndDestructionWritesTheRest) {
    {
        Cache cache(10, &store, &FakeStore::WriteRow);
        cache.DBWriteBackInstantly();
        EXPECT_FALSE(cache.HasWriterThread());
    }
    EXPECT_TRUE(store.Batches().empty());
    {
        Cache cache(10, &store, &FakeStore::WriteRow);
        // Four rows are below the threshold of 10, so only the destructor can have written them.
        for (int i = 0; i < 4; ++i)
            cache.Add(Row(i));
    }
    auto batches = store.Batches();
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0].size(), 4u);
}

TEST_F(WriteBackCacheTest, DestructionNeverEndsTheWriterInsideABatch) {
    auto cache = std::make_unique<Cache>(2, &store, &FakeStore::WriteRow);
    store.Hold(true);
    // With a threshold of 2 the third row starts the batch, which is then held. Row 3, added
    // below, stays behind for the destructor.
    for (int i = 0; i < 3; ++i)
        cache->Add(Row(i));
    ASSERT_TRUE(store.WaitBegun(1));
    cache->Add(Row(3));
    // The hold has to be lifted from another thread, because cache.reset() keeps this one busy
    // until the writer is done.
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));  // longer than the flush waits
        store.Hold(false);
    });
    cache.reset();
    release.join();
    auto batches = store.Batches();
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_EQ(batches[0].size(), 3u);
    EXPECT_EQ(batches[1], std::vector<std::string>{"u3@z/pc"});
    EXPECT_FALSE(store.inTransaction);
}

TEST_F(WriteBackCacheTest, AddingWhileAnotherThreadFlushesWritesEveryRowOnce) {
    constexpr int kRows = 3000;
    {
        Cache cache(30, &store, &FakeStore::WriteRow);
        // The flusher competes with the adding loop for the same rows. It is joined before the
        // cache goes out of scope, and the batches are read only after the destructor has written
        // what was left.
        std::atomic<bool> done{false};
        std::thread flusher([&] {
            while (!done)
                cache.DBWriteBackInstantly();
        });
        for (int i = 0; i < kRows; ++i)
            cache.Add(Row(i));
        done = true;
        flusher.join();
    }
    // One counter per row: 0 means a lost row and 2 one written twice. For "u12@z/pc" the u is cut
    // off and stoi stops at the @, giving 12.
    std::vector<int> seen(kRows, 0);
    for (const auto& batch : store.Batches())
        for (const auto& jid : batch)
            seen[std::stoi(jid.substr(1))]++;
    for (int i = 0; i < kRows; ++i)
        ASSERT_EQ(seen[i], 1) << i;
}

}  // namespace
