// The engine's exchanges with its servers: the two web-server requests, the transfers of
// descriptions and files, and the error report.
#include <netdb.h>
#include <unistd.h>
#include <zlib.h>

#include <cctype>

#include "base/Files.h"
#include "base/Texts.h"
#include "base/TraceManager.h"
#include "qtutil/Redact.h"
#include "core/UrlCommand.h"
#include "updater/UpdateThread.h"
#include "updater/UpdaterContext.h"
#include "win/Profile.h"

namespace launchet {

namespace {
constexpr int64_t kUnknownTransferSize = 3145728;
}

WebAnswer ReadMeetInfoAnswer(const std::string& answer) {
    WebAnswer read;
    if (answer.size() >= 5 && AsciiLower(answer.substr(0, 5)) == "erro:") {
        const std::string rest = answer.substr(5);
        read.message = rest;
        const size_t blank = rest.find(' ');
        int number = -1;
        if (blank != std::string::npos && blank > 0 && isdigit(static_cast<unsigned char>(rest[0]))) {
            number = ParseDecimalInt(rest.substr(0, blank));
            read.message = rest.substr(blank + 1);
        }
        read.stated = true;
        read.code = number == 2 ? URC_SVR_MEET_STOPPED : URC_SVR_ERR;
        return read;
    }
    std::string prefix, body;
    CmdParamDeal parsed;
    if (DecodeCmdLine(answer, prefix, body))
        parsed.Parse(body, '\n', '=');
    read.value = parsed.GetString("-DOMAIN");
    read.code = read.value.empty() ? URC_SVR_ERR : 0;
    return read;
}

WebAnswer ReadClientVerAnswer(const std::string& answer, std::string& spVer, std::string& upUrl) {
    WebAnswer read;
    CmdParamDeal parsed;
    parsed.Parse(answer, '\n', '=');
    const std::string err = parsed.GetString("-ERR");
    if (!err.empty()) {
        read.stated = true;
        read.message = err;
        read.code = URC_SVR_ERR;
        return read;
    }
    spVer = parsed.GetString("-SPVER");
    upUrl = parsed.GetString("-UPURL");
    read.code = spVer.empty() || upUrl.empty() ? URC_MEETINFO_ERR : 0;
    return read;
}

int CUpdateThread::PrepareWebServer() {
    std::string web = Context().params.GetString("-WEBSVR");
    if (web.empty()) {
        DownError("no WEBSVR param!");
        return URC_PARAM_ERR;
    }
    if (!transfer_->SetSverInfo(web)) {
        DownError("SetSverInfo failed!");
        return URC_PARAM_ERR;
    }
    transfer_->SetMaxConnNum(5);
    return 0;
}

int CUpdateThread::QueryMeetingInfo(std::string& domain) {
    if (int code = PrepareWebServer())
        return code;
    auto item = std::make_unique<SFileTransItem>("meetinfo", true);
    item->itemSize = -1;
    item->svrFileName = "/servlet/getClientAccKey";
    item->dataSize = -1;
    item->postData = EncodedCommand();
    DownDebug("Get meettinginfo param: %s", qtutil::redactUrlCommand(item->postData).c_str());
    SFileTransItem* raw = item.get();
    requests_.push_back(std::move(item));
    if (!DownloadFiles({raw}, updateDir_, false)) {
        DownError("down MEETINFO file failed!");
        return URC_DOWNLOAD_ERR;
    }
    std::string path = updateDir_ + "meetinfo", answer;
    if (!ReadWholeFile(path, answer)) {
        DownError("read meetInfo data failed! (file:%s)", path.c_str());
        return URC_DOWNLOAD_ERR;
    }
    DeleteFileRetry(path, false);
    const WebAnswer read = ReadMeetInfoAnswer(answer);
    if (read.stated) {
        const int meetId = Context().params.GetInt("-MEET");
        if (read.code == URC_SVR_MEET_STOPPED)
            DownInfo("MeetingInfo(meetid:%d), %s", meetId, answer.c_str());
        else
            DownError("MeetingInfo(meetid:%d), %s", meetId, answer.c_str());
        if (ui_)
            ui_->serverMessage(read.message);
        return read.code;
    }
    DownDebug("MeetingInfo: %s", qtutil::redactUrlCommand(answer).c_str());
    if (read.code != 0) {
        DownWarn("No domainID in MeetingInfo!");
        return read.code;
    }
    domain = read.value;
    return 0;
}

int CUpdateThread::QueryClientVer(std::string& spVer, std::string& upUrl) {
    if (int code = PrepareWebServer())
        return code;
    auto item = std::make_unique<SFileTransItem>("GetClientVerRsp", true);
    item->itemSize = -1;
    item->svrFileName = "servlet/QueryClientVer";
    item->dataSize = -1;
    item->postData = Context().params.Join('\n', '=');
    DownDebug("Get ClientVer param: %s", qtutil::redactBody(item->postData).c_str());
    SFileTransItem* raw = item.get();
    requests_.push_back(std::move(item));
    if (!DownloadFiles({raw}, updateDir_, false)) {
        DownError("Get ClientVer file failed!");
        return URC_DOWNLOAD_ERR;
    }
    std::string path = updateDir_ + "GetClientVerRsp", answer;
    if (!ReadWholeFile(path, answer)) {
        DownError("read ClientVer data failed! (file:%s)", path.c_str());
        return URC_DOWNLOAD_ERR;
    }
    DeleteFileRetry(path, false);
    const WebAnswer read = ReadClientVerAnswer(answer, spVer, upUrl);
    if (read.stated) {
        DownError("get ClientVerInfo failed! (%s)", qtutil::redactBody(answer).c_str());
        if (ui_)
            ui_->serverMessage(read.message);
        return read.code;
    }
    DownDebug("ClientVerInfo: %s", qtutil::redactBody(answer).c_str());
    if (read.code != 0)
        DownError("get ClientVerInfo failed! (%s)", qtutil::redactBody(answer).c_str());
    return read.code;
}

bool CUpdateThread::DownloadFinger() {
    auto item = std::make_unique<SFileTransItem>("UpdateInfo.ini", true);
    item->itemSize = -1;
    item->dataSize = -1;
    item->svrFileName = "UpdateInfo.ini." + destVersion_;
    SFileTransItem* raw = item.get();
    requests_.push_back(std::move(item));
    if (!DownloadFiles({raw}, updateDir_, true)) {
        DownError("down FINGER file failed! ");
        return false;
    }
    return true;
}

bool CUpdateThread::DownloadFiles(const std::vector<SFileTransItem*>& list, const std::string& folder,
                                  bool useRanges) {
    if (list.empty()) {
        DownInfo("no files need download!");
        return true;
    }
    std::string noDown = GetIniString(testCfg_, "CFG", "nodownfiles", "", 4096);
    DownInfo("cfg nodownfiles: %s", noDown.c_str());
    tasks_.clear();
    for (size_t i = 0; i < list.size(); ++i) {
        SFileTransItem* item = list[i];
        if (!noDown.empty() && noDown.find(item->name + ";") != std::string::npos) {
            DownDebug("file cfg to undownload! (file:%s)", item->name.c_str());
            continue;
        }
        if (item->jobType != JOB_FILE && item->jobType != JOB_REQUEST)
            continue;
        std::string target;
        if (!SafeJoin(folder, item->name, target)) {
            DownError("unsafe file name refused! (name:%s)", item->name.c_str());
            return false;
        }
        auto task = std::make_unique<TransferTask>();
        task->fileID = static_cast<int>(i);
        task->useRanges = useRanges;
        task->item = item;
        task->tmpPath = target + ".tmp";
        tasks_[task->fileID] = std::move(task);
    }
    if (!RunTransfers(folder))
        return false;
    DownInfo("%zu files has been completed!", tasks_.size());
    return true;
}

bool CUpdateThread::RunTransfers(const std::string&) {
    decoder_.Start();
    transfer_->SetTimeout(transferTimeout_);
    for (auto& [id, task] : tasks_)
        transfer_->getFile(id, task->item->svrFileName, task->tmpPath, task->useRanges, task->item->postData);
    if (!transfer_->start(0, true)) {
        DownError("start mutiHttp!");
        decoder_.Stop(0);
        decoder_.Join();
        return false;
    }
    transfer_->WaitForStop();
    DownDebug("mutiHttp stopped(errCode:%d)!", 0);
    decoder_.Stop(0);
    decoder_.Join();
    for (auto& [id, task] : tasks_) {
        if (task->decodeState != 1) {
            DownWarn("file decode failed! (file:%s)", task->item->name.c_str());
            return false;
        }
    }
    return true;
}

void CUpdateThread::OnProgress(int fileID, int64_t, int64_t transferred, int) {
    auto it = tasks_.find(fileID);
    if (it == tasks_.end())
        return;
    it->second->received = transferred < 0 ? 0 : transferred;
    int64_t total = 0, done = 0;
    for (auto& [id, task] : tasks_) {
        total += task->item->dataSize < 0 ? kUnknownTransferSize : task->item->dataSize;
        done += task->received;
    }
    if (total <= 0 || !ui_)
        return;
    int64_t share = std::min<int64_t>(done * 100 / total, 100);
    ui_->progress(static_cast<int>(progressLow_ + share * (progressHigh_ - progressLow_) / 100));
}

void CUpdateThread::OnFileFinished(int fileID, int errCode, int) {
    auto it = tasks_.find(fileID);
    if (it == tasks_.end())
        return;
    TransferTask& task = *it->second;
    if (errCode != 0) {
        // A failed transfer never reaches the decoder: its partial file must not be installed.
        task.decodeState = -1;
        return;
    }
    CDecodeNetFileThead::DecodeInfo info;
    info.fileid = fileID;
    info.srcFile = task.tmpPath;
    info.dstFile = task.tmpPath.substr(0, task.tmpPath.size() - 4);
    info.item = task.item;
    decoder_.Decode(info, this);
}

void CUpdateThread::OnDecodeResult(int fileid, bool result) {
    auto it = tasks_.find(fileid);
    if (it != tasks_.end())
        it->second->decodeState = result ? 1 : -1;
}

bool CUpdateThread::BuildErrReport(std::string& body) {
    std::string userCfg = UpdaterEnv().appDir + "UserCfg.ini";
    std::string user = GetIniString(userCfg, "CFG", "UsrID", "", 64);
    if (user.empty()) {
        user = CreateGuidString();
        WritePrivateProfileString("CFG", "UsrID", user.c_str(), userCfg.c_str());
    }
    std::string address;
    char host[256] = {0};
    if (gethostname(host, sizeof host - 1) == 0) {
        addrinfo hints{}, *res = nullptr;
        hints.ai_family = AF_INET;
        if (getaddrinfo(host, nullptr, &hints, &res) == 0 && res) {
            char text[64];
            if (getnameinfo(res->ai_addr, res->ai_addrlen, text, sizeof text, nullptr, 0, NI_NUMERICHOST) ==
                0)
                address = text;
            freeaddrinfo(res);
        }
    }
    std::string header = "--------------------\nversion:" + localVersion_ + ";client:" + user +
                         ";clientIP:" + address + ";module:update;conferenceID:" + meetingId_ + ";termID:;\n";
    std::string tail(20480, '\0');
    int n = CTraceManager::Instance().ReadErrTail(tail.data(), static_cast<int>(tail.size()), true);
    if (n <= 0) {
        DownError("Get LastErrLogData failed!");
        return false;
    }
    std::string plain = header + tail.substr(0, static_cast<size_t>(n));
    uLongf size = compressBound(plain.size());
    body.assign(size, '\0');
    int rc = compress2(reinterpret_cast<Bytef*>(body.data()), &size,
                       reinterpret_cast<const Bytef*>(plain.data()), plain.size(), 6);
    if (rc != Z_OK) {
        DownError("zip err log failed! (err:%d)", rc);
        return false;
    }
    body.resize(size);
    return true;
}

void CUpdateThread::ReportError() {
    std::string cfg = Context().params.GetString("-LOGCFG"), field;
    if (!Context().params.HasKey("-LOGCFG"))
        DownWarn("no LOGCFG param!");
    std::string hostPort;
    if (cfg.empty() || !GetDataFromItemStr(cfg, 1, ';', field) || field.empty()) {
        DownWarn("LOGCFG param err!");
        field = Context().logServer;
    }
    std::string host, port;
    GetDataFromItemStr(field, 0, ':', host);
    if (!GetDataFromItemStr(field, 2, ':', port) || port.empty())
        port = "80";
    if (host.empty()) {
        DownError("LOGSvr ip param err!");
        return;
    }
    if (!transfer_->SetSverInfo(host + ":" + port + "/logsvr/reporterr"))
        return;
    transfer_->SetMaxConnNum(1);
    transferTimeout_ = 10000;
    std::string body;
    if (!BuildErrReport(body))
        return;
    // The compressed report goes out whole as the body of a POST.
    auto item = std::make_unique<SFileTransItem>("reporterr", false);
    item->itemSize = -1;
    item->dataSize = static_cast<int64_t>(body.size());
    item->postData = body;
    SFileTransItem* raw = item.get();
    requests_.push_back(std::move(item));
    DownloadFiles({raw}, updateDir_, false);
}

}  // namespace launchet
