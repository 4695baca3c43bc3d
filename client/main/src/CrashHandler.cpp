/*
 * Catches fatal signals, writes the crash data into a prepared memory block and starts the
 * external program faultmark to examine the still living process. InstallCrashHandler does the
 * work that needs the heap beforehand: it builds the block, finds the reporter and registers the
 * handlers. On a crash, CrashSignalHandler freezes the other threads, fills in the block with
 * Record, runs Report and ends the process with kCrashExitCode. The code on that path sticks to
 * system calls and fixed buffers, because a frozen thread may hold the heap lock.
 */
#include "main/CrashHandler.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <ucontext.h>
#include <unistd.h>

#include <pthread.h>

#include "win/Folders.h"
#include "win/Text.h"
#include "win/SignalStack.h"

extern char** environ;

#ifndef VELTIS_VERSION
// Stands in when the build does not define a version.
#define VELTIS_VERSION "0.0.0.0"
#endif

namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP, SIGSYS};

// Allocated once at installation and not freed, since its address is handed to the reporter at
// crash time.
uint8_t* g_block = nullptr;
size_t g_blockSize = 0;
// Goes from 0 to 1 once; the thread that sees the 0 does the reporting.
std::atomic<int> g_crashHandled{0};
// Lets the handler tell a second fault of the reporting thread from a fault of another thread.
std::atomic<pid_t> g_reportingThread{0};
int g_freezeSignal = 0;
// Fixed storage, so the handler can read the path without touching the heap; an empty text means
// no reporter is known.
char g_reporter[PATH_MAX + 1] = {};
bool g_installed = false;

void Put32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>(v >> (8 * i));
}

void Put64(uint8_t* p, uint64_t v) {
    for (int i = 0; i < 8; ++i)
        p[i] = static_cast<uint8_t>(v >> (8 * i));
}

pid_t Tid() { return static_cast<pid_t>(syscall(SYS_gettid)); }

// 16 upper-case hex digits, as %p writes a pointer of this system.
char* PutHex(char* out, uint64_t v) {
    for (int i = 15; i >= 0; --i) {
        int d = static_cast<int>((v >> (4 * i)) & 15);
        *out++ = static_cast<char>(d < 10 ? '0' + d : 'A' + d - 10);
    }
    return out;
}

// Collects the digits from the last to the first, then copies them out reversed: 120 is stored as
// 0, 2, 1. The do loop makes 0 print as "0", and 24 places hold the 20 digits of the largest
// value.
char* PutDec(char* out, uint64_t v) {
    char tmp[24];
    int n = 0;
    do {
        tmp[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v);
    while (n)
        *out++ = tmp[--n];
    return out;
}

char* PutText(char* out, const char* s) {
    while (*s)
        *out++ = *s++;
    return out;
}

// Maps a signal to the exception code stored in the record. SIGSEGV has two meanings, told apart
// by the distance between the fault address and the stack pointer.
uint32_t CodeOf(int sig, const siginfo_t* info, const ucontext_t* uc) {
    switch (sig) {
    case SIGSEGV: {
#if defined(__x86_64__)
        uintptr_t sp = static_cast<uintptr_t>(uc->uc_mcontext.gregs[REG_RSP]);
        // The window is 65536 bytes to either side. With sp at 1000000, a fault at 950000 counts
        // as stack overflow and one at 900000 as an access violation.
        uintptr_t fault = reinterpret_cast<uintptr_t>(info->si_addr);
        // a fault near the stack pointer is the guard page of an exhausted stack: below it for a
        // call or a push, above it when a frame larger than the guard page was reserved at once
        // and its first write landed in the guard page
        if (fault < sp + 65536 && fault + 65536 > sp)
            return kCodeStackOverflow;
#else
        (void)info;
        (void)uc;
#endif
        return kCodeAccessViolation;
    }
    case SIGBUS: return kCodeAccessViolation;
    case SIGILL: return kCodeIllegalInstruction;
    case SIGFPE: return kCodeIntDivideByZero;
    case SIGTRAP: return kCodeBreakpoint;
    default: return kCodeFatalAppExit;
    }
}

// Does not return, so a thread that enters it stays put with its stack intact for the reporter.
void FreezeHandler(int) {
    for (;;)
        pause();
}

// Stops every other thread of the process: each runs the freeze handler until the process ends.
void SuspendOtherThreads() {
    // Lists the threads through raw system calls, because opendir would allocate memory inside a
    // signal handler.
    int fd = open("/proc/self/task", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    pid_t self = Tid();
    pid_t pid = getpid();
    alignas(8) char buf[4096];
    for (;;) {
        long n = syscall(SYS_getdents64, fd, buf, sizeof buf);
        if (n <= 0)
            break;
        for (long off = 0; off < n;) {
            auto* d = reinterpret_cast<struct dirent64*>(buf + off);
            off += d->d_reclen;
            pid_t tid = 0;
            const char* c = d->d_name;
            // Skips "." and ".."; the other names are thread ids.
            if (*c < '0' || *c > '9')
                continue;
            for (; *c >= '0' && *c <= '9'; ++c)
                tid = tid * 10 + (*c - '0');
            // The calling thread is spared, as it still has to write the record and start the
            // reporter.
            if (tid != self)
                syscall(SYS_tgkill, pid, tid, g_freezeSignal);
        }
    }
    close(fd);
}

// Fills the fields that are known only at the crash; the rest of the block was written by
// BuildCrashBlock at installation.
void Record(int sig, siginfo_t* info, void* context) {
    auto* uc = static_cast<ucontext_t*>(context);
    Put32(g_block + crashblock::kCrashThread, static_cast<uint32_t>(Tid()));
    Put64(g_block + crashblock::kThreadAddress, static_cast<uint64_t>(pthread_self()));
    // Offsets in the record: 0 the code, 4 si_code, 8 the instruction pointer, 16 the signal
    // number, 24 the fault address.
    uint8_t* r = g_block + crashblock::kRecord;
    Put32(r, CodeOf(sig, info, uc));
    Put32(r + 4, static_cast<uint32_t>(info->si_code));
#if defined(__x86_64__)
    Put64(r + 8, static_cast<uint64_t>(uc->uc_mcontext.gregs[REG_RIP]));
    // Stops the build if the registers would run over the space reserved for them in the block.
    static_assert(sizeof(uc->uc_mcontext.gregs) <= crashblock::kContextSize);
    memcpy(g_block + crashblock::kContext, uc->uc_mcontext.gregs, sizeof(uc->uc_mcontext.gregs));
#endif
    Put32(r + 16, static_cast<uint32_t>(sig));
    Put64(r + 24, reinterpret_cast<uint64_t>(info->si_addr));
    Put64(g_block + crashblock::kContextAddress, reinterpret_cast<uint64_t>(context));
    Put32(g_block + crashblock::kZero1520, 0);
    Put32(g_block + crashblock::kCrashTime, static_cast<uint32_t>(time(nullptr)));
}

// Starts the reporter and waits for it; returns when it is done with this process.
void Report() {
    int event[2];
    if (pipe(event) != 0)
        return;
    // A descriptor that refers to this process, through which the reporter can identify it without
    // relying on the pid alone.
    int process = static_cast<int>(syscall(SYS_pidfd_open, getpid(), 0));
    if (process < 0) {
        close(event[0]);
        close(event[1]);
        return;
    }
    // pidfd_open sets close-on-exec, so without clearing it the descriptor would vanish at execve.
    fcntl(process, F_SETFD, 0);  // inherited by the reporter
    if (g_reporter[0] == '\0' || access(g_reporter, X_OK) != 0) {
        close(process);
        close(event[0]);
        close(event[1]);
        return;
    }
    // The read end stays with this process; the write end remains open across execve for the
    // reporter to signal on.
    fcntl(event[0], F_SETFD, FD_CLOEXEC);
    // Holds the write end, the process descriptor and the block address in hex, then the pid in
    // decimal. That is 9 + 3 * 17 characters plus at most 10 digits and the terminator, 71 bytes,
    // well within 128.
    char buginfo[128];
    char* p = PutText(buginfo, "/buginfo:");
    p = PutHex(p, static_cast<uint64_t>(event[1]));
    *p++ = ':';
    p = PutHex(p, static_cast<uint64_t>(process));
    *p++ = ':';
    p = PutHex(p, reinterpret_cast<uint64_t>(g_block));
    *p++ = ':';
    p = PutDec(p, static_cast<uint64_t>(getpid()));
    *p = '\0';
    char ext[32];
    p = PutText(ext, "/ext1:");
    p = PutHex(p, 0);
    *p = '\0';
    char name[] = "faultmark";
    char* argv[] = {name, buginfo, ext, nullptr};
    // a bare fork: no fork handlers of the libraries run, and the child only starts the reporter
    pid_t child = static_cast<pid_t>(syscall(SYS_clone, SIGCHLD, 0, 0, 0, 0));
    if (child == 0) {
        execve(g_reporter, argv, environ);
        // Reached only if execve fails. _exit keeps the child from running the exit handlers
        // copied from this process.
        _exit(127);
    }
    // This copy of the write end must go, or the pipe would not read as closed when the reporter
    // ends without writing.
    close(event[1]);
    close(process);
    if (child < 0) {
        close(event[0]);
        return;
    }
    // Where the kernel restricts ptrace to ancestors, this permits the child to attach to its
    // parent.
    prctl(PR_SET_PTRACER, child, 0, 0, 0);
    // done once the reporter writes to the event, or ends (the pipe then reads as closed)
    for (;;) {
        struct pollfd pfd = {event[0], POLLIN, 0};
        // Wakes every two seconds to look at the child as well, in case it has ended while
        // something else still holds the write end open.
        int n = poll(&pfd, 1, 2000);
        if (n > 0)
            break;
        // An interrupted poll is no failure; the loop goes on.
        if (n < 0 && errno != EINTR)
            break;
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child)
            break;
    }
    close(event[0]);
}

void CrashSignalHandler(int sig, siginfo_t* info, void* context) {
    // The exchange lets one thread through. If two threads fault together, the second gets 1 here
    // and freezes, so the block has a single writer.
    if (g_crashHandled.exchange(1) != 0) {
        if (g_reportingThread.load() == Tid()) {
            // the reporting thread faulted again: the system's default ends the process
            signal(sig, SIG_DFL);
            // Returning runs the faulting instruction again, this time under the default action.
            return;
        }
        FreezeHandler(0);
    }
    // Stored before the steps below, so that a fault inside one of them is recognised as this
    // thread's own.
    g_reportingThread.store(Tid());
    SuspendOtherThreads();
    Record(sig, info, context);
    Report();
    // Skips exit handlers and static destructors, which could wait forever for a lock held by a
    // frozen thread.
    _exit(kCrashExitCode);
}

// Prefers the faultmark beside the program, then takes the first executable one on PATH. Returns
// an empty text if there is none, and Report then does nothing.
std::string FindReporter() {
    std::string own = GetProgramFolder() + "/faultmark";
    if (access(own.c_str(), X_OK) == 0)
        return own;
    const char* path = getenv("PATH");
    if (!path)
        return {};
    std::string all = path;
    size_t start = 0;
    while (start <= all.size()) {
        size_t end = all.find(':', start);
        if (end == std::string::npos)
            end = all.size();
        std::string dir = all.substr(start, end - start);
        // An empty PATH entry is skipped rather than taken as the current directory.
        if (!dir.empty()) {
            std::string candidate = dir + "/faultmark";
            if (access(candidate.c_str(), X_OK) == 0)
                return candidate;
        }
        start = end + 1;
    }
    return {};
}

// The kernel separates the arguments by NUL bytes. They are joined with blanks, and an argument
// that is empty or holds a blank, tab or quote is put in quotes: veltis, -s, "a b" becomes veltis
// -s "a b".
std::string ReadCommandLine() {
    std::ifstream f("/proc/self/cmdline", std::ios::binary);
    std::string raw((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    std::string out;
    size_t start = 0;
    while (start < raw.size()) {
        size_t end = raw.find('\0', start);
        if (end == std::string::npos)
            end = raw.size();
        std::string arg = raw.substr(start, end - start);
        if (!out.empty())
            out += ' ';
        if (arg.find_first_of(" \t\"") != std::string::npos || arg.empty())
            out += '"' + arg + '"';
        else
            out += arg;
        start = end + 1;
    }
    return out;
}

}  // namespace

// Lays out a fixed head followed by the texts as NUL-terminated UTF-16. The size is summed first,
// so the buffer is allocated once and its zero fill supplies the terminators.
std::vector<uint8_t> BuildCrashBlock(const std::vector<std::string>& texts, uint32_t pid, uint32_t tid,
                                     uint64_t environment, uint32_t startTime) {
    std::vector<std::u16string> wide;
    size_t size = crashblock::kTexts;
    for (const auto& t : texts) {
        wide.push_back(Utf8ToUtf16(t));
        size += (wide.back().size() + 1) * 2;
    }
    std::vector<uint8_t> b(size, 0);
    Put32(&b[crashblock::kSize], static_cast<uint32_t>(size));
    Put32(&b[crashblock::kProcessId], pid);
    Put32(&b[crashblock::kInstallThread], tid);
    Put64(&b[crashblock::kEnvironment], environment);
    Put32(&b[crashblock::kOne], 1);
    b[crashblock::kFlag0] = 0;
    b[crashblock::kFlag1] = 1;
    Put32(&b[crashblock::kStartTime], startTime);
    size_t off = crashblock::kTexts;
    // The head has six offset slots. A text "ab" takes 6 bytes, so the next offset is 6 higher.
    for (size_t i = 0; i < wide.size() && i < 6; ++i) {
        Put32(&b[crashblock::kTextOffsets + 4 * i], static_cast<uint32_t>(off));
        for (char16_t c : wide[i]) {
            b[off++] = static_cast<uint8_t>(c & 0xFF);
            b[off++] = static_cast<uint8_t>(c >> 8);
        }
        off += 2;
    }
    return b;
}

std::string GetModuleVersionText() { return VELTIS_VERSION; }

// Copies at most PATH_MAX bytes and terminates them. Called before InstallCrashHandler, it
// replaces the search for the reporter.
void SetCrashReporterPath(const std::string& path) {
    size_t n = std::min(path.size(), sizeof g_reporter - 1);
    memcpy(g_reporter, path.data(), n);
    g_reporter[n] = '\0';
}

// Null until InstallCrashHandler has allocated the block.
const uint8_t* GetCrashBlock() { return g_block; }

// Works once per process; a later call returns false and changes nothing.
bool InstallCrashHandler(const std::string& fileName, const std::string& displayName,
                         const std::string& fullPath, const std::string& commandLine,
                         const std::string& versionText) {
    if (g_installed)
        return false;
    g_installed = true;
    // The order of the texts fixes their offset slots; the full path fills both the third and the
    // fifth.
    std::vector<uint8_t> block =
        BuildCrashBlock({fileName, displayName, fullPath, commandLine, fullPath, versionText},
                        static_cast<uint32_t>(getpid()), static_cast<uint32_t>(Tid()),
                        reinterpret_cast<uint64_t>(environ), static_cast<uint32_t>(time(nullptr)));
    g_blockSize = block.size();
    g_block = static_cast<uint8_t*>(calloc(1, g_blockSize));
    if (!g_block)
        return false;
    memcpy(g_block, block.data(), g_blockSize);
    // Searched now because the search builds strings, which the signal handler must not do.
    if (g_reporter[0] == '\0')
        SetCrashReporterPath(FindReporter());

    // the handler's own stack, for a fault that exhausted the thread's stack (the threads the
    // suite starts make theirs as they start)
    EnsureSignalStack();

    // SIGRTMIN is a run-time value in glibc, so the number is computed here instead of being a
    // constant.
    g_freezeSignal = SIGRTMIN + 7;
    struct sigaction freeze = {};
    freeze.sa_handler = FreezeHandler;
    // With the signals blocked, a frozen thread is not drawn into another handler.
    sigfillset(&freeze.sa_mask);
    // Registered before the crash handlers, since an unhandled real-time signal would end the
    // process instead of freezing its threads.
    sigaction(g_freezeSignal, &freeze, nullptr);

    struct sigaction sa = {};
    sa.sa_sigaction = CrashSignalHandler;
    sa.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&sa.sa_mask);
    for (int sig : kSignals)
        sigaction(sig, &sa, nullptr);
    return true;
}

void InitCrashReport(const std::string& productName) {
    std::string path = GetProgramPath();
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is the
    // file name.
    std::string file = path.substr(path.find_last_of('/') + 1);
    InstallCrashHandler(file, productName, path, ReadCommandLine(), GetModuleVersionText());
}
