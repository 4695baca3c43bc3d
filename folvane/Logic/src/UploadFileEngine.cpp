#include "folvane/logic/UploadFileEngine.h"

#include "LogFile/LogLine.h"
#include "folvane/logic/FileTransmittingData.h"
#include "folvane/logic/HttpClient.h"
#include "folvane/logic/HttpRequestResult.h"
#include "folvane/logic/TransferProgress.h"
#include "folvane/logic/ServiceRequest.h"

namespace Logic {
bool CUploadFileEngine::Upload(const std::shared_ptr<CFileDetail>& record, const FileCategoryID& target,
                               const std::string&) {
    if (!record)
        return false;
    return Enqueue(std::make_shared<UploadTask>(UploadTask{record, target}),
                   [&] { NotifyReport(kTaskQueued, reinterpret_cast<LPARAM>(record.get())); });
}

void CUploadFileEngine::CancelUpload(const std::string& uid) { m_cancelList.Add(uid); }

bool CUploadFileEngine::IsCancelled(const std::string& uid) { return m_cancelList.Take(uid); }

void CUploadFileEngine::RunTask(UploadTask& task) {
    const CFileDetail record = *task.record;
    CHttpRequestResult result(record);
    PostReport(kTaskStarted, &result);
    if (record.GetSize() > kLargestFile) {
        result.code = kCodeTooLarge;
        PostReport(kTaskEnded, &result);
        return;
    }
    std::string scope, folder;
    if (!GetCategoryTexts(task.target, scope, folder)) {
        PostReport(kTaskEnded, &result);
        return;
    }
    const std::string& path = record.GetLocalPath();
    const std::string url = BuildServiceUrl(GetFileServerUrl(), kOpUpload, GetToken(std::string()),
                                            {{"profileId", GetUserId()},
                                             {"category", scope},
                                             {"type", folder},
                                             {"fileName", record.GetName()},
                                             {"hashCode", GetFileMd5(path)}});
    VT_LOG_DEBUG("strUrl = " << RedactUrl(url));
    std::function<void(const CFileTransmittingData&)> post = [this](const CFileTransmittingData& data) {
        PostReport(kTaskProgress, &data);
    };
    const std::string uid = CFileDetail(record).GetUid();
    CTransferProgress process(
        record, true, [this, uid] { return IsCancelled(uid); }, post);
    std::string reply;
    const int code = CHttpClient(StopFlag()).Upload(url, path, &process, reply);
    if (code != 0) {
        VT_LOG_ERROR("http request error " << code);
        PostReport(kTaskEnded, &result);
        return;
    }
    if (ReadServiceReply(reply, result, kReadDescriptionOnFailure))
        VT_LOG_DEBUG("response:\n" << reply);
    PostReport(kTaskEnded, &result);
}

}  // namespace Logic
