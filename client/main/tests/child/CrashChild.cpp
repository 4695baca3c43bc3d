// A program for the crash handler's tests: installs the handler with the reporter given as its
// first argument, then fails the way its second argument names: "fault" (a store to the unmapped
// first page), "two" (two threads faulting together), "thread" (a worker of the client's Thread
// class exhausts its stack) or "worker" (the same on a thread started by StartWorkerThread).
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <thread>

#include "Common/Thread.h"
#include "main/CrashHandler.h"
#include "win/Thread.h"

// The sanitizers of the test build would take the fault signals before the handler under test.
extern "C" const char* __asan_default_options() {
    return "handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_sigill=0:handle_abort=0:allow_user_segv_"
           "handler=1";
}

namespace {

volatile int g_end = -1;  // never reached: keeps the recursion from being folded into a loop

// The faulting function the report's frames name, with its source line.
[[gnu::noinline]] void StoreIntoTheFirstPage() {
    // an address in the unmapped first page (a null store would be the sanitizer's)
    *reinterpret_cast<volatile int*>(uintptr_t(16)) = 1;
}

int Deeper(int depth) {
    volatile char frame[4096];
    frame[0] = static_cast<char>(depth);
    if (depth == g_end)
        return frame[0];
    return Deeper(depth + 1) + frame[0];
}

class Overflow : public Runnable {
public:
    void Run() override { std::printf("%d\n", Deeper(0)); }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3)
        return 2;
    const std::string how = argv[2];
    const bool overflow = how == "thread" || how == "worker";
    SetCrashReporterPath(argv[1]);
    InstallCrashHandler("veltis", "Veltis", "/opt/v/veltis",
                        overflow ? "veltis --overflow" : "veltis --crash", "1.0.0.1");
    if (how == "fault") {
        StoreIntoTheFirstPage();
    } else if (how == "two") {
        std::thread a([] { raise(SIGSEGV); });
        std::thread b([] { raise(SIGSEGV); });
        a.join();
        b.join();
    } else if (how == "worker") {
        Overflow run;
        StartWorkerThread("OverflowWorker", [&run] { run.Run(); }).join();
    } else if (how == "thread") {
        Overflow run;
        Thread worker;
        worker.Start(&run);
        worker.Join();
    }
    return 0;
}
