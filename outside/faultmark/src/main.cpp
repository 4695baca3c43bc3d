// faultmark: reads the crash-information block of a crashed client and writes a crash report.
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <sys/uio.h>
#include <unistd.h>

#include "Frames.h"
#include "win/Folders.h"
#include "win/Text.h"

namespace {

// Layout of the block (see the client's CrashHandler.h).
constexpr size_t kTexts = 1532;
// Register i lies at 128 + 8 * i: rip, number 16, is at 256, and the 23 registers end at 312,
// within the fixed part before kTexts.
constexpr size_t kContext = 128;
constexpr size_t kMaxBlock = 1 << 20;
constexpr int kMaxFrames = 64;

// event and process are descriptors open in this process; block is an address in the crashed one.
struct Args {
    uint64_t event = 0, process = 0, block = 0, pid = 0;
};

// Sixteen digits fill 64 bits exactly, so the sum cannot overflow: "1F" gives 1 * 16 + 15 = 31. A
// bad digit returns false with *v already changed.
bool ParseHex(const std::string& s, uint64_t* v) {
    if (s.empty() || s.size() > 16)
        return false;
    *v = 0;
    for (char c : s) {
        int d = HexDigitValue(c);
        if (d < 0)
            return false;
        *v = *v * 16 + static_cast<uint64_t>(d);
    }
    return true;
}

// The first "/buginfo:" argument decides and others are skipped. "/buginfo:1c:2a:7f00:4321" gives
// event 28, process 42 and block 0x7f00, all hexadecimal, but pid 4321, which is decimal.
bool ParseArgs(int argc, char** argv, Args* a) {
    for (int i = 1; i < argc; ++i) {
        std::string s = argv[i];
        if (s.rfind("/buginfo:", 0) != 0)
            continue;
        std::vector<std::string> parts;
        std::stringstream ss(s.substr(9));
        std::string part;
        while (std::getline(ss, part, ':'))
            parts.push_back(part);
        if (parts.size() != 4)
            return false;
        char* end = nullptr;
        errno = 0;
        unsigned long long pid = strtoull(parts[3].c_str(), &end, 10);
        if (errno || !end || *end || pid == 0)
            return false;
        a->pid = pid;
        return ParseHex(parts[0], &a->event) && ParseHex(parts[1], &a->process) &&
               ParseHex(parts[2], &a->block);
    }
    return false;
}

// Waits up to about two seconds, 100 tries 20 ms apart. Refused permission and short reads are
// tried again; another error, such as a process that is gone, fails at once.
bool ReadRemote(pid_t pid, uint64_t address, void* out, size_t size) {
    // the crashed process allows tracing only once it knows our id: try for a while
    for (int attempt = 0; attempt < 100; ++attempt) {
        iovec local = {out, size};
        iovec remote = {reinterpret_cast<void*>(address), size};
        ssize_t n = process_vm_readv(pid, &local, 1, &remote, 1, 0);
        if (n == static_cast<ssize_t>(size))
            return true;
        if (n < 0 && errno != EPERM && errno != EACCES)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// Little-endian: 78 56 34 12 gives 0x12345678. The top byte is cast before its shift, since 0x80
// << 24 would overflow an int. Nothing checks the offset here; the callers rely on main having
// refused blocks shorter than kTexts.
uint32_t Get32(const std::vector<uint8_t>& b, size_t off) {
    return b[off] | (b[off + 1] << 8) | (b[off + 2] << 16) | (static_cast<uint32_t>(b[off + 3]) << 24);
}

uint64_t Get64(const std::vector<uint8_t>& b, size_t off) {
    return Get32(b, off) | (static_cast<uint64_t>(Get32(b, off + 4)) << 32);
}

// Text i of the block, or false when its offset or terminator lies outside.
bool Text(const std::vector<uint8_t>& b, int i, std::string* out) {
    // The six offsets stand from 1492 to 1515. Each must point past the fixed part, so a text
    // cannot overlap the fields.
    uint32_t off = Get32(b, 1492 + 4 * i);
    if (off < kTexts || off >= b.size())
        return false;
    std::u16string w;
    for (size_t p = off; p + 1 < b.size(); p += 2) {
        char16_t c = static_cast<char16_t>(b[p] | (b[p + 1] << 8));
        if (c == 0) {
            *out = Utf16ToUtf8(w);
            return true;
        }
        w.push_back(c);
    }
    return false;
}

// width is the least number of digits, filled with zeros: Hex(11, 8) gives "0x0000000B".
std::string Hex(uint64_t v, int width) {
    char buf[32];
    snprintf(buf, sizeof buf, "0x%0*llX", width, static_cast<unsigned long long>(v));
    return buf;
}

// Seconds since the epoch, shown in the local time zone of this process.
std::string TimeText(uint32_t t) {
    time_t tt = t;
    struct tm tm = {};
    localtime_r(&tt, &tm);
    char buf[32];
    strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}

// Reads fixed offsets without checks, so the block must have passed main's size check and texts
// must hold all six entries.
std::string Report(const std::vector<uint8_t>& b, const std::string texts[6],
                   const std::vector<std::string>& frames) {
    std::ostringstream o;
    o << "Crash report\r\n"
      << "Program: " << texts[0] << "\r\n"
      << "Product: " << texts[1] << "\r\n"
      << "Path: " << texts[2] << "\r\n"
      << "Command line: " << texts[3] << "\r\n"
      << "Version: " << texts[5] << "\r\n"
      << "Process: " << Get32(b, 16) << "\r\n"
      << "Main thread: " << Get32(b, 20) << "\r\n"
      << "Crashed thread: " << Get32(b, 24) << "\r\n"
      << "Exception code: " << Hex(Get32(b, 48), 8) << "\r\n"
      << "Signal: " << Get32(b, 64) << " (code " << static_cast<int32_t>(Get32(b, 52)) << ")\r\n"
      << "Instruction address: " << Hex(Get64(b, 56), 16) << "\r\n"
      << "Fault address: " << Hex(Get64(b, 72), 16) << "\r\n"
      << "Started: " << TimeText(Get32(b, 1524)) << "\r\n"
      << "Crashed: " << TimeText(Get32(b, 1528)) << "\r\n"
      << "Registers:\r\n";
    // the machine context's general registers, in the order the kernel stores them
    static const char* gregNames[] = {"r8",  "r9",  "r10",    "r11", "r12",    "r13",     "r14", "r15",
                                      "rdi", "rsi", "rbp",    "rbx", "rdx",    "rax",     "rcx", "rsp",
                                      "rip", "efl", "csgsfs", "err", "trapno", "oldmask", "cr2"};
    for (int i = 0; i < kGeneralRegisters; ++i)
        o << "  " << gregNames[i] << " = " << Hex(Get64(b, kContext + 8 * i), 16) << "\r\n";
    o << "Frames of the crashed thread:\r\n";
    if (frames.empty())
        o << "  (none could be read)\r\n";
    for (const std::string& frame : frames)
        o << "  " << frame << "\r\n";
    return o.str();
}

// If the file cannot be opened, the stream is already in its failed state: write does nothing and
// the result is false.
bool WriteFile(const std::string& path, const void* data, size_t size) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    return static_cast<bool>(f);
}

// The byte wakes whoever reads the other end. The descriptor is closed as well, so call this once
// per run.
void SignalEvent(int fd) {
    char one = 1;
    if (write(fd, &one, 1) < 0) {
        // the crashed process ends anyway when this process does
    }
    close(fd);
}

}  // namespace

// Once the arguments are parsed, each path signals the event exactly once, so the crashed process
// is not left waiting. Exit codes: 2 for bad arguments, 3 for an unreadable or invalid block, 4
// when the report cannot be stored.
int main(int argc, char** argv) {
    Args a;
    if (!ParseArgs(argc, argv, &a)) {
        fprintf(stderr, "faultmark: usage: faultmark /buginfo:<event>:<process>:<block>:<pid> /ext1:<0>\n");
        return 2;
    }
    int event = static_cast<int>(a.event);
    pid_t pid = static_cast<pid_t>(a.pid);
    uint8_t head[4];
    if (!ReadRemote(pid, a.block, head, sizeof head)) {
        fprintf(stderr, "faultmark: cannot read the block of process %d: %s\n", pid, strerror(errno));
        SignalEvent(event);
        return 3;
    }
    // The block starts with its own size: FC 05 00 00 is 1532, the smallest accepted. The upper
    // limit bounds the allocation below.
    uint32_t size = head[0] | (head[1] << 8) | (head[2] << 16) | (static_cast<uint32_t>(head[3]) << 24);
    if (size < kTexts || size > kMaxBlock) {
        fprintf(stderr, "faultmark: the block's size %u is not valid\n", size);
        SignalEvent(event);
        return 3;
    }
    std::vector<uint8_t> block(size);
    std::string texts[6];
    bool ok = ReadRemote(pid, a.block, block.data(), size);
    for (int i = 0; ok && i < 6; ++i)
        ok = Text(block, i, &texts[i]);
    // The block must name the process it was read from; otherwise its thread id and registers
    // could belong to another one.
    ok = ok && Get32(block, 16) == static_cast<uint32_t>(pid);
    // the crashed thread's frames, read from its stack while the process still waits
    std::vector<std::string> frames;
    if (ok) {
        uint64_t gregs[kGeneralRegisters];
        for (int i = 0; i < kGeneralRegisters; ++i)
            gregs[i] = Get64(block, kContext + 8 * i);
        frames = CrashedThreadFrames(pid, static_cast<pid_t>(Get32(block, 24)), gregs, kMaxFrames);
    }
    // the process is no longer needed
    SignalEvent(event);
    close(static_cast<int>(a.process));
    if (!ok) {
        fprintf(stderr, "faultmark: the block is not valid\n");
        return 3;
    }
    std::string folder = GetPrivateTempFolder();
    if (folder.empty())
        return 4;
    time_t now = Get32(block, 1528);
    struct tm tm = {};
    localtime_r(&now, &tm);
    char stamp[32];
    strftime(stamp, sizeof stamp, "%Y%m%d%H%M%S", &tm);
    // The crash time and the pid keep reports of different crashes apart.
    std::string base = folder + "/Veltis" + stamp + "_" + std::to_string(pid);
    std::string report = Report(block, texts, frames);
    // The raw block is written only after the text succeeded, and the path is printed only when
    // both files were written.
    if (!WriteFile(base + ".txt", report.data(), report.size()) ||
        !WriteFile(base + ".dmp", block.data(), block.size()))
        return 4;
    printf("%s.txt\n", base.c_str());
    return 0;
}
