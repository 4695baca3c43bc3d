// The handle registry, CloseHandle and the waits.
#include <algorithm>
#include <cerrno>
#include <climits>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include <pthread.h>

#include "KernelObject.h"

namespace vtwin {

namespace {

struct Registry {
    std::mutex m;
    std::unordered_map<HANDLE, std::shared_ptr<KernelObject>> objects;

    Registry() {
        // A child forked while another thread held the lock must not inherit it locked.
        pthread_atfork([] { Get().m.lock(); }, [] { Get().m.unlock(); }, [] { Get().m.unlock(); });
    }
    static Registry& Get() {
        static Registry* r = new Registry;  // never destroyed: handles may be closed during exit
        return *r;
    }
};

}  // namespace

DWORD KernelObject::Wait(DWORD) {
    SetLastError(ERROR_INVALID_HANDLE);
    return WAIT_FAILED;
}

HANDLE AddHandle(std::shared_ptr<KernelObject> object) {
    HANDLE h = object.get();
    Registry& r = Registry::Get();
    std::lock_guard lock(r.m);
    r.objects.emplace(h, std::move(object));
    return h;
}

std::shared_ptr<KernelObject> FindHandle(HANDLE h, KernelType type) {
    Registry& r = Registry::Get();
    {
        std::lock_guard lock(r.m);
        auto it = r.objects.find(h);
        if (it != r.objects.end() && it->second->type() == type)
            return it->second;
    }
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
}

std::shared_ptr<KernelObject> FindWaitable(HANDLE h) {
    Registry& r = Registry::Get();
    {
        std::lock_guard lock(r.m);
        auto it = r.objects.find(h);
        if (it != r.objects.end() && it->second->Waitable())
            return it->second;
    }
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
}

Deadline::Deadline(DWORD ms)
    : infinite(ms == INFINITE), at(std::chrono::steady_clock::now() + std::chrono::milliseconds(ms)) {}

int Deadline::pollMs() const {
    if (infinite)
        return -1;
    auto left = std::chrono::ceil<std::chrono::milliseconds>(at - std::chrono::steady_clock::now()).count();
    return static_cast<int>(std::clamp<long long>(left, 0, INT_MAX));
}

void Backoff::Sleep(const Deadline& d) {
    int ms = ms_;
    if (!d.infinite)
        ms = std::min(ms, d.pollMs());
    if (ms > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    ms_ = std::min(ms_ * 2, 16);
}

}  // namespace vtwin

using namespace vtwin;

BOOL CloseHandle(HANDLE h) {
    std::shared_ptr<KernelObject> object;
    Registry& r = Registry::Get();
    {
        std::lock_guard lock(r.m);
        auto it = r.objects.find(h);
        if (it != r.objects.end()) {
            object = std::move(it->second);
            r.objects.erase(it);
        }
    }
    if (!object) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    object.reset();  // may tear down a named object; done outside the registry lock
    return TRUE;
}

DWORD WaitForSingleObject(HANDLE h, DWORD ms) {
    auto object = FindWaitable(h);
    if (!object)
        return WAIT_FAILED;
    return object->Wait(ms);
}

DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD ms) {
    if (count == 0 || count > MAXIMUM_WAIT_OBJECTS || !handles) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return WAIT_FAILED;
    }
    std::vector<std::shared_ptr<KernelObject>> objects;
    for (DWORD i = 0; i < count; ++i) {
        auto object = FindWaitable(handles[i]);
        if (!object)
            return WAIT_FAILED;
        if (waitAll && std::find(objects.begin(), objects.end(), object) != objects.end()) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return WAIT_FAILED;
        }
        objects.push_back(std::move(object));
    }
    if (count == 1)
        return objects[0]->Wait(ms);

    Deadline deadline(ms);
    Backoff backoff;
    for (;;) {
        if (!waitAll) {
            for (DWORD i = 0; i < count; ++i) {
                if (!objects[i]->Ready())
                    continue;
                DWORD r = objects[i]->Wait(0);
                if (r == WAIT_OBJECT_0 || r == WAIT_ABANDONED)
                    return r + i;
                if (r == WAIT_FAILED)
                    return r;
            }
        } else if (std::all_of(objects.begin(), objects.end(), [](auto& o) { return o->Ready(); })) {
            DWORD taken = 0;
            DWORD abandoned = count;
            DWORD r = WAIT_OBJECT_0;
            for (; taken < count; ++taken) {
                r = objects[taken]->Wait(0);
                if (r == WAIT_ABANDONED && abandoned == count)
                    abandoned = taken;
                else if (r != WAIT_OBJECT_0 && r != WAIT_ABANDONED)
                    break;
            }
            if (taken == count)
                return abandoned == count ? WAIT_OBJECT_0 : WAIT_ABANDONED_0 + abandoned;
            for (DWORD i = 0; i < taken; ++i)
                objects[i]->Undo();
            if (r == WAIT_FAILED)
                return r;
        }
        if (deadline.passed())
            return WAIT_TIMEOUT;
        backoff.Sleep(deadline);
    }
}
