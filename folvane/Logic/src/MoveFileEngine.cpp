#include "folvane/logic/MoveFileEngine.h"

#include "LogFile/LogLine.h"
#include "folvane/data/DataStore.h"
#include "folvane/logic/HttpClient.h"
#include "folvane/logic/ServiceRequest.h"
#include "folvane/logic/UniversalResult.h"

namespace Logic {

bool CMoveFileEngine::Move(const std::shared_ptr<CFileDetail>& record, const FileCategoryID& target) {
    if (!record)
        return false;
    return Enqueue(std::make_shared<MoveTask>(MoveTask{record, target}));
}

void CMoveFileEngine::RunTask(MoveTask& task) {
    Data::CDataStore& store = Data::CDataStore::Instance();
    CFileDetail row;
    store.GetFile(*task.record, row);
    CUniversalResult payload;
    payload.category = task.target;
    payload.results.push_back(std::make_shared<CHttpRequestResult>(row));
    CHttpRequestResult& result = *payload.results.front();
    PostReport(kTaskStarted, &payload);

    std::string srcScope, srcFolder, tagScope, tagFolder;
    if (!GetCategoryTexts(row.GetCategory(), srcScope, srcFolder) ||
        !GetCategoryTexts(task.target, tagScope, tagFolder)) {
        PostReport(kTaskEnded, &payload);
        return;
    }
    const std::string url = BuildServiceUrl(GetFileServerUrl(), kOpMove, GetToken(std::string()),
                                            {{"srcCategory", srcScope},
                                             {"srcType", srcFolder},
                                             {"srcFileName", row.GetName()},
                                             {"srcFileId", row.GetFileId()},
                                             {"tagCategory", tagScope},
                                             {"tagType", tagFolder}});
    VT_LOG_DEBUG("strUrl = " << RedactUrl(url));
    std::string reply;
    CHttpClient(StopFlag()).Post(url, std::string(), reply);
    // The old row goes, and the window removes the file from the folder it left (the result's);
    // the next listing of the target folder brings the file back there.
    if (ReadServiceReply(reply, result, kReadDescription))
        store.DeleteFile(row);
    PostReport(kTaskEnded, &payload);
}

}  // namespace Logic
