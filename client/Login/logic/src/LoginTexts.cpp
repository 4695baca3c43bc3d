#include "LoginLogic/LoginTexts.h"

#include <cstdio>

#include "Records/ConnectionLoss.h"

namespace {

struct ReasonRow {
    int error;
    const char* text;
};

// Errors the login window retries (9, 20) reach this table only once the retries are spent.
constexpr ReasonRow kReasons[] = {
    {kConnStreamError, "与服务器的连接出错，您的账号可能已在别处登录"},
    {kConnStreamVersionError, "服务器版本不受支持，请升级后再登录"},
    {kConnStreamClosed, "服务器关闭了连接，请稍后再试"},
    {kConnIoError, kTextConnectFailed},
    {kConnParseError, "服务器的回应有误，请稍后再试"},
    {kConnConnectionRefused, kTextConnectFailed},
    {kConnDnsError, kTextConnectFailed},
    {kConnAuthenticationFailed, "账号或密码错误，请重新输入"},
    {kConnUserDisconnected, ""},
    {kConnNotConnected, kTextConnectFailed},
    {20, kTextConnectFailed},
};

}  // namespace

std::string LoginReasonText(int connectionError) {
    for (const ReasonRow& row : kReasons)
        if (row.error == connectionError)
            return row.text;
    char text[128];
    std::snprintf(text, sizeof text, "登录失败（错误 %d），请稍后再试", connectionError);
    return text;
}

std::string UpgradeRequiredText(const std::string& version) {
    const std::string format = kTextUpgradeRequired;
    const size_t at = format.find("%s");
    return format.substr(0, at) + version + format.substr(at + 2);
}
