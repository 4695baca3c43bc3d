#include "folvane/logic/DownloadFileEngine.h"

#include "LogFile/LogLine.h"
#include "folvane/data/DataStore.h"
#include "folvane/logic/HttpClient.h"
#include "folvane/logic/HttpRequestResult.h"
#include "folvane/logic/TransferProgress.h"
#include "folvane/logic/ServiceRequest.h"

namespace Logic {
namespace {

bool IsOrgCategory(FileCategoryID c) { return c >= CategoryOrgDoc && c <= CategoryOrgOther; }

}  // namespace

int DownloadWithReports(const std::string& url, const std::string& path, const CFileDetail& row,
                        const std::atomic<bool>* stop, const std::function<bool()>& cancelled,
                        const std::function<void(const CFileTransmittingData&)>& post) {
    CTransferProgress process(row, false, cancelled, post);
    return CHttpClient(stop).Download(url, path, &process);
}

CDownloadFileEngine::CDownloadFileEngine(FileCategoryID category, const std::string& orgId)
    : CQueuedFileEngine(kDownloadEngine, category, orgId) {}

bool CDownloadFileEngine::Download(const std::shared_ptr<CFileDetail>& record) {
    if (!record)
        return false;
    return Enqueue(std::make_shared<DownloadTask>(DownloadTask{record}),
                   [&] { NotifyReport(kTaskQueued, reinterpret_cast<LPARAM>(record.get())); });
}

void CDownloadFileEngine::CancelDownload(const std::string& uid) { m_cancelList.Add(uid); }

bool CDownloadFileEngine::IsCancelled(const std::string& uid) { return m_cancelList.Take(uid); }

std::string CDownloadFileEngine::BuildDownloadUrl(const CFileDetail& record) {
    std::string scope, folder;
    if (!GetCategoryTexts(record.GetCategory(), scope, folder))
        return std::string();
    const std::string token =
        GetToken(IsOrgCategory(record.GetCategory()) ? record.GetOrgId() : std::string());
    return BuildServiceUrl(GetFileServerUrl(), kOpDownload, token,
                           {{"category", scope},
                            {"type", folder},
                            {"fileName", record.GetName()},
                            {"fileId", record.GetFileId()}});
}

void CDownloadFileEngine::RunTask(DownloadTask& task) { DownloadFileImpl(*task.record); }

int CDownloadFileEngine::DownloadFileImpl(CFileDetail& record) {
    CHttpRequestResult result(record);
    PostReport(kTaskStarted, &result);
    std::string scope, folder;
    CFileDetail row;
    if (!GetCategoryTexts(record.GetCategory(), scope, folder) ||
        !Data::CDataStore::Instance().GetFile(record, row)) {
        PostReport(kTaskEnded, &result);
        return -1;
    }
    if (!IsOrgMember(row)) {
        result.code = kCodeNotOrgMember;
        PostReport(kTaskEnded, &result);
        return -1;
    }
    const std::string token = GetToken(IsOrgCategory(row.GetCategory()) ? row.GetOrgId() : std::string());
    const std::string url = BuildServiceUrl(
        GetFileServerUrl(), kOpDownload, token,
        {{"category", scope}, {"type", folder}, {"fileName", row.GetName()}, {"fileId", row.GetFileId()}});
    VT_LOG_DEBUG("strUrl = " << RedactUrl(url));
    const std::string uid = CFileDetail(record).GetUid();
    std::function<bool()> cancelled = [&] { return IsCancelled(uid); };
    std::function<void(const CFileTransmittingData&)> post = [&](const CFileTransmittingData& data) {
        PostReport(kTaskProgress, &data);
    };
    const int code = DownloadWithReports(url, record.GetLocalPath(), record, StopFlag(), cancelled, post);
    if (code == 0) {
        row.SetLocalPath(record.GetLocalPath());
        Data::CDataStore::Instance().UpdateFile(row);
        result.code = kCodeSuccess;
        result.detail = row;
        PostReport(kTaskEnded, &result);
        return 0;
    }
    // The user's file at the target path stays: the download wrote only its own part file.
    if (code == kCodeNotFound)
        Data::CDataStore::Instance().DeleteFile(row);
    result.code = code;
    PostReport(kTaskEnded, &result);
    return -1;
}

}  // namespace Logic
