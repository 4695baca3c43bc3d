/*
 * Unwinds one thread of another process with libdwfl and turns each frame into a line of text.
 * CrashedThreadFrames reports the process's modules, attaches the callbacks below and starts the
 * walk. libdwfl then calls back for the thread, its first registers and its stack memory, and
 * hands each frame to OneFrame. Target carries the input to the callbacks, Walk collects the
 * output; both live on the caller's stack for that one walk.
 */
#include "Frames.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include <cxxabi.h>
#include <elfutils/libdwfl.h>
#include <sys/uio.h>

namespace {

struct Target {
    pid_t pid = 0;
    pid_t tid = 0;
    const uint64_t* gregs = nullptr;
    bool given = false;  // the one thread was handed out
};

// Returning 0 ends the enumeration, so libdwfl sees just the crashed thread. The flag is never
// reset: a Target serves a single walk.
pid_t NextThread(Dwfl*, void* arg, void** threadArg) {
    auto* t = static_cast<Target*>(arg);
    if (t->given)
        return 0;
    t->given = true;
    *threadArg = t;
    return t->tid;
}

// Fills one whole word or fails; a short read counts as a failure, so the unwinder never goes on
// with half a value.
bool MemoryRead(Dwfl*, Dwarf_Addr address, Dwarf_Word* result, void* arg) {
    auto* t = static_cast<Target*>(arg);
    iovec local = {result, sizeof *result};
    iovec remote = {reinterpret_cast<void*>(address), sizeof *result};
    return process_vm_readv(t->pid, &local, 1, &remote, 1, 0) == static_cast<ssize_t>(sizeof *result);
}

bool InitialRegisters(Dwfl_Thread* thread, void* arg) {
#if defined(__x86_64__)
    const uint64_t* g = static_cast<Target*>(arg)->gregs;
    // the kernel's order: r8-r15, rdi, rsi, rbp, rbx, rdx, rax, rcx, rsp, rip; DWARF's: rax, rdx,
    // rcx, rbx, rsi, rdi, rbp, rsp, r8-r15, then the return address
    const Dwarf_Word dwarf[17] = {g[13], g[12], g[14], g[11], g[9], g[8], g[10], g[15], g[0],
                                  g[1],  g[2],  g[3],  g[4],  g[5], g[6], g[7],  g[16]};
    if (!dwfl_thread_state_registers(thread, 0, 17, dwarf))
        return false;
    // The pc is set apart from the register array, so the first frame starts at the faulting
    // instruction, g[16].
    dwfl_thread_state_register_pc(thread, g[16]);
    return true;
#else
    (void)thread;
    (void)arg;
    return false;
#endif
}

// The second entry, which would look up a thread by id, is null: libdwfl then searches through
// NextThread.
const Dwfl_Thread_Callbacks kCallbacks = {NextThread,       nullptr, MemoryRead,
                                          InitialRegisters, nullptr, nullptr};

// "_Z3foov" becomes "foo()"; a name that is not mangled, such as "main", fails to demangle and is
// returned unchanged. The demangler allocates with malloc, hence std::free.
std::string Demangled(const char* name) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> plain(abi::__cxa_demangle(name, nullptr, nullptr, &status),
                                                      &std::free);
    return status == 0 && plain ? std::string(plain.get()) : std::string(name);
}

struct Walk {
    Dwfl* dwfl = nullptr;
    int maxFrames = 0;
    std::vector<std::string> lines;
};

// Symbol, source line and module path are each added only if found, so a frame outside the known
// modules still gives its number and address.
int OneFrame(Dwfl_Frame* frame, void* arg) {
    auto* walk = static_cast<Walk*>(arg);
    Dwarf_Addr pc = 0;
    bool activation = false;
    if (!dwfl_frame_pc(frame, &pc, &activation))
        return DWARF_CB_ABORT;
    // a return address points after its call: the call's own line is one byte before
    const Dwarf_Addr at = activation ? pc : pc - 1;
    char head[64];
    std::snprintf(head, sizeof head, "#%-2zu 0x%016llx", walk->lines.size(),
                  static_cast<unsigned long long>(pc));
    std::string line = head;
    if (Dwfl_Module* module = dwfl_addrmodule(walk->dwfl, at)) {
        GElf_Off offset = 0;
        GElf_Sym symbol;
        if (const char* name =
                dwfl_module_addrinfo(module, at, &offset, &symbol, nullptr, nullptr, nullptr)) {
            char plus[32];
            // The offset was looked up for "at"; adding pc - at makes it fit the printed pc. With
            // a function at 0x1000 and a return address of 0x1010, at is 0x100f and 0xf + 1 prints
            // "+0x10".
            std::snprintf(plus, sizeof plus, "+0x%llx", static_cast<unsigned long long>(offset + (pc - at)));
            line += " " + Demangled(name) + plus;
        }
        if (Dwfl_Line* source = dwfl_module_getsrc(module, at)) {
            int lineNo = 0;
            if (const char* file = dwfl_lineinfo(source, nullptr, &lineNo, nullptr, nullptr, nullptr))
                line += " (" + std::string(file) + ":" + std::to_string(lineNo) + ")";
        }
        if (const char* path =
                dwfl_module_info(module, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr))
            line += std::string(" in ") + path;
    }
    walk->lines.push_back(line);
    return static_cast<int>(walk->lines.size()) < walk->maxFrames ? DWARF_CB_OK : DWARF_CB_ABORT;
}

}  // namespace

std::vector<std::string> CrashedThreadFrames(pid_t pid, pid_t tid, const uint64_t (&gregs)[kGeneralRegisters],
                                             int maxFrames) {
#if !defined(__x86_64__)
    return {};
#endif
    // Static because libdwfl keeps pointers to the callbacks and the path; the null path selects
    // its default search for debug files.
    static char* debugPath = nullptr;
    static const Dwfl_Callbacks callbacks = {dwfl_linux_proc_find_elf, dwfl_standard_find_debuginfo, nullptr,
                                             &debugPath};
    std::unique_ptr<Dwfl, decltype(&dwfl_end)> dwfl(dwfl_begin(&callbacks), &dwfl_end);
    if (!dwfl)
        return {};
    dwfl_report_begin(dwfl.get());
    const int reported = dwfl_linux_proc_report(dwfl.get(), pid);
    // The report is ended even when reading the module list failed; either failure gives no
    // frames.
    if (dwfl_report_end(dwfl.get(), nullptr, nullptr) != 0 || reported != 0)
        return {};
    Target target{pid, tid, gregs, false};
    if (!dwfl_attach_state(dwfl.get(), nullptr, pid, &kCallbacks, &target))
        return {};
    Walk walk{dwfl.get(), maxFrames, {}};
    // the end of the stack reads as an error on some systems: what was walked stands
    dwfl_getthread_frames(dwfl.get(), tid, OneFrame, &walk);
    return walk.lines;
}
