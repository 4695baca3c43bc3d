// The JSON answers of the web services the meeting core reads: the web token, the meeting SDK's
// access token and the live service's answers (judged by their status, then their live ids and an
// account's live).
#include <string>
#include <vector>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "FuzzSupport.h"
#include "Tasks/TaskGetMeetingNBMT.h"
#include "Tasks/TaskLiveRequests.h"
#include "Tasks/TaskLiveWebRequest.h"
#include "Web/WebHelpers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray body(reinterpret_cast<const char*>(data), static_cast<int>(size));

    readValidToken(body);
    TaskGetMeetingNBMT::readAnswer(body);

    QJsonObject answer;
    const int code = TaskLiveWebRequest::judgeAnswer(body, answer);
    fuzz::Check(code == 0 || code == 1 || code == 16, "a live answer judged other than 0, 1 or 16");
    if (code != 0)
        return 0;
    const std::vector<std::string> ids = TaskGetLivingList::readIds(answer);
    fuzz::Check(ids.size() == static_cast<size_t>(answer.value(QStringLiteral("ids")).toArray().size()),
                "a live id list of another length than the answer's");
    TaskQueryLiveStatus::readStatus(answer);
    return 0;
}
