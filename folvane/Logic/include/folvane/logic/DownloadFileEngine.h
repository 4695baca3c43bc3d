// Downloads cloud files to the local paths their records carry, one after another, with start,
// progress and result reports (message 0x1402), and records the new local path in the table. A
// download is cancelled by its record's uid.
#pragma once

#include <functional>

#include "folvane/logic/CancelList.h"
#include "folvane/logic/FileTransmittingData.h"

#include "folvane/logic/QueuedFileEngine.h"

namespace Logic {

struct DownloadTask {
    std::shared_ptr<CFileDetail> record;
};

class CDownloadFileEngine : public CQueuedFileEngine<DownloadTask> {
public:
    // Events of message 0x1402.
    enum : WPARAM {
        kTaskStarted = 0x1403,    // CHttpRequestResult, code 199
        kTaskProgress = 0x1404,   // CFileTransmittingData
        kTaskEnded = 0x1405,      // CHttpRequestResult with the final code
        kWorkerStarted = 0x1501,  // Notify: queue length when the worker started
        kTaskQueued = 0x1502,     // Notify: the queued record (not handed over)
        kWorkerEnded = 0x1503,    // Notify: the same length
    };

    CDownloadFileEngine(FileCategoryID category, const std::string& orgId);
    ~CDownloadFileEngine() override { StopAndJoin(); }

    bool Download(const std::shared_ptr<CFileDetail>& record) override;
    void CancelDownload(const std::string& uid) override;
    // The address of a record's file on the service; empty when its category has no service names.
    std::string BuildDownloadUrl(const CFileDetail& record);
    // Whether the uid was cancelled (the one entry is consumed).
    bool IsCancelled(const std::string& uid);

protected:
    void RunTask(DownloadTask& task) override;
    void OnWorkerStart(size_t queued) override { NotifyReport(kWorkerStarted, static_cast<LPARAM>(queued)); }
    void OnWorkerEnd(size_t queued) override { NotifyReport(kWorkerEnded, static_cast<LPARAM>(queued)); }

private:
    int DownloadFileImpl(CFileDetail& record);

    CCancelList m_cancelList;
};

// Fetches url into path for an engine: thinned progress reports through post, a stop when
// cancelled() says so (code 42). Shared by the download and open engines.
int DownloadWithReports(const std::string& url, const std::string& path, const CFileDetail& row,
                        const std::atomic<bool>* stop, const std::function<bool()>& cancelled,
                        const std::function<void(const CFileTransmittingData&)>& post);

}  // namespace Logic
