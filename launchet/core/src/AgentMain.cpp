#include "core/AgentMain.h"

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

#include "base/Files.h"
#include "base/Paths.h"
#include "base/Processes.h"
#include "base/Texts.h"
#include "core/Dispatch.h"
#include "qtutil/Redact.h"
#include "win/Process.h"

namespace launchet {

namespace {

constexpr int64_t kLogMax = 10485760;
constexpr int64_t kErrMax = 20480;

// The launcher's module, kept for the life of the process: a plug-in holds its handle until the
// process ends, also while static objects are destroyed.
CLauncherModule* g_module = nullptr;

std::string NameWithoutExtension(const std::string& path) {
    std::string folder, name;
    SplitPath(path, folder, name);
    size_t dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

}  // namespace

TraceConfig AgentLogConfig(const std::string& appDir, const std::string& programName) {
    std::string folder = appDir + "log/";
    TraceConfig config;
    config.logPath = folder + programName + ".log";
    config.logMax = kLogMax;
    config.errPath = folder + programName + ".err";
    config.errMax = kErrMax;
    return config;
}

bool InitAgentLog(const CLauncherModule& module, const std::string& appDir) {
    if (!CreateDirectories(appDir + "log/"))
        return false;
    const std::string& path = module.ProgramPath();
    if (!CTraceManager::Instance().Start(AgentLogConfig(appDir, NameWithoutExtension(path))))
        return false;

    AgentInfo("---------- AgentMain running... (pid:%d)----------", static_cast<int>(GetCurrentProcessId()));
    AgentInfo("%s", path.c_str());
    std::string mainVer = GetIniString(appDir + "UpdateInfo.ini", "VER", "Ver", "0.0.0", 32);
    std::string exeVer;
    GetFileVersion(path, exeVer);
    struct stat st {};
    int64_t modified = stat(path.c_str(), &st) == 0 ? static_cast<int64_t>(st.st_mtime) : 0;
    AgentInfo("Main ver:%s, Exe Ver:%s, Last modified:%s(%lld)", mainVer.c_str(), exeVer.c_str(),
              FormatUnixTime(modified).c_str(), static_cast<long long>(modified));
    const CProductStrings& strings = module.Strings();
    AgentInfo("ProductID:%s, OEM:%s, UrlProtocol:%s", strings.LoadResString(IDS_PRODUCT_ID).c_str(),
              strings.LoadResString(IDS_OEM_NAME).c_str(), strings.LoadResString(IDS_URL_PROTOCOL).c_str());
    return true;
}

int AgentMain(const std::string& commandLine, const UpdaterProc& runUpdater) {
    std::string programPath = GetModulePath();
    CProductStrings strings;
    strings.LoadFile(CProductStrings::PathFor(programPath));
    if (!g_module)
        g_module = new CLauncherModule(programPath, strings);

    std::string appDir = GetAppDir();
    int cwdError = chdir(appDir.c_str()) == 0 ? 0 : errno;
    InitAgentLog(*g_module, appDir);
    if (cwdError)
        AgentWarn("SetCurrentDirectory failed! (err:%d, dir:%s)", static_cast<int>(ErrorFromErrno(cwdError)),
                  appDir.c_str());
    AgentInfo("CmdLine:%s", qtutil::redactCommandLine(commandLine).c_str());

    AgentContext ctx;
    ctx.module = g_module;
    ctx.appDir = appDir;
    ctx.runningFromUpdateDir = IsRunningFromUpdateDir();
    ctx.runUpdater = [&runUpdater](const std::string& param) {
        return runUpdater ? runUpdater(g_module->Handle(), param) : -1;
    };
    ctx.openUrl = OpenUrl;
    int result = DispatchCommandLine(ctx, commandLine);
    CTraceManager::Instance().Stop();
    return result;
}

}  // namespace launchet
