#include "TaskLiveWebRequest.h"

#include <utility>

#include <QJsonDocument>

#include "ErrorCodeText.h"
#include "kernova_data/KernovaLog.h"
#include "qtutil/MapJson.h"
#include "Web/WebHelpers.h"

TaskLiveWebRequest::TaskLiveWebRequest(std::string path, std::string query, int tokenType,
                                       std::string password)
    : ZTask(std::string()),
      m_path(std::move(path)),
      m_query(std::move(query)),
      m_tokenType(tokenType),
      m_password(std::move(password)) {}

std::string TaskLiveWebRequest::param(const char* name, const std::string& value) {
    return std::string("&") + name + "=" + encodeQueryValue(value);
}

void TaskLiveWebRequest::run() {
    const QString token = getValidCode();
    const QString sign = hashHex(QString::fromStdString(m_password).toLatin1() + token.toLatin1());
    const std::string head = makeHttpUrl(getDefaultWebHost()).toStdString() + m_path + m_query +
                             "&tokenType=" + std::to_string(m_tokenType) + "&sign=";
    KLOG(0, head << "******");
    QByteArray body;
    const bool ok = httpGet(QString::fromStdString(head) + sign, body);
    KLOG(0, "bRet = " << ok << "\n" << body.toStdString());

    QJsonObject answer;
    const int code = judgeAnswer(body, answer);
    if (code == 0)
        onAnswered(answer);
    else
        onFailed(code, ErrorCodeText::instance().getText(code));
    finish();
}

int TaskLiveWebRequest::judgeAnswer(const QByteArray& body, QJsonObject& answer) {
    const QJsonDocument document = qtutil::readJsonDocument(body);
    answer = document.isObject() ? document.object() : QJsonObject();
    const QJsonValue status = answer.value(QStringLiteral("status"));
    if (status.isString() && status.toString() == QLatin1String("200"))
        return 0;
    if (status.isString() && status.toString() == QLatin1String("403"))
        return 16;
    return 1;
}

void TaskLiveWebRequest::abort(int code) {
    onFailed(code, ErrorCodeText::instance().getText(code));
    finish();
}
