// Crash dumps. The application object derives from CMiniDumpMakeCtrl and installs itself first
// thing at start-up. When the process faults (SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT), a
// handler running on an alternate stack writes the dump file with write(2) only: our dump body
// (signal, addresses, registers, backtrace), then the text block
//   "\n" "Exception code:0x%X\n" "Fault address:0x%X\n" <the application's extra text>
// and a 4-byte little-endian trailer holding the block's length plus 4. It then calls
// OnDumpWritten (with a 10-second alarm as a bound) and lets the signal end the process.
//
// The path and the extra text are asked for when the handler is installed (and again on
// refreshDumpInfo), never inside the handler.
#pragma once

#include <cstddef>
#include <cstdint>

#include <QByteArray>

#include "qtutil/Namespace.h"

namespace QTUTIL_HIDDEN qtutil {

class CMiniDumpMakeCtrl {
public:
    static constexpr int kPathChars = 260;

    // Writes the NUL-terminated path of the dump file into a buffer of kPathChars characters
    // (relative paths are taken from the current folder when the fault happens).
    virtual void GetDumpFileName(wchar_t* path) = 0;
    // Fills info (given empty) with the application's extra text.
    virtual void GetDumpAppendInfo(QByteArray& info) = 0;
    // Called from the handler once the dump file is complete and closed.
    virtual void OnDumpWritten(const wchar_t* path) = 0;

    // Makes ctrl the process's controller, asks it for the path and the extra text and installs
    // the handler (on an alternate stack for the calling thread); null removes the controller and
    // the handler. Returns the previous controller. Call on the main thread.
    static CMiniDumpMakeCtrl* installFilter(CMiniDumpMakeCtrl* ctrl);
    // Asks the controller again for the path and the extra text.
    static void refreshDumpInfo();

protected:
    ~CMiniDumpMakeCtrl() = default;
};

// The Windows exception code a signal stands for (0xC0000005 for SIGSEGV and SIGBUS, and so on).
uint32_t exceptionCodeForSignal(int signal, int code);

// Writes the text block's fixed lines ("\n", the code line and the address line) into out and
// returns their length (at most kDumpHeadMax). Async-signal-safe.
constexpr size_t kDumpHeadMax = 64;
size_t formatDumpTextHead(char* out, uint32_t code, uint64_t address);

}  // namespace qtutil
