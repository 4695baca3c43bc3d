#include "win/SignalStack.h"

#include <signal.h>
#include <sys/mman.h>

namespace {

// The calling thread's alternate signal stack; taken off and unmapped when the thread ends.
class SignalStack {
public:
    SignalStack() {
        stack_t current{};
        if (sigaltstack(nullptr, &current) == 0 && !(current.ss_flags & SS_DISABLE))
            return;  // one of its own (the crash handler's, or a sanitizer's)
        const size_t size = 65536 + static_cast<size_t>(SIGSTKSZ);
        void* mem = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mem == MAP_FAILED)
            return;
        stack_t ss{};
        ss.ss_sp = mem;
        ss.ss_size = size;
        if (sigaltstack(&ss, nullptr) != 0) {
            munmap(mem, size);
            return;
        }
        mem_ = mem;
        size_ = size;
    }
    ~SignalStack() {
        if (!mem_)
            return;
        stack_t off{};
        off.ss_flags = SS_DISABLE;
        sigaltstack(&off, nullptr);
        munmap(mem_, size_);
    }
    SignalStack(const SignalStack&) = delete;
    SignalStack& operator=(const SignalStack&) = delete;

private:
    void* mem_ = nullptr;
    size_t size_ = 0;
};
}  // namespace

void EnsureSignalStack() { thread_local SignalStack stack; }
