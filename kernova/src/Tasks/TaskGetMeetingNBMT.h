// Fetches the meeting SDK's access token for a meeting from the SDK maker's web server: one JSON
// POST naming the meeting's URL, the user's name and the MD5 digest of the meeting password (the
// password itself never leaves the process). Runs on the task thread; one task per request.
#pragma once

#include <string>

#include "MeetingManager.h"
#include "Tasks/ZTask.h"

class TaskGetMeetingNBMT : public ZTask {
public:
    TaskGetMeetingNBMT(const std::string& idMeeting, const std::string& url, const std::string& name,
                       const std::string& password, MeetingManager::OnGetMeetingNBMTReuslt* result);
    void run() override;
    void abort(int code) override { onFailure(code, textOf(code)); }

    // The request body, keys in this order: "ConfUrl", "MeetPswd", "Name".
    static QByteArray requestBody(const std::string& url, const std::string& password,
                                  const std::string& name);
    static QString endpoint();

    // The server's JSON answer: "RspCode" (0 when absent) and the token "NBMTStr" (empty when absent).
    struct Answer {
        int code = 0;
        QString token;
    };
    static Answer readAnswer(const QByteArray& reply);

private:
    static std::string textOf(int code);
    void onFailure(int code, const std::string& text);

    std::string m_idMeeting;
    std::string m_url;
    std::string m_name;
    std::string m_password;
    MeetingManager::OnGetMeetingNBMTReuslt* m_result;
};
