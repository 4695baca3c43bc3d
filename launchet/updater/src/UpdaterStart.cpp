// The start of the updater role: single-updater guard, parameters, language, crash file and
// network library.
#include <unistd.h>

#include "base/Files.h"
#include "base/Paths.h"
#include "base/TraceManager.h"
#include "core/AgentMain.h"
#include "core/UrlCommand.h"
#include "download/HttpConnection.h"
#include "plugin_api/LaunchetModule.h"
#include "updater/CrashFile.h"
#include "updater/ErrorBox.h"
#include "updater/NBUpdateIni.h"
#include "updater/UpdaterContext.h"
#include "updater/UpdaterText.h"
#include "win/Process.h"

namespace launchet {

namespace {

CSingleUpdaterBlock& Block() {
    static CSingleUpdaterBlock block;
    return block;
}

std::string LocalizedProductName(const void* module) {
    // "@" text of a "code:text|code:text" string, or the whole string.
    std::string s = LaunchetString(module, 1000);
    size_t at = s.find("@:");
    if (at == std::string::npos)
        return s;
    size_t end = s.find('|', at);
    return s.substr(at + 2, end == std::string::npos ? std::string::npos : end - at - 2);
}

// The run information before and after the dump time.
std::string CrashTextBeforeTime(const std::string& appDir) {
    std::string folder, name;
    SplitPath(GetModulePath(), folder, name);
    std::string text = "Module:" + name + "\n";
    text += "MeetVer:" + GetIniString(appDir + "UpdateInfo.ini", "VER", "Ver", "0.0.0", 64) + "\n";
    text += "ExeVer:" + GetProgramVersion() + "\n";
    return text;
}

std::string CrashTextAfterTime(const std::string& appDir) {
    std::string text = "PCID:" + GetIniString(appDir + "UserCfg.ini", "CFG", "UsrID", "", 64) + "\n";
    text += "ExePath:" + GetModulePath() + "\n";
    return text;
}

}  // namespace

bool InitUpdaterInstance(void* module, const std::string& param) {
    UpdaterContext& ctx = Context();
    ctx.programPath = GetModulePath();
    ctx.oemName = LaunchetString(module, 1003);
    ctx.productName = LocalizedProductName(module);
    ctx.dialogColours = LaunchetString(module, 1015);
    DownInfo("---------- CFileDownloadApp running... (pid:%u, oem:%s, pdtype:%s)----------",
             GetCurrentProcessId(), ctx.oemName.c_str(), ctx.productName.c_str());
    std::string appDir = GetAppDir();
    UpdaterEnv().appDir = appDir;
    UpdaterEnv().oemId = ctx.oemName;
    if (chdir(appDir.c_str()) != 0)
        DownWarn("chdir failed! (dir:%s)", appDir.c_str());
    if (param.empty()) {
        DownInfo("FileDownload null param!");
        return false;
    }
    ctx.updateParam = param;
    if (!Block().StopPreviousUpdater(ctx.productName, ctx.programPath)) {
        DownWarn("FileDownload stop other failed!");
        return false;
    }
    std::string logFolder = appDir + "log/";
    CreateDirectories(logFolder);
    std::string folder, name;
    SplitPath(ctx.programPath, folder, name);
    InstallCrashFile(logFolder + "FileDownload.dmp", CrashTextBeforeTime(appDir), CrashTextAfterTime(appDir),
                     AgentLogConfig(appDir, name).logPath);
    std::string prefix, body;
    if (!DecodeCmdLine(param, prefix, body)) {
        ShowErrorBox(9);
        return false;
    }
    ctx.params.SetPrefix(prefix);
    ctx.params.Parse(body, '\n', '=');
    ctx.params.SetValue("-PRODUCT", "live");
    std::string language = GetIniString(appDir + "UserCfg.ini", "CFG", "Language", "zh_CN", 64);
    SelectLanguage(language);
    LoadRoleTexts(LaunchetString(module, 1006), language);
    if (int code = StartHttpLibrary(); code != 0) {
        DownError("WSAStartup failed! errCode:%d", code);
        ShowErrorBox(14);
        return false;
    }
    return true;
}

void ExitUpdaterInstance() { Block().ExitInstance(); }

}  // namespace launchet
