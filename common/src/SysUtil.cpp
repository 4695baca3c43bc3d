#include "utilix/SysUtil.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>

#include <arpa/inet.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#if defined(__i386__) || defined(__x86_64__)
#include <cpuid.h>
#endif

#include "AdapterList.h"
#include "win/Folders.h"
#include "win/Thread.h"
#include "win/Time.h"

std::atomic<bool> g_bOnline{false};

namespace utilix {
int64_t g_nServerTime = static_cast<int64_t>(GetTickCount());
}  // namespace utilix

namespace {

std::string ReadLine(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

std::string FolderOf(const std::string& path) {
    char* real = realpath(path.c_str(), nullptr);
    if (!real)
        return std::string();
    std::string r = real;
    free(real);
    size_t slash = r.rfind('/');
    return slash == std::string::npos ? std::string() : r.substr(0, slash);
}

std::string ThisLibraryFolder() {
    Dl_info info;
    if (dladdr(reinterpret_cast<void*>(&GetFileVersion), &info) == 0 || !info.dli_fname)
        return std::string();
    return FolderOf(info.dli_fname);
}

bool IsElf(const std::string& path) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    char magic[4] = {};
    struct stat st;
    bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && read(fd, magic, 4) == 4 &&
              memcmp(magic,
                     "\x7f"
                     "ELF",
                     4) == 0;
    close(fd);
    return ok;
}

std::string ProductVersion() {
    int v[4] = {};
    sscanf(UTILIX_PRODUCT_VERSION, "%d.%d.%d.%d", &v[0], &v[1], &v[2], &v[3]);
    char text[64];
    snprintf(text, sizeof text, "%d.%d.%d.%d", v[0], v[1], v[2], v[3]);
    return text;
}

// Resolves a dotted address or a host name to its first IPv4 address.
bool ResolveIPv4(const char* host, struct in_addr* out) {
    if (inet_pton(AF_INET, host, out) == 1)
        return true;
    struct addrinfo hints = {};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    struct addrinfo* res = nullptr;
    if (getaddrinfo(host, nullptr, &hints, &res) != 0 || !res)
        return false;
    *out = reinterpret_cast<struct sockaddr_in*>(res->ai_addr)->sin_addr;
    freeaddrinfo(res);
    return true;
}

}  // namespace

void SetThreadName(DWORD threadId, const std::string& name) {
    try {
        if (threadId == static_cast<DWORD>(-1) || threadId == GetCurrentThreadId()) {
            ::SetThreadName(name);
            return;
        }
        size_t cut = std::min<size_t>(name.size(), 15);
        while (cut > 0 && cut < name.size() && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
            --cut;
        std::string path = "/proc/self/task/" + std::to_string(threadId) + "/comm";
        int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd < 0)
            return;
        ssize_t ignored = write(fd, name.data(), cut);
        (void)ignored;
        close(fd);
    } catch (...) {
    }
}

bool IsVistaLater() { return true; }

bool IsWindows10() { return true; }

bool IsRunasAdmin() {
    static const bool admin = geteuid() == 0;
    return admin;
}

std::string GetLocalIP() {
    try {
        std::vector<utilix::detail::stAdapterAddr> adapters;
        utilix::detail::ReadAdapters(&adapters);
        auto list = utilix::detail::OrderAdapterAddresses(adapters, false, false);
        return list.empty() ? std::string() : list.front();
    } catch (...) {
        return std::string();
    }
}

bool GetLocalAddress(std::vector<std::string>& addresses, bool wirelessLast, bool skipVirtual) {
    try {
        std::vector<utilix::detail::stAdapterAddr> adapters;
        if (!utilix::detail::ReadAdapters(&adapters))
            return false;
        auto list = utilix::detail::OrderAdapterAddresses(adapters, wirelessLast, skipVirtual);
        addresses.insert(addresses.end(), list.begin(), list.end());
        return true;
    } catch (...) {
        return false;
    }
}

std::string GetMacAddr() {
    try {
        struct if_nameindex* names = if_nameindex();
        if (!names)
            return std::string();
        std::string result;
        for (struct if_nameindex* n = names; n->if_index != 0 && n->if_name; ++n) {
            std::string base = std::string("/sys/class/net/") + n->if_name;
            if (ReadLine(base + "/type") == "772")  // loopback
                continue;
            unsigned b[6];
            std::string addr = ReadLine(base + "/address");
            if (sscanf(addr.c_str(), "%2x:%2x:%2x:%2x:%2x:%2x", &b[0], &b[1], &b[2], &b[3], &b[4], &b[5]) !=
                6)
                continue;
            if ((b[0] | b[1] | b[2] | b[3] | b[4] | b[5]) == 0)
                continue;
            char text[16];
            snprintf(text, sizeof text, "%.2X%.2X%.2X%.2X%.2X%.2X", b[0], b[1], b[2], b[3], b[4], b[5]);
            result = text;
            break;
        }
        if_freenameindex(names);
        return result;
    } catch (...) {
        return std::string();
    }
}

const char* GetCpuID() {
    static char text[17] = {};
    // Leaf 1's EAX and EDX are the same on every core: work it out once.
    static const bool done = [] {
#if defined(__i386__) || defined(__x86_64__)
        unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
        if (__get_cpuid(0, &eax, &ebx, &ecx, &edx) && eax >= 1 && __get_cpuid(1, &eax, &ebx, &ecx, &edx))
            snprintf(text, sizeof text, "%08X%08X", edx, eax);
#endif
        return true;
    }();
    (void)done;
    return text;
}

std::string GetPeerID() {
    char name[256] = {};
    if (gethostname(name, sizeof name - 1) != 0)
        return std::string();
    try {
        return name;
    } catch (...) {
        return std::string();
    }
}

std::string GetFileVersion(const std::string& path) {
    try {
        if (path.empty() || !IsElf(path))
            return std::string();
        std::string folder = FolderOf(path);
        if (folder.empty())
            return std::string();
        if (folder != FolderOf(GetProgramPath()) && folder != ThisLibraryFolder())
            return std::string();
        return ProductVersion();
    } catch (...) {
        return std::string();
    }
}

std::string GetCurrentFileVersion() {
    try {
        return GetFileVersion(GetProgramPath());
    } catch (...) {
        return std::string();
    }
}

bool ICMPPing(const char* host) {
    if (!host || !*host)
        return false;
    struct in_addr addr;
    if (!ResolveIPv4(host, &addr))
        return false;
    int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (fd < 0)
        return false;  // not permitted (net.ipv4.ping_group_range)
    int ttl = 128;
    setsockopt(fd, IPPROTO_IP, IP_TTL, &ttl, sizeof ttl);

    unsigned char packet[sizeof(struct icmphdr) + 32];
    memset(packet, 0x45, sizeof packet);
    auto* hdr = reinterpret_cast<struct icmphdr*>(packet);
    memset(hdr, 0, sizeof *hdr);
    hdr->type = ICMP_ECHO;
    hdr->un.echo.sequence = htons(1);  // the kernel fills in the id and the checksum
    struct sockaddr_in to = {};
    to.sin_family = AF_INET;
    to.sin_addr = addr;
    bool answered = false;
    if (sendto(fd, packet, sizeof packet, 0, reinterpret_cast<struct sockaddr*>(&to), sizeof to) ==
        static_cast<ssize_t>(sizeof packet)) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(1000);
        for (;;) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0)
                break;
            struct pollfd p = {fd, POLLIN, 0};
            int r = poll(&p, 1, static_cast<int>(left.count()));
            if (r < 0 && errno == EINTR)
                continue;
            if (r <= 0)
                break;
            unsigned char reply[128];
            struct sockaddr_in from = {};
            socklen_t fromLen = sizeof from;
            ssize_t n =
                recvfrom(fd, reply, sizeof reply, 0, reinterpret_cast<struct sockaddr*>(&from), &fromLen);
            if (n >= static_cast<ssize_t>(sizeof(struct icmphdr)) &&
                reinterpret_cast<struct icmphdr*>(reply)->type == ICMP_ECHOREPLY &&
                from.sin_addr.s_addr == addr.s_addr) {
                answered = true;
                break;
            }
            if (n < 0 && errno != EINTR && errno != EAGAIN)
                break;
        }
    }
    close(fd);
    return answered;
}

std::string VTCaptureStackBackTrace() {
    try {
        return "CallStack:\n";
    } catch (...) {
        return std::string();
    }
}

void RetrieveErrCall(const char* callName) {
    DWORD error = GetLastError();
    (void)callName;
    SetLastError(error);
}
