// The launcher's decision from its command line to exactly one outcome: a meeting plug-in takes
// over the process through its Init, the web home page opens, the updater runs in this process,
// or the launcher fails with -1. Everything runs on the main thread and logs as "AgentMain".
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/LauncherModule.h"
#include "win/WinDef.h"

namespace launchet {

enum CommandKind {
    CMD_KIND_MGR = 0,     // no usable "-do": the management client with the whole command line
    CMD_KIND_WEB = 1,     // a shortcut flag with an entry in the web entry table: the web home page
    CMD_KIND_URL = 2,     // the command line is a URL-protocol command
    CMD_KIND_UPDATE = 3,  // "-do" holds "update": the updater with "-param"
    CMD_KIND_START = 4,   // "-do" holds "start": the URL command in "-param"
    CMD_KIND_CFG = 5,     // "-do" holds "cfg": as CMD_KIND_MGR
    CMD_KIND_STOP = 6,    // "-do" holds "stop": as CMD_KIND_MGR
};

struct AgentContext {
    CLauncherModule* module = nullptr;  // handle for Init, and the string table
    std::string appDir;                 // application folder, ends with '/'; plug-ins live there
    bool runningFromUpdateDir = false;
    std::function<int(const std::string& param)> runUpdater;   // the updater role
    std::function<DWORD(const std::string& address)> openUrl;  // 0 or the error
};

// The result becomes the process's exit code.
int DispatchCommandLine(AgentContext& ctx, const std::string& commandLine);

int ParseDoCommand(std::string_view value);
// True when the text before the first ':' names the protocol of string 1013 (compared in lower
// case up to the first '.', blanks around it ignored).
bool IsUrlProtocolCommand(std::string_view text, const CProductStrings& strings);

int RunMeetingCommand(AgentContext& ctx, const std::string& command);
// The plug-in of a meeting type from string 1011 ("MAIN:Confera.dll;..."), empty when not listed.
std::string MeetTypeToDll(const CProductStrings& strings, const std::string& meetType);
// "Confera.dll" -> "libconfera.so"; empty for an empty name or one that is not a plain file name.
std::string PluginFileName(const std::string& dllName);
// Loads appDir + PluginFileName(dllName) and finds its Init; null (logged) on failure. The library
// stays loaded.
LaunchetInitProc LoadMeetingDll(const std::string& appDir, const std::string& dllName);
int RunMgrClient(AgentContext& ctx, const std::string& text);
std::string BuildDefaultWebHomePage(const CProductStrings& strings);
int OpenWebHomePage(AgentContext& ctx, const std::string& address);
int RunUpdate(AgentContext& ctx, const std::string& param);

}  // namespace launchet
