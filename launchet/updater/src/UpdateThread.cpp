#include "updater/UpdateThread.h"

#include <strings.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>

#include "base/Files.h"
#include "base/Paths.h"
#include "base/Processes.h"
#include "base/Texts.h"
#include "base/TraceManager.h"
#include "qtutil/Redact.h"
#include "core/UrlCommand.h"
#include "updater/DBUpdate.h"
#include "updater/ProxySetting.h"
#include "updater/UpdaterContext.h"
#include "updater/UpdaterText.h"
#include "win/CommandLine.h"
#include "win/Process.h"
#include "win/Sync.h"
#include "win/Thread.h"

namespace launchet {

namespace {
constexpr char kRepairUpdater[] = "NimbrelPrepair";
}  // namespace

CVersion::CVersion(const std::string& t) : text(t) {
    int p[4] = {0, 0, 0, 0};
    sscanf(t.c_str(), "%d.%d.%d.%d", &p[0], &p[1], &p[2], &p[3]);
    for (int part : p)
        value = (value << 8) | (static_cast<uint32_t>(part) & 0xFF);
}

CUpdateThread::CUpdateThread() {
    const CCmdLineAnalyse& params = Context().params;
    GetDataFromItemStr(params.GetString("-MEET"), 0, ';', meetingId_);
    transfer_ = CreateMultiDownload("MutiDL");
    transfer_->SetCallBack(this);
    ProxySetting proxy;
    int code = GetProxyCfg(proxy);
    if (code != 0)
        DownWarn("Get proxycfg faild(%d), connect directly!", code);
    else if (!proxy.host.empty())
        transfer_->SetProxy(proxy.host, static_cast<uint16_t>(ParseDecimalInt(proxy.port)), proxy.user,
                            proxy.password);
    appDir_ = UpdaterEnv().appDir;
    updateDir_ = appDir_ + kUpdateFolderName + "/";
    testCfg_ = appDir_ + "testCfg.ini";
}

CUpdateThread::~CUpdateThread() {
    StopAndJoin();
    if (transfer_)
        transfer_->Destroy();
}

void CUpdateThread::Run() {
    ::SetThreadName("CUpdateThread");  // this thread (CMsgThread::SetThreadName would post a message)
    result_ = RunUpdate();
    if (ui_)
        ui_->finished(result_);
}

void CUpdateThread::Status(const std::string& text) {
    if (ui_)
        ui_->status(text);
}

void CUpdateThread::SetProgressRange(int low, int high) {
    progressLow_ = low;
    progressHigh_ = high;
    if (ui_)
        ui_->progress(low);
}

bool CUpdateThread::RunningInUpdateDir() const {
    std::string folder, name;
    SplitPath(Context().programPath, folder, name);
    return AppDirFromProgramFolder(folder) != folder;
}

int CUpdateThread::RunUpdate() {
    SetProgressRange(0, 5);
    Status(FormatText(19, GetMeetingNoun()));
    int code = QueryDestVersion();
    if (code == 0) {
        Status(FormatText(4, GetText(3)));
        code = DoUpdate();
        if (code == 0)
            code = FinishUpdate();
    }
    if (IsUpdateFailure(code)) {
        DownError("update failed! (code:%d(%s))", code, ResultCodeName(code));
        ReportError();
    }
    return code;
}

int CUpdateThread::QueryDestVersion() {
    CCmdLineAnalyse& params = Context().params;
    std::string spVer = params.GetString("-SPVER"), upUrl = params.GetString("-UPURL");
    if (spVer.empty() || upUrl.empty()) {
        std::string domain;
        int code = QueryMeetingInfo(domain);
        if (code != 0)
            return code;
        params.SetValue("-DOMAIN", domain);
        code = QueryClientVer(spVer, upUrl);
        if (code != 0)
            return code;
    }
    destVersion_ = VersionFromSpec(spVer);
    serverList_ = upUrl;
    DownInfo("ClientVerInfo, dstVer:%s, urls:%s", destVersion_.c_str(), serverList_.c_str());
    return 0;
}

void CUpdateThread::LoadVersions() {
    localFinger_.Clear();
    serverFinger_.Clear();
    localIni_.SetFile(appDir_ + "UpdateInfo.ini");
    localIni_.SetVar("%ORGPARAM%", Context().updateParam);
    serverIni_.SetFile(updateDir_ + "UpdateInfo.ini");
    serverIni_.SetVar("%ORGPARAM%", Context().updateParam);
    localVersion_ = localIni_.GetString("VER", "Ver", "0.0.0", 32);
    serverVersion_ = serverIni_.GetString("VER", "Ver", "0.0.0", 32);
}

int CUpdateThread::DoUpdate() {
    if (serverList_.empty()) {
        DownError("No file server!");
        return URC_PARAM_ERR;
    }
    if (!transfer_->SetSverInfo(serverList_)) {
        DownError("set server info failed! (server:%s)", serverList_.c_str());
        return URC_PARAM_ERR;
    }
    LoadVersions();
    startVersion_ = localVersion_;
    if (CVersion(destVersion_).value == 0)
        DownError("Err dest ver:%s", destVersion_.c_str());
    std::string section = GetSectionName(localIni_);
    int row = ParseDecimalInt(localIni_.GetString(section, "JobString", "", 32));
    Status(FormatText(4, GetText(row)));
    bool upToDate = CVersion(destVersion_).value == CVersion(localVersion_).value;
    std::string noUpdate = GetIniString(testCfg_, "CFG", "noupdateFiles", "", 4096);
    DownInfo("cfg noupdateFiles: %s", noUpdate.c_str());
    SetNoUpdateFiles(noUpdate);
    bool compatible = localFinger_.InitSection(&localIni_, section) && localFinger_.unOkItems.empty();
    DownInfo("mainDir ver[%s] %s", localVersion_.c_str(), compatible ? "Compatible" : "Uncompatible");
    if (upToDate && compatible)
        return URC_NO_ERR;

    transfer_->SetMaxConnNum(5);
    SetProgressRange(progressHigh_, 7);
    if (!DownloadFinger())
        return URC_DOWNLOAD_ERR;
    LoadVersions();
    localFinger_.InitSection(&localIni_, section);
    DownInfo("Server ver(%s), dest ver(%s)", serverVersion_.c_str(), destVersion_.c_str());
    if (!CalculateUpdateFigerFile())
        return URC_LOCAL_UPDATE_ERR;
    SetProgressRange(7, 13);
    int code = CheckUpdateExe();
    if (code != 0)
        return code;
    SetProgressRange(13, 90);
    std::vector<SFileTransItem*> files;
    for (SFingerItem* i : downloadList_)
        if (i->jobType == JOB_FILE)
            files.push_back(static_cast<SFileTransItem*>(i));
    if (!DownloadFiles(files, updateDir_, true))
        return URC_DOWNLOAD_ERR;
    SetProgressRange(90, 100);
    return LocalVerUpdate();
}

bool CUpdateThread::CalculateUpdateFigerFile() {
    std::string section = GetSectionName(serverIni_);
    DownInfo("Calculate: (%s:[%s])", serverIni_.GetFile().c_str(), section.c_str());
    if (!serverFinger_.InitSection(&serverIni_, section)) {
        DownError("InitSection failed! (%s:[%s])", serverIni_.GetFile().c_str(), section.c_str());
        return false;
    }
    DownDebug("CalculateUpdateFigerFile: total:%zu, ok:%zu, unOk:%zu", serverFinger_.allItems.size(),
              serverFinger_.okItems.size(), serverFinger_.unOkItems.size());
    updateList_.clear();
    AppendList(serverFinger_.allItems, updateList_);
    CheckFileList(appDir_, updateList_, nullptr);
    downloadList_ = updateList_;
    RemoveItems(downloadList_, serverFinger_.okItems, nullptr);
    DownDebug("CalculateReslt: downItems:%zu, updateItems:%zu", downloadList_.size(), updateList_.size());
    return true;
}

bool CUpdateThread::InList(const FingerList& list, const std::string& name) {
    for (SFingerItem* i : list)
        if (i->jobType == JOB_FILE && strcasecmp(i->name.c_str(), name.c_str()) == 0)
            return true;
    return false;
}

// The program of a command of the downloaded description: one of the files it installs (their
// contents checked against it), named by its path in the application folder.
bool CUpdateThread::InstalledByDescription(const std::string& program) const {
    if (program.size() <= appDir_.size() || program.compare(0, appDir_.size(), appDir_) != 0)
        return false;
    std::string name = program.substr(appDir_.size()), path;
    if (!SafeJoin(appDir_, name, path))
        return false;
    auto slashed = [](std::string text) {
        for (char& c : text)
            if (c == '\\')
                c = '/';
        return text;
    };
    name = slashed(name);
    for (SFingerItem* i : updateList_)
        if (i->jobType == JOB_FILE && slashed(i->name) == name)
            return true;
    return false;
}

int CUpdateThread::CheckUpdateExe() {
    std::string name = GetUpdateExeName(serverIni_);
    if (!InList(updateList_, name))
        return 0;
    if (InList(downloadList_, name)) {
        std::string folder, self;
        SplitPath(Context().programPath, folder, self);
        if (RunningInUpdateDir() && strcasecmp(self.c_str(), name.c_str()) == 0) {
            DownWarn("udpate running in tmpdir，why need update again!");
            return 0;
        }
        std::vector<SFileTransItem*> one;
        for (SFingerItem* i : downloadList_)
            if (i->jobType == JOB_FILE && strcasecmp(i->name.c_str(), name.c_str()) == 0)
                one.push_back(static_cast<SFileTransItem*>(i));
        if (!DownloadFiles(one, updateDir_, true)) {
            DownError("down downloadexe file failed! ");
            return URC_DOWNLOAD_ERR;
        }
    }
    if (RunningInUpdateDir())
        return 0;
    int pid = RunNewUpdate();
    return pid == 0 ? URC_START_NEWUPDATE_ERR : pid;
}

std::string CUpdateThread::EncodedCommand() {
    const CCmdLineAnalyse& params = Context().params;
    return EncodeCmdLine(params.GetPrefix(), params.Join('\n', '='));
}

int CUpdateThread::RunNewUpdate() {
    std::string path;
    if (!SafeJoin(updateDir_, GetUpdateExeName(serverIni_), path) || !FileExists(path)) {
        DownError("start new update notexist! (new:%s)", path.c_str());
        return URC_UNKNOW_ERR;
    }
    CCmdLineAnalyse params = Context().params;
    bool old = CVersion(destVersion_).value < CVersion("2.5.0").value;
    if (old)
        params.SetValue("-DIR", "1");
    std::string encoded = EncodeCmdLine(params.GetPrefix(), params.Join('\n', '='));
    std::vector<std::string> args;
    if (old) {
        args = {encoded};
    } else {
        args = {"-do=update", "-param=" + encoded};
    }
    std::string shown = "\"" + path + "\" " + (old ? encoded : "-do=update -param=" + encoded);
    DownInfo("run new update: %s", qtutil::redactCommandLine(shown).c_str());
    chmod(path.c_str(), 0755);
    DWORD pid = 0;
    if (!StartProcess(path, args, StartOptions{}, nullptr, &pid)) {
        DownError("run new update failed! (errCode:%u, cmd:%s)", GetLastError(),
                  qtutil::redactCommandLine(shown).c_str());
        return 0;
    }
    DownInfo("run new-update(pid:%u) success! ", pid);
    return static_cast<int>(pid);
}

int CUpdateThread::LocalVerUpdate() {
    DownDebug("LocalVerUpdate...");
    if (!RunningInUpdateDir() && InList(updateList_, GetUpdateExeName(serverIni_))) {
        DownError("LocalVerUpdate, But running in main dir!");
        int pid = RunNewUpdate();
        return pid == 0 ? URC_START_NEWUPDATE_ERR : pid;
    }
    for (SFingerItem* i : updateList_) {
        if (i->jobType == JOB_FILE)
            static_cast<SFileTransItem*>(i)->selected = true;
        if (i->jobType == JOB_DELETE)
            static_cast<SFingerDelItem*>(i)->selected = true;
    }
    if (serverFinger_.root) {
        int code = UpdateSection(serverFinger_.root);
        if (code != 0) {
            DownError("update [%s] failed!", serverFinger_.root->name.c_str());
            return code;
        }
    }
    // The local description changes only after every job succeeded.
    DownInfo("Update finger file...");
    if (!CopyFileRetry(serverIni_.GetFile(), localIni_.GetFile(), false)) {
        DownError("Update finger file failed! (errCode:%u, cmd:'%s'-->'%s')", GetLastError(),
                  serverIni_.GetFile().c_str(), localIni_.GetFile().c_str());
        return URC_LOCAL_FILE_COPY_ERR;
    }
    localIni_.SetFile(localIni_.GetFile());
    localVersion_ = localIni_.GetString("VER", "Ver", "0.0.0", 32);
    // An older installation starts its repairs from a copy of the updater: it gets the new one.
    const std::string repair = appDir_ + kRepairUpdater;
    if (FileExists(repair)) {
        DownInfo("Update old updatefile...");
        std::string source;
        if (!SafeJoin(appDir_, GetUpdateExeName(localIni_), source) || !CopyFileRetry(source, repair, false))
            DownError("Update old updatefile failed! (errCode:%u, cmd:'%s'-->'%s')", GetLastError(),
                      source.c_str(), repair.c_str());
    }
    if (!DeleteFolderContents(updateDir_))
        DownWarn("ClearupFolder failed! (file:'%s')", updateDir_.c_str());
    return 0;
}

int CUpdateThread::UpdateSection(SFingerSection* section) {
    bool stopped = false;
    for (SFingerItem* child : section->children) {
        int code = 0;
        if (child->jobType == JOB_SECTION) {
            code = UpdateSection(static_cast<SFingerSection*>(child));
        } else {
            bool selected = child->jobType == JOB_FILE     ? static_cast<SFileTransItem*>(child)->selected
                            : child->jobType == JOB_DELETE ? static_cast<SFingerDelItem*>(child)->selected
                                                           : false;
            if (!selected)
                continue;
            if (!stopped) {
                stopped = true;
                int r = runCmd(localIni_, section->name, "StopCmd", false);
                if (r != 0)
                    DownError("Stop mode[%s] failed! (err:%d)", section->name.c_str(), r);
            }
            code = DoFileJob(child);
        }
        if (code != 0)
            return code;
    }
    if (runCmd(localIni_, section->name, "CheckCmd", false) != 0) {
        int r = runCmd(serverIni_, section->name, "SetupCmd", false);
        if (r != 0) {
            DownError("setup mode[%s] failed! (err:%d)", section->name.c_str(), r);
            return URC_LOCAL_UPDATE_ERR;
        }
    }
    return 0;
}

int CUpdateThread::DoFileJob(SFingerItem* record) {
    std::string source, target;
    if (record->jobType == JOB_FILE) {
        if (!SafeJoin(updateDir_, record->name, source) || !SafeJoin(appDir_, record->name, target)) {
            DownError("CopyFile failed! unsafe name (file:%s)", record->name.c_str());
            return URC_LOCAL_FILE_COPY_ERR;
        }
        std::string folder, name;
        SplitPath(target, folder, name);
        CreateDirectories(folder);
        DownInfo("MoveFile:'%s'-->'%s')", source.c_str(), target.c_str());
        std::error_code ec;
        std::filesystem::rename(source, target, ec);
        if (ec && !CopyFileRetry(source, target, false)) {
            DownError("CopyFile failed! (errCode:%u, src:%s(bReadable:%d), dst:%s(bWrtable:%d))",
                      GetLastError(), source.c_str(), CanOpenForRead(source) ? 1 : 0, target.c_str(),
                      CanOpenExclusive(target) ? 1 : 0);
            return URC_LOCAL_FILE_COPY_ERR;
        }
        return 0;
    }
    if (record->jobType == JOB_DELETE) {
        if (!SafeJoin(appDir_, record->name, target)) {
            DownError("DeleteFileEx failed! unsafe name (file:'%s')", record->name.c_str());
            return URC_LOCAL_FILE_COPY_ERR;
        }
        DownInfo("Delfile:'%s')", target.c_str());
        if (!DeleteFileRetry(target, false) && static_cast<SFingerDelItem*>(record)->ignoreError == 0) {
            DownError("DeleteFileEx failed! (errCode:%u, file:'%s')", GetLastError(), target.c_str());
            return URC_LOCAL_FILE_COPY_ERR;
        }
        return 0;
    }
    DownWarn("Unknow jobType:'%d')", record->jobType);
    return 0;
}

int CUpdateThread::runCmd(const CNBUpdateIni& description, const std::string& section, const std::string& key,
                          bool mustRun) {
    std::string command(TrimBlanks(description.GetString(section, key, "", 512)));
    DownInfo("runCmd: [%s]%s=%s", section.c_str(), key.c_str(), qtutil::redactCommandLine(command).c_str());
    if (command.empty() && !mustRun)
        return 0;
    auto take = [&command](const std::string& option) {
        size_t at = command.find(option);
        if (at == std::string::npos || at == 0)
            return std::string::npos;
        return at;
    };
    bool elevate = false;
    if (size_t at = take(" /ADMIN"); at != std::string::npos) {
        command.erase(at, 7);
        elevate = true;
    }
    std::string waitMode = "WAITEXIT";
    if (size_t at = take(" /WAIT"); at != std::string::npos) {
        size_t end = command.find(' ', at + 1);
        waitMode = command.substr(at + 2, end == std::string::npos ? std::string::npos : end - at - 2);
        command.erase(at, end == std::string::npos ? std::string::npos : end - at);
    }
    bool whenExists = false;
    if (size_t at = take(" /DOWHENEXIST"); at != std::string::npos) {
        command.erase(at, 13);
        whenExists = true;
    }
    if (whenExists) {
        std::string program, parameters;
        SplitCommandLine(command, program, parameters);
        if (!FileExists(program)) {
            DownInfo("not exist: %s", program.c_str());
            return 0;
        }
    }
    if (&description == &serverIni_) {
        std::string program, parameters;
        SplitCommandLine(command, program, parameters);
        if (!InstalledByDescription(program)) {
            DownError("run exe refused, not installed by the description! (cmd:%s)",
                      qtutil::redactCommandLine(command).c_str());
            return static_cast<int>(ERROR_ACCESS_DENIED);
        }
    }
    DWORD exitCode = 0;
    DWORD error =
        command.empty() ? ERROR_FILE_NOT_FOUND : RunAndWait(&exitCode, command, elevate, waitMode.c_str());
    if (error != 0) {
        DownError("run exe failed! (errCode:%u, cmd:%s)", error, qtutil::redactCommandLine(command).c_str());
        return static_cast<int>(error);
    }
    DownInfo("cmd exitCode:%u (cmd:%s)", exitCode, qtutil::redactCommandLine(command).c_str());
    return static_cast<int>(exitCode);
}

int CUpdateThread::FinishUpdate() {
    CDBUpdate().updateDB(startVersion_, destVersion_);
    SetProgressRange(90, 100);
    return StartMainExe() ? 0 : URC_START_MEET_ERR;
}

bool CUpdateThread::StartMainExe() {
    DownInfo("Start main exe...");
    Status(GetText(8));
    std::string encoded = EncodedCommand();
    std::string meetinfo = appDir_ + "meetinfo";
    if (!DeleteFileRetry(meetinfo, false)) {
        DownError("delete meeting info file failed!");
        return false;
    }
    WriteWholeFile(meetinfo, encoded);
    if (localIni_.GetFile().empty())
        localIni_.SetFile(appDir_ + "UpdateInfo.ini");
    int code = runCmd(localIni_, GetSectionName(localIni_), "StartCmd", true);
    if (code != 0) {
        DeleteFileRetry(meetinfo, false);
        DownError("Start main exe failed! (errCode:%d)", code);
        return false;
    }
    return true;
}

}  // namespace launchet
