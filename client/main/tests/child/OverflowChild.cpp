// A program for the crash handler's tests: installs the handler with the reporter given as its
// argument, then exhausts the stack of a worker thread of the client's Thread class.
#include <cstdio>

#include "Common/Thread.h"
#include "main/CrashHandler.h"

// The sanitizers of the test build would take the fault signals before the handler under test.
extern "C" const char* __asan_default_options() {
    return "handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_sigill=0:handle_abort=0:allow_user_segv_"
           "handler=1";
}

namespace {

volatile int g_end = -1;  // never reached: keeps the recursion from being folded into a loop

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
    if (argc < 2)
        return 2;
    SetCrashReporterPath(argv[1]);
    InstallCrashHandler("veltis", "Veltis", "/opt/v/veltis", "veltis --overflow", "1.0.0.1");
    Overflow overflow;
    Thread worker;
    worker.Start(&overflow);
    worker.Join();
    return 0;
}
