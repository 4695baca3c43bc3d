#include "TaskLiveRequests.h"

#include <QJsonArray>

#include "kernova_data/KernovaLog.h"
#include "UniversalPlatform.h"
#include "Web/WebHelpers.h"

namespace {

const char* const kPaths[] = {
    "SolvarVideo/livevideostart/startLiveVideoNext.do",
    "SolvarVideo/livevideoend/endLiveVideo.do",
    "SolvarVideo/livevideoinfo/pauseOrStart.do",
    "SolvarVideo/livevideoinfo/pauseOrStart.do",
};
const char* const kOperationParts[] = {"&liveState=1", "&liveState=2", "&opType=2", "&opType=1"};

std::string ownJid() { return UniversalPlatform::instance().account(); }

template <class Result>
void reportFailure(Result* result, int code, const std::string& text) {
    if (result)
        result->onFailure(code, text);
}

}  // namespace

TaskSwitchLiveStatus::TaskSwitchLiveStatus(int operation, const std::string& idLive,
                                           const std::string& idMeeting, int tokenType,
                                           const std::string& password, CVT::OnResult* result)
    : TaskLiveWebRequest(kPaths[validOperation(operation) ? operation : 0],
                         "?liveId=" + encodeQueryValue(idLive) + param("meetingId", idMeeting) +
                             kOperationParts[validOperation(operation) ? operation : 0] +
                             param("from", ownJid()),
                         tokenType, password),
      m_result(result) {
    KLOG(0, "operation = " << operation << ",idLive = " << idLive << ",idMeeting = " << idMeeting);
}

void TaskSwitchLiveStatus::onAnswered(const QJsonObject&) {
    if (m_result)
        m_result->onSuccess();
}

void TaskSwitchLiveStatus::onFailed(int code, const std::string& text) {
    reportFailure(m_result, code, text);
}

TaskGetLivingList::TaskGetLivingList(int tokenType, const std::string& password,
                                     ILiveManager::OnGetLivingListResult* result)
    : TaskLiveWebRequest("SolvarVideo/livevideostart/getLiveList.do", "?from=" + encodeQueryValue(ownJid()),
                         tokenType, password),
      m_result(result) {}

std::vector<std::string> TaskGetLivingList::readIds(const QJsonObject& answer) {
    std::vector<std::string> ids;
    for (const QJsonValue& id : answer.value(QStringLiteral("ids")).toArray())
        ids.push_back(id.toString().toStdString());
    return ids;
}

void TaskGetLivingList::onAnswered(const QJsonObject& answer) {
    if (m_result)
        m_result->onSuccess(readIds(answer));
}

void TaskGetLivingList::onFailed(int code, const std::string& text) { reportFailure(m_result, code, text); }

TaskQueryLiveStatus::TaskQueryLiveStatus(const std::string& jid, int tokenType, const std::string& password,
                                         ILiveManager::OnQueryLiveStatusResult* result)
    : TaskLiveWebRequest("SolvarVideo/livevideoinfo/getLiveInfoByJid.do", "?from=" + encodeQueryValue(jid),
                         tokenType, password),
      m_result(result) {}

TaskQueryLiveStatus::Status TaskQueryLiveStatus::readStatus(const QJsonObject& answer) {
    Status status;
    bool ok = false;
    const int liveType = answer.value(QStringLiteral("liveType")).toString().toInt(&ok);
    status.meetingId = answer.value(QStringLiteral("meetingId")).toString().toStdString();
    status.liveId = answer.value(QStringLiteral("liveId")).toString().toStdString();
    status.liveType = ok ? liveType : 0;
    return status;
}

void TaskQueryLiveStatus::onAnswered(const QJsonObject& answer) {
    if (m_result) {
        const Status status = readStatus(answer);
        m_result->onSuccess(status.meetingId, status.liveId, status.liveType);
    }
}

void TaskQueryLiveStatus::onFailed(int code, const std::string& text) { reportFailure(m_result, code, text); }

TaskRequestVideoRecord::TaskRequestVideoRecord(const std::string& idBox, const std::string& idProfile,
                                               const std::string& password, CVT::OnResult* result)
    : TaskLiveWebRequest(
          "SolvarVideo/livevideostart/startRecordVedio.do",
          "?from=" + encodeQueryValue(ownJid()) + param("boxId", idBox) + param("profileId", idProfile), 0,
          password),
      m_result(result) {}

void TaskRequestVideoRecord::onAnswered(const QJsonObject&) {
    if (m_result)
        m_result->onSuccess();
}

void TaskRequestVideoRecord::onFailed(int code, const std::string& text) {
    reportFailure(m_result, code, text);
}
