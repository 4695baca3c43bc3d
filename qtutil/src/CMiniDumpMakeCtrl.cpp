/*
 * Writes a crash report when a fatal signal arrives, then lets that signal end the process. The
 * work is split by what a signal handler may do: prepare() runs beforehand, asks the controller
 * for the path and extra text, and publishes them in a slot through g_active; onFault() later
 * writes from that slot with raw writes and stack buffers. installFilter() therefore fills a slot
 * before it publishes the controller and hooks the signals, and refreshDumpInfo() repeats the
 * preparation when those details change. The report ends with a text block and its length, so a
 * reader can find the block from the end.
 */
#include "qtutil/CMiniDumpMakeCtrl.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <cwchar>
#include <vector>

#include <execinfo.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <ucontext.h>
#include <unistd.h>

#include <QString>

namespace QTUTIL_HIDDEN qtutil {

namespace {

constexpr size_t kMaxExtra = 1 << 20;
const int kSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
constexpr int kSignalCount = int(sizeof kSignals / sizeof kSignals[0]);

// What the handler writes, prepared beforehand. Two slots: one is being filled while the handler
// may read the other.
struct Prepared {
    wchar_t widePath[CMiniDumpMakeCtrl::kPathChars] = {};
    std::vector<char> path;   // UTF-8, NUL-terminated
    std::vector<char> extra;  // the application's text
};

Prepared g_slots[2];
// Index of the slot the handler reads; -1 until prepare() has completed once.
std::atomic<int> g_active{-1};
std::atomic<CMiniDumpMakeCtrl*> g_ctrl{nullptr};
// Set by the first thread to enter the handler and not cleared again, because the process ends
// there.
std::atomic_flag g_writing = ATOMIC_FLAG_INIT;
// The actions found at installation, in the order of kSignals, put back when the filter is
// removed.
struct sigaction g_previous[kSignalCount];
bool g_installed = false;

// --- async-signal-safe writing ---

void put(int fd, const char* p, size_t n) {
    while (n > 0) {
        ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        p += w;
        n -= size_t(w);
    }
}

void putText(int fd, const char* s) { put(fd, s, std::strlen(s)); }

// Upper-case hex without leading zeros.
size_t hex(char* out, uint64_t v) {
    char tmp[16];
    size_t n = 0;
    do {
        tmp[n++] = "0123456789ABCDEF"[v & 0xF];
        v >>= 4;
    } while (v);
    for (size_t i = 0; i < n; ++i)
        out[i] = tmp[n - 1 - i];
    return n;
}

size_t dec(char* out, long long v) {
    char tmp[24];
    size_t n = 0;
    bool neg = v < 0;
    // Negating in unsigned arithmetic also works for the smallest long long, whose positive value
    // does not fit the signed type.
    unsigned long long u = neg ? 0ull - (unsigned long long)v : (unsigned long long)v;
    do {
        tmp[n++] = char('0' + u % 10);
        u /= 10;
    } while (u);
    size_t k = 0;
    if (neg)
        out[k++] = '-';
    for (size_t i = 0; i < n; ++i)
        out[k++] = tmp[n - 1 - i];
    return k;
}

// Builds label and number in one buffer so that they go out in one put(). The label must leave
// room in the 64 bytes for "0x" and 16 digits, or for a sign and 19 digits. Decimal values are
// read back as signed.
void putField(int fd, const char* name, uint64_t v, bool isHex) {
    char buf[64];
    size_t n = 0;
    size_t len = std::strlen(name);
    std::memcpy(buf, name, len);
    n += len;
    if (isHex) {
        buf[n++] = '0';
        buf[n++] = 'x';
        n += hex(buf + n, v);
    } else {
        n += dec(buf + n, (long long)v);
    }
    put(fd, buf, n);
}

const char* signalName(int sig) {
    switch (sig) {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGILL: return "SIGILL";
    case SIGFPE: return "SIGFPE";
    case SIGABRT: return "SIGABRT";
    default: return "signal";
    }
}

uint64_t instructionPointer(const void* uctx) {
#if defined(__x86_64__)
    return uctx ? uint64_t(static_cast<const ucontext_t*>(uctx)->uc_mcontext.gregs[REG_RIP]) : 0;
#elif defined(__aarch64__)
    return uctx ? uint64_t(static_cast<const ucontext_t*>(uctx)->uc_mcontext.pc) : 0;
#else
    (void)uctx;
    return 0;
#endif
}

void writeRegisters(int fd, const void* uctx) {
#if defined(__x86_64__)
    if (!uctx)
        return;
    // The labels carry their own spaces and line breaks, which is what lays the registers out in
    // rows.
    const greg_t* g = static_cast<const ucontext_t*>(uctx)->uc_mcontext.gregs;
    static const struct {
        const char* name;
        int index;
    } kRegs[] = {{"RAX=", REG_RAX},   {" RBX=", REG_RBX}, {" RCX=", REG_RCX}, {" RDX=", REG_RDX},
                 {"\nRSI=", REG_RSI}, {" RDI=", REG_RDI}, {" RBP=", REG_RBP}, {" RSP=", REG_RSP},
                 {"\nR8=", REG_R8},   {" R9=", REG_R9},   {" R10=", REG_R10}, {" R11=", REG_R11},
                 {"\nR12=", REG_R12}, {" R13=", REG_R13}, {" R14=", REG_R14}, {" R15=", REG_R15},
                 {"\nRIP=", REG_RIP}, {" EFL=", REG_EFL}};
    putText(fd, "Registers:\n");
    for (const auto& r : kRegs)
        putField(fd, r.name, uint64_t(g[r.index]), true);
    putText(fd, "\n");
#else
    (void)fd;
    (void)uctx;
#endif
}

// Ends the process through the signal's default action, so the parent sees the real cause of
// death. The signal is blocked while its handler runs, so it must be unblocked before raise() can
// take effect. _exit() is reached if raise() returns; for SIGSEGV, 11, the status would be 139.
void restoreAndRaise(int sig) {
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    sigaction(sig, &dfl, nullptr);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    raise(sig);
    _exit(128 + sig);
}

// Runs on the faulting thread, possibly with a damaged heap, so the dump itself uses prepared
// data, raw descriptors and stack buffers. If nothing is prepared or the file can't be opened, the
// signal still ends the process, without a dump.
void onFault(int sig, siginfo_t* info, void* uctx) {
    if (g_writing.test_and_set()) {
        // Another thread is writing the dump; it ends the process.
        for (;;)
            pause();
    }
    CMiniDumpMakeCtrl* ctrl = g_ctrl.load();
    int slot = g_active.load();
    if (!ctrl || slot < 0)
        restoreAndRaise(sig);
    const Prepared& p = g_slots[slot];
    // O_NOFOLLOW makes the open fail when the last part of the path is a symbolic link, and mode
    // 0600 keeps a new file private to the user.
    int fd = ::open(p.path.data(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        restoreAndRaise(sig);

    const uint64_t ip = instructionPointer(uctx);
    const uint64_t data = info ? uint64_t(reinterpret_cast<uintptr_t>(info->si_addr)) : 0;
    const int code = info ? info->si_code : 0;

    // Our dump body.
    putText(fd, "Crash dump 1\nSignal: ");
    putField(fd, "", uint64_t(sig), false);
    putText(fd, " (");
    putText(fd, signalName(sig));
    putText(fd, ")");
    // Widening through int64_t keeps the sign, so a code of -6 is printed as -6 and not as a huge
    // number.
    putField(fd, " code ", uint64_t(int64_t(code)), false);
    putField(fd, "\nInstruction: ", ip, true);
    putField(fd, "\nData address: ", data, true);
    putField(fd, "\nProcess: ", uint64_t(getpid()), false);
    putField(fd, " Thread: ", uint64_t(syscall(SYS_gettid)), false);
    putText(fd, "\n");
    writeRegisters(fd, uctx);
    putText(fd, "Backtrace:\n");
    void* frames[64];
    int depth = backtrace(frames, 64);
    // Writes straight to the descriptor; backtrace_symbols() would allocate memory, which a
    // handler must avoid.
    backtrace_symbols_fd(frames, depth, fd);

    // The text block and its trailer.
    char head[kDumpHeadMax];
    // When no instruction pointer is available the data address takes its place.
    size_t headLen = formatDumpTextHead(head, exceptionCodeForSignal(sig, code), ip ? ip : data);
    put(fd, head, headLen);
    put(fd, p.extra.data(), p.extra.size());
    // The total counts the head, the extra text and these four trailer bytes, stored lowest byte
    // first. With code 0xC0000005, address 0x1234 and no extra text the head is 48 bytes, so the
    // total is 52 and the trailer is 34 00 00 00 in hex.
    uint32_t total = uint32_t(headLen + p.extra.size() + 4);
    unsigned char trailer[4] = {static_cast<unsigned char>(total), static_cast<unsigned char>(total >> 8),
                                static_cast<unsigned char>(total >> 16),
                                static_cast<unsigned char>(total >> 24)};
    put(fd, reinterpret_cast<const char*>(trailer), 4);
    ::close(fd);

    // The hook is the application's; an alarm bounds it.
    struct sigaction dfl {};
    // The default action of SIGALRM ends the process, so a hook that hangs is cut off after ten
    // seconds. The dump is already closed by then.
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    sigaction(SIGALRM, &dfl, nullptr);
    alarm(10);
    ctrl->OnDumpWritten(p.widePath);
    restoreAndRaise(sig);
}

// Fills the slot that is not active: 0 at first, then 1 and 0 in turn. It allocates and calls the
// controller's virtual-style hooks, so it belongs in normal context, never in the handler.
void prepare(CMiniDumpMakeCtrl* ctrl) {
    int next = g_active.load() == 0 ? 1 : 0;
    Prepared& p = g_slots[next];
    std::wmemset(p.widePath, 0, CMiniDumpMakeCtrl::kPathChars);
    ctrl->GetDumpFileName(p.widePath);
    // Guarantees that wcslen() below stops, even if the controller filled the whole buffer.
    p.widePath[CMiniDumpMakeCtrl::kPathChars - 1] = L'\0';
    QByteArray path = QString::fromWCharArray(p.widePath, int(std::wcslen(p.widePath))).toUtf8();
    p.path.assign(path.constData(), path.constData() + path.size());
    p.path.push_back('\0');
    QByteArray extra;
    ctrl->GetDumpAppendInfo(extra);
    if (size_t(extra.size()) > kMaxExtra)
        extra.truncate(int(kMaxExtra));
    p.extra.assign(extra.constData(), extra.constData() + extra.size());
    // Published last, so the handler finds either the old slot or a completely filled new one.
    g_active.store(next);
}

// Gives the handler a stack of its own, so that a stack overflow can still be reported.
// sigaltstack() applies to the calling thread, and later calls return at once.
void installAltStack() {
    static std::vector<char>* stack = nullptr;  // kept for the life of the process
    if (stack)
        return;
    long min = sysconf(_SC_MINSIGSTKSZ);
    size_t size = size_t(min > 0 ? min : 0) + 256 * 1024;
    stack = new std::vector<char>(size);
    stack_t ss{};
    ss.ss_sp = stack->data();
    ss.ss_size = size;
    sigaltstack(&ss, nullptr);
}

}  // namespace

// Maps a signal to a Windows-style exception code for the text block. SIGFPE covers several
// arithmetic faults, so si_code tells them apart: FPE_INTDIV gives 0xC0000094.
uint32_t exceptionCodeForSignal(int signal, int code) {
    switch (signal) {
    case SIGSEGV:
    case SIGBUS: return 0xC0000005;  // access violation
    case SIGILL: return 0xC000001D;  // illegal instruction
    case SIGFPE:
        switch (code) {
        case FPE_INTDIV: return 0xC0000094;
        case FPE_INTOVF: return 0xC0000095;
        case FPE_FLTDIV: return 0xC000008E;
        case FPE_FLTOVF: return 0xC0000091;
        case FPE_FLTUND: return 0xC0000093;
        case FPE_FLTRES: return 0xC000008F;
        default: return 0xC0000090;
        }
    case SIGABRT: return 0x40000015;  // fatal application exit
    default: return 0xC0000001;
    }
}

// Writes at most 60 characters: 18 and 17 for the labels, 8 for the code, 16 for the address and a
// final newline. The result is not terminated, so the returned length must be used.
size_t formatDumpTextHead(char* out, uint32_t code, uint64_t address) {
    size_t n = 0;
    auto add = [&](const char* s) {
        size_t len = std::strlen(s);
        std::memcpy(out + n, s, len);
        n += len;
    };
    add("\nException code:0x");
    n += hex(out + n, code);
    add("\nFault address:0x");
    n += hex(out + n, address);
    add("\n");
    return n;
}

// Returns the controller that was installed before, or null. Passing null removes the filter and
// restores the earlier signal actions. The controller is kept as a bare pointer, so it must
// outlive its installation.
CMiniDumpMakeCtrl* CMiniDumpMakeCtrl::installFilter(CMiniDumpMakeCtrl* ctrl) {
    CMiniDumpMakeCtrl* previous = g_ctrl.load();
    if (!ctrl) {
        g_ctrl.store(nullptr);
        if (g_installed) {
            for (int i = 0; i < kSignalCount; ++i)
                sigaction(kSignals[i], &g_previous[i], nullptr);
            g_installed = false;
        }
        return previous;
    }
    prepare(ctrl);
    g_ctrl.store(ctrl);
    // The first backtrace loads what it needs; the handler must not.
    void* frames[4];
    backtrace(frames, 4);
    installAltStack();
    // Hooked once only: a second pass would save onFault itself as the previous action, and
    // removal could then not restore the real one.
    if (!g_installed) {
        struct sigaction sa {};
        sa.sa_sigaction = onFault;
        sa.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset(&sa.sa_mask);
        for (int i = 0; i < kSignalCount; ++i)
            sigaction(kSignals[i], &sa, &g_previous[i]);
        g_installed = true;
    }
    return previous;
}

// Does nothing while no controller is installed.
void CMiniDumpMakeCtrl::refreshDumpInfo() {
    if (CMiniDumpMakeCtrl* ctrl = g_ctrl.load())
        prepare(ctrl);
}

}  // namespace qtutil
