// Collects rows in memory and writes them to the account's database in batches, each inside one
// transaction of the data manager, on a writer thread of its own.
//
// Add runs on the owner's thread and never waits for the database. Both lists are guarded by the
// cache's lock; a batch is handed over only when none is in flight, so the writer alone uses the
// writing list while it writes. The writer is never stopped inside a batch: the destructor writes
// what is left and waits for the writer to finish before it ends it.
//
// Store needs: TransactionBegin(); TransactionCommit(). The writer is a member function of Store
// taking T*, or any callable taking (Store&, T*). The store is handed in (null: batches are dropped)
// and must outlive the cache.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "LogFile/LogLine.h"
#include "win/Thread.h"

class CDataMgr;

template <class T, class Store = CDataMgr>
class CDBWriteBackCache {
public:
    CDBWriteBackCache(unsigned threshold, Store* store, std::function<void(Store&, T*)> writer)
        : m_threshold(threshold), m_store(store), m_writer(std::move(writer)) {}

    ~CDBWriteBackCache() {
        VT_LOG_DEBUG("enter");
        DBWriteBackInstantly();
        std::unique_lock lock(m_mutex);
        // whatever is still pending (a batch was slow) is written before the writer ends
        m_cv.wait(lock, [&] { return !m_inFlight; });
        if (!m_pending.empty()) {
            HandOver(lock);
            m_cv.wait(lock, [&] { return !m_inFlight; });
        }
        if (m_thread.joinable()) {
            VT_LOG_DEBUG("begin TerminateThread");
            m_stop = true;
            m_cv.notify_all();
            lock.unlock();
            m_thread.join();
            lock.lock();
        }
        VT_LOG_DEBUG("begin closehandle");
    }
    CDBWriteBackCache(const CDBWriteBackCache&) = delete;
    CDBWriteBackCache& operator=(const CDBWriteBackCache&) = delete;

    void Add(std::shared_ptr<T> row) {
        std::unique_lock lock(m_mutex);
        m_pending.push_back(std::move(row));
        if (m_pending.size() > m_threshold && !m_inFlight)
            HandOver(lock);
    }

    // Hands the pending rows to the writer; waits for a batch in flight first (at most 1200 ms,
    // after which the rows stay pending).
    void WriteBackToDB() {
        VT_LOG_DEBUG("enter");
        std::unique_lock lock(m_mutex);
        if (m_pending.empty())
            return;
        if (!m_cv.wait_for(lock, std::chrono::milliseconds(1200), [&] { return !m_inFlight; }))
            return;
        HandOver(lock);
        VT_LOG_DEBUG("exit");
    }

    // Hands over and waits up to 1200 ms for the batch.
    void DBWriteBackInstantly() {
        VT_LOG_DEBUG("enter");
        WriteBackToDB();
        VT_LOG_DEBUG("Destruct WaitForEvent");
        {
            std::unique_lock lock(m_mutex);
            m_cv.wait_for(lock, std::chrono::milliseconds(1200), [&] { return !m_inFlight; });
        }
        VT_LOG_DEBUG("The Event has non-signal");
    }

    bool IsBatchInFlight() {
        std::lock_guard lock(m_mutex);
        return m_inFlight;
    }
    bool HasWriterThread() {
        std::lock_guard lock(m_mutex);
        return m_thread.joinable();
    }

private:
    // Under m_mutex, with no batch in flight.
    void HandOver(std::unique_lock<std::mutex>&) {
        m_writing.swap(m_pending);
        if (!m_thread.joinable()) {
            try {
                m_thread = StartWorkerThread("DBWriteBackThread", [this] { _WriteBackToDB(this); });
            } catch (const std::system_error&) {
                m_pending.swap(m_writing);  // tried again at the next hand-over
                return;
            }
        }
        VT_LOG_DEBUG("SetEvent");
        m_inFlight = true;
        m_cv.notify_all();
    }

    static void _WriteBackToDB(CDBWriteBackCache* self) {
        VT_LOG_DEBUG("enter");
        if (!self) {
            VT_LOG_DEBUG("exit");
            return;
        }
        std::unique_lock lock(self->m_mutex);
        for (;;) {
            self->m_cv.wait(lock, [&] { return self->m_inFlight || self->m_stop; });
            if (!self->m_inFlight)
                break;  // stopped between batches, never inside one
            VT_LOG_DEBUG("The Event Is Signaled and DB TransactBegin");
            lock.unlock();
            if (Store* store = self->m_store) {
                store->TransactionBegin();
                for (const auto& row : self->m_writing)
                    self->m_writer(*store, row.get());
                store->TransactionCommit();
            }
            VT_LOG_DEBUG("TransactEnd DB Write Back Complete");
            lock.lock();
            std::vector<std::shared_ptr<T>>().swap(self->m_writing);
            self->m_inFlight = false;
            self->m_cv.notify_all();
        }
    }

    const unsigned m_threshold;
    Store* const m_store;
    const std::function<void(Store&, T*)> m_writer;
    std::mutex m_mutex;
    std::condition_variable m_cv;  // a batch was handed over or finished, or the writer must end
    bool m_inFlight = false;
    bool m_stop = false;
    std::vector<std::shared_ptr<T>> m_writing;
    std::vector<std::shared_ptr<T>> m_pending;
    std::thread m_thread;
};
