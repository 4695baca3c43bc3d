// The login window's decisions: the saved accounts (CFG/loginUsers), the password form sent to the
// engine, the coupling of the two check boxes, auto login and the proxy handed to the engine.
#pragma once

#include <QList>
#include <QString>

#include "plenovamgr/MeetingMgr.h"

namespace moderon {

struct LoginUserInfo {
    QString account;
    QString password;  // empty, or the MD5 form
    bool operator==(const LoginUserInfo& other) const {
        return account == other.account && password == other.password;
    }
};

// "account,password;" entries, newest first: empty parts and entries without an account skipped,
// an entry without ',' has no password, fields after the second ignored.
QList<LoginUserInfo> parseLoginUsers(const QString& text);
// The text with user in front and no other entry of the same account (exact match).
QString loginUsersWith(const QList<LoginUserInfo>& users, const LoginUserInfo& user);

// The lower-case hexadecimal MD5 of the text's local 8-bit bytes.
QString hashPassword(const QString& text);

// The check boxes after a click on one of them: unchecking "save password" unchecks "auto login";
// checking "auto login" checks "save password".
struct LoginChecks {
    bool savePswd = false;
    bool autoLogin = false;
};
LoginChecks afterSavePswdClicked(LoginChecks checks);
LoginChecks afterAutoLoginClicked(LoginChecks checks);

// Whether the window logs in by itself at start.
bool startsAutoLogin(const LoginChecks& checks, bool mgrExistWhenUpdate);

// The proxy the engine should use for the saved one: kinds 1 and 2 become 1 (kind 1 without host
// and port becomes 0), any other kind 0; the texts stay.
MeetingMgr::ProxyConfig engineProxyWish(int kind, const QString& host, const QString& port,
                                        const QString& user, const QString& password);
bool sameEngineProxy(const MeetingMgr::ProxyConfig& a, const MeetingMgr::ProxyConfig& b);

// Hands the saved proxy and the meeting servers in use to the engine unless it has them already:
// setProxy, setServerAddr(servers, 1), setProxy again. True when something was sent.
bool applyNetSetting(MeetingMgr& engine, const MeetingMgr::ProxyConfig& wish, const QString& servers);

}  // namespace moderon
