// The update engine: one run brings the installation in the application folder to the
// destination version and starts the product, reporting to the progress dialog.
#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "download/MsgThread.h"
#include "download/MultiDownloadMgr.h"
#include "updater/DecodeNetFile.h"
#include "updater/FingerFile.h"
#include "updater/NBUpdateIni.h"
#include "updater_services/UpdaterService.h"

namespace launchet {

// Packed "a.b.c.d", each part cut to 8 bits, the first in the top byte.
struct CVersion {
    explicit CVersion(const std::string& text);
    uint32_t value = 0;
    std::string text;
};

// What one of the web server's answers says: code 0 and its value, or a failure code; stated when
// the service gave its reason (message, shown to the user).
struct WebAnswer {
    int code = 0;
    bool stated = false;
    std::string value;
    std::string message;
};
// The meeting-information answer: "erro:" and the reason, a number and a blank before it when the
// service gives one (2: the meeting is over), or the command text whose "-DOMAIN" is the value.
WebAnswer ReadMeetInfoAnswer(const std::string& answer);
// The client-version answer, lines of key=value: "-ERR" with the reason, or "-SPVER" and "-UPURL",
// both needed.
WebAnswer ReadClientVerAnswer(const std::string& answer, std::string& spVer, std::string& upUrl);

class CUpdateThread : public CMsgThread, public CMutilTransferCallBack, public DecodeCallBack {
public:
    CUpdateThread();
    ~CUpdateThread() override;

    void SetUi(CUpdateHandle* ui) { ui_ = ui; }
    // Time without progress after which a file transfer fails (the downloader's default otherwise).
    void SetTransferTimeout(uint32_t ms) { transferTimeout_ = ms; }
    int Result() const { return result_; }

    // The steps of a run, on the engine's thread.
    int RunUpdate();
    int QueryDestVersion();
    int DoUpdate();
    int FinishUpdate();

    // Runs a command key of a description section; the exit code, 0 when not waited for. A command
    // of the downloaded description runs only a program that description installs in the
    // application folder; any other is refused (ERROR_ACCESS_DENIED).
    int runCmd(const CNBUpdateIni& description, const std::string& section, const std::string& key,
               bool mustRun);

protected:
    void Run() override;

    // Transfers: downloader and decoder callbacks.
    void OnProgress(int fileID, int64_t fileSize, int64_t transferred, int userParam) override;
    void OnFileFinished(int fileID, int errCode, int userParam) override;
    void OnDecodeResult(int fileid, bool result) override;

private:
    struct TransferTask {
        int fileID;
        bool useRanges;
        std::atomic<int64_t> received{0};
        std::atomic<int> decodeState{0};  // 0 pending, 1 decoded, -1 failed
        SFileTransItem* item;
        std::string tmpPath;
    };

    int QueryMeetingInfo(std::string& domain);
    int QueryClientVer(std::string& spVer, std::string& upUrl);
    int PrepareWebServer();
    bool DownloadFinger();
    bool DownloadFiles(const std::vector<SFileTransItem*>& list, const std::string& folder, bool useRanges);
    bool RunTransfers(const std::string& folder);
    void ReportError();
    bool BuildErrReport(std::string& body);
    std::string EncodedCommand();

    void LoadVersions();
    bool CalculateUpdateFigerFile();
    int CheckUpdateExe();
    int RunNewUpdate();
    int LocalVerUpdate();
    int UpdateSection(SFingerSection* section);
    int DoFileJob(SFingerItem* record);
    bool StartMainExe();
    bool RunningInUpdateDir() const;
    void SetProgressRange(int low, int high);
    void Status(const std::string& text);
    static bool InList(const FingerList& list, const std::string& name);
    bool InstalledByDescription(const std::string& program) const;

    CUpdateHandle* ui_ = nullptr;
    uint32_t transferTimeout_ = 60000;
    int result_ = -1;
    std::string meetingId_;
    std::string startVersion_, localVersion_ = "0.0.0", serverVersion_ = "0.0.0";
    std::string destVersion_, serverList_;
    std::string appDir_, updateDir_, testCfg_;
    FingerList downloadList_, updateList_;
    CNBUpdateIni localIni_, serverIni_;
    CFingerFile localFinger_, serverFinger_;
    CMutilTransfer* transfer_ = nullptr;
    CDecodeNetFileThead decoder_;
    std::map<int, std::unique_ptr<TransferTask>> tasks_;
    std::atomic<int> progressLow_{0}, progressHigh_{0};
    std::vector<std::unique_ptr<SFileTransItem>> requests_;  // the engine's own request records
};

}  // namespace launchet
