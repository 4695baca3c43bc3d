#include "Common/AuthToken.h"

#include <cerrno>
#include <cstring>

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <fcntl.h>

#include <rapidjson/document.h>

#include "Common/HttpUtil.h"
#include "Common/IClientCore.h"
#include "Common/KeyValueParams.h"
#include "LogFile/LogLine.h"
#include "utilix/MD5.h"

std::string MakeAuthSign(const std::string& password, const std::string& token) {
    return MD5(password + token).toString();
}

std::string ReadAuthTokenAnswer(const std::string& answer) {
    rapidjson::Document doc;
    doc.Parse(answer.c_str(), answer.size());
    if (doc.HasParseError() || !doc.IsObject())
        return std::string();
    auto token = doc.FindMember("validToken");
    if (token == doc.MemberEnd() || !token->value.IsString())
        return std::string();
    return std::string(token->value.GetString(), token->value.GetStringLength());
}

std::string GetAuthToken(IOwnAccount* account, const std::string& webBase) {
    if (!account)
        return std::string();
    std::string jid = account->GetClientJid();
    CKeyValueParams params;
    params.Set("jid", jid);
    std::string body, answer;
    params.ToJson(body);
    int result = HttpPostJson(webBase + "SolvarGateWay/authToken/getValidCode.do", body, answer);
    if (result != 0) {
        VT_LOG_ERROR("nRet = " << result);
        return std::string();
    }
    const std::string code = ReadAuthTokenAnswer(answer);
    if (code.empty())
        return std::string();
    return "sign=" + MakeAuthSign(account->GetLoginPassword(), code) + "&code=" + HttpUrlEscape(code) +
           "&from=" + HttpUrlEscape(jid) + "&tokenType=0";
}

bool IsNetworkAvailable(const std::string& host, uint16_t port, int timeoutMs) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* list = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &list) != 0 || !list)
        return false;
    bool connected = false;
    for (addrinfo* a = list; a && !connected; a = a->ai_next) {
        int fd = socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, a->ai_protocol);
        if (fd < 0)
            continue;
        if (connect(fd, a->ai_addr, a->ai_addrlen) == 0) {
            connected = true;
        } else if (errno == EINPROGRESS) {
            pollfd p{fd, POLLOUT, 0};
            if (poll(&p, 1, timeoutMs) == 1) {
                int err = 0;
                socklen_t len = sizeof err;
                connected = getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) == 0 && err == 0;
            }
        }
        close(fd);
    }
    freeaddrinfo(list);
    return connected;
}
