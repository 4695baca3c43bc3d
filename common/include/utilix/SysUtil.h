// Queries about the system, the process, the computer and its network interfaces, thread names,
// an ICMP echo test and two process-wide values.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "utilix_export.h"
#include "win/WinDef.h"

// The client's online flag; set by the client, read by windows on any thread.
UTILIX_API extern std::atomic<bool> g_bOnline;

namespace utilix {
// Tick count when the library was loaded. Kept in a namespace of its own: the client has a
// different g_nServerTime and the two must not be merged by the dynamic linker.
UTILIX_API extern int64_t g_nServerTime;
}  // namespace utilix

// Names a thread of this process (15 bytes kept by the system). threadId is a kernel thread id
// (GetCurrentThreadId) or -1 for the calling thread.
UTILIX_API void SetThreadName(DWORD threadId, const std::string& name);
// Always true on the systems we run on (kept for callers that pick a look by version).
UTILIX_API bool IsVistaLater();
UTILIX_API bool IsWindows10();
// True when the process runs with effective user id 0.
UTILIX_API bool IsRunasAdmin();
// The first IPv4 address of an interface that is up and not loopback; empty when none.
UTILIX_API std::string GetLocalIP();
// Appends the IPv4 addresses of the interfaces that are up (loopback and "0.0.0.0" left out), the
// wireless ones last when wirelessLast is set, VMware's host adapters left out when skipVirtual
// is set. False when the interface list cannot be read.
UTILIX_API bool GetLocalAddress(std::vector<std::string>& addresses, bool wirelessLast, bool skipVirtual);
// Hardware address of the first interface that has one, 12 upper-case hex digits; empty when none.
UTILIX_API std::string GetMacAddr();
// EDX and EAX of CPUID leaf 1 as 16 upper-case hex digits; empty where there is no CPUID.
UTILIX_API const char* GetCpuID();
// The computer's host name; empty when unavailable.
UTILIX_API std::string GetPeerID();
// The product version "a.b.c.d" for the program and the libraries built with it (the ELF files
// in the program's or this library's folder); empty for any other file.
UTILIX_API std::string GetFileVersion(const std::string& path);
UTILIX_API std::string GetCurrentFileVersion();
// One ICMP echo (32 bytes, TTL 128, 1 s time-out) over an unprivileged datagram socket; false
// when the host does not resolve, does not answer or the system does not permit such sockets.
UTILIX_API bool ICMPPing(const char* host);
UTILIX_API std::string VTCaptureStackBackTrace();  // "CallStack:\n"
// Leaves the calling thread's last error as it was; the text is not shown anywhere.
UTILIX_API void RetrieveErrCall(const char* callName);
