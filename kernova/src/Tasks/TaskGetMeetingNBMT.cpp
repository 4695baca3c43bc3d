#include "Tasks/TaskGetMeetingNBMT.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "Tasks/TaskResults.h"
#include "qtutil/MapJson.h"
#include "Web/WebHelpers.h"

namespace {
// A JSON string literal of UTF-8 text.
QByteArray jsonString(const std::string& text) {
    QByteArray array = QJsonDocument(QJsonArray{QString::fromStdString(text)}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}
}  // namespace

TaskGetMeetingNBMT::TaskGetMeetingNBMT(const std::string& idMeeting, const std::string& url,
                                       const std::string& name, const std::string& password,
                                       MeetingManager::OnGetMeetingNBMTReuslt* result)
    : m_idMeeting(idMeeting), m_url(url), m_name(name), m_password(password), m_result(result) {}

std::string TaskGetMeetingNBMT::textOf(int code) { return ::textOf(code); }

QString TaskGetMeetingNBMT::endpoint() {
    return QString::fromStdString("http://" + getSdkWebHost() + "/servlet/joinconference");
}

QByteArray TaskGetMeetingNBMT::requestBody(const std::string& url, const std::string& password,
                                           const std::string& name) {
    const QString digest = hashHex(QByteArray::fromStdString(password));
    return "{\"ConfUrl\":" + jsonString(url) + ",\"MeetPswd\":" + jsonString(digest.toStdString()) +
           ",\"Name\":" + jsonString(name) + "}";
}

TaskGetMeetingNBMT::Answer TaskGetMeetingNBMT::readAnswer(const QByteArray& reply) {
    const QJsonObject object = qtutil::readJsonDocument(reply).object();
    Answer answer;
    answer.code = object.value(QStringLiteral("RspCode")).toInt(0);
    answer.token = object.value(QStringLiteral("NBMTStr")).toString();
    return answer;
}

void TaskGetMeetingNBMT::run() {
    const QString url = endpoint();
    KLOG(0, "url = " << url.toStdString());
    QByteArray reply;
    const bool ok = postJson(url, requestBody(m_url, m_password, m_name), reply);
    QByteArray shown = reply;
    const Answer answer = readAnswer(reply);
    const QString& token = answer.token;
    if (!token.isEmpty())
        shown.replace(token.toUtf8(), "******");  // the token stays out of the log
    KLOG(0, "bRet = " << (ok ? 1 : 0) << "\n" << shown.toStdString());
    if (!ok) {
        onFailure(5, textOf(5));
        return;
    }
    const int code = answer.code;
    if (code == 18) {
        KLOG(2, "m_idMeeting = " << m_idMeeting << ",meeting is closed");
        MeetingManager::instance().closeMeeting(m_idMeeting, 0, nullptr);
        onFailure(6, textOf(6));
        return;
    }
    if (token.isEmpty()) {
        KLOG(2, "retCode = " << code);
        onFailure(5, textOf(5));
        return;
    }
    reportSuccess(m_result, token.toStdString());
    finish();
}

void TaskGetMeetingNBMT::onFailure(int code, const std::string& text) {
    KLOG(3, code << "," << text);
    reportFailure(m_result, code, text);
    finish();
}
