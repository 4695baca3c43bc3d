// One request to the live web service (task thread): a fresh web token, the URL signed with the
// MD5 of the password followed by that token, a GET with the HTTP layer's time-outs, and the
// answer judged by its JSON "status": "200" is handed to onAnswered, "403" fails with 16, anything
// else (no answer, no JSON) with 1. Neither the password nor the sign reaches the log.
#pragma once

#include <string>

#include <QJsonObject>

#include "Tasks/ZTask.h"

class TaskLiveWebRequest : public ZTask {
public:
    void run() override;
    void abort(int code) override;

    // The answer's JSON judged by its "status": 0 for "200" (answer gets the object), 16 for "403",
    // 1 for anything else.
    static int judgeAnswer(const QByteArray& body, QJsonObject& answer);

protected:
    // query: "?name=value&..." without the signature; values already encoded.
    TaskLiveWebRequest(std::string path, std::string query, int tokenType, std::string password);

    virtual void onAnswered(const QJsonObject& answer) = 0;
    virtual void onFailed(int code, const std::string& text) = 0;

    // "&name=" and the encoded value.
    static std::string param(const char* name, const std::string& value);

private:
    std::string m_path;
    std::string m_query;
    int m_tokenType;
    std::string m_password;
};
