// The frames of a crashed thread: unwound from the registers of its faulting context with the
// call-frame information of the modules mapped in the crashed process, reading that process's
// stack while it is held, and named from the modules' symbols and, where they carry debug
// information, their source lines.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <sys/types.h>

// The machine context's general registers in the order the kernel stores them (x86-64 gregs).
inline constexpr int kGeneralRegisters = 23;

// One line a frame, innermost first ("#0  0x... function+0x1f (file.cpp:12) in /path/module"), at
// most maxFrames; none when the process cannot be read or the machine is not x86-64. The process
// must stay as it is while this runs.
std::vector<std::string> CrashedThreadFrames(pid_t pid, pid_t tid, const uint64_t (&gregs)[kGeneralRegisters],
                                             int maxFrames);
