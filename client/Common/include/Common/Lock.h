// The re-entrant lock of the client's managers, caches and stores, and its scoped guard.
//
// A lock may carry a rank. Locks held together are taken in rising rank: a thread that holds a
// ranked lock and takes another ranked lock of lower or equal rank breaks the order. The checked
// builds (LockOrderChecked()) report each breach when the lock is asked for, before it could
// deadlock; by default the report goes to the log and to stderr and the process aborts. Taking a
// lock the thread already holds is no breach, and unranked locks are never checked.
#pragma once

#include <mutex>
#include <string>

class CLock;

namespace lockorder {

// True when this build checks the order (debug builds, and the builds with VT_LOCK_ORDER_CHECK).
bool LockOrderChecked();
// What a breach does instead of the default; null restores the default. Returns the one before.
using BreachHandler = void (*)(const std::string& report);
BreachHandler SetBreachHandler(BreachHandler handler);

void Taking(const CLock& lock);
void Released(const CLock& lock);

}  // namespace lockorder

class CLock {
public:
    CLock() = default;
    // name: how a report calls the lock; a text that lives as long as the lock.
    CLock(int rank, const char* name) : m_rank(rank), m_name(name) {}
    CLock(const CLock&) = delete;
    CLock& operator=(const CLock&) = delete;

    // A thread that holds the lock may take it again and must unlock as often.
    void Lock() {
        if (m_rank)
            lockorder::Taking(*this);
        m_mutex.lock();
    }
    void Unlock() {
        m_mutex.unlock();
        if (m_rank)
            lockorder::Released(*this);
    }

    int Rank() const { return m_rank; }
    const char* Name() const { return m_name; }

private:
    std::recursive_mutex m_mutex;
    int m_rank = 0;
    const char* m_name = "";
};

class CAutoLock {
public:
    explicit CAutoLock(CLock& lock) : m_lock(lock) { m_lock.Lock(); }
    ~CAutoLock() { m_lock.Unlock(); }
    CAutoLock(const CAutoLock&) = delete;
    CAutoLock& operator=(const CAutoLock&) = delete;

private:
    CLock& m_lock;
};
