// What a document window asks of the module. Reports of the file engines reach a registered window
// as posted messages: the message number is the engine's (DocReport...), the payload travels in
// wParam (taken with TakePostedPayload and checked by type), the event code in lParam.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "folvane/FileDetail.h"
#include "folvane/INmClient.h"

namespace FolvaneSvc {

// Report messages and the list events (the engines' numbers; the facade checks they agree).
enum : UINT {
    kDocReportUpload = 0x1401,
    kDocReportDownload = 0x1402,
    kDocReportDelete = 0x1403,
    kDocReportMove = 0x1404,
    kDocReportForward = 0x1405,
    kDocReportList = 0x1406,
    kDocReportShare = 0x1407,
    kDocReportOpen = 0x1408,
    kDocReportRegistered = 0x1410,  // another document window registered: clear the lists
};
enum : LPARAM {
    kDocListStarted = 0x1407,  // payload: the page key (std::string)
    kDocListBatch = 0x1408,    // payload: FileList, at most 100 records
    kDocListEnded = 0x1409,    // payload: the page key (std::string)
};
// Transfers (upload, download; open has no queue events). Payloads: DocFileResult for started,
// queued and ended, DocProgress for progress.
enum : LPARAM {
    kDocQueueStarted = 0x1501,  // no payload
    kDocTaskQueued = 0x1502,
    kDocQueueEnded = 0x1503,  // no payload
    kDocUploadStarted = 0x1402,
    kDocUploadProgress = 0x1403,
    kDocUploadEnded = 0x1404,
    kDocDownloadStarted = 0x1403,  // also an open's
    kDocDownloadProgress = 0x1404,
    kDocDownloadEnded = 0x1405,
};
// Batches: DocBatchResult.
enum : LPARAM {
    kDocDeleteEnded = 0x1406,
    kDocMoveEnded = 0x1407,
    kDocForwardEnded = 0x1408,
    kDocShareEnded = 0x140A,
};

// One file's outcome (code 199 while it runs, 200 done; the engines' codes otherwise).
struct DocFileResult {
    int code = 0;
    CFileDetail file;
};
struct DocProgress {
    int64_t total = 0, done = 0;
    uint32_t tick = 0;  // GetTickCount() of the sample
    CFileDetail file;
};
struct DocBatchResult {
    int category = 0;                         // a move's target category
    std::shared_ptr<ForwardTargets> targets;  // a forward's targets
    std::vector<DocFileResult> results;       // one per file, in request order
};

class IDocumentService {
public:
    virtual ~IDocumentService() = default;
    // The window hears the engines' reports from now on; the windows registered before it are
    // told to clear their lists.
    virtual void RegisterWindow(HWND wnd) = 0;
    // No report reaches the window any more (its own work goes on).
    virtual void UnregisterWindow(HWND wnd) = 0;
    // Lists one page: first its local rows, then the service's changes (kDocListStarted ...).
    virtual bool ListFiles(FileCategoryID category, const std::string& orgId) = 0;
    // As ListFiles, after a listing of that page still running has ended.
    virtual bool ReloadFiles(FileCategoryID category, const std::string& orgId) = 0;
    // (id, name) of the user's organisations, in the host's order.
    virtual IdNameList GetOrgList() = 0;
    // The host's right records carried by its rights reply (kDocRightsReplyMsg), which it takes
    // over; empty without a host.
    virtual IdNameList GetOrgRights(WPARAM wParam, LPARAM lParam) = 0;
    // The host's display name of a user id; empty when unknown.
    virtual std::string GetDisplayName(const std::string& userId) = 0;
    // The host's folder of received files, where a file is saved unless the user picks another;
    // empty when there is none.
    virtual std::string ReceiveFolder() = 0;
    // Whether any file engine still works.
    virtual bool IsRunning() = 0;
    // Writes each cloud record's download address into its RemotePath.
    virtual bool FillDownloadUrls(const FileList& records) = 0;

    // File actions. The reports of those given a window go to that window only.
    virtual bool OpenFile(const std::shared_ptr<CFileDetail>& record) = 0;
    virtual bool CancelOpen(const std::shared_ptr<CFileDetail>& record) = 0;
    // Downloads into the record's LocalPath.
    virtual bool DownloadFile(HWND wnd, const std::shared_ptr<CFileDetail>& record) = 0;
    // Each record into folder under a free name (local copies are copied).
    virtual bool SaveFiles(HWND wnd, const FileList& records, const std::string& folder) = 0;
    virtual bool CancelDownload(const CFileDetail& record) = 0;
    virtual bool UploadFiles(HWND wnd, const FileList& records, FileCategoryID target) = 0;
    virtual bool CancelUpload(const CFileDetail& record) = 0;
    virtual bool DeleteFiles(const FileList& records, bool deleteLocalFiles) = 0;
    virtual bool MoveFiles(const FileList& records, FileCategoryID target) = 0;
    virtual bool ShareFiles(HWND wnd, const FileList& records) = 0;
    virtual bool TransmitFiles(HWND wnd, const FileList& records,
                               std::shared_ptr<ForwardTargets> targets) = 0;
    // The host's contact selector; 6 when the user chose targets.
    virtual int SelectForwardTargets(HWND owner, std::shared_ptr<ForwardTargets> targets) = 0;
    // Hands forwarded (with their targets) or shared files to the main window.
    virtual bool PostForwarded(const FileList& files, std::shared_ptr<ForwardTargets> targets) = 0;
    virtual bool PostShared(const FileList& files) = 0;
};

}  // namespace FolvaneSvc
