// Downloads a queue of files from a list of servers, one connection per server, several
// connections on one file at once through byte ranges. The owner calls the CMutilTransfer
// operations from its thread; everything else runs on the downloader's own thread.
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "download/DownloadFile.h"
#include "download/HttpConnection.h"
#include "download/MsgThread.h"

namespace launchet {

// Implemented by the owner; called on the downloader's thread.
class CMutilTransferCallBack {
public:
    virtual ~CMutilTransferCallBack() = default;
    virtual void OnProgress(int /*fileID*/, int64_t /*fileSize*/, int64_t /*transferred*/,
                            int /*userParam*/) {}
    virtual void OnFileFinished(int /*fileID*/, int /*errCode*/, int /*userParam*/) {}
    virtual void OnAllFinished(int /*userParam*/, bool /*allSucceeded*/) {}
    virtual void OnMainConn(const std::string& /*serverInfo*/, int /*userParam*/) {}
};

class CMutilTransfer {
public:
    virtual void SetCallBack(CMutilTransferCallBack* callback) = 0;
    virtual bool SetProxy(const std::string& host, uint16_t port, const std::string& user,
                          const std::string& password) = 0;
    virtual bool SetSverInfo(const std::string& servers) = 0;
    virtual void SetMaxConnNum(int n) = 0;
    virtual void SetTimeout(uint32_t ms) = 0;
    // postData is sent as the body of a POST, whole, with its length.
    virtual bool getFile(int fileID, const std::string& svrFileName, const std::string& locFileName,
                         bool bUseHttpRange, const std::string& postData) = 0;
    virtual bool start(int userParam, bool stopWhenOneFileFailed) = 0;
    virtual void stop() = 0;
    virtual void WaitForStop() = 0;
    // The last call; after WaitForStop.
    virtual void Destroy() = 0;

protected:
    virtual ~CMutilTransfer() = default;
};

// Errors that end a file.
enum DownloadFileError { DL_OK = 0, DL_TIMEOUT = 2, DL_SIZE_MISMATCH = 3, DL_LOCAL_FILE = 4 };

CMutilTransfer* CreateMultiDownload(const char* name);

class CMultiDownloadMgr : public CMsgThread, public CConnectionCallBack, public CMutilTransfer {
public:
    explicit CMultiDownloadMgr(const char* name);

    void SetCallBack(CMutilTransferCallBack* callback) override { callback_ = callback; }
    bool SetProxy(const std::string& host, uint16_t port, const std::string& user,
                  const std::string& password) override;
    bool SetSverInfo(const std::string& servers) override;
    void SetMaxConnNum(int n) override { maxConnNum_ = n; }
    void SetTimeout(uint32_t ms) override { timeout_ = ms; }
    bool getFile(int fileID, const std::string& svrFileName, const std::string& locFileName,
                 bool bUseHttpRange, const std::string& postData) override;
    bool start(int userParam, bool stopWhenOneFileFailed) override;
    void stop() override;
    void WaitForStop() override;
    void Destroy() override;
    virtual void StopDownload(int code);

    // CConnectionCallBack: post only.
    void OnRecvFileSize(CHttpConnection* conn, int kind, int64_t size) override;
    void OnSendProgress(CHttpConnection* conn, int64_t sent) override;
    void OnRecvData(CHttpConnection* conn, int64_t pos, int len, const char* data) override;
    void OnSpeed(CHttpConnection* conn, double speed) override;
    void OnTransfFin(CHttpConnection* conn, int errCode) override;

    struct DownLoadFileInfo : FileMgr {
        using FileMgr::FileMgr;
        int state = 0;  // 0 queued, 1 downloading, 2 failed, 3 succeeded
    };

protected:
    ~CMultiDownloadMgr() override;
    void Run() override;
    void OnMsg(CMsg* msg) override;
    void OnTimer(int id) override;

private:
    struct SpeedSample {
        int64_t startTime;
        int64_t bytes;
        int64_t duration;
    };
    struct ConnInfo : ConnRef {
        std::string serverInfo;
        double lastSpeed = 100.0;
        std::list<SpeedSample> samples;
        int errTimes = 0;
        int64_t lastErrTime = 0;
        // A transfer was handed out and its end notice is not handled yet: its data may still be
        // queued, so the connection gets nothing new until then.
        bool inFlight = false;
    };

    ConnInfo* RecordOf(CHttpConnection* conn);
    bool IsReady(ConnInfo* record, int64_t now);
    void StartSample(ConnInfo* record, int64_t now);
    void SpeedProgress(ConnInfo* record, int64_t bytes, int64_t now);
    void Tick();
    void StartNextFile();
    void EndFile(int code);
    void OnEndFile(int code);
    void ReportProgress();
    void DispatchTasks();
    bool DispatchTask(ConnInfo* record, FileBlock* block);
    void OnMsgTransfFin(ConnInfo* record, int code);
    void OnMsgRecvData(ConnInfo* record, int64_t pos, const char* data, int size);
    void OnMsgFileSize(ConnInfo* record, int64_t size);
    void StopAllConn();
    void RemoveAllConn();

    std::string name_;
    uint32_t timeout_ = 60000;
    int maxConnNum_ = 5;
    bool rangeSupported_ = false;
    bool stopWhenOneFileFailed_ = false;
    std::string proxyHost_, proxyUser_, proxyPassword_;
    uint16_t proxyPort_ = 0;
    CMutilTransferCallBack* callback_ = nullptr;
    int userParam_ = 0;
    std::vector<std::unique_ptr<DownLoadFileInfo>> allFiles_;
    std::list<DownLoadFileInfo*> pendingFiles_;
    DownLoadFileInfo* currentFile_ = nullptr;
    std::vector<std::unique_ptr<ConnInfo>> conns_;  // the order of the server list
    std::vector<ConnInfo*> order_;                  // sorted by speed before each dispatch
    ConnInfo* mainConn_ = nullptr;
    int64_t lastActivity_ = 0;
    // Between EndFile and the handling of its message: the file gets no new ranges and no second end.
    bool fileEnding_ = false;
};

}  // namespace launchet
