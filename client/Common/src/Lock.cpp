#include "Common/Lock.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "LogFile/LogLine.h"

namespace lockorder {

namespace {

#if !defined(NDEBUG) || defined(VT_LOCK_ORDER_CHECK)
constexpr bool kChecked = true;
#else
constexpr bool kChecked = false;
#endif

std::atomic<BreachHandler> g_handler{nullptr};

// The ranked locks the thread holds, in the order it took them (a lock taken again appears again).
std::vector<const CLock*>& Held() {
    thread_local std::vector<const CLock*> held;
    return held;
}

void Report(const std::string& report) {
    if (BreachHandler handler = g_handler.load()) {
        handler(report);
        return;
    }
    VT_LOG_ERROR(report);
    std::fprintf(stderr, "%s\n", report.c_str());
    std::abort();
}

std::string Describe(const CLock& lock) {
    return std::string(lock.Name()) + " (rank " + std::to_string(lock.Rank()) + ")";
}

}  // namespace

bool LockOrderChecked() { return kChecked; }

BreachHandler SetBreachHandler(BreachHandler handler) { return g_handler.exchange(handler); }

void Taking(const CLock& lock) {
    if (!kChecked)
        return;
    std::vector<const CLock*>& held = Held();
    const bool again = std::find(held.begin(), held.end(), &lock) != held.end();
    if (!again) {
        for (const CLock* h : held) {
            if (h->Rank() >= lock.Rank()) {
                Report("lock order: taking " + Describe(lock) + " while holding " + Describe(*h));
                break;
            }
        }
    }
    held.push_back(&lock);
}

void Released(const CLock& lock) {
    if (!kChecked)
        return;
    std::vector<const CLock*>& held = Held();
    auto it = std::find(held.rbegin(), held.rend(), &lock);
    if (it != held.rend())
        held.erase(std::next(it).base());
}

}  // namespace lockorder
