#include "moderon_logic/LoginRules.h"

#include <QCryptographicHash>
#include <QStringList>

namespace moderon {

QList<LoginUserInfo> parseLoginUsers(const QString& text) {
    QList<LoginUserInfo> users;
    for (const QString& part : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList fields = part.split(QLatin1Char(','));
        if (fields[0].isEmpty())
            continue;
        users.append({fields[0], fields.size() > 1 ? fields[1] : QString()});
    }
    return users;
}

QString loginUsersWith(const QList<LoginUserInfo>& users, const LoginUserInfo& user) {
    QString text = user.account + QLatin1Char(',') + user.password + QLatin1Char(';');
    for (const LoginUserInfo& saved : users) {
        if (saved.account != user.account)
            text += saved.account + QLatin1Char(',') + saved.password + QLatin1Char(';');
    }
    return text;
}

QString hashPassword(const QString& text) {
    return QString::fromLatin1(QCryptographicHash::hash(text.toLocal8Bit(), QCryptographicHash::Md5).toHex());
}

LoginChecks afterSavePswdClicked(LoginChecks checks) {
    if (!checks.savePswd)
        checks.autoLogin = false;
    return checks;
}

LoginChecks afterAutoLoginClicked(LoginChecks checks) {
    if (checks.autoLogin)
        checks.savePswd = true;
    return checks;
}

bool startsAutoLogin(const LoginChecks& checks, bool mgrExistWhenUpdate) {
    return checks.autoLogin || (checks.savePswd && mgrExistWhenUpdate);
}

MeetingMgr::ProxyConfig engineProxyWish(int kind, const QString& host, const QString& port,
                                        const QString& user, const QString& password) {
    MeetingMgr::ProxyConfig wish;
    wish.kind = (kind == 1 || kind == 2) ? 1 : 0;
    if (wish.kind == 1 && host.isEmpty() && port.isEmpty())
        wish.kind = 0;
    wish.host = host;
    wish.port = port;
    wish.user = user;
    wish.password = password;
    return wish;
}

bool sameEngineProxy(const MeetingMgr::ProxyConfig& a, const MeetingMgr::ProxyConfig& b) {
    return a.kind == b.kind && a.host == b.host && a.port == b.port && a.user == b.user &&
           a.password == b.password;
}

bool applyNetSetting(MeetingMgr& engine, const MeetingMgr::ProxyConfig& wish, const QString& servers) {
    if (sameEngineProxy(wish, engine.proxy()) && servers == engine.serverAddr())
        return false;
    engine.setProxy(wish);
    engine.setServerAddr(servers, 1);
    engine.setProxy(wish);
    return true;
}

}  // namespace moderon
