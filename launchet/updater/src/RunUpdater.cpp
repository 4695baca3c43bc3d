// The updater role's frame: single-updater guard, parameters, language, crash file, then the
// progress window (or, without a display, the engine alone).
#include <unistd.h>

#include <QApplication>
#include <cstdlib>

#include "base/ExitCode.h"
#include "base/Files.h"
#include "base/Paths.h"
#include "base/TraceManager.h"
#include "core/AgentMain.h"
#include "core/Redact.h"
#include "core/UrlCommand.h"
#include "download/HttpConnection.h"
#include "plugin_api/LaunchetModule.h"
#include "updater/CrashFile.h"
#include "updater/ErrorBox.h"
#include "updater/MainDlg.h"
#include "updater/NBUpdateIni.h"
#include "updater/UpdateThread.h"
#include "updater/UpdaterContext.h"
#include "updater/UpdaterEntry.h"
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

bool HaveDisplay() {
    const char* x = getenv("DISPLAY");
    const char* w = getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

// The engine without a window: progress and status go to the log.
struct LogUi : CUpdateHandle {
    void finished(int code) override { DownInfo("Update Process exit(%d)!", code); }
    void progress(int) override {}
    void show(int) override {}
    void status(const std::string& text) override { DownDebug("status: %s", text.c_str()); }
    void serverMessage(const std::string& text) override { DownInfo("server message: %s", text.c_str()); }
};

void EndProcess(int code) {
    Block().ExitInstance();
    CTraceManager::Instance().Stop();
    _exit(ExitStatusFor(code));
}

std::string CrashExtraText(const std::string& appDir) {
    std::string folder, name;
    SplitPath(GetModulePath(), folder, name);
    std::string text = "Module:" + name + "\n";
    text += "MeetVer:" + GetIniString(appDir + "UpdateInfo.ini", "VER", "Ver", "0.0.0", 64) + "\n";
    text += "ExeVer:" + GetProgramVersion() + "\n";
    text += "PCID:" + GetIniString(appDir + "UserCfg.ini", "CFG", "UsrID", "", 64) + "\n";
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
    InstallCrashFile(logFolder + "FileDownload.dmp", CrashExtraText(appDir),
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

int RunUpdater(void* module, const std::string& param) {
    // The application comes first: the start's error boxes need it.
    std::unique_ptr<QApplication> app;
    if (HaveDisplay() && QCoreApplication::instance() == nullptr) {
        static int argc = 1;
        static char arg0[] = "launchet";
        static char* argv[] = {arg0, nullptr};
        app = std::make_unique<QApplication>(argc, argv);
    }
    if (!InitUpdaterInstance(module, param))
        return -1;
    int result;
    if (HaveDisplay()) {
        CMainDlg dialog;
        dialog.SetEnd(EndProcess);
        result = dialog.exec();
    } else {
        LogUi ui;
        CUpdateThread engine;
        engine.SetUi(&ui);
        engine.Start();
        engine.Join();
        result = engine.Result();
    }
    Block().ExitInstance();
    return result;
}

}  // namespace launchet
