#include "updater/CrashFile.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <ctime>

namespace launchet {

namespace {

char g_dumpPath[4096];
char g_logPath[4096];
char g_extra[24576];
size_t g_extraLength = 0;
size_t g_extraTimeAt = 0;  // where the dump time goes into the extra text
long g_utcOffset = 0;      // seconds east of UTC when the handler was installed
char g_altStack[64 * 1024];

size_t AppendText(char* out, size_t at, size_t cap, const char* text) {
    while (*text && at < cap)
        out[at++] = *text++;
    return at;
}

size_t AppendHex(char* out, size_t at, size_t cap, unsigned long long v) {
    char digits[17];
    int n = 0;
    do {
        digits[n++] = "0123456789ABCDEF"[v & 0xF];
        v >>= 4;
    } while (v && n < 16);
    while (n > 0 && at < cap)
        out[at++] = digits[--n];
    return at;
}

size_t AppendDec(char* out, size_t at, size_t cap, long long v, int width) {
    char digits[24];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v && n < 20);
    while (n < width)
        digits[n++] = '0';
    while (n > 0 && at < cap)
        out[at++] = digits[--n];
    return at;
}

// Date of Unix seconds as "%.4d-%.2d-%.2d %.2d:%.2d:%.2d" in UTC, without library calls
// (days-from-civil inverted).
size_t AppendDate(char* out, size_t at, size_t cap, long long secs) {
    long long days = secs / 86400, rest = secs % 86400;
    days += 719468;
    long long era = days / 146097, doe = days - era * 146097;
    long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long long y = yoe + era * 400, doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    long long mp = (5 * doy + 2) / 153, d = doy - (153 * mp + 2) / 5 + 1, m = mp < 10 ? mp + 3 : mp - 9;
    if (m <= 2)
        ++y;
    at = AppendDec(out, at, cap, y, 4);
    at = AppendText(out, at, cap, "-");
    at = AppendDec(out, at, cap, m, 2);
    at = AppendText(out, at, cap, "-");
    at = AppendDec(out, at, cap, d, 2);
    at = AppendText(out, at, cap, " ");
    at = AppendDec(out, at, cap, rest / 3600, 2);
    at = AppendText(out, at, cap, ":");
    at = AppendDec(out, at, cap, rest / 60 % 60, 2);
    at = AppendText(out, at, cap, ":");
    return AppendDec(out, at, cap, rest % 60, 2);
}

void WriteAll(int fd, const char* data, size_t n) {
    while (n > 0) {
        ssize_t w = write(fd, data, n);
        if (w <= 0)
            return;
        data += w;
        n -= static_cast<size_t>(w);
    }
}

void OnFatalSignal(int sig, siginfo_t* info, void*) {
    static char text[24576 + 20480 + 512];
    int fd = open(g_dumpPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd >= 0) {
        const size_t cap = sizeof text;
        size_t at = 0;
        at = AppendText(text, at, cap, "\nException code:0x");
        at = AppendHex(text, at, cap, static_cast<unsigned>(sig));
        at = AppendText(text, at, cap, "\nFault address:0x");
        at = AppendHex(text, at, cap, reinterpret_cast<uintptr_t>(info ? info->si_addr : nullptr));
        at = AppendText(text, at, cap, "\n");
        for (size_t i = 0; i < g_extraTimeAt && at < cap; ++i)
            text[at++] = g_extra[i];
        // Local time by the offset of the installation: no time zone lookup in here.
        timespec now;
        clock_gettime(CLOCK_REALTIME, &now);
        at = AppendText(text, at, cap, "DumpTime:");
        at = AppendDate(text, at, cap, now.tv_sec + g_utcOffset);
        at = AppendText(text, at, cap, "\n");
        for (size_t i = g_extraTimeAt; i < g_extraLength && at < cap; ++i)
            text[at++] = g_extra[i];
        int log = g_logPath[0] ? open(g_logPath, O_RDONLY | O_CLOEXEC) : -1;
        if (log >= 0) {
            off_t size = lseek(log, 0, SEEK_END);
            off_t from = size > 20480 ? size - 20480 : 0;
            at = AppendText(text, at, cap, "LastLogData:");
            if (lseek(log, from, SEEK_SET) >= 0) {
                ssize_t r = read(log, text + at, std::min<size_t>(20480, cap - at - 1));
                if (r > 0)
                    at += static_cast<size_t>(r);
            }
            at = AppendText(text, at, cap, "\n");
            close(log);
        }
        // Text, a zero byte, the size of the whole appendix.
        uint32_t total = static_cast<uint32_t>(at + 1 + 4);
        char tail[5] = {0, static_cast<char>(total), static_cast<char>(total >> 8),
                        static_cast<char>(total >> 16), static_cast<char>(total >> 24)};
        WriteAll(fd, text, at);
        WriteAll(fd, tail, sizeof tail);
        close(fd);
    }
    signal(sig, SIG_DFL);
    raise(sig);
}

}  // namespace

std::string BuildCrashAppendix(unsigned code, unsigned long long address, const std::string& extra) {
    char head[128];
    size_t at = 0;
    at = AppendText(head, at, sizeof head, "\nException code:0x");
    at = AppendHex(head, at, sizeof head, code);
    at = AppendText(head, at, sizeof head, "\nFault address:0x");
    at = AppendHex(head, at, sizeof head, address);
    at = AppendText(head, at, sizeof head, "\n");
    std::string text(head, at);
    text += extra;
    uint32_t total = static_cast<uint32_t>(text.size() + 1 + 4);
    text.push_back('\0');
    for (int i = 0; i < 4; ++i)
        text.push_back(static_cast<char>(total >> (8 * i)));
    return text;
}

bool InstallCrashFile(const std::string& dumpPath, const std::string& extraBeforeTime,
                      const std::string& extraAfterTime, const std::string& logPath) {
    if (dumpPath.size() >= sizeof g_dumpPath || logPath.size() >= sizeof g_logPath)
        return false;
    memcpy(g_dumpPath, dumpPath.c_str(), dumpPath.size() + 1);
    memcpy(g_logPath, logPath.c_str(), logPath.size() + 1);
    const std::string extra = extraBeforeTime + extraAfterTime;
    g_extraTimeAt = std::min(extraBeforeTime.size(), sizeof g_extra);
    g_extraLength = std::min(extra.size(), sizeof g_extra);
    memcpy(g_extra, extra.data(), g_extraLength);
    time_t now = time(nullptr);
    struct tm local {};
    g_utcOffset = localtime_r(&now, &local) ? local.tm_gmtoff : 0;
    stack_t stack{};
    stack.ss_sp = g_altStack;
    stack.ss_size = sizeof g_altStack;
    sigaltstack(&stack, nullptr);
    struct sigaction action {};
    action.sa_sigaction = OnFatalSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    bool ok = true;
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
        ok = sigaction(sig, &action, nullptr) == 0 && ok;
    return ok;
}

}  // namespace launchet
