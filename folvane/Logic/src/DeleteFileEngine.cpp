#include "folvane/logic/DeleteFileEngine.h"

#include <filesystem>

#include "LogFile/LogLine.h"
#include "folvane/data/DataStore.h"
#include "folvane/logic/HttpClient.h"
#include "folvane/logic/ServiceRequest.h"
#include "folvane/logic/UniversalResult.h"

namespace Logic {
namespace {

CUniversalResult OneResult(int category, const CFileDetail& record) {
    CUniversalResult payload;
    payload.category = category;
    payload.results.push_back(std::make_shared<CHttpRequestResult>(record));
    return payload;
}

void RemoveLocalCopy(const CFileDetail& row) {
    std::error_code ec;
    if (!row.GetLocalPath().empty())
        std::filesystem::remove(row.GetLocalPath(), ec);
}

}  // namespace

bool CDeleteFileEngine::Delete(const std::shared_ptr<CFileDetail>& record, bool deleteLocalFile) {
    if (!record)
        return false;
    return Enqueue(std::make_shared<DeleteTask>(DeleteTask{record, deleteLocalFile}));
}

void CDeleteFileEngine::RunTask(DeleteTask& task) {
    CUniversalResult started = OneResult(0, *task.record);
    PostReport(kTaskStarted, &started);
    Data::CDataStore& store = Data::CDataStore::Instance();
    CFileDetail row;
    store.GetFile(*task.record, row);
    CUniversalResult finished = OneResult(0, row);
    CHttpRequestResult& result = *finished.results.front();
    if (row.GetCategory() == CategoryReceived || row.GetCategory() == CategorySent) {
        if (task.deleteLocalFile)
            RemoveLocalCopy(row);
        store.DeleteFile(row);
        result.code = kCodeSuccess;
        result.description = "操作成功";
        PostReport(kTaskEnded, &finished);
        return;
    }
    std::string scope, folder;
    if (!GetCategoryTexts(row.GetCategory(), scope, folder)) {
        PostReport(kTaskEnded, &finished);
        return;
    }
    const std::string url = BuildServiceUrl(
        GetFileServerUrl(), kOpDelete, GetToken(std::string()),
        {{"category", scope}, {"type", folder}, {"fileName", row.GetName()}, {"fileId", row.GetFileId()}});
    VT_LOG_DEBUG("strUrl = " << RedactUrl(url));
    std::string reply;
    CHttpClient(StopFlag()).Post(url, std::string(), reply);
    if (ReadServiceReply(reply, result, kReadDescription)) {
        if (task.deleteLocalFile)
            RemoveLocalCopy(row);
        store.DeleteFile(row);
    }
    PostReport(kTaskEnded, &finished);
}

}  // namespace Logic
