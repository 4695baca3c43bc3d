// Mutexes: in-process ownership (thread and recursion count) in front of an flock on the named
// mutex's owner file. The owner file's first byte is 1 while an owner holds it, so the next owner
// can tell that the previous one went away without releasing it.
#include <cerrno>
#include <climits>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <sys/file.h>
#include <unistd.h>

#include "KernelObject.h"

namespace vtwin {
namespace {

// Ownership has two layers. count_, owner_ and busy_ under m_ settle which thread of this object
// may go ahead; the flock on ownerFd then settles it between separately opened objects, in this
// process or another. An unnamed mutex keeps ownerFd at -1 and uses the first layer alone.
class MutexObject : public KernelObject {
public:
    MutexObject() : KernelObject(KernelType::Mutex) {}
    ~MutexObject() override {
        if (slot.joined())
            slot.Leave([this] { CloseOwnerFile(); }, [this] { unlink(slot.paths().owner().c_str()); });
        else
            CloseOwnerFile();
    }

    bool Waitable() const override { return true; }

    DWORD Wait(DWORD ms) override {
        // One deadline covers both stages: with 500 ms, a thread that waits 200 ms for cv_ has 300
        // ms left for the owner file.
        Deadline deadline(ms);
        auto me = std::this_thread::get_id();
        std::unique_lock lock(m_);
        // Re-entry by the owner only counts up; the file lock is taken once, for the outermost
        // Wait.
        if (count_ > 0 && owner_ == me) {
            // One more increment would wrap to 0 and make a held mutex look free.
            if (count_ == UINT_MAX) {
                SetLastError(ERROR_NOT_ENOUGH_MEMORY);
                return WAIT_FAILED;
            }
            ++count_;
            return WAIT_OBJECT_0;
        }
        auto free = [this] { return count_ == 0 && !busy_; };
        if (deadline.infinite)
            cv_.wait(lock, free);
        else if (!cv_.wait_until(lock, deadline.at, free))
            return WAIT_TIMEOUT;
        DWORD r = WAIT_OBJECT_0;
        if (ownerFd >= 0) {
            // Set before m_ is released. Otherwise a second thread could see count_ at 0 and call
            // flock on the same descriptor, which succeeds at once when this object already holds
            // the lock.
            busy_ = true;
            lock.unlock();
            r = LockOwnerFile(deadline);
            lock.lock();
            busy_ = false;
            // Nobody owns the mutex after a timeout or error, so waiters held back by busy_ must
            // be woken to try for themselves.
            if (r != WAIT_OBJECT_0 && r != WAIT_ABANDONED) {
                cv_.notify_all();
                return r;
            }
        }
        // WAIT_ABANDONED grants ownership too; it only adds that the last owner never released.
        owner_ = me;
        count_ = 1;
        return r;
    }

    // Looks at in-process state only. A named mutex held through another object still reads as
    // ready here, and Wait may then time out.
    bool Ready() override {
        std::lock_guard lock(m_);
        return (count_ == 0 && !busy_) || owner_ == std::this_thread::get_id();
    }

    void Undo() override { Release(); }

    bool Release() {
        std::lock_guard lock(m_);
        if (count_ == 0 || owner_ != std::this_thread::get_id()) {
            SetLastError(ERROR_NOT_OWNER);
            return false;
        }
        // Three successful Waits need three Releases; only the last one frees the mutex.
        if (--count_ == 0) {
            if (ownerFd >= 0) {
                // The mark is cleared while the file is still locked. After the unlock, the next
                // owner could read the old 1 and report abandonment, or have its own mark wiped.
                const char clear = 0;
                (void)!pwrite(ownerFd, &clear, 1, 0);
                flock(ownerFd, LOCK_UN);
            }
            // Ready compares owner_ without looking at count_, so a stale id would give a wrong
            // answer.
            owner_ = {};
            cv_.notify_all();
        }
        return true;
    }

    // Called once, before the handle is published.
    void TakeInitialOwnership() {
        // Sets only the in-process half; for a named mutex, OpenNamed has already locked and
        // marked the owner file.
        owner_ = std::this_thread::get_id();
        count_ = 1;
    }

    // Marks the owner file held; true when the previous owner left it marked.
    bool MarkOwned() {
        char mark = 0;
        // The caller must hold the file lock. A new, empty file reads 0 bytes and so counts as not
        // abandoned.
        bool abandoned = pread(ownerFd, &mark, 1, 0) == 1 && mark == 1;
        const char set = 1;
        (void)!pwrite(ownerFd, &set, 1, 0);
        return abandoned;
    }

    NamedSlot slot;
    int ownerFd = -1;

private:
    // Runs without m_, with busy_ keeping other threads away from the file.
    DWORD LockOwnerFile(const Deadline& deadline) {
        int rc;
        if (deadline.infinite) {
            while ((rc = flock(ownerFd, LOCK_EX)) != 0 && errno == EINTR) {
            }
        } else {
            // flock has no timeout, so a timed wait polls. The first try comes before the deadline
            // check, so even a wait of 0 ms gets one attempt.
            Backoff backoff;
            while ((rc = flock(ownerFd, LOCK_EX | LOCK_NB)) != 0 &&
                   (errno == EWOULDBLOCK || errno == EINTR)) {
                if (deadline.passed())
                    return WAIT_TIMEOUT;
                backoff.Sleep(deadline);
            }
        }
        if (rc != 0) {
            SetLastError(ErrorFromErrno(errno, ErrnoFor::KernelObjects));
            return WAIT_FAILED;
        }
        return MarkOwned() ? WAIT_ABANDONED : WAIT_OBJECT_0;
    }

    void CloseOwnerFile() {
        if (ownerFd >= 0) {
            // Unlocked explicitly because close alone would leave the lock in place while a forked
            // child still shares the descriptor.
            flock(ownerFd, LOCK_UN);  // still marked if owned: the next owner sees it abandoned
            close(ownerFd);
        }
        ownerFd = -1;
    }

    std::mutex m_;
    std::condition_variable cv_;
    std::thread::id owner_;
    unsigned count_ = 0;
    bool busy_ = false;  // a thread of ours is taking the owner file
};

std::shared_ptr<MutexObject> OpenNamed(const char* name, bool mayCreate, bool initialOwner,
                                       NamedSlot::Result* result) {
    NamedPaths paths;
    if (!NamedPathsFor("mutex", name, &paths))
        return nullptr;
    auto mutex = std::make_shared<MutexObject>();
    bool owned = false;
    auto setup = [&](bool isNew) {
        int fd = OpenPrivateFile(paths.owner(), true);
        if (fd < 0) {
            SetLastError(ErrorFromErrno(errno, ErrnoFor::KernelObjects));
            return false;
        }
        if (isNew && ftruncate(fd, 0) != 0) {  // a crashed holder's mark means nothing to a new mutex
            SetLastError(ErrorFromErrno(errno, ErrnoFor::KernelObjects));
            close(fd);
            return false;
        }
        mutex->ownerFd = fd;
        // Only the creator can get initial ownership; opening an existing mutex ignores the
        // request. The lock is non-blocking because Join holds the name's guard during this call.
        if (isNew && initialOwner && flock(fd, LOCK_EX | LOCK_NB) == 0) {
            mutex->MarkOwned();
            owned = true;
        }
        return true;
    };
    *result = mutex->slot.Join(paths, mayCreate, setup, [&] { unlink(paths.owner().c_str()); });
    if (*result != NamedSlot::Result::Created && *result != NamedSlot::Result::Opened)
        return nullptr;
    if (owned)
        mutex->TakeInitialOwnership();
    return mutex;
}

}  // namespace
}  // namespace vtwin

using namespace vtwin;

HANDLE CreateMutex(void*, BOOL initialOwner, const char* name) {
    if (!name || !*name) {
        auto mutex = std::make_shared<MutexObject>();
        if (initialOwner)
            mutex->TakeInitialOwnership();
        SetLastError(ERROR_SUCCESS);
        return AddHandle(std::move(mutex));
    }
    NamedSlot::Result result;
    auto mutex = OpenNamed(name, true, initialOwner, &result);
    if (!mutex)
        return nullptr;
    HANDLE h = AddHandle(std::move(mutex));
    // ERROR_ALREADY_EXISTS also tells a caller who asked for initial ownership that it must still
    // wait for the mutex.
    SetLastError(result == NamedSlot::Result::Created ? ERROR_SUCCESS : ERROR_ALREADY_EXISTS);
    return h;
}

HANDLE OpenMutex(DWORD, BOOL, const char* name) {
    if (!name || !*name) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    NamedSlot::Result result;
    auto mutex = OpenNamed(name, false, false, &result);
    if (!mutex)
        return nullptr;
    SetLastError(ERROR_SUCCESS);
    return AddHandle(std::move(mutex));
}

BOOL ReleaseMutex(HANDLE h) {
    auto mutex = FindHandleAs<MutexObject>(h, KernelType::Mutex);
    return mutex && mutex->Release() ? TRUE : FALSE;
}
