#include "base/Processes.h"

#include <cstring>
#include <mutex>
#include <vector>

#include "win/CommandLine.h"
#include "win/Process.h"
#include "win/Shell.h"
#include "win/Sync.h"

namespace launchet {

namespace {

std::mutex g_starterMutex;
ProgramStarter g_starter;

DWORD Start(const std::string& commandLine, HANDLE* process, bool elevated) {
    std::string program, parameters;
    if (!SplitCommandLine(commandLine, program, parameters) || program.empty())
        return ERROR_INVALID_PARAMETER;
    std::vector<std::string> args = CommandLineToArgv(parameters);
    HANDLE h = nullptr;
    ProgramStarter starter;
    {
        std::lock_guard lock(g_starterMutex);
        starter = g_starter;
    }
    if (starter) {
        const DWORD error = starter(program, args, elevated, &h);
        if (error != ERROR_SUCCESS)
            return error;
        if (process)
            *process = h;
        else if (h)
            CloseHandle(h);
        return ERROR_SUCCESS;
    }
    BOOL ok = elevated ? StartElevated(program, args, &h, nullptr)
                       : StartProcess(program, args, StartOptions{}, &h, nullptr);
    if (!ok) {
        DWORD error = GetLastError();
        return error ? error : ERROR_INVALID_PARAMETER;
    }
    if (process)
        *process = h;
    else
        CloseHandle(h);
    return ERROR_SUCCESS;
}

}  // namespace

void SetProgramStarter(ProgramStarter starter) {
    std::lock_guard lock(g_starterMutex);
    g_starter = std::move(starter);
}

WaitMode ParseWaitMode(const char* text, std::string* eventName) {
    if (!text || strcmp(text, "WAITEXIT") == 0)
        return WAIT_MODE_EXIT;
    if (strcmp(text, "WAITIDLE") == 0)
        return WAIT_MODE_IDLE;
    if (strncmp(text, "WAIT_", 5) == 0) {
        if (eventName)
            *eventName = text + 5;
        return WAIT_MODE_EVENT;
    }
    return WAIT_MODE_NONE;
}

DWORD RunProcess(const std::string& commandLine, HANDLE* process) {
    return Start(commandLine, process, false);
}

DWORD RunElevated(const std::string& commandLine, HANDLE* process) {
    return Start(commandLine, process, true);
}

DWORD RunAndWait(DWORD* exitCode, const std::string& commandLine, bool elevate, const char* waitMode) {
    std::string eventName;
    WaitMode mode = ParseWaitMode(waitMode, &eventName);
    HANDLE event = nullptr;
    if (mode == WAIT_MODE_EVENT) {
        event = CreateEvent(nullptr, TRUE, FALSE, eventName.c_str());
        if (!event)
            mode = WAIT_MODE_NONE;
    }
    HANDLE process = nullptr;
    DWORD error = elevate ? RunElevated(commandLine, &process) : RunProcess(commandLine, &process);
    if (error != ERROR_SUCCESS) {
        if (event)
            CloseHandle(event);
        return error;
    }
    DWORD result = ERROR_SUCCESS;
    if (exitCode)
        *exitCode = 0;
    if (mode == WAIT_MODE_EXIT) {
        WaitForSingleObject(process, INFINITE);
        DWORD code = 0;
        if (exitCode && GetExitCodeProcess(process, &code))
            *exitCode = code;
    } else if (mode == WAIT_MODE_EVENT) {
        HANDLE both[2] = {event, process};
        WaitForMultipleObjects(2, both, FALSE, INFINITE);
        if (WaitForSingleObject(event, 0) != WAIT_OBJECT_0)
            result = ERROR_OPERATION_ABORTED;
    }
    CloseHandle(process);
    if (event)
        CloseHandle(event);
    return result;
}

DWORD OpenUrl(const std::string& address) {
    if (ShellOpen(address))
        return ERROR_SUCCESS;
    DWORD error = GetLastError();
    return error ? error : ERROR_FILE_NOT_FOUND;
}

}  // namespace launchet
