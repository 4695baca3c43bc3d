// Events: a state word guarded by a robust mutex and a condition variable on the monotonic clock,
// in shared memory for a named event and in the heap for an unnamed one.
#include <cerrno>
#include <ctime>
#include <memory>

#include <fcntl.h>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "KernelObject.h"

namespace vtwin {

// Shared with the other processes that open the event: only ever grow this at the end.
struct SharedEvent {
    uint32_t magic;
    uint32_t manualReset;
    uint32_t signaled;
    uint32_t reserved;
    pthread_mutex_t mutex;
    pthread_cond_t cond;
};

// Opens the shared memory of a named object for this user only: a name taken by another user, or
// opened up to others, is refused.
int OpenSharedMemory(const std::string& name) {
    int fd = shm_open(name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        SetLastError(ErrorFromErrno(errno, ErrnoFor::KernelObjects));
        return -1;
    }
    struct stat st;
    if (fstat(fd, &st) != 0 || st.st_uid != geteuid() || (st.st_mode & 077) != 0) {
        close(fd);
        SetLastError(ERROR_ACCESS_DENIED);
        return -1;
    }
    return fd;
}

namespace {

constexpr uint32_t kEventMagic = 0x76744576;  // "vEtv"

bool InitEvent(SharedEvent* e, bool shared, bool manualReset, bool initialState) {
    pthread_mutexattr_t ma;
    pthread_condattr_t ca;
    pthread_mutexattr_init(&ma);
    pthread_condattr_init(&ca);
    if (shared) {
        pthread_mutexattr_setpshared(&ma, PTHREAD_PROCESS_SHARED);
        pthread_mutexattr_setrobust(&ma, PTHREAD_MUTEX_ROBUST);
        pthread_condattr_setpshared(&ca, PTHREAD_PROCESS_SHARED);
    }
    pthread_condattr_setclock(&ca, CLOCK_MONOTONIC);
    bool ok = pthread_mutex_init(&e->mutex, &ma) == 0;
    if (ok && pthread_cond_init(&e->cond, &ca) != 0) {
        pthread_mutex_destroy(&e->mutex);
        ok = false;
    }
    pthread_mutexattr_destroy(&ma);
    pthread_condattr_destroy(&ca);
    if (!ok)
        return false;
    e->manualReset = manualReset ? 1 : 0;
    e->signaled = initialState ? 1 : 0;
    e->magic = kEventMagic;
    return true;
}

class EventObject : public KernelObject {
public:
    EventObject() : KernelObject(KernelType::Event) {}
    ~EventObject() override {
        if (slot.joined()) {
            slot.Leave([this] { Unmap(); }, [this] { shm_unlink(slot.paths().shmName.c_str()); });
        } else if (local) {
            pthread_cond_destroy(&local->cond);
            pthread_mutex_destroy(&local->mutex);
        } else {
            Unmap();
        }
    }

    bool Waitable() const override { return true; }

    DWORD Wait(DWORD ms) override {
        if (!Lock())
            return WAIT_FAILED;
        if (!state->signaled && ms != 0) {
            struct timespec at;
            clock_gettime(CLOCK_MONOTONIC, &at);
            at.tv_sec += ms / 1000;
            at.tv_nsec += static_cast<long>(ms % 1000) * 1000000;
            if (at.tv_nsec >= 1000000000) {
                at.tv_sec += 1;
                at.tv_nsec -= 1000000000;
            }
            while (!state->signaled) {
                int rc = ms == INFINITE ? pthread_cond_wait(&state->cond, &state->mutex)
                                        : pthread_cond_timedwait(&state->cond, &state->mutex, &at);
                if (rc == EOWNERDEAD)
                    pthread_mutex_consistent(&state->mutex);
                else if (rc == ETIMEDOUT)
                    break;
                else if (rc != 0) {
                    pthread_mutex_unlock(&state->mutex);
                    SetLastError(ErrorFromErrno(rc, ErrnoFor::KernelObjects));
                    return WAIT_FAILED;
                }
            }
        }
        bool signaled = state->signaled != 0;
        if (signaled && !state->manualReset)
            state->signaled = 0;
        pthread_mutex_unlock(&state->mutex);
        return signaled ? WAIT_OBJECT_0 : WAIT_TIMEOUT;
    }

    bool Ready() override {
        if (!Lock())
            return false;
        bool signaled = state->signaled != 0;
        pthread_mutex_unlock(&state->mutex);
        return signaled;
    }

    void Undo() override {
        if (!state->manualReset)
            Set(true);
    }

    bool Set(bool on) {
        if (!Lock())
            return false;
        state->signaled = on ? 1 : 0;
        if (on)
            pthread_cond_broadcast(
                &state->cond);  // every waiter re-checks; an auto-reset one lets one through
        pthread_mutex_unlock(&state->mutex);
        return true;
    }

    void Unmap() {
        if (state && !local)
            munmap(state, sizeof(SharedEvent));
        state = nullptr;
    }

    SharedEvent* state = nullptr;
    std::unique_ptr<SharedEvent> local;
    NamedSlot slot;

private:
    bool Lock() {
        int rc = pthread_mutex_lock(&state->mutex);
        if (rc == EOWNERDEAD) {  // a process died inside Set or Wait; the state word is whole
            pthread_mutex_consistent(&state->mutex);
            rc = 0;
        }
        if (rc != 0)
            SetLastError(ErrorFromErrno(rc, ErrnoFor::KernelObjects));
        return rc == 0;
    }
};

std::shared_ptr<EventObject> OpenNamed(const char* name, bool mayCreate, bool manualReset, bool initialState,
                                       NamedSlot::Result* result) {
    NamedPaths paths;
    if (!NamedPathsFor("event", name, &paths))
        return nullptr;
    auto event = std::make_shared<EventObject>();
    auto setup = [&](bool isNew) {
        int fd = OpenSharedMemory(paths.shmName);
        if (fd < 0)
            return false;
        struct stat st;
        bool ok = isNew ? ftruncate(fd, 0) == 0 && ftruncate(fd, sizeof(SharedEvent)) == 0
                        : fstat(fd, &st) == 0 && st.st_size >= static_cast<off_t>(sizeof(SharedEvent));
        void* mem =
            ok ? mmap(nullptr, sizeof(SharedEvent), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0) : MAP_FAILED;
        close(fd);
        if (mem == MAP_FAILED) {
            SetLastError(ERROR_INVALID_HANDLE);
            return false;
        }
        event->state = static_cast<SharedEvent*>(mem);
        ok = isNew ? InitEvent(event->state, true, manualReset, initialState)
                   : event->state->magic == kEventMagic;
        if (!ok) {
            event->Unmap();
            SetLastError(ERROR_INVALID_HANDLE);
        }
        return ok;
    };
    *result = event->slot.Join(paths, mayCreate, setup, [&] { shm_unlink(paths.shmName.c_str()); });
    if (*result != NamedSlot::Result::Created && *result != NamedSlot::Result::Opened)
        return nullptr;
    return event;
}

}  // namespace
}  // namespace vtwin

using namespace vtwin;

HANDLE CreateEvent(void*, BOOL manualReset, BOOL initialState, const char* name) {
    if (!name || !*name) {
        auto event = std::make_shared<EventObject>();
        event->local = std::make_unique<SharedEvent>();
        if (!InitEvent(event->local.get(), false, manualReset, initialState)) {
            event->local.reset();
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return nullptr;
        }
        event->state = event->local.get();
        SetLastError(ERROR_SUCCESS);
        return AddHandle(std::move(event));
    }
    NamedSlot::Result result;
    auto event = OpenNamed(name, true, manualReset, initialState, &result);
    if (!event)
        return nullptr;
    HANDLE h = AddHandle(std::move(event));
    SetLastError(result == NamedSlot::Result::Created ? ERROR_SUCCESS : ERROR_ALREADY_EXISTS);
    return h;
}

HANDLE OpenEvent(DWORD, BOOL, const char* name) {
    if (!name || !*name) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    NamedSlot::Result result;
    auto event = OpenNamed(name, false, false, false, &result);
    if (!event)
        return nullptr;
    SetLastError(ERROR_SUCCESS);
    return AddHandle(std::move(event));
}

BOOL SetEvent(HANDLE h) {
    auto event = FindHandleAs<EventObject>(h, KernelType::Event);
    return event && event->Set(true) ? TRUE : FALSE;
}

BOOL ResetEvent(HANDLE h) {
    auto event = FindHandleAs<EventObject>(h, KernelType::Event);
    return event && event->Set(false) ? TRUE : FALSE;
}
