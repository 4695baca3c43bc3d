#include "qtutil/ProcessHelpers.h"

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QThread>

#include "win/CommandLine.h"

namespace QTUTIL_HIDDEN qtutil {

namespace {

std::vector<std::string> toArgs(const QStringList& args) {
    std::vector<std::string> out;
    out.reserve(size_t(args.size()));
    for (const QString& a : args)
        out.push_back(a.toStdString());
    return out;
}

DWORD handOver(BOOL ok, HANDLE h, HANDLE* process) {
    if (!ok)
        return GetLastError() ? GetLastError() : DWORD(ERROR_INVALID_PARAMETER);
    if (process)
        *process = h;
    else if (h)
        CloseHandle(h);
    return 0;
}

// A descriptor that becomes readable when the process ends; -1 when there is no such process.
int openProcess(DWORD pid) { return int(syscall(SYS_pidfd_open, pid_t(pid), 0)); }

}  // namespace

DWORD startProcess(const QString& program, const QStringList& args, HANDLE* process) {
    HANDLE h = nullptr;
    BOOL ok = StartProcess(program.toStdString(), toArgs(args), StartOptions{}, &h, nullptr);
    return handOver(ok, h, process);
}

DWORD runElevated(const QString& program, const QStringList& args, HANDLE* process) {
    if (program.isEmpty())
        return 11;  // ERROR_BAD_FORMAT: nothing to start
    HANDLE h = nullptr;
    BOOL ok = StartElevated(program.toStdString(), toArgs(args), &h, nullptr);
    return handOver(ok, h, process);
}

DWORD runAndWait(DWORD& exitCode, const QString& program, const QStringList& args, bool elevate) {
    HANDLE h = nullptr;
    DWORD rc = elevate && isVistaOrLater() ? runElevated(program, args, &h) : startProcess(program, args, &h);
    if (rc != 0)
        return rc;
    WaitForSingleObject(h, INFINITE);
    DWORD code = 0;
    if (GetExitCodeProcess(h, &code))
        exitCode = code;
    CloseHandle(h);
    return 0;
}

DWORD waitProcessOrTerminate(DWORD pid, DWORD exitCode, DWORD ms, const QString& expectedExe) {
    (void)exitCode;
    if (pid == 0)
        return ERROR_INVALID_PARAMETER;
    int fd = openProcess(pid);
    if (fd < 0)
        return errno == ESRCH ? DWORD(ERROR_INVALID_PARAMETER) : DWORD(ERROR_ACCESS_DENIED);
    pollfd p{fd, POLLIN, 0};
    int r;
    do
        r = poll(&p, 1, ms == INFINITE ? -1 : int(std::min<DWORD>(ms, 0x7FFFFFFF)));
    while (r < 0 && errno == EINTR);
    ::close(fd);
    if (r > 0)
        return 0;  // it ended
    if (TerminateProcessById(pid, expectedExe.toStdString()))
        return 0;
    return GetLastError() ? GetLastError() : DWORD(ERROR_ACCESS_DENIED);
}

bool splitCommandLine(const QString& cmd, QString& program, QString& args) {
    program.clear();
    args.clear();
    std::string p, a;
    if (!SplitCommandLine(cmd.toStdString(), p, a))
        return false;
    program = QString::fromStdString(p);
    args = QString::fromStdString(a).trimmed();
    return true;
}

void msSleep(int ms) {
    if (ms > 0)
        QThread::msleep(unsigned(ms));
}

bool isVistaOrLater() { return true; }

}  // namespace qtutil
