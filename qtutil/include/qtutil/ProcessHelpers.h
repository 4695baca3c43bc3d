// Starting programs (argument vectors, never a shell), elevation, waits and exit codes.
// Results are 0 or a Windows error code.
#pragma once

#include <QString>
#include <QStringList>

#include "qtutil/Namespace.h"
#include "win/Process.h"

namespace QTUTIL_HIDDEN qtutil {

// Starts program with args. With process given, it receives the handle (close it with
// CloseHandle); else the handle is closed.
DWORD startProcess(const QString& program, const QStringList& args, HANDLE* process = nullptr);
inline DWORD runCommandLine(const QString& program, const QStringList& args, HANDLE* process = nullptr) {
    return startProcess(program, args, process);
}
// Starts program with administrator rights through platform/win's runner; 11 for an empty
// program.
DWORD runElevated(const QString& program, const QStringList& args, HANDLE* process = nullptr);
// Starts (elevated when asked), waits for the end and fetches the exit code; the start's result.
DWORD runAndWait(DWORD& exitCode, const QString& program, const QStringList& args, bool elevate);
// Waits up to ms for process pid to end; when it still runs and is this user's expectedExe
// (an absolute path or a file name), kills it. 0 when it ended or was killed; 87 for no such
// process, 5 when the check fails. The killed process's status is SIGKILL's, not exitCode.
DWORD waitProcessOrTerminate(DWORD pid, DWORD exitCode, DWORD ms, const QString& expectedExe);

// Splits a command text: a leading double quote runs to the next one (false without it),
// otherwise the program ends at the first blank after the first character; args is the rest,
// trimmed.
bool splitCommandLine(const QString& cmd, QString& program, QString& args);

void msSleep(int ms);
// Always true here: the elevation path is always available.
bool isVistaOrLater();

}  // namespace qtutil
