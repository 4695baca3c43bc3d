#include "core/Dispatch.h"

#include <dlfcn.h>

#include "base/Files.h"
#include "base/Texts.h"
#include "base/TraceManager.h"
#include "core/CmdParamDeal.h"
#include "core/UrlCommand.h"
#include "win/Text.h"

namespace launchet {

namespace {

constexpr int kErrorModNotFound = 126;
constexpr int kErrorProcNotFound = 127;

std::string ProtocolPart(std::string_view text) {
    text = text.substr(0, text.find(':'));
    text = text.substr(0, text.find('.'));
    return AsciiLower(TrimBlanks(text));
}

int CallInit(AgentContext& ctx, LaunchetInitProc init, const std::string& command) {
    CTraceManager::Instance().Stop();
    std::wstring wide = Utf8ToWide(command);
    return init(ctx.module->Handle(), wide.c_str());
}

}  // namespace

int DispatchCommandLine(AgentContext& ctx, const std::string& commandLine) {
    const CProductStrings& strings = ctx.module->Strings();
    CmdParamDeal params;
    params.Parse(commandLine, ' ', '=');
    std::string webAddress = BuildDefaultWebHomePage(strings);

    int kind;
    if (IsUrlProtocolCommand(commandLine, strings)) {
        kind = CMD_KIND_URL;
    } else {
        CmdParamDeal entries;
        entries.Parse(strings.LoadString(IDS_WEB_ENTRY), ';', '=');
        std::string entry;
        auto webEntry = [&](const char* key) {
            if (!entries.GetValue(key, entry))
                return false;
            if (entry != "defweb")
                webAddress = entry;
            return true;
        };
        if ((params.HasKey("-entrance") || params.HasKey("-fromDesktop")) && webEntry("-fromDesktop"))
            kind = CMD_KIND_WEB;
        else if (params.HasKey("-fromStartMenu") && webEntry("-fromStartMenu"))
            kind = CMD_KIND_WEB;
        else
            kind = ParseDoCommand(params.GetString("-do"));
    }

    switch (kind) {
    case CMD_KIND_WEB: return OpenWebHomePage(ctx, webAddress);
    case CMD_KIND_URL: return RunMeetingCommand(ctx, commandLine);
    case CMD_KIND_UPDATE: return RunUpdate(ctx, params.GetString("-param"));
    case CMD_KIND_START: return RunMeetingCommand(ctx, params.GetString("-param"));
    default: return RunMgrClient(ctx, commandLine);
    }
}

int ParseDoCommand(std::string_view value) {
    if (value.find("start") != std::string_view::npos)
        return CMD_KIND_START;
    if (value.find("stop") != std::string_view::npos)
        return CMD_KIND_STOP;
    if (value.find("update") != std::string_view::npos)
        return CMD_KIND_UPDATE;
    if (value.find("cfg") != std::string_view::npos)
        return CMD_KIND_CFG;
    return CMD_KIND_MGR;
}

bool IsUrlProtocolCommand(std::string_view text, const CProductStrings& strings) {
    if (text.substr(0, text.find(':')).empty())
        return false;
    std::string protocol = ProtocolPart(strings.LoadResString(IDS_URL_PROTOCOL));
    return !protocol.empty() && ProtocolPart(text) == protocol;
}

int RunMeetingCommand(AgentContext& ctx, const std::string& command) {
    const CProductStrings& strings = ctx.module->Strings();
    std::string prefix, body;
    if (!DecodeCmdLine(command, prefix, body)) {
        AgentError("DecodeCmdLine failed!");
        return -1;
    }
    if (!IsUrlProtocolCommand(prefix, strings)) {
        AgentWarn("urlProtocol mismatch! (%s,%s)", prefix.c_str(),
                  strings.LoadResString(IDS_URL_PROTOCOL).c_str());
        return -1;
    }
    CmdParamDeal params;
    params.Parse(body, '\n', '=');
    std::string dll = MeetTypeToDll(strings, params.GetString("-MEETTYPE"));
    std::string file = PluginFileName(dll);
    if (ctx.runningFromUpdateDir || file.empty() || !FileExists(ctx.appDir + file))
        return RunUpdate(ctx, command);
    LaunchetInitProc init = LoadMeetingDll(ctx.appDir, dll);
    if (!init) {
        AgentError("load %s failed!", dll.c_str());
        return -1;
    }
    return CallInit(ctx, init, command);
}

std::string MeetTypeToDll(const CProductStrings& strings, const std::string& meetType) {
    CmdParamDeal map;
    map.Parse(strings.LoadResString(IDS_PLUGIN_MAP), ';', ':');
    return map.GetString(meetType);
}

std::string PluginFileName(const std::string& dllName) {
    std::string name = dllName;
    if (name.size() >= 4 && AsciiLower(name.substr(name.size() - 4)) == ".dll")
        name.resize(name.size() - 4);
    if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\") != std::string::npos)
        return std::string();
    return "lib" + AsciiLower(name) + ".so";
}

LaunchetInitProc LoadMeetingDll(const std::string& appDir, const std::string& dllName) {
    AgentInfo("LoadLibrary: dllName:%s!", dllName.c_str());
    std::string file = PluginFileName(dllName);
    void* library = file.empty() ? nullptr : dlopen((appDir + file).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        AgentWarn("LoadLibrary failed! (err:%d, file:%s)", kErrorModNotFound, dllName.c_str());
        if (!file.empty()) {
            const char* why = dlerror();
            CTraceManager::Instance().Trace(TRACE_DBG, "AgentMain", "dlopen: %s", why ? why : "");
        }
        return nullptr;
    }
    dlerror();
    void* init = dlsym(library, "Init");
    if (!init) {
        AgentWarn("GetProcAddress for Init failed! (err:%d)", kErrorProcNotFound);
        return nullptr;
    }
    return reinterpret_cast<LaunchetInitProc>(init);
}

int RunMgrClient(AgentContext& ctx, const std::string& text) {
    LaunchetInitProc init = LoadMeetingDll(ctx.appDir, MeetTypeToDll(ctx.module->Strings(), "MEETMGR"));
    if (!init)
        return -1;
    return CallInit(ctx, init, text);
}

std::string BuildDefaultWebHomePage(const CProductStrings& strings) {
    std::string host = strings.LoadString(IDS_WEB_HOST);
    while (!host.empty() && host.back() == '/')
        host.pop_back();
    std::string address = host + "/ClientEntrance";
    if (address.rfind("http://", 0) != 0 && address.rfind("https://", 0) != 0)
        address = "http://" + address;
    return address;
}

int OpenWebHomePage(AgentContext& ctx, const std::string& address) {
    AgentInfo("goto WebHomePage: %s!", address.c_str());
    DWORD error = ctx.openUrl ? ctx.openUrl(address) : ERROR_INVALID_PARAMETER;
    if (error == ERROR_SUCCESS)
        return 0;
    AgentInfo("goto WebHomePage failed! (err:%d)", static_cast<int>(error));
    return -1;
}

int RunUpdate(AgentContext& ctx, const std::string& param) {
    AgentInfo("do update!");
    return ctx.runUpdater ? ctx.runUpdater(param) : -1;
}

}  // namespace launchet
