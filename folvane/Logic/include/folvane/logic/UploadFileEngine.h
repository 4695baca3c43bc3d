// Uploads local files into a cloud folder through the service's "upload" (the file's MD5 in the
// address), one after another, with start, progress and result reports (message 0x1401). An
// upload is cancelled by its record's uid. The local table is not touched.
#pragma once

#include "folvane/logic/CancelList.h"
#include "folvane/logic/QueuedFileEngine.h"

namespace Logic {

struct UploadTask {
    std::shared_ptr<CFileDetail> record;
    FileCategoryID target = CategoryNone;
};

class CUploadFileEngine : public CQueuedFileEngine<UploadTask> {
public:
    enum : WPARAM {
        kTaskStarted = 0x1402,    // CHttpRequestResult, code 199
        kTaskProgress = 0x1403,   // CFileTransmittingData
        kTaskEnded = 0x1404,      // CHttpRequestResult with the final code
        kWorkerStarted = 0x1501,  // Notify: queue length
        kTaskQueued = 0x1502,     // Notify: the queued record (not handed over)
        kWorkerEnded = 0x1503,
    };
    static constexpr uint64_t kLargestFile = 4294967296ull;

    CUploadFileEngine(FileCategoryID category, const std::string& orgId)
        : CQueuedFileEngine(kUploadEngine, category, orgId) {}
    ~CUploadFileEngine() override { StopAndJoin(); }

    bool Upload(const std::shared_ptr<CFileDetail>& record, const FileCategoryID& target,
                const std::string& unused) override;
    void CancelUpload(const std::string& uid) override;
    bool IsCancelled(const std::string& uid);

protected:
    void RunTask(UploadTask& task) override;
    void OnWorkerStart(size_t queued) override { NotifyReport(kWorkerStarted, static_cast<LPARAM>(queued)); }
    void OnWorkerEnd(size_t queued) override { NotifyReport(kWorkerEnded, static_cast<LPARAM>(queued)); }

private:
    CCancelList m_cancelList;
};

}  // namespace Logic
