// The crash handler. Installed once at start-up; on the first fatal signal it stops the other
// threads, records the fault in a block prepared in advance, starts the reporter "faultmark" with
//     faultmark /buginfo:<event>:<process>:<block>:<pid> /ext1:<0>
// (<event>, <process> and <block> as 16 upper-case hex digits, <pid> in decimal) and ends the
// process with kCrashExitCode once the reporter has signalled the event or ended.
//
// Linux forms: the event is the write end of a pipe (the reporter writes a byte to it, or ends);
// the process handle is a pidfd of the crashed process; the reporter reads the block with
// process_vm_readv (the handler lets it trace the process). Both descriptors are inherited. The
// handler runs on an alternate signal stack (made at installation for the installing thread, and
// by every thread the platform and the client start, EnsureSignalStack in win/SignalStack.h; a thread
// without one that overflows its stack is ended by the system) and does only
// async-signal-safe work: everything it needs is prepared at installation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// 4660 (0x1234) in the 8 bits a process exit status has on Linux: its low byte.
inline constexpr int kCrashExitCode = 4660 & 0xFF;

// Offsets of the crash-information block (little-endian). Address fields are 64 bits wide here and
// take the zero field after them (thread at 32, process environment at 40, context pointer at 844).
namespace crashblock {
inline constexpr size_t kSize = 0;
inline constexpr size_t kStackBase = 8;
inline constexpr size_t kStackLimit = 12;
inline constexpr size_t kProcessId = 16;
inline constexpr size_t kInstallThread = 20;
inline constexpr size_t kCrashThread = 24;
inline constexpr size_t kThreadAddress = 32;
inline constexpr size_t kEnvironment = 40;
// The fault record: u32 code (the Windows exception code of the signal), u32 signal code,
// u64 instruction address, u32 signal number, u32 0, u64 fault address.
inline constexpr size_t kRecord = 48;
inline constexpr size_t kRecordSize = 80;
// The general registers of the faulting context (the machine context's gregs).
inline constexpr size_t kContext = 128;
inline constexpr size_t kContextSize = 716;
inline constexpr size_t kContextAddress = 844;
inline constexpr size_t kOne = 1368;
inline constexpr size_t kTextOffsets =
    1492;  // six u32: file name, display name, path, command line, path, version
inline constexpr size_t kFlag0 = 1516;
inline constexpr size_t kFlag1 = 1517;
inline constexpr size_t kZero1520 = 1520;
inline constexpr size_t kStartTime = 1524;
inline constexpr size_t kCrashTime = 1528;
inline constexpr size_t kTexts = 1532;
}  // namespace crashblock

// Windows exception codes the signals stand for.
inline constexpr uint32_t kCodeAccessViolation = 0xC0000005;
inline constexpr uint32_t kCodeStackOverflow = 0xC00000FD;
inline constexpr uint32_t kCodeIllegalInstruction = 0xC000001D;
inline constexpr uint32_t kCodeIntDivideByZero = 0xC0000094;
inline constexpr uint32_t kCodeBreakpoint = 0x80000003;
inline constexpr uint32_t kCodeFatalAppExit = 0x40000015;

// The block as installation fills it: the six texts (UTF-8 in, UTF-16 in the block) and the rest.
std::vector<uint8_t> BuildCrashBlock(const std::vector<std::string>& texts, uint32_t pid, uint32_t tid,
                                     uint64_t environment, uint32_t startTime);

// Reads the program's path, file name, command line and version, then installs the handler.
void InitCrashReport(const std::string& productName);
// Builds the block and installs the handlers for SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP
// and SIGSYS. Once per process; later calls do nothing and return false.
bool InstallCrashHandler(const std::string& fileName, const std::string& displayName,
                         const std::string& fullPath, const std::string& commandLine,
                         const std::string& versionText);
// The reporter to start (tests, or a packaging with the reporter elsewhere); by default
// "faultmark" in the program folder, else on PATH. Set before a crash.
void SetCrashReporterPath(const std::string& path);
// The block of this process (null before installation).
const uint8_t* GetCrashBlock();
// The program's version text ("%d.%d.%d.%d").
std::string GetModuleVersionText();
