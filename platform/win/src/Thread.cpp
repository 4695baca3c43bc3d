/*
 * Gives threads their id, name and sleep, keeping the full name per thread because the system
 * stores only a short one.
 */
#include "win/Thread.h"

#include <chrono>
#include <thread>

#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {
thread_local std::string t_threadName;
}

DWORD GetCurrentThreadId() {
    thread_local DWORD tid = static_cast<DWORD>(syscall(SYS_gettid));
    return tid;
}

void SetThreadName(const std::string& name) {
    t_threadName = name;
    // Linux allows 15 bytes plus the terminator. The loop avoids splitting a UTF-8 character: 14
    // ASCII letters plus a two-byte one are cut to 14.
    size_t cut = std::min<size_t>(name.size(), 15);
    while (cut > 0 && cut < name.size() && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
        --cut;
    pthread_setname_np(pthread_self(), name.substr(0, cut).c_str());
}

std::string GetThreadName() {
    if (!t_threadName.empty())
        return t_threadName;
    char buf[32] = {};
    pthread_getname_np(pthread_self(), buf, sizeof buf);
    return buf;
}

void Sleep(DWORD milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }
